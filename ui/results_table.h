// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "telemetry.h"

class QString;
class QTableWidget;
class QWidget;

namespace ui {

// A two-column "Parameter"/"Value" table, 200 px a column, left-aligned,
// headings and rows only. Used by the main window and the detail windows.
// Rows can be selected and copied (Ctrl+C or the context menu's "Copy");
// Home and End go to the first and the last row.
QTableWidget* make_results_table(QWidget* parent, const QString& accessible_name);

// Replaces the table's rows by `rows`, in their order.
void fill_results_table(QTableWidget* table, const telemetry::ParameterRows& rows);

// Widens each column from its 200 px to what its heading and the texts of
// the table's rows need to show whole, in the table's own font and style.
void fit_columns(QTableWidget* table);

// Width that shows both columns whole.
int results_table_width(QTableWidget* table);

// Height that shows the headings and `rows` rows without scrolling, at the
// table's current font.
int results_table_height(QTableWidget* table, int rows);

} // namespace ui
