// Where the registry address and account come from, and when the password is asked for. Never
// touches the user's settings or store.
#include "RegistryStub.h"
#include "model/uClassVodav19.h"
#include "model/uClassVodav19JsonString.h"
#include "model/uClassVodav19Sistema.h"
#include "platform/Exceptions.h"
#include "platform/RestComponents.h"
#include "registry/RegistryAddress.h"
#include "registry/RegistryOperations.h"
#include "registry/RegistrySettings.h"
#include "support/RegistryClient.h"
#include "support/TestConstants.h"
#include "support/UnusedPort.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QtTest>

#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the OS credential store: gives its answers in turn and remembers which account
// was asked for.
class FakeCredentials final : public ICredentialSource
{
public:
    explicit FakeCredentials(std::deque<std::optional<QString>> answers)
        : m_answers(std::move(answers))
    {}
    std::optional<QString> Password(const QString& account) override
    {
        asked << account;
        if (m_answers.empty())
            return std::nullopt;
        const std::optional<QString> answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    QStringList asked;

private:
    std::deque<std::optional<QString>> m_answers;
};

std::string BasicOf(const QString& user, const QString& password)
{
    return "Basic " + (user + u':' + password).toUtf8().toBase64().toStdString();
}

bool WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The file QSettings itself writes for these values.
QByteArray WrittenByQSettings(const QString& address, const QString& user)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Vodav19.conf"_s);
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(u"registry/baseAddress"_s, address);
        settings.setValue(u"registry/user"_s, user);
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The settings read on a thread of its own. When the read has not ended after a minute (a pipe
// opened in a way that waits for a writer), the test opens the pipe's other end to release it
// and gets nothing, so that it fails instead of hanging.
std::optional<RegistrySettings>
ReadWithoutWaitingForGood(const QString& path, const std::shared_ptr<ICredentialSource>& store)
{
    RegistrySettings read;
    const std::unique_ptr<QThread> reader(
        QThread::create([&] { read = ReadRegistrySettings(path, store); }));
    reader->start();
    if (reader->wait(QDeadlineTimer(60000)))
        return read;
    const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0)
        ::close(writer);
    reader->wait();
    return std::nullopt;
}

// The message of each exchange's error, in turn: version check, doctor and patient lookups, save;
// "no error" for an exchange that raised none.
QStringList ErrorsOfEveryExchange(RegistryOperations& registry)
{
    const std::vector<std::function<void()>> exchanges{
        [&] { registry.VersionRecord(); },
        [&] { registry.Doctor(u"12345-SP"_s); },
        [&] { registry.Patient(ValidCpf); },
        [&] { registry.Save(TVodav19Json(), u"{}"_s, QString(), nullptr); },
    };
    QStringList messages;
    for (const auto& exchange : exchanges) {
        try {
            exchange();
            messages << u"no error"_s;
        } catch (const ERESTError& e) {
            messages << e.Message();
        }
    }
    return messages;
}

} // namespace

class TestRegistrySettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void userSettingsFile();
    void readsSectionNotThePassword();
    void defaultAddressWhenNoneSet_data();
    void defaultAddressWhenNoneSet();
    void valuesAsWritten_data();
    void valuesAsWritten();
    void unusableFileFailsEveryExchange_data();
    void unusableFileFailsEveryExchange();
    void mistypedSchemeRefused_data();
    void mistypedSchemeRefused();
    void addressInMessages_data();
    void addressInMessages();
    void passwordAskedUntilTheStoreGivesIt();
};

void TestRegistrySettings::userSettingsFile()
{
    const QString path = UserSettingsPath();
    QVERIFY2(path.endsWith(QLatin1String("/KSN/Vodav19.conf")), qPrintable(path));
}

void TestRegistrySettings::readsSectionNotThePassword()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Vodav19.conf"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A password written into the file is not a source of the password.
        file.write("[registry]\nbaseAddress=https://registro.example.org/datasnap/rest/"
                   "ZuravOrevaror\nuser=medico01\npassword=from-file\n");
    }
    auto store = std::make_shared<FakeCredentials>(
        std::deque<std::optional<QString>>{QStringLiteral("from-store")});

    const RegistrySettings read = ReadRegistrySettings(path, store);
    QCOMPARE(read.BaseAddress,
             QStringLiteral("https://registro.example.org/datasnap/rest/ZuravOrevaror"));
    QCOMPARE(read.User, QStringLiteral("medico01"));
    // Asked for when the first exchange needs it, not before.
    QVERIFY(!read.Password);
    QCOMPARE(read.Store, store);
    QVERIFY(store->asked.isEmpty());
}

void TestRegistrySettings::defaultAddressWhenNoneSet_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("empty file") << QByteArray("");
    QTest::newRow("blank address") << QByteArray("[registry]\nbaseAddress=\"  \"\n");
    QTest::newRow("no address key") << QByteArray("[registry]\nuser=\n");
    QTest::newRow("address in another section")
        << QByteArray("[other]\nbaseAddress=http://elsewhere/x\nuser=medico01\n");
}

void TestRegistrySettings::defaultAddressWhenNoneSet()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vodav19.conf"));
    if (!content.isNull())
        QVERIFY(WriteFile(path, content));

    const RegistrySettings read = ReadRegistrySettings(path, nullptr);
    QVERIFY2(read.Fault.isEmpty(), qPrintable(read.Fault));
    QCOMPARE(read.BaseAddress, QString::fromLatin1(DefaultRegistryBaseAddress));
    QVERIFY(read.User.isEmpty());
    // http on its default port.
    const QUrl url(read.BaseAddress);
    QCOMPARE(url.scheme(), QStringLiteral("http"));
    QCOMPARE(url.port(), -1);
    QCOMPARE(url.path(), QStringLiteral("/datasnap/rest/ZuravOrevaror"));
}

// What follows "=" is the setting: a comma makes no list and a semicolon no comment. A file that
// QSettings wrote reads back the values it was given.
void TestRegistrySettings::valuesAsWritten_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("user");

    const QString plain = u"http://127.0.0.1:19620/datasnap/rest/ZuravOrevaror"_s;
    QTest::newRow("comma in the address")
        << QByteArray("[registry]\nbaseAddress=http://127.0.0.1:19620/datasnap/rest/"
                      "ZuravOrevaror,x\nuser=medico01\n")
        << plain + u",x"_s << u"medico01"_s;
    QTest::newRow("comma and semicolon in the user")
        << QByteArray("[registry]\nuser=med,ico;01\nbaseAddress=" + plain.toUtf8() + "\n") << plain
        << u"med,ico;01"_s;
    QTest::newRow("semicolon in the address, blanks around")
        << QByteArray("[registry]\r\n  baseAddress =  " + plain.toUtf8() +
                      ";x=1  \r\nuser= med \r\n")
        << plain + u";x=1"_s << u"med"_s;
    QTest::newRow("comments, other sections, later line wins")
        << QByteArray("\xEF\xBB\xBF; registry\n# servidor\n[other]\nuser=x\n[ registry ]\nuser=a\n"
                      "[registry]\nuser=m\xC3\xA9"
                      "dica\n")
        << QString::fromLatin1(DefaultRegistryBaseAddress) << u"médica"_s;
    QTest::newRow("quoted by hand") << QByteArray("[registry]\nbaseAddress=\"" + plain.toUtf8() +
                                                  ",x\" ; comment\nuser=\"med;ico\"\n")
                                    << plain + u",x"_s << u"med;ico"_s;
    QTest::newRow("comments after the section's \"]\"")
        << QByteArray("[other]#x\nuser=x\n[registry] ; servidor de testes\nbaseAddress=" +
                      plain.toUtf8() + "\n[registry]\t# ]\nuser=medico01\n")
        << plain << u"medico01"_s;
    // The largest file that is read: settings, then blank lines up to 1 MiB.
    const QByteArray largest = "[registry]\nuser=medico01\n";
    QTest::newRow("1 MiB") << largest.leftJustified(1 << 20, '\n')
                           << QString::fromLatin1(DefaultRegistryBaseAddress) << u"medico01"_s;
    QTest::newRow("backslash that escapes nothing")
        << QByteArray("[registry]\nuser=DOMINIO\\medico\n")
        << QString::fromLatin1(DefaultRegistryBaseAddress) << u"DOMINIO\\medico"_s;

    const QList<std::pair<QString, QString>> written{
        {plain + u",x;y=z"_s, u"med,ico;01"_s},
        {u" "_s + plain + u" "_s, u"\"medico\" \\ 01"_s},
        {plain, u"@medico"_s},
        {plain, u"@@medico"_s},
        {plain, u"tab\there\x01"
                "1 and \x7f"_s},
        {plain, u"médica, ação € 😀"_s},
        {plain, u"#[registry]=x"_s},
    };
    for (const auto& [address, user] : written)
        QTest::addRow("written by QSettings: %s", qPrintable(user))
            << WrittenByQSettings(address, user) << address << user;
}

void TestRegistrySettings::valuesAsWritten()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, address);
    QFETCH(QString, user);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Vodav19.conf"_s);
    QVERIFY(WriteFile(path, content));

    const RegistrySettings read = ReadRegistrySettings(path, nullptr);
    QVERIFY2(read.Fault.isEmpty(), qPrintable(read.Fault));
    QCOMPARE(read.BaseAddress, address);
    QCOMPARE(read.User, user);
}

// A settings file that is there but cannot be used names no server: every exchange fails with a
// message naming the file and saying why, nothing is sent, and the store is not asked for the
// password. Only a regular file is read: a pipe or a device could hold the start for good or
// fill the memory, and /dev/null, though it reads as empty, is no settings file either.
void TestRegistrySettings::unusableFileFailsEveryExchange_data()
{
    QTest::addColumn<QString>("kind");       // "content", "folder", "dangling link", "unreadable",
                                             // "pipe", "device link", "over-size"
    QTest::addColumn<QByteArray>("content"); // "%1": the stand-in's address
    QTest::addColumn<QString>("why");        // part of the message

    const QByteArray none;
    const QString notRegular = u"não é um arquivo comum"_s;
    QTest::newRow("folder in its place") << u"folder"_s << none << u"pasta"_s;
    QTest::newRow("link to nothing") << u"dangling link"_s << none << u"não pôde ser aberto"_s;
    QTest::newRow("unreadable") << u"unreadable"_s << none << u"não pôde ser aberto"_s;
    QTest::newRow("pipe without a writer") << u"pipe"_s << none << notRegular;
    QTest::newRow("link to /dev/null") << u"device link"_s << none << notRegular;
    QTest::newRow("1 MiB and a byte, sparse") << u"over-size"_s << none << u"1 MiB"_s;
    QTest::newRow("colon for equals")
        << u"content"_s << QByteArray("[registry]\nbaseAddress: %1\nuser=medico01\n")
        << u"linha 2"_s;
    QTest::newRow("section not closed")
        << u"content"_s << QByteArray("[registry\nbaseAddress=%1\nuser=medico01\n")
        << u"linha 1 não se fecha"_s;
    QTest::newRow("text after the section's \"]\"")
        << u"content"_s << QByteArray("[registry] teste\nbaseAddress=%1\nuser=medico01\n")
        << u"texto depois do \"]\" da seção na linha 1"_s;
    QTest::newRow("quotes not closed")
        << u"content"_s << QByteArray("[registry]\nbaseAddress=\"%1\nuser=medico01\n")
        << u"aspas da linha 2"_s;
    QTest::newRow("text after quotes")
        << u"content"_s << QByteArray("[registry]\nbaseAddress=%1\nuser=\"med\"ico\n")
        << u"depois das aspas na linha 3"_s;
    QTest::newRow("not UTF-8") << u"content"_s
                               << QByteArray("[registry]\nbaseAddress=%1\nuser=m\xE9"
                                             "dica\n")
                               << u"UTF-8"_s;
}

void TestRegistrySettings::unusableFileFailsEveryExchange()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, why);

    registry_stub::RegistryStub stub(registry_stub::Options{RegistryBasePath, "medico01", "pw"});
    QVERIFY(stub.Start() > 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Vodav19.conf"_s);
    const QByteArray address = QByteArray::fromStdString(stub.BaseAddress());
    const QByteArray settings = "[registry]\nbaseAddress=" + address + "\nuser=medico01\n";
    if (kind == u"folder"_s) {
        QVERIFY(QDir(dir.path()).mkdir(u"Vodav19.conf"_s));
    } else if (kind == u"dangling link"_s) {
        QVERIFY(QFile::link(dir.filePath(u"gone.conf"_s), path));
    } else if (kind == u"pipe"_s) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"device link"_s) {
        QVERIFY(QFile::link(u"/dev/null"_s, path));
    } else if (kind == u"over-size"_s) {
        // Settings the reader would take, then a hole of zero bytes (blank to the reader).
        QVERIFY(WriteFile(path, settings));
        QVERIFY(QFile::resize(path, (1 << 20) + 1));
    } else {
        QVERIFY(
            WriteFile(path, kind == u"unreadable"_s ? settings : content.replace("%1", address)));
        if (kind == u"unreadable"_s) {
            if (::geteuid() == 0)
                QSKIP("root reads every file");
            QVERIFY(QFile::setPermissions(path, {}));
        }
    }

    auto store = std::make_shared<FakeCredentials>(std::deque<std::optional<QString>>{u"pw"_s});
    const std::optional<RegistrySettings> read = ReadWithoutWaitingForGood(path, store);
    QVERIFY2(read, "the read waited for a writer to the pipe");
    QVERIFY2(read->Fault.contains(why), qPrintable(read->Fault));
    RegistryClient client;
    client.Registry().SetSettings(*read);

    for (const QString& message : ErrorsOfEveryExchange(client.Registry()))
        QVERIFY2(message.contains(u"configurações"_s) && message.contains(path),
                 qPrintable(message));
    QVERIFY(stub.Requests().empty());
    QVERIFY(store->asked.isEmpty());
}

// A scheme with its "://" mistyped is refused, not taken as a host named "http" or "https" to be
// reached over plain http; a host whose name merely begins with those letters is no scheme.
void TestRegistrySettings::mistypedSchemeRefused_data()
{
    QTest::addColumn<QString>("address"); // "%1": the stand-in's host, port and base path
    QTest::addColumn<QString>("taken");   // the address used; null when it is refused

    QTest::newRow("https:/ (one slash)") << u"https:/%1"_s << QString();
    QTest::newRow("https// (no colon)") << u"https//%1"_s << QString();
    QTest::newRow("http:/ (one slash)") << u"http:/%1"_s << QString();
    QTest::newRow("http// (no colon)") << u"http//%1"_s << QString();
    QTest::newRow("HTTPS:/ (upper case)") << u"HTTPS:/%1"_s << QString();
    QTest::newRow("Http:/ after blanks") << u" \tHttp:/%1"_s << QString();
    QTest::newRow("https: (no slash)") << u"https:%1"_s << QString();
    QTest::newRow("https::// (colon twice)") << u"https:://%1"_s << QString();
    QTest::newRow("http:\\ (backslashes)") << u"http:\\\\%1"_s << QString();
    // Read without a scheme, these name a host "http" or "https", a final dot aside.
    QTest::newRow("https alone") << u"https"_s << QString();
    QTest::newRow("HTTP alone") << u"HTTP"_s << QString();
    QTest::newRow("https. alone") << u"https."_s << QString();
    QTest::newRow("https.// (dot for colon)") << u"https.//%1"_s << QString();
    QTest::newRow("https./ (dot and a path)") << u"https./x"_s << QString();
    QTest::newRow("http.// (dot for colon)") << u"http.//%1"_s << QString();
    QTest::newRow("https\\ (backslash)") << u"https\\%1"_s << QString();
    QTest::newRow("https? (query)") << u"https?x=1"_s << QString();
    QTest::newRow("user info before https") << u"medico01@https/x"_s << QString();
    QTest::newRow("user info before https., port") << u"medico01:pw@HTTPS.:8080/x"_s << QString();

    QTest::newRow("user info https:, no slash") << u"https:medico01@%1"_s << QString();
    // A scheme and no host: the trailing "/" that the address loses must not hide its "://".
    QTest::newRow("https:// alone") << u"https://"_s << QString();
    QTest::newRow("HTTP:// between blanks") << u" HTTP:// \t"_s << QString();
    QTest::newRow("http://:80") << u"http://:80"_s << QString();
    QTest::newRow("https:///") << u"https:///"_s << QString();
    QTest::newRow("https://?x=1") << u"https://?x=1"_s << QString();
    QTest::newRow("https://@") << u"https://@"_s << QString();
    // The host is judged as Qt's URL handling sends it, after its mapping of international names.
    QTest::newRow("full-width https//") << u"\uFF48\uFF54\uFF54\uFF50\uFF53//%1"_s << QString();
    QTest::newRow("full-width HTTP alone") << u"\uFF28\uFF34\uFF34\uFF30"_s << QString();
    QTest::newRow("soft hyphen inside https") << u"ht\u00ADtps//%1"_s << QString();
    QTest::newRow("zero width space before https") << u"\u200Bhttps//%1"_s << QString();
    QTest::newRow("byte order mark before https") << u"\uFEFFhttps//%1"_s << QString();
    QTest::newRow("grapheme joiner after https") << u"https\u034F//%1"_s << QString();
    QTest::newRow("modifier letters HTTPS") << u"\u1D34\u1D40\u1D40\u1D3E\u02E2//%1"_s << QString();
    QTest::newRow("ideographic full stop for the colon") << u"https\u3002//%1"_s << QString();
    QTest::newRow("full-width full stop after HTTPS") << u"HTTPS\uFF61"_s << QString();
    QTest::newRow("full-width https: before user info")
        << u"\uFF48\uFF54\uFF54\uFF50\uFF53:pw@%1"_s << QString();

    // "%1" in both: the stand-in, which receives the version check.
    QTest::newRow("no scheme, user info, blanks, final /")
        << u" \tmedico01@%1/ "_s << u"http://medico01@%1"_s;
    QTest::newRow("scheme in upper case, final /") << u"HTTP://%1/"_s << u"HTTP://%1"_s;
    QTest::newRow("no scheme") << u"registro.example.org/x/"_s
                               << u"http://registro.example.org/x"_s;
    QTest::newRow("host httpbin") << u"httpbin.local:8080/x"_s << u"http://httpbin.local:8080/x"_s;
    QTest::newRow("host https-registro")
        << u"https-registro.example.org/x"_s << u"http://https-registro.example.org/x"_s;
    QTest::newRow("host HTTPSERVER") << u"HTTPSERVER/x"_s << u"http://HTTPSERVER/x"_s;
    QTest::newRow("host https.registro")
        << u"https.registro.org/x"_s << u"http://https.registro.org/x"_s;
    QTest::newRow("host http.registro")
        << u"http.registro.org/x"_s << u"http://http.registro.org/x"_s;
    QTest::newRow("host reg.https.example.org")
        << u"reg.https.example.org/x"_s << u"http://reg.https.example.org/x"_s;
    QTest::newRow("host myhttps") << u"myhttps/x"_s << u"http://myhttps/x"_s;
    QTest::newRow("host httpsd.") << u"httpsd./x"_s << u"http://httpsd./x"_s;
    QTest::newRow("host http-registro") << u"http-registro/x"_s << u"http://http-registro/x"_s;
    QTest::newRow("full-width https.registro")
        << u"\uFF48\uFF54\uFF54\uFF50\uFF53.registro.org/x"_s
        << u"http://\uFF48\uFF54\uFF54\uFF50\uFF53.registro.org/x"_s;
    QTest::newRow("international name")
        << u"b\u00FCcher.example/x"_s << u"http://b\u00FCcher.example/x"_s;
    QTest::newRow("address and port") << u"127.0.0.1:8080/x"_s << u"http://127.0.0.1:8080/x"_s;
    QTest::newRow("IPv6 and port") << u"[::1]:8080/x"_s << u"http://[::1]:8080/x"_s;
    QTest::newRow("escape in the path")
        << u"REGISTRO.ORG/a%20b/"_s << u"http://REGISTRO.ORG/a%20b"_s;
    QTest::newRow("scheme in upper case") << u"HTTPS://h/x"_s << u"HTTPS://h/x"_s;
    QTest::newRow("host https, scheme written") << u"https://https/x"_s << u"https://https/x"_s;
}

void TestRegistrySettings::mistypedSchemeRefused()
{
    QFETCH(QString, address);
    QFETCH(QString, taken);

    registry_stub::RegistryStub stub(registry_stub::Options{RegistryBasePath, "medico01", "pw"});
    QVERIFY(stub.Start() > 0);
    const QString place = QString::fromStdString(stub.BaseAddress()).remove(u"http://"_s);
    const bool toStub = address.contains(u"%1"_s);
    address.replace(u"%1"_s, place);
    auto store = std::make_shared<FakeCredentials>(std::deque<std::optional<QString>>{u"pw"_s});
    RegistryClient client;
    client.Registry().SetSettings({address, u"medico01"_s, std::nullopt, store});

    if (!taken.isNull()) {
        QCOMPARE(NormaliseBaseAddress(address), taken.replace(u"%1"_s, place));
        if (!toStub)
            return;
        QVERIFY(client.Registry().VersionRecord());
        const auto requests = stub.Requests();
        QCOMPARE(requests.size(), size_t(1));
        QCOMPARE(requests[0].Header("Authorization"), BasicOf(u"medico01"_s, u"pw"_s));
        return;
    }

    for (const QString& message : ErrorsOfEveryExchange(client.Registry()))
        QVERIFY2(message.startsWith(u"Invalid server address"_s), qPrintable(message));
    QVERIFY(stub.Requests().empty());
    // No password is fetched for an address that will not be used.
    QVERIFY(store->asked.isEmpty());
}

// However the address is written, what stands before its last "@" is in no message, and the
// message quotes at most a readable length of it.
void TestRegistrySettings::addressInMessages_data()
{
    QTest::addColumn<QString>("address"); // "%1": 127.0.0.1 and a port nobody listens on
    QTest::addColumn<QString>("secret");

    QTest::newRow("password with a slash") << u"http://medico01:p/w@%1/datasnap"_s << u"p/w"_s;
    QTest::newRow("password of digits and a slash")
        << u"http://medico01:1234/w@%1/datasnap"_s << u"medico01"_s;
    QTest::newRow("password with ? and #") << u"http://medico01:a?b#c@%1/x"_s << u"a?b#c"_s;
    QTest::newRow("password with @ and a slash") << u"http://medico01:a@b/c@%1/x"_s << u"b/c"_s;
    QTest::newRow("no scheme") << u"medico01:p/w@%1/datasnap"_s << u"medico01"_s;
    QTest::newRow("other scheme") << u"ftp://medico01:segredo@%1/x"_s << u"segredo"_s;
    QTest::newRow("1 MB address") << u"http://"_s + QString(1 << 20, u'a') + u"/x"_s
                                  << u"aaaaaaaaaa"_s.repeated(30);
    QTest::newRow("1 MB host of many labels")
        << u"http://"_s + u"a."_s.repeated(1 << 19) + u"/x"_s << u"a.a.a."_s.repeated(50);
    QTest::newRow("long address, user info at its end")
        << u"http://"_s + QString(5000, u'a') + u"medico01:segredo@%1/x"_s << u"segredo"_s;
}

void TestRegistrySettings::addressInMessages()
{
    QFETCH(QString, address);
    QFETCH(QString, secret);

    RegistryClient client;
    RegistryOperations& registry = client.Registry();
    address.replace(u"%1"_s, u"127.0.0.1:%1"_s.arg(UnusedLocalPort()));
    registry.SetSettings({address, u"medico01"_s, u"pw"_s});
    for (int lookup = 0; lookup < 2; ++lookup) {
        try {
            lookup == 0 ? void(registry.VersionRecord()) : void(registry.Doctor(u"12345-SP"_s));
            QFAIL("no error raised");
        } catch (const ERESTError& e) {
            QVERIFY2(!e.Message().contains(secret), qPrintable(e.Message()));
            QVERIFY2(e.Message().size() <= 300, qPrintable(e.Message().left(400)));
        }
    }
}

// A store that cannot give the password (not there yet, locked, refused) leaves it unknown, not
// empty for the session: it is asked again before each exchange until it answers, then never.
void TestRegistrySettings::passwordAskedUntilTheStoreGivesIt()
{
    const QString user = QStringLiteral("medico01");
    const QString password = QStringLiteral("s3nh@");
    registry_stub::RegistryStub stub(
        registry_stub::Options{RegistryBasePath, user.toStdString(), password.toStdString()});
    QVERIFY(stub.Start() > 0);

    RegistryClient client;
    RegistryOperations& registry = client.Registry();

    auto store = std::make_shared<FakeCredentials>(
        std::deque<std::optional<QString>>{std::nullopt, std::nullopt, password});
    registry.SetSettings({QString::fromStdString(stub.BaseAddress()), user, std::nullopt, store});

    for (int attempt = 0; attempt < 2; ++attempt)
        QVERIFY_THROWS_EXCEPTION(std::exception, registry.VersionRecord());
    QVERIFY(registry.VersionRecord());
    QVERIFY(registry.VersionRecord());

    QCOMPARE(store->asked, QStringList(3, user));
    const auto requests = stub.Requests();
    QCOMPARE(requests.size(), size_t(4));
    QCOMPARE(requests[0].Header("Authorization"), BasicOf(user, QString()));
    QCOMPARE(requests[1].Header("Authorization"), BasicOf(user, QString()));
    QCOMPARE(requests[2].Header("Authorization"), BasicOf(user, password));
    QCOMPARE(requests[3].Header("Authorization"), BasicOf(user, password));
}

QTEST_GUILESS_MAIN(TestRegistrySettings)
#include "tst_registrysettings.moc"
