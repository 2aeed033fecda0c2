// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// A huge paste into the input field: how long the paste and each keystroke
// after it take, and the process's peak memory. One paste per run, so the
// peak belongs to it.
// Usage: paste_bench <megabytes> [plain]
//   plain: a bare line edit that keeps the whole text, for comparison.
#include "main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace {

double peak_mebibytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A key as the user presses it, handled and painted.
double key_ms(QLineEdit* entry, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = QString())
{
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(entry, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(entry, &release);
    QCoreApplication::processEvents();
    entry->repaint();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const double megabytes = args.size() > 1 ? args.at(1).toDouble() : 10.0;
    const bool plain = args.size() > 2 && args.at(2) == QLatin1String("plain");

    QImage picture(300, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    const ui::MainWindow window = ui::build_main_window(ui::start_picture_of(picture));
    const std::unique_ptr<QMainWindow> owner(window.root);
    std::unique_ptr<QLineEdit> bare;
    QLineEdit* entry = window.entry;
    if (plain) {
        bare = std::make_unique<QLineEdit>();
        bare->setMaxLength(std::numeric_limits<int>::max());
        bare->show();
        entry = bare.get();
    } else {
        window.root->show();
    }
    entry->setFocus();
    QCoreApplication::processEvents();

    // A log of beacon lines with the frame to decode at its end.
    const QString line = QStringLiteral("KORIVA QZ2KVA QZ2KVB 0123456789ABCDEF\n");
    const QString last = QStringLiteral("KORIVA QZ2KVA QZ2KVB C87D80594AB5A3E6");
    const auto size = static_cast<qsizetype>(megabytes * 1024 * 1024);
    QString text;
    text.reserve(size + last.size());
    while (text.size() + line.size() <= size)
        text += line;
    text += last;
    QApplication::clipboard()->setText(text);
    const double before = peak_mebibytes();

    const double paste = key_ms(entry, Qt::Key_V, Qt::ControlModifier);
    key_ms(entry, Qt::Key_End);
    // A bare field takes seconds a key at this size; a few keys tell it.
    const int count = plain ? 4 : 40;
    std::vector<double> keys;
    for (int i = 0; i < count; ++i) {
        keys.push_back(i % 2 == 0 ? key_ms(entry, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"))
                                  : key_ms(entry, Qt::Key_Backspace));
    }
    std::sort(keys.begin(), keys.end());

    bool decodes = true;
    if (!plain) {
        window.decode_button->click();
        decodes = window.result_tree->rowCount() == 8 &&
                  window.result_tree->item(7, 1)->text() == QLatin1String("11100110");
    }
    std::printf("%s field, %.0f MB paste: paste %.1f ms, keystroke median %.2f ms, slowest "
                "%.2f ms (%d keys), field holds %lld characters, peak memory %.1f MiB "
                "(%.1f MiB before the paste)%s\n",
                plain ? "bare" : "program's", megabytes, paste, keys[keys.size() / 2],
                keys.back(), count, static_cast<long long>(entry->text().size()),
                peak_mebibytes(), before, decodes ? "" : ", DECODED WRONGLY");
    return decodes ? EXIT_SUCCESS : EXIT_FAILURE;
}
