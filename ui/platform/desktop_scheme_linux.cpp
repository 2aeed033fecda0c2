// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// [qt-workaround portal-scheme] Linux: the desktop portal's appearance setting,
// which GNOME's and KDE's Dark switches set, asked over the session bus. Qt 6.4
// never asks it, and later Qt turns it into a colour scheme without a palette
// to match.
#include "platform/desktop_scheme.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QEvent>
#include <QFileInfo>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <utility>

namespace ui {
namespace {

const QString portal_service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portal_path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settings_interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString color_scheme = QStringLiteral("color-scheme");

// 0: no preference, 1: prefer dark, 2: prefer light. Read wraps the value
// in one variant more than SettingChanged does.
DesktopScheme scheme_of(QVariant value)
{
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    bool number = false;
    const uint scheme = value.toUInt(&number);
    if (!number)
        return DesktopScheme::unknown;
    return scheme == 1 ? DesktopScheme::dark : DesktopScheme::light;
}

// Whether libdbus could find a session bus: its address, the user's bus in
// the runtime folder, or one it would start for the X display (it looks
// nowhere else: session_bus_search). Where it finds none, asking Qt for it
// still starts Qt's D-Bus thread: 0.7 ms of a start on one core, and 0.6 MB.
bool session_bus_may_exist()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ||
        !qEnvironmentVariableIsEmpty("DISPLAY"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

class PortalWatch : public QObject {
    Q_OBJECT

public:
    PortalWatch(QObject* owner, std::function<void(DesktopScheme)> changed)
        : QObject(owner), changed_(std::move(changed))
    {
        if (!session_bus_may_exist() || !QDBusConnection::sessionBus().isConnected()) {
            changed_(DesktopScheme::unknown); // no session bus: nothing to follow
            return;
        }
        QDBusConnection bus = QDBusConnection::sessionBus();
        // Until the first frame is painted.
        QCoreApplication::instance()->installEventFilter(this);
        QDBusMessage read = QDBusMessage::createMethodCall(portal_service, portal_path,
                                                           settings_interface,
                                                           QStringLiteral("Read"));
        read << appearance << color_scheme;
        // Asked without waiting: a portal started on demand takes about
        // half a second to answer, and its answer still counts then.
        auto* reply = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
        connect(reply, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* call) {
                    call->deleteLater();
                    const QDBusPendingReply<QVariant> answer = *call;
                    // No portal, or one without the setting: the desktop
                    // tells nothing, and Qt's own look stands.
                    if (!answer.isValid()) {
                        changed_(DesktopScheme::unknown);
                        return;
                    }
                    changed_(scheme_of(answer.value()));
                    answered_ = true;
                    subscribe_when_ready();
                });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QCoreApplication::instance()->removeEventFilter(this);
            // After the paint that this event starts.
            QMetaObject::invokeMethod(this, &PortalWatch::subscribe_when_ready,
                                      Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private slots:
    void setting_changed(const QString& name_space, const QString& key, const QDBusVariant& value)
    {
        if (name_space == appearance && key == color_scheme)
            changed_(scheme_of(value.variant()));
    }

private:
    // Once both the answer has come and the first frame is painted: the
    // subscription asks the bus for the portal's owner and waits for it,
    // which the first frame need not. Not before the answer either: a
    // portal started by the question has no owner before, and a signal
    // asked of a name without one never arrives.
    void subscribe_when_ready()
    {
        if (!answered_ || !painted_ || subscribed_)
            return;
        subscribed_ = true;
        QDBusConnection::sessionBus().connect(portal_service, portal_path, settings_interface,
                                              QStringLiteral("SettingChanged"), this,
                                              SLOT(setting_changed(QString, QString, QDBusVariant)));
    }

    std::function<void(DesktopScheme)> changed_;
    bool answered_ = false;
    bool painted_ = false;
    bool subscribed_ = false;
};

} // namespace

void watch_desktop_scheme(QObject* owner, std::function<void(DesktopScheme)> changed)
{
    new PortalWatch(owner, std::move(changed));
}

} // namespace ui

#include "desktop_scheme_linux.moc"
