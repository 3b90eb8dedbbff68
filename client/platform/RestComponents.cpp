#include "platform/RestComponents.h"

#include "platform/Exceptions.h"
#include "platform/RegistryAddress.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

#include <memory>

namespace {

int g_resetConnectTimeoutMs = TRESTRequest::DefaultConnectTimeoutMs;
int g_resetReadTimeoutMs = TRESTRequest::DefaultReadTimeoutMs;

// Errors of the transport itself (connection, TLS, redirect chain, proxy), as opposed to the
// ones Qt derives from an HTTP status, which are answers like any other here.
bool IsTransportError(QNetworkReply::NetworkError error)
{
    const int code = static_cast<int>(error);
    return (code >= 1 && code <= 99) || (code >= 101 && code <= 199);
}

bool IsRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The credentials go to the server of the address only: same host, and the same scheme and
// port or a move up to https. Qt itself would hand them to any host a redirect names.
bool MayCarryCredentials(const QUrl& origin, const QUrl& target)
{
    if (origin.host().compare(target.host(), Qt::CaseInsensitive) != 0)
        return false;
    const QString from = origin.scheme().toLower();
    const QString to = target.scheme().toLower();
    if (from == to) {
        const int defaultPort = from == QLatin1String("https") ? 443 : 80;
        return origin.port(defaultPort) == target.port(defaultPort);
    }
    return to == QLatin1String("https");
}

QString HostOf(const QUrl& url)
{
    return url.port() < 0 ? url.host() : QStringLiteral("%1:%2").arg(url.host()).arg(url.port());
}

} // namespace

// --- THTTPBasicAuthenticator ---------------------------------------------------------------

THTTPBasicAuthenticator::THTTPBasicAuthenticator(QObject* parent) : QObject(parent) {}

QByteArray THTTPBasicAuthenticator::AuthorizationValue() const
{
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
    if (m_contentCharset.isEmpty() || !decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    m_content = decoder.decode(body);
}

// --- TRESTClient ---------------------------------------------------------------------------

TRESTClient::TRESTClient(QObject* parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    // The exchanges go straight to the server: no proxy, no cache, no cookies (see BuildRequest).
    m_manager->setProxy(QNetworkProxy::NoProxy);
}

TRESTClient::~TRESTClient() = default;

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

void TRESTRequest::AddBody(const QString& text, const QString& contentType)
{
    m_body.append(text.toUtf8());
    m_bodyContentType = contentType;
}

QString TRESTRequest::FullAddress() const
{
    QString address = NormaliseBaseAddress(m_client->BaseURL());
    if (!m_resource.isEmpty() && !m_resource.startsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return address + m_resource;
}

QNetworkRequest TRESTRequest::BuildRequest(const QUrl& url, TRESTRequestMethod method,
                                           bool withCredentials) const
{
    QNetworkRequest request(url);
    request.setRawHeader("Accept", m_accept.toUtf8());
    request.setRawHeader("Accept-Charset", m_acceptCharset.toUtf8());
    // Qt would otherwise offer gzip/deflate/br itself; no encoding is requested here.
    request.setRawHeader("Accept-Encoding", "identity");
    // Sent up front on every request: a 401 challenge is an answer, never retried.
    const THTTPBasicAuthenticator* authenticator = m_client->Authenticator();
    if (authenticator && withCredentials)
        request.setRawHeader("Authorization", authenticator->AuthorizationValue());
    if (method != TRESTRequestMethod::rmGET && !m_bodyContentType.isEmpty())
        request.setRawHeader("Content-Type", m_bodyContentType.toUtf8());

    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    // The manager has no cache; AlwaysNetwork would add Cache-Control and Pragma headers.
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Redirects are followed in Execute, which decides where the credentials may go.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    return request;
}

TRESTRequest::ReplyPtr TRESTRequest::SendOnce(const QNetworkRequest& request,
                                              TRESTRequestMethod method, const QByteArray& body)
{
    QNetworkAccessManager* manager = m_client->Manager();
    QNetworkReply* sent = nullptr;
    switch (method) {
    case TRESTRequestMethod::rmGET:
        sent = manager->get(request);
        break;
    case TRESTRequestMethod::rmPUT:
        sent = manager->put(request, body);
        break;
    case TRESTRequestMethod::rmPOST:
        sent = manager->post(request, body);
        break;
    }
    ReplyPtr reply(sent, [](QNetworkReply* r) { r->deleteLater(); });

    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    bool timedOut = false;
    const auto waitToConnect = [&] { limit.start(m_connectTimeoutMs); };
    const auto waitForAnswer = [&] { limit.start(m_readTimeoutMs); };

    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::socketStartedConnecting, &loop, waitToConnect);
    QObject::connect(reply.get(), &QNetworkReply::requestSent, &loop, waitForAnswer);
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, waitForAnswer);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, waitForAnswer);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);

    waitToConnect();
    // The window stays painted but takes no input until the answer is in.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    limit.stop();

    const QString host = HostOf(request.url());
    if (timedOut)
        throw ERESTError(
            QStringLiteral("The server %1 did not answer within the time limit").arg(host));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || IsTransportError(reply->error()))
        throw ERESTError(QStringLiteral("Could not complete the exchange with the server %1: %2")
                             .arg(host, reply->errorString()));
    return reply;
}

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
    ReplyPtr reply(nullptr, nullptr);
    int statusCode = 0;
    for (int hops = 0;; ++hops) {
        reply = SendOnce(BuildRequest(url, method, MayCarryCredentials(origin, url)), method, body);
        statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray location = reply->rawHeader("Location");
        if (!IsRedirect(statusCode) || location.isEmpty())
            break;
        if (hops == MaxRedirects)
            throw ERESTError(
                QStringLiteral("Too many redirects from the server %1").arg(HostOf(url)));
        const QUrl target = url.resolved(QUrl::fromEncoded(location, QUrl::TolerantMode));
        const QString scheme = target.scheme().toLower();
        if (!target.isValid() || target.host().isEmpty() ||
            (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
            throw ERESTError(
                QStringLiteral("The server %1 redirected to an invalid address").arg(HostOf(url)));
        if (url.scheme().toLower() == QLatin1String("https") && scheme != QLatin1String("https"))
            throw ERESTError(
                QStringLiteral("The server %1 redirected from https to http").arg(HostOf(url)));
        // As browsers do: 303, and 301/302 after a POST, continue as a GET without body.
        if (statusCode == 303 ||
            ((statusCode == 301 || statusCode == 302) && method == TRESTRequestMethod::rmPOST)) {
            method = TRESTRequestMethod::rmGET;
            body.clear();
        }
        url = target;
    }

    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    if (m_response)
        m_response->SetAnswer(statusCode, reason, reply->rawHeaderPairs(), reply->readAll());

    if (statusCode >= 500)
        throw ERESTError(QStringLiteral("The server answered with HTTP status %1 %2")
                             .arg(statusCode)
                             .arg(reason),
                         statusCode);
}
