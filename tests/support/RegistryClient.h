#pragma once

#include "platform/RestComponents.h"
#include "registry/RegistryOperations.h"

#include <QObject>

// The registry operations on REST components of their own, as the window wires them, for tests
// that need the client without a window.
class RegistryClient final
{
public:
    RegistryClient() { m_client->SetAuthenticator(m_authenticator); }

    RegistryOperations& Registry() { return m_registry; }

private:
    QObject m_owner;
    TRESTClient* m_client = new TRESTClient(&m_owner);
    TRESTRequest* m_request = new TRESTRequest(&m_owner);
    TRESTResponse* m_response = new TRESTResponse(&m_owner);
    THTTPBasicAuthenticator* m_authenticator = new THTTPBasicAuthenticator(&m_owner);
    RegistryOperations m_registry{*m_client, *m_request, *m_response, *m_authenticator};
};
