// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// The look Windows users get: the style Qt picks for their release, and
// the colours of their light or dark mode, in every part they read. Run by
// tests/windows/look_test.sh, which sets the release and the mode.
#include "test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <algorithm>

namespace {

// Light text on a dark ground, or dark on light, with room to read.
QString unreadable(const QColor& ground, const QColor& text, bool dark)
{
    const int g = ground.lightness();
    const int t = text.lightness();
    const bool ok = dark ? (g < 90 && t > 170) : (g > 170 && t < 90);
    return ok ? QString() : QStringLiteral("ground %1, text %2; ").arg(g).arg(t);
}

double mean_lightness(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += QColor(image.pixel(x, y)).lightness();
    return sum / (static_cast<double>(image.width()) * image.height());
}

} // namespace

class LookTest : public QObject {
    Q_OBJECT

private slots:
    void style_and_colours_follow_windows();
};

void LookTest::style_and_colours_follow_windows()
{
    const QString style = qEnvironmentVariable("KORIVA_EXPECT_STYLE");
    const bool dark = qEnvironmentVariable("KORIVA_EXPECT_LOOK") == QStringLiteral("dark");
    QVERIFY2(!style.isEmpty(), "KORIVA_EXPECT_STYLE names the style Qt should pick");
    QCOMPARE(QApplication::style()->name(), style);

    ui_test::Window window;
    ui::MainWindow& w = window.widgets;
    w.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.root));
    w.entry->setText(ui_test::sample_line());
    QTest::mouseClick(w.decode_button, Qt::LeftButton);
    QCOMPARE(w.result_tree->rowCount(), 8);

    QString problems;
    const auto check = [&](const char* part, const QWidget* widget, QPalette::ColorRole ground,
                           QPalette::ColorRole text) {
        const QPalette& p = widget->palette();
        const QString found = unreadable(p.color(ground), p.color(text), dark);
        if (!found.isEmpty())
            problems += QLatin1String(part) + QStringLiteral(": ") + found;
    };
    check("window", w.root, QPalette::Window, QPalette::WindowText);
    check("field", w.entry, QPalette::Base, QPalette::Text);
    check("table", w.result_tree, QPalette::Base, QPalette::Text);
    check("button", w.decode_button, QPalette::Button, QPalette::ButtonText);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));

    // As the screen shows the window (a widget's own grab can differ from
    // it): the table with its rows, a button, and the window's own ground
    // below the table.
    QTest::qWait(300);
    const QImage shot = w.root->screen()->grabWindow(w.root->winId()).toImage();
    QVERIFY(!shot.isNull());
    const auto inside = [&](const QWidget* widget) {
        const QRect area(widget->mapTo(w.root, QPoint(0, 0)), widget->size());
        const qreal ratio = shot.devicePixelRatio();
        const QRect pixels(QPoint(qRound(area.left() * ratio), qRound(area.top() * ratio)),
                           QPoint(qRound(area.right() * ratio), qRound(area.bottom() * ratio)));
        return mean_lightness(shot.copy(pixels.adjusted(4, 4, -4, -4)));
    };
    const double table = inside(w.result_tree);
    const double button = inside(w.data1_button);
    const double ground = inside(w.tree_frame);
    const QString measured = QStringLiteral("table %1, button %2, window %3")
                                 .arg(table).arg(button).arg(ground);
    const bool drawn_dark = table < 110 && button < 110 && ground < 110;
    const bool drawn_light = table > 150 && button > 150 && ground > 150;
    QVERIFY2(dark ? drawn_dark : drawn_light, qPrintable(measured));

    // The rows' text stands out from the table's ground, in each column.
    for (int column = 0; column < 2; ++column) {
        const QRect cell = w.result_tree->visualRect(w.result_tree->model()->index(0, column));
        const QRect area(w.result_tree->viewport()->mapTo(w.root, cell.topLeft()), cell.size());
        const QImage pixels = shot.copy(
            QRectF(QPointF(area.topLeft()) * shot.devicePixelRatio(),
                   QSizeF(area.size()) * shot.devicePixelRatio())
                .toRect());
        int lightest = 0;
        int darkest = 255;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) {
                const int l = QColor(pixels.pixel(x, y)).lightness();
                lightest = std::max(lightest, l);
                darkest = std::min(darkest, l);
            }
        QVERIFY2(lightest - darkest > 120,
                 qPrintable(QStringLiteral("first row, column %1: lightness %2 to %3")
                                .arg(column).arg(darkest).arg(lightest)));
    }
}

QTEST_MAIN(LookTest)
#include "look_test.moc"
