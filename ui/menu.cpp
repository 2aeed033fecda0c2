// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu.h"

#include "app_info.h"
#include "platform/look.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QMenuBar>
#include <QMessageBox>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QUrl>
#include <QWindow>

namespace ui {
namespace {

// [qt-workaround box-activation] Qt 6.4.2 and 6.8.2 on Wayland
// (xdg-activation): activating a window, which giving a widget the focus does
// too, asks for a token through the focus window's platform window. A box
// closed while its own activation was still on its way leaves a focus window
// without one, and Qt dereferences it. The compositor then activates the main
// window by itself, which gives the focus back to its focus widget, where the
// user was. box_activation_test fails without this; it can go when Qt checks
// that window itself. Only there: elsewhere nothing looks that window up, and
// on some nothing activates the main window by itself (offscreen, whose closed
// box stays the focus window: keyboard_test's
// focus_returns_after_information_box fails under the arm64 emulator without
// this limit).
bool can_request_activation()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return true;
    const QWindow* focus = QGuiApplication::focusWindow();
    return !focus || focus->handle();
}

void show_information(QWidget* parent, const QString& title, const QString& text)
{
    // Back to where the user was, not to the menu bar.
    const QPointer<QWidget> previous = QApplication::focusWidget();
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    follow_button_convention(&box);
    box.exec();
    if (previous && !qobject_cast<QMenuBar*>(previous.data()) && can_request_activation()) {
        previous->activateWindow();
        previous->setFocus(Qt::OtherFocusReason);
    }
}

QAction* add_command(QMenuBar* menu_bar, const char* name, const QString& text)
{
    QAction* action = menu_bar->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// [qt-workaround command-bar-selected] The bar's commands open no menu that
// would show where the keyboard is (Alt, then the arrows), and Fusion (Qt
// 6.4.2, 6.8.2) draws an item as selected only while it is pressed: the item
// that has the keyboard is drawn as pressed, in the style's own way.
// menu_test's keyboard_item_is_drawn_selected fails without it.
class CommandBar : public QMenuBar {
public:
    using QMenuBar::QMenuBar;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override
    {
        QMenuBar::initStyleOption(option, action);
        if (hasFocus() && action == activeAction())
            option->state |= QStyle::State_Selected | QStyle::State_Sunken;
    }
};

// [qt-workaround replayed-alt] Qt 6.4.2 and 6.8.2 on Linux, while a screen
// reader listens to keys: Qt's AT-SPI bridge holds each key back until the
// reader has answered, then posts a copy of it to the window. The bar acts on
// Alt itself as it comes, and takes a copy that reaches it after Alt was let
// go for a second Alt, which leaves the bar at once: on a busy machine Alt
// then seemed to do nothing, and Return after it pressed the button that had
// the focus. So the bar's window drops copies of Alt. atspi_screen_reader
// and its Wayland twin fail without it, at their key listener that is slow
// to answer; it can go when Qt's menu bar ignores keys that are not the
// window system's own.
class AltCopyDrop : public QObject {
public:
    explicit AltCopyDrop(QMenuBar* bar) : QObject(bar), bar_(bar) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || event->spontaneous())
            return false;
        return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt &&
               watched == bar_->window()->windowHandle();
    }

private:
    QMenuBar* bar_;
};

} // namespace

QMenuBar* make_command_bar(QWidget* parent)
{
    auto* bar = new CommandBar(parent);
    new AltCopyDrop(bar);
    return bar;
}

QString about_text()
{
    return QStringList{QString::fromUtf8(app_info::product_name),
                       QStringLiteral("Version ") + QString::fromUtf8(app_info::version),
                       QStringLiteral("Author: ") + QString::fromUtf8(app_info::call_sign)}
        .join(QLatin1Char('\n'));
}

QString how_to_use_text()
{
    return QStringList{
        QStringLiteral("1. Enter the KORIVA decoded message in the input field."),
        QStringLiteral("2. Click 'Decode' to process the message."),
        QStringLiteral("3. The results will be displayed in the table below."),
        QStringLiteral("4. Attention!! Inject only the last 16 characters sent by the satellite "
                       "EX: KORIVA QZ2KVA QZ2KVB XXXXXXXXXXXXXXXX (Inject only the values into X)"),
        QStringLiteral("5. If you notice any errors, please send an email to: ") +
            QString::fromUtf8(app_info::contact_email),
        QStringLiteral("I don't know how to program very well, so be patient :)"),
    }
        .join(QStringLiteral("\n\n"));
}

void show_about(QWidget* parent) { show_information(parent, QStringLiteral("About"), about_text()); }

void show_how_to_use(QWidget* parent)
{
    show_information(parent, QStringLiteral("How to Use"), how_to_use_text());
}

void open_website(const QString& url)
{
    QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

MenuCommands add_menu_commands(QMenuBar* menu_bar)
{
    MenuCommands commands;
    // Each with its access key (Alt and the underlined letter).
    commands.about = add_command(menu_bar, "about_action", QStringLiteral("&About"));
    commands.how_to_use =
        add_command(menu_bar, "how_to_use_action", QStringLiteral("&How to Use"));
    commands.website = add_command(menu_bar, "website_action",
                                   QLatin1Char('&') + QString::fromUtf8(app_info::call_sign));
    const QString says = QStringLiteral("Opens the author's web page in the browser");
    commands.website->setToolTip(says);
    commands.website->setWhatsThis(says);
    return commands;
}

} // namespace ui
