/*
 * Sets patient inputs by program, working around Qt's button exclusivity so a radio answer can be
 * unchecked; ClearInput dispatches on the widget's class and hands buttons to SetCheckedByProgram.
 */
#include "forms/InputState.h"

#include "widgets/TDateEdit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextDocument>

void SetCheckedByProgram(QAbstractButton* button, bool checked)
{
    // An unchanged state returns here, so neither the group nor the auto-exclusive flag is touched
    // and no toggled() fires.
    if (button->isChecked() == checked)
        return;
    QButtonGroup* group = button->group();
    // Only an uncheck can be refused; checking, or unchecking a button outside any exclusive
    // group, goes straight through setChecked.
    const bool refusesUncheck = !checked && (group ? group->exclusive() : button->autoExclusive());
    if (!refusesUncheck) {
        button->setChecked(checked);
        return;
    }
    if (group) {
        group->setExclusive(false);
        // The guard restores exclusivity when the block ends, also when a toggled() handler
        // throws.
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
