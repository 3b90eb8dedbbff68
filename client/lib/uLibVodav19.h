#pragma once

#include <QString>

class QWidget;

// Checks and host name: core library (no Widgets).

// True when the text carries a CPF whose check digits are right. Dots and dash as the typing
// mask puts them are optional; never throws.
bool ValidaCPF(const QString& cpf);

// True when the text (at least 10 characters) is a date in the default locale's short format;
// never throws.
bool Isdate(const QString& text);

// The computer's host name as the system gives it; empty when it cannot be had.
QString GetLocalComputerName();

// Widget helpers: gui library.

// Shows a modal message box with the given caption and buttons (an empty text hides its button)
// and returns 1 for the left button, 2 for the right one.
int ApplicationShowMessage(const QString& message, const QString& caption, const QString& button1,
                           const QString& button2);

// Gives Obj the keyboard focus once the event being handled is done, so that an exit handler
// can keep the focus in the field it refuses.
void ForceFocus(QWidget* Obj);
