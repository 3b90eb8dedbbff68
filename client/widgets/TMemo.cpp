#include "widgets/TMemo.h"

#include "widgets/TypingLimit.h"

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
    if (m_maxLength == 0)
        return -1;
    const QTextCursor cursor = textCursor();
    const int length = document()->characterCount() - 1; // without the closing paragraph mark
    const int selected = cursor.selectionEnd() - cursor.selectionStart();
    return qMax(0, m_maxLength - (length - selected));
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
