#pragma once

#include <QString>

#include <memory>

class QSettings;

// Where the registry account's password comes from. The real one is the OS credential store;
// tests give their own, so they never touch the user's store.
class ICredentialSource
{
public:
    virtual ~ICredentialSource() = default;
    // The stored password, or an empty text when there is none or the store cannot be reached.
    virtual QString Password(const QString& account) = 0;
};

// The OS credential store through QtKeychain, service "KSN Vodav19", the user name as account.
class KeychainCredentialSource final : public ICredentialSource
{
public:
    static const char* const Service;

    // The store answers asynchronously; a store that does not answer within the bound counts as
    // having no password, so start-up never hangs on it.
    explicit KeychainCredentialSource(int timeoutMs = 3000) : m_timeoutMs(timeoutMs) {}
    QString Password(const QString& account) override;

private:
    int m_timeoutMs;
};

// Used when the settings name no server: the stand-in registry of the local trial run.
inline constexpr const char* DefaultRegistryBaseAddress =
    "http://127.0.0.1:8080/datasnap/rest/ZuravOrevaror";

struct RegistrySettings
{
    QString BaseAddress;
    QString User;
    QString Password;
};

// The user's settings: INI file <user config folder>/KSN/Vodav19.conf.
std::unique_ptr<QSettings> OpenUserSettings();

// Section "registry", keys "baseAddress" and "user"; the password from the credential source,
// never from the file.
RegistrySettings ReadRegistrySettings(QSettings& settings, ICredentialSource& credentials);
