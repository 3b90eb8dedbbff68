// The REST layer and the registry exchanges, against the stand-in registry on 127.0.0.1.
#include "RegistryStub.h"
#include "model/uClassVodav19.h"
#include "model/uClassVodav19JsonString.h"
#include "model/uClassVodav19Sistema.h"
#include "platform/CredentialScope.h"
#include "platform/Exceptions.h"
#include "platform/RestComponents.h"
#include "registry/RegistryAddress.h"
#include "registry/RegistryAnswer.h"
#include "registry/RegistryExchange.h"
#include "registry/RegistryOperations.h"
#include "support/TestConstants.h"
#include "support/UnusedPort.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <clocale>
#include <memory>
#include <optional>

using registry_stub::Fault;
using registry_stub::RecordedRequest;
using registry_stub::RegistryStub;
using registry_stub::ScriptedAnswer;
using Method = TRESTRequest::TRESTRequestMethod;

Q_DECLARE_METATYPE(registry_stub::Fault)

namespace {

const QString User = QStringLiteral("médico");
const QString Password = QStringLiteral("s3nh@:secreta");

QString ToQ(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

class TestRest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addressFormation_data();
    void addressFormation();
    void pathAsSent_data();
    void pathAsSent();
    void invalidAddressRaises_data();
    void invalidAddressRaises();
    void dotSegmentRaises_data();
    void dotSegmentRaises();

    void headersExact_data();
    void headersExact();
    void emptyCredentialsStillSent();
    void challengeIsNotRetried();
    void cookiesAreNeitherKeptNorSent();
    void bodyIsUtf8WithoutBom_data();
    void bodyIsUtf8WithoutBom();

    void unwrap_data();
    void unwrap();
    void answersBelow500Return_data();
    void answersBelow500Return();
    void serverErrorRaises_data();
    void serverErrorRaises();
    void refusedConnectionRaises_data();
    void refusedConnectionRaises();
    void systemErrorsStayEnglish_data();
    void systemErrorsStayEnglish();
    void refusedWorkerRaisesAtOnce();
    void slowAnswerTimesOut();
    void faultRaisesAfterOneRequest_data();
    void faultRaisesAfterOneRequest();
    void interimAnswerIsNotTheAnswer_data();
    void interimAnswerIsNotTheAnswer();
    void statusIsTheStatusLines_data();
    void statusIsTheStatusLines();
    void overlongHeaderLineSaysSo();
    void wholeAnswerWithinTheLimit_data();
    void wholeAnswerWithinTheLimit();
    void refusedAccountOnLookups_data();
    void refusedAccountOnLookups();
    void redirectFollowed_data();
    void redirectFollowed();
    void redirectLoopStopsAtTheLimit();
    void redirectToOtherServerDropsCredentials();
    void credentialsFollowOnlyToTheSameServer_data();
    void credentialsFollowOnlyToTheSameServer();
    void redirectNeverSendsTheTargetsUserInfo_data();
    void redirectNeverSendsTheTargetsUserInfo();
    void redirectsShareOneAnswerLimit();
    void charsetDecoding_data();
    void charsetDecoding();

    void resetToDefaults();
    void stubResources();

private:
    // The error a GET of the system record raises, or nothing when it raises none.
    std::optional<ERESTError> SystemRecordError();

    std::string Suffix(const RecordedRequest& request) const;

    std::unique_ptr<RegistryStub> m_stub;
    std::unique_ptr<QObject> m_owner;
    TRESTClient* m_client = nullptr;
    TRESTRequest* m_request = nullptr;
    TRESTResponse* m_response = nullptr;
    THTTPBasicAuthenticator* m_auth = nullptr;
    std::unique_ptr<RegistryExchange> m_exchange;
};

void TestRest::init()
{
    m_stub = std::make_unique<RegistryStub>(
        registry_stub::Options{RegistryBasePath, User.toStdString(), Password.toStdString()});
    QVERIFY(m_stub->Start() > 0);

    // Owned the way the window owns them: children of one parent.
    m_owner = std::make_unique<QObject>();
    m_client = new TRESTClient(m_owner.get());
    m_request = new TRESTRequest(m_owner.get());
    m_response = new TRESTResponse(m_owner.get());
    m_auth = new THTTPBasicAuthenticator(m_owner.get());
    m_auth->SetUsername(User);
    m_auth->SetPassword(Password);
    m_client->SetAuthenticator(m_auth);
    m_request->SetClient(m_client);
    m_request->SetResponse(m_response);
    m_exchange = std::make_unique<RegistryExchange>(*m_client, *m_request, *m_response,
                                                    ToQ(m_stub->BaseAddress()));
}

void TestRest::cleanup()
{
    TRESTRequest::SetResetTimeouts(TRESTRequest::DefaultConnectTimeoutMs,
                                   TRESTRequest::DefaultReadTimeoutMs);
    TRESTRequest::SetWorkerStart({});
    m_exchange.reset();
    m_owner.reset();
    m_stub.reset();
}

std::string TestRest::Suffix(const RecordedRequest& request) const
{
    const std::string& base = RegistryBasePath;
    if (request.target.compare(0, base.size(), base) != 0)
        return "<outside base path> " + request.target;
    return request.target.substr(base.size());
}

std::optional<ERESTError> TestRest::SystemRecordError()
{
    try {
        m_exchange->Get(QStringLiteral("/Sistema/1"));
    } catch (const ERESTError& e) {
        return e;
    }
    return std::nullopt;
}

// --- Address --------------------------------------------------------------------------------

void TestRest::addressFormation_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("fixedPath");
    QTest::addColumn<QString>("segment");
    QTest::addColumn<QString>("expected");

    const QString b = QStringLiteral("http://h:81/datasnap/rest/ZuravOrevaror");
    QTest::newRow("plain") << b << "/Sistema/1" << QString() << b + "/Sistema/1";
    QTest::newRow("trailing slash") << b + "/"
                                    << "/Sistema/1" << QString() << b + "/Sistema/1";
    QTest::newRow("blanks and slash") << " \t" + b + "/  "
                                      << "/Sistema/1" << QString() << b + "/Sistema/1";
    QTest::newRow("only one slash dropped") << b + "//"
                                            << "/Sistema/1" << QString() << b + "//Sistema/1";
    QTest::newRow("no scheme") << "h:81/datasnap/rest/ZuravOrevaror"
                               << "/Sistema/1" << QString() << b + "/Sistema/1";
    QTest::newRow("https kept") << "https://h/x"
                                << "/Sistema/1" << QString() << "https://h/x/Sistema/1";
    QTest::newRow("crm with blank") << b << "/Medico/"
                                    << "12345 SP" << b + "/Medico/12345%20SP";
    QTest::newRow("crm with slash") << b << "/Medico/"
                                    << "123/SP" << b + "/Medico/123%2FSP";
    QTest::newRow("trailing blanks dropped") << b << "/Medico/"
                                             << "123-SP  " << b + "/Medico/123-SP";
    QTest::newRow("leading blank kept") << b << "/Medico/"
                                        << " 1" << b + "/Medico/%201";
    QTest::newRow("blanks only") << b << "/Medico/"
                                 << "   " << b + "/Medico";
    QTest::newRow("empty") << b << "/Cadastro/"
                           << "" << b + "/Cadastro";
    QTest::newRow("cpf unchanged") << b << "/Cadastro/"
                                   << "123.456.789-09" << b + "/Cadastro/123.456.789-09";
    QTest::newRow("unreserved kept") << b << "/Medico/"
                                     << "aZ09-._~" << b + "/Medico/aZ09-._~";
    QTest::newRow("utf-8 bytes upper hex")
        << b << "/Medico/" << QStringLiteral("São?#%") << b + "/Medico/S%C3%A3o%3F%23%25";
}

void TestRest::addressFormation()
{
    QFETCH(QString, base);
    QFETCH(QString, fixedPath);
    QFETCH(QString, segment);
    QFETCH(QString, expected);
    const QString address = segment.isNull() ? RegistryAddress(base, fixedPath)
                                             : RegistryAddress(base, fixedPath, segment);
    QCOMPARE(address, expected);
}

void TestRest::pathAsSent_data()
{
    QTest::addColumn<QString>("baseForm");
    QTest::addColumn<QString>("fixedPath");
    QTest::addColumn<QString>("segment");
    QTest::addColumn<QString>("expected");

    QTest::newRow("version check") << "%1"
                                   << "/Sistema/1" << QString() << "/Sistema/1";
    QTest::newRow("base ending in slash") << "%1/"
                                          << "/Sistema/1" << QString() << "/Sistema/1";
    QTest::newRow("base with blanks, no scheme") << "  %1/ "
                                                 << "/Sistema/1" << QString() << "/Sistema/1";
    QTest::newRow("12345 SP") << "%1"
                              << "/Medico/"
                              << "12345 SP"
                              << "/Medico/12345%20SP";
    QTest::newRow("123/SP") << "%1"
                            << "/Medico/"
                            << "123/SP"
                            << "/Medico/123%2FSP";
    QTest::newRow("blanks only") << "%1"
                                 << "/Medico/"
                                 << "   "
                                 << "/Medico";
    QTest::newRow("cpf as shown") << "%1"
                                  << "/Cadastro/"
                                  << "123.456.789-09"
                                  << "/Cadastro/123.456.789-09";
    QTest::newRow("three dots") << "%1"
                                << "/Medico/"
                                << "..."
                                << "/Medico/...";
    QTest::newRow("escapes of letters kept")
        << "%1"
        << "/Medico/" << QStringLiteral("Ú%2F") << "/Medico/%C3%9A%252F";
}

void TestRest::pathAsSent()
{
    QFETCH(QString, baseForm);
    QFETCH(QString, fixedPath);
    QFETCH(QString, segment);
    QFETCH(QString, expected);

    QString base = ToQ(m_stub->BaseAddress());
    if (baseForm.startsWith(QLatin1Char(' ')))
        base.remove(QStringLiteral("http://"));
    m_exchange->SetBaseAddress(baseForm.arg(base));

    if (segment.isNull())
        m_exchange->Get(fixedPath);
    else
        m_exchange->Get(fixedPath, segment);

    const auto requests = m_stub->Requests();
    QCOMPARE(requests.size(), size_t(1));
    QCOMPARE(requests[0].method, std::string("GET"));
    QCOMPARE(ToQ(Suffix(requests[0])), expected);
}

void TestRest::invalidAddressRaises_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("empty") << "";
    QTest::newRow("other scheme") << "file:///etc/passwd";
    QTest::newRow("no host") << "http:///datasnap";
    QTest::newRow("credentials in address") << "ftp://joao:segredo@host/x";
}

void TestRest::invalidAddressRaises()
{
    QFETCH(QString, address);
    m_exchange->SetBaseAddress(address);
    const std::optional<ERESTError> error = SystemRecordError();
    QVERIFY(error);
    QVERIFY(!error->Message().contains(QLatin1String("segredo")));
    QCOMPARE(error->StatusCode(), 0);
    QVERIFY(m_stub->Requests().empty());
}

// The HTTP client resolves a "." or ".." segment against the path before sending, which would
// address another resource than the one named.
void TestRest::dotSegmentRaises_data()
{
    QTest::addColumn<QString>("segment");
    QTest::newRow("..") << "..";
    QTest::newRow(".") << ".";
    QTest::newRow("dot and trailing blanks") << ".  ";
}

void TestRest::dotSegmentRaises()
{
    QFETCH(QString, segment);
    QVERIFY_THROWS_EXCEPTION(ERESTError, m_exchange->Get(QStringLiteral("/Medico/"), segment));
    QVERIFY_THROWS_EXCEPTION(ERESTError,
                             m_exchange->Send(Method::rmPOST, QStringLiteral("/Cadastro/"), segment,
                                              QStringLiteral("{}")));
    QVERIFY(m_stub->Requests().empty());
}

// --- What goes on the wire -----------------------------------------------------------------

void TestRest::headersExact_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("bodyBytes");
    QTest::newRow("GET") << int(Method::rmGET) << 0;
    QTest::newRow("PUT") << int(Method::rmPUT) << 8;
    QTest::newRow("POST") << int(Method::rmPOST) << 8;
    // HTTP clients add "Expect: 100-continue" to larger bodies and wait for a go-ahead.
    QTest::newRow("PUT of 4 KB") << int(Method::rmPUT) << 4096;
}

void TestRest::headersExact()
{
    QFETCH(int, method);
    QFETCH(int, bodyBytes);
    const Method m = Method(method);
    QString body = QStringLiteral(R"({"id":0})");
    if (bodyBytes > body.size())
        body = QStringLiteral(R"({"id":0,"medico":"%1"})")
                   .arg(QString(bodyBytes - body.size() - 12, u'x'));
    if (m == Method::rmGET)
        m_exchange->Get(QStringLiteral("/Sistema/1"));
    else if (m == Method::rmPUT)
        m_exchange->Send(m, QStringLiteral("/Cadastro"), body);
    else
        m_exchange->Send(m, QStringLiteral("/Cadastro/"), QStringLiteral("1"), body);

    const auto requests = m_stub->Requests();
    QCOMPARE(requests.size(), size_t(1));
    const RecordedRequest& r = requests[0];

    const QByteArray credentials = (User + ":" + Password).toUtf8().toBase64();
    QCOMPARE(ToQ(r.Header("Authorization")), "Basic " + QString::fromLatin1(credentials));
    QCOMPARE(r.Header("Accept"),
             std::string("application/json, text/plain; q=0.9, text/html;q=0.8,"));
    QCOMPARE(r.Header("Accept-Charset"), std::string("utf-8, *;q=0.8"));
    QVERIFY(r.target.find('?') == std::string::npos);

    // Only these reach the server: Host and User-Agent from the HTTP client, Content-Length with
    // a body. No Accept-Encoding, Accept-Language, Expect or Connection.
    QStringList names;
    for (const auto& header : r.headers)
        names << ToQ(header.first).toLower();
    names.sort();
    QStringList expected = {"accept", "accept-charset", "authorization", "host", "user-agent"};
    if (m != Method::rmGET) {
        QCOMPARE(r.Header("Content-Type"), std::string("application/json"));
        QCOMPARE(r.Header("Content-Length"), std::to_string(body.toUtf8().size()));
        QCOMPARE(ToQ(r.body), body);
        expected << "content-length"
                 << "content-type";
    }
    expected.sort();
    QCOMPARE(names, expected);
}

void TestRest::emptyCredentialsStillSent()
{
    RegistryStub open(registry_stub::Options{RegistryBasePath, "", ""});
    QVERIFY(open.Start() > 0);
    m_auth->SetUsername(QString());
    m_auth->SetPassword(QString());
    m_exchange->SetBaseAddress(ToQ(open.BaseAddress()));

    const QString text = m_exchange->Get(QStringLiteral("/Sistema/1"));
    QCOMPARE(m_response->StatusCode(), 200);
    QVERIFY(text.contains(QLatin1String("\"valor\":\"1.1.0\"")));
    QCOMPARE(open.Requests().at(0).Header("Authorization"), std::string("Basic Og=="));
}

void TestRest::challengeIsNotRetried()
{
    m_auth->SetPassword(QStringLiteral("wrong"));
    const QString text = m_exchange->Get(QStringLiteral("/Medico/"), QStringLiteral("1-SP"));
    QCOMPARE(m_response->StatusCode(), 401);
    QVERIFY(text.contains(QLatin1String("<html>")));
    QCOMPARE(m_stub->Requests().size(), size_t(1));
}

void TestRest::cookiesAreNeitherKeptNorSent()
{
    ScriptedAnswer withCookie;
    withCookie.body = R"({"result":[[null]]})";
    withCookie.headers = {{"Set-Cookie", "session=abc; Path=/"}};
    m_stub->Enqueue(withCookie);
    m_exchange->Get(QStringLiteral("/Sistema/1"));
    m_exchange->Get(QStringLiteral("/Sistema/1"));

    const auto requests = m_stub->Requests();
    QCOMPARE(requests.size(), size_t(2));
    QVERIFY(!requests[1].HasHeader("Cookie"));
}

void TestRest::bodyIsUtf8WithoutBom_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // The writer escapes every letter outside ASCII, so its documents travel byte for byte.
    QTest::newRow("escaped document stays ASCII")
        << QStringLiteral(R"({"medico":"Jo\u00E3o \/ Z\u00E9"})")
        << QByteArray(R"({"medico":"Jo\u00E3o \/ Z\u00E9"})");
    QTest::newRow("raw text as UTF-8, no BOM")
        << QStringLiteral("{\"medico\":\"João\"}") << QByteArray("{\"medico\":\"Jo\xC3\xA3o\"}");
}

void TestRest::bodyIsUtf8WithoutBom()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const int status = m_exchange->Send(Method::rmPUT, QStringLiteral("/JsonString"), text);
    QCOMPARE(status, 200);
    const auto requests = m_stub->Requests();
    QCOMPARE(requests.size(), size_t(1));
    QCOMPARE(requests[0].method, std::string("PUT"));
    QCOMPARE(ToQ(Suffix(requests[0])), QStringLiteral("/JsonString"));
    QCOMPARE(QByteArray::fromStdString(requests[0].body), bytes);
}

// --- What comes back -------------------------------------------------------------------------

void TestRest::unwrap_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("expected");

    QTest::newRow("wrapped object, blanks and breaks around")
        << " \r\n\t{\"result\":[[{\"id\":5}]]}\r\n "
        << "{\"id\":5}";
    QTest::newRow("capital key") << "{\"RESULT\":[[{\"id\":5}]]}"
                                 << "{\"id\":5}";
    QTest::newRow("mixed case") << "{\"ReSuLt\":[[null]]}"
                                << "null";
    QTest::newRow("inside a value") << "{\"result\":[[{\"a\":\"x]]}y\"}]]}"
                                    << "{\"a\":\"xy\"}";
    QTest::newRow("blanks inside wrapper not recognised") << "{ \"result\" : [[{\"id\":5}]] }"
                                                          << "{ \"result\" : [[{\"id\":5}]] }";
    QTest::newRow("empty result") << "{\"result\":[[]]}"
                                  << "";
    QTest::newRow("empty text") << ""
                                << "";
    QTest::newRow("blanks only") << " \n "
                                 << "";
    QTest::newRow("one pass, left to right") << "{\"result\":[{\"result\":[[["
                                             << "{\"result\":[[";
    QTest::newRow("no overlap") << "]]]}}"
                                << "]}";
    QTest::newRow("inner blanks kept") << "{\"result\":[[ {\"id\":1} ]]}"
                                       << " {\"id\":1} ";
}

void TestRest::unwrap()
{
    QFETCH(QString, content);
    QFETCH(QString, expected);
    QCOMPARE(UnwrapAnswer(content), expected);
}

void TestRest::answersBelow500Return_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");

    QTest::newRow("404 empty") << 404 << ""
                               << ""
                               << "";
    QTest::newRow("404 wrapped null") << 404 << "application/json"
                                      << "{\"result\":[[null]]}"
                                      << "null";
    QTest::newRow("404 html") << 404 << "text/html"
                              << "<html><body>Not Found</body></html>"
                              << "<html><body>Not Found</body></html>";
    QTest::newRow("401 html") << 401 << "text/html"
                              << "<html>Unauthorized</html>"
                              << "<html>Unauthorized</html>";
    QTest::newRow("204") << 204 << ""
                         << ""
                         << "";
    QTest::newRow("499 record") << 499 << "application/json"
                                << "{\"result\":[[{\"id\":2}]]}"
                                << "{\"id\":2}";
}

void TestRest::answersBelow500Return()
{
    QFETCH(int, status);
    QFETCH(QString, contentType);
    QFETCH(QString, body);
    QFETCH(QString, expected);

    ScriptedAnswer answer;
    answer.status = status;
    answer.contentType = contentType.toStdString();
    answer.body = body.toStdString();
    m_stub->Enqueue(answer);

    QCOMPARE(m_exchange->Get(QStringLiteral("/Cadastro/"), QStringLiteral("1")), expected);
    QCOMPARE(m_response->StatusCode(), status);
}

void TestRest::serverErrorRaises_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");
    QTest::newRow("500 with a record") << 500 << "Internal Server Error";
    QTest::newRow("503") << 503 << "Service Unavailable";
}

void TestRest::serverErrorRaises()
{
    QFETCH(int, status);
    QFETCH(QString, reason);

    ScriptedAnswer answer;
    answer.status = status;
    answer.body = R"({"result":[[{"id":5,"valor":"1.1.0"}]]})";
    m_stub->Enqueue(answer);
    m_stub->Enqueue(answer);

    for (const bool get : {true, false}) {
        try {
            if (get)
                m_exchange->Get(QStringLiteral("/Sistema/1"));
            else
                m_exchange->Send(Method::rmPUT, QStringLiteral("/Cadastro"), "{}");
            QFAIL("no error raised");
        } catch (const ERESTError& e) {
            QCOMPARE(e.StatusCode(), status);
            QVERIFY2(e.Message().contains(QString::number(status)), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(reason), qPrintable(e.Message()));
            QVERIFY(!e.Message().contains(Password));
        }
    }
    QCOMPARE(m_stub->Requests().size(), size_t(2));
}

void TestRest::refusedConnectionRaises_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("IPv4") << "127.0.0.1";
    QTest::newRow("IPv6, in brackets") << "[::1]";
}

void TestRest::refusedConnectionRaises()
{
    QFETCH(QString, host);

    // A port that was free a moment ago and has no listener now.
    const quint16 port = UnusedLocalPort();
    const QString server = QStringLiteral("%1:%2").arg(host).arg(port);
    m_exchange->SetBaseAddress(server + QString::fromStdString(RegistryBasePath));

    const std::optional<ERESTError> error = SystemRecordError();
    QVERIFY(error);
    QCOMPARE(error->StatusCode(), 0);
    QVERIFY2(error->Message().contains(QLatin1String("server ") + server),
             qPrintable(error->Message()));
    // A machine without IPv6 refuses in other words.
    if (host == QLatin1String("127.0.0.1"))
        QVERIFY2(error->Message().endsWith(server + QLatin1String(": Connection refused")),
                 qPrintable(error->Message()));
    QVERIFY(!error->Message().contains(Password));
    QCOMPARE(m_response->StatusCode(), 0);
    QVERIFY(m_response->Content().isEmpty());
}

// The system's and libcurl's words for a failure come in the process's locale; the exchange's
// errors keep one language.
void TestRest::systemErrorsStayEnglish_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("words");
    QTest::newRow("connection refused") << true << ": Connection refused";
    QTest::newRow("reset during the answer") << false << ": Recv failure: Connection reset by peer";
}

void TestRest::systemErrorsStayEnglish()
{
    QFETCH(bool, refused);
    QFETCH(QString, words);

    const QByteArray previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "pt_BR.UTF-8"))
        QSKIP("The pt_BR.UTF-8 locale is not installed on this machine");
    const auto restore = qScopeGuard([&] { std::setlocale(LC_ALL, previous.constData()); });

    if (refused) {
        m_exchange->SetBaseAddress(QStringLiteral("127.0.0.1:%1").arg(UnusedLocalPort()) +
                                   QString::fromStdString(RegistryBasePath));
    } else {
        m_exchange->SetBaseAddress(ToQ(m_stub->FaultBaseAddress()));
        ScriptedAnswer reset;
        reset.fault = Fault::ResetDuringAnswer;
        reset.body = R"({"result":[[{"id":5}]]})";
        m_stub->Enqueue(reset);
    }
    const std::optional<ERESTError> error = SystemRecordError();
    QVERIFY(error);
    QVERIFY2(error->Message().endsWith(words), qPrintable(error->Message()));
}

// A worker thread the system refuses ends the exchange at once, and the next one goes on.
void TestRest::refusedWorkerRaisesAtOnce()
{
    // Below the smallest stack a thread may have: QThread::start fails as when the system is
    // out of threads or memory.
    TRESTRequest::SetWorkerStart([](QThread& thread) {
        thread.setStackSize(1);
        thread.start();
    });
    // A wait that never ends fails the test rather than hanging it.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(20000);
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^QThread::start")));

    const std::optional<ERESTError> error = SystemRecordError();
    QVERIFY(error);
    QCOMPARE(error->StatusCode(), 0);
    QVERIFY2(error->Message().contains(QLatin1String("refused a new thread")),
             qPrintable(error->Message()));
    QVERIFY(watchdog.isActive());
    QVERIFY(m_stub->Requests().empty());
    QCOMPARE(m_response->StatusCode(), 0);

    TRESTRequest::SetWorkerStart({});
    QVERIFY(m_exchange->Get(QStringLiteral("/Sistema/1")).contains(QLatin1String("1.1.0")));
}

void TestRest::slowAnswerTimesOut()
{
    TRESTRequest::SetResetTimeouts(2000, 300);
    ScriptedAnswer slow;
    // Far beyond the limit: ending before the answer shows the limit, however loaded the machine.
    slow.delay = std::chrono::milliseconds(20000);
    slow.body = R"({"result":[[null]]})";
    m_stub->Enqueue(slow);

    // Events go on being handled while the exchange waits, so the window is painted.
    bool ticked = false;
    QTimer::singleShot(50, this, [&ticked] { ticked = true; });
    QElapsedTimer clock;
    clock.start();
    const std::optional<ERESTError> error = SystemRecordError();
    QVERIFY(error);
    QCOMPARE(error->StatusCode(), 0);
    QVERIFY2(error->Message().contains(QLatin1String("time limit")), qPrintable(error->Message()));
    QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(ticked);

    // The next exchange is unaffected.
    QVERIFY(m_exchange->Get(QStringLiteral("/Sistema/1")).contains(QLatin1String("1.1.0")));
}

// Each request goes out once on its own connection: a server that breaks the exchange gets an
// error naming what happened, never the same request again.
void TestRest::faultRaisesAfterOneRequest_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("interimStatus");
    QTest::addColumn<QString>("error");

    const QString noAnswer = QStringLiteral("closed the connection without answering");
    const QString incomplete =
        QStringLiteral("closed the connection before the answer was complete");
    const QString tooLarge = QStringLiteral("larger than 16 MiB");
    QTest::newRow("closed after the request") << Fault::CloseAfterRequest << 0 << noAnswer;
    QTest::newRow("not HTTP") << Fault::NotHttp << 0
                              << QStringLiteral("Could not complete the exchange");
    QTest::newRow("102 then closed") << Fault::InterimThenClose << 102 << noAnswer;
    QTest::newRow("103 then closed") << Fault::InterimThenClose << 103 << noAnswer;
    QTest::newRow("fewer bytes than Content-Length") << Fault::ShortBody << 0 << incomplete;
    QTest::newRow("chunked, last chunk missing") << Fault::TruncatedChunked << 0 << incomplete;
    QTest::newRow("bad chunk size")
        << Fault::BadChunkSize << 0 << QStringLiteral("Could not complete the exchange");
    QTest::newRow("oversize, Content-Length") << Fault::Oversize << 0 << tooLarge;
    QTest::newRow("oversize, chunked") << Fault::Oversize << 1 << tooLarge;
}

void TestRest::faultRaisesAfterOneRequest()
{
    QFETCH(Fault, fault);
    QFETCH(int, interimStatus);
    QFETCH(QString, error);

    m_exchange->SetBaseAddress(ToQ(m_stub->FaultBaseAddress()));
    for (const Method method : {Method::rmGET, Method::rmPUT, Method::rmPOST}) {
        ScriptedAnswer answer;
        answer.fault = fault;
        answer.interimStatus = interimStatus;
        answer.body = R"({"result":[[null]]})";
        answer.oversizeBytes = 16 * 1024 * 1024 + 1;
        answer.oversizeChunked = interimStatus == 1;
        m_stub->Enqueue(answer);
        m_stub->ClearRequests();
        try {
            if (method == Method::rmGET)
                m_exchange->Get(QStringLiteral("/Cadastro/"), QStringLiteral("1"));
            else
                m_exchange->Send(method, QStringLiteral("/Cadastro"), QStringLiteral("{}"));
            QFAIL("no error raised");
        } catch (const ERESTError& e) {
            QCOMPARE(e.StatusCode(), 0);
            QVERIFY2(e.Message().contains(error), qPrintable(e.Message()));
            QVERIFY(!e.Message().contains(Password));
        }
        QCOMPARE(m_response->StatusCode(), 0);
        QVERIFY(m_response->Content().isEmpty());
        // Give a resent request time to arrive before counting.
        QTest::qWait(100);
        QCOMPARE(m_stub->Requests().size(), size_t(1));
    }
}

void TestRest::interimAnswerIsNotTheAnswer_data()
{
    QTest::addColumn<int>("interimStatus");
    QTest::newRow("102 Processing") << 102;
    QTest::newRow("103 Early Hints") << 103;
}

void TestRest::interimAnswerIsNotTheAnswer()
{
    QFETCH(int, interimStatus);
    m_exchange->SetBaseAddress(ToQ(m_stub->FaultBaseAddress()));

    ScriptedAnswer interim;
    interim.fault = Fault::InterimThenAnswer;
    interim.interimStatus = interimStatus;
    interim.body = R"({"result":[[{"id":7}]]})";
    m_stub->Enqueue(interim);
    ScriptedAnswer next;
    next.body = R"({"result":[[{"id":8}]]})";
    m_stub->Enqueue(next);
    ScriptedAnswer created = interim;
    created.status = 201;
    m_stub->Enqueue(created);

    // The final answer is read, and the next exchange gets its own answer, not one shifted along.
    QCOMPARE(m_exchange->Get(QStringLiteral("/Medico/"), QStringLiteral("1")),
             QStringLiteral(R"({"id":7})"));
    QCOMPARE(m_response->StatusCode(), 200);
    QCOMPARE(m_exchange->Get(QStringLiteral("/Medico/"), QStringLiteral("2")),
             QStringLiteral(R"({"id":8})"));
    QCOMPARE(m_exchange->Send(Method::rmPUT, QStringLiteral("/Cadastro"), QStringLiteral("{}")),
             201);
    QCOMPARE(m_stub->Requests().size(), size_t(3));
}

// The status is the first line of the final header block: a header line that reads like a
// status line, a folded one or a trailer never turns a failure into a success, or back.
void TestRest::statusIsTheStatusLines_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("rawLines");
    QTest::addColumn<QStringList>("trailers");
    QTest::addColumn<bool>("interim");

    const QStringList none;
    const QStringList lookalike = {"HTTP/1.1 201 Created: x"};
    const QStringList folded = {"X-Note: a", " HTTP/1.1 201 Created"};
    const QStringList trailer = {"HTTP/1.1 201 Created: x"};
    QTest::newRow("500, header line") << 500 << lookalike << none << false;
    QTest::newRow("500, folded line") << 500 << folded << none << false;
    QTest::newRow("500, trailer") << 500 << none << trailer << false;
    QTest::newRow("500 after 102, header line") << 500 << lookalike << none << true;
    QTest::newRow("404, header line") << 404 << lookalike << none << false;
    QTest::newRow("404, trailer") << 404 << none << trailer << false;
    QTest::newRow("200, line reading as 500")
        << 200 << QStringList{"HTTP/1.1 500 Internal Server Error: x"} << none << false;
}

void TestRest::statusIsTheStatusLines()
{
    QFETCH(int, status);
    QFETCH(QStringList, rawLines);
    QFETCH(QStringList, trailers);
    QFETCH(bool, interim);

    m_exchange->SetBaseAddress(ToQ(m_stub->FaultBaseAddress()));
    ScriptedAnswer answer;
    answer.status = status;
    answer.body = R"({"result":[[{"id":5}]]})";
    if (interim)
        answer.fault = Fault::InterimThenAnswer;
    for (const QString& line : rawLines)
        answer.rawHeaderLines.push_back(line.toStdString());
    for (const QString& line : trailers)
        answer.trailers.push_back(line.toStdString());
    m_stub->Enqueue(answer);

    try {
        const QString text = m_exchange->Get(QStringLiteral("/Cadastro/"), QStringLiteral("1"));
        QVERIFY2(status < 500, "no error raised");
        QCOMPARE(text, QStringLiteral(R"({"id":5})"));
    } catch (const ERESTError& e) {
        QVERIFY2(status >= 500, qPrintable(e.Message()));
        QCOMPARE(e.StatusCode(), status);
    }
    QCOMPARE(m_response->StatusCode(), status);
    QCOMPARE(m_response->ContentType(), QStringLiteral("application/json"));
    QCOMPARE(m_stub->Requests().size(), size_t(1));
}

void TestRest::overlongHeaderLineSaysSo()
{
    m_exchange->SetBaseAddress(ToQ(m_stub->FaultBaseAddress()));
    ScriptedAnswer answer;
    answer.rawHeaderLines = {"X-Long: " + std::string(200 * 1024, 'a')};
    m_stub->Enqueue(answer);
    const std::optional<ERESTError> error = SystemRecordError();
    QVERIFY(error);
    QCOMPARE(error->StatusCode(), 0);
    QVERIFY2(error->Message().contains(
                 QLatin1String("an answer header line is longer than libcurl accepts")),
             qPrintable(error->Message()));
    QCOMPARE(m_stub->Requests().size(), size_t(1));
}

// The answer limit holds for the whole answer: a server that keeps sending a byte now and then
// does not keep the exchange alive past it.
void TestRest::wholeAnswerWithinTheLimit_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("intervalMs");
    QTest::addColumn<bool>("inTime");
    // 12 s of answer against a 3 s limit, and 0.2 s of answer well within it.
    QTest::newRow("a byte every 200 ms, 60 bytes") << 60 << 200 << false;
    QTest::newRow("a byte every 20 ms, 10 bytes") << 10 << 20 << true;
}

void TestRest::wholeAnswerWithinTheLimit()
{
    QFETCH(int, bytes);
    QFETCH(int, intervalMs);
    QFETCH(bool, inTime);

    const int limitMs = 3000;
    TRESTRequest::SetResetTimeouts(5000, limitMs);
    m_exchange->SetBaseAddress(ToQ(m_stub->FaultBaseAddress()));
    ScriptedAnswer drip;
    drip.fault = Fault::Drip;
    drip.dripInterval = std::chrono::milliseconds(intervalMs);
    drip.body = std::string(size_t(bytes), ' ');
    m_stub->Enqueue(drip);

    QElapsedTimer clock;
    clock.start();
    try {
        m_exchange->Get(QStringLiteral("/Sistema/1"));
        QVERIFY2(inTime, "no error raised");
    } catch (const ERESTError& e) {
        QVERIFY2(!inTime, qPrintable(e.Message()));
        QVERIFY2(e.Message().contains(QLatin1String("time limit")), qPrintable(e.Message()));
        // Ended by the limit, not by the end of the answer 12 s away.
        QVERIFY2(clock.elapsed() >= limitMs && clock.elapsed() < 10000,
                 qPrintable(QString::number(clock.elapsed())));
    }
    QCOMPARE(m_stub->Requests().size(), size_t(1));
}

void TestRest::refusedAccountOnLookups_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QString>("message");

    const QString refused =
        QStringLiteral("O servidor de registro recusou o usuário ou a senha (HTTP %1).");
    for (const char* lookup : {"version", "doctor", "patient"}) {
        QTest::addRow("401, %s", lookup)
            << 401 << lookup << refused.arg(QLatin1String("401 Unauthorized"));
        QTest::addRow("403, %s", lookup)
            << 403 << lookup << refused.arg(QLatin1String("403 Forbidden"));
    }
}

void TestRest::refusedAccountOnLookups()
{
    QFETCH(int, status);
    QFETCH(QString, lookup);
    QFETCH(QString, message);

    RegistryOperations registry(*m_client, *m_request, *m_response, *m_auth);
    registry.SetSettings({ToQ(m_stub->BaseAddress()), User, QStringLiteral("errada")});
    if (status == 403) {
        ScriptedAnswer forbidden;
        forbidden.status = 403;
        forbidden.contentType = "text/html";
        forbidden.body = "<html><body>403</body></html>";
        m_stub->Enqueue(forbidden);
    }
    try {
        if (lookup == QLatin1String("version"))
            registry.VersionRecord();
        else if (lookup == QLatin1String("doctor"))
            registry.Doctor(QStringLiteral("12345-SP"));
        else
            registry.Patient(ValidCpf);
        QFAIL("no error raised");
    } catch (const ERESTError& e) {
        QCOMPARE(e.Message(), message);
        QCOMPARE(e.StatusCode(), status);
    }
    QCOMPARE(m_stub->Requests().size(), size_t(1));
}

void TestRest::redirectFollowed_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("finalMethod");
    QTest::addColumn<int>("finalStatus");

    QTest::newRow("302 GET") << 302 << int(Method::rmGET) << "Sistema/1"
                             << "GET" << 200;
    QTest::newRow("301 GET, absolute") << 301 << int(Method::rmGET) << "absolute"
                                       << "GET" << 200;
    QTest::newRow("307 PUT keeps method and body") << 307 << int(Method::rmPUT) << "JsonString"
                                                   << "PUT" << 200;
    QTest::newRow("308 POST keeps method and body") << 308 << int(Method::rmPOST) << "JsonString"
                                                    << "POST" << 200;
    // A moved registry or a web server sending http on elsewhere: the update must reach it.
    QTest::newRow("301 POST keeps method and body") << 301 << int(Method::rmPOST) << "JsonString"
                                                    << "POST" << 200;
    QTest::newRow("302 POST keeps method and body") << 302 << int(Method::rmPOST) << "JsonString"
                                                    << "POST" << 200;
    QTest::newRow("303 PUT continues as GET") << 303 << int(Method::rmPUT) << "Sistema/1"
                                              << "GET" << 200;
}

void TestRest::redirectFollowed()
{
    QFETCH(int, status);
    QFETCH(int, method);
    QFETCH(QString, target);
    QFETCH(QString, finalMethod);
    QFETCH(int, finalStatus);

    ScriptedAnswer moved;
    moved.status = status;
    moved.redirectTo = target == QLatin1String("absolute")
                           ? m_stub->BaseAddress() + "/Sistema/1"
                           : RegistryBasePath + "/" + target.toStdString();
    m_stub->Enqueue(moved);
    const std::string body = "{\"id\":0}";
    if (Method(method) == Method::rmPOST) {
        // The stub takes JSON logs by PUT only; answer the followed POST from the script.
        ScriptedAnswer ok;
        ok.body = R"({"result":[]})";
        m_stub->Enqueue(ok);
    }

    if (Method(method) == Method::rmGET) {
        const QString text = m_exchange->Get(QStringLiteral("/Medico/"), QStringLiteral("x"));
        QVERIFY(text.contains(QLatin1String("\"valor\":\"1.1.0\"")));
        QCOMPARE(m_response->StatusCode(), finalStatus);
    } else {
        QCOMPARE(m_exchange->Send(Method(method), QStringLiteral("/Cadastro"), ToQ(body)),
                 finalStatus);
    }

    const auto requests = m_stub->Requests();
    QCOMPARE(requests.size(), size_t(2));
    QCOMPARE(ToQ(requests[1].method), finalMethod);
    QCOMPARE(Suffix(requests[1]),
             "/" + (target == QLatin1String("absolute") ? "Sistema/1" : target.toStdString()));
    QCOMPARE(requests[1].Header("Authorization"), requests[0].Header("Authorization"));
    QVERIFY(!requests[1].Header("Authorization").empty());
    if (finalMethod == QLatin1String("GET")) {
        QVERIFY(requests[1].body.empty());
        QVERIFY(!requests[1].HasHeader("Content-Type"));
    } else {
        QCOMPARE(requests[1].body, body);
        QCOMPARE(requests[1].Header("Content-Type"), requests[0].Header("Content-Type"));
        QVERIFY(!requests[1].Header("Content-Type").empty());
    }
}

// A 302 repeats the POST with its record, so a server that keeps redirecting to itself must not
// be sent the record without end: the first request and 20 repeats, then the error.
void TestRest::redirectLoopStopsAtTheLimit()
{
    const size_t limitedRequests = 21;
    // More redirects scripted than the limit lets through, so a looser limit shows in the count.
    for (size_t i = 0; i < limitedRequests + 5; ++i) {
        ScriptedAnswer moved;
        moved.status = 302;
        moved.redirectTo = RegistryBasePath + "/Cadastro/7";
        m_stub->Enqueue(moved);
    }
    const std::string body = "{\"id\":7}";

    try {
        m_exchange->Send(Method::rmPOST, QStringLiteral("/Cadastro/"), QStringLiteral("7"),
                         ToQ(body));
        QFAIL("no error raised");
    } catch (const ERESTError& e) {
        QCOMPARE(
            e.Message(),
            QStringLiteral("Too many redirects from the server 127.0.0.1:%1").arg(m_stub->Port()));
        QCOMPARE(e.StatusCode(), 0);
    }
    const auto requests = m_stub->Requests();
    QCOMPARE(requests.size(), limitedRequests);
    for (const RecordedRequest& request : requests) {
        QCOMPARE(request.method, std::string("POST"));
        QCOMPARE(Suffix(request), std::string("/Cadastro/7"));
        QCOMPARE(request.body, body);
    }
}

void TestRest::redirectToOtherServerDropsCredentials()
{
    RegistryStub other(registry_stub::Options{RegistryBasePath, "", ""});
    QVERIFY(other.Start() > 0);
    ScriptedAnswer moved;
    moved.redirectTo = other.BaseAddress() + "/Sistema/1";
    m_stub->Enqueue(moved);

    m_exchange->Get(QStringLiteral("/Sistema/1"));
    QCOMPARE(m_stub->Requests().size(), size_t(1));
    QCOMPARE(other.Requests().size(), size_t(1));
    QVERIFY(!other.Requests()[0].HasHeader("Authorization"));
}

// The stand-in speaks no TLS, so the moves up to https are checked at the rule each hop of the
// exchange asks; the plain http moves are also seen on the wire above.
void TestRest::credentialsFollowOnlyToTheSameServer_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("carried");

    const QString h = QStringLiteral("registro.example.org");
    QTest::newRow("same server") << "http://" + h + "/a"
                                 << "http://" + h + "/b" << true;
    QTest::newRow("host in another case") << "http://" + h << "http://REGISTRO.example.org" << true;
    QTest::newRow("default port written out") << "http://" + h << "http://" + h + ":80" << true;
    QTest::newRow("other host") << "http://" + h << "http://outro.example.org" << false;
    QTest::newRow("other port") << "http://" + h + ":8080"
                                << "http://" + h + ":8081" << false;
    QTest::newRow("up to https, default port") << "http://" + h + ":8080"
                                               << "https://" + h << true;
    QTest::newRow("up to https, 443 written out")
        << "http://" + h << "https://" + h + ":443" << true;
    QTest::newRow("up to https, same port") << "http://" + h + ":8080"
                                            << "https://" + h + ":8080" << true;
    QTest::newRow("up to https, other port") << "http://" + h + ":8080"
                                             << "https://" + h + ":8443" << false;
    QTest::newRow("up to https from port 80, other port")
        << "http://" + h << "https://" + h + ":8443" << false;
    QTest::newRow("up to https, other host")
        << "http://" + h << "https://outro.example.org" << false;
    QTest::newRow("https, other port") << "https://" + h << "https://" + h + ":8443" << false;
    QTest::newRow("down to http") << "https://" + h << "http://" + h << false;
}

void TestRest::credentialsFollowOnlyToTheSameServer()
{
    QFETCH(QString, origin);
    QFETCH(QString, target);
    QFETCH(bool, carried);
    QCOMPARE(MayCarryCredentials(QUrl(origin), QUrl(target)), carried);
}

// User info written in a redirect's target never becomes credentials; the doctor's go only to
// the server of the address.
void TestRest::redirectNeverSendsTheTargetsUserInfo_data()
{
    QTest::addColumn<bool>("sameServer");
    QTest::newRow("other server") << false;
    QTest::newRow("same server") << true;
}

void TestRest::redirectNeverSendsTheTargetsUserInfo()
{
    QFETCH(bool, sameServer);
    RegistryStub other(registry_stub::Options{RegistryBasePath, "", ""});
    QVERIFY(other.Start() > 0);
    RegistryStub& target = sameServer ? *m_stub : other;
    ScriptedAnswer moved;
    moved.redirectTo = "http://someone:pw@127.0.0.1:" + std::to_string(target.Port()) +
                       RegistryBasePath + "/Sistema/1";
    m_stub->Enqueue(moved);

    m_exchange->Get(QStringLiteral("/Sistema/1"));
    const auto requests = target.Requests();
    QCOMPARE(requests.size(), size_t(sameServer ? 2 : 1));
    const std::string sent = requests.back().Header("Authorization");
    if (sameServer)
        QCOMPARE(sent, "Basic " + (User + ":" + Password).toUtf8().toBase64().toStdString());
    else
        QVERIFY2(sent.empty(), sent.c_str());
}

// The answer limit runs from the first request to the final answer: a server that redirects to
// itself after a pause cannot stretch the exchange hop by hop.
void TestRest::redirectsShareOneAnswerLimit()
{
    const int limitMs = 2000;
    TRESTRequest::SetResetTimeouts(5000, limitMs);
    const std::string self = m_stub->FaultBaseAddress() + "/Sistema/1";
    m_exchange->SetBaseAddress(ToQ(m_stub->FaultBaseAddress()));
    for (int i = 0; i < 25; ++i) {
        ScriptedAnswer moved;
        moved.redirectTo = self;
        moved.delay = std::chrono::milliseconds(1000);
        m_stub->Enqueue(moved);
    }

    QElapsedTimer clock;
    clock.start();
    const std::optional<ERESTError> error = SystemRecordError();
    QVERIFY(error);
    QCOMPARE(error->StatusCode(), 0);
    QVERIFY2(error->Message().contains(QLatin1String("time limit of 2000 ms")),
             qPrintable(error->Message()));
    // Hop by hop the exchange would take 25 s; the bound leaves room for a loaded machine.
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= limitMs && elapsed < 4 * limitMs, qPrintable(QString::number(elapsed)));
    const size_t requests = m_stub->Requests().size();
    QVERIFY2(requests >= 2 && requests <= 3, qPrintable(QString::number(requests)));
}

void TestRest::charsetDecoding_data()
{
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("mediaType");

    QTest::newRow("no charset: UTF-8") << "application/json" << QByteArray("S\xC3\xA3o")
                                       << QStringLiteral("São") << "application/json";
    QTest::newRow("latin-1") << "text/plain; charset=ISO-8859-1" << QByteArray("S\xE3o")
                             << QStringLiteral("São") << "text/plain";
    QTest::newRow("quoted, any case")
        << "application/json;CHARSET=\"utf-8\"" << QByteArray("S\xC3\xA3o") << QStringLiteral("São")
        << "application/json";
    QTest::newRow("unknown charset read as UTF-8")
        << "text/plain; charset=x-unknown" << QByteArray("S\xC3\xA3o") << QStringLiteral("São")
        << "text/plain";
}

void TestRest::charsetDecoding()
{
    QFETCH(QString, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QFETCH(QString, mediaType);

    ScriptedAnswer answer;
    answer.contentType = contentType.toStdString();
    answer.body = body.toStdString();
    m_stub->Enqueue(answer);
    m_exchange->Get(QStringLiteral("/Sistema/1"));
    QCOMPARE(m_response->Content(), expected);
    QCOMPARE(m_response->ContentType(), mediaType);
    QCOMPARE(m_response->RawBytes(), body);
}

// --- Components ------------------------------------------------------------------------------

void TestRest::resetToDefaults()
{
    m_exchange->Send(Method::rmPOST, QStringLiteral("/Cadastro/"), QStringLiteral("99"), "{}");
    QCOMPARE(m_response->StatusCode(), 404);
    m_request->SetResource(QStringLiteral("/x"));
    const QByteArray authorization = m_auth->AuthorizationValue();

    m_client->ResetToDefaults();
    m_request->ResetToDefaults();
    m_response->ResetToDefaults();
    m_auth->ResetToDefaults();

    QVERIFY(m_client->BaseURL().isEmpty());
    QCOMPARE(m_client->Authenticator(), m_auth);
    QCOMPARE(m_request->Method(), Method::rmGET);
    QVERIFY(m_request->Resource().isEmpty());
    QVERIFY(m_request->Body().isEmpty());
    QCOMPARE(m_request->Accept(),
             QStringLiteral("application/json, text/plain; q=0.9, text/html;q=0.8,"));
    QCOMPARE(m_request->AcceptCharset(), QStringLiteral("utf-8, *;q=0.8"));
    QCOMPARE(m_request->ConnectTimeout(), 30000);
    QCOMPARE(m_request->ReadTimeout(), 30000);
    QCOMPARE(m_response->StatusCode(), 0);
    QVERIFY(m_response->StatusText().isEmpty());
    QVERIFY(m_response->Content().isEmpty());
    QVERIFY(m_response->ContentType().isEmpty());
    QVERIFY(m_response->Headers().isEmpty());
    QCOMPARE(m_auth->AuthorizationValue(), authorization);
}

void TestRest::stubResources()
{
    const QString record = QStringLiteral(
        R"({"id":0,"medico":"Ana","crmuf":"123/SP","paciente_cpf":"123.456.789-09"})");
    QCOMPARE(m_exchange->Get(QStringLiteral("/Cadastro/"), QStringLiteral("123.456.789-09")),
             QStringLiteral("null"));
    QCOMPARE(m_exchange->Send(Method::rmPUT, QStringLiteral("/Cadastro"), record), 201);

    const QString stored =
        m_exchange->Get(QStringLiteral("/Cadastro/"), QStringLiteral("123.456.789-09"));
    // Kept as sent, keys in their order, with the id the server gave.
    QCOMPARE(stored, QString(record).replace(QLatin1String("\"id\":0"), QLatin1String("\"id\":1")));
    QCOMPARE(m_exchange->Get(QStringLiteral("/Medico/"), QStringLiteral("123/SP")), stored);

    QCOMPARE(m_exchange->Send(Method::rmPOST, QStringLiteral("/Cadastro/"), QStringLiteral("1"),
                              QString(record).replace("Ana", "Bia")),
             200);
    QVERIFY(m_exchange->Get(QStringLiteral("/Cadastro/"), QStringLiteral("123.456.789-09"))
                .contains(QLatin1String("\"medico\":\"Bia\"")));
    QCOMPARE(m_stub->Cadastros().size(), size_t(1));
}

QTEST_GUILESS_MAIN(TestRest)
#include "tst_rest.moc"
