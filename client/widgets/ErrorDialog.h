#pragma once

#include <QString>

// The dialog for errors that no handler of the window catches: a modal box with the message as
// plain text (a server's reason phrase in it is never read as markup).
void ShowErrorDialog(const QString& message);

// Shows the error dialog once the event being handled has finished, so that the event (a focus
// change, say) completes as Qt intends before a modal loop starts.
void ReportError(const QString& message);
