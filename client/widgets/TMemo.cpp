#include "widgets/TMemo.h"

#include "widgets/TypingLimit.h"

#include <QInputMethodEvent>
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
    return qMax(0, m_maxLength - (length - selected));
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString text = event->text();
    // A character outside the Basic Multilingual Plane comes as a surrogate pair.
    const bool inserts = newLine || (!text.isEmpty() && QChar::isPrint(text.toUcs4().constFirst()));
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (inserts && !shortcut && !isReadOnly()) {
        const int room = Room();
        const int wanted = newLine ? 1 : int(text.size());
        if (room >= 0 && wanted > room) {
            if (const qsizetype taken = WholeCharacters(text, room); taken > 0 && !newLine)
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
    if (const qsizetype taken = WholeCharacters(text, room); taken > 0)
        insertPlainText(text.left(taken));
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
