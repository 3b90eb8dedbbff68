#include "registry/RegistryOperations.h"

#include "model/Json.h"
#include "model/uClassVodav19.h"
#include "model/uClassVodav19JsonString.h"
#include "model/uClassVodav19Sistema.h"
#include "platform/Exceptions.h"
#include "platform/RestComponents.h"
#include "registry/RegistryAddress.h"
#include "registry/RegistryExchange.h"

namespace {

using Method = RegistryExchange::Method;

} // namespace

RegistryOperations::RegistryOperations(TRESTClient& client, TRESTRequest& request,
                                       TRESTResponse& response,
                                       THTTPBasicAuthenticator& authenticator)
    : m_client(client), m_request(request), m_response(response), m_authenticator(authenticator)
{}

void RegistryOperations::SetSettings(RegistrySettings settings)
{
    m_settings = std::move(settings);
    m_authenticator.SetUsername(m_settings.User);
    m_authenticator.SetPassword(m_settings.Password.value_or(QString()));
}

void RegistryOperations::PrepareCredentials()
{
    // Settings that could not be read name no server to trust with the account.
    if (!m_settings.Fault.isEmpty())
        throw ERESTError(m_settings.Fault);
    // Nor is the store asked for a password that a mistyped address would never carry.
    CheckBaseAddress(m_settings.BaseAddress);
    // A store that could not answer (none yet, locked, refused) is asked again next time rather
    // than leaving an empty password for the whole session.
    if (!m_settings.Password && m_settings.Store)
        m_settings.Password = m_settings.Store->Password(m_settings.User);
    m_authenticator.SetUsername(m_settings.User);
    m_authenticator.SetPassword(m_settings.Password.value_or(QString()));
}

QString RegistryOperations::Lookup(const QString& fixedPath, const QString* segment)
{
    PrepareCredentials();
    RegistryExchange exchange(m_client, m_request, m_response, m_settings.BaseAddress);
    const QString text = segment ? exchange.Get(fixedPath, *segment) : exchange.Get(fixedPath);
    // The page such a refusal carries is no record; the doctor is told what went wrong instead.
    const int status = exchange.StatusCode();
    if (status == 401 || status == 403)
        throw ERESTError(
            QStringLiteral("O servidor de registro recusou o usuário ou a senha (HTTP %1).")
                .arg(RegistryStatus{status, exchange.StatusText()}.Phrase()),
            status);
    return text;
}

std::unique_ptr<TVodav19Sistema> RegistryOperations::VersionRecord()
{
    return TJson::JsonToObject<TVodav19Sistema>(Lookup(QStringLiteral("/Sistema/1"), nullptr));
}

std::unique_ptr<TVodav19> RegistryOperations::Doctor(const QString& crm)
{
    return TJson::JsonToObject<TVodav19>(Lookup(QStringLiteral("/Medico/"), &crm));
}

std::unique_ptr<TVodav19> RegistryOperations::Patient(const QString& cpf)
{
    return TJson::JsonToObject<TVodav19>(Lookup(QStringLiteral("/Cadastro/"), &cpf));
}

RegistryStatus RegistryOperations::Save(const TVodav19Json& envelope, const QString& record,
                                        const QString& idText,
                                        const std::function<void()>& beforeRecord)
{
    PrepareCredentials();
    RegistryExchange exchange(m_client, m_request, m_response, m_settings.BaseAddress);
    // The log's answer is not looked at; only its error stops the save.
    exchange.Send(Method::rmPUT, QStringLiteral("/JsonString"),
                  TJson::ObjectToJsonString(envelope));

    if (beforeRecord)
        beforeRecord();
    // An empty ID is a new patient; anything else updates the record it names.
    if (idText.isEmpty())
        exchange.Send(Method::rmPUT, QStringLiteral("/Cadastro"), record);
    else
        exchange.Send(Method::rmPOST, QStringLiteral("/Cadastro/"), idText, record);
    return {exchange.StatusCode(), exchange.StatusText()};
}
