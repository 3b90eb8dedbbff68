#include "registry/RegistrySettings.h"

#include <QEventLoop>
#include <QSettings>
#include <QStandardPaths>
#include <qt6keychain/keychain.h>

const char* const KeychainCredentialSource::Service = "KSN Vodav19";

std::optional<QString> KeychainCredentialSource::Password(const QString& account)
{
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(QString::fromLatin1(Service));
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(account);

    QEventLoop loop;
    bool finished = false;
    QObject::connect(job.get(), &QKeychain::Job::finished, &loop, [&](QKeychain::Job*) {
        finished = true;
        loop.quit();
    });
    job->start();
    // The window stays painted while the store (or its unlock prompt) answers.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (job->error() != QKeychain::NoError)
        return std::nullopt;
    return job->textData();
}

std::unique_ptr<QSettings> OpenUserSettings()
{
    // An explicit path: QSettings' own IniFormat name would end in ".ini".
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<QSettings>(folder + QStringLiteral("/KSN/Vodav19.conf"),
                                       QSettings::IniFormat);
}

RegistrySettings ReadRegistrySettings(QSettings& settings,
                                      std::shared_ptr<ICredentialSource> credentials)
{
    RegistrySettings result;
    settings.beginGroup(QStringLiteral("registry"));
    result.BaseAddress = settings.value(QStringLiteral("baseAddress")).toString();
    result.User = settings.value(QStringLiteral("user")).toString();
    settings.endGroup();
    if (result.BaseAddress.trimmed().isEmpty())
        result.BaseAddress = QString::fromLatin1(DefaultRegistryBaseAddress);
    result.Store = std::move(credentials);
    return result;
}
