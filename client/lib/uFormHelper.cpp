/*
 * Moves the focus by the widgets' "HelpContext" numbers rather than Qt's tab chain. The first pass
 * over every descendant finds the next number above tabOrder. The second pass focuses a widget
 * carrying that number.
 */
#include "lib/uFormHelper.h"

#include <QVariant>
#include <QWidget>

namespace {

int helpContextOf(const QWidget* widget)
{
    return widget->property("HelpContext").toInt();
}

} // namespace

void DoTabHandlingXE(QWidget* form, QWidget* /*comp*/, int tabOrder)
{
    if (!form)
        return;
    const QList<QWidget*> widgets = form->findChildren<QWidget*>();
    int next = 9999;
    for (const QWidget* widget : widgets) {
        const int helpContext = helpContextOf(widget);
        if (helpContext > tabOrder && helpContext < next)
            next = helpContext;
    }
    QWidget* target = nullptr;
    for (QWidget* widget : widgets) {
        if (helpContextOf(widget) == next)
            target = widget;
    }
    if (target)
        target->setFocus();
}
