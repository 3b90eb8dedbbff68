/*
 * Tests ForceFocus on a small window with three fields and a button, expecting the call to move
 * the focus only once the current event is over. A refused field is therefore left first and then
 * gets the focus back. Each test starts with the window shown and active and the focus in `first`.
 * The window counts `first`'s exits in its filter, and cleanup destroys it so every test gets a
 * fresh one. The cases cover a direct call, refusal on Tab or click, two calls in a row, and
 * targets deleted or hidden before their turn.
 */
#include "lib/uLibVodav19Gui.h"
#include "support/TestMain.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// A window with three fields; `first` refuses its content on exit, as the form's exit handlers
// do, and sends the focus back to itself.
class Window : public QWidget
{
public:
    Window()
    {
        auto* layout = new QVBoxLayout(this);
        for (QLineEdit* edit : {first, second, third})
            layout->addWidget(edit);
        layout->addWidget(button);
        // The window filters `first`'s events itself, so eventFilter sees each FocusOut before the
        // line edit handles it.
        first->installEventFilter(this);
    }

    QLineEdit* first = new QLineEdit(this);
    QLineEdit* second = new QLineEdit(this);
    QLineEdit* third = new QLineEdit(this);
    QPushButton* button = new QPushButton(QStringLiteral("Enviar"), this);
    // `refuse` decides whether the filter pulls the focus back to `first`; `exits` counts the
    // exits the filter takes into account.
    bool refuse = false;
    int exits = 0;
    // Holds the focus widget read right after ForceFocus returns; refusedFieldKeepsFocus expects
    // it not to be `first` yet.
    QWidget* focusRightAfterCall = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == first && event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Focus lost because the window deactivates or a popup opens is not counted, so
            // `exits` only grows on a move to another control.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                ++exits;
                if (refuse) {
                    ForceFocus(first);
                    focusRightAfterCall = QApplication::focusWidget();
                }
            }
        }
        return QWidget::eventFilter(watched, event);
    }
};

} // namespace

class TestForceFocus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { window.reset(); }

    void movesAfterCurrentEvent();
    void refusedFieldKeepsFocus_data();
    void refusedFieldKeepsFocus();
    void acceptedFieldLetsFocusGo();
    void focusedControlKeepsFocus();
    void latestCallWins();
    void destroyedTargetIsSkipped();
    void hiddenTargetIsSkipped();

private:
    std::unique_ptr<Window> window;
};

void TestForceFocus::init()
{
    window = std::make_unique<Window>();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->first->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), window->first);
}

void TestForceFocus::movesAfterCurrentEvent()
{
    ForceFocus(window->third);
    // Right after the call nothing has moved; QTRY_COMPARE lets the event loop run until the
    // deferred move arrives.
    QCOMPARE(QApplication::focusWidget(), window->first);
    QTRY_COMPARE(QApplication::focusWidget(), window->third);
}

void TestForceFocus::refusedFieldKeepsFocus_data()
{
    QTest::addColumn<bool>("byClick");
    QTest::newRow("clicked into another field") << true;
    QTest::newRow("tabbed out") << false;
}

void TestForceFocus::refusedFieldKeepsFocus()
{
    QFETCH(bool, byClick);
    window->refuse = true;
    if (byClick)
        QTest::mouseClick(window->third, Qt::LeftButton);
    else
        QTest::keyClick(window->first, Qt::Key_Tab);

    // The move away went through; the handler's call waits for it.
    QCOMPARE(window->exits, 1);
    QVERIFY(window->focusRightAfterCall != window->first);
    QTRY_COMPARE(QApplication::focusWidget(), window->first);
    // And stays there: the field is not left again by the correction.
    QTest::qWait(50);
    QCOMPARE(QApplication::focusWidget(), window->first);
    QCOMPARE(window->exits, 1);
}

void TestForceFocus::acceptedFieldLetsFocusGo()
{
    QTest::mouseClick(window->third, Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(window->exits, 1);
    QCOMPARE(QApplication::focusWidget(), window->third);
}

void TestForceFocus::focusedControlKeepsFocus()
{
    // Asking for the control that already has the focus causes no FocusOut, so `exits` stays 0.
    ForceFocus(window->first);
    QTest::qWait(50);
    QCOMPARE(QApplication::focusWidget(), window->first);
    QCOMPARE(window->exits, 0);
}

void TestForceFocus::latestCallWins()
{
    // Two calls are pending at once; only the later target ends up with the focus.
    ForceFocus(window->second);
    ForceFocus(window->third);
    QTRY_COMPARE(QApplication::focusWidget(), window->third);
}

void TestForceFocus::destroyedTargetIsSkipped()
{
    auto* doomed = new QLineEdit(window.get());
    doomed->show();
    ForceFocus(doomed);
    doomed->deleteLater();
    // Deletes the target before the event loop can run the pending move, so when its turn comes
    // the target is gone and the focus stays in `first`.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(50);
    QCOMPARE(QApplication::focusWidget(), window->first);
}

void TestForceFocus::hiddenTargetIsSkipped()
{
    // Hidden by the time its turn comes (its tab left, say): keys must not go where the doctor
    // cannot see.
    ForceFocus(window->second);
    window->second->hide();
    QTest::qWait(50);
    QCOMPARE(QApplication::focusWidget(), window->first);
}

VODAV19_WIDGET_TEST_MAIN(TestForceFocus)
#include "tst_forcefocus.moc"
