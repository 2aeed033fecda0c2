// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "main_window.h"
#include "telemetry.h"

#include <string_view>

class QWidget;

namespace ui {

// One status byte: the frame row it comes from, its decoder and the title
// of its window.
struct StatusDetail {
    const char* row;
    telemetry::ParameterRows (*decode)(std::string_view bits);
    const char* title;
};

inline constexpr int details_width = 400;
inline constexpr int details_height = 250;

// Decodes the field's current text and opens a window with the meaning of
// the status byte's bits. Returns the new window, or nullptr (and does
// nothing) when the text does not decode.
QWidget* show_status_details(const MainWindow& window, const StatusDetail& detail);

QWidget* show_data1_details(const MainWindow& window);
QWidget* show_data2_details(const MainWindow& window);
QWidget* show_data3_details(const MainWindow& window);

// Wires the three details buttons.
void connect_details_buttons(const MainWindow& window);

} // namespace ui
