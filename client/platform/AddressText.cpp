/*
 * Shortens addresses and server names for error messages, and drops what stands between an
 * address's scheme prefix and its last "@".
 */
#include "platform/AddressText.h"

namespace {

// "scheme://" at the start of the address, or nothing.
qsizetype SchemePrefixLength(QStringView address)
{
    qsizetype at = 0;
    while (at < address.size()) {
        const QChar c = address[at];
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool other = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
        // A scheme starts with a letter; digits, "+", "-" and "." count only after it.
        if (!letter && !(at > 0 && other))
            break;
        ++at;
    }
    return at > 0 && address.mid(at).startsWith(QLatin1String("://")) ? at + 3 : 0;
}

} // namespace

QString CutForMessage(QStringView text)
{
    if (text.size() <= MaxQuotedAddressLength)
        return text.toString();
    // 199 characters plus the ellipsis make exactly MaxQuotedAddressLength.
    qsizetype keep = MaxQuotedAddressLength - 1;
    // Never half a surrogate pair.
    if (text[keep - 1].isHighSurrogate())
        --keep;
    return text.left(keep).toString() + QChar(0x2026);
}

QString AddressForMessage(QStringView address)
{
    const qsizetype prefix = SchemePrefixLength(address);
    const qsizetype at = address.lastIndexOf(u'@');
    if (at < prefix)
        return CutForMessage(address);
    return CutForMessage(address.left(prefix).toString() + address.mid(at + 1).toString());
}
