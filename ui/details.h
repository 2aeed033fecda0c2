// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows that tell what a status byte's bits mean. They know only
// their owner and the text to read, not the window that opens them.
#pragma once

#include <cstddef>

class QString;
class QWidget;

namespace ui {

// Which status byte: data1, data2 or data3 of the frame.
enum class StatusByte : std::size_t { data1, data2, data3 };

inline constexpr int details_width = 400;
inline constexpr int details_height = 250;

// Reads `text` as Decode does and opens a window, owned by `owner`, with
// the meaning of the status byte's bits. Returns the new window, or nullptr
// (and does nothing) when the text does not decode.
QWidget* show_status_details(QWidget* owner, const QString& text, StatusByte which);

QWidget* show_data1_details(QWidget* owner, const QString& text);
QWidget* show_data2_details(QWidget* owner, const QString& text);
QWidget* show_data3_details(QWidget* owner, const QString& text);

} // namespace ui
