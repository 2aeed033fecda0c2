// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window with its picture, shown; quits once it is painted.
// The picture is the shipped one, or the file named as the argument. Built
// once more without following the desktop's light or dark setting, to
// weigh what asking the desktop costs.
#include "start.h"

#include "quit_after_paint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include <memory>
#include <optional>

int main(int argc, char* argv[])
{
    // As the program starts.
    ui::prepare_start();
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString path = arguments.size() > 1 ? arguments.at(1) : QStringLiteral(KORIVA_PICTURE);
#ifndef KORIVA_WITHOUT_DESKTOP_SCHEME
    constexpr ui::DesktopLook look = ui::DesktopLook::followed;
#else
    constexpr ui::DesktopLook look = ui::DesktopLook::qt_own;
#endif
    const std::optional<ui::MainWindow> w = ui::start_main_window(path, look);
    if (!w)
        return 1;
    const std::unique_ptr<QMainWindow> root(w->root);
    QuitAfterPaint quit;
    w->image_label->installEventFilter(&quit);
    root->show();
    return app.exec();
}
