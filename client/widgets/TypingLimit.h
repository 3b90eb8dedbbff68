#pragma once

#include <QString>

#include <memory>

class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QMimeData;
class QWidget;

// The longest start of `text` that fits in `room` UTF-16 code units without cutting a character
// in two: a surrogate pair is taken whole or not at all.
qsizetype WholeCharacters(const QString& text, qsizetype room);

// True for a source that offers its plain text only as "text/plain;charset=utf-8", as some X11
// programs do: Qt's text() reads that form, but its hasText() and the edits' own checks look for
// "text/plain" and would take such a source for one without text.
bool OffersUtf8TextOnly(const QMimeData* source);

// Qt's hasText(), which also sees such a source's text.
bool OffersText(const QMimeData* source);

// The text that the key types into a Qt edit: also a letter under Alt and a format or private-use
// character; none for a Ctrl shortcut or a control character. A multi-line edit also types a tab
// (`tabTypes`). It is Qt's own test, widened where in doubt, so that nothing an edit types
// escapes a limit.
QString TypedText(const QKeyEvent* key, bool tabTypes);

// How many code units an input method's commit replaces around the caret, after the selection
// has made way for it: the event's replacement span, counted only where it lies within the
// `kept` code units of the text. `caret` is where the selection begins, or the caret without one.
qsizetype ReplacedByCommit(const QInputMethodEvent* event, qsizetype caret, qsizetype kept);

// The event with only the first `taken` code units of its commit. With none of them it replaces
// nothing either, so that no text goes without something in its place.
std::unique_ptr<QInputMethodEvent> CommitPart(const QInputMethodEvent* event, qsizetype taken);

// How a drag or drop of the event's text may end in an edit with `room` code units left for it.
// The source of a drag acts on the action accepted while the drag moves: a move deletes the text
// there, also what the edit did not take.
enum class DropFit {
    Whole,   // as proposed: the whole text fits
    Part,    // only as a copy: the leading characters that fit go in, the source keeps them all
    Refused, // nothing fits, or the source offers no copy
};
DropFit FitOfDrop(const QDropEvent* event, qsizetype room);

// Limits what the user types, pastes or drops into the edit, or commits from an input method, to
// `limit` code units (0: no limit). Of what does not fit, the edit takes the leading whole
// characters that do, in place of the selection, and keeps the rest of its text; a paste stays
// one undo step, and a drag that does not fit whole is taken as a copy (FitOfDrop). Unlike
// QLineEdit's own maximum length, it leaves text set by SetWholeText alone, so a longer stored text
// is never cut.
void LimitTyping(QLineEdit* edit, int limit);
int TypingLimit(const QLineEdit* edit);

// Turns the maximum length that the design gives each line edit under `window` into a limit on
// typing, so that loading a longer text keeps it whole.
void LimitTypingAsDesigned(QWidget* window);

// Sets the text by program, whole, whatever the edit's limit.
void SetWholeText(QLineEdit* edit, const QString& text);
