// The password read from a real Secret Service (GNOME Keyring) on a private D-Bus session that
// tests/keychain/with-secret-service.sh provides: what the store holds reaches the server in the
// Authorization header, and a store that is not there yet is asked again once it is.
#include "RegistryStub.h"
#include "model/uClassVodav19Sistema.h"
#include "platform/RestComponents.h"
#include "registry/RegistryOperations.h"
#include "registry/RegistrySettings.h"
#include "support/RegistryClient.h"
#include "support/TestConstants.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

const QString User = QStringLiteral("medico01");
const QString Password = QStringLiteral("s3nh@ do chaveiro");
const QByteArray KeyringPassword = "chave-do-chaveiro";

std::string BasicOf(const QString& password)
{
    return "Basic " + (User + u':' + password).toUtf8().toBase64().toStdString();
}

} // namespace

class TestKeychain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void storeReadAgainUntilItAnswers();

private:
    bool StartKeyring();
    bool StorePassword();

    QProcess m_keyring;
};

void TestKeychain::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"),
             "run through tests/keychain/with-secret-service.sh");
    for (const char* tool : {"gnome-keyring-daemon", "secret-tool"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
}

void TestKeychain::cleanupTestCase()
{
    if (m_keyring.state() != QProcess::NotRunning) {
        m_keyring.terminate();
        m_keyring.waitForFinished(5000);
    }
}

// The login keyring, created and unlocked with the password given on stdin.
bool TestKeychain::StartKeyring()
{
    m_keyring.start(QStringLiteral("gnome-keyring-daemon"),
                    {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                     QStringLiteral("--components=secrets")});
    if (!m_keyring.waitForStarted())
        return false;
    m_keyring.write(KeyringPassword);
    m_keyring.closeWriteChannel();
    return true;
}

// As the README tells the user to store it; retried while the daemon takes its bus name, which
// a loaded machine may take many seconds to do.
bool TestKeychain::StorePassword()
{
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        QProcess store;
        store.start(QStringLiteral("secret-tool"),
                    {QStringLiteral("store"), QStringLiteral("--label=KSN Vodav19"),
                     QStringLiteral("user"), User, QStringLiteral("server"),
                     QString::fromLatin1(KeychainCredentialSource::Service), QStringLiteral("type"),
                     QStringLiteral("plaintext")});
        store.write(Password.toUtf8());
        store.closeWriteChannel();
        if (store.waitForFinished(10000) && store.exitStatus() == QProcess::NormalExit &&
            store.exitCode() == 0)
            return true;
        QTest::qWait(100);
    }
    return false;
}

void TestKeychain::storeReadAgainUntilItAnswers()
{
    registry_stub::RegistryStub stub(
        registry_stub::Options{RegistryBasePath, User.toStdString(), Password.toStdString()});
    QVERIFY(stub.Start() > 0);
    RegistryClient client;
    RegistryOperations& registry = client.Registry();
    registry.SetSettings({QString::fromStdString(stub.BaseAddress()), User, std::nullopt,
                          std::make_shared<KeychainCredentialSource>()});

    // No Secret Service on the bus yet: the exchange goes with an empty password and the
    // registry refuses it.
    QVERIFY(!KeychainCredentialSource().Password(User));
    QVERIFY_THROWS_EXCEPTION(std::exception, registry.VersionRecord());

    QVERIFY(StartKeyring());
    QVERIFY(StorePassword());
    QCOMPARE(KeychainCredentialSource().Password(User), std::optional<QString>(Password));

    // The next exchange asks the store again and carries what it holds.
    QVERIFY(registry.VersionRecord());
    const auto requests = stub.Requests();
    QCOMPARE(requests.size(), size_t(2));
    QCOMPARE(requests[0].Header("Authorization"), BasicOf(QString()));
    QCOMPARE(requests[1].Header("Authorization"), BasicOf(Password));
}

QTEST_GUILESS_MAIN(TestKeychain)
#include "tst_keychain.moc"
