// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Long texts in the input field: what is kept decodes as the whole text.
#include "entry_text.h"
#include "test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <ctime>
#include <vector>

using telemetry::ParameterRows;
using ui_test::table_rows;

namespace {

ParameterRows decoded(const QString& text) { return telemetry::read_beacon(text.toStdString()).rows; }

const QString sample_line = ui_test::sample_line();
constexpr qsizetype ten_megabytes = 10 * 1024 * 1024;

// Repeats `piece` to `size` units, then ends with `last`.
QString filled(const QString& piece, qsizetype size, const QString& last)
{
    QString text;
    text.reserve(size + last.size());
    while (text.size() + piece.size() <= size)
        text += piece;
    return text + last;
}

// The texts a pasted log can be, at any size.
QString huge_text(const QString& kind, qsizetype size)
{
    if (kind == QLatin1String("log"))
        return filled(QStringLiteral("KORIVA QZ2KVA QZ2KVB 0123456789ABCDEF\n"), size, sample_line);
    if (kind == QLatin1String("trailing blanks"))
        return sample_line + filled(QStringLiteral(" \n\t"), size, QString());
    if (kind == QLatin1String("blanks inside the frame"))
        return QStringLiteral("X") + filled(QStringLiteral(" "), size, QStringLiteral("C87D8"));
    return filled(QStringLiteral("x"), size, QString()); // no frame at all
}

} // namespace

class PasteTest : public ui_test::WindowTest {
    Q_OBJECT

private slots:
    void huge_paste_decodes_as_whole_and_typing_stays_quick_data();
    void huge_paste_decodes_as_whole_and_typing_stays_quick();
    void short_paste_is_the_field_s_own();
    void undo_brings_back_text_before_paste();
    void context_menu_paste_is_bounded();
    void drop_is_bounded();
    void text_set_otherwise_is_cut_down();
    void paste_keeps_wide_characters_whole_data();
    void paste_keeps_wide_characters_whole();

private:
    void prepare() override
    {
        w().entry->setFocus();
        QTRY_VERIFY(w().entry->hasFocus());
    }
    ParameterRows decode_field()
    {
        QTest::mouseClick(w().decode_button, Qt::LeftButton);
        return table_rows(w().result_tree);
    }
};

void PasteTest::huge_paste_decodes_as_whole_and_typing_stays_quick_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("log") << QStringLiteral("log");
    QTest::newRow("trailing blanks") << QStringLiteral("trailing blanks");
    QTest::newRow("blanks inside the frame") << QStringLiteral("blanks inside the frame");
    QTest::newRow("no frame") << QStringLiteral("no frame");
}

void PasteTest::huge_paste_decodes_as_whole_and_typing_stays_quick()
{
    QFETCH(QString, kind);
    const QString whole = huge_text(kind, ten_megabytes);
    QApplication::clipboard()->setText(whole);

    QElapsedTimer timer;
    timer.start();
    QTest::keySequence(w().entry, QKeySequence(QKeySequence::Paste));
    const qint64 paste_ms = timer.elapsed();
    QVERIFY2(w().entry->text().size() <= ui::entry_text_limit + 4,
             qPrintable(QString::number(w().entry->text().size())));
    QCOMPARE(decode_field(), decoded(whole));

    // Each key as the user types at the end of the text, painted. A key's
    // cost is the processor time it takes (std::clock; the time that passed,
    // where the C library counts that): a field that works through the whole
    // paste on every key spends it, while other work on the machine only
    // delays the key. The least of a few rounds; the benchmark measures the
    // delay.
    QTest::keyClick(w().entry, Qt::Key_End);
    constexpr int rounds = 5;
    std::vector<qint64> quickest;
    for (int round = 0; round < rounds; ++round) {
        std::size_t step = 0;
        const auto key = [&](Qt::Key k, const QString& text = QString()) {
            const std::clock_t start = std::clock();
            QTest::keyClick(w().entry, k, Qt::NoModifier);
            if (!text.isEmpty())
                QTest::keyClicks(w().entry, text);
            w().entry->repaint();
            const auto took = static_cast<qint64>((std::clock() - start) * 1000 / CLOCKS_PER_SEC);
            if (step == quickest.size())
                quickest.push_back(took);
            quickest[step] = std::min(quickest[step], took);
            ++step;
        };
        key(Qt::Key_End, QStringLiteral("7"));
        QCOMPARE(decode_field(), decoded(whole + QStringLiteral("7")));
        key(Qt::Key_Backspace);
        key(Qt::Key_Left);
        key(Qt::Key_Right);
        QCOMPARE(decode_field(), decoded(whole));
    }
    const qint64 slowest = *std::max_element(quickest.begin(), quickest.end());
    qInfo("paste %lld ms, slowest key %lld ms of processor time", static_cast<long long>(paste_ms),
          static_cast<long long>(slowest));
    if (!qEnvironmentVariableIsSet("KORIVA_NO_TIME_BOUND"))
        QVERIFY2(slowest < 100, qPrintable(QString::number(slowest)));
}

void PasteTest::short_paste_is_the_field_s_own()
{
    w().entry->setText(QStringLiteral("KORIVA QZ2KVA QZ2KVB "));
    w().entry->end(false);
    QApplication::clipboard()->setText(ui_test::sample_frame());
    QTest::keySequence(w().entry, QKeySequence(QKeySequence::Paste));
    QCOMPARE(w().entry->text(), sample_line);
    QCOMPARE(w().entry->cursorPosition(), sample_line.size());
    QCOMPARE(decode_field(), ui_test::sample_rows());
}

void PasteTest::undo_brings_back_text_before_paste()
{
    w().entry->setText(sample_line);
    w().entry->end(false);
    QApplication::clipboard()->setText(huge_text(QStringLiteral("no frame"), ten_megabytes));
    QTest::keySequence(w().entry, QKeySequence(QKeySequence::Paste));
    QVERIFY(w().entry->text().size() <= ui::entry_text_limit + 4);
    QVERIFY(w().entry->text().endsWith(QLatin1String("xxxx")));
    QTest::keySequence(w().entry, QKeySequence(QKeySequence::Undo));
    QCOMPARE(w().entry->text(), sample_line);
}

void PasteTest::context_menu_paste_is_bounded()
{
    const QString whole = huge_text(QStringLiteral("log"), ten_megabytes);
    QApplication::clipboard()->setText(whole);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            w().entry->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(w().entry, &event);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    QVERIFY(paste);
    paste->trigger();
    menu->close();
    QVERIFY(w().entry->text().size() <= ui::entry_text_limit + 4);
    QVERIFY(w().entry->isUndoAvailable());
    QCOMPARE(decode_field(), decoded(whole));
}

void PasteTest::drop_is_bounded()
{
    const QString whole = huge_text(QStringLiteral("trailing blanks"), ten_megabytes);
    QMimeData data;
    data.setText(whole);
    // Drops go to the widget that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w().entry, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w().entry, &drop);
    QVERIFY(drop.isAccepted());
    // Handled as a bounded paste, not cut down after the field took it all.
    QVERIFY(w().entry->isUndoAvailable());
    QVERIFY2(w().entry->text().size() <= ui::entry_text_limit + 4,
             qPrintable(QString::number(w().entry->text().size())));
    QCOMPARE(decode_field(), decoded(whole));
}

void PasteTest::text_set_otherwise_is_cut_down()
{
    const QString whole = huge_text(QStringLiteral("log"), 1024 * 1024);
    w().entry->setText(whole);
    QVERIFY(w().entry->text().size() <= ui::entry_text_limit + 4);
    QCOMPARE(decode_field(), decoded(whole));
}

void PasteTest::paste_keeps_wide_characters_whole_data()
{
    QTest::addColumn<QString>("pasted");
    // U+1F4E1 (satellite antenna): two UTF-16 units, four bytes of UTF-8.
    const QString antenna = QString::fromUtf8("\xF0\x9F\x93\xA1");
    QTest::newRow("four-byte characters before the frame")
        << filled(antenna + QLatin1Char(' '), 1024 * 1024, sample_line);
    QTest::newRow("wide blanks after the frame")
        << sample_line + QString(1024 * 1024, QChar(0x3000));
    QTest::newRow("frame of four-byte characters") << filled(antenna, 1024 * 1024, QString());
}

void PasteTest::paste_keeps_wide_characters_whole()
{
    QFETCH(QString, pasted);
    // Pasted between two blanks, which the reading trims.
    w().entry->setText(QStringLiteral("  "));
    w().entry->setCursorPosition(1);
    QApplication::clipboard()->setText(pasted);
    QTest::keySequence(w().entry, QKeySequence(QKeySequence::Paste));

    const QString text = w().entry->text();
    QVERIFY2(text.size() <= ui::entry_text_limit + 4, qPrintable(QString::number(text.size())));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate())
            QVERIFY2(i + 1 < text.size() && text.at(i + 1).isLowSurrogate(),
                     "cut after a high surrogate");
        if (text.at(i).isLowSurrogate())
            QVERIFY2(i > 0 && text.at(i - 1).isHighSurrogate(), "cut before a low surrogate");
    }
    QCOMPARE(decode_field(), decoded(QLatin1Char(' ') + pasted + QLatin1Char(' ')));
    // The cursor stands after what was pasted, before the second blank.
    QCOMPARE(text.mid(w().entry->cursorPosition()), QStringLiteral(" "));
}

KORIVA_TEST_MAIN(PasteTest)
#include "paste_test.moc"
