// Program start-up and the application object: what the window shows once started, the error
// dialog for errors of the handlers, Qt's own texts in Portuguese, and the end of the event loop.
#include "forms/uVodav19.h"
#include "platform/Exceptions.h"
#include "support/ModalAnswerer.h"
#include "support/TestMain.h"
#include "widgets/EventAdapters.h"
#include "widgets/QtTranslations.h"

#include "support/IsolatedProgram.h"
#include "support/TestConstants.h"
#include <QMenu>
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
    void errorStopsAtHandlerEdge();
    void errorReachingTheLoopShowsDialog();
    void qtTextsInPortuguese();
    void executableRuns();
    void closingEndsEventLoop(); // last: it runs the application's own loop
};

void TestStartup::initTestCase()
{
    PinBrazilianLocale();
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

namespace {

// What the error dialog showed.
struct ErrorSeen
{
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
};

std::unique_ptr<ModalAnswerer> ErrorAnswerer(ErrorSeen& seen)
{
    return std::make_unique<ModalAnswerer>([&seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        seen = {box->text(), box->icon(), box->textFormat()};
        box->button(QMessageBox::Ok)->click();
    });
}

} // namespace

void TestStartup::errorStopsAtHandlerEdge()
{
    TForm_KSN_Vodav19 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // A handler behind the edge that every handler of the window has; the text is shown as it
    // stands, never as markup.
    const QString message = u"<b>Falha</b> na comunicação & servidor"_s;
    auto failing = connect(form.termo_aceite, &QCheckBox::toggled, this,
                           Edge([message] { throw Exception(message); }));

    const QPoint onBox(8, form.termo_aceite->height() / 2);
    ErrorSeen seen;
    auto answer = ErrorAnswerer(seen);
    QTest::mouseClick(form.termo_aceite, Qt::LeftButton, {}, onBox);
    // Shown once the click has been handled, not inside it.
    QVERIFY(!answer->answered());
    QVERIFY(form.termo_aceite->isChecked());
    QTRY_VERIFY(answer->answered());
    QCOMPARE(seen.text, message);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.format, Qt::PlainText);

    // The window goes on taking input.
    disconnect(failing);
    QVERIFY(form.isVisible());
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::mouseClick(form.termo_aceite, Qt::LeftButton, {}, onBox);
    QVERIFY(!form.termo_aceite->isChecked());
    form.TabControl1->setCurrentWidget(form.TabItem2);
    form.crm->setFocus();
    QTest::keyClicks(form.crm, u"123-rj"_s);
    QCOMPARE(form.crm->text(), u"123-RJ"_s);
}

void TestStartup::errorReachingTheLoopShowsDialog()
{
    // The application object is the backstop for an error that no edge caught.
    class Failing final : public QObject
    {
    public:
        bool event(QEvent* event) override
        {
            if (event->type() == QEvent::User)
                throw Exception(u"Falha sem tratamento"_s);
            return QObject::event(event);
        }
    } failing;
    ErrorSeen seen;
    auto answer = ErrorAnswerer(seen);
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QTRY_VERIFY(answer->answered());
    QCOMPARE(seen.text, u"Falha sem tratamento"_s);
    QCOMPARE(seen.format, Qt::PlainText);
}

void TestStartup::qtTextsInPortuguese()
{
    // What the program's entry installs for the user's locale.
    InstallQtTranslations(*qApp, QLocale(QLocale::Portuguese, QLocale::Brazil));
    TForm_KSN_Vodav19 form;
    const std::unique_ptr<QMenu> menu(form.crm->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text().section(u'\t', 0, 0).remove(u'&');
    QVERIFY2(texts.contains(u"Desfazer"_s) && texts.contains(u"Colar"_s) &&
                 texts.contains(u"Selecionar tudo"_s),
             qPrintable(texts.join(u", "_s)));

    QMessageBox box(QMessageBox::Question, u"t"_s, u"m"_s, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove(u'&'), u"Sim"_s);
    QCOMPARE(box.button(QMessageBox::No)->text().remove(u'&'), u"Não"_s);
}

void TestStartup::executableRuns()
{
    // The built program comes up and stays up until it is closed. Its settings name a server
    // that is not there, and there is no credential store: the user's own are left alone.
    IsolatedProgram isolated;
    QVERIFY(isolated.Start("http://127.0.0.1:1" + QByteArray::fromStdString(RegistryBasePath)));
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

VODAV19_TEST_MAIN(TestStartup)

#include "tst_startup.moc"
