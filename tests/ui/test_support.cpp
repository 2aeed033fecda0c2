// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_support.h"

#include "koriva_sample.h"
#include "platform/accessibility.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

#include <utility>

namespace ui_test {
namespace {

// Larger text, as a desktop gives it for low vision: the application's
// font times KORIVA_TEST_FONT_SCALE, once, before the first window.
void scale_font_as_asked()
{
    static const bool scaled = [] {
        const double factor = qEnvironmentVariable("KORIVA_TEST_FONT_SCALE").toDouble();
        if (factor <= 0)
            return false;
        QFont font = QApplication::font();
        font.setPointSizeF(font.pointSizeF() * factor);
        QApplication::setFont(font);
        return true;
    }();
    Q_UNUSED(scaled);
}

// As main() builds it.
ui::MainWindow built_window(ui::StartPicture picture)
{
    scale_font_as_asked();
    ui::install_accessibility();
    return ui::build_main_window(std::move(picture));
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

QStringList cut_texts(QTableWidget* table)
{
    QStringList cut;
    const QHeaderView* header = table->horizontalHeader();
    for (int column = 0; column < table->columnCount(); ++column) {
        if (header->sectionSizeHint(column) > header->sectionSize(column))
            cut.append(table->horizontalHeaderItem(column)->text());
    }
    // A tooltip hides some time after it is told to.
    const auto no_tooltip = [] {
        QToolTip::hideText();
        return QTest::qWaitFor([] { return QToolTip::text().isEmpty(); });
    };
    if (!no_tooltip())
        return {QStringLiteral("(a tooltip that does not hide)")};
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const QPoint at = table->visualItemRect(table->item(row, column)).center();
            QHelpEvent help(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
            QApplication::sendEvent(table->viewport(), &help);
            if (QToolTip::text().isEmpty())
                continue;
            cut.append(QToolTip::text());
            if (!no_tooltip())
                return cut << QStringLiteral("(a tooltip that does not hide)");
        }
    }
    return cut;
}

QTableWidget* details_table(QWidget* details)
{
    return details ? details->findChild<QTableWidget*>(QStringLiteral("details_tree")) : nullptr;
}

Window::Window() : Window(plain_picture()) {}

Window::Window(const QImage& picture) : Window(ui::start_picture_of(picture)) {}

Window::Window(ui::StartPicture picture)
    : widgets(built_window(std::move(picture))), owner(widgets.root)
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
