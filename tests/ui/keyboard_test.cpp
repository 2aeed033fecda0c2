// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "details.h"
#include "test_support.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

namespace {

QStringList* told_texts = nullptr;

// What a screen reader speaks of an event unasked: an announcement's
// message, or the name of a notification that appears.
void record_told(QAccessibleEvent* event)
{
    if (!told_texts)
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        const auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
        if (announcement->politeness() == QAccessible::AnnouncementPoliteness::Polite)
            told_texts->append(announcement->message());
        else
            told_texts->append(QStringLiteral("(assertive) ") + announcement->message());
        return;
    }
#endif
    QAccessibleInterface* object = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && object &&
        object->role() == QAccessible::Notification)
        told_texts->append(object->text(QAccessible::Name));
}

// The texts screen readers are told while `action` runs.
template <typename Action>
QStringList told_to_screen_readers(Action action)
{
    // Qt tells nothing until a screen reader has asked it something; here
    // the test asks, as Qt's own tests do.
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (!platform)
        return {QStringLiteral("(the platform has no accessibility)")};
    const bool was_active = platform->isActive();
    platform->setActive(true);
    QStringList texts;
    told_texts = &texts;
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(record_told);
    action();
    QAccessible::installUpdateHandler(previous);
    told_texts = nullptr;
    platform->setActive(was_active);
    return texts;
}

} // namespace

// Everything works from the keyboard alone.
class KeyboardTest : public ui_test::WindowTest {
    Q_OBJECT

private slots:
    void tab_cycle_is_closed_and_skips_canvas();
    void tab_scrolls_focused_widget_into_view();
    void keys_press_buttons_data();
    void keys_press_buttons();
    void access_keys_never_clash();
    void details_close_from_keyboard_data();
    void details_close_from_keyboard();
    void quit_key_closes_main_window_data();
    void quit_key_closes_main_window();
    void table_keys_move_rows_data();
    void table_keys_move_rows();
    void focus_returns_after_information_box();
    void names_for_screen_readers();
    void decode_is_announced_data();
    void decode_is_announced();

private:
    QPushButton* button(const QString& name) { return w().root->findChild<QPushButton*>(name); }
    static QString accessible_name(QObject* object)
    {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
        return iface ? iface->text(QAccessible::Name) : QString();
    }
};

void KeyboardTest::tab_cycle_is_closed_and_skips_canvas()
{
    QCOMPARE(QApplication::focusWidget(), w().entry);
    const QList<QWidget*> cycle{w().decode_button, w().result_tree, w().data1_button,
                                w().data2_button, w().data3_button, w().entry};
    for (QWidget* next : cycle) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), w().data3_button);
    QCOMPARE(w().canvas->focusPolicy(), Qt::NoFocus);
}

void KeyboardTest::tab_scrolls_focused_widget_into_view()
{
    w().root->resize(430, 320); // far less than the content's height
    QCOMPARE(w().scrollbar->value(), 0);
    while (QApplication::focusWidget() != w().data3_button)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(w().scrollbar->value() > 0);
    const QRect shown = w().canvas->viewport()->rect();
    const QRect button(w().data3_button->mapTo(w().canvas->viewport(), QPoint(0, 0)),
                       w().data3_button->size());
    QVERIFY2(shown.contains(button), "the focused button is out of sight");
}

void KeyboardTest::keys_press_buttons_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("window");

    const int none = Qt::NoModifier;
    const int alt = Qt::AltModifier;
    QTest::newRow("Return on Decode") << "decode_button" << int(Qt::Key_Return) << none << 8 << "";
    QTest::newRow("Enter on Decode") << "decode_button" << int(Qt::Key_Enter) << none << 8 << "";
    QTest::newRow("Return on Data1")
        << "data1_button" << int(Qt::Key_Return) << none << 0 << "data1_details";
    QTest::newRow("Enter on Data3")
        << "data3_button" << int(Qt::Key_Enter) << none << 0 << "data3_details";
    // Access keys, from wherever the focus is.
    QTest::newRow("Alt+D in the field") << "entry" << int(Qt::Key_D) << alt << 8 << "";
    QTest::newRow("Alt+1 in the field")
        << "entry" << int(Qt::Key_1) << alt << 0 << "data1_details";
    QTest::newRow("Alt+2 on Decode")
        << "decode_button" << int(Qt::Key_2) << alt << 0 << "data2_details";
    QTest::newRow("Alt+3 in the table")
        << "result_tree" << int(Qt::Key_3) << alt << 0 << "data3_details";
}

void KeyboardTest::keys_press_buttons()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, rows);
    QFETCH(QString, window);

    w().entry->setText(ui_test::sample_frame());
    QWidget* focused = w().root->findChild<QWidget*>(focus);
    QVERIFY(focused);
    focused->setFocus();
    QTRY_VERIFY(focused->hasFocus());
    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // An access key presses its button as a click does, which takes a moment.
    if (window.isEmpty()) {
        QTRY_COMPARE(w().result_tree->rowCount(), rows);
        QVERIFY(!w().root->findChild<QDialog*>());
    } else {
        QTRY_VERIFY(w().root->findChild<QDialog*>());
        const QList<QDialog*> opened = w().root->findChildren<QDialog*>();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first()->objectName(), window);
        QCOMPARE(w().result_tree->rowCount(), rows);
    }
}

void KeyboardTest::access_keys_never_clash()
{
    // Every access key of the window, the menu bar's and the buttons'.
    QStringList texts;
    for (const QAction* action : w().menu_bar->actions())
        texts << action->text();
    for (const QPushButton* button : w().root->findChildren<QPushButton*>())
        texts << button->text();
    QList<QKeySequence> keys;
    for (const QString& text : texts) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        QVERIFY2(!key.isEmpty(), qPrintable(text + QStringLiteral(" has no access key")));
        QVERIFY2(!keys.contains(key), qPrintable(text + QStringLiteral(" shares its access key")));
        keys << key;
    }
    // The three commands and the four buttons, none missed.
    QCOMPARE(keys.size(), 7);
}

void KeyboardTest::details_close_from_keyboard_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
    QTest::newRow("Close key") << QKeySequence(QKeySequence::Close);
}

void KeyboardTest::details_close_from_keyboard()
{
    QFETCH(QKeySequence, keys);

    w().entry->setText(ui_test::sample_frame());
    QPointer<QWidget> details = ui::show_data2_details(w().root, w().entry->text());
    QVERIFY(details);
    auto* dialog = qobject_cast<QDialog*>(details.data());
    QVERIFY2(dialog, "a detail window is a dialog");
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->parentWidget(), w().root);
    // It takes the focus, so the keys go to it.
    QTRY_COMPARE(QApplication::activeWindow(), dialog);

    QTest::keySequence(QApplication::focusWidget(), keys);
    QTRY_VERIFY(details.isNull()); // closed and deleted
    QVERIFY(w().root->isVisible());
}

void KeyboardTest::quit_key_closes_main_window_data()
{
    QTest::addColumn<bool>("details_in_front");
    QTest::newRow("from the field") << false;
    QTest::newRow("from a details window") << true;
}

void KeyboardTest::quit_key_closes_main_window()
{
    QFETCH(bool, details_in_front);
    w().entry->setText(ui_test::sample_frame());
    QPointer<QWidget> details;
    if (details_in_front) {
        details = ui::show_data1_details(w().root, w().entry->text());
        QVERIFY(details);
        QTRY_COMPARE(QApplication::activeWindow(), details.data());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    // Closed, which ends the program; its details windows go with it.
    QTRY_VERIFY(!w().root->isVisible());
}

void KeyboardTest::table_keys_move_rows_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QList<QKeySequence>>("keys");
    QTest::addColumn<int>("row"); // -1: the last; -2: neither the first nor the last

    const QKeySequence home(Qt::Key_Home);
    const QKeySequence end(Qt::Key_End);
    const QKeySequence ctrl_home(Qt::CTRL | Qt::Key_Home);
    const QKeySequence ctrl_end(Qt::CTRL | Qt::Key_End);
    const QKeySequence down(Qt::Key_Down);
    const QKeySequence page_down(Qt::Key_PageDown);
    const QKeySequence page_up(Qt::Key_PageUp);
    for (const QString& table : {QStringLiteral("main"), QStringLiteral("details")}) {
        const auto row = [&table](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(table + QStringLiteral(": ") + QLatin1String(name)))
                   << table;
        };
        row("End") << QList{end} << -1;
        row("Down, Home") << QList{down, down, home} << 0;
        row("Ctrl+End") << QList{ctrl_end} << -1;
        row("Ctrl+End, Ctrl+Home") << QList{ctrl_end, ctrl_home} << 0;
        row("End, Home") << QList{end, home} << 0;
    }
    // A window lower than its rows: a page is what shows.
    QTest::newRow("low details: Page Down") << QStringLiteral("low details")
                                            << QList{page_down} << -2;
    QTest::newRow("low details: End, Page Up")
        << QStringLiteral("low details") << QList{end, page_up} << -2;
    QTest::newRow("main: Page Down") << QStringLiteral("main") << QList{page_down} << -1;
}

void KeyboardTest::table_keys_move_rows()
{
    QFETCH(QString, table);
    QFETCH(QList<QKeySequence>, keys);
    QFETCH(int, row);

    w().entry->setText(ui_test::sample_frame());
    QTest::mouseClick(w().decode_button, Qt::LeftButton);
    QTableWidget* tree = w().result_tree;
    if (table != QLatin1String("main")) {
        QWidget* details = ui::show_data1_details(w().root, w().entry->text());
        QVERIFY(details);
        if (table == QLatin1String("low details"))
            details->resize(details->width(), 120);
        tree = ui_test::details_table(details);
        QTRY_COMPARE(QApplication::activeWindow(), details);
    }
    tree->setFocus();
    QTRY_VERIFY(tree->hasFocus());
    tree->setCurrentCell(0, 0);
    for (const QKeySequence& key : keys)
        QTest::keySequence(tree, key);

    const int last = tree->rowCount() - 1;
    const int now = tree->currentRow();
    if (row == -2)
        QVERIFY2(now > 0 && now < last, qPrintable(QString::number(now)));
    else
        QCOMPARE(now, row == -1 ? last : row);
    // Without Ctrl the row gone to is the one selected, so Ctrl+C copies
    // it; with Ctrl, as in every list, the focus moves and the selection
    // stays.
    if (keys.constLast()[0].keyboardModifiers() & Qt::ControlModifier)
        return;
    QTest::keySequence(tree, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(),
             tree->item(now, 0)->text() + u'\t' + tree->item(now, 1)->text() + u'\n');
}

void KeyboardTest::focus_returns_after_information_box()
{
    w().data1_button->setFocus();
    QTRY_VERIFY(w().data1_button->hasFocus());

    const ui_test::MessageBoxAnswer user({}, ui_test::MessageBoxAnswer::Answer::press_return);
    // Alt enters the menu bar, Return takes its first command, About.
    QTest::keyClick(w().data1_button, Qt::Key_Alt);
    QTRY_VERIFY(w().menu_bar->hasFocus());
    QTest::keyClick(w().menu_bar, Qt::Key_Return);
    QTRY_VERIFY(user.answered());
    QTRY_COMPARE(QApplication::focusWidget(), w().data1_button);
}

void KeyboardTest::names_for_screen_readers()
{
    // The field is named by its visible label.
    QCOMPARE(accessible_name(w().entry), w().entry_label->text());
    QVERIFY(!accessible_name(w().image_label).isEmpty());
    QVERIFY(!accessible_name(w().menu_bar).isEmpty());

    // The call sign on the menu bar says what it does.
    QAction* website = w().root->findChild<QAction*>(QStringLiteral("website_action"));
    QAccessibleInterface* command = QAccessible::queryAccessibleInterface(website);
    QVERIFY(command);
    QCOMPARE(command->role(), QAccessible::MenuItem);
    QCOMPARE(command->text(QAccessible::Name), QStringLiteral("QX7RNB"));
    QCOMPARE(command->text(QAccessible::Description),
             QStringLiteral("Opens the author's web page in the browser"));
    QCOMPARE(command->parent()->object(), w().menu_bar);

    w().entry->setText(ui_test::sample_frame());
    QWidget* details = ui::show_data1_details(w().root, w().entry->text());
    QVERIFY(details);
    // Named once, by its title; the table inside says what it holds.
    QCOMPARE(accessible_name(details), QStringLiteral("Data1 Details"));
    QTableWidget* table = ui_test::details_table(details);
    QVERIFY(!accessible_name(table).isEmpty());
    QVERIFY(accessible_name(table) != details->windowTitle());
}

void KeyboardTest::decode_is_announced_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("frame") << ui_test::sample_frame() << QStringLiteral("8 rows decoded");
    QTest::newRow("empty") << QString() << QStringLiteral("Check your HEX");
    QTest::newRow("bad group") << QStringLiteral("ZZ7D80594AB5A3E6")
                               << QStringLiteral("invalid literal for base-16 integer: 'ZZ'");
}

void KeyboardTest::decode_is_announced()
{
    QFETCH(QString, input);
    QFETCH(QString, spoken);
    QCOMPARE(QAccessible::queryAccessibleInterface(w().result_tree)->role(), QAccessible::Table);

    // Each press is told once, also when the outcome repeats, and stands
    // in the status line for the eye.
    w().entry->setText(input);
    for (int press = 0; press < 2; ++press) {
        const QStringList told = told_to_screen_readers([this] {
            QTest::mouseClick(w().decode_button, Qt::LeftButton);
        });
        QCOMPARE(told, QStringList{spoken});
        QVERIFY(w().announcer->isVisible());
        QCOMPARE(w().announcer->text(), spoken);
    }
    // A passing status tip tells nothing.
    const QStringList told = told_to_screen_readers([this] {
        w().root->statusBar()->showMessage(QStringLiteral("a status tip"));
    });
    QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('|'))));
    QVERIFY(w().announcer->isVisible());
}

KORIVA_TEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
