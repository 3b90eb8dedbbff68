#pragma once

#include "platform/RestComponents.h"

#include <QString>

// One exchange with the registry server on the window's components: reset, address, method,
// body, execute. Errors of TRESTRequest::Execute pass through unchanged.
class RegistryExchange final
{
public:
    using Method = TRESTRequest::TRESTRequestMethod;

    RegistryExchange(TRESTClient& client, TRESTRequest& request, TRESTResponse& response,
                     const QString& baseAddress);

    // GET base + path; returns the answer's text unwrapped for the JSON reader, whatever its
    // status below 500.
    QString Get(const QString& fixedPath);
    // GET base + path + text as one path segment.
    QString Get(const QString& fixedPath, const QString& segment);

    // PUT/POST of a JSON text to base + path (the path as the request's resource); returns the
    // status code.
    int Send(Method method, const QString& fixedPath, const QString& body);
    // PUT/POST to base + path + text as one path segment, the whole address as BaseURL.
    int Send(Method method, const QString& fixedPath, const QString& segment, const QString& body);

    // Status code and reason phrase of the last answer.
    int StatusCode() const { return m_response.StatusCode(); }
    QString StatusText() const { return m_response.StatusText(); }

    QString BaseAddress() const { return m_baseAddress; }
    void SetBaseAddress(const QString& baseAddress) { m_baseAddress = baseAddress; }

private:
    void Reset();
    QString ExecuteGet();
    int ExecuteSend(Method method, const QString& body);

    TRESTClient& m_client;
    TRESTRequest& m_request;
    TRESTResponse& m_response;
    QString m_baseAddress;
};
