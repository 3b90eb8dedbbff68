#pragma once

#include <QString>

#include <memory>
#include <optional>

class QSettings;

// Where the registry account's password comes from. The real one is the OS credential store;
// tests give their own, so they never touch the user's store.
class ICredentialSource
{
public:
    virtual ~ICredentialSource() = default;
    // The stored password; nothing when the store could not give one (no store, locked, refused,
    // no entry), so that it is asked again before the next exchange.
    virtual std::optional<QString> Password(const QString& account) = 0;
};

// The OS credential store through QtKeychain, service "KSN Vodav19", the user name as account.
class KeychainCredentialSource final : public ICredentialSource
{
public:
    static const char* const Service;

    // Waits as long as the store takes: a locked keyring asks the user to unlock it, and that
    // answer is the user's to give.
    std::optional<QString> Password(const QString& account) override;
};

// Used when the settings name no server.
inline constexpr const char* DefaultRegistryBaseAddress =
    "http://127.0.0.1/datasnap/rest/ZuravOrevaror";

struct RegistrySettings
{
    QString BaseAddress;
    QString User;
    // Unknown until the store has given it; then kept for the session.
    std::optional<QString> Password;
    // Asked before an exchange while the password is unknown.
    std::shared_ptr<ICredentialSource> Store = nullptr;
};

// The user's settings: INI file <user config folder>/KSN/Vodav19.conf.
std::unique_ptr<QSettings> OpenUserSettings();

// Section "registry", keys "baseAddress" and "user"; the password comes from the credential
// store, never from the file, when the first exchange needs it.
RegistrySettings ReadRegistrySettings(QSettings& settings,
                                      std::shared_ptr<ICredentialSource> credentials);
