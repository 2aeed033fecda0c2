// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "details.h"
#include "test_support.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTest>
#include <QWheelEvent>

using telemetry::ParameterRows;
using ui_test::table_rows;

namespace {

QList<QWidget*> detail_windows()
{
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName().endsWith(QStringLiteral("_details")) && w->isVisible())
            found.append(w);
    }
    return found;
}

ParameterRows rows_of(QWidget* details)
{
    QTableWidget* table = ui_test::details_table(details);
    return table ? table_rows(table) : ParameterRows{};
}

} // namespace

class DetailsTest : public ui_test::WindowTest {
    Q_OBJECT

private slots:
    void button_opens_window_data();
    void button_opens_window();
    void pressing_twice_opens_two_windows();
    void nothing_opens_for_input_that_does_not_decode_data();
    void nothing_opens_for_input_that_does_not_decode();
    void opening_clears_an_earlier_refusal_data();
    void opening_clears_an_earlier_refusal();
    void window_follows_edited_field_not_last_decode();
    void closed_window_is_deleted();
    void windows_go_with_main_window();
    void windows_open_beside_the_field_and_each_other();
    void all_data1_rows_visible();
    void wheel_over_details_scrolls_main_content();
    void opened_with_owner_and_text_alone();

private:
    QWidget* press(QPushButton* button)
    {
        const QList<QWidget*> before = detail_windows();
        QTest::mouseClick(button, Qt::LeftButton);
        QWidget* opened = nullptr;
        for (QWidget* w : detail_windows()) {
            if (!before.contains(w)) {
                if (opened)
                    return nullptr; // more than one: wrong
                opened = w;
            }
        }
        return opened;
    }
    QPushButton* button(const QString& name)
    {
        return w().root->findChild<QPushButton*>(name);
    }
};

void DetailsTest::button_opens_window_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("title");
    QTest::addColumn<ParameterRows>("expected");

    const QString sample = ui_test::sample_line();
    QTest::newRow("data1") << "data1_button" << sample << "Data1 Details"
                           << ParameterRows{{"Local Current Limiter 5V", "On"},
                                            {"Antenna Deployment PWR Line", "Off"},
                                            {"Transponder PWR Line", "On"},
                                            {"Solar Power on Cell +X", "True"},
                                            {"Solar Power on Cell +Y", "False"},
                                            {"Solar Power on Cell -Y", "True"},
                                            {"Solar Power on Cell +Z", "False"},
                                            {"Solar Power on Cell -Z", "True"}};
    QTest::newRow("data2") << "data2_button" << sample << "Data2 Details"
                           << ParameterRows{{"Number of reserved commands", "5"},
                                            {"Number of received commands", "12"},
                                            {"KILL Solar cells power supply switch", "On"}};
    QTest::newRow("data3") << "data3_button" << sample << "Data3 Details"
                           << ParameterRows{{"KILL SW Occurrences", "1"},
                                            {"Mission PIC On/Off", "On"},
                                            {"Mission Error", "No Error"},
                                            {"Mission END", "Mission OnGoing"},
                                            {"APRS Mission", "APRS On"},
                                            {"Ongoing Mission", "Sun"}};
    QTest::newRow("data3 lower case") << "data3_button" << QStringLiteral(" 0000000000000003 ")
                                      << "Data3 Details"
                                      << ParameterRows{{"KILL SW Occurrences", "0"},
                                                       {"Mission PIC On/Off", "Off"},
                                                       {"Mission Error", "No Error"},
                                                       {"Mission END", "Mission OnGoing"},
                                                       {"APRS Mission", "No APRS"},
                                                       {"Ongoing Mission", "Unknown"}};
}

void DetailsTest::button_opens_window()
{
    QFETCH(QString, button);
    QFETCH(QString, input);
    QFETCH(QString, title);
    QFETCH(ParameterRows, expected);

    w().entry->setText(input);
    QWidget* details = press(this->button(button));
    QVERIFY(details);
    QCOMPARE(details->windowTitle(), title);
    // 400 x 250, or more where the style's rows need it (all_data1_rows_visible).
    QVERIFY(details->width() >= 400 && details->height() >= 250);
    QCOMPARE(details->parentWidget(), w().root);
    QVERIFY(details->isWindow());
    QCOMPARE(details->windowModality(), Qt::NonModal);
    QCOMPARE(rows_of(details), expected);
    // The table's columns are the main table's (main_window_test); here it
    // fills the window but for 10 pixels all round.
    QCOMPARE(ui_test::details_table(details)->geometry(),
             details->rect().adjusted(10, 10, -10, -10));

    // The main table is not touched, and the main window stays usable.
    QCOMPARE(w().result_tree->rowCount(), 0);
    QTest::mouseClick(w().decode_button, Qt::LeftButton);
    QCOMPARE(w().result_tree->rowCount(), 8);
}

void DetailsTest::pressing_twice_opens_two_windows()
{
    w().entry->setText(ui_test::sample_frame());
    QWidget* first = press(w().data2_button);
    QWidget* second = press(w().data2_button);
    QVERIFY(first && second && first != second);
    QCOMPARE(rows_of(first), rows_of(second));
    QCOMPARE(detail_windows().size(), 2);
}

void DetailsTest::nothing_opens_for_input_that_does_not_decode_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("empty") << QString();
    QTest::newRow("too short") << QStringLiteral("C87D80594AB5A3E");
    QTest::newRow("bad group") << QStringLiteral("C87D80594AB5A3ZZ");
}

void DetailsTest::nothing_opens_for_input_that_does_not_decode()
{
    QFETCH(QString, input);
    w().entry->setText(ui_test::sample_frame());
    QTest::mouseClick(w().decode_button, Qt::LeftButton);
    w().entry->setText(input);

    for (QPushButton* b : {w().data1_button, w().data2_button, w().data3_button}) {
        w().announcer->clear();
        QTest::mouseClick(b, Qt::LeftButton);
        // The status line says why nothing opened.
        QVERIFY(!w().announcer->text().isEmpty());
    }
    QVERIFY(detail_windows().isEmpty());
    QCOMPARE(w().root->findChildren<QTableWidget*>(QStringLiteral("details_tree")).size(), 0);
    QCOMPARE(table_rows(w().result_tree), ui_test::sample_rows());
    QCOMPARE(w().entry->text(), input);

    // About the field's text, in the words Decode then shows.
    const QString said = w().announcer->text();
    QTest::mouseClick(w().decode_button, Qt::LeftButton);
    QCOMPARE(table_rows(w().result_tree).size(), std::size_t{1});
    QCOMPARE(said, ui::details_refusal_lead + w().announcer->text());
}

void DetailsTest::opening_clears_an_earlier_refusal_data()
{
    QTest::addColumn<QString>("decoded");
    QTest::addColumn<QString>("status_after");
    // What Decode said stays: it is about the table, which is unchanged.
    QTest::newRow("after a good Decode") << ui_test::sample_frame() << "8 rows decoded";
    QTest::newRow("after a bad Decode") << QStringLiteral("C87D") << "Check your HEX";
}

void DetailsTest::opening_clears_an_earlier_refusal()
{
    QFETCH(QString, decoded);
    QFETCH(QString, status_after);
    w().entry->setText(decoded);
    QTest::mouseClick(w().decode_button, Qt::LeftButton);
    QCOMPARE(w().announcer->text(), status_after);
    w().entry->setText(ui_test::sample_line());
    QVERIFY(press(w().data2_button));
    QCOMPARE(w().announcer->text(), status_after);

    w().entry->setText(QStringLiteral("C87D80594AB5A3"));
    QVERIFY(!press(w().data1_button));
    QCOMPARE(w().announcer->text(), ui::details_refusal_lead + "Check your HEX");
    w().entry->setText(ui_test::sample_line());
    QVERIFY(press(w().data1_button));
    QCOMPARE(w().announcer->text(), QString());
}

void DetailsTest::windows_open_beside_the_field_and_each_other()
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        QSKIP("a Wayland compositor places the windows: xdg-shell tells a client no positions");
    w().entry->setText(ui_test::sample_line());
    const QRect field(w().entry->mapToGlobal(QPoint(0, 0)), w().entry->size());
    const QRect decode(w().decode_button->mapToGlobal(QPoint(0, 0)), w().decode_button->size());
    QList<QRect> opened;
    for (QPushButton* button : {w().data1_button, w().data2_button, w().data3_button}) {
        QWidget* details = press(button);
        QVERIFY(details);
        QVERIFY(QTest::qWaitForWindowExposed(details));
        opened.append(details->frameGeometry());
    }
    const QRect available = w().root->screen()->availableGeometry();
    const QRect owner = w().root->frameGeometry();
    int tallest = 0;
    for (const QRect& r : opened)
        tallest = std::max(tallest, r.height());
    const bool room = std::max(available.right() - owner.right(), owner.left() - available.left()) >=
                          opened.first().width() &&
                      available.bottom() - std::max(owner.top(), available.top()) >= 3 * tallest;
    if (!room)
        QSKIP(qPrintable(QStringLiteral("no room for three windows beside the main window on a "
                                        "%1 x %2 screen")
                             .arg(available.width())
                             .arg(available.height())));
    for (qsizetype i = 0; i < opened.size(); ++i) {
        QVERIFY2(available.contains(opened[i]), qPrintable(QString::number(i)));
        QVERIFY2(!opened[i].intersects(field) && !opened[i].intersects(decode),
                 qPrintable(QString::number(i)));
        for (qsizetype j = 0; j < i; ++j)
            QVERIFY2(!opened[i].intersects(opened[j]),
                     qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
    }
}

void DetailsTest::window_follows_edited_field_not_last_decode()
{
    w().entry->setText(ui_test::sample_frame());
    QTest::mouseClick(w().decode_button, Qt::LeftButton);
    // data1 becomes 00010000: only the minus-X cell has power.
    w().entry->setText(QStringLiteral("C87D80594A10A3E6"));
    QWidget* details = press(w().data1_button);
    QVERIFY(details);
    const ParameterRows rows = rows_of(details);
    QCOMPARE(rows.at(3), (telemetry::ParameterRow{"Solar Power on Cell +X", "True"}));
    QCOMPARE(rows.at(0).value, std::string("Off"));
    QCOMPARE(table_rows(w().result_tree), ui_test::sample_rows());
}

void DetailsTest::closed_window_is_deleted()
{
    w().entry->setText(ui_test::sample_frame());
    QPointer<QWidget> details = press(w().data3_button);
    QVERIFY(details);
    QVERIFY(details->close());
    QTRY_VERIFY(details.isNull());
    QVERIFY(w().root->isVisible());
}

void DetailsTest::windows_go_with_main_window()
{
    w().entry->setText(ui_test::sample_frame());
    QPointer<QWidget> details = press(w().data1_button);
    QVERIFY(details);

    // Closing the main window ends the event loop even with details open...
    QTimer close_main;
    close_main.setSingleShot(true);
    connect(&close_main, &QTimer::timeout, w().root, &QWidget::close);
    QTimer give_up;
    give_up.setSingleShot(true);
    connect(&give_up, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    close_main.start(0);
    give_up.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    // ...and the details go with the main window.
    drop_window();
    QVERIFY(details.isNull());
}

void DetailsTest::all_data1_rows_visible()
{
    w().entry->setText(ui_test::sample_frame());
    QWidget* details = press(w().data1_button);
    QVERIFY(details && QTest::qWaitForWindowExposed(details));
    QTableWidget* table = ui_test::details_table(details);
    QCOMPARE(table->rowCount(), 8);
    // Both columns whole, without a horizontal scroll bar, in a window at
    // least 400 x 250 (less only on a smaller screen), and no wider than
    // that needs.
    const QSize screen = details->screen()->availableGeometry().size();
    QVERIFY(details->width() >= std::min(400, screen.width())
            && details->height() >= std::min(250, screen.height()));
    QVERIFY2(!table->horizontalScrollBar()->isVisible()
                 && table->viewport()->width() >= table->horizontalHeader()->length(),
             qPrintable(QStringLiteral("columns %1 wide, view %2")
                            .arg(table->horizontalHeader()->length())
                            .arg(table->viewport()->width())));
    QVERIFY(details->width() == 400
            || table->viewport()->width() == table->horizontalHeader()->length());
    for (int i = 0; i < 8; ++i) {
        const QRect row = table->visualItemRect(table->item(i, 0));
        // And every row in view.
        QVERIFY2(row.top() >= 0 && row.bottom() <= table->viewport()->rect().bottom(),
                 qPrintable(QStringLiteral("row %1 at %2+%3, view %4 high")
                                .arg(i)
                                .arg(row.top())
                                .arg(row.height())
                                .arg(table->viewport()->height())));
    }
    QVERIFY(!table->verticalScrollBar()->isVisible());
}

void DetailsTest::wheel_over_details_scrolls_main_content()
{
    w().root->resize(430, 400);
    QScrollBar* bar = w().scrollbar;
    QTRY_VERIFY(bar->maximum() > 0);
    w().entry->setText(ui_test::sample_frame());
    QWidget* details = press(w().data1_button);
    QVERIFY(details);
    bar->setValue(0);

    QWidget* target = ui_test::details_table(details)->viewport();
    QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    QCOMPARE(bar->value(), bar->singleStep());
}

void DetailsTest::opened_with_owner_and_text_alone()
{
    // Any owner and any text: no main window is needed.
    QWidget owner;
    const QString sample = ui_test::sample_line();
    const std::pair<ui::StatusByte, const char*> bytes[] = {
        {ui::StatusByte::data1, "Data1 Details"},
        {ui::StatusByte::data2, "Data2 Details"},
        {ui::StatusByte::data3, "Data3 Details"},
    };
    for (const auto& [which, title] : bytes) {
        QWidget* details = ui::show_status_details(&owner, sample, which);
        QVERIFY(details);
        QCOMPARE(details->parentWidget(), &owner);
        QCOMPARE(details->windowTitle(), QString::fromLatin1(title));
    }
    QCOMPARE(rows_of(ui::show_data2_details(&owner, sample)),
             (ParameterRows{{"Number of reserved commands", "5"},
                            {"Number of received commands", "12"},
                            {"KILL Solar cells power supply switch", "On"}}));
    QVERIFY(!ui::show_data3_details(&owner, QStringLiteral("C87D80594AB5A3E")));
    QCOMPARE(owner.findChildren<QDialog*>().size(), 4);
}

KORIVA_TEST_MAIN(DetailsTest)
#include "details_test.moc"
