#pragma once

#include <QApplication>

// The application object. Handlers catch their errors at their own edge (EventAdapters.h); one
// that still reaches the event loop is shown in the error dialog, and the loop goes on.
class TApplication final : public QApplication
{
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
