// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenuBar>
#include <QWindow>
#include <QApplication>
#include <QtGlobal>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QString>

namespace ui {
namespace {

constexpr char announcer_name[] = "announcer";

// [qt-workaround menu-bar-command] A command standing directly on a menu bar,
// as Qt's own menu item interface serves it, and with the action's "What's
// this" text as its description (Qt's gives none), so a screen reader can tell
// what an unexplained label such as a call sign does.
class MenuBarCommand : public QAccessibleObject, public QAccessibleActionInterface {
public:
    MenuBarCommand(QAction* action, QMenuBar* bar) : QAccessibleObject(action), bar_(bar) {}

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(bar_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QWindow* window() const override { return bar_->window()->windowHandle(); }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return QString(action()->text()).remove(QLatin1Char('&'));
        case QAccessible::Description:
            return action()->whatsThis();
        default:
            return {};
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.focused = bar_->hasFocus() && bar_->activeAction() == action();
        s.disabled = !action()->isEnabled();
        s.invisible = !action()->isVisible() || !bar_->isVisible();
        return s;
    }

    QRect rect() const override
    {
        const QRect at = bar_->actionGeometry(action());
        return {bar_->mapToGlobal(at.topLeft()), at.size()};
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            action()->trigger();
    }
    // Its access key, as Qt tells a button's.
    QStringList keyBindingsForAction(const QString&) const override
    {
        const QKeySequence key = QKeySequence::mnemonic(action()->text());
        return key.isEmpty() ? QStringList() : QStringList{key.toString(QKeySequence::NativeText)};
    }

private:
    QAction* action() const { return static_cast<QAction*>(object()); }
    QMenuBar* bar_;
};

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// The outcome goes to screen readers as an announcement; the line is a
// plain label for the eye, which they do not speak on its own.
constexpr bool announcer_is_notification = false;

void speak(QLabel* announcer, const QString& message)
{
    announcer->setText(message);
    QAccessibleAnnouncementEvent event(announcer, message);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
}
#else
// [qt-workaround announcer-notification] Qt 6.4: no announcement call. The line
// is exposed with the notification role and shown afresh for every message, so
// the same outcome twice is spoken twice (Orca speaks a notification when it
// appears; NVDA and Narrator the same through UI Automation). Replaced by
// QAccessibleAnnouncementEvent from Qt 6.8. keyboard_test's decode_is_announced
// and the AT-SPI test (atspi_screen_reader) show whether a release still needs
// it.
constexpr bool announcer_is_notification = true;

void speak(QLabel* announcer, const QString& message)
{
    announcer->hide();
    announcer->setText(message);
    announcer->setAccessibleName(message);
    announcer->show();
}
#endif

// Where Qt needs help: the announcer's role (see above) and menu bar
// commands' descriptions; every other object keeps Qt's own interface.
QAccessibleInterface* program_interfaces(const QString& class_name, QObject* object)
{
    if (!object)
        return nullptr;
    if (announcer_is_notification && class_name == QLatin1String("QLabel") &&
        object->objectName() == QLatin1String(announcer_name))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    if (class_name == QLatin1String("QAction")) {
        auto* action = static_cast<QAction*>(object);
        if (auto* bar = qobject_cast<QMenuBar*>(action->parent()))
            return new MenuBarCommand(action, bar);
    }
    return nullptr;
}

} // namespace

void install_accessibility()
{
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(program_interfaces);
}

QLabel* make_announcer(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(announcer_name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

void announce(QLabel* announcer, const QString& message)
{
    speak(announcer, message);
}

void read_current_cell_on_focus(QAbstractItemView* view)
{
    QObject::connect(qApp, &QApplication::focusChanged, view, [view](QWidget*, QWidget* now) {
        if (now != view)
            return;
        QMetaObject::invokeMethod(
            view,
            [view] {
                QModelIndex current = view->currentIndex();
                if (!current.isValid())
                    current = view->model()->index(0, 0);
                if (!current.isValid() || !view->hasFocus())
                    return;
                QItemSelectionModel* selection = view->selectionModel();
                selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
                selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
            },
            Qt::QueuedConnection);
    });
}

} // namespace ui
