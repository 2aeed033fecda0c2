// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"
#include "desktop_convention.h"
#include "look.h"
#include "main_window.h"
#include "painting.h"
#include "picture.h"
#include "program_end.h"

#include "app_info.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdlib>
#include <memory>

int main(int argc, char* argv[])
{
    ui::choose_platform();
    ui::paint_on_gui_thread();
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(app_info::app_id));
    // Decoded on a thread of its own while the desktop is asked whether it
    // is light or dark, and answers.
    ui::StartPicture reading(ui::get_image_path(QString::fromUtf8(app_info::picture_file)));
    ui::install_accessibility();
    ui::follow_desktop_scheme();

    const auto picture = reading.take();
    if (!picture)
        return ui::end_program(EXIT_FAILURE); // already reported to the user
    const std::unique_ptr<QMainWindow> root(ui::build_main_window(*picture).root);
    root->show();
    return ui::end_program(app.exec());
}
