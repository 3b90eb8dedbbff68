// The version check at start-up, against the stand-in registry on 127.0.0.1: the window's
// components, the outdated-version message, the block flag, and every failure letting the program
// go on.
#include "RegistryStub.h"
#include "forms/uVodav19.h"
#include "lib/uVodav19MessageBox.h"
#include "platform/RestComponents.h"
#include "support/IsolatedProgram.h"
#include "support/MessageBoxReader.h"
#include "support/RegistryFixture.h"
#include "support/TestConstants.h"
#include "support/TestMain.h"
#include "support/UnusedPort.h"
#include "support/XDisplay.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using registry_stub::RegistryStub;
using registry_stub::ScriptedAnswer;

namespace {

const QString Outdated = u"Essa versão está desatualizada, faça o download novamente."_s;

QByteArray Sistema(const char* valor, bool bloqueia)
{
    return QByteArrayLiteral(R"({"id":1,"config":"versao","valor":")") + valor +
           R"(","bloqueia_versao_anterior":)" + (bloqueia ? "true" : "false") + "}";
}

} // namespace

class TestVersionCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void components();
    void outcomes_data();
    void outcomes();
    void refusedConnectionGoesOn();
    void timeOutGoesOn();
    void blockedExecutableEnds_data();
    void blockedExecutableEnds();
    void windowOnScreenBeforeSlowCheck();

private:
    // Shows the window; every message box is read and closed with its "Ok" button.
    void Start();

    std::unique_ptr<RegistryStub> m_stub;
    std::unique_ptr<TForm_KSN_Vodav19> m_form;
    // What happened during the start-up, in order: "message" and "end".
    QStringList m_events;
    QString m_caption;
    QString m_message;
};

void TestVersionCheck::initTestCase()
{
    PinBrazilianLocale();
}

void TestVersionCheck::init()
{
    m_stub = StubForTestAccount();
    QVERIFY(m_stub->Start() > 0);
    m_form = WindowOnRegistry(*m_stub, RegistryUser, RegistryPassword);
    m_form->SetProcessEnd([this] { m_events << u"end"_s; });
    m_events.clear();
    m_caption.clear();
    m_message.clear();
}

void TestVersionCheck::cleanup()
{
    TRESTRequest::SetResetTimeouts(TRESTRequest::DefaultConnectTimeoutMs,
                                   TRESTRequest::DefaultReadTimeoutMs);
    m_form.reset();
    m_stub.reset();
}

void TestVersionCheck::Start()
{
    SeenBox seen;
    ModalAnswerer answer = AnswerMessageBox(seen, [this, &seen](TfrmMessageBox* box) {
        m_events << u"message"_s;
        m_caption = seen.caption;
        m_message = seen.message;
        QVERIFY(!seen.leftShown);
        QCOMPARE(seen.right, u"Ok"_s);
        box->btn2Click();
    });
    // The check runs once the window is on screen, before the window counts as exposed.
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestVersionCheck::components()
{
    // Children of the window under their names, linked as every exchange expects.
    auto* client = m_form->findChild<TRESTClient*>(u"RESTClient1"_s);
    auto* request = m_form->findChild<TRESTRequest*>(u"RESTRequest1"_s);
    auto* response = m_form->findChild<TRESTResponse*>(u"RESTResponse1"_s);
    auto* auth = m_form->findChild<THTTPBasicAuthenticator*>(u"HTTPBasicAuthenticator1"_s);
    QVERIFY(client && request && response && auth);
    QCOMPARE(client, m_form->RESTClient1);
    QCOMPARE(request, m_form->RESTRequest1);
    QCOMPARE(response, m_form->RESTResponse1);
    QCOMPARE(auth, m_form->HTTPBasicAuthenticator1);
    QCOMPARE(client->Authenticator(), auth);
    QCOMPARE(request->Client(), client);
    QCOMPARE(request->Response(), response);
    QCOMPARE(auth->Username(), RegistryUser);
    QVERIFY(!m_form->Paciente);
}

void TestVersionCheck::outcomes_data()
{
    // status 0: the stand-in serves `body` as its system record, behind its credential check;
    // otherwise `body` is the whole answer, given with that status.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("events");

    const QStringList none;
    const QStringList end{u"end"_s};
    const QStringList message{u"message"_s};
    const QStringList messageThenEnd{u"message"_s, u"end"_s};

    QTest::newRow("same version, not blocked") << 0 << Sistema("1.1.0", false) << none;
    QTest::newRow("same version, blocked") << 0 << Sistema("1.1.0", true) << end;
    QTest::newRow("other version, not blocked") << 0 << Sistema("1.1.1", false) << message;
    QTest::newRow("other version, blocked") << 0 << Sistema("1.1.1", true) << messageThenEnd;
    QTest::newRow("shorter version") << 0 << Sistema("1.1", false) << message;
    QTest::newRow("version with trailing blank") << 0 << Sistema("1.1.0 ", true) << messageThenEnd;
    QTest::newRow("empty version") << 0 << Sistema("", false) << message;
    QTest::newRow("no block flag") << 0 << QByteArray(R"({"id":1,"valor":"1.1.0"})") << none;

    // No record, or a failure: go on without a word.
    QTest::newRow("500 with a blocking record")
        << 500 << R"({"result":[[)" + Sistema("0.9", true) + "]]}" << none;
    QTest::newRow("503 empty") << 503 << QByteArray() << none;
    QTest::newRow("empty answer") << 200 << QByteArray() << none;
    QTest::newRow("null") << 200 << QByteArray("null") << none;
    QTest::newRow("wrapper around null") << 200 << QByteArray(R"({"result":[[null]]})") << none;
    QTest::newRow("wrapper around nothing") << 200 << QByteArray(R"({"result":[[]]})") << none;
    QTest::newRow("404 HTML page")
        << 404 << QByteArray("<html><body>Not Found</body></html>") << none;
    QTest::newRow("not an object") << 200 << QByteArray(R"({"result":[[[1,2]]]})") << none;
    QTest::newRow("true given to the version") << 200 << QByteArray(R"({"valor":true})") << none;
}

void TestVersionCheck::outcomes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, events);

    if (status == 0) {
        m_stub->Seed({{"sistema", registry_stub::Json::parse(body.toStdString())}});
    } else {
        ScriptedAnswer answer;
        answer.status = status;
        answer.body = body.toStdString();
        answer.contentType = body.startsWith('<') ? "text/html" : "application/json";
        m_stub->Enqueue(answer);
    }

    Start();

    QCOMPARE(m_events, events);
    if (events.contains(u"message"_s)) {
        QCOMPARE(m_caption, u"Versão desatualizada"_s);
        QCOMPARE(m_message, Outdated);
    }
    QCOMPARE(m_form->lblVersao->text(), u"Versão: 1.1.0"_s);
    // Ended before the consent tab is made active; otherwise the window is ready on it.
    QCOMPARE(m_form->TabControl1->currentWidget(),
             events.contains(u"end"_s) ? m_form->TabItem2 : m_form->TabItem1);

    const auto requests = m_stub->Requests();
    QCOMPARE(requests.size(), size_t(1));
    QCOMPARE(requests[0].method, std::string("GET"));
    QCOMPARE(requests[0].target, RegistryBasePath + "/Sistema/1");
}

void TestVersionCheck::refusedConnectionGoesOn()
{
    const quint16 port = UnusedLocalPort();
    m_form->SetRegistrySettings(
        {u"127.0.0.1:%1"_s.arg(port) + QString::fromStdString(RegistryBasePath), RegistryUser,
         RegistryPassword});

    Start();
    QVERIFY(m_events.isEmpty());
    QCOMPARE(m_form->TabControl1->currentWidget(), m_form->TabItem1);
}

void TestVersionCheck::timeOutGoesOn()
{
    // The answer, a blocking record, would come long after the 300 ms limit: the check gives up
    // at the limit and the program goes on. A check that waited for it would end the program.
    TRESTRequest::SetResetTimeouts(2000, 300);
    ScriptedAnswer slow;
    slow.delay = std::chrono::milliseconds(60000);
    slow.body = R"({"result":[[)" + Sistema("0.9", true).toStdString() + "]]}";
    m_stub->Enqueue(slow);

    QElapsedTimer clock;
    clock.start();
    Start();
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(m_events.isEmpty());
    QCOMPARE(m_form->TabControl1->currentWidget(), m_form->TabItem1);
}

void TestVersionCheck::blockedExecutableEnds_data()
{
    // What the settings file adds to the stand-in's address; commas and semicolons are part of
    // the address as written.
    QTest::addColumn<QByteArray>("suffix");
    QTest::newRow("address as given") << QByteArray();
    QTest::newRow("comma and semicolon in the address") << QByteArray(",x;y");
}

void TestVersionCheck::blockedExecutableEnds()
{
    // The real program, with its settings in a temporary config folder and no credential store,
    // ends with status 0 once the blocking answer is in (before the consent tab, as outcomes()
    // shows on the window). The bound only tells "ended on the answer" from "waited for the
    // exchange's 30 s limit": a loaded machine starts and ends a sanitized build in seconds.
    QFETCH(QByteArray, suffix);
    RegistryStub stub;
    ScriptedAnswer blocking;
    blocking.body = WrappedAnswer(Sistema("1.1.0", true).toStdString());
    stub.Enqueue(blocking);
    QVERIFY(stub.Start() > 0);
    IsolatedProgram isolated;
    QVERIFY(isolated.Start(QByteArray::fromStdString(stub.BaseAddress()) + suffix));
    QProcess& program = isolated.Process;
    QVERIFY2(program.waitForFinished(20000), "the blocked program keeps running");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    const auto requests = stub.Requests();
    QCOMPARE(requests.size(), size_t(1));
    QCOMPARE(requests[0].target, RegistryBasePath + suffix.toStdString() + "/Sistema/1");
}

void TestVersionCheck::windowOnScreenBeforeSlowCheck()
{
    // The real program on a display of its own, against a registry that takes 6 s to answer the
    // check: the window is on screen and painted while the check waits, and the outdated-version
    // message comes over it with the answer.
    XDisplay display;
    if (!display.Start())
        QSKIP("no Xvfb");
    RegistryStub stub;
    ScriptedAnswer slow;
    const auto delay = std::chrono::milliseconds(6000);
    slow.delay = delay;
    slow.body = WrappedAnswer(Sistema("1.0.9", false).toStdString());
    stub.Enqueue(slow);
    QVERIFY(stub.Start() > 0);

    IsolatedProgram isolated;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(isolated.Start(QByteArray::fromStdString(stub.BaseAddress()), display.Name()));
    const QString title = u"Quilvane KSN COVID-19"_s;
    const QString outdated = u"Versão desatualizada"_s;
    // How soon the window appears depends on the machine (a sanitized build on a busy one takes
    // seconds to start); that it is painted before the answer does not.
    QVERIFY(QTest::qWaitFor([&] { return display.ShowsPaintedWindow(title); }, 60000));
    const qint64 windowShown = clock.elapsed();
    QVERIFY2(!display.ShowsWindow(outdated), "the window came only with the answer");
    QVERIFY(QTest::qWaitFor([&] { return display.ShowsWindow(outdated); }, 60000));
    const qint64 messageShown = clock.elapsed();
    qInfo("window on screen after %lld ms, outdated-version message after %lld ms", windowShown,
          messageShown);
    QVERIFY2(messageShown >= delay.count(), qPrintable(QString::number(messageShown)));
    QVERIFY(display.ShowsPaintedWindow(title));
    QCOMPARE(stub.Requests().size(), size_t(1));

    isolated.Process.kill();
    QVERIFY(isolated.Process.waitForFinished());
}

VODAV19_TEST_MAIN(TestVersionCheck)

#include "tst_versioncheck.moc"
