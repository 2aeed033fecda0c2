// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "details.h"
#include "results_table.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class CopyTest : public ui_test::WindowTest {
    Q_OBJECT

private slots:
    void ctrl_c_copies_rows_data();
    void ctrl_c_copies_rows();
    void context_menu_copy();
    void error_message_stays_in_one_cell();
    void accessible_names();

private:
    void prepare() override
    {
        w().entry->setText(ui_test::sample_frame());
        QTest::mouseClick(w().decode_button, Qt::LeftButton);
        QApplication::clipboard()->clear();
    }
    QTableWidget* table_of(const QString& which)
    {
        if (which == QLatin1String("main"))
            return w().result_tree;
        return ui_test::details_table(ui::show_data2_details(w().root, w().entry->text()));
    }
};

void CopyTest::ctrl_c_copies_rows_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QList<int>>("selected"); // in the order the user picks them
    QTest::addColumn<QString>("expected");

    QTest::newRow("main, none selected: all rows")
        << "main" << QList<int>{}
        << ui_test::copied_sample_rows({0, 1, 2, 3, 4, 5, 6, 7});
    QTest::newRow("main, picked bottom up: display order")
        << "main" << QList<int>{7, 0, 2}
        << ui_test::copied_sample_rows({0, 2, 7});
    QTest::newRow("details, none selected")
        << "details" << QList<int>{}
        << "Number of reserved commands\t5\nNumber of received commands\t12\n"
           "KILL Solar cells power supply switch\tOn\n";
    QTest::newRow("details, one row")
        << "details" << QList<int>{2} << "KILL Solar cells power supply switch\tOn\n";
}

void CopyTest::ctrl_c_copies_rows()
{
    QFETCH(QString, table);
    QFETCH(QList<int>, selected);
    QFETCH(QString, expected);

    QTableWidget* tree = table_of(table);
    QVERIFY(tree);
    QWidget* window = tree->window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    tree->setFocus();
    QTRY_VERIFY(tree->hasFocus());

    // Select as a user does: click, then Ctrl+click.
    for (int i = 0; i < selected.size(); ++i) {
        const QRect row = tree->visualItemRect(tree->item(selected[i], 0));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton,
                          i == 0 ? Qt::NoModifier : Qt::ControlModifier, row.center());
    }
    QCOMPARE(tree->selectionModel()->selectedRows().size(), selected.size());

    QTest::keySequence(tree, QKeySequence(QKeySequence::Copy));
    QCOMPARE(QApplication::clipboard()->text(), expected);
}

void CopyTest::context_menu_copy()
{
    QTableWidget* tree = w().result_tree;
    tree->selectRow(5);

    QStringList entries;
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* a : menu->actions())
            entries.append(a->text());
        menu->actions().first()->trigger();
        menu->close();
    });
    const QPoint at = tree->visualItemRect(tree->item(5, 0)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &event);

    QCOMPARE(entries, QStringList{QStringLiteral("Copy")});
    QCOMPARE(QApplication::clipboard()->text(), ui_test::copied_sample_rows({5}));
}

void CopyTest::error_message_stays_in_one_cell()
{
    // A tab inside the frame ends up in the error message, written as its
    // code: the copied row keeps its two cells.
    w().entry->setText(QStringLiteral("C87D80594AB5A3\tF"));
    QTest::mouseClick(w().decode_button, Qt::LeftButton);
    // As Ctrl+C and the context menu's Copy do.
    w().result_tree->findChild<QAction*>(QStringLiteral("copy_action"))->trigger();
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("Error\tinvalid literal for base-16 integer: '<U+0009>F'\n"));
}

void CopyTest::accessible_names()
{
    QCOMPARE(w().decode_button->accessibleName(), QStringLiteral("Decode"));
    QCOMPARE(w().result_tree->accessibleName(), QStringLiteral("Decoded telemetry"));
    QCOMPARE(w().data1_button->accessibleName(), QStringLiteral("Data1 Details"));
    QCOMPARE(w().data2_button->accessibleName(), QStringLiteral("Data2 Details"));
    QCOMPARE(w().data3_button->accessibleName(), QStringLiteral("Data3 Details"));

    QTableWidget* details =
        ui_test::details_table(ui::show_data3_details(w().root, w().entry->text()));
    QVERIFY(details);
    QCOMPARE(details->accessibleName(), QStringLiteral("Meaning of the bits"));
}

KORIVA_TEST_MAIN(CopyTest)
#include "copy_test.moc"
