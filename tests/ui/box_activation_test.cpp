// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// An information box closed while its own activation is still on its way.
// Under load, Qt's Wayland client delivers that activation after the box's
// platform window is gone, and the focus window is then one without a
// platform window when the program hands the focus back. Here the late
// activation is delivered at exactly that moment, as the race delivers it,
// so that the race is met in every run rather than in one of a hundred.
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace {

// The call that hands Qt a window's activation; Qt renamed it after 6.4.
template <typename System = QWindowSystemInterface>
void deliver_activation(QWindow* window)
{
    using Now = typename System::SynchronousDelivery;
    if constexpr (requires { System::template handleFocusWindowChanged<Now>(window); })
        System::template handleFocusWindowChanged<Now>(window);
    else
        System::template handleWindowActivated<Now>(window);
}

} // namespace

class BoxActivationTest : public ui_test::WindowTest {
    Q_OBJECT

private slots:
    void late_activation_of_closed_box_data();
    void late_activation_of_closed_box();
};

void BoxActivationTest::late_activation_of_closed_box_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("about") << "about_action";
    QTest::newRow("how to use") << "how_to_use_action";
}

void BoxActivationTest::late_activation_of_closed_box()
{
    QFETCH(QString, action);
    w().entry->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w().entry);

    bool delivered = false;
    QTimer look;
    connect(&look, &QTimer::timeout, [&] {
        // Once the compositor has given the box the keyboard, so that it
        // gives it back to the main window when the box goes.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow())
            return;
        look.stop();
        QWindow* box_window = box->windowHandle();
        box->button(QMessageBox::Ok)->click(); // the box's platform window goes
        deliver_activation(box_window);
        delivered = QGuiApplication::focusWindow() == box_window && !box_window->handle();
    });
    look.start(10);
    auto* command = w().root->findChild<QAction*>(action);
    QVERIFY(command);
    QTest::mouseClick(w().menu_bar, Qt::LeftButton, {},
                      w().menu_bar->actionGeometry(command).center());

    QTRY_VERIFY2(delivered, "the closed box never had the focus without a platform window");
    // The compositor hands the focus back to the main window, and with it
    // the keyboard to where the user was.
    QTRY_VERIFY(w().root->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), w().entry);
}

KORIVA_TEST_MAIN(BoxActivationTest)
#include "box_activation_test.moc"
