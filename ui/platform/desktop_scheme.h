// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QObject;

namespace ui {

// The desktop's light or dark setting. `unknown` where it tells none, and
// on Windows while a high-contrast theme is on, whose colours are the
// user's own and stay as the system gives them.
enum class DesktopScheme { unknown, light, dark };

// Reads the setting where the platform keeps it and calls `changed` with
// it, first as soon as the desktop has answered (`unknown` where it tells
// none) and then on every change, for as long as `owner` lives. Never
// blocks: where the answer takes a round trip it comes later through the
// event loop.
void watch_desktop_scheme(QObject* owner, std::function<void(DesktopScheme)> changed);

} // namespace ui
