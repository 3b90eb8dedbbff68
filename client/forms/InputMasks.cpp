/*
 * Helpers for the masked text fields: the window calls KeepDigitsOnly on key down and
 * AppendSeparatorAtLength on key up.
 */
#include "forms/InputMasks.h"

#include <QLineEdit>

void KeepDigitsOnly(QChar& KeyChar)
{
    const bool digit = KeyChar >= u'0' && KeyChar <= u'9';
    if (!digit && KeyChar != QChar(8))
        KeyChar = QChar();
}

void AppendSeparatorAtLength(QLineEdit* field,
                             std::initializer_list<std::pair<int, QChar>> separators)
{
    const qsizetype length = field->text().size();
    for (const auto& [at, separator] : separators) {
        // With {{3, '.'}, {7, '.'}}, the text "123" becomes "123.", and only the first matching
        // length acts.
        if (length == at) {
            field->setText(field->text() + separator);
            field->setCursorPosition(int(field->text().size()));
            return;
        }
    }
}
