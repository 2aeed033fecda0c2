// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "details.h"
#include "test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFrame>
#include <QHelpEvent>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <clocale>
#include <map>

using telemetry::ParameterRows;
using ui_test::table_rows;

class MainWindowTest : public ui_test::WindowTest {
    Q_OBJECT

public:
    MainWindowTest() : WindowTest(Start::built) {}

private slots:
    void builds_named_widgets();
    void window_has_programs_icon();
    void first_window_shows_all_it_holds();
    void main_table_starts_empty();
    void tables_have_two_left_aligned_columns_data();
    void tables_have_two_left_aligned_columns();
    void decode_shows_rows_data();
    void decode_shows_rows();
    void decode_twice_shows_rows_once();
    void enter_does_not_decode();
    void typing_after_start_fills_field();
    void good_decode_replaces_error();
    void numbers_ignore_comma_locale();
    void eight_rows_fit_without_scrolling();
    void cut_cell_shows_whole_text_as_tooltip_data();
    void cut_cell_shows_whole_text_as_tooltip();
    void wheel_scrolls_content_data();
    void wheel_scrolls_content();
    void content_keeps_natural_size_when_window_grows();

private:
    void decode(const QString& text)
    {
        w().entry->setText(text);
        QTest::mouseClick(w().decode_button, Qt::LeftButton);
    }
};

void MainWindowTest::builds_named_widgets()
{
    QMainWindow* root = w().root;
    QCOMPARE(root->objectName(), QStringLiteral("root"));
    QCOMPARE(root->windowTitle(),
             QStringLiteral("Koriva CW Decoder V%1 by QX7RNB").arg(ui_test::version()));

    const char* const names[] = {"menu_bar", "main_frame", "scrollbar", "canvas",
                                 "content_frame", "top_frame", "image_label", "entry_label",
                                 "entry", "decode_button", "tree_frame", "result_tree",
                                 "data1_button", "data2_button", "data3_button"};
    for (const char* name : names)
        QVERIFY2(root->findChild<QWidget*>(QString::fromLatin1(name)), name);

    QCOMPARE(root->findChild<QLabel*>(QStringLiteral("entry_label"))->text(),
             QStringLiteral("Enter HEX Value:"));
    // As shown, the access key's mark aside (keyboard_test presses them).
    const auto shown = [](const QPushButton* button) {
        return QString(button->text()).remove(QLatin1Char('&'));
    };
    QCOMPARE(shown(w().decode_button), QStringLiteral("Decode"));
    QCOMPARE(shown(w().data1_button), QStringLiteral("Data1 Details"));
    QCOMPARE(shown(w().data2_button), QStringLiteral("Data2 Details"));
    QCOMPARE(shown(w().data3_button), QStringLiteral("Data3 Details"));
    QCOMPARE(w().image_label->pixmap().deviceIndependentSize(), QSizeF(300, 300));
    QCOMPARE(w().scrollbar, w().canvas->verticalScrollBar());
    QCOMPARE(w().canvas->widget(), w().content_frame);

    // Fifty digits fit in the field.
    const QFontMetrics fm = w().entry->fontMetrics();
    QVERIFY(w().entry->width() >= 50 * fm.horizontalAdvance(QLatin1Char('0')));
}

void MainWindowTest::window_has_programs_icon()
{
    const QIcon icon = w().root->windowIcon();
    const QString expected = QStringLiteral(KORIVA_TEST_WINDOW_ICON);
    if (expected.isEmpty()) {
        // The program file's own icon stands.
        QVERIFY(icon.isNull());
        return;
    }
    const QImage picture(expected);
    QCOMPARE(icon.availableSizes(), QList<QSize>{picture.size()});
    // As a pixmap holds it: premultiplied.
    const auto premultiplied = QImage::Format_ARGB32_Premultiplied;
    QCOMPARE(icon.pixmap(picture.size()).toImage().convertToFormat(premultiplied),
             picture.convertToFormat(premultiplied));
}

void MainWindowTest::first_window_shows_all_it_holds()
{
    QMainWindow* root = w().root;
    const QSize screen = root->screen()->availableGeometry().size();
    const QSize first(430, 780);
    // At least 430 x 780, unless the screen is smaller; never larger than it.
    QVERIFY2(root->width() >= std::min(first.width(), screen.width())
                 && root->height() >= std::min(first.height(), screen.height())
                 && root->width() <= screen.width() && root->height() <= screen.height(),
             qPrintable(QStringLiteral("%1 x %2 on a screen of %3 x %4")
                            .arg(root->width())
                            .arg(root->height())
                            .arg(screen.width())
                            .arg(screen.height())));
    // Sized so before it shows, which it then does without a jump (unless
    // the screen cuts it, and the frame or title bar must fit too).
    const QSize built = root->size();
    QVERIFY(window().show_and_wait());
    if (built.height() < screen.height() && built.width() < screen.width())
        QCOMPARE(root->size(), built);
    const QWidget* view = w().canvas->viewport();
    const QWidget* content = w().content_frame;
    // The content's whole width in view, without a horizontal scroll bar,
    // unless the screen cuts the window; and no wider a window than that
    // needs.
    const QRect frame = root->frameGeometry();
    if (frame.width() < screen.width()) {
        QVERIFY2(!w().canvas->horizontalScrollBar()->isVisible()
                     && view->width() >= content->width(),
                 qPrintable(QStringLiteral("content %1 wide, view %2")
                                .arg(content->width())
                                .arg(view->width())));
        QVERIFY(root->width() == first.width() || view->width() == content->width());
    }
    // Its whole height, from the picture to Data3 Details, and no higher a
    // window than that needs; or, where the screen is too low for that, as
    // high as the screen lets it be, but for room for a compositor's title
    // bar where the platform tells none.
    if (w().scrollbar->maximum() == 0) {
        QVERIFY(root->height() == first.height() || view->height() == content->height());
    } else {
        const int title_bar = std::max(
            root->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, root),
            2 * root->fontMetrics().height());
        QVERIFY2(screen.height() - frame.height() <= 2 * title_bar,
                 qPrintable(QStringLiteral("cut to %1 high on a screen %2 high")
                                .arg(frame.height())
                                .arg(screen.height())));
    }
}

void MainWindowTest::main_table_starts_empty()
{
    QCOMPARE(w().result_tree->rowCount(), 0);
    QCOMPARE(w().result_tree->columnCount(), 2);
}

void MainWindowTest::tables_have_two_left_aligned_columns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("input");
    const QString frame = ui_test::sample_frame();
    QTest::newRow("main table") << QStringLiteral("main") << frame;
    // The widest error: a bad group of wide letters.
    QTest::newRow("main table, error") << QStringLiteral("main")
                                       << QStringLiteral("WW7D80594AB5A3E6");
    QTest::newRow("main table, no value") << QStringLiteral("main")
                                          << QStringLiteral("FFFF00FFFFFFFFFF");
    QTest::newRow("Data1 Details") << QStringLiteral("data1") << frame;
    QTest::newRow("Data2 Details") << QStringLiteral("data2") << frame;
    QTest::newRow("Data3 Details") << QStringLiteral("data3") << frame;
}

void MainWindowTest::tables_have_two_left_aligned_columns()
{
    QFETCH(QString, table);
    QFETCH(QString, input);
    QVERIFY(window().show_and_wait());
    const int first_width = w().root->width();
    decode(input);
    using Show = QWidget* (*)(QWidget*, const QString&);
    const std::map<QString, Show> details{{QStringLiteral("data1"), ui::show_data1_details},
                                          {QStringLiteral("data2"), ui::show_data2_details},
                                          {QStringLiteral("data3"), ui::show_data3_details}};
    QTableWidget* tree = table == QLatin1String("main")
                             ? w().result_tree
                             : ui_test::details_table(
                                   details.at(table)(w().root, w().entry->text()));
    QVERIFY(tree);
    QVERIFY(QTest::qWaitForWindowExposed(tree->window()));
    QCOMPARE(tree->columnCount(), 2);
    QCOMPARE(tree->horizontalHeaderItem(0)->text(), QStringLiteral("Parameter"));
    QCOMPARE(tree->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
    for (int column = 0; column < 2; ++column) {
        // 200 px, or wider where the font needs it.
        QVERIFY(tree->columnWidth(column) >= 200);
        QCOMPARE(tree->horizontalHeaderItem(column)->textAlignment() & Qt::AlignHorizontal_Mask,
                 int(Qt::AlignLeft));
    }
    QVERIFY(tree->verticalHeader()->isHidden()); // no row numbers
    QVERIFY(tree->rowCount() > 0);
    for (int row = 0; row < tree->rowCount(); ++row) {
        for (int column = 0; column < 2; ++column) {
            const QTableWidgetItem* item = tree->item(row, column);
            QVERIFY(item->icon().isNull());
            QCOMPARE(item->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignLeft));
            QVERIFY(!(item->flags() & Qt::ItemIsEditable));
        }
    }
    // Every text whole, the columns whole in their window unless the
    // screen is too narrow for it, and the main window no wider for what
    // it shows.
    const QStringList cut = ui_test::cut_texts(tree);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
    if (tree->window()->width() < tree->screen()->availableGeometry().width()) {
        QVERIFY(tree->viewport()->width() >= tree->horizontalHeader()->length());
        QVERIFY(!tree->horizontalScrollBar()->isVisible());
    }
    QCOMPARE(w().root->width(), first_width);
}

void MainWindowTest::decode_shows_rows_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<ParameterRows>("expected");

    const ParameterRows check{{"Error", "Check your HEX"}};
    QTest::newRow("frame") << ui_test::sample_frame() << ui_test::sample_rows();
    QTest::newRow("beacon line") << ui_test::sample_line()
                                 << ui_test::sample_rows();
    QTest::newRow("lower case, padded")
        << QStringLiteral("  c87d80594ab5a3e6\u00A0") << ui_test::sample_rows();
    QTest::newRow("empty") << QString() << check;
    QTest::newRow("fifteen") << QStringLiteral("C87D80594AB5A3E") << check;
    QTest::newRow("bad group")
        << QStringLiteral("ZZ7D8059XXB5A3E6")
        << ParameterRows{{"Error", "invalid literal for base-16 integer: 'ZZ'"}};
}

void MainWindowTest::decode_shows_rows()
{
    QFETCH(QString, input);
    QFETCH(ParameterRows, expected);
    decode(input);
    QCOMPARE(table_rows(w().result_tree), expected);
    QCOMPARE(w().entry->text(), input);
}

void MainWindowTest::decode_twice_shows_rows_once()
{
    decode(ui_test::sample_frame());
    QTest::mouseClick(w().decode_button, Qt::LeftButton);
    QCOMPARE(table_rows(w().result_tree), ui_test::sample_rows());
}

void MainWindowTest::enter_does_not_decode()
{
    QVERIFY(window().show_and_wait());
    w().entry->setFocus();
    QTest::keyClicks(w().entry, ui_test::sample_frame());
    QTest::keyClick(w().entry, Qt::Key_Return);
    QTest::keyClick(w().entry, Qt::Key_Enter);
    QCOMPARE(w().result_tree->rowCount(), 0);

    QTest::mouseClick(w().decode_button, Qt::LeftButton);
    w().entry->clear();
    QTest::keyClick(w().entry, Qt::Key_Return);
    QCOMPARE(table_rows(w().result_tree), ui_test::sample_rows());
}

void MainWindowTest::typing_after_start_fills_field()
{
    QVERIFY(window().show_and_wait());
    QCOMPARE(QApplication::focusWidget(), w().entry);
    QTest::keyClicks(QApplication::focusWidget(), ui_test::sample_frame());
    QCOMPARE(w().entry->text(), ui_test::sample_frame());
}

void MainWindowTest::good_decode_replaces_error()
{
    decode(QString());
    QCOMPARE(table_rows(w().result_tree), (ParameterRows{{"Error", "Check your HEX"}}));
    decode(ui_test::sample_frame());
    QCOMPARE(table_rows(w().result_tree), ui_test::sample_rows());
    decode(ui_test::sample_frame() + QStringLiteral(" K"));
    QCOMPARE(table_rows(w().result_tree),
             (ParameterRows{{"Error", "invalid literal for base-16 integer: ' K'"}}));
}

void MainWindowTest::numbers_ignore_comma_locale()
{
    // Registered a second time under a German locale; there it must really
    // be in force, or this check would prove nothing. Qt applies the
    // environment's locale to the C library on Linux only; elsewhere the
    // registration names the locale to set.
    const QByteArray set_locale = qgetenv("KORIVA_SET_C_LOCALE");
    if (!set_locale.isEmpty())
        QVERIFY2(std::setlocale(LC_ALL, set_locale.constData()), set_locale.constData());
    if (qEnvironmentVariableIsSet("KORIVA_EXPECT_COMMA_LOCALE"))
        QCOMPARE(QString::fromLatin1(std::localeconv()->decimal_point), QStringLiteral(","));
    decode(QStringLiteral("FFFFFFFFFFFFFFFF"));
    QCOMPARE(w().result_tree->item(0, 1)->text(), QStringLiteral("6.57 V"));
    QCOMPARE(w().result_tree->item(4, 1)->text(), QStringLiteral("11268.20 mA"));
}

void MainWindowTest::cut_cell_shows_whole_text_as_tooltip_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("width"); // of the column; 0 keeps the first one
    QTest::addColumn<QString>("tooltip");

    // Widths far from the text's, so the font does not decide the case.
    const QString frame = ui_test::sample_frame();
    QTest::newRow("label cut") << frame << 3 << 0 << 60
                               << QStringLiteral("BPB-T (Circuit Board Temperature)");
    QTest::newRow("value cut") << frame << 4 << 1 << 30
                               << QString::fromStdString(ui_test::sample_rows()[4].value);
    QTest::newRow("label that fits") << frame << 3 << 0 << 600 << QString();
    QTest::newRow("short value") << frame << 5 << 1 << 0 << QString();
    QTest::newRow("error message at the first width")
        << QStringLiteral("ZZ7D80594AB5A3E6") << 0 << 1 << 0 << QString();
}

void MainWindowTest::cut_cell_shows_whole_text_as_tooltip()
{
    QFETCH(QString, input);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, width);
    QFETCH(QString, tooltip);

    QVERIFY(window().show_and_wait());
    decode(input);
    QTableWidget* table = w().result_tree;
    if (width > 0)
        table->setColumnWidth(column, width); // as the user drags the column edge
    QToolTip::hideText();
    QTRY_VERIFY(QToolTip::text().isEmpty());

    const QPoint at = table->visualItemRect(table->item(row, column)).center();
    QHelpEvent help(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
    QApplication::sendEvent(table->viewport(), &help);
    QCOMPARE(QToolTip::text(), tooltip);
    QToolTip::hideText();
}

void MainWindowTest::eight_rows_fit_without_scrolling()
{
    QVERIFY(window().show_and_wait());
    decode(ui_test::sample_frame());
    QTableWidget* tree = w().result_tree;
    const QRect viewport = tree->viewport()->rect();
    for (int i = 0; i < tree->rowCount(); ++i) {
        const QRect row = tree->visualItemRect(tree->item(i, 0));
        QVERIFY2(viewport.contains(row), qPrintable(QStringLiteral("row %1").arg(i)));
    }
    QVERIFY(!tree->verticalScrollBar()->isVisible());
}

void MainWindowTest::wheel_scrolls_content_data()
{
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<int>("units"); // positive = down

    QTest::newRow("one notch away scrolls up") << QList<int>{120} << -1;
    QTest::newRow("two notches toward scroll down") << QList<int>{-240} << 2;
    QTest::newRow("half notch scrolls nothing") << QList<int>{60} << 0;
    QTest::newRow("two half notches make one") << QList<int>{60, 60} << -1;
    QTest::newRow("fine wheel adds up") << QList<int>(8, -15) << 1;
    QTest::newRow("remainder kept past a notch") << QList<int>{-100, -100, -40} << 2;
    QTest::newRow("opposite halves cancel") << QList<int>{60, -60, 60} << 0;
    QTest::newRow("no vertical delta") << QList<int>{0} << 0;
}

void MainWindowTest::wheel_scrolls_content()
{
    QFETCH(QList<int>, deltas);
    QFETCH(int, units);

    w().root->resize(430, 400);
    QVERIFY(window().show_and_wait());
    QScrollBar* bar = w().scrollbar;
    QVERIFY2(bar->maximum() > 4 * bar->singleStep(), "content must be taller than the view");
    bar->setValue(bar->maximum() / 2);
    const int start = bar->value();

    // Over the field and over the table alike: the binding is program-wide,
    // and the widget under the pointer does not get the event.
    QWidget* targets[] = {w().entry, w().result_tree->viewport()};
    for (int i = 0; i < deltas.size(); ++i) {
        QWidget* target = targets[i % 2];
        QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, deltas[i]), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QVERIFY(QApplication::sendEvent(target, &event));
    }
    QCOMPARE(bar->value(), start + units * bar->singleStep());
}

void MainWindowTest::content_keeps_natural_size_when_window_grows()
{
    QVERIFY(window().show_and_wait());
    QFrame* content = w().content_frame;
    const QSize natural = content->sizeHint();
    QCOMPARE(content->size(), natural);

    w().root->resize(1000, 1400);
    QTRY_COMPARE(w().canvas->viewport()->width(), 1000 - w().scrollbar->width());
    QCOMPARE(content->pos(), QPoint(0, 0));
    QCOMPARE(content->size(), natural);
}

KORIVA_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
