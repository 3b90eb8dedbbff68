#pragma once

#include <QString>

class QWidget;

// Widget helpers of the unit: the one-call message box and deferred focus.

// Shows a modal message box with the given caption and buttons (an empty text hides its button)
// and returns 1 for the left button, 2 for the right one.
int ApplicationShowMessage(const QString& message, const QString& caption, const QString& button1,
                           const QString& button2);

// Gives Obj the keyboard focus once the event being handled is done, so that an exit handler
// can keep the focus in the field it refuses. A control that is not on screen by then (its tab
// is hidden, say) is left alone: the focus stays where it is.
void ForceFocus(QWidget* Obj);
