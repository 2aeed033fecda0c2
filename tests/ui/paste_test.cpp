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
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

using telemetry::ParameterRows;
using ui_test::table_rows;

namespace {

ParameterRows decoded(const QString& text) { return telemetry::decode_beacon(text.toStdString()); }

const QString sample_line = QStringLiteral("KORIVA QZ2KVA QZ2KVB C87D80594AB5A3E6");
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

class PasteTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        window_ = std::make_unique<ui_test::Window>();
        QVERIFY(window_->show_and_wait());
        w().entry->setFocus();
        QTRY_VERIFY(w().entry->hasFocus());
    }
    void cleanup() { window_.reset(); }

    void kept_text_decodes_as_whole_data();
    void kept_text_decodes_as_whole();
    void kept_text_of_random_texts_decodes_as_whole();
    void huge_paste_decodes_as_whole_and_typing_stays_quick_data();
    void huge_paste_decodes_as_whole_and_typing_stays_quick();
    void short_paste_is_the_field_s_own();
    void undo_brings_back_text_before_paste();
    void context_menu_paste_is_bounded();
    void drop_is_bounded();
    void text_set_otherwise_is_cut_down();

private:
    ui::MainWindow& w() { return window_->widgets; }
    ParameterRows decode_field()
    {
        QTest::mouseClick(w().decode_button, Qt::LeftButton);
        return table_rows(w().result_tree);
    }

    std::unique_ptr<ui_test::Window> window_;
};

void PasteTest::kept_text_decodes_as_whole_data()
{
    // A small limit makes the edges cheap to reach.
    QTest::addColumn<QString>("text");
    const QString frame = QStringLiteral("C87D80594AB5A3E6");
    const QString blanks(100, QLatin1Char(' '));
    const QString filler(100, QLatin1Char('x'));
    QTest::newRow("short text as it is") << sample_line;
    QTest::newRow("frame at the end") << filler + frame;
    QTest::newRow("lower case") << filler + frame.toLower();
    QTest::newRow("trailing blanks") << filler + frame + blanks;
    QTest::newRow("only blanks") << blanks + blanks;
    QTest::newRow("short content in blanks") << blanks + QStringLiteral("C87D") + blanks;
    QTest::newRow("blank run up to the frame") << QStringLiteral("X") + blanks + QStringLiteral("ABC");
    QTest::newRow("blank run, content ends in it") << QStringLiteral("Z") + blanks +
                                                         QStringLiteral("C87D8") + blanks;
    QTest::newRow("unicode blanks") << filler + frame + QString(80, QChar(0x3000)) +
                                           QString(20, QChar(0x00A0));
    QTest::newRow("stray letter after frame") << filler + frame + QStringLiteral(" K");
    // U+1F4E1 (satellite antenna) is two UTF-16 units, one character.
    const QString antenna = QString::fromUtf8("\xF0\x9F\x93\xA1");
    QTest::newRow("surrogate pairs around the cut") << filler + antenna.repeated(40) + frame;
    QTest::newRow("surrogate pairs in the frame") << filler + antenna.repeated(40);
    QTest::newRow("lone surrogate") << filler + QChar(0xD800) + frame.left(15);
}

void PasteTest::kept_text_decodes_as_whole()
{
    QFETCH(QString, text);
    constexpr qsizetype limit = 64;
    const ui::KeptText kept = ui::kept_text(text, limit);
    QVERIFY2(kept.text.size() <= limit + 2, qPrintable(QString::number(kept.text.size())));
    QCOMPARE(decoded(kept.text), decoded(text));
    // Typing at the end goes on as it would with the whole text.
    QCOMPARE(decoded(kept.text + QStringLiteral("7")), decoded(text + QStringLiteral("7")));
    // Pieces of the whole text, in its order.
    QCOMPARE(kept.text.mid(kept.lead), text.mid(kept.from, kept.gap_from - kept.from) +
                                           text.mid(kept.gap_to));
    if (text.size() <= limit)
        QCOMPARE(kept.text, text);
}

void PasteTest::kept_text_of_random_texts_decodes_as_whole()
{
    // Hex digits, letters, blanks of several kinds and surrogates.
    const QString alphabet = QStringLiteral("0123456789abcdefABCDEFxK \t\n") + QChar(0x3000) +
                             QChar(0x00A0) + QChar(0xD83D) + QChar(0xDCE1);
    QRandomGenerator random(20261216);
    for (int round = 0; round < 3000; ++round) {
        const qsizetype limit = 40 + random.bounded(40);
        QString text;
        const int length = static_cast<int>(random.bounded(300));
        for (int i = 0; i < length; ++i) {
            // Long blank runs are the hard case.
            if (random.bounded(20) == 0)
                text += QString(static_cast<int>(random.bounded(120)), QLatin1Char(' '));
            else
                text += alphabet.at(static_cast<int>(random.bounded(alphabet.size())));
        }
        const ui::KeptText kept = ui::kept_text(text, limit);
        if (kept.text.size() > limit + 2 || decoded(kept.text) != decoded(text) ||
            decoded(kept.text + QStringLiteral("7")) != decoded(text + QStringLiteral("7"))) {
            QFAIL(qPrintable(QStringLiteral("limit %1, size %2, kept %3 (lead %4, from %5, gap %6-%7), "
                                            "whole \"%8\", kept \"%9\"")
                                 .arg(limit).arg(text.size()).arg(kept.text.size()).arg(kept.lead)
                                 .arg(kept.from).arg(kept.gap_from).arg(kept.gap_to)
                                 .arg(QString::fromStdString(decoded(text).back().value),
                                      QString::fromStdString(decoded(kept.text).back().value))));
        }
    }
}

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
    QVERIFY2(w().entry->text().size() <= ui::entry_text_limit + 2,
             qPrintable(QString::number(w().entry->text().size())));
    QCOMPARE(decode_field(), decoded(whole));

    // Each key as the user types at the end of the text, painted.
    QTest::keyClick(w().entry, Qt::Key_End);
    qint64 slowest = 0;
    const auto key = [&](Qt::Key k, const QString& text = QString()) {
        timer.restart();
        QTest::keyClick(w().entry, k, Qt::NoModifier);
        if (!text.isEmpty())
            QTest::keyClicks(w().entry, text);
        w().entry->repaint();
        slowest = std::max(slowest, timer.elapsed());
    };
    key(Qt::Key_End, QStringLiteral("7"));
    QCOMPARE(decode_field(), decoded(whole + QStringLiteral("7")));
    key(Qt::Key_Backspace);
    key(Qt::Key_Left);
    key(Qt::Key_Right);
    QCOMPARE(decode_field(), decoded(whole));
    qInfo("paste %lld ms, slowest key %lld ms", static_cast<long long>(paste_ms),
          static_cast<long long>(slowest));
    if (!qEnvironmentVariableIsSet("KORIVA_NO_TIME_BOUND"))
        QVERIFY2(slowest < 100, qPrintable(QString::number(slowest)));
}

void PasteTest::short_paste_is_the_field_s_own()
{
    w().entry->setText(QStringLiteral("KORIVA QZ2KVA QZ2KVB "));
    w().entry->end(false);
    QApplication::clipboard()->setText(QStringLiteral("C87D80594AB5A3E6"));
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
    QVERIFY(w().entry->text().size() <= ui::entry_text_limit + 2);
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
    QVERIFY(w().entry->text().size() <= ui::entry_text_limit + 2);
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
    QVERIFY2(w().entry->text().size() <= ui::entry_text_limit + 2,
             qPrintable(QString::number(w().entry->text().size())));
    QCOMPARE(decode_field(), decoded(whole));
}

void PasteTest::text_set_otherwise_is_cut_down()
{
    const QString whole = huge_text(QStringLiteral("log"), 1024 * 1024);
    w().entry->setText(whole);
    QVERIFY(w().entry->text().size() <= ui::entry_text_limit + 2);
    QCOMPARE(decode_field(), decoded(whole));
}

QTEST_MAIN(PasteTest)
#include "paste_test.moc"
