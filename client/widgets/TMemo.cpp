#include "widgets/TMemo.h"

#include "widgets/TypingLimit.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

namespace {

// The characters that the document turns into a line break when text is set: a line feed, a
// carriage return (alone or before a line feed) and the ones below, which the document keeps
// nowhere. A block remembers which of these began it, in its user state.
bool KeptNowhere(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

bool BreaksLine(QChar c)
{
    return c == u'\n' || c == u'\r' || KeptNowhere(c);
}

} // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {}

QString TMemo::Text() const
{
    // The raw text of each block: toPlainText() would also turn every non-breaking space into a
    // plain one and every line separator into a line feed, and free text goes as typed.
    QString text;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin()) {
            const int began = block.userState();
            text += began > 0 && KeptNowhere(QChar(char16_t(began))) ? QChar(char16_t(began))
                                                                     : QChar(u'\n');
        }
        text += block.text();
    }
    return text;
}

void TMemo::SetText(const QString& text)
{
    setPlainText(text);
    QList<int> began;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!BreaksLine(c))
            continue;
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        began.append(KeptNowhere(c) ? c.unicode() : -1);
    }
    if (began.size() + 1 != document()->blockCount())
        return;
    QTextBlock block = document()->begin();
    for (int state : began) {
        block = block.next();
        block.setUserState(state);
    }
}

int TMemo::Room() const
{
    const QTextCursor cursor = textCursor();
    return RoomFreeing(cursor.selectionEnd() - cursor.selectionStart());
}

int TMemo::DropRoom(const QDropEvent* event) const
{
    if (event->source() == viewport() && event->dropAction() == Qt::MoveAction)
        return Room();
    return RoomFreeing(0);
}

int TMemo::RoomFreeing(int freed) const
{
    if (m_maxLength == 0)
        return -1;
    const int length = document()->characterCount() - 1; // without the closing paragraph mark
    return qMax(0, m_maxLength - (length - freed));
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    // Qt breaks the line with a line separator on Shift+Return; the doctor's line breaks are all
    // the same line feed.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text(), event->isAutoRepeat(), ushort(event->count()));
        keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    const int room = Room();
    if (room >= 0 && !isReadOnly()) {
        const bool newLine = event->matches(QKeySequence::InsertParagraphSeparator) ||
                             event->matches(QKeySequence::InsertLineSeparator);
        const QString text = newLine ? QString(u'\n') : TypedText(event, true);
        const qsizetype taken = WholeCharacters(text, room);
        if (taken < text.size()) {
            // As the memo types a key, so that the typing stays one undo step.
            if (taken > 0 && !newLine)
                insertPlainText(text.left(taken));
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::insertFromMimeData(const QMimeData* source)
{
    const int room = Room();
    if (room < 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = source->text();
    const qsizetype taken = WholeCharacters(text, room);
    if (taken == text.size()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    if (taken == 0)
        return;
    // Through the memo's own insertion, which makes a paste an undo step of its own.
    QMimeData fits;
    fits.setText(text.left(taken));
    QPlainTextEdit::insertFromMimeData(&fits);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event)
{
    const int room = Room();
    const QString commit = event->commitString();
    if (room < 0 || commit.size() <= room) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent limited(event->preeditString(), event->attributes());
    limited.setCommitString(commit.left(WholeCharacters(commit, room)), event->replacementStart(),
                            event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&limited);
    event->accept();
}

void TMemo::dragEnterEvent(QDragEnterEvent* event)
{
    LimitDrag(event, [&] { QPlainTextEdit::dragEnterEvent(event); });
}

void TMemo::dragMoveEvent(QDragMoveEvent* event)
{
    LimitDrag(event, [&] { QPlainTextEdit::dragMoveEvent(event); });
}

void TMemo::dropEvent(QDropEvent* event)
{
    // What fits goes in through insertFromMimeData.
    LimitDrag(event, [&] { QPlainTextEdit::dropEvent(event); });
}

void TMemo::LimitDrag(QDropEvent* event, const std::function<void()>& handle)
{
    const int room = DropRoom(event);
    const DropFit fit = room < 0 || isReadOnly() || !event->mimeData()->hasText()
                            ? DropFit::Whole
                            : FitOfDrop(event, room);
    if (fit == DropFit::Refused) {
        // Hides the drop caret that the drag's moves have shown.
        if (event->type() != QEvent::DragEnter) {
            QDragLeaveEvent leave;
            QPlainTextEdit::dragLeaveEvent(&leave);
        }
        event->ignore();
        return;
    }
    // A copy also for the memo, which takes a move of its own selection out first.
    if (fit == DropFit::Part)
        event->setDropAction(Qt::CopyAction);
    handle();
    // The memo accepts the proposed action.
    if (fit == DropFit::Part && event->isAccepted())
        event->setDropAction(Qt::CopyAction);
}
