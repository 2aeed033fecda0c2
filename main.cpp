// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/picture.h"
#include "platform/program_end.h"
#include "start.h"

#include "app_info.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdlib>
#include <memory>
#include <optional>

int main(int argc, char* argv[])
{
    ui::prepare_start();
    QApplication app(argc, argv);
    const std::optional<ui::MainWindow> window =
        ui::start_main_window(ui::get_image_path(QString::fromUtf8(app_info::picture_file)));
    if (!window)
        return ui::end_program(EXIT_FAILURE); // already reported to the user
    const std::unique_ptr<QMainWindow> root(window->root);
    root->show();
    return ui::end_program(app.exec());
}
