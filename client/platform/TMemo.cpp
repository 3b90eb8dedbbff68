/*
 * Caps a plain-text editor at m_maxLength characters, zero meaning no cap: Room counts what still
 * fits once the selection is replaced, and typing and pasting are both cut to that.
 */
#include "platform/TMemo.h"

#include <QKeyEvent>
#include <QMimeData>

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {}

int TMemo::Room() const
{
    if (m_maxLength == 0)
        return -1;
    const QTextCursor cursor = textCursor();
    const int length = document()->characterCount() - 1; // without the closing paragraph mark
    const int selected = cursor.selectionEnd() - cursor.selectionStart();
    // With a cap of 10, 9 characters and 2 selected, room is 10 - 7 = 3; qMax keeps an overfull
    // text at 0 rather than negative.
    return qMax(0, m_maxLength - (length - selected));
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString text = event->text();
    const bool inserts = newLine || (!text.isEmpty() && text.at(0).isPrint());
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (inserts && !shortcut && !isReadOnly()) {
        const int room = Room();
        const int wanted = newLine ? 1 : int(text.size());
        if (room >= 0 && wanted > room) {
            // A line break cannot be shortened, so it is dropped whole when it does not fit.
            if (room > 0 && !newLine)
                insertPlainText(text.left(room));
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
    insertPlainText(source->text().left(room));
}
