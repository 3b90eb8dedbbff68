/*
 * Wraps every event delivery so that a std::exception escaping a handler goes to ReportError, and
 * the event then counts as unhandled.
 */
#include "widgets/TApplication.h"

#include "widgets/ErrorDialog.h"

#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportError(QString::fromUtf8(e.what()));
    }
    return false;
}
