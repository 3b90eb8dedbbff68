#pragma once

#include <QChar>
#include <Qt>

#include <functional>
#include <utility>

class QAbstractButton;
class QObject;
class QTabWidget;
class QWidget;

// Qt's events turned into the events the window's handlers are written for: a control's exit,
// key down and key up, the doctor's click on a button, the doctor's change of tab and the
// window's first show. Every handler runs behind the edge below.

// Runs a handler reached from a Qt event or signal. An error it raises stops here, never inside
// Qt's dispatch (Qt's GUI libraries skip their clean-up when one passes through them): the event
// finishes as Qt intends, then the error dialog shows the message.
void AtEdge(const std::function<void()>& handler);

// A handler behind the edge, for connect(): connect(button, &QPushButton::clicked, this,
// Edge([this] { ... })).
template <typename Handler> auto Edge(Handler handler)
{
    return [handler = std::move(handler)] { AtEdge(handler); };
}

// Runs `handler` each time `control` loses the keyboard focus to another control, after the
// control has been told. The window losing activation (a modal box opening, another
// application) and a popup opening are no exit.
void OnExit(QWidget* control, std::function<void()> handler);

// Key events of a control, delivered with the key code, the typed character and the modifiers.
// A key-down handler that sets KeyChar to the null character keeps a typed character out of the
// control; the control still acts on the key code, so control characters (Backspace, Delete,
// Tab, ...), keys without text and Ctrl shortcuts are never kept out. A key-up handler runs after
// the control has acted on the key; auto-repeat releases of a held key are no key-up.
using KeyHandler =
    std::function<void(QObject* Sender, int& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift)>;
void OnKeyDown(QWidget* control, KeyHandler handler);
void OnKeyUp(QWidget* control, KeyHandler handler);

// Runs `click` on the clicks the window treats as the doctor's: a mouse click over the button,
// also when it is checked already, and the space key on a button not yet checked. Checking by
// program and moving the choice with the arrow keys are no such click.
void OnUserClick(QAbstractButton* button, std::function<void()> click);

// The doctor's changes of tab. `click` runs for a click on a tab header, when the mouse button
// is released, after the tab control has switched (also on the header of the tab already
// shown). `change` runs after every other switch the doctor makes: the arrow keys on the tab bar,
// Ctrl+Tab, Ctrl+PageDown and their reverse, the wheel over the headers. Switches made by the
// program run neither.
void OnUserTabChange(QTabWidget* tabs, std::function<void(int index)> click,
                     std::function<void(int index)> change);

// Runs `handler` once, when the window's first show has been exposed and painted.
void OnFirstShown(QWidget* window, std::function<void()> handler);

// Runs `work` while `window` takes no input: the keys, mouse buttons, wheel turns and drops that
// reach it meanwhile are dropped, also those that a wait excluding user input held back, which
// would otherwise act once the work is done. Other windows, such as a modal box the work opens,
// take their input as usual.
void WithoutInput(QWidget* window, const std::function<void()>& work);
