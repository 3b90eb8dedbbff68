/*
 * Runs a handler when a control loses keyboard focus, except when the window is deactivated or a
 * popup opens. The event filter is owned by the control.
 */
#include "widgets/OnExit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace {

class ExitFilter final : public QObject
{
public:
    ExitFilter(QWidget* control, std::function<void()> handler)
        : QObject(control), m_control(control), m_handler(std::move(handler))
    {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_control && event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_handler();
        }
        // Always returns false, so the handler runs before the control itself has handled its
        // focus-out.
        return false;
    }

private:
    QWidget* m_control;
    std::function<void()> m_handler;
};

} // namespace

void OnExit(QWidget* control, std::function<void()> handler)
{
    // Owned by the control, so it goes with it.
    control->installEventFilter(new ExitFilter(control, std::move(handler)));
}
