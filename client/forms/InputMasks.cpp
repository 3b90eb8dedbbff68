#include "forms/InputMasks.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The character a key event types: none for keys without text and for shortcuts, whose text is
// a letter under Ctrl (Cmd on macOS) but which type nothing.
QChar TypedChar(const QKeyEvent* event)
{
    if (event->text().isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return {};
    return event->text().at(0);
}

class KeyFilter final : public QObject
{
public:
    KeyFilter(QLineEdit* field, QEvent::Type type, KeyHandler handler)
        : QObject(field), m_field(field), m_type(type), m_handler(std::move(handler))
    {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_field || event->type() != m_type)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_type == QEvent::KeyRelease && key->isAutoRepeat())
            return false;

        int code = key->key();
        const QChar typed = TypedChar(key);
        QChar keyChar = typed;
        m_handler(m_field, code, keyChar, key->modifiers());

        // A refused character is a key the field never sees; control characters act by their key
        // code and always reach it.
        const bool refused = m_type == QEvent::KeyPress && !typed.isNull() && keyChar.isNull() &&
                             typed.category() != QChar::Other_Control;
        return refused;
    }

private:
    QLineEdit* m_field;
    QEvent::Type m_type;
    KeyHandler m_handler;
};

void Install(QLineEdit* field, QEvent::Type type, KeyHandler handler)
{
    // Owned by the field, so it goes with it.
    field->installEventFilter(new KeyFilter(field, type, std::move(handler)));
}

} // namespace

void OnKeyDown(QLineEdit* field, KeyHandler handler)
{
    // Text from an input method would pass by the key filter; these fields take plain keys only.
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    Install(field, QEvent::KeyPress, std::move(handler));
}

void OnKeyUp(QLineEdit* field, KeyHandler handler)
{
    Install(field, QEvent::KeyRelease, std::move(handler));
}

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
        if (length == at) {
            field->setText(field->text() + separator);
            field->setCursorPosition(int(field->text().size()));
            return;
        }
    }
}
