/*
 * Runs Qt Test checks on TfrmMessageBox and ApplicationShowMessage: its fixed design, which button
 * text and action give which result, plain-text display, that Escape and close leave it open, word
 * wrapping, a fresh box per call, and centring on screen. Each test arms a ModalAnswerer before
 * the blocking call. The answerer's callback reads the open box into a Seen record, acts on it,
 * and ends any box still open. The test then asserts on the record after the call returns, so
 * answer() must come before the call, and the Seen it fills must outlive it.
 */
#include "lib/uLibVodav19Gui.h"
#include "lib/uVodav19MessageBox.h"
#include "support/MessageBoxReader.h"
#include "support/TestMain.h"

#include <QScreen>
#include <QTest>
#include <memory>

namespace {

// What a box looked like while it was shown; read before it is answered so that a failed
// check never leaves a modal box open.
struct Seen : SeenBox
{
    // A guarded pointer, so that after the call the test can tell whether the box was destroyed.
    QPointer<QWidget> box;
    // True when the box being answered is the one held by the global frmMessageBox.
    bool isGlobal = false;
    QRect btn1Geometry;
    QRect btn2Geometry;
    QSize size;
    QPoint centre;
    QPoint screenCentre;
    bool stillOpenAfterEscape = false;
};

// Designed button places. design() checks them on a fresh box, and showMessage checks that they
// are unchanged after either button is hidden.
const QRect btn1Place(152, 80, 80, 22);
const QRect btn2Place(240, 80, 80, 22);

// Copies geometry while the box is still open; its centre is later compared with the centre of its
// screen's available area.
void look(TfrmMessageBox* box, Seen& seen)
{
    seen.box = box;
    seen.isGlobal = frmMessageBox == box;
    seen.btn1Geometry = box->btn1->geometry();
    seen.btn2Geometry = box->btn2->geometry();
    seen.size = box->size();
    seen.centre = box->geometry().center();
    seen.screenCentre = box->screen()->availableGeometry().center();
}

void pressKey(QWidget* box, Qt::Key key)
{
    // Sends the key to the focused child, as a user's keystroke would go, and falls back to the
    // box itself when nothing has focus.
    QWidget* target = box->focusWidget() ? box->focusWidget() : box;
    QTest::keyClick(target, key);
}

// Answers the next box: records it, then acts ("btn1", "btn2", "return", "escape").
ModalAnswerer* answer(Seen& seen, const QString& action, QObject* parent)
{
    // The lambda captures seen by reference and copies action. Any action other than "escape" or
    // "return" presses with MouseRight unless it is exactly "btn1".
    auto* answerer = new ModalAnswerer([&seen, action](QWidget* widget) {
        TfrmMessageBox* box = ReadMessageBox(widget, seen);
        // When the widget is not a message box, it is closed so the modal loop can end; seen stays
        // unfilled and the test's checks then fail.
        if (!box) {
            widget->close();
            return;
        }
        look(box, seen);
        if (action == QLatin1String("escape")) {
            // Escape and close() are tried first and the box's visibility is recorded. btn2Click()
            // then really ends it, so the call returns 2.
            pressKey(box, Qt::Key_Escape);
            box->close();
            seen.stillOpenAfterEscape = box->isVisible();
            box->btn2Click();
        } else if (action == QLatin1String("return")) {
            pressKey(box, Qt::Key_Return);
        } else {
            PressMessageBox(box, action == QLatin1String("btn1") ? BoxPress::MouseLeft
                                                                 : BoxPress::MouseRight);
        }
        // A box that the action failed to close is closed here, so the test goes on.
        if (box->isVisible())
            box->done(-1);
    });
    // Parenting to the test object ties the answerer's lifetime to it. It is returned so the
    // caller can check answered().
    answerer->setParent(parent);
    return answerer;
}

} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void design();
    void showMessage_data();
    void showMessage();
    void textsShownAsTheyStand();
    void escapeAndCloseDoNothing();
    void longMessageWraps();
    void twoMessagesTwoBoxes();
    void ownedBoxIsCentredOnScreen();
};

void TestMessageBox::design()
{
    TfrmMessageBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("MessageBox"));
    QCOMPARE(box.minimumSize(), QSize(335, 116));
    QCOMPARE(box.maximumSize(), QSize(335, 116));
    QCOMPARE(box.lblMensagem->geometry(), QRect(16, 16, 305, 49));
    QCOMPARE(box.lblMensagem->font().pixelSize(), 14);
    QVERIFY(box.lblMensagem->wordWrap());
    QCOMPARE(box.btn1->geometry(), btn1Place);
    QCOMPARE(box.btn2->geometry(), btn2Place);
    // btn2 is the default and neither button is auto-default, so Return picks btn2; the "return"
    // rows expect 2 for that reason.
    QVERIFY(box.btn2->isDefault());
    QVERIFY(!box.btn1->isDefault());
    QVERIFY(!box.btn1->autoDefault());
    QVERIFY(!box.btn2->autoDefault());
    const Qt::WindowFlags flags = box.windowFlags();
    // With no close button, min/max buttons or system menu, the title bar gives no way to dismiss
    // the box.
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    QVERIFY(flags & Qt::CustomizeWindowHint);
}

// An empty button text means that button is hidden. btn1 yields 1 and btn2 yields 2, and Return
// yields 2 whether or not btn1 is shown.
void TestMessageBox::showMessage_data()
{
    QTest::addColumn<QString>("button1");
    QTest::addColumn<QString>("button2");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");

    QTest::newRow("Ok alone clicked") << ""
                                      << "Ok"
                                      << "btn2" << 2;
    QTest::newRow("Ok alone by Return") << ""
                                        << "Ok"
                                        << "return" << 2;
    QTest::newRow("two buttons left") << "Sim"
                                      << "Não"
                                      << "btn1" << 1;
    QTest::newRow("two buttons right") << "Sim"
                                       << "Não"
                                       << "btn2" << 2;
    QTest::newRow("two buttons Return") << "Sim"
                                        << "Não"
                                        << "return" << 2;
    QTest::newRow("left alone") << "Fechar"
                                << ""
                                << "btn1" << 1;
}

void TestMessageBox::showMessage()
{
    QFETCH(QString, button1);
    QFETCH(QString, button2);
    QFETCH(QString, action);
    QFETCH(int, result);

    Seen seen;
    ModalAnswerer* answerer = answer(seen, action, this);
    // Leading and trailing spaces show that the message is passed through untrimmed.
    const QString message = QStringLiteral(" CPF Inválido!  ");
    QCOMPARE(ApplicationShowMessage(message, QStringLiteral("CPF"), button1, button2), result);
    QVERIFY(answerer->answered());

    QVERIFY(seen.isGlobal);
    QCOMPARE(seen.caption, QStringLiteral("CPF"));
    QCOMPARE(seen.message, message);
    QCOMPARE(seen.leftShown, !button1.isEmpty());
    QCOMPARE(seen.rightShown, !button2.isEmpty());
    QCOMPARE(seen.left, button1);
    QCOMPARE(seen.right, button2);
    // Hiding one button leaves the other at its own place.
    QCOMPARE(seen.btn1Geometry, btn1Place);
    QCOMPARE(seen.btn2Geometry, btn2Place);
    QCOMPARE(seen.size, QSize(335, 116));
    // Allows two pixels of rounding, e.g. one pixel off in x and one in y gives a Manhattan length
    // of 2.
    QVERIFY((seen.centre - seen.screenCentre).manhattanLength() <= 2);

    // The box does not outlive the call.
    QVERIFY(seen.box.isNull());
    // The global is cleared too, so a later call cannot reuse a stale box.
    QVERIFY(frmMessageBox.isNull());
}

void TestMessageBox::textsShownAsTheyStand()
{
    // Markup in a message is shown, not applied; "&" in a button text is shown, not a shortcut.
    const QString message = QStringLiteral("<b>Falha</b> & <i>servidor</i>");
    Qt::TextFormat format = Qt::AutoText;
    SeenBox seen;
    QKeySequence shortcut1, shortcut2;
    QString label1, label2;
    // This answerer's callback clicks btn2 itself, so the expected result is 2.
    ModalAnswerer answerer = AnswerMessageBox(seen, [&](TfrmMessageBox* box) {
        format = box->lblMensagem->textFormat();
        shortcut1 = box->btn1->shortcut();
        shortcut2 = box->btn2->shortcut();
        // What the button paints: a doubled "&" is one "&" on screen.
        label1 = QString(seen.left).replace(QStringLiteral("&&"), QStringLiteral("&"));
        label2 = QString(seen.right).replace(QStringLiteral("&&"), QStringLiteral("&"));
        box->btn2->click();
    });
    // The caption also carries an "&", so all three texts go through with one.
    QCOMPARE(ApplicationShowMessage(message, QStringLiteral("P&D"), QStringLiteral("S&im"),
                                    QStringLiteral("&Ok")),
             2);
    QVERIFY(answerer.answered());
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(seen.message, message);
    QVERIFY(shortcut1.isEmpty());
    QVERIFY(shortcut2.isEmpty());
    QCOMPARE(label1, QStringLiteral("S&im"));
    QCOMPARE(label2, QStringLiteral("&Ok"));
}

void TestMessageBox::escapeAndCloseDoNothing()
{
    Seen seen;
    answer(seen, QStringLiteral("escape"), this);
    QCOMPARE(ApplicationShowMessage(QStringLiteral("Atenção"), QStringLiteral("Aviso"), QString(),
                                    QStringLiteral("Ok")),
             2);
    // True means neither Escape nor close() dismissed the box; the 2 returned came from
    // btn2Click() in answer().
    QVERIFY(seen.stillOpenAfterEscape);
}

void TestMessageBox::longMessageWraps()
{
    const QString message =
        QStringLiteral("Esse paciente já foi cadastrado por outro médico. Verifique o CPF "
                       "informado e tente novamente, ou fale com a coordenação do estudo para "
                       "transferir o cadastro.");
    TfrmMessageBox box;
    box.lblMensagem->setText(message);
    // Needs several lines of the label's width.
    QVERIFY(box.lblMensagem->heightForWidth(305) > 2 * box.lblMensagem->fontMetrics().height());

    Seen seen;
    answer(seen, QStringLiteral("btn2"), this);
    QCOMPARE(ApplicationShowMessage(message, QStringLiteral("Paciente"), QString(),
                                    QStringLiteral("Ok")),
             2);
    QCOMPARE(seen.message, message);
    QCOMPARE(seen.size, QSize(335, 116));
    QCOMPARE(seen.btn2Geometry, btn2Place);
}

// Two calls in a row: the second box must show its own texts, with no "Sim" left over from the
// first.
void TestMessageBox::twoMessagesTwoBoxes()
{
    Seen first;
    answer(first, QStringLiteral("btn1"), this);
    QCOMPARE(ApplicationShowMessage(QStringLiteral("Primeira"), QStringLiteral("Um"),
                                    QStringLiteral("Sim"), QString()),
             1);

    Seen second;
    answer(second, QStringLiteral("btn2"), this);
    QCOMPARE(ApplicationShowMessage(QStringLiteral("Segunda"), QStringLiteral("Dois"), QString(),
                                    QStringLiteral("Ok")),
             2);

    QVERIFY(first.leftShown);
    QVERIFY(!first.rightShown);
    QCOMPARE(second.caption, QStringLiteral("Dois"));
    QCOMPARE(second.message, QStringLiteral("Segunda"));
    QVERIFY(!second.leftShown);
    QVERIFY(second.rightShown);
    QCOMPARE(second.left, QString());
}

void TestMessageBox::ownedBoxIsCentredOnScreen()
{
    // Builders may own the box: it still opens centred on the screen, not on its owner.
    QWidget owner;
    owner.setGeometry(10, 10, 200, 150);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    // The owner is the parent. The unique_ptr is declared after owner, so it destroys the box
    // first at scope exit, and reset() does so explicitly.
    auto box = std::make_unique<TfrmMessageBox>(&owner);
    // Installs the owned box as the global so that exec() runs it like any other message box.
    frmMessageBox = box.get();
    frmMessageBox->setWindowTitle(QStringLiteral("Cancelar"));
    frmMessageBox->lblMensagem->setText(QStringLiteral("Deseja cancelar as alterações?"));
    frmMessageBox->btn1->setText(QStringLiteral("Sim"));
    frmMessageBox->btn2->setText(QStringLiteral("Não"));
    Seen seen;
    answer(seen, QStringLiteral("btn1"), this);
    QCOMPARE(frmMessageBox->exec(), 1);
    QVERIFY((seen.centre - seen.screenCentre).manhattanLength() <= 2);

    // The global forgets a box once it is gone.
    box.reset();
    // The global is a guarded pointer, so deleting the box nulls it.
    QVERIFY(frmMessageBox.isNull());
}

VODAV19_WIDGET_TEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
