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

#include <string_view>

namespace ui {
namespace {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// The field's own menu names its actions.
bool is_paste(const QAction* action)
{
    return action->objectName() == QLatin1String("edit-paste");
}
#else
// [qt-workaround paste-by-text] Qt 6.4: the field's menu names none of its
// actions, so Paste is known by its text, as the field gives it in the user's
// language. Qt 6.8.2 names it "edit-paste" (6.5 to 6.7 untried).
bool is_paste(const QAction* action)
{
    return action->text().section(QLatin1Char('\t'), 0, 0)
        == QCoreApplication::translate("QLineEdit", "&Paste");
}
#endif

// A text cut down to its kept tail, with where a cursor position (in
// UTF-16 units of the whole text) lands in it.
struct Cut {
    QString text;
    int cursor = 0;
};

// The whole text is `before` followed by `after`, the cursor between them;
// cursors never split a character, so each half converts on its own.
Cut cut_down(QStringView before, QStringView after, qsizetype limit)
{
    QByteArray whole = before.toUtf8();
    const auto cursor = static_cast<std::size_t>(whole.size());
    whole.append(after.toUtf8());
    const telemetry::KeptText kept = telemetry::kept_text(
        std::string_view(whole.constData(), static_cast<std::size_t>(whole.size())),
        static_cast<std::size_t>(limit));
    // The kept text starts and ends on whole characters, as does the
    // part before the mapped cursor.
    const auto at = static_cast<qsizetype>(kept.map(cursor));
    const qsizetype units = QString::fromUtf8(kept.text.data(), at).size();
    return {QString::fromStdString(kept.text), static_cast<int>(units)};
}

// Replaces the field's selection (or inserts at its cursor) with `inserted`,
// keeping only the kept tail of the result; the field's own insert makes it
// one undo step.
void insert_bounded(QLineEdit* entry, const QString& inserted, qsizetype limit)
{
    const QString text = entry->text();
    const qsizetype start = entry->hasSelectedText() ? entry->selectionStart()
                                                     : entry->cursorPosition();
    const qsizetype end = start + (entry->hasSelectedText() ? entry->selectionLength() : 0);
    QString before;
    before.reserve(start + inserted.size());
    before.append(QStringView(text).left(start)).append(inserted);
    const Cut cut = cut_down(before, QStringView(text).mid(end), limit);
    entry->selectAll();
    entry->insert(cut.text);
    entry->setCursorPosition(cut.cursor);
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
                const qsizetype cursor = entry_->cursorPosition();
                const Cut cut = cut_down(QStringView(text).left(cursor),
                                         QStringView(text).mid(cursor), limit_);
                entry_->setText(cut.text);
                entry_->setCursorPosition(cut.cursor);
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
        for (QAction* action : menu->actions()) {
            if (!is_paste(action))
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

telemetry::Reading read_beacon_text(const QString& text)
{
    return telemetry::read_beacon(text.toStdString());
}

void keep_entry_text_bounded(QLineEdit* entry, qsizetype limit)
{
    new EntryGuard(entry, limit);
}

} // namespace ui
