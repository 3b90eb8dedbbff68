#include "forms/InputState.h"

#include "widgets/TDateEdit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextDocument>

#include <utility>

void SetCheckedByProgram(QAbstractButton* button, bool checked)
{
    if (button->isChecked() == checked)
        return;
    QButtonGroup* group = button->group();
    const bool refusesUncheck = !checked && (group ? group->exclusive() : button->autoExclusive());
    if (!refusesUncheck) {
        button->setChecked(checked);
        return;
    }
    if (group) {
        group->setExclusive(false);
        const auto restore = qScopeGuard([group] { group->setExclusive(true); });
        button->setChecked(false);
    } else {
        button->setAutoExclusive(false);
        const auto restore = qScopeGuard([button] { button->setAutoExclusive(true); });
        button->setChecked(false);
    }
}

void ClearInput(QWidget* control)
{
    // A control already empty is left alone: it signals no change (a combo box would signal one
    // for every setCurrentIndex(-1), a memo for every setPlainText).
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(QString());
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        if (!memo->document()->isEmpty())
            memo->setPlainText(QString());
    } else if (auto* button = qobject_cast<QAbstractButton*>(control))
        SetCheckedByProgram(button, false);
    else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->currentIndex() != -1)
            combo->setCurrentIndex(-1);
    } else if (auto* date = qobject_cast<TDateEdit*>(control))
        date->SetText(QString());
    else
        Q_ASSERT_X(false, "ClearInput", "not a patient input");
}

namespace {

// Qt clicks a button while it handles the release of the mouse button or of the space key, after
// the state has changed. The release is handed to the button here, so a click() seen during that
// delivery is known to come from it; the space key's press tells whether the button was checked
// before.
class UserClicks final : public QObject
{
public:
    UserClicks(QAbstractButton* button, std::function<void()> click)
        : QObject(button), m_button(button), m_click(std::move(click))
    {
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this, [this] {
            if (std::exchange(m_userClick, false))
                m_click();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_button)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Space && !key->isAutoRepeat())
                m_spaceOnUnchecked = !m_button->isChecked();
            return false;
        }
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_Space || key->isAutoRepeat() || !m_button->isDown())
                return false;
            return Deliver(event, m_spaceOnUnchecked);
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !m_button->isDown())
                return false;
            return Deliver(event, true);
        }
        default:
            return false;
        }
    }

private:
    bool Deliver(QEvent* event, bool counts)
    {
        m_userClick = counts;
        static_cast<QObject*>(m_button)->event(event);
        m_userClick = false;
        // Delivered: a release the button ignored (the pointer left it) goes no further, which
        // no parent here listens for.
        return true;
    }

    QAbstractButton* m_button;
    std::function<void()> m_click;
    bool m_userClick = false;
    bool m_spaceOnUnchecked = false;
};

} // namespace

void OnUserClick(QAbstractButton* button, std::function<void()> click)
{
    new UserClicks(button, std::move(click));
}
