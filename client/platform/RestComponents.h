#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QThread;
class QUrl;
struct HttpTransferResult;

// The four components through which the window talks to the registry server. Every exchange
// resets client, request and response first; only the authenticator's credentials carry over.

// Holds the basic-authentication credentials. The password never leaves this object except as
// the encoded Authorization header value.
class THTTPBasicAuthenticator final : public QObject
{
    Q_OBJECT
public:
    explicit THTTPBasicAuthenticator(QObject* parent = nullptr);

    QString Username() const { return m_username; }
    void SetUsername(const QString& username) { m_username = username; }
    void SetPassword(const QString& password) { m_password = password; }

    // The credentials are deliberately kept: they are settings, not state of one exchange.
    void ResetToDefaults() {}

    // "Basic " + Base64(UTF-8 "user:password"); sent with every request, also when both are empty.
    QByteArray AuthorizationValue() const;

private:
    QString m_username;
    QString m_password;
};

class TRESTResponse final : public QObject
{
    Q_OBJECT
public:
    explicit TRESTResponse(QObject* parent = nullptr);

    void ResetToDefaults();

    int StatusCode() const { return m_statusCode; }
    QString StatusText() const { return m_statusText; }
    // The body decoded by the charset of its Content-Type (UTF-8 when it names none).
    QString Content() const { return m_content; }
    QByteArray RawBytes() const { return m_rawBytes; }
    // Media type without parameters, e.g. "application/json".
    QString ContentType() const { return m_contentType; }
    QString ContentCharset() const { return m_contentCharset; }
    QList<QPair<QByteArray, QByteArray>> Headers() const { return m_headers; }

    // Filled by TRESTRequest::Execute.
    void SetAnswer(int statusCode, const QString& statusText,
                   const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body);

private:
    int m_statusCode = 0;
    QString m_statusText;
    QString m_content;
    QByteArray m_rawBytes;
    QString m_contentType;
    QString m_contentCharset;
    QList<QPair<QByteArray, QByteArray>> m_headers;
};

class TRESTClient final : public QObject
{
    Q_OBJECT
public:
    explicit TRESTClient(QObject* parent = nullptr);

    // Clears the address; the link to the authenticator stays.
    void ResetToDefaults();

    QString BaseURL() const { return m_baseURL; }
    void SetBaseURL(const QString& url) { m_baseURL = url; }

    THTTPBasicAuthenticator* Authenticator() const { return m_authenticator; }
    void SetAuthenticator(THTTPBasicAuthenticator* authenticator)
    {
        m_authenticator = authenticator;
    }

private:
    QString m_baseURL;
    THTTPBasicAuthenticator* m_authenticator = nullptr;
};

class TRESTRequest final : public QObject
{
    Q_OBJECT
public:
    enum class TRESTRequestMethod { rmGET, rmPUT, rmPOST };

    // The exchange limits, defined here only; the transfer is handed them with each request.
    // For each connection, redirects' included.
    static constexpr int DefaultConnectTimeoutMs = 30000;
    // For the whole answer, from the first request going out to the final answer read in full,
    // across every redirect; not for each pause within it.
    static constexpr int DefaultReadTimeoutMs = 30000;
    // A larger answer is refused; no registry document comes near it.
    static constexpr qsizetype MaxAnswerBytes = 16 * 1024 * 1024;
    static const char* const DefaultAccept;
    static const char* const DefaultAcceptCharset;

    explicit TRESTRequest(QObject* parent = nullptr);

    void ResetToDefaults();

    TRESTClient* Client() const { return m_client; }
    void SetClient(TRESTClient* client) { m_client = client; }
    TRESTResponse* Response() const { return m_response; }
    void SetResponse(TRESTResponse* response) { m_response = response; }

    QString Resource() const { return m_resource; }
    void SetResource(const QString& resource) { m_resource = resource; }
    TRESTRequestMethod Method() const { return m_method; }
    void SetMethod(TRESTRequestMethod method) { m_method = method; }

    void ClearBody();
    // The text travels as UTF-8 without byte-order mark, under this content type.
    void AddBody(const QString& text, const QString& contentType);
    QByteArray Body() const { return m_body; }

    QString Accept() const { return m_accept; }
    QString AcceptCharset() const { return m_acceptCharset; }
    int ConnectTimeout() const { return m_connectTimeoutMs; }
    int ReadTimeout() const { return m_readTimeoutMs; }

    // Sends the request once and waits for the whole final answer, the window painted but taking
    // no user input meanwhile. Raises ERESTError on a network failure, a time-out, an incomplete
    // or oversize answer, or a status of 500 or above.
    void Execute();

    // The limits a reset gives; only tests change them, to keep time-out cases short.
    static void SetResetTimeouts(int connectMs, int readMs);
    // How the worker thread is started; only tests change it, to meet a thread the system
    // refuses. An empty function restores QThread::start.
    static void SetWorkerStart(std::function<void(QThread&)> start);

private:
    static constexpr int MaxRedirects = 20;
    using AnswerDeadline = std::chrono::steady_clock::time_point;

    // One request and its final answer on a worker thread; raises when no whole answer arrives
    // by the deadline, or within the answer limit of its own when there is none yet.
    HttpTransferResult SendOnce(const QUrl& url, TRESTRequestMethod method, const QByteArray& body,
                                bool withCredentials, std::optional<AnswerDeadline> deadline) const;
    QString FullAddress() const;

    TRESTClient* m_client = nullptr;
    TRESTResponse* m_response = nullptr;
    QString m_resource;
    TRESTRequestMethod m_method = TRESTRequestMethod::rmGET;
    QByteArray m_body;
    QString m_bodyContentType;
    QString m_accept;
    QString m_acceptCharset;
    int m_connectTimeoutMs = DefaultConnectTimeoutMs;
    int m_readTimeoutMs = DefaultReadTimeoutMs;
};
