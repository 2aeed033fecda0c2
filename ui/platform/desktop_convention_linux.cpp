// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Linux: only KDE Plasma puts icons on dialog buttons, where the user may
// turn them off and Qt's KDE theme tells the style so. GNOME's dialogs
// and GTK's have none, although Qt's generic theme gives Fusion them.
#include "platform/desktop_convention.h"

#include <QIcon>
#include <QIconEngine>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QtGlobal>

namespace {

// As Qt itself reads the desktop's name.
bool on_desktop(const QString& name)
{
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP")
        .split(QLatin1Char(':'))
        .contains(name, Qt::CaseInsensitive);
}

// Read the first time that a size of it is asked for, which a platform
// that shows no window icon never does; Qt's own engine for a file reads
// it at once (1.1 ms and 0.6 MB here for 256 px).
// 64 px: an X11 window manager is sent all of its pixels as the window is
// made, and takes it for title bars and window lists; docks and task bars
// take the desktop entry's icon.
class ProgramIcon : public QIconEngine {
public:
    QIconEngine* clone() const override { return new ProgramIcon(*this); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(64, 64)}; }

    // As Qt's engine for a file: smaller sizes shrunk from it, never a
    // larger one made up.
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        if (picture_.isNull())
            picture_ = QPixmap(QStringLiteral(":/program_icon.png"));
        if (size.width() >= picture_.width() && size.height() >= picture_.height())
            return picture_;
        return picture_.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    QPixmap picture_;
};

} // namespace

namespace ui {

bool dialog_buttons_have_icons(const QStyle* style)
{
    if (!on_desktop(QStringLiteral("KDE")))
        return false;
    return style->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons) != 0;
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// [qt-workaround gnome-on-xwayland] Qt 6.4: GNOME draws no title bars for
// Wayland windows, and Qt 6.4's Wayland platform draws a generic one of its
// own, which stays light when GNOME is dark. GNOME draws Xwayland windows'
// title bars itself, in its own look, light and dark, so there the program runs
// on Xwayland, where GNOME runs one (DISPLAY). Replaced by Qt 6.8's Adwaita
// title bar for Wayland. gnome_shell_packaged_program on Debian 12 shows
// whether a release still needs it (the title bar dark with GNOME).
void choose_platform()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || !on_desktop(QStringLiteral("GNOME"))
        || !qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || !qEnvironmentVariableIsSet("DISPLAY"))
        return;
    qputenv("QT_QPA_PLATFORM", "xcb");
}
#else
void choose_platform() {}
#endif

QIcon program_icon()
{
    return QIcon(new ProgramIcon);
}

} // namespace ui
