/*
 * Reads the "registry" section of the user's settings file into RegistrySettings and gets the
 * account password from the OS credential store through QtKeychain. ReadRegistrySettings leaves
 * the password unknown and only attaches the credential source. The built-in address is used only
 * when the file gave no fault.
 */
#include "registry/RegistrySettings.h"

#include "registry/SettingsFile.h"

#include <QEventLoop>
#include <QStandardPaths>
#include <qt6keychain/keychain.h>

const char* const KeychainCredentialSource::Service = "KSN Vodav19";

std::optional<QString> KeychainCredentialSource::Password(const QString& account)
{
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(QString::fromLatin1(Service));
    // Freed by the unique_ptr on return rather than by QtKeychain, so error() and textData() can
    // still be read after finished.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(account);

    QEventLoop loop;
    // Guards against a job that finishes inside start(); exec() would then wait for a quit that
    // never comes.
    bool finished = false;
    QObject::connect(job.get(), &QKeychain::Job::finished, &loop, [&](QKeychain::Job*) {
        finished = true;
        loop.quit();
    });
    job->start();
    // The window stays painted while the store (or its unlock prompt) answers.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Any error, a missing entry included, gives nullopt, so the password stays unknown.
    if (job->error() != QKeychain::NoError)
        return std::nullopt;
    return job->textData();
}

QString UserSettingsPath()
{
    // An explicit path: QSettings' own IniFormat name would end in ".ini".
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder + QStringLiteral("/KSN/Vodav19.conf");
}

RegistrySettings ReadRegistrySettings(const QString& path,
                                      std::shared_ptr<ICredentialSource> credentials)
{
    const SettingsSection section = ReadSettingsSection(path, QStringLiteral("registry"));
    RegistrySettings result;
    result.Fault = section.Fault;
    result.BaseAddress = section.Values.value(QStringLiteral("baseAddress"));
    result.User = section.Values.value(QStringLiteral("user"));
    // With a fault the address stays empty instead of taking the default. A blank value such as "
    // " gets the default.
    if (result.Fault.isEmpty() && result.BaseAddress.trimmed().isEmpty())
        result.BaseAddress = QString::fromLatin1(DefaultRegistryBaseAddress);
    result.Store = std::move(credentials);
    return result;
}
