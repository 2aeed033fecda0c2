// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QScrollBar;
class QWheelEvent;

namespace ui {

// Wheel deltas not yet turned into scroll units. Fine-grained wheels and
// touchpads send deltas well below one notch (120), which add up here.
struct WheelState {
    int remainder = 0;
};

// Scrolls `bar` by trunc(-delta / 120) of its single steps, counting the
// delta left over from earlier events.
void on_mouse_wheel(QScrollBar* bar, WheelState& state, const QWheelEvent& event);

// Application-wide binding: every wheel event in the program, whichever
// window it reaches, scrolls the main content and goes no further.
// X11 wheel buttons 4 and 5 arrive here as wheel events of +-120.
class WheelBinding : public QObject {
public:
    WheelBinding(QScrollBar* bar, QObject* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollBar* bar_;
    WheelState state_;
};

} // namespace ui
