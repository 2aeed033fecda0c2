// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace ui {

namespace {
constexpr int notch = 120;
}

void on_mouse_wheel(QScrollBar* bar, WheelState& state, const QWheelEvent& event)
{
    state.remainder += event.angleDelta().y();
    // Integer division truncates toward zero, as the scrolling rule wants.
    const int notches = state.remainder / notch;
    state.remainder -= notches * notch;
    if (notches != 0)
        bar->setValue(bar->value() - notches * bar->singleStep());
}

WheelBinding::WheelBinding(QScrollBar* bar, QObject* owner) : QObject(owner), bar_(bar)
{
    // Removed from the application again when this object is destroyed.
    QCoreApplication::instance()->installEventFilter(this);
}

bool WheelBinding::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    on_mouse_wheel(bar_, state_, *static_cast<QWheelEvent*>(event));
    return true;
}

} // namespace ui
