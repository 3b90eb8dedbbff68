#include "widgets/EventAdapters.h"

#include "widgets/ErrorDialog.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>

#include <exception>
#include <utility>

void AtEdge(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        ReportError(QString::fromUtf8(e.what()));
    }
}

namespace {

// --- Exit ---

class ExitFilter final : public QObject
{
public:
    ExitFilter(QWidget* control, std::function<void()> handler)
        : QObject(control), m_control(control), m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_control || event->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // The control is told first, so it has stopped its caret and dropped its focus frame
        // when the handler (a lookup, a message box) runs.
        static_cast<QObject*>(m_control)->event(event);
        AtEdge(m_handler);
        return true;
    }

private:
    QWidget* m_control;
    std::function<void()> m_handler;
};

// --- Key down and key up ---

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
    KeyFilter(QWidget* control, QEvent::Type type, KeyHandler handler)
        : QObject(control), m_control(control), m_type(type), m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_control || event->type() != m_type)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_type == QEvent::KeyRelease && key->isAutoRepeat())
            return false;

        int code = key->key();
        const QChar typed = TypedChar(key);
        QChar keyChar = typed;
        AtEdge([&] { m_handler(m_control, code, keyChar, key->modifiers()); });

        // A refused character is a key the control never sees; control characters act by their
        // key code and always reach it.
        return m_type == QEvent::KeyPress && !typed.isNull() && keyChar.isNull() &&
               typed.category() != QChar::Other_Control;
    }

private:
    QWidget* m_control;
    QEvent::Type m_type;
    KeyHandler m_handler;
};

// --- The doctor's click on a button ---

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
                AtEdge(m_click);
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

// --- The doctor's change of tab ---

// The tab bar switches tabs on the press (or, in some styles, on the release); a tab's click is
// the release that follows. It runs after the bar has handled the release, so the switch is done
// and a message box opens over the tab the press made active. A release away from the pressed
// header still counts for the pressed tab when the press made it active: otherwise pressing a
// header and sliding off it would open a tab without asking. Keys and the wheel switch while
// their event is delivered, to the bar or (Ctrl+Tab from any control) to the tab control; such a
// switch is reported once that event has been handled.
class TabChanges final : public QObject
{
public:
    TabChanges(QTabWidget* tabs, std::function<void(int)> click, std::function<void(int)> change)
        : QObject(tabs), m_tabs(tabs), m_bar(tabs->tabBar()), m_click(std::move(click)),
          m_change(std::move(change))
    {
        m_bar->installEventFilter(this);
        m_tabs->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_bar)
            return BarEvent(event);
        if (watched == m_tabs && event->type() == QEvent::KeyPress)
            return DeliverAndReport(m_tabs, event);
        return false;
    }

private:
    bool BarEvent(QEvent* event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton)
                m_pressed = m_bar->tabAt(mouse->position().toPoint());
            return false;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || m_pressed < 0)
                return false;
            const int pressed = std::exchange(m_pressed, -1);
            static_cast<QObject*>(m_bar)->event(event);
            if (pressed == m_bar->currentIndex())
                AtEdge([&] { m_click(pressed); });
            return true;
        }
        case QEvent::KeyPress:
        case QEvent::Wheel:
            return DeliverAndReport(m_bar, event);
        default:
            return false;
        }
    }

    bool DeliverAndReport(QObject* target, QEvent* event)
    {
        const int before = m_tabs->currentIndex();
        target->event(event);
        const int after = m_tabs->currentIndex();
        if (after != before && after >= 0)
            AtEdge([&] { m_change(after); });
        // Delivered; a key the target ignored still goes on to its parent.
        return true;
    }

    QTabWidget* m_tabs;
    QTabBar* m_bar;
    std::function<void(int)> m_click;
    std::function<void(int)> m_change;
    int m_pressed = -1;
};

// --- The window's first show ---

// Waits for the window's first show to be exposed. Qt paints the window while it handles that
// exposure, so the handler, run once the exposure has been handled, finds the window on screen;
// whoever waits for the window to be exposed finds the handler done.
class FirstShown final : public QObject
{
public:
    FirstShown(QWidget* window, std::function<void()> handler)
        : QObject(window), m_window(window), m_handler(std::move(handler))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && !m_native) {
            m_native = m_window->windowHandle();
            if (m_native)
                m_native->installEventFilter(this);
            return false;
        }
        if (watched != m_native || event->type() != QEvent::Expose || !m_native->isExposed())
            return false;
        m_window->removeEventFilter(this);
        m_native->removeEventFilter(this);
        static_cast<QObject*>(m_native)->event(event);
        deleteLater();
        AtEdge(m_handler);
        return true;
    }

private:
    QWidget* m_window;
    QPointer<QWindow> m_native;
    std::function<void()> m_handler;
};

// --- No input ---

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Sees every event of the application, as the window system hands it to the native window and
// as it goes on to a control.
class InputDrop final : public QObject
{
public:
    explicit InputDrop(QWidget* window) : m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!IsUserInput(event->type()))
            return false;
        if (watched->isWidgetType())
            return static_cast<QWidget*>(watched)->window() == m_window;
        return watched->isWindowType() && watched == m_window->windowHandle();
    }

private:
    QWidget* m_window;
};

} // namespace

void OnExit(QWidget* control, std::function<void()> handler)
{
    // Owned by the control, so it goes with it.
    new ExitFilter(control, std::move(handler));
}

void OnKeyDown(QWidget* control, KeyHandler handler)
{
    // Text from an input method would pass by the key filter; these controls take plain keys.
    control->setAttribute(Qt::WA_InputMethodEnabled, false);
    new KeyFilter(control, QEvent::KeyPress, std::move(handler));
}

void OnKeyUp(QWidget* control, KeyHandler handler)
{
    new KeyFilter(control, QEvent::KeyRelease, std::move(handler));
}

void OnUserClick(QAbstractButton* button, std::function<void()> click)
{
    new UserClicks(button, std::move(click));
}

void OnUserTabChange(QTabWidget* tabs, std::function<void(int index)> click,
                     std::function<void(int index)> change)
{
    new TabChanges(tabs, std::move(click), std::move(change));
}

void OnFirstShown(QWidget* window, std::function<void()> handler)
{
    new FirstShown(window, std::move(handler));
}

void WithoutInput(QWidget* window, const std::function<void()>& work)
{
    const InputDrop drop(window);
    work();
    // The input held back is handed on with the window system's next events, which a wake-up
    // brings now, while it is still dropped.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
    QCoreApplication::processEvents();
}
