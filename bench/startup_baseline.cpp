// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Baseline for start-up: one QLabel with a 300 x 300 pixmap, shown; quits
// once it is painted, like the decoder's start-up program. Built a second
// time with KORIVA_WITH_TEXT, where a line of text below the picture makes
// the toolkit load and render fonts as any real window does.
#include "quit_after_paint.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QPixmap pixmap(300, 300);
    pixmap.fill(Qt::darkBlue);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel;
    label->setPixmap(pixmap);
    layout->addWidget(label);
#ifdef KORIVA_WITH_TEXT
    layout->addWidget(new QLabel(QStringLiteral("Enter HEX Value:")));
#endif
    QuitAfterPaint quit;
    label->installEventFilter(&quit);
    window.show();
    return app.exec();
}
