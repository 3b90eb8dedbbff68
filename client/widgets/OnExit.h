#pragma once

#include <functional>

class QWidget;

// Runs `handler` each time `control` loses the keyboard focus to another control. The window
// losing activation (a modal box opening, another application) and a popup opening are no exit.
// An exception from the handler leaves through the event's delivery, so the application's
// default error dialog shows it.
void OnExit(QWidget* control, std::function<void()> handler);
