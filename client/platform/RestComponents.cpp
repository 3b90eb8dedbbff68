/*
 * Runs REST exchanges over HttpTransfer: TRESTRequest joins the client's base URL and its
 * resource, sends each request on a worker thread while a local event loop waits, follows
 * redirects itself and hands the final answer to a TRESTResponse. Transfer failures and statuses
 * of 500 or above become ERESTError, with messages naming the host. The authenticator supplies the
 * Basic Authorization value, sent only where MayCarryCredentials allows. The timeouts that new or
 * reset requests take and the way worker threads are started are process-wide settings held in
 * this file.
 */
#include "platform/RestComponents.h"

#include "platform/AddressText.h"
#include "platform/CredentialScope.h"
#include "platform/Exceptions.h"
#include "platform/HttpAddress.h"
#include "platform/HttpTransfer.h"

#include <QEventLoop>
#include <QStringDecoder>
#include <QThread>

#include <functional>
#include <memory>

namespace {

// Read by ResetToDefaults, the constructor's call included: changing them through SetResetTimeouts
// touches no request already set up.
int g_resetConnectTimeoutMs = TRESTRequest::DefaultConnectTimeoutMs;
int g_resetReadTimeoutMs = TRESTRequest::DefaultReadTimeoutMs;

void StartThread(QThread& thread)
{
    thread.start();
}

// Starts each transfer's worker; SetWorkerStart swaps it, and an empty function brings back a
// plain QThread::start.
std::function<void(QThread&)> g_startWorker = StartThread;

bool IsRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Brackets and port are added before CutForMessage: host ::1 with port 8080 becomes "[::1]:8080"
// before any cut.
QString HostOf(const QUrl& url)
{
    // An IPv6 address keeps its brackets, or its last group would read as the port.
    const QString host = url.host().contains(QLatin1Char(':'))
                             ? QLatin1Char('[') + url.host() + QLatin1Char(']')
                             : url.host();
    // A host name may be as long as the address that carried it.
    return CutForMessage(url.port() < 0 ? host : QStringLiteral("%1:%2").arg(host).arg(url.port()));
}

// Failures with a message of their own name the host and, for timeouts, the limit in force; None,
// HeaderTooLong and Other fall through to the generic message carrying libcurl's detail.
QString FailureMessage(const HttpTransferResult& result, const QString& host, int connectMs,
                       int readMs)
{
    using Failure = HttpTransferResult::Failure;
    switch (result.failure) {
    case Failure::CouldNotConnect:
        return QStringLiteral("Could not connect to the server %1: %2")
            .arg(host, QString::fromStdString(result.detail));
    case Failure::ConnectTimeout:
        return QStringLiteral("Could not connect to the server %1 within the time limit of %2 ms")
            .arg(host)
            .arg(connectMs);
    case Failure::AnswerTimeout:
        return QStringLiteral("The server %1 did not answer in full within the time limit of %2 ms")
            .arg(host)
            .arg(readMs);
    case Failure::TooLarge:
        return QStringLiteral("The answer of the server %1 is larger than %2 MiB and was refused")
            .arg(host)
            .arg(TRESTRequest::MaxAnswerBytes / (1024 * 1024));
    case Failure::ClosedWithoutAnswer:
        return QStringLiteral("The server %1 closed the connection without answering").arg(host);
    case Failure::ClosedBeforeEnd:
        return QStringLiteral("The server %1 closed the connection before the answer was complete")
            .arg(host);
    case Failure::None:
    case Failure::HeaderTooLong:
    case Failure::Other:
        break;
    }
    return QStringLiteral("Could not complete the exchange with the server %1: %2")
        .arg(host, QString::fromStdString(result.detail));
}

} // namespace

// --- THTTPBasicAuthenticator ---------------------------------------------------------------

THTTPBasicAuthenticator::THTTPBasicAuthenticator(QObject* parent) : QObject(parent) {}

QByteArray THTTPBasicAuthenticator::AuthorizationValue() const
{
    // Basic scheme: user and password joined by a colon, UTF-8, Base64; user "a" with password "b"
    // gives "Basic YTpi".
    const QByteArray credentials = (m_username + QLatin1Char(':') + m_password).toUtf8();
    return QByteArrayLiteral("Basic ") + credentials.toBase64();
}

// --- TRESTResponse -------------------------------------------------------------------------

TRESTResponse::TRESTResponse(QObject* parent) : QObject(parent) {}

void TRESTResponse::ResetToDefaults()
{
    m_statusCode = 0;
    m_statusText.clear();
    m_content.clear();
    m_rawBytes.clear();
    m_contentType.clear();
    m_contentCharset.clear();
    m_headers.clear();
}

void TRESTResponse::SetAnswer(int statusCode, const QString& statusText,
                              const QList<QPair<QByteArray, QByteArray>>& headers,
                              const QByteArray& body)
{
    m_statusCode = statusCode;
    m_statusText = statusText;
    m_headers = headers;
    m_rawBytes = body;
    m_contentType.clear();
    m_contentCharset.clear();

    // Only the first Content-Type header counts; within it the last charset parameter wins, since
    // the parameter loop does not stop. Example: 'text/html; charset="ISO-8859-1"' gives type
    // text/html and charset ISO-8859-1 with its quotes removed.
    for (const auto& [name, value] : headers) {
        if (name.compare("Content-Type", Qt::CaseInsensitive) != 0)
            continue;
        const QList<QByteArray> parts = value.split(';');
        m_contentType = QString::fromLatin1(parts.first().trimmed());
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QByteArray parameter = parts.at(i).trimmed();
            if (parameter.left(8).compare("charset=", Qt::CaseInsensitive) != 0)
                continue;
            QByteArray charset = parameter.mid(8).trimmed();
            if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"'))
                charset = charset.mid(1, charset.size() - 2);
            m_contentCharset = QString::fromLatin1(charset);
        }
        break;
    }

    // A charset Qt cannot decode is read as UTF-8 rather than losing the answer.
    QStringDecoder decoder(m_contentCharset.toLatin1().constData());
    // No charset at all also decodes as UTF-8.
    if (m_contentCharset.isEmpty() || !decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    m_content = decoder.decode(body);
}

// --- TRESTClient ---------------------------------------------------------------------------

TRESTClient::TRESTClient(QObject* parent) : QObject(parent) {}

void TRESTClient::ResetToDefaults()
{
    m_baseURL.clear();
}

// --- TRESTRequest --------------------------------------------------------------------------

const char* const TRESTRequest::DefaultAccept =
    "application/json, text/plain; q=0.9, text/html;q=0.8,";
const char* const TRESTRequest::DefaultAcceptCharset = "utf-8, *;q=0.8";

TRESTRequest::TRESTRequest(QObject* parent) : QObject(parent)
{
    ResetToDefaults();
}

void TRESTRequest::SetResetTimeouts(int connectMs, int readMs)
{
    g_resetConnectTimeoutMs = connectMs;
    g_resetReadTimeoutMs = readMs;
}

void TRESTRequest::SetWorkerStart(std::function<void(QThread&)> start)
{
    g_startWorker = start ? std::move(start) : StartThread;
}

void TRESTRequest::ResetToDefaults()
{
    m_resource.clear();
    m_method = TRESTRequestMethod::rmGET;
    ClearBody();
    m_accept = QString::fromLatin1(DefaultAccept);
    m_acceptCharset = QString::fromLatin1(DefaultAcceptCharset);
    m_connectTimeoutMs = g_resetConnectTimeoutMs;
    m_readTimeoutMs = g_resetReadTimeoutMs;
}

void TRESTRequest::ClearBody()
{
    m_body.clear();
    m_bodyContentType.clear();
}

// Appends: several calls concatenate their UTF-8 text, and the content type of the last call is
// the one sent.
void TRESTRequest::AddBody(const QString& text, const QString& contentType)
{
    m_body.append(text.toUtf8());
    m_bodyContentType = contentType;
}

QString TRESTRequest::FullAddress() const
{
    QString address = m_client->BaseURL();
    if (m_resource.isEmpty())
        return address;
    if (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    if (!m_resource.startsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return address + m_resource;
}

// One request, no redirect handling: the caller decides withCredentials and passes the exchange's
// deadline once one exists. Any transfer failure is thrown as ERESTError; a returned result always
// holds an answer, whatever its status.
HttpTransferResult TRESTRequest::SendOnce(const QUrl& url, TRESTRequestMethod method,
                                          const QByteArray& body, bool withCredentials,
                                          std::optional<AnswerDeadline> deadline) const
{
    HttpTransferRequest request;
    request.url = url.toEncoded().toStdString();
    request.connectTimeoutMs = m_connectTimeoutMs;
    request.answerTimeoutMs = m_readTimeoutMs;
    request.answerDeadline = deadline;
    request.maxBodyBytes = std::size_t(MaxAnswerBytes);
    request.headers.push_back("Accept: " + m_accept.toStdString());
    request.headers.push_back("Accept-Charset: " + m_acceptCharset.toStdString());
    // Sent up front on every request: a 401 challenge is an answer, never retried.
    const THTTPBasicAuthenticator* authenticator = m_client->Authenticator();
    if (authenticator && withCredentials)
        request.headers.push_back("Authorization: " +
                                  authenticator->AuthorizationValue().toStdString());
    switch (method) {
    case TRESTRequestMethod::rmGET:
        request.method = "GET";
        break;
    case TRESTRequestMethod::rmPUT:
        request.method = "PUT";
        break;
    case TRESTRequestMethod::rmPOST:
        request.method = "POST";
        break;
    }
    // PUT and POST always carry a body and a Content-Type, even when empty; GET never sends one.
    if (method != TRESTRequestMethod::rmGET) {
        request.hasBody = true;
        request.body = body.toStdString();
        // Without a type of our own libcurl would name the body a form.
        request.headers.push_back("Content-Type: " + m_bodyContentType.toStdString());
    }

    // The transfer blocks, so it runs on a worker; the window stays painted but takes no input
    // until the answer is in.
    EnsureHttpTransferReady();
    HttpTransferResult result;
    // The lambda holds request and result by reference; wait() below keeps both alive until the
    // thread has ended.
    const std::unique_ptr<QThread> worker(
        QThread::create([&request, &result] { result = PerformHttpTransfer(request); }));
    QEventLoop loop;
    // finished is emitted on the worker and reaches the loop queued, so a thread that ends before
    // exec() still stops the loop once it runs.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    g_startWorker(*worker);
    // A thread the system refused never finishes: without this the loop would wait for good.
    if (!worker->isRunning() && !worker->isFinished())
        throw ERESTError(QStringLiteral("Could not start the exchange with the server %1: the "
                                        "system refused a new thread")
                             .arg(HostOf(url)));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();

    if (result.failure != HttpTransferResult::Failure::None)
        throw ERESTError(FailureMessage(result, HostOf(url), m_connectTimeoutMs, m_readTimeoutMs));
    return result;
}

// Redirects are followed here, not by libcurl, so that each hop can be checked and credentials
// withheld where MayCarryCredentials says so. The response, when set, is cleared first, so an
// exchange that throws before an answer leaves it empty.
void TRESTRequest::Execute()
{
    if (!m_client)
        throw ERESTError(QStringLiteral("The request has no client"));
    if (m_response)
        m_response->ResetToDefaults();

    const QUrl origin = AddressToUrl(FullAddress());
    QUrl url = origin;
    TRESTRequestMethod method = m_method;
    QByteArray body = m_body;
    HttpTransferResult answer;
    // One answer limit for the whole exchange: it starts when the first request goes out and
    // holds across every redirect.
    std::optional<AnswerDeadline> deadline;
    // At most MaxRedirects redirects are followed, so up to MaxRedirects + 1 requests; one more
    // redirect throws.
    for (int hops = 0;; ++hops) {
        answer = SendOnce(url, method, body, MayCarryCredentials(origin, url), deadline);
        // The deadline comes from the first request's send time; later hops inherit it, so
        // answerTimeoutMs limits the whole chain, not each hop.
        if (!deadline && answer.sentAt)
            deadline = *answer.sentAt + std::chrono::milliseconds(m_readTimeoutMs);
        const int statusCode = answer.status;
        QByteArray location;
        for (const auto& [name, value] : answer.headers) {
            if (QByteArray::fromStdString(name).compare("Location", Qt::CaseInsensitive) == 0) {
                location = QByteArray::fromStdString(value);
                break;
            }
        }
        // A redirect status without Location is treated as the final answer and handed to the
        // response like any other.
        if (!IsRedirect(statusCode) || location.isEmpty())
            break;
        if (hops == MaxRedirects)
            throw ERESTError(
                QStringLiteral("Too many redirects from the server %1").arg(HostOf(url)));
        QUrl target = url.resolved(QUrl::fromEncoded(location, QUrl::TolerantMode));
        const QString scheme = target.scheme().toLower();
        if (!target.isValid() || target.host().isEmpty() ||
            (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
            throw ERESTError(
                QStringLiteral("The server %1 redirected to an invalid address").arg(HostOf(url)));
        // Going from http to https is allowed; only the downgrade is refused.
        if (url.scheme().toLower() == QLatin1String("https") && scheme != QLatin1String("https"))
            throw ERESTError(
                QStringLiteral("The server %1 redirected from https to http").arg(HostOf(url)));
        // Only 303 points elsewhere to read the outcome; any other move repeats the request, so
        // an update that a moved server answers with 301 or 302 still reaches the new address.
        if (statusCode == 303) {
            method = TRESTRequestMethod::rmGET;
            body.clear();
        }
        // libcurl would send a user name and password written in the target as credentials.
        target.setUserInfo(QString());
        url = target;
    }

    const int statusCode = answer.status;
    const QString reason =
        QString::fromLatin1(answer.reason.data(), qsizetype(answer.reason.size()));
    if (m_response) {
        QList<QPair<QByteArray, QByteArray>> headers;
        for (const auto& [name, value] : answer.headers)
            headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
        m_response->SetAnswer(statusCode, reason, headers, QByteArray::fromStdString(answer.body));
    }

    // Only 500 and above throw, and only after the response has been filled, so the caller can
    // still read the error body; 4xx answers and redirects without Location come back normally.
    if (statusCode >= 500)
        throw ERESTError(QStringLiteral("The server answered with HTTP status %1 %2")
                             .arg(statusCode)
                             .arg(reason),
                         statusCode);
}
