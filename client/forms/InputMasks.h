#pragma once

#include <QChar>
#include <QString>
#include <Qt>

#include <initializer_list>
#include <utility>

class QLineEdit;

// Lets only the digits 0 to 9 and Backspace through: anything else becomes the null character.
void KeepDigitsOnly(QChar& KeyChar);

// When the field's text has exactly one of the given lengths, appends that length's separator at
// the end of the text and puts the caret after it, nothing selected. Only the length counts, not
// the caret or the characters, so typing digits one by one builds the masked shape.
void AppendSeparatorAtLength(QLineEdit* field,
                             std::initializer_list<std::pair<int, QChar>> separators);
