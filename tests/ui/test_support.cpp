// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_support.h"

#include "accessibility.h"
#include "koriva_sample.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <utility>

namespace ui_test {
namespace {

// As main() builds it.
ui::MainWindow built_window(const QImage& picture)
{
    ui::install_accessibility();
    return ui::build_main_window(picture);
}

} // namespace

telemetry::ParameterRows table_rows(const QTableWidget* table)
{
    telemetry::ParameterRows rows;
    for (int i = 0; i < table->rowCount(); ++i)
        rows.push_back({table->item(i, 0)->text().toStdString(),
                        table->item(i, 1)->text().toStdString()});
    return rows;
}

QString sample_line()
{
    return QString::fromUtf8(koriva_sample::line.data(), qsizetype(koriva_sample::line.size()));
}

QString sample_frame()
{
    return QString::fromUtf8(koriva_sample::frame.data(), qsizetype(koriva_sample::frame.size()));
}

const telemetry::ParameterRows& sample_rows()
{
    static const telemetry::ParameterRows rows = koriva_sample::parameter_rows();
    return rows;
}

QString copied_sample_rows(std::initializer_list<int> indices)
{
    QString text;
    for (const int i : indices) {
        const telemetry::ParameterRow& row = sample_rows().at(std::size_t(i));
        text += QString::fromStdString(row.parameter) + u'\t' + QString::fromStdString(row.value)
              + u'\n';
    }
    return text;
}

QTableWidget* details_table(QWidget* details)
{
    return details ? details->findChild<QTableWidget*>(QStringLiteral("details_tree")) : nullptr;
}

Window::Window() : Window(plain_picture()) {}

Window::Window(const QImage& picture)
    : widgets(built_window(picture)), owner(widgets.root)
{
}

QImage Window::plain_picture()
{
    QImage picture(300, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    return picture;
}

bool Window::show_and_wait()
{
    widgets.root->show();
    // What every platform can promise: the window exposed, then the focus.
    // Wayland gives it only when the compositor says, and Qt cannot wait
    // for activation there (nor does "activated" mean the keyboard's focus).
    return QTest::qWaitForWindowExposed(widgets.root)
        && QTest::qWaitFor([this] { return QApplication::activeWindow() == widgets.root; });
}

void WindowTest::init()
{
    window_ = std::make_unique<Window>();
    if (start_ == Start::shown)
        QVERIFY(window_->show_and_wait());
    prepare();
}

void WindowTest::cleanup()
{
    finish();
    window_.reset();
}

MessageBoxAnswer::MessageBoxAnswer(std::function<void(QMessageBox*)> read, Answer answer)
{
    QObject::connect(&look_, &QTimer::timeout, [this, read = std::move(read), answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return; // not open yet
        look_.stop();
        if (read)
            read(box);
        if (answer == Answer::press_return)
            QTest::keyClick(box, Qt::Key_Return);
        else
            box->button(QMessageBox::Ok)->click();
        answered_ = true;
    });
    look_.start(10);
}

} // namespace ui_test
