// Program start-up and the application object: what the window shows once started, the default
// dialog for errors no handler caught, and the end of the event loop.
#include "forms/uVodav19.h"
#include "platform/Exceptions.h"
#include "widgets/TApplication.h"
#include "support/ModalAnswerer.h"

#include "support/IsolatedProgram.h"
#include <QMessageBox>
#include <QProcess>

#include <QtTest>

using namespace Qt::StringLiterals;

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startup();
    void uncaughtErrorShowsDialog();
    void executableRuns();
    void closingEndsEventLoop(); // last: it runs the application's own loop
};

void TestStartup::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void TestStartup::startup()
{
    TForm_KSN_Vodav19 form;
    Form_KSN_Vodav19 = &form;
    QCOMPARE(form.lblVersao->text(), u"Versão:"_s);
    QCOMPARE(form.TabControl1->currentWidget(), form.TabItem2);

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.lblVersao->text(), u"Versão: 1.1.0"_s);
    QCOMPARE(form.TabControl1->currentWidget(), form.TabItem1);

    // The start-up runs on the first show only.
    form.TabControl1->setCurrentWidget(form.TabItem3);
    form.hide();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.TabControl1->currentWidget(), form.TabItem3);
    Form_KSN_Vodav19 = nullptr;
}

void TestStartup::uncaughtErrorShowsDialog()
{
    TForm_KSN_Vodav19 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto failing = connect(form.termo_aceite, &QCheckBox::toggled, this,
                           [] { throw Exception(u"Falha na comunicação com o servidor"_s); });

    const QPoint onBox(8, form.termo_aceite->height() / 2);
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalAnswerer answer([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        text = box->text();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(form.termo_aceite, Qt::LeftButton, {}, onBox);
    QVERIFY(answer.answered());
    QCOMPARE(text, u"Falha na comunicação com o servidor"_s);
    QCOMPARE(icon, QMessageBox::Critical);

    // The window goes on taking input.
    disconnect(failing);
    QVERIFY(form.isVisible());
    QVERIFY(form.termo_aceite->isChecked());
    QTest::mouseClick(form.termo_aceite, Qt::LeftButton, {}, onBox);
    QVERIFY(!form.termo_aceite->isChecked());
    form.TabControl1->setCurrentWidget(form.TabItem2);
    form.crm->setFocus();
    QTest::keyClicks(form.crm, u"123-rj"_s);
    QCOMPARE(form.crm->text(), u"123-RJ"_s);
}

void TestStartup::executableRuns()
{
    // The built program comes up and stays up until it is closed. Its settings name a server
    // that is not there, and there is no credential store: the user's own are left alone.
    IsolatedProgram isolated;
    QVERIFY(isolated.Start("http://127.0.0.1:1/datasnap/rest/ZuravOrevaror"));
    QProcess& program = isolated.Process;
    QVERIFY(!program.waitForFinished(1500));
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    QVERIFY(program.waitForFinished());
}

void TestStartup::closingEndsEventLoop()
{
    TForm_KSN_Vodav19 form;
    Form_KSN_Vodav19 = &form;
    form.show();
    QTimer::singleShot(100, &form, [&form] { form.close(); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form.isVisible());
    Form_KSN_Vodav19 = nullptr;
}

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
