// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

class MenuTest : public ui_test::WindowTest {
    Q_OBJECT

private slots:
    void commands_stand_on_the_bar();
    void command_shows_box_data();
    void command_shows_box();
    void website_opens_author_page_each_time();
    void keyboard_item_is_drawn_selected();

public slots:
    // Stands in for the desktop's browser launcher.
    void record_url(const QUrl& url) { opened_.append(url); }

private:
    void finish() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QAction* action(const QString& name) { return w().root->findChild<QAction*>(name); }
    void click(QAction* action)
    {
        QTest::mouseClick(w().menu_bar, Qt::LeftButton, {},
                          w().menu_bar->actionGeometry(action).center());
    }

    QList<QUrl> opened_;
};

void MenuTest::commands_stand_on_the_bar()
{
    const QList<QAction*> actions = w().menu_bar->actions();
    QCOMPARE(actions.size(), 3);
    const QStringList texts{QStringLiteral("About"), QStringLiteral("How to Use"),
                            QStringLiteral("QX7RNB")};
    const QStringList names{QStringLiteral("about_action"), QStringLiteral("how_to_use_action"),
                            QStringLiteral("website_action")};
    const QList<QKeySequence> keys{QKeySequence(Qt::ALT | Qt::Key_A),
                                   QKeySequence(Qt::ALT | Qt::Key_H),
                                   QKeySequence(Qt::ALT | Qt::Key_Q)};
    for (int i = 0; i < actions.size(); ++i) {
        // As shown: the text, with its access key underlined.
        QCOMPARE(QString(actions[i]->text()).remove(QLatin1Char('&')), texts[i]);
        QCOMPARE(QKeySequence::mnemonic(actions[i]->text()), keys[i]);
        QCOMPARE(actions[i]->objectName(), names[i]);
        QVERIFY(!actions[i]->menu());
    }
}

void MenuTest::command_shows_box_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("access_key"); // pressed instead of a click where set

    const QString about = QStringLiteral("KORIVA CW Decoder\nVersion %1\nAuthor: QX7RNB")
                              .arg(ui_test::version());
    const QString how_to_use =
        "1. Enter the KORIVA decoded message in the input field.\n\n"
           "2. Click 'Decode' to process the message.\n\n"
           "3. The results will be displayed in the table below.\n\n"
           "4. Attention!! Inject only the last 16 characters sent by the satellite EX: "
           "KORIVA QZ2KVA QZ2KVB XXXXXXXXXXXXXXXX (Inject only the values into X)\n\n"
           "5. If you notice any errors, please send an email to: " +
               ui_test::contact_email() +
               "\n\n"
               "I don't know how to program very well, so be patient :)";
    QTest::newRow("about") << "about_action" << "About" << about << 0;
    QTest::newRow("about by Alt+A") << "about_action" << "About" << about << int(Qt::Key_A);
    QTest::newRow("how to use") << "how_to_use_action" << "How to Use" << how_to_use << 0;
    QTest::newRow("how to use by Alt+H")
        << "how_to_use_action" << "How to Use" << how_to_use << int(Qt::Key_H);
}

void MenuTest::command_shows_box()
{
    QFETCH(QString, action);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, access_key);

    // Before any Decode, with text in the field that must stay.
    w().entry->setText(QStringLiteral("C87D8059"));

    struct Seen {
        bool found = false;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        Qt::TextFormat format = Qt::AutoText;
        bool modal = false;
        int buttons = 0;
    } seen;
    const ui_test::MessageBoxAnswer user([&](QMessageBox* box) {
        seen = {true,           box->windowTitle(), box->text(), box->icon(),
                box->textFormat(), box->isModal(),   int(box->buttons().size())};
    });
    if (access_key)
        QTest::keyClick(w().entry, Qt::Key(access_key), Qt::AltModifier);
    else
        click(this->action(action));
    QTRY_VERIFY(seen.found); // the box was read and dismissed

    QCOMPARE(seen.title, title);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(seen.format, Qt::PlainText);
    QVERIFY(seen.modal);
    QCOMPARE(seen.buttons, 1);
    QCOMPARE(w().entry->text(), QStringLiteral("C87D8059"));
    QCOMPARE(w().result_tree->rowCount(), 0);
    QVERIFY(!QApplication::activeModalWidget());
}

void MenuTest::website_opens_author_page_each_time()
{
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "record_url");
    click(action(QStringLiteral("website_action")));
    // Its access key, from the field.
    QTest::keyClick(w().entry, Qt::Key_Q, Qt::AltModifier);
    const QUrl page(ui_test::website_url());
    QCOMPARE(page.scheme(), QStringLiteral("https"));
    QCOMPARE(opened_, (QList<QUrl>{page, page}));
    QCOMPARE(opened_.first().path(), QStringLiteral("/qx7rnb/"));
    QCOMPARE(w().result_tree->rowCount(), 0);
}

void MenuTest::keyboard_item_is_drawn_selected()
{
    // The ground of an item as drawn, inside its edge.
    const auto ground = [this](const QImage& bar, const char* name) {
        const QPoint inside = w().menu_bar->actionGeometry(action(QString::fromLatin1(name)))
                                  .topLeft() + QPoint(3, 3);
        return bar.pixelColor(inside * bar.devicePixelRatio());
    };
    // Alt enters the bar on its first command; Right goes to the next.
    QTest::keyClick(w().entry, Qt::Key_Alt);
    QTRY_VERIFY(w().menu_bar->hasFocus());
    QTest::keyClick(w().menu_bar, Qt::Key_Right);
    QCOMPARE(w().menu_bar->activeAction(), action(QStringLiteral("how_to_use_action")));
    QImage bar = w().menu_bar->grab().toImage();
    QVERIFY2(ground(bar, "how_to_use_action") != ground(bar, "about_action"),
             "the item that the keyboard is on looks like the others");
    QCOMPARE(ground(bar, "about_action"), ground(bar, "website_action"));

    // Escape leaves the bar, and no item stays drawn as selected.
    QTest::keyClick(w().menu_bar, Qt::Key_Escape);
    QTRY_VERIFY(!w().menu_bar->hasFocus());
    bar = w().menu_bar->grab().toImage();
    QCOMPARE(ground(bar, "how_to_use_action"), ground(bar, "about_action"));
}

KORIVA_TEST_MAIN(MenuTest)
#include "menu_test.moc"
