#pragma once

#include <QString>
#include <QStringView>

// Addresses and server names as error messages quote them: short enough to read in a dialog, and
// never with the user info an address may carry.

// At most this many characters of an address or a server name go into a message.
inline constexpr qsizetype MaxQuotedAddressLength = 200;

// The text cut to MaxQuotedAddressLength characters, the last of them "…", when it is longer.
QString CutForMessage(QStringView text);

// The address without whatever stands between its scheme and its last "@", then cut. A password
// may hold "/", "?" or "#", so the user info is not taken to end where a URL parser would end
// the authority.
QString AddressForMessage(QStringView address);
