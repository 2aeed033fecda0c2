// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_table.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTreeWidget>

namespace ui {
namespace {

constexpr int column_width = 200;

// A tab or line break inside a cell would split it in a spreadsheet.
QString cell_text(QString text)
{
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace

QTreeWidget* make_results_table(QWidget* parent, const QString& accessible_name)
{
    auto* table = new QTreeWidget(parent);
    table->setAccessibleName(accessible_name);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* copy = new QAction(QStringLiteral("Copy"), table);
    copy->setObjectName(QStringLiteral("copy_action"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(copy, &QAction::triggered, table, [table] { copy_rows(table); });
    table->addAction(copy);
    table->setContextMenuPolicy(Qt::ActionsContextMenu);

    table->setColumnCount(2);
    table->setHeaderLabels({QStringLiteral("Parameter"), QStringLiteral("Value")});
    table->headerItem()->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    table->headerItem()->setTextAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    table->setRootIsDecorated(false);
    table->setItemsExpandable(false);
    table->setUniformRowHeights(true);
    table->header()->setStretchLastSection(false);
    table->header()->setSectionsMovable(false);
    table->setColumnWidth(0, column_width);
    table->setColumnWidth(1, column_width);
    return table;
}

void fill_results_table(QTreeWidget* table, const telemetry::ParameterRows& rows)
{
    table->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const telemetry::ParameterRow& row : rows) {
        auto* item = new QTreeWidgetItem(
            {QString::fromStdString(row.parameter), QString::fromStdString(row.value)});
        item->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
        item->setTextAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
        items.append(item);
    }
    table->addTopLevelItems(items);
}

QString rows_as_text(const QTreeWidget* table)
{
    const bool selected_only = !table->selectedItems().isEmpty();
    QString text;
    for (int i = 0; i < table->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = table->topLevelItem(i);
        if (selected_only && !item->isSelected())
            continue;
        text += cell_text(item->text(0)) + QLatin1Char('\t') + cell_text(item->text(1)) +
                QLatin1Char('\n');
    }
    return text;
}

void copy_rows(const QTreeWidget* table)
{
    QApplication::clipboard()->setText(rows_as_text(table));
}

int results_table_width(QTreeWidget* table)
{
    return table->header()->length() + 2 * table->frameWidth();
}

int results_table_height(QTreeWidget* table, int rows)
{
    // Measure a real row through the delegate, so style and font count.
    auto* probe = new QTreeWidgetItem(table, {QStringLiteral("Xg"), QStringLiteral("Xg")});
    const int row_height = table->sizeHintForRow(table->indexOfTopLevelItem(probe));
    delete probe;
    const int header_height = table->header()->sizeHint().height();
    return header_height + rows * row_height + 2 * table->frameWidth();
}

} // namespace ui
