/*
 * Loads the registry settings: an INI file gives base address and user name, and a credential
 * source gives that user's password. The keychain read is asynchronous and is awaited in a local
 * event loop bounded by a timer.
 */
#include "platform/RegistrySettings.h"

#include <QEventLoop>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <qt6keychain/keychain.h>

const char* const KeychainCredentialSource::Service = "KSN Vodav19";

QString KeychainCredentialSource::Password(const QString& account)
{
    // The job deletes itself when it finishes, also if that happens after we stopped waiting.
    auto* job = new QKeychain::ReadPasswordJob(QString::fromLatin1(Service));
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(account);

    QEventLoop loop;
    QString password;
    bool finished = false;
    // The loop is the connection's context: once Password has returned and the loop is gone, a
    // late finished signal reaches no lambda, so the captured locals are never touched.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job*) {
        finished = true;
        if (job->error() == QKeychain::NoError)
            password = job->textData();
        loop.quit();
    });
    QTimer::singleShot(m_timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // A job that finished during start() has already set the flag; entering the loop then would
    // only wait for the timer.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return password;
}

std::unique_ptr<QSettings> OpenUserSettings()
{
    // An explicit path: QSettings' own IniFormat name would end in ".ini".
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<QSettings>(folder + QStringLiteral("/KSN/Vodav19.conf"),
                                       QSettings::IniFormat);
}

RegistrySettings ReadRegistrySettings(QSettings& settings, ICredentialSource& credentials)
{
    RegistrySettings result;
    settings.beginGroup(QStringLiteral("registry"));
    result.BaseAddress = settings.value(QStringLiteral("baseAddress")).toString();
    result.User = settings.value(QStringLiteral("user")).toString();
    settings.endGroup();
    // A blank address, only spaces for instance, takes the default; a non-blank one is kept as
    // written, surrounding spaces included.
    if (result.BaseAddress.trimmed().isEmpty())
        result.BaseAddress = QString::fromLatin1(DefaultRegistryBaseAddress);
    result.Password = credentials.Password(result.User);
    return result;
}
