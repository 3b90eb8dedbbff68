#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The longest start of `text` that fits in `room` UTF-16 code units without cutting a character
// in two: a surrogate pair is taken whole or not at all.
qsizetype WholeCharacters(const QString& text, qsizetype room);

// Limits what the user types, pastes or drops into the edit, or commits from an input method, to
// `limit` code units (0: no limit). Of what does not fit, the edit takes the leading whole
// characters that do, in place of the selection, and keeps the rest of its text; a paste stays
// one undo step. Unlike QLineEdit's own maximum length, it leaves text set by SetWholeText alone,
// so a longer stored text is never cut.
void LimitTyping(QLineEdit* edit, int limit);
int TypingLimit(const QLineEdit* edit);

// Turns the maximum length that the design gives each line edit under `window` into a limit on
// typing, so that loading a longer text keeps it whole.
void LimitTypingAsDesigned(QWidget* window);

// Sets the text by program, whole, whatever the edit's limit.
void SetWholeText(QLineEdit* edit, const QString& text);
