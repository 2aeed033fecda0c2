// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers shared by the widget tests.
#pragma once

#include "main_window.h"
#include "telemetry.h"

#include <QMainWindow>
#include <QImage>
#include <QTest>
#include <QTableWidget>

#include <memory>

namespace ui_test {

inline telemetry::ParameterRows table_rows(const QTableWidget* table)
{
    telemetry::ParameterRows rows;
    for (int i = 0; i < table->rowCount(); ++i)
        rows.push_back({table->item(i, 0)->text().toStdString(),
                        table->item(i, 1)->text().toStdString()});
    return rows;
}

// A fresh main window with a plain picture; deleted with the returned owner.
struct Window {
    ui::MainWindow widgets;
    std::unique_ptr<QMainWindow> owner;

    Window() : Window(plain_picture()) {}
    explicit Window(const QImage& picture)
        : widgets(ui::build_main_window(picture)), owner(widgets.root)
    {
    }

    static QImage plain_picture()
    {
        QImage picture(300, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        return picture;
    }

    // Shows the main window and waits until it has the focus, as after a
    // user starts the program.
    [[nodiscard]] bool show_and_wait()
    {
        widgets.root->show();
        return QTest::qWaitForWindowActive(widgets.root);
    }
};

inline const telemetry::ParameterRows& sample_rows()
{
    static const telemetry::ParameterRows rows{
        {"BAT-V (Battery Voltage)", "5.16 V"},
        {"BAT-I (Battery Current)", "73.75 mA"},
        {"BAT-T (Battery Temperature)", "25.04 °C"},
        {"BPB-T (Circuit Board Temperature)", "30.39 °C"},
        {"RAW-I (Power Supply Current)", "1885.16 mA"},
        {"data1", "10110101"},
        {"data2", "10100011"},
        {"data3", "11100110"},
    };
    return rows;
}

} // namespace ui_test

Q_DECLARE_METATYPE(telemetry::ParameterRows)
