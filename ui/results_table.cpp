#include "results_table.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace ui {
namespace {

constexpr int column_width = 200;

} // namespace

QTreeWidget* make_results_table(QWidget* parent)
{
    auto* table = new QTreeWidget(parent);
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
