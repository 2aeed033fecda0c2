// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Linux: only KDE Plasma puts icons on dialog buttons, where the user may
// turn them off and Qt's KDE theme tells the style so. GNOME's dialogs
// and GTK's have none, although Qt's generic theme gives Fusion them.
#include "platform/desktop_convention.h"

#include <QIcon>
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
    QIcon icon;
    // With its size given, the file is read when the icon is first drawn.
    icon.addFile(QStringLiteral(":/program_icon.png"), QSize(256, 256));
    return icon;
}

} // namespace ui
