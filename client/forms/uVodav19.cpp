#include "forms/uVodav19.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QValidator>

TForm_KSN_Vodav19* Form_KSN_Vodav19 = nullptr;

namespace {

// The CRM is kept in capitals whatever the doctor types; the validator edits the text in place,
// so the cursor stays where it was.
class UpperCaseValidator final : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        const QString upper = input.toUpper();
        if (upper.size() != input.size())
            pos = qMin(int(upper.size()), pos + int(upper.size() - input.size()));
        input = upper;
        return Acceptable;
    }
};

} // namespace

TForm_KSN_Vodav19::TForm_KSN_Vodav19(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(825, 655);
    crm->setValidator(new UpperCaseValidator(crm));
    // A title of blanks only cannot be kept in the design file.
    GroupBox14->setTitle(QString(70, u' '));

    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (button->focusPolicy() & Qt::TabFocus)
            m_tabStops.insert(button);
    }
}

// Tab visits every radio button of a group in the designed order, as it does every other
// control. Qt treats an exclusive group as one stop and takes the Tab stop from the other buttons
// of the group whenever one gets the focus, so the stops are the ones the design gave.
bool TForm_KSN_Vodav19::focusNextPrevChild(bool next)
{
    QWidget* start = focusWidget();
    if (!start || !isAncestorOf(start))
        return QWidget::focusNextPrevChild(next);
    for (QWidget* w = next ? start->nextInFocusChain() : start->previousInFocusChain(); w != start;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        const bool stop = m_tabStops.contains(w) ||
                          (!qobject_cast<QAbstractButton*>(w) && (w->focusPolicy() & Qt::TabFocus));
        if (stop && w->isVisibleTo(this) && w->isEnabled() && !w->focusProxy() && isAncestorOf(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void TForm_KSN_Vodav19::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    if (const QScreen* scr = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(scr->availableGeometry().center());
        move(frame.topLeft());
    }
    FormShow(this);
}

void TForm_KSN_Vodav19::FormShow(QObject* /*Sender*/)
{
    lblVersao->setText(QStringLiteral("Versão: ") + VersaoAplicacao);

    // Version check (ValidaVersao) goes here: when it refuses to go on, the process ends at once
    // with status 0 and the steps below do not run.

    TabControl1->setCurrentWidget(TabItem1);

    // Clearing of the patient's inputs (LimpaTela) goes here.
}

void TForm_KSN_Vodav19::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat()) {
        int key = event->key();
        QChar keyChar = event->text().isEmpty() ? QChar() : event->text().at(0);
        FormKeyUp(this, key, keyChar, event->modifiers());
    }
    QWidget::keyReleaseEvent(event);
}

void TForm_KSN_Vodav19::FormKeyUp(QObject* /*Sender*/, int& /*Key*/, QChar& /*KeyChar*/,
                                  Qt::KeyboardModifiers /*Shift*/)
{}
