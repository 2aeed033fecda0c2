// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: the style knows (Windows' dialog buttons have no icons), and
// Qt's only platform there draws Windows' own title bars.
#include "platform/desktop_convention.h"

#include <QIcon>
#include <QStyle>

namespace ui {

bool dialog_buttons_have_icons(const QStyle* style)
{
    return style->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons) != 0;
}

void choose_platform() {}

QIcon program_icon()
{
    return {};
}

} // namespace ui
