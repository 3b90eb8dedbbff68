#pragma once

#include <QString>

// Checks and host name (no Widgets; the widget helpers are in uLibVodav19Gui.h).

// True when the text carries a CPF whose check digits are right. Dots and dash as the typing
// mask puts them are optional; never throws.
bool ValidaCPF(const QString& cpf);

// True when the text (at least 10 characters) is a date in the default locale's short format;
// never throws.
bool Isdate(const QString& text);

// The computer's host name as the system gives it; empty when it cannot be had.
QString GetLocalComputerName();
