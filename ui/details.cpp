// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "details.h"

#include "results_table.h"

#include <QMainWindow>
#include <QPushButton>
#include <QTreeWidget>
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

    // Owned by the main window, so it closes with it; deleted when closed.
    auto* details = new QWidget(window.root, Qt::Window);
    details->setObjectName(QString::fromLatin1(detail.row) + QStringLiteral("_details"));
    details->setAttribute(Qt::WA_DeleteOnClose);
    // Only the main window keeps the program running.
    details->setAttribute(Qt::WA_QuitOnClose, false);
    details->setWindowTitle(QString::fromUtf8(detail.title));
    details->resize(details_width, details_height);

    auto* layout = new QVBoxLayout(details);
    layout->setContentsMargins(10, 10, 10, 10);
    QTreeWidget* table = make_results_table(details, details->windowTitle());
    table->setObjectName(QStringLiteral("details_tree"));
    fill_results_table(table, detail.decode(row->value));
    layout->addWidget(table);

    details->show();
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
