// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Linux: only KDE Plasma puts icons on dialog buttons, where the user may
// turn them off and Qt's KDE theme tells the style so. GNOME's dialogs
// and GTK's have none, although Qt's generic theme gives Fusion them.
#include "desktop_convention.h"

#include <QString>
#include <QStyle>
#include <QtGlobal>

namespace ui {

bool dialog_buttons_have_icons(const QStyle* style)
{
    // As Qt itself picks its KDE theme.
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'));
    if (!desktops.contains(QStringLiteral("KDE"), Qt::CaseInsensitive))
        return false;
    return style->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons) != 0;
}

} // namespace ui
