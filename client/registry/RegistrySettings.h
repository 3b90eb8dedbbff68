#pragma once

#include <QString>

#include <memory>
#include <optional>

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
    // Why the settings file could not be used; while set, every exchange fails with it before
    // anything is sent, rather than going to the built-in address.
    QString Fault = {};
};

// The user's settings: INI file <user config folder>/KSN/Vodav19.conf.
QString UserSettingsPath();

// Section "registry", keys "baseAddress" and "user", each value as written (SettingsFile.h); the
// built-in address when there is no file or no address. The password comes from the credential
// store, never from the file, when the first exchange needs it.
RegistrySettings ReadRegistrySettings(const QString& path,
                                      std::shared_ptr<ICredentialSource> credentials);
