// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "details.h"
#include "picture/picture.h"
#include "telemetry.h"

#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QTableWidget;
class QWidget;

namespace ui {

// The program's widgets, created once. All are owned by `root`, and root
// by whoever called build_main_window.
struct MainWindow {
    QMainWindow* root = nullptr;
    QMenuBar* menu_bar = nullptr;
    QFrame* main_frame = nullptr;
    QScrollArea* canvas = nullptr;
    QScrollBar* scrollbar = nullptr;
    QFrame* content_frame = nullptr;
    QFrame* top_frame = nullptr;
    QLabel* image_label = nullptr;
    QLabel* entry_label = nullptr;
    QLineEdit* entry = nullptr;
    QPushButton* decode_button = nullptr;
    QFrame* tree_frame = nullptr;
    QTableWidget* result_tree = nullptr;
    QPushButton* data1_button = nullptr;
    QPushButton* data2_button = nullptr;
    QPushButton* data3_button = nullptr;
    // The status line with the outcome of the last Decode.
    QLabel* announcer = nullptr;
};

inline constexpr int initial_width = 430;
inline constexpr int initial_height = 780;

// Builds the main window around the start-up picture, and connects every
// button, command and key of it. A QApplication must exist.
MainWindow build_main_window(StartPicture picture);

// What a screen reader says after Decode: "8 rows decoded", or the error.
QString decode_outcome(const telemetry::Reading& reading);

// What the status line says when a Details button opens nothing: that the
// field's text does not decode, and why. It speaks of the field, not of the
// table, which changes only on Decode.
inline constexpr QLatin1String details_refusal_lead{"The text in the field does not decode: "};

// A Details button's action: the window of that status byte of the
// field's text, over `parent`, or the refusal in the status line.
void on_details(QWidget* parent, const QLineEdit* entry, QLabel* announcer, StatusByte which);

// The Decode button's action: the table shows the rows of the field's text,
// and the outcome is announced.
void on_decode(const QLineEdit* entry, QTableWidget* result_tree, QLabel* announcer);

} // namespace ui
