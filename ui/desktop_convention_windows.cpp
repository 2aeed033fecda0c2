// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: the style knows (Windows' dialog buttons have no icons).
#include "desktop_convention.h"

#include <QStyle>

namespace ui {

bool dialog_buttons_have_icons(const QStyle* style)
{
    return style->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons) != 0;
}

} // namespace ui
