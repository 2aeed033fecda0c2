// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window with its picture, shown; quits once it is painted.
// The picture is the shipped one, or the file named as the argument. Built
// once more without following the desktop's light or dark setting, to
// weigh what asking the desktop costs.
#include "main_window.h"
#include "picture/picture.h"
#include "platform/accessibility.h"
#include "platform/look.h"
#include "platform/painting.h"

#include "quit_after_paint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include <memory>
#include <optional>

int main(int argc, char* argv[])
{
    // As the program starts.
    ui::paint_on_gui_thread();
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    ui::install_accessibility();
    const QString path = arguments.size() > 1 ? arguments.at(1) : QStringLiteral(KORIVA_PICTURE);
    std::optional<ui::StartPicture> picture;
    const auto read = [&picture, &path] { picture = ui::load_start_picture(path); };
#ifndef KORIVA_WITHOUT_DESKTOP_SCHEME
    ui::follow_desktop_scheme(read);
#else
    read();
#endif
    if (!picture)
        return 1;
    const ui::MainWindow w = ui::build_main_window(std::move(*picture));
    const std::unique_ptr<QMainWindow> root(w.root);
    QuitAfterPaint quit;
    w.image_label->installEventFilter(&quit);
    root->show();
    return app.exec();
}
