// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenuBar;
class QString;
class QWidget;

namespace ui {

QString about_text();
QString how_to_use_text();

// The platform's information box, modal; returns when dismissed.
void show_about(QWidget* parent);
void show_how_to_use(QWidget* parent);

// Asks the desktop to open the URL; the outcome is not reported.
void open_website(const QString& url);

// "About", "How to Use" and the author's call sign, directly on the bar.
void add_menu_commands(QMenuBar* menu_bar, QWidget* parent);

} // namespace ui
