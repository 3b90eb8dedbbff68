#pragma once

class QWidget;

// Focuses the widget of `form` with the smallest "HelpContext" property above tabOrder (below
// 9999); of several with that value, the last in creation order. `comp` is not used.
void DoTabHandlingXE(QWidget* form, QWidget* comp, int tabOrder);
