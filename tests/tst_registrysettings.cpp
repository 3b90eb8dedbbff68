// Where the registry address and account come from, and when the password is asked for. Never
// touches the user's settings or store.
#include "RegistryStub.h"
#include "model/uClassVodav19Sistema.h"
#include "platform/RestComponents.h"
#include "registry/RegistryOperations.h"
#include "registry/RegistrySettings.h"
#include "support/RegistryClient.h"
#include "support/TestConstants.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <deque>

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
    void passwordAskedUntilTheStoreGivesIt();
};

void TestRegistrySettings::userSettingsFile()
{
    const auto settings = OpenUserSettings();
    QCOMPARE(settings->format(), QSettings::IniFormat);
    QVERIFY2(settings->fileName().endsWith(QLatin1String("/KSN/Vodav19.conf")),
             qPrintable(settings->fileName()));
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
    QSettings settings(path, QSettings::IniFormat);
    auto store = std::make_shared<FakeCredentials>(
        std::deque<std::optional<QString>>{QStringLiteral("from-store")});

    const RegistrySettings read = ReadRegistrySettings(settings, store);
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
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("no file content") << QByteArray();
    QTest::newRow("blank address") << QByteArray("[registry]\nbaseAddress=\"  \"\n");
}

void TestRegistrySettings::defaultAddressWhenNoneSet()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vodav19.conf"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QSettings settings(path, QSettings::IniFormat);

    const RegistrySettings read = ReadRegistrySettings(settings, nullptr);
    QCOMPARE(read.BaseAddress, QString::fromLatin1(DefaultRegistryBaseAddress));
    QVERIFY(read.User.isEmpty());
    // http on its default port.
    const QUrl url(read.BaseAddress);
    QCOMPARE(url.scheme(), QStringLiteral("http"));
    QCOMPARE(url.port(), -1);
    QCOMPARE(url.path(), QStringLiteral("/datasnap/rest/ZuravOrevaror"));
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
