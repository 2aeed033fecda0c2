// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "start.h"

#include "app_info.h"
#include "picture/picture.h"
#include "platform/accessibility.h"
#include "platform/desktop_convention.h"
#include "platform/look.h"
#include "platform/painting.h"

#include <QGuiApplication>

#include <utility>

namespace ui {

void prepare_start()
{
    choose_platform();
    paint_on_gui_thread();
}

std::optional<MainWindow> start_main_window(const QString& picture_path, DesktopLook look)
{
    QGuiApplication::setDesktopFileName(QString::fromLatin1(app_info::app_id));
    install_accessibility();
    std::optional<StartPicture> picture;
    const auto read = [&picture, &picture_path] { picture = load_start_picture(picture_path); };
    if (look == DesktopLook::followed)
        follow_desktop_scheme(read);
    else
        read();
    if (!picture)
        return std::nullopt;
    return build_main_window(std::move(*picture));
}

} // namespace ui
