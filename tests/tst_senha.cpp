// The access-password dialog: its design and the check of its "Ok" button.
#include "forms/uVodav19Senha.h"
#include "support/MessageBoxReader.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestSenha : public QObject
{
    Q_OBJECT

private slots:
    // Checks texts, positions, size, echo mode and tab order of a freshly built dialog.
    void design();
    void btnOkClick_data();
    void btnOkClick();
};

void TestSenha::design()
{
    TForm2 form;
    QCOMPARE(form.objectName(), u"Form2"_s);
    QCOMPARE(form.windowTitle(), u"Form2"_s);
    // Fixed sizes and points in pixels: a change to the layout fails here.
    QCOMPARE(form.size(), QSize(266, 135));
    QCOMPARE(form.Label2->text(), u"Crie uma senha de acesso"_s);
    QCOMPARE(form.Label1->text(), u"Confirme a senha"_s);
    QCOMPARE(form.btnOk->text(), u"Ok"_s);
    // Top to bottom: Label2, edtSenha, Label1, edtSenhaConfirmacao with "Ok" beside it.
    QCOMPARE(form.Label2->pos(), QPoint(24, 16));
    QCOMPARE(form.edtSenha->pos(), QPoint(24, 40));
    QCOMPARE(form.Label1->pos(), QPoint(24, 72));
    QCOMPARE(form.edtSenhaConfirmacao->pos(), QPoint(24, 96));
    QCOMPARE(form.btnOk->pos(), QPoint(168, 96));
    // The first field ends left of the button, so the two do not overlap.
    QVERIFY(form.edtSenha->geometry().right() < form.btnOk->x());
    QCOMPARE(form.edtSenha->echoMode(), QLineEdit::Password);
    QCOMPARE(form.edtSenhaConfirmacao->echoMode(), QLineEdit::Password);

    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Tab order from the first field: confirmation next, then Ok.
    form.edtSenha->setFocus();
    QTest::keyClick(form.edtSenha, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.edtSenhaConfirmacao);
    QTest::keyClick(form.edtSenhaConfirmacao, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.btnOk);
}

void TestSenha::btnOkClick_data()
{
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("confirmacao");
    QTest::addColumn<bool>("mismatch");
    // Two empty fields count as equal: no message appears.
    QTest::newRow("both empty") << QString() << QString() << false;
    QTest::newRow("equal") << u"Abc 123"_s << u"Abc 123"_s << false;
    // The comparison is case-sensitive, and the next row shows it does not trim blanks.
    QTest::newRow("letter case") << u"senha"_s << u"Senha"_s << true;
    QTest::newRow("trailing blank") << u"senha"_s << u"senha "_s << true;
    QTest::newRow("one empty") << u"senha"_s << QString() << true;
}

void TestSenha::btnOkClick()
{
    QFETCH(QString, senha);
    QFETCH(QString, confirmacao);
    QFETCH(bool, mismatch);

    TForm2 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClicks(form.edtSenha, senha);
    QTest::keyClicks(form.edtSenhaConfirmacao, confirmacao);

    SeenBox seen;
    // Set up before the click, because the message box is modal.
    ModalAnswerer answer = AnswerMessageBox(seen, BoxPress::MouseRight);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    // A mismatch waits until the box is answered; a match waits 100 ms so that a box wrongly shown
    // would still be caught by the check below.
    if (mismatch)
        QTRY_VERIFY(answer.answered());
    else
        QTest::qWait(100);

    QCOMPARE(answer.answered(), mismatch);
    if (mismatch) {
        QCOMPARE(seen.caption, u"Senha"_s);
        QCOMPARE(seen.message, u"As senhas digitadas não conferem."_s);
        // The message has a single button, the right one, labelled Ok.
        QVERIFY(!seen.leftShown);
        QCOMPARE(seen.right, u"Ok"_s);
    }
    // The dialog stays open with what was typed.
    QVERIFY(form.isVisible());
    // Result 0 is QDialog::Rejected: pressing Ok accepts the dialog in none of the rows, even when
    // the passwords match.
    QCOMPARE(form.result(), 0);
    QCOMPARE(form.edtSenha->text(), senha);
    QCOMPARE(form.edtSenhaConfirmacao->text(), confirmacao);
}

VODAV19_WIDGET_TEST_MAIN(TestSenha)
#include "tst_senha.moc"
