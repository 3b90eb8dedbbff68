#pragma once

#include "registry/RegistrySettings.h"

#include <QString>

#include <functional>
#include <memory>

class TRESTClient;
class TRESTRequest;
class TRESTResponse;
class THTTPBasicAuthenticator;
class TVodav19;
class TVodav19Json;
class TVodav19Sistema;

// The final status of an exchange whose answer the caller decides on.
struct RegistryStatus
{
    int Code = 0;
    QString Reason;

    bool IsSuccess() const { return Code >= 200 && Code <= 299; }
    // "404 Not Found", or the code alone when the server gave no reason.
    QString Phrase() const
    {
        return Reason.isEmpty() ? QString::number(Code)
                                : QStringLiteral("%1 %2").arg(Code).arg(Reason);
    }
};

// Every exchange the window makes with the registry server, one operation each, on the window's
// REST components. Errors of the exchanges and of the JSON reader pass through.
class RegistryOperations final
{
public:
    RegistryOperations(TRESTClient& client, TRESTRequest& request, TRESTResponse& response,
                       THTTPBasicAuthenticator& authenticator);

    void SetSettings(RegistrySettings settings);

    // GET /Sistema/1; no record for an empty or null answer.
    std::unique_ptr<TVodav19Sistema> VersionRecord();
    // GET /Medico/<crm>.
    std::unique_ptr<TVodav19> Doctor(const QString& crm);
    // GET /Cadastro/<cpf as shown>.
    std::unique_ptr<TVodav19> Patient(const QString& cpf);

    // The save: the log envelope (PUT /JsonString; only an error stops the save), then the
    // record: PUT /Cadastro when idText is empty, otherwise POST /Cadastro/<idText>.
    // beforeRecord runs once the log has gone through, just before the record is sent. Returns
    // the record's answer.
    RegistryStatus Save(const TVodav19Json& envelope, const QString& record, const QString& idText,
                        const std::function<void()>& beforeRecord);

private:
    // Unwrapped text of a lookup's answer; raises when the registry refused the account.
    QString Lookup(const QString& fixedPath, const QString* segment);
    // The account's credentials for the next exchange, asking the store while they are unknown.
    // Raises, before the store is asked, when the settings file could not be used.
    void PrepareCredentials();

    TRESTClient& m_client;
    TRESTRequest& m_request;
    TRESTResponse& m_response;
    THTTPBasicAuthenticator& m_authenticator;
    RegistrySettings m_settings;
};
