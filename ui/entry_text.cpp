// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry_text.h"

#include "telemetry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

namespace ui {
namespace {

// One code point of the text and the UTF-16 units it takes. A lone
// surrogate counts as one, as it does once the text is UTF-8.
struct CodePoint {
    char32_t value;
    qsizetype size;
};

CodePoint code_point_at(const QString& text, qsizetype pos)
{
    const QChar first = text.at(pos);
    if (first.isHighSurrogate() && pos + 1 < text.size() && text.at(pos + 1).isLowSurrogate())
        return {QChar::surrogateToUcs4(first, text.at(pos + 1)), 2};
    return {first.unicode(), 1};
}

CodePoint code_point_before(const QString& text, qsizetype end)
{
    const QChar last = text.at(end - 1);
    if (last.isLowSurrogate() && end >= 2 && text.at(end - 2).isHighSurrogate())
        return {QChar::surrogateToUcs4(text.at(end - 2), last), 2};
    return {last.unicode(), 1};
}

bool is_blank(CodePoint cp) { return telemetry::is_white_space(cp.value); }

// Replaces the field's selection (or inserts at its cursor) with `inserted`,
// keeping only kept_text() of the result; the field's own insert makes it
// one undo step.
void insert_bounded(QLineEdit* entry, const QString& inserted, qsizetype limit)
{
    const QString text = entry->text();
    const qsizetype start = entry->hasSelectedText() ? entry->selectionStart()
                                                     : entry->cursorPosition();
    const qsizetype end = start + (entry->hasSelectedText() ? entry->selectionLength() : 0);
    QString whole;
    whole.reserve(text.size() - (end - start) + inserted.size());
    whole.append(QStringView(text).left(start)).append(inserted).append(QStringView(text).mid(end));
    const KeptText kept = kept_text(whole, limit);
    entry->selectAll();
    entry->insert(kept.text);
    entry->setCursorPosition(static_cast<int>(kept.map(start + inserted.size())));
}

bool would_outgrow(const QLineEdit* entry, const QString& inserted, qsizetype limit)
{
    const qsizetype replaced = entry->hasSelectedText() ? entry->selectionLength() : 0;
    return entry->text().size() - replaced + inserted.size() > limit;
}

// Watches the field for every way a long text comes in at once.
class EntryGuard : public QObject {
public:
    EntryGuard(QLineEdit* entry, qsizetype limit) : QObject(entry), entry_(entry), limit_(limit)
    {
        entry->installEventFilter(this);
        // Whatever else made the text huge (set by a program, by an input
        // method or through a screen reader): cut it down afterwards.
        connect(entry, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (text.size() > 2 * limit_) {
                const KeptText kept = kept_text(text, limit_);
                const int cursor = static_cast<int>(kept.map(entry_->cursorPosition()));
                entry_->setText(kept.text);
                entry_->setCursorPosition(cursor);
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != entry_ || entry_->isReadOnly())
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
                return paste(QClipboard::Clipboard);
            break;
        case QEvent::MouseButtonRelease: {
            // X11's middle-click paste of the selection.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::MiddleButton &&
                QApplication::clipboard()->supportsSelection() &&
                entry_->rect().contains(mouse->position().toPoint())) {
                entry_->deselect();
                return paste(QClipboard::Selection);
            }
            break;
        }
        case QEvent::Drop:
            return drop(static_cast<QDropEvent*>(event));
        case QEvent::ContextMenu:
            show_context_menu(static_cast<QContextMenuEvent*>(event));
            return true;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // True when handled here; short pastes are left to the field.
    bool paste(QClipboard::Mode mode)
    {
        const QString text = QApplication::clipboard()->text(mode);
        if (!would_outgrow(entry_, text, limit_))
            return false;
        insert_bounded(entry_, text, limit_);
        return true;
    }

    bool drop(QDropEvent* event)
    {
        const QMimeData* data = event->mimeData();
        if (!data || !data->hasText() || event->source() == entry_)
            return false;
        const QString text = data->text();
        if (entry_->text().size() + text.size() <= limit_)
            return false;
        // Ends the field's drop caret, as its own drop would.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(entry_, &leave);
        entry_->deselect();
        entry_->setCursorPosition(entry_->cursorPositionAt(event->position().toPoint()));
        insert_bounded(entry_, text, limit_);
        event->acceptProposedAction();
        entry_->setFocus(Qt::MouseFocusReason);
        return true;
    }

    // The field's own menu, its Paste going through the bounded paste.
    void show_context_menu(const QContextMenuEvent* event)
    {
        QMenu* menu = entry_->createStandardContextMenu();
        // Known by its text, as the field names it in the user's language.
        const QString paste_text = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* action : menu->actions()) {
            if (action->text().section(QLatin1Char('\t'), 0, 0) != paste_text)
                continue;
            action->setObjectName(QStringLiteral("edit-paste"));
            QObject::disconnect(action, &QAction::triggered, entry_, nullptr);
            connect(action, &QAction::triggered, this, [this] {
                if (!paste(QClipboard::Clipboard))
                    entry_->paste();
            });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }

    QLineEdit* entry_;
    qsizetype limit_;
};

} // namespace

qsizetype KeptText::map(qsizetype position) const
{
    if (position <= from)
        return lead;
    if (position <= gap_from)
        return position - from + lead;
    if (position < gap_to)
        return gap_from - from + lead;
    return std::min(text.size(), position - from - (gap_to - gap_from) + lead);
}

KeptText kept_text(const QString& text, qsizetype limit)
{
    const qsizetype n = text.size();
    if (n <= limit)
        return {text, 0, n, n, 0};

    // The content between the white space at both ends: [begin, end).
    qsizetype end = n;
    while (end > 0 && is_blank(code_point_before(text, end)))
        end -= code_point_before(text, end).size;
    qsizetype begin = 0;
    while (begin < end && is_blank(code_point_at(text, begin)))
        begin += code_point_at(text, begin).size;

    // White space is never outside the BMP, so units are characters here.
    // At least a frame's worth, for the frame a typed character ends.
    const qsizetype trailing =
        std::min(n - end, std::max(limit / 4, static_cast<qsizetype>(telemetry::frame_length)));
    qsizetype frame = end;
    for (std::size_t i = 0; i < telemetry::frame_length && frame > begin; ++i)
        frame -= code_point_before(text, frame).size;

    qsizetype from = std::max(begin, end - (limit - trailing));
    if (from > 0 && from < n && text.at(from).isLowSurrogate() &&
        text.at(from - 1).isHighSurrogate())
        ++from;
    from = std::min(from, frame);

    QString lead;
    if (from > begin) {
        // Trimming the kept part must stop at or before the frame.
        bool content_first = false;
        for (qsizetype p = from; p <= frame && p < end; p += code_point_at(text, p).size) {
            if (!is_blank(code_point_at(text, p))) {
                content_first = true;
                break;
            }
        }
        if (!content_first) {
            qsizetype q = from;
            while (is_blank(code_point_before(text, q)))
                q -= code_point_before(text, q).size;
            const CodePoint last = code_point_before(text, q);
            lead = text.mid(q - last.size, last.size);
        }
    }
    QString kept = lead;
    kept.append(QStringView(text).mid(from, end - from));
    kept.append(QStringView(text).mid(n - trailing));
    return {kept, from, end, n - trailing, lead.size()};
}

void keep_entry_text_bounded(QLineEdit* entry, qsizetype limit)
{
    new EntryGuard(entry, limit);
}

} // namespace ui
