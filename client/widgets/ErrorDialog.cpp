/*
 * ShowErrorDialog opens a modal box at once. ReportError queues that call on the application's
 * event loop.
 */
#include "widgets/ErrorDialog.h"

#include <QApplication>
#include <QMessageBox>

void ShowErrorDialog(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Erro"), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ReportError(const QString& message)
{
    // The message is captured by value because the queued call runs after the caller has returned.
    QMetaObject::invokeMethod(
        qApp, [message] { ShowErrorDialog(message); }, Qt::QueuedConnection);
}
