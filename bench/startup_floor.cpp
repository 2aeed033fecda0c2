// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// The fair floor for start-up: the main window's widget tree, with the same
// classes, sizes, table headings, menu commands, buttons and picture, built
// with none of the program behind it (no decoding, accessibility, desktop
// question, picture check or resampling, no threads). Its picture is the
// one made ahead for the screen's scale, or the picture itself where it is
// that size, shown as it is. Quits once the
// picture is painted, like the decoder's start-up program.
#include "quit_after_paint.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

void add_centred(QVBoxLayout* layout, QWidget* widget, int pad)
{
    layout->addSpacing(pad);
    layout->addWidget(widget, 0, Qt::AlignHCenter);
    layout->addSpacing(pad);
}

QLabel* picture_label(QWidget* parent)
{
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const int side = static_cast<int>(std::lround(300 * ratio));
    QImage image(QStringLiteral(KORIVA_MADE_PICTURE).arg(side));
    if (image.isNull())
        image = QImage(QStringLiteral(KORIVA_PICTURE)); // at 200 %, the picture itself
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(ratio);
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    return label;
}

QTableWidget* table(QWidget* parent)
{
    auto* table = new QTableWidget(0, 2, parent);
    table->setShowGrid(false);
    table->verticalHeader()->hide();
    table->setHorizontalHeaderLabels({QStringLiteral("Parameter"), QStringLiteral("Value")});
    table->setColumnWidth(0, 200);
    table->setColumnWidth(1, 200);
    const int frame = 2 * table->frameWidth();
    table->setFixedSize(400 + frame, table->horizontalHeader()->sizeHint().height() +
                                         8 * table->verticalHeader()->defaultSectionSize() + frame);
    return table;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow root;
    root.setWindowTitle(QStringLiteral("Koriva CW Decoder V1.0 by QX7RNB"));
    for (const char* command : {"&About", "&How to Use", "&QX7RNB"})
        root.menuBar()->addAction(QString::fromLatin1(command));
    auto* main_frame = new QFrame;
    auto* main_layout = new QVBoxLayout(main_frame);
    main_layout->setContentsMargins(0, 0, 0, 0);
    root.setCentralWidget(main_frame);
    auto* canvas = new QScrollArea(main_frame);
    canvas->setFrameShape(QFrame::NoFrame);
    canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    main_layout->addWidget(canvas);

    auto* content_frame = new QFrame;
    auto* content = new QVBoxLayout(content_frame);
    content->setSpacing(0);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSizeConstraint(QLayout::SetFixedSize);
    auto* top_frame = new QFrame(content_frame);
    auto* top_layout = new QVBoxLayout(top_frame);
    top_layout->setContentsMargins(0, 0, 0, 0);
    QLabel* picture = picture_label(top_frame);
    top_layout->addWidget(picture);
    add_centred(content, top_frame, 10);
    add_centred(content, new QLabel(QStringLiteral("Enter HEX Value:"), content_frame), 5);
    auto* entry = new QLineEdit(content_frame);
    const QFontMetrics fm = entry->fontMetrics();
    entry->setFixedWidth(50 * fm.horizontalAdvance(QLatin1Char('0')) + entry->sizeHint().width() -
                         17 * fm.horizontalAdvance(QLatin1Char('x')));
    add_centred(content, entry, 5);
    add_centred(content, new QPushButton(QStringLiteral("&Decode"), content_frame), 5);
    auto* tree_frame = new QFrame(content_frame);
    auto* tree_layout = new QVBoxLayout(tree_frame);
    tree_layout->setContentsMargins(10, 10, 10, 10);
    tree_layout->addWidget(table(tree_frame), 1, Qt::AlignLeft);
    content->addWidget(tree_frame, 1);
    for (const char* button : {"Data&1 Details", "Data&2 Details", "Data&3 Details"})
        add_centred(content, new QPushButton(QString::fromLatin1(button), content_frame), 5);
    canvas->setWidget(content_frame);
    root.statusBar()->addPermanentWidget(new QLabel, 1);
    entry->setFocus();
    // As large as the program's window, which fits the screen's available
    // area with room for a title bar.
    const int title_bar = std::max(root.style()->pixelMetric(QStyle::PM_TitleBarHeight),
                                   2 * root.fontMetrics().height());
    root.resize(QSize(430, 780).boundedTo(root.screen()->availableGeometry().size() -
                                          QSize(0, 2 * title_bar)));

    QuitAfterPaint quit;
    picture->installEventFilter(&quit);
    root.show();
    return app.exec();
}
