// The consent gate on the real window, with and without the doctor's consent: mouse clicks on the
// tab headers, and every other way the doctor changes tabs (keys, wheel).
#include "forms/uVodav19.h"
#include "lib/uVodav19MessageBox.h"
#include "support/MessageBoxReader.h"
#include "support/TestConstants.h"
#include "support/TestMain.h"

#include <QLocale>
#include <QStandardPaths>
#include <QTabBar>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kMessage = u"É necessário aceitar o termo antes de começar a preencher os dados."_s;
const QString kCaption = u"Termo de aceite"_s;

// What the box showed, read while it was open, and where the window stood then.
struct Seen : SeenBox
{
    bool shown = false;
    int tabWhileShown = -1;
};

} // namespace

class TestConsentGate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refused_data();
    void refused();
    void consentTabDoesNothing();
    void accepted_data();
    void accepted();
    void identificationFocusesCrm_data();
    void identificationFocusesCrm();
    void uncheckedAgainRefusesAgain();
    void releaseAwayFromPressedTab_data();
    void releaseAwayFromPressedTab();
    void keysAndWheelAskTheGate_data();
    void keysAndWheelAskTheGate();
    void programSwitchesRunNoCheck();

private:
    // Clicks the header of tab `index` with the mouse; a box that opens meanwhile is recorded
    // into `seen` and answered with its "Ok".
    void clickTab(int index, Seen& seen);
    void pressAndRelease(int pressTab, QPoint releaseAt, Qt::MouseButton button, Seen& seen);
    ModalAnswerer* answerer(Seen& seen);

    std::unique_ptr<TForm_KSN_Vodav19> m_form;
};

void TestConsentGate::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    PinBrazilianLocale();
}

void TestConsentGate::init()
{
    m_form = std::make_unique<TForm_KSN_Vodav19>();
    Form_KSN_Vodav19 = m_form.get();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QCOMPARE(m_form->TabControl1->currentIndex(), 0);
    m_form->termo_aceite->setFocus();
}

void TestConsentGate::cleanup()
{
    Form_KSN_Vodav19 = nullptr;
    m_form.reset();
}

ModalAnswerer* TestConsentGate::answerer(Seen& seen)
{
    auto* a = new ModalAnswerer([this, &seen](QWidget* widget) {
        seen.shown = true;
        seen.tabWhileShown = m_form->TabControl1->currentIndex();
        TfrmMessageBox* box = ReadMessageBox(widget, seen);
        if (!box) {
            widget->close();
            return;
        }
        PressMessageBox(box, BoxPress::MouseRight);
        if (box->isVisible())
            box->done(-1);
    });
    return a;
}

void TestConsentGate::clickTab(int index, Seen& seen)
{
    QTabBar* bar = m_form->TabControl1->tabBar();
    std::unique_ptr<ModalAnswerer> a(answerer(seen));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

void TestConsentGate::pressAndRelease(int pressTab, QPoint releaseAt, Qt::MouseButton button,
                                      Seen& seen)
{
    QTabBar* bar = m_form->TabControl1->tabBar();
    std::unique_ptr<ModalAnswerer> a(answerer(seen));
    QTest::mousePress(bar, button, {}, bar->tabRect(pressTab).center());
    QTest::mouseRelease(bar, button, {}, releaseAt);
}

void TestConsentGate::refused_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("Identificação") << 1;
    QTest::newRow("Diagnóstico") << 2;
    QTest::newRow("DMD") << 3;
    QTest::newRow("Sintomas") << 4;
    QTest::newRow("Exames") << 5;
    QTest::newRow("Comorbidades") << 6;
}

void TestConsentGate::refused()
{
    QFETCH(int, tab);
    TForm_KSN_Vodav19& f = *m_form;

    Seen seen;
    clickTab(tab, seen);

    QVERIFY(seen.shown);
    QCOMPARE(seen.caption, kCaption);
    QCOMPARE(seen.message, kMessage);
    QVERIFY(!seen.leftShown);
    QCOMPARE(seen.right, u"Ok"_s);
    // The message stands over the clicked tab; the consent tab comes back once it is closed.
    QCOMPARE(seen.tabWhileShown, tab);
    QCOMPARE(f.TabControl1->currentIndex(), 0);
    QVERIFY(f.focusWidget() != f.crm);
    QVERIFY(!f.termo_aceite->isChecked());
}

void TestConsentGate::consentTabDoesNothing()
{
    TForm_KSN_Vodav19& f = *m_form;

    Seen seen;
    clickTab(0, seen);
    QVERIFY(!seen.shown);
    QCOMPARE(f.TabControl1->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), f.termo_aceite);

    // Coming back from another tab is no check either.
    f.TabControl1->setCurrentIndex(4);
    clickTab(0, seen);
    QVERIFY(!seen.shown);
    QCOMPARE(f.TabControl1->currentIndex(), 0);
}

void TestConsentGate::accepted_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("Diagnóstico") << 2;
    QTest::newRow("DMD") << 3;
    QTest::newRow("Sintomas") << 4;
    QTest::newRow("Exames") << 5;
    QTest::newRow("Comorbidades") << 6;
}

void TestConsentGate::accepted()
{
    QFETCH(int, tab);
    TForm_KSN_Vodav19& f = *m_form;
    f.termo_aceite->setChecked(true);

    Seen seen;
    clickTab(tab, seen);
    QVERIFY(!seen.shown);
    QCOMPARE(f.TabControl1->currentIndex(), tab);
    QVERIFY(QApplication::focusWidget() != f.crm);

    // Again on the tab already shown: it stays.
    clickTab(tab, seen);
    QVERIFY(!seen.shown);
    QCOMPARE(f.TabControl1->currentIndex(), tab);
    QVERIFY(QApplication::focusWidget() != f.crm);
}

void TestConsentGate::identificationFocusesCrm_data()
{
    QTest::addColumn<int>("startTab");
    // The tab remembers its last focused field; the click still takes the focus to the CRM.
    QTest::newRow("from the consent tab") << 0;
    QTest::newRow("from a questionnaire tab") << 5;
    QTest::newRow("already active") << 1;
}

void TestConsentGate::identificationFocusesCrm()
{
    QFETCH(int, startTab);
    TForm_KSN_Vodav19& f = *m_form;
    f.termo_aceite->setChecked(true);
    f.TabControl1->setCurrentIndex(1);
    f.medico->setFocus();
    QCOMPARE(QApplication::focusWidget(), f.medico);
    f.TabControl1->setCurrentIndex(startTab);

    Seen seen;
    clickTab(1, seen);
    QVERIFY(!seen.shown);
    QCOMPARE(f.TabControl1->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), f.crm);

    // Every such click, also with the focus elsewhere on the same tab.
    f.paciente_cpf->setFocus();
    clickTab(1, seen);
    QVERIFY(!seen.shown);
    QCOMPARE(QApplication::focusWidget(), f.crm);
}

void TestConsentGate::uncheckedAgainRefusesAgain()
{
    TForm_KSN_Vodav19& f = *m_form;
    f.termo_aceite->setChecked(true);
    Seen seen;
    clickTab(2, seen);
    QVERIFY(!seen.shown);
    QCOMPARE(f.TabControl1->currentIndex(), 2);

    f.TabControl1->setCurrentIndex(0);
    f.termo_aceite->setFocus();
    QTest::keyClick(f.termo_aceite, Qt::Key_Space);
    QVERIFY(!f.termo_aceite->isChecked());

    for (int tab : {2, 1}) {
        Seen again;
        clickTab(tab, again);
        QVERIFY(again.shown);
        QCOMPARE(again.message, kMessage);
        QCOMPARE(again.tabWhileShown, tab);
        QCOMPARE(f.TabControl1->currentIndex(), 0);
    }
    QVERIFY(f.focusWidget() != f.crm);
}

void TestConsentGate::releaseAwayFromPressedTab_data()
{
    QTest::addColumn<int>("pressTab");
    QTest::addColumn<int>("releaseTab"); // -1: beyond the last header
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("endTab");

    // The press opened the tab; sliding off its header before the release does not skip the gate.
    QTest::newRow("gated tab, released over another") << 2 << 4 << int(Qt::LeftButton) << true << 0;
    QTest::newRow("gated tab, released off the headers")
        << 5 << -1 << int(Qt::LeftButton) << true << 0;
    // The tab under the release was not pressed: its handler does not run.
    QTest::newRow("consent tab, released over a gated one")
        << 0 << 3 << int(Qt::LeftButton) << false << 0;
    // Only the left button switches tabs, so no other button asks the gate.
    QTest::newRow("right button") << 3 << 3 << int(Qt::RightButton) << false << 0;
}

void TestConsentGate::releaseAwayFromPressedTab()
{
    QFETCH(int, pressTab);
    QFETCH(int, releaseTab);
    QFETCH(int, button);
    QFETCH(bool, refused);
    QFETCH(int, endTab);
    TForm_KSN_Vodav19& f = *m_form;
    QTabBar* bar = f.TabControl1->tabBar();
    const QRect last = bar->tabRect(bar->count() - 1);
    const QPoint releaseAt = releaseTab >= 0 ? bar->tabRect(releaseTab).center()
                                             : QPoint(last.right() + 20, last.center().y());
    QCOMPARE(bar->tabAt(releaseAt), releaseTab);

    Seen seen;
    pressAndRelease(pressTab, releaseAt, Qt::MouseButton(button), seen);
    QCOMPARE(seen.shown, refused);
    if (refused) {
        QCOMPARE(seen.message, kMessage);
        QCOMPARE(seen.tabWhileShown, pressTab);
    }
    QCOMPARE(f.TabControl1->currentIndex(), endTab);
}

namespace {

// How the doctor moves to another tab without clicking a header.
enum class Move {
    Right,
    Left,
    CtrlTab,
    CtrlShiftTab,
    CtrlPageDown,
    CtrlPageUp,
    WheelDown,
    WheelUp
};

void MoveTab(TForm_KSN_Vodav19& f, Move move)
{
    QTabBar* bar = f.TabControl1->tabBar();
    QWidget* focused = QApplication::focusWidget();
    const auto wheel = [bar](int delta) {
        const QPoint at = bar->tabRect(bar->currentIndex()).center();
        QWheelEvent event(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &event);
    };
    switch (move) {
    case Move::Right:
        QTest::keyClick(bar, Qt::Key_Right);
        break;
    case Move::Left:
        QTest::keyClick(bar, Qt::Key_Left);
        break;
    case Move::CtrlTab:
        QTest::keyClick(focused, Qt::Key_Tab, Qt::ControlModifier);
        break;
    case Move::CtrlShiftTab:
        QTest::keyClick(focused, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        break;
    case Move::CtrlPageDown:
        QTest::keyClick(focused, Qt::Key_PageDown, Qt::ControlModifier);
        break;
    case Move::CtrlPageUp:
        QTest::keyClick(focused, Qt::Key_PageUp, Qt::ControlModifier);
        break;
    case Move::WheelDown:
        wheel(-120);
        break;
    case Move::WheelUp:
        wheel(120);
        break;
    }
}

} // namespace

void TestConsentGate::keysAndWheelAskTheGate_data()
{
    QTest::addColumn<int>("move");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("barFocused");

    // The tab bar has the focus when the window starts.
    QTest::newRow("Right arrow on the tab bar") << int(Move::Right) << 0 << 1 << true;
    QTest::newRow("Left arrow on the tab bar") << int(Move::Left) << 3 << 2 << true;
    QTest::newRow("Ctrl+Tab") << int(Move::CtrlTab) << 0 << 1 << false;
    QTest::newRow("Ctrl+Shift+Tab") << int(Move::CtrlShiftTab) << 4 << 3 << false;
    // Qt's tab control does not switch on these: no tab is opened past the gate.
    QTest::newRow("Ctrl+PageDown") << int(Move::CtrlPageDown) << 0 << 0 << false;
    QTest::newRow("Ctrl+PageUp") << int(Move::CtrlPageUp) << 1 << 1 << false;
    QTest::newRow("wheel over the headers, down") << int(Move::WheelDown) << 0 << 1 << false;
    QTest::newRow("wheel over the headers, up") << int(Move::WheelUp) << 2 << 1 << false;
}

void TestConsentGate::keysAndWheelAskTheGate()
{
    QFETCH(int, move);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, barFocused);
    TForm_KSN_Vodav19& f = *m_form;
    const auto start = [&] {
        // Offscreen, closing a box gives the activation back to no window.
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.TabControl1->setCurrentIndex(from);
        QWidget* focus = barFocused ? f.TabControl1->tabBar()
                                    : (from == 0 ? static_cast<QWidget*>(f.termo_aceite)
                                                 : f.TabControl1->currentWidget());
        focus->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), focus);
    };

    // Without consent: the message over the tab reached, then the consent tab.
    start();
    if (QTest::currentTestFailed())
        return;
    Seen seen;
    {
        std::unique_ptr<ModalAnswerer> a(answerer(seen));
        MoveTab(f, Move(move));
        QTest::qWait(50);
    }
    if (to == from) {
        QVERIFY(!seen.shown);
        QCOMPARE(f.TabControl1->currentIndex(), from);
        return;
    }
    QVERIFY(seen.shown);
    QCOMPARE(seen.message, kMessage);
    QCOMPARE(seen.caption, kCaption);
    QCOMPARE(seen.tabWhileShown, to);
    QCOMPARE(f.TabControl1->currentIndex(), 0);

    // With consent: the tab is reached with no word, and the focus is not sent to the CRM.
    f.termo_aceite->setChecked(true);
    start();
    if (QTest::currentTestFailed())
        return;
    Seen none;
    std::unique_ptr<ModalAnswerer> a(answerer(none));
    MoveTab(f, Move(move));
    QCOMPARE(f.TabControl1->currentIndex(), to);
    QTest::qWait(50);
    QVERIFY(!none.shown);
    if (barFocused)
        QCOMPARE(QApplication::focusWidget(), f.TabControl1->tabBar());
}

void TestConsentGate::programSwitchesRunNoCheck()
{
    TForm_KSN_Vodav19& f = *m_form;
    Seen seen;
    std::unique_ptr<ModalAnswerer> a(answerer(seen));

    for (int tab = 1; tab < 7; ++tab) {
        f.TabControl1->setCurrentIndex(tab);
        QCOMPARE(f.TabControl1->currentIndex(), tab);
    }
    f.TabControl1->setCurrentWidget(f.TabItem1);
    QTest::qWait(50);
    QVERIFY(!seen.shown);
}

VODAV19_WIDGET_TEST_MAIN(TestConsentGate)
#include "tst_consentgate.moc"
