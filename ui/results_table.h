#pragma once

#include "telemetry.h"

class QTreeWidget;
class QWidget;

namespace ui {

// A two-column "Parameter"/"Value" table, 200 px a column, left-aligned,
// headings and rows only. Used by the main window and the detail windows.
QTreeWidget* make_results_table(QWidget* parent);

// Replaces the table's rows by `rows`, in their order.
void fill_results_table(QTreeWidget* table, const telemetry::ParameterRows& rows);

// Width that shows both columns whole.
int results_table_width(QTreeWidget* table);

// Height that shows the headings and `rows` rows without scrolling, at the
// table's current font.
int results_table_height(QTreeWidget* table, int rows);

} // namespace ui
