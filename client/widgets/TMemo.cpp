#include "widgets/TMemo.h"

#include "widgets/TypingLimit.h"

#include <QDropEvent>
#include <QGuiApplication>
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
    // Only the plain text, as if typed: the plain edit would read a Markdown format offered first
    // as formatting, and take it past the limit when no plain text comes with it.
    if (!OffersText(source))
        return;
    const QString text = source->text();
    const int room = Room();
    const qsizetype taken = room < 0 ? text.size() : WholeCharacters(text, room);
    if (taken == 0 && !text.isEmpty())
        return;
    // Through the memo's own insertion, which makes a paste an undo step of its own.
    QMimeData plain;
    plain.setText(text.left(taken));
    QPlainTextEdit::insertFromMimeData(&plain);
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const
{
    // Decides whether a drag may drop here and whether the menu offers "Paste".
    if (OffersUtf8TextOnly(source))
        return !source->text().isEmpty();
    return QPlainTextEdit::canInsertFromMimeData(source);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    const QTextCursor cursor = textCursor();
    const int selected = cursor.selectionEnd() - cursor.selectionStart();
    const int kept = document()->characterCount() - 1 - selected;
    // The commit goes in place of the selection and of the span it replaces around the caret.
    const int room =
        RoomFreeing(selected + int(ReplacedByCommit(event, cursor.selectionStart(), kept)));
    if (room < 0 || commit.size() <= room) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QPlainTextEdit::inputMethodEvent(CommitPart(event, WholeCharacters(commit, room)).get());
    event->accept();
}

void TMemo::dragEnterEvent(QDragEnterEvent* event)
{
    m_dragOver = true;
    LimitDrag(event, [&] { QPlainTextEdit::dragEnterEvent(event); });
}

void TMemo::dragMoveEvent(QDragMoveEvent* event)
{
    LimitDrag(event, [&] { QPlainTextEdit::dragMoveEvent(event); });
}

void TMemo::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_dragOver = false;
    QPlainTextEdit::dragLeaveEvent(event);
}

void TMemo::dropEvent(QDropEvent* event)
{
    m_dragOver = false;
    // What fits goes in through insertFromMimeData.
    LimitDrag(event, [&] { QPlainTextEdit::dropEvent(event); });
}

// A drag out of the memo runs inside the move that starts it, and its drop takes the button's
// release, so the plain edit never learns that the button is up. When that move was already out
// of the memo, the plain edit starts its auto-scroll once the drag has ended; each step of it
// plays a move with the left button held, and the first would start the drag again, from a press
// long over, whose loop then takes every click of the window. So the memo stops its auto-scroll
// as soon as no button is held.
void TMemo::mouseMoveEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseMoveEvent(event);
    if ((event->buttons() & Qt::LeftButton) && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        LeaveDrag(); // a drag began and ended in this move
}

void TMemo::timerEvent(QTimerEvent* event)
{
    // The plain edit's one timer is its auto-scroll. A drag over the memo scrolls it while the
    // button is held in the drag's source, which may be another program.
    if (!m_dragOver && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        LeaveDrag();
        return;
    }
    QPlainTextEdit::timerEvent(event);
}

void TMemo::LeaveDrag()
{
    QDragLeaveEvent leave;
    QPlainTextEdit::dragLeaveEvent(&leave);
}

void TMemo::LimitDrag(QDropEvent* event, const std::function<void()>& handle)
{
    const int room = DropRoom(event);
    const QMimeData* source = event->mimeData();
    const DropFit fit =
        room < 0 || isReadOnly() || !OffersText(source) ? DropFit::Whole : FitOfDrop(event, room);
    if (fit == DropFit::Refused) {
        // Hides the drop caret that the drag's moves have shown.
        if (event->type() != QEvent::DragEnter)
            LeaveDrag();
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
