#pragma once

#include "lib/uVodav19MessageBox.h"
#include "support/ModalAnswerer.h"

#include <QtTest>

#include <functional>

// The application's message box as the user saw it, read while it was open: a check made after
// it closed could not see it, and one failed while it is open would leave it blocking the test.
struct SeenBox
{
    QString caption;
    QString message;
    QString left;
    QString right;
    bool leftShown = false;
    bool rightShown = false;
};

// Reads the box into `seen`; null when `widget` is some other window, so that the caller
// decides whether that fails the test or is only closed.
inline TfrmMessageBox* ReadMessageBox(QWidget* widget, SeenBox& seen)
{
    auto* box = qobject_cast<TfrmMessageBox*>(widget);
    if (box)
        seen = {box->windowTitle(), box->lblMensagem->text(), box->btn1->text(),
                box->btn2->text(),  box->btn1->isVisible(),   box->btn2->isVisible()};
    return box;
}

// How a test closes the box. Where the input itself is under test the user's mouse or key is
// used; elsewhere the button's own click() spares the pointer the trip.
enum class BoxPress { MouseLeft, MouseRight, Return, ClickLeft, ClickRight };

inline void PressMessageBox(TfrmMessageBox* box, BoxPress press)
{
    switch (press) {
    case BoxPress::MouseLeft:
        QTest::mouseClick(box->btn1, Qt::LeftButton);
        break;
    case BoxPress::MouseRight:
        QTest::mouseClick(box->btn2, Qt::LeftButton);
        break;
    case BoxPress::Return:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case BoxPress::ClickLeft:
        box->btn1->click();
        break;
    case BoxPress::ClickRight:
        box->btn2->click();
        break;
    }
}

// Answers the next modal window, which must be the application's message box: reads it into
// `seen`, then hands it to `act`, for a test that records more or closes it its own way.
inline ModalAnswerer AnswerMessageBox(SeenBox& seen, std::function<void(TfrmMessageBox*)> act,
                                      int timeoutMs = 10000)
{
    return ModalAnswerer(
        [&seen, act = std::move(act)](QWidget* widget) {
            TfrmMessageBox* box = ReadMessageBox(widget, seen);
            QVERIFY2(box, "not the application's message box");
            act(box);
        },
        timeoutMs);
}

inline ModalAnswerer AnswerMessageBox(SeenBox& seen, BoxPress press, int timeoutMs = 10000)
{
    return AnswerMessageBox(
        seen, [press](TfrmMessageBox* box) { PressMessageBox(box, press); }, timeoutMs);
}

// For a box the test only needs out of the way.
inline ModalAnswerer AnswerMessageBox(BoxPress press, int timeoutMs = 10000)
{
    return ModalAnswerer(
        [press](QWidget* widget) {
            SeenBox unread;
            TfrmMessageBox* box = ReadMessageBox(widget, unread);
            QVERIFY2(box, "not the application's message box");
            PressMessageBox(box, press);
        },
        timeoutMs);
}
