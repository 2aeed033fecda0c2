// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QString>

namespace ui {
namespace {

constexpr char announcer_name[] = "announcer";

// Serves the announcer with the notification role; every other object
// keeps Qt's own interface.
QAccessibleInterface* announcer_interface(const QString& class_name, QObject* object)
{
    if (class_name != QLatin1String("QLabel") || !object ||
        object->objectName() != QLatin1String(announcer_name))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

} // namespace

QLabel* make_announcer(QWidget* parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(announcer_interface);
        return true;
    }();
    (void)installed;
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(announcer_name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

void announce(QLabel* announcer, const QString& message)
{
    // Hidden and shown again, so the same outcome twice is spoken twice.
    announcer->hide();
    announcer->setText(message);
    announcer->setAccessibleName(message);
    announcer->show();
}

void read_current_cell_on_focus(QAbstractItemView* view)
{
    QObject::connect(qApp, &QApplication::focusChanged, view, [view](QWidget*, QWidget* now) {
        if (now != view)
            return;
        QMetaObject::invokeMethod(
            view,
            [view] {
                QModelIndex current = view->currentIndex();
                if (!current.isValid())
                    current = view->model()->index(0, 0);
                if (!current.isValid() || !view->hasFocus())
                    return;
                QItemSelectionModel* selection = view->selectionModel();
                selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
                selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
            },
            Qt::QueuedConnection);
    });
}

} // namespace ui
