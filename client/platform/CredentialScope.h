#pragma once

#include <QUrl>

// Where the doctor's credentials may go once a redirect has moved the exchange: to the server of
// the address only. Qt itself would hand them to any host a redirect names.

// True for the same host with the same scheme and port, and for the same host moving up from
// http to https, on the https default port or on the port the address named.
bool MayCarryCredentials(const QUrl& origin, const QUrl& target);
