#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// Percent-encoding of addresses as they go on the wire.

// A-Z a-z 0-9 - . _ ~: the bytes that never need an escape.
bool IsUnreservedByte(char c);

// "%" and two upper-case hexadecimal digits.
void AppendPercentEscaped(QByteArray& out, unsigned char byte);

// Raises ERESTError saying the server address is invalid, quoting it as messages do.
[[noreturn]] void ThrowInvalidAddress(const QString& address);

// The address as Qt reads it for sending, user info included: characters that a URI path may not
// carry are percent-encoded, escapes already present are kept as they are, and the host is mapped
// as international names are (full-width letters to ASCII, a soft hyphen dropped, an ideographic
// full stop read as "."). None for an address that is not http(s) or names no host.
std::optional<QUrl> UrlAsSent(const QString& address);

// The address as sent, without its user info. Raises ERESTError where UrlAsSent gives none.
QUrl AddressToUrl(const QString& address);
