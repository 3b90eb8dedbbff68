#include "platform/HttpAddress.h"

#include "platform/AddressText.h"
#include "platform/Exceptions.h"

namespace {

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

void ThrowInvalidAddress(const QString& address)
{
    throw ERESTError(
        QStringLiteral("Invalid server address: \"%1\"").arg(AddressForMessage(address)));
}

bool IsUnreservedByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

void AppendPercentEscaped(QByteArray& out, unsigned char byte)
{
    static const char digits[] = "0123456789ABCDEF";
    out.append('%');
    out.append(digits[byte >> 4]);
    out.append(digits[byte & 0x0F]);
}

std::optional<QUrl> UrlAsSent(const QString& address)
{
    const QByteArray utf8 = address.toUtf8();
    const qsizetype schemeEnd = utf8.indexOf("://");
    if (schemeEnd <= 0)
        return std::nullopt;
    qsizetype pathStart = schemeEnd + 3;
    while (pathStart < utf8.size() && utf8.at(pathStart) != '/' && utf8.at(pathStart) != '?' &&
           utf8.at(pathStart) != '#')
        ++pathStart;
    // An "@" past the host may end user info whose password holds "/", "?" or "#": the host
    // read from such an address could be part of the password, so nothing is sent to it.
    if (utf8.indexOf('@', pathStart) >= 0)
        return std::nullopt;

    // Only the path is escaped here; the authority is left to QUrl.
    static const QByteArray pathChars = QByteArrayLiteral("!$&'()*+,;=:@/");
    QByteArray encoded = utf8.left(pathStart);
    for (qsizetype i = pathStart; i < utf8.size(); ++i) {
        const char c = utf8.at(i);
        if (IsUnreservedByte(c) || pathChars.contains(c))
            encoded.append(c);
        else if (c == '%' && i + 2 < utf8.size() && IsHex(utf8.at(i + 1)) && IsHex(utf8.at(i + 2)))
            encoded.append(c);
        else
            AppendPercentEscaped(encoded, static_cast<unsigned char>(c));
    }

    QUrl url = QUrl::fromEncoded(encoded, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}

QUrl AddressToUrl(const QString& address)
{
    std::optional<QUrl> url = UrlAsSent(address);
    if (!url)
        ThrowInvalidAddress(address);
    // Credentials travel only in the Authorization header the authenticator gives.
    url->setUserInfo(QString());
    return *url;
}
