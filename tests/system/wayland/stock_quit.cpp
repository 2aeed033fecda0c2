// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the program builds it, ended by Qt's own teardown:
// what wayland_quit_race holds the program's ending against.
#include "main_window.h"
#include "platform/accessibility.h"
#include "platform/look.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ui::install_accessibility();
    ui::follow_desktop_scheme();
    QImage picture(300, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    const std::unique_ptr<QMainWindow> root(
        ui::build_main_window(ui::start_picture_of(picture)).root);
    root->show();
    return app.exec();
}
