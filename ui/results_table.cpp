// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_table.h"

#include "platform/accessibility.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolTip>

#include <algorithm>
#include <cmath>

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

// A cell too narrow for its text shows the whole text as its tooltip, at
// whatever width the user gave the column.
class CutTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        if (is_cut(option, index, view)) {
            QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(),
                               view->viewport(), option.rect);
        } else {
            QToolTip::hideText();
        }
        return true;
    }

private:
    // As the style lays the text out: its rectangle less the margins that
    // drawing keeps on both sides.
    bool is_cut(const QStyleOptionViewItem& option, const QModelIndex& index,
                const QAbstractItemView* view) const
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QStyle* style = view->style();
        const QRect text_rect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, view);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        return opt.fontMetrics.horizontalAdvance(opt.text) > text_rect.width() - 2 * margin;
    }
};

// [qt-workaround frame-on-top] Qt 6.4.2 and 6.8.2: at fractional scale factors
// the table's frame loses lines: an edge that falls between device pixels
// rounds outside the table's clip, or under the viewport or header, which then
// paint over it. So the frame is drawn by this child instead, above them all,
// blind to the mouse, with its lines moved onto the whole device pixels the
// table covers. Nothing replaces it yet: Qt 6.8.2 loses the lines too, so it
// has no version check. high_dpi_test's table_frames_are_whole (at 125 and 150
// %) shows whether a release still needs it.
class FrameOnTop : public QWidget {
public:
    explicit FrameOnTop(QTableWidget* table) : QWidget(table), table_(table)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        table->installEventFilter(this);
        // The table raises its scroll bars whenever it lays them out.
        for (QWidget* part : table->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (part != this)
                part->installEventFilter(this);
        }
        follow_table();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == table_) {
            // The table's own painting is only its frame (and the corner
            // between two scroll bars, which its parent's background fills).
            if (event->type() == QEvent::Paint)
                return true;
            if (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)
                follow_table();
        } else if (event->type() == QEvent::ZOrderChange) {
            raise();
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override
    {
        // As QFrame fills in its own option.
        QStyleOptionFrame option;
        option.initFrom(table_);
        option.rect = table_->frameRect();
        option.frameShape = table_->frameShape();
        option.lineWidth = table_->lineWidth();
        option.midLineWidth = table_->midLineWidth();
        if (table_->frameShadow() == QFrame::Sunken)
            option.state |= QStyle::State_Sunken;
        else if (table_->frameShadow() == QFrame::Raised)
            option.state |= QStyle::State_Raised;
        QPainter painter(this);
        snap_to_device_pixels(painter, rect());
        // Only the frame's own ring, mapped as its lines are: styles that
        // fill the frame's inside (the Windows 11 style does) would cover
        // the rows.
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        ring.addRect(QRectF(rect()));
        // Half a pixel in: lines drawn on the inner edge stay whole.
        ring.addRect(QRectF(table_->contentsRect()).adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setClipPath(ring);
        table_->style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, table_);
    }

private:
    // Maps `area` onto the device pixels whose centres it covers, which are
    // the pixels the widget's clip lets through, so lines drawn at its
    // edges land on them.
    static void snap_to_device_pixels(QPainter& painter, QRect area)
    {
        const QTransform to_device = painter.deviceTransform();
        const QRectF exact = to_device.mapRect(QRectF(area));
        const auto pixel_edge = [](qreal x) { return std::floor(x + 0.5); };
        const QRectF pixels(QPointF(pixel_edge(exact.left()), pixel_edge(exact.top())),
                            QPointF(pixel_edge(exact.right()), pixel_edge(exact.bottom())));
        if (exact.isEmpty() || pixels.isEmpty())
            return;
        const QTransform onto_pixels = QTransform::fromTranslate(-exact.left(), -exact.top()) *
                                       QTransform::fromScale(pixels.width() / exact.width(),
                                                             pixels.height() / exact.height()) *
                                       QTransform::fromTranslate(pixels.left(), pixels.top());
        painter.setWorldTransform(to_device * onto_pixels * to_device.inverted());
    }

    void follow_table()
    {
        setGeometry(table_->rect());
        raise();
    }

    QTableWidget* table_;
};

// Rows are selected whole, so Home and End, which would move along the
// row, go to the first and the last row, as Ctrl+Home and Ctrl+End do.
class RowTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if (action == MoveHome || action == MoveEnd)
            modifiers |= Qt::ControlModifier;
        return QTableWidget::moveCursor(action, modifiers);
    }
};

// The selected rows, or all rows when none is selected, in display order,
// as lines "parameter<TAB>value": pasted into a spreadsheet, two columns.
QString rows_as_text(const QTableWidget* table)
{
    const QItemSelectionModel* selection = table->selectionModel();
    const bool selected_only = selection->hasSelection();
    QString text;
    for (int r = 0; r < table->rowCount(); ++r) {
        if (selected_only && !selection->isRowSelected(r, QModelIndex()))
            continue;
        text += cell_text(table->item(r, 0)->text()) + QLatin1Char('\t') +
                cell_text(table->item(r, 1)->text()) + QLatin1Char('\n');
    }
    return text;
}

void copy_rows(const QTableWidget* table)
{
    QApplication::clipboard()->setText(rows_as_text(table));
}

} // namespace

QTableWidget* make_results_table(QWidget* parent, const QString& accessible_name)
{
    // A flat table, so screen readers get a table with rows, columns and
    // column headers, not a tree.
    auto* table = new RowTable(0, 2, parent);
    table->setAccessibleName(accessible_name);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setCornerButtonEnabled(false);
    table->verticalHeader()->hide();
    table->setItemDelegate(new CutTextDelegate(table));

    auto* copy = new QAction(QStringLiteral("Copy"), table);
    copy->setObjectName(QStringLiteral("copy_action"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(copy, &QAction::triggered, table, [table] { copy_rows(table); });
    table->addAction(copy);
    table->setContextMenuPolicy(Qt::ActionsContextMenu);

    table->setHorizontalHeaderLabels({QStringLiteral("Parameter"), QStringLiteral("Value")});
    for (int column = 0; column < 2; ++column) {
        table->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        table->setColumnWidth(column, column_width);
    }
    QHeaderView* header = table->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);

    // Rows as high as their text, measured through the delegate so style
    // and font count.
    table->setRowCount(1);
    table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Xg")));
    const int row_height = static_cast<QAbstractItemView*>(table)->sizeHintForRow(0);
    table->setRowCount(0);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setDefaultSectionSize(row_height);
    read_current_cell_on_focus(table);
    new FrameOnTop(table);
    return table;
}

void fill_results_table(QTableWidget* table, const telemetry::ParameterRows& rows)
{
    table->clearContents();
    table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < table->rowCount(); ++r) {
        const telemetry::ParameterRow& row = rows[static_cast<std::size_t>(r)];
        const QString texts[] = {QString::fromStdString(row.parameter),
                                 QString::fromStdString(row.value)};
        for (int column = 0; column < 2; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            table->setItem(r, column, item);
        }
    }
}

void fit_columns(QTableWidget* table)
{
    // As the delegate sizes each cell and the header each heading; a hidden
    // table measures all its rows, not only those in view.
    auto* view = static_cast<QAbstractItemView*>(table);
    for (int column = 0; column < table->columnCount(); ++column) {
        const int needed = std::max(view->sizeHintForColumn(column),
                                    table->horizontalHeader()->sectionSizeHint(column));
        table->setColumnWidth(column, std::max(column_width, needed));
    }
}

int results_table_width(QTableWidget* table)
{
    return table->horizontalHeader()->length() + 2 * table->frameWidth();
}

int results_table_height(QTableWidget* table, int rows)
{
    const int header_height = table->horizontalHeader()->sizeHint().height();
    return header_height + rows * table->verticalHeader()->defaultSectionSize() +
           2 * table->frameWidth();
}

} // namespace ui
