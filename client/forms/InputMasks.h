#pragma once

#include <QChar>
#include <QString>
#include <Qt>

#include <functional>
#include <initializer_list>
#include <utility>

class QLineEdit;
class QObject;

// Key events of an edit field, delivered to the window's handlers with the key code, the typed
// character and the modifiers. A key-down handler that sets KeyChar to the null character keeps
// a typed character out of the field; the field still acts on the key code, so control
// characters (Backspace, Delete, Tab, ...), keys without text and Ctrl shortcuts are never kept
// out. A key-up handler runs after the field has acted on the key; auto-repeat releases of a held
// key are no key-up.
using KeyHandler =
    std::function<void(QObject* Sender, int& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift)>;

void OnKeyDown(QLineEdit* field, KeyHandler handler);
void OnKeyUp(QLineEdit* field, KeyHandler handler);

// Lets only the digits 0 to 9 and Backspace through: anything else becomes the null character.
void KeepDigitsOnly(QChar& KeyChar);

// When the field's text has exactly one of the given lengths, appends that length's separator at
// the end of the text and puts the caret after it, nothing selected. Only the length counts, not
// the caret or the characters, so typing digits one by one builds the masked shape.
void AppendSeparatorAtLength(QLineEdit* field,
                             std::initializer_list<std::pair<int, QChar>> separators);
