// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAction;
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

// The commands standing directly on the menu bar.
struct MenuCommands {
    QAction* about = nullptr;
    QAction* how_to_use = nullptr;
    QAction* website = nullptr; // labelled with the author's call sign
};

// A menu bar for commands that stand on it directly: the one the keyboard
// is on is drawn as selected.
QMenuBar* make_command_bar(QWidget* parent);

// Puts "About", "How to Use" and the author's call sign on the bar, each
// with its access key; the caller connects them.
MenuCommands add_menu_commands(QMenuBar* menu_bar);

} // namespace ui
