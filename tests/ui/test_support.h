// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// What the widget tests share: a fresh main window for every test function,
// a stand-in for the user at a message box, and the program's fixed texts
// as CMake gives them.
#pragma once

#include "main_window.h"
#include "platform/program_end.h"
#include "telemetry.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QObject>
#include <QString>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <memory>

class QMessageBox;

namespace ui_test {

// The fixed texts, from the project's CMake settings.
inline QString version() { return QStringLiteral(KORIVA_TEST_VERSION); }
inline QString website_url() { return QStringLiteral(KORIVA_TEST_WEBSITE_URL); }
inline QString contact_email() { return QStringLiteral(KORIVA_TEST_CONTACT_EMAIL); }

telemetry::ParameterRows table_rows(const QTableWidget* table);

// The sample beacon line, its frame and the rows they decode to.
QString sample_line();
QString sample_frame();
const telemetry::ParameterRows& sample_rows();
// The rows with these indices, as Ctrl+C copies them: label, tab, value.
QString copied_sample_rows(std::initializer_list<int> indices);

// The headings and cell texts of a shown table that do not show whole: a
// cell that shows its text as a tooltip (which it does exactly when its
// column cuts it), a heading narrower than the header needs.
QStringList cut_texts(QTableWidget* table);

// The table of a detail window; nullptr for none.
QTableWidget* details_table(QWidget* details);

// A fresh main window with a plain picture, as the program builds it;
// deleted with `owner`.
struct Window {
    ui::MainWindow widgets;
    std::unique_ptr<QMainWindow> owner;

    Window();
    explicit Window(const QImage& picture);
    explicit Window(ui::StartPicture picture);

    static QImage plain_picture();

    // Shows the main window and waits until it has the focus, as after a
    // user starts the program.
    [[nodiscard]] bool show_and_wait();
};

// Base of the window tests: a fresh window before each test function, gone
// after it; shown and active first unless the test asks otherwise. The
// hooks add what a whole test class needs on top.
class WindowTest : public QObject {
    Q_OBJECT

public:
    enum class Start { built, shown };

protected:
    explicit WindowTest(Start start = Start::shown) : start_(start) {}

    ui::MainWindow& w() { return window_->widgets; }
    Window& window() { return *window_; }
    // Deletes the window before the test function ends.
    void drop_window() { window_.reset(); }

    // After the window is built (and shown); QVERIFY and friends may fail it.
    virtual void prepare() {}
    // Before the window goes.
    virtual void finish() {}

private slots:
    void init();
    void cleanup();

private:
    Start start_;
    std::unique_ptr<Window> window_;
};

// Stands in for the user at the next message box: once one is open, it is
// handed to `read` and then dismissed, the way `answer` says.
class MessageBoxAnswer {
public:
    enum class Answer { click_ok, press_return };

    explicit MessageBoxAnswer(std::function<void(QMessageBox*)> read = {},
                              Answer answer = Answer::click_ok);

    bool answered() const { return answered_; }

private:
    QTimer look_;
    bool answered_ = false;
};

} // namespace ui_test

Q_DECLARE_METATYPE(telemetry::ParameterRows)

// As QTEST_MAIN, but ending as the program ends (ui::end_program), which
// spares the test programs the hang that Qt's teardown can meet on
// Wayland.
#define KORIVA_TEST_MAIN(TestObject)                                                            \
    int main(int argc, char* argv[])                                                            \
    {                                                                                           \
        QApplication app(argc, argv);                                                           \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                \
        TestObject test;                                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                                              \
        return ui::end_program(QTest::qExec(&test, argc, argv));                               \
    }
