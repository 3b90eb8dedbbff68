#include "registry/RegistryAddress.h"

#include "platform/Exceptions.h"
#include "platform/HttpAddress.h"
#include "platform/TextTrim.h"

#include <QUrl>

#include <optional>

namespace {

// "http" or "https", any case, with or without one final ".".
bool IsSchemeWord(QStringView name)
{
    if (name.endsWith(u'.'))
        name.chop(1);
    return name.compare(u"http", Qt::CaseInsensitive) == 0 ||
           name.compare(u"https", Qt::CaseInsensitive) == 0;
}

} // namespace

QString NormaliseBaseAddress(const QString& baseAddress)
{
    const QStringView setting = TrimControls(baseAddress);
    // Read before the final "/" goes, which would leave "https://" as "https:/", with no scheme.
    const bool schemeWritten = setting.contains(u"://");
    QStringView address = setting;
    if (address.endsWith(u'/'))
        address.chop(1);
    QString completed = address.toString();
    if (!schemeWritten)
        completed.prepend(QLatin1String("http://"));

    // Judged as it goes out: Qt maps a host as it maps international names, so "ｈｔｔｐｓ//host",
    // "ht\u00ADtps//host" and "https。//host" name the machine "https" as "https//host" does.
    const std::optional<QUrl> url = UrlAsSent(completed);
    if (!url)
        ThrowInvalidAddress(baseAddress);
    // Where the setting writes no scheme, a scheme word in the host or user name is a mistyped
    // scheme ("https//host", "https:/host", "https:medico@host") that would carry the password in
    // plain http, to a machine named "https" or to the right one.
    if (!schemeWritten && (IsSchemeWord(url->host(QUrl::EncodeUnicode)) ||
                           IsSchemeWord(QString::fromLatin1(QUrl::toAce(url->userName())))))
        ThrowInvalidAddress(baseAddress);
    return completed;
}

void CheckBaseAddress(const QString& baseAddress)
{
    NormaliseBaseAddress(baseAddress);
}

QString EncodePathSegment(const QString& text)
{
    const QByteArray utf8 = TrimRightControls(text).toUtf8();
    QByteArray out;
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        if (IsUnreservedByte(c))
            out.append(c);
        else
            AppendPercentEscaped(out, static_cast<unsigned char>(c));
    }
    return QString::fromLatin1(out);
}

QString RegistryAddress(const QString& baseAddress, const QString& fixedPath)
{
    return NormaliseBaseAddress(baseAddress) + fixedPath;
}

QString RegistryAddress(const QString& baseAddress, const QString& fixedPath,
                        const QString& segment)
{
    const QString encoded = EncodePathSegment(segment);
    // The HTTP client resolves such a segment against the path, so the request would go to
    // another resource; it cannot travel as a segment of its own.
    if (encoded == QLatin1String(".") || encoded == QLatin1String(".."))
        throw ERESTError(QStringLiteral("\"%1\" cannot be sent as a path segment").arg(encoded));
    QString path = fixedPath;
    if (encoded.isEmpty() && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return NormaliseBaseAddress(baseAddress) + path + encoded;
}
