#pragma once

class QAbstractButton;
class QWidget;

// Sets a check box's or radio button's state by program; toggled() fires only when the state
// changes. An exclusive group (or an auto-exclusive radio button) refuses to uncheck its checked
// button, so it is opened for that one call: a question can be left without an answer.
void SetCheckedByProgram(QAbstractButton* button, bool checked);

// Puts one patient input back to empty: an edit field or memo loses its text, a check box or
// radio button is unchecked, a combo box has no selection, a date field shows no text (its date
// value stays).
void ClearInput(QWidget* control);
