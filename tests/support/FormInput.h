#pragma once

#include "forms/uVodav19.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

// Real input on the main window: shows the tab that holds a control, then clicks it where the
// doctor would.
inline void ShowTabOf(TForm_KSN_Vodav19& form, QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (form.TabControl1->indexOf(w) >= 0) {
            form.TabControl1->setCurrentWidget(w);
            return;
        }
    }
}

// A mouse click on the box or circle of a check box or radio button.
inline void ClickButton(TForm_KSN_Vodav19& form, QAbstractButton* button)
{
    ShowTabOf(form, button);
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    const QStyle::SubElement indicator = qobject_cast<QRadioButton*>(button)
                                             ? QStyle::SE_RadioButtonIndicator
                                             : QStyle::SE_CheckBoxIndicator;
    const QPoint at = button->style()->subElementRect(indicator, &opt, button).center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

// Types into an edit field the way the doctor does.
inline void TypeInto(TForm_KSN_Vodav19& form, QWidget* field, const QString& text)
{
    ShowTabOf(form, field);
    field->setFocus();
    QTest::keyClicks(field, text);
}
