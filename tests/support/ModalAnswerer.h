#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

// Answers the next modal box that opens: polls for QApplication::activeModalWidget() on a timer,
// hands it to `act` (which reads its texts and presses a button) and stops. A test that expects
// a box checks answered() afterwards; one that expects none checks it stayed false.
class ModalAnswerer final : public QObject
{
public:
    explicit ModalAnswerer(std::function<void(QWidget*)> act, int timeoutMs = 10000)
        : m_act(std::move(act))
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
        QTimer::singleShot(timeoutMs, this, [this] { m_timer.stop(); });
    }

    bool answered() const { return m_answered; }

private:
    void poll()
    {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        m_timer.stop();
        m_answered = true;
        m_act(box);
    }

    std::function<void(QWidget*)> m_act;
    QTimer m_timer;
    bool m_answered = false;
};

// For an answerer's action: reads the default error dialog's message into `shown` and closes it.
inline void ReadErrorDialog(QWidget* w, QString& shown)
{
    auto* box = qobject_cast<QMessageBox*>(w);
    QVERIFY2(box, "not the error dialog");
    shown = box->text();
    box->button(QMessageBox::Ok)->click();
}
