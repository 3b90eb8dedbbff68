#pragma once

#include <QApplication>

// The application object. An exception that no handler caught is shown to the user in a modal
// error box, and the event loop goes on.
class TApplication final : public QApplication
{
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
