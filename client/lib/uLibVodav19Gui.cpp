#include "lib/uLibVodav19Gui.h"

#include "lib/uVodav19MessageBox.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <memory>

int ApplicationShowMessage(const QString& message, const QString& caption, const QString& button1,
                           const QString& button2)
{
    // A fresh box per message, so nothing of an earlier one carries over.
    auto box = std::make_unique<TfrmMessageBox>();
    frmMessageBox = box.get();
    FillMessageBox(*frmMessageBox, message, caption, button1, button2);
    const int result = frmMessageBox->exec();
    box.reset();
    frmMessageBox = nullptr;
    return result;
}

void ForceFocus(QWidget* Obj)
{
    // Queued on the main thread: runs after the current event (a focus move away from a
    // refused field, say) has been handled completely, so the named control ends up focused.
    QPointer<QWidget> target(Obj);
    QMetaObject::invokeMethod(
        qApp,
        [target] {
            // Qt would give the focus to a hidden control too, and keys would go where the
            // doctor cannot see.
            if (target && target->isVisible())
                target->setFocus();
        },
        Qt::QueuedConnection);
}
