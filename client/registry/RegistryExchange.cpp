/*
 * Runs one registry exchange on shared REST components: each public call resets all three, sets
 * the address on the client, then ExecuteGet or ExecuteSend sets the method and body, executes and
 * reads the response. The components are held by reference, so the last answer stays readable
 * through StatusCode until the next call resets it.
 */
#include "registry/RegistryExchange.h"

#include "registry/RegistryAddress.h"
#include "registry/RegistryAnswer.h"

RegistryExchange::RegistryExchange(TRESTClient& client, TRESTRequest& request,
                                   TRESTResponse& response, const QString& baseAddress)
    : m_client(client), m_request(request), m_response(response), m_baseAddress(baseAddress)
{}

void RegistryExchange::Reset()
{
    m_client.ResetToDefaults();
    m_request.ResetToDefaults();
    m_response.ResetToDefaults();
    // A reset clears settings, not the links between the components.
    m_request.SetClient(&m_client);
    m_request.SetResponse(&m_response);
}

QString RegistryExchange::Get(const QString& fixedPath)
{
    Reset();
    m_client.SetBaseURL(RegistryAddress(m_baseAddress, fixedPath));
    return ExecuteGet();
}

QString RegistryExchange::Get(const QString& fixedPath, const QString& segment)
{
    Reset();
    m_client.SetBaseURL(RegistryAddress(m_baseAddress, fixedPath, segment));
    return ExecuteGet();
}

int RegistryExchange::Send(Method method, const QString& fixedPath, const QString& body)
{
    Reset();
    // Only this form splits base and path, handing the path to the request as its resource; the
    // segment form puts the whole address in BaseURL.
    m_client.SetBaseURL(NormaliseBaseAddress(m_baseAddress));
    m_request.SetResource(fixedPath);
    return ExecuteSend(method, body);
}

int RegistryExchange::Send(Method method, const QString& fixedPath, const QString& segment,
                           const QString& body)
{
    Reset();
    m_client.SetBaseURL(RegistryAddress(m_baseAddress, fixedPath, segment));
    return ExecuteSend(method, body);
}

QString RegistryExchange::ExecuteGet()
{
    m_request.SetMethod(Method::rmGET);
    m_request.Execute();
    // No status is checked here, so any answer Execute lets through is unwrapped, error pages
    // included.
    return UnwrapAnswer(m_response.Content());
}

int RegistryExchange::ExecuteSend(Method method, const QString& body)
{
    m_request.SetMethod(method);
    m_request.ClearBody();
    m_request.AddBody(body, QStringLiteral("application/json"));
    m_request.Execute();
    return m_response.StatusCode();
}
