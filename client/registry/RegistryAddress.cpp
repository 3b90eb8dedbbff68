#include "registry/RegistryAddress.h"

#include "platform/Exceptions.h"
#include "platform/HttpAddress.h"
#include "platform/TextTrim.h"

void RefuseMistypedScheme(const QString& baseAddress)
{
    // Taken as an address without a scheme, "https:/host" or "https./host" would go in plain http
    // to a machine named "https", the account's password with it.
    const QStringView address = TrimControls(baseAddress);
    for (const QLatin1String word : {QLatin1String("https"), QLatin1String("http")}) {
        if (!address.startsWith(word, Qt::CaseInsensitive))
            continue;
        const QStringView rest = address.mid(word.size());
        if ((rest.startsWith(u':') || rest.startsWith(u'/')) && !rest.startsWith(u"://"))
            ThrowInvalidAddress(baseAddress);
    }
    if (address.contains(u"://"))
        return;

    // The host it names once "http://" is put in front: user info and port aside.
    QStringView host = address;
    for (const char16_t end : {u'/', u'?', u'#', u'\\'})
        host = host.left(host.indexOf(end));
    host = host.mid(host.lastIndexOf(u'@') + 1);
    host = host.left(host.indexOf(u':'));
    if (host.endsWith(u'.'))
        host.chop(1);
    if (host.compare(u"http", Qt::CaseInsensitive) == 0 ||
        host.compare(u"https", Qt::CaseInsensitive) == 0)
        ThrowInvalidAddress(baseAddress);
}

QString NormaliseBaseAddress(const QString& baseAddress)
{
    RefuseMistypedScheme(baseAddress);
    QString address = TrimControls(baseAddress).toString();
    if (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    if (!address.isEmpty() && !address.contains(QLatin1String("://")))
        address.prepend(QLatin1String("http://"));
    return address;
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
