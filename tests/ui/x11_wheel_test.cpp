// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs on a real X server (Xvfb): X11 delivers the wheel as buttons 4 and
// 5, which Qt must turn into wheel events that reach the program-wide
// binding.
#include "test_support.h"

#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>

class X11WheelTest : public QObject {
    Q_OBJECT

private slots:
    void wheel_buttons_scroll_content();

private:
    static void xdotool(const QStringList& args)
    {
        QProcess process;
        process.start(QStringLiteral("xdotool"), args);
        QVERIFY2(process.waitForFinished(10000), "xdotool did not finish");
        QCOMPARE(process.exitCode(), 0);
    }
};

void X11WheelTest::wheel_buttons_scroll_content()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is not installed");

    ui_test::Window window;
    ui::MainWindow& w = window.widgets;
    w.root->resize(430, 400);
    w.root->move(50, 50);
    w.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.root));
    QScrollBar* bar = w.scrollbar;
    QVERIFY(bar->maximum() > 4 * bar->singleStep());
    bar->setValue(bar->maximum() / 2);
    const int start = bar->value();
    const int step = bar->singleStep();

    // Point at the result table, which would scroll itself if it got the wheel.
    const QPoint over_table =
        w.result_tree->mapToGlobal(w.result_tree->rect().center());
    xdotool({QStringLiteral("mousemove"), QString::number(over_table.x()),
             QString::number(over_table.y())});

    xdotool({QStringLiteral("click"), QStringLiteral("5")});
    QTRY_COMPARE(bar->value(), start + step);
    xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
             QStringLiteral("5")});
    QTRY_COMPARE(bar->value(), start + 3 * step);
    xdotool({QStringLiteral("click"), QStringLiteral("4")});
    QTRY_COMPARE(bar->value(), start + 2 * step);
}

KORIVA_TEST_MAIN(X11WheelTest)
#include "x11_wheel_test.moc"
