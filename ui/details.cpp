// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "details.h"

#include "results_table.h"

#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace ui {
namespace {

constexpr std::array status_details{
    StatusDetail{"data1", telemetry::decode_data1, "Data1 Details"},
    StatusDetail{"data2", telemetry::decode_data2, "Data2 Details"},
    StatusDetail{"data3", telemetry::decode_data3, "Data3 Details"},
};

} // namespace

QWidget* show_status_details(const MainWindow& window, const StatusDetail& detail)
{
    // Decode what the field holds now, not what the last Decode showed.
    const telemetry::ParameterRows frame = decode_entry(window);
    const auto row = std::find_if(frame.begin(), frame.end(), [&](const auto& r) {
        return r.parameter == detail.row;
    });
    if (row == frame.end())
        return nullptr;

    // A non-modal dialog owned by the main window, so it closes with it;
    // deleted when closed. Escape closes it, as does the desktop's Close key.
    auto* details = new QDialog(window.root);
    details->setObjectName(QString::fromLatin1(detail.row) + QStringLiteral("_details"));
    details->setAttribute(Qt::WA_DeleteOnClose);
    // Only the main window keeps the program running.
    details->setAttribute(Qt::WA_QuitOnClose, false);
    details->setWindowTitle(QString::fromUtf8(detail.title));
    details->resize(details_width, details_height);
    auto* close = new QAction(QStringLiteral("Close"), details);
    close->setShortcuts(QKeySequence::Close);
    QObject::connect(close, &QAction::triggered, details, &QWidget::close);
    details->addAction(close);

    auto* layout = new QVBoxLayout(details);
    layout->setContentsMargins(10, 10, 10, 10);
    // The dialog's title names it; the table says what it lists.
    QTableWidget* table = make_results_table(details, QStringLiteral("Meaning of the bits"));
    table->setObjectName(QStringLiteral("details_tree"));
    fill_results_table(table, detail.decode(row->value));
    layout->addWidget(table);

    details->show();
    // The user asked for it: keys and the screen reader go to it.
    details->activateWindow();
    return details;
}

QWidget* show_data1_details(const MainWindow& window)
{
    return show_status_details(window, status_details[0]);
}

QWidget* show_data2_details(const MainWindow& window)
{
    return show_status_details(window, status_details[1]);
}

QWidget* show_data3_details(const MainWindow& window)
{
    return show_status_details(window, status_details[2]);
}

void connect_details_buttons(const MainWindow& window)
{
    const std::array buttons{window.data1_button, window.data2_button, window.data3_button};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        QObject::connect(buttons[i], &QPushButton::clicked, window.root,
                         [window, detail = status_details[i]] {
                             show_status_details(window, detail);
                         });
    }
}

} // namespace ui
