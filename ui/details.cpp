// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "details.h"

#include "entry_text.h"
#include "results_table.h"
#include "telemetry.h"

#include <QAction>
#include <QDialog>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QScrollBar>
#include <QString>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace ui {
namespace {

// One status byte: its decoder, the window's title and object name.
struct StatusDetail {
    telemetry::ParameterRows (*decode)(std::string_view bits);
    const char* title;
    const char* name;
};

constexpr std::array<StatusDetail, telemetry::status_byte_count> status_details{
    StatusDetail{telemetry::decode_data1, "Data1 Details", "data1_details"},
    StatusDetail{telemetry::decode_data2, "Data2 Details", "data2_details"},
    StatusDetail{telemetry::decode_data3, "Data3 Details", "data3_details"},
};

// A free place for a window of `frame` size: in a column beside the owner
// (right first, then left), from the owner's top down, clear of `taken`.
std::optional<QPoint> free_place(const QRect& owner, const QSize& frame, const QRect& available,
                                 const QList<QRect>& taken)
{
    std::vector<int> columns;
    for (int x = owner.right() + 1; x + frame.width() <= available.right() + 1; x += frame.width())
        columns.push_back(x);
    for (int x = owner.left() - frame.width(); x >= available.left(); x -= frame.width())
        columns.push_back(x);
    for (const int x : columns) {
        for (int y = std::max(owner.top(), available.top());
             y + frame.height() <= available.bottom() + 1; y += frame.height()) {
            const QRect place(QPoint(x, y), frame);
            if (std::none_of(taken.begin(), taken.end(),
                             [&place](const QRect& r) { return r.intersects(place); }))
                return place.topLeft();
        }
    }
    return std::nullopt;
}

// Beside the owner and the details windows already open, so that none
// covers the field or another, where the desktop lets a program place its
// windows (X11, Windows); a Wayland compositor places them itself, and
// ignores this. Where the screen has no room, the desktop's place stays.
void place_beside(QWidget* details, const QWidget* owner, const QRect& available)
{
    const QSize frame = details->size() + (owner->frameGeometry().size() - owner->size());
    QList<QRect> taken{owner->frameGeometry()};
    for (const QDialog* open : owner->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        if (open != details && open->isVisible())
            taken.append(open->frameGeometry());
    }
    if (const std::optional<QPoint> place = free_place(owner->frameGeometry(), frame, available, taken))
        details->move(*place);
}

} // namespace

QWidget* show_status_details(QWidget* owner, const QString& text, StatusByte which)
{
    const telemetry::Reading reading = read_beacon_text(text);
    if (!reading.decoded())
        return nullptr;
    const auto index = static_cast<std::size_t>(which);
    const StatusDetail& detail = status_details.at(index);

    // A non-modal dialog owned by `owner` (the main window), so it closes
    // with it; deleted when closed. Escape closes it, as does the desktop's Close key.
    auto* details = new QDialog(owner);
    details->setObjectName(QString::fromLatin1(detail.name));
    details->setAttribute(Qt::WA_DeleteOnClose);
    // Only the main window keeps the program running.
    details->setAttribute(Qt::WA_QuitOnClose, false);
    details->setWindowTitle(QString::fromUtf8(detail.title));
    auto* close = new QAction(QStringLiteral("Close"), details);
    close->setShortcuts(QKeySequence::Close);
    QObject::connect(close, &QAction::triggered, details, &QWidget::close);
    details->addAction(close);

    auto* layout = new QVBoxLayout(details);
    layout->setContentsMargins(10, 10, 10, 10);
    // The dialog's title names it; the table says what it lists.
    QTableWidget* table = make_results_table(details, QStringLiteral("Meaning of the bits"));
    table->setObjectName(QStringLiteral("details_tree"));
    fill_results_table(table, detail.decode(reading.status[index]));
    fit_columns(table);
    layout->addWidget(table);
    // The initial size, or more where the style's rows need more, so that
    // all of them show whole; within the screen, where the rows then
    // scroll beside their scroll bar.
    details->ensurePolished();
    QSize size = QSize(results_table_width(table), results_table_height(table, table->rowCount())) +
                 QSize(20, 20);
    size = size.expandedTo(QSize(details_width, details_height));
    const QRect available = details->screen()->availableGeometry();
    if (size.height() > available.height())
        size.rwidth() += table->verticalScrollBar()->sizeHint().width();
    details->resize(size.boundedTo(available.size()));
    place_beside(details, owner, available);

    details->show();
    // The user asked for it: keys and the screen reader go to it.
    details->activateWindow();
    return details;
}

QWidget* show_data1_details(QWidget* owner, const QString& text)
{
    return show_status_details(owner, text, StatusByte::data1);
}

QWidget* show_data2_details(QWidget* owner, const QString& text)
{
    return show_status_details(owner, text, StatusByte::data2);
}

QWidget* show_data3_details(QWidget* owner, const QString& text)
{
    return show_status_details(owner, text, StatusByte::data3);
}

} // namespace ui
