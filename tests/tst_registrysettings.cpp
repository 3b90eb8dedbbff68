// Where the registry address and account come from. Never touches the user's settings or store.
#include "platform/RegistrySettings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Stands in for the OS credential store and remembers which account was asked for.
class FakeCredentials final : public ICredentialSource
{
public:
    explicit FakeCredentials(QString password) : m_password(std::move(password)) {}
    QString Password(const QString& account) override
    {
        asked << account;
        return m_password;
    }
    QStringList asked;

private:
    QString m_password;
};

} // namespace

class TestRegistrySettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void userSettingsFile();
    void readsSectionAndAsksStoreForUser();
    void defaultAddressWhenNoneSet_data();
    void defaultAddressWhenNoneSet();
};

void TestRegistrySettings::userSettingsFile()
{
    const auto settings = OpenUserSettings();
    QCOMPARE(settings->format(), QSettings::IniFormat);
    QVERIFY2(settings->fileName().endsWith(QLatin1String("/KSN/Vodav19.conf")),
             qPrintable(settings->fileName()));
}

void TestRegistrySettings::readsSectionAndAsksStoreForUser()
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
    FakeCredentials store(QStringLiteral("from-store"));

    const RegistrySettings read = ReadRegistrySettings(settings, store);
    QCOMPARE(read.BaseAddress,
             QStringLiteral("https://registro.example.org/datasnap/rest/ZuravOrevaror"));
    QCOMPARE(read.User, QStringLiteral("medico01"));
    QCOMPARE(read.Password, QStringLiteral("from-store"));
    QCOMPARE(store.asked, QStringList{QStringLiteral("medico01")});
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
    FakeCredentials store{QString()};

    const RegistrySettings read = ReadRegistrySettings(settings, store);
    QCOMPARE(read.BaseAddress, QString::fromLatin1(DefaultRegistryBaseAddress));
    QVERIFY(read.User.isEmpty());
    QVERIFY(read.Password.isEmpty());
    QCOMPARE(store.asked, QStringList{QString()});
}

QTEST_GUILESS_MAIN(TestRegistrySettings)
#include "tst_registrysettings.moc"
