// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"
#include "picture/picture.h"
#include "platform/accessibility.h"
#include "platform/desktop_convention.h"
#include "platform/look.h"
#include "platform/painting.h"
#include "platform/program_end.h"

#include "app_info.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdlib>
#include <memory>
#include <optional>

int main(int argc, char* argv[])
{
    ui::choose_platform();
    ui::paint_on_gui_thread();
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(app_info::app_id));
    ui::install_accessibility();
    // The picture read while the desktop says whether it is light or dark.
    std::optional<ui::StartPicture> picture;
    ui::follow_desktop_scheme([&picture] {
        picture =
            ui::load_start_picture(ui::get_image_path(QString::fromUtf8(app_info::picture_file)));
    });
    if (!picture)
        return ui::end_program(EXIT_FAILURE); // already reported to the user
    const std::unique_ptr<QMainWindow> root(ui::build_main_window(std::move(*picture)).root);
    root->show();
    return ui::end_program(app.exec());
}
