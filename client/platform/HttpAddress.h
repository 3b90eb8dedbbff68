#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Percent-encoding of addresses as they go on the wire.

// A-Z a-z 0-9 - . _ ~: the bytes that never need an escape.
bool IsUnreservedByte(char c);

// "%" and two upper-case hexadecimal digits.
void AppendPercentEscaped(QByteArray& out, unsigned char byte);

// Raises ERESTError saying the server address is invalid, quoting it as messages do.
[[noreturn]] void ThrowInvalidAddress(const QString& address);

// The address as sent: characters that a URI path may not carry are percent-encoded, escapes
// already present are kept as they are. Raises ERESTError for an address that is not http(s).
QUrl AddressToUrl(const QString& address);
