/*
 * Judges whether a redirect target may still receive the credentials by comparing its host, scheme
 * and effective port with the origin's.
 */
#include "platform/CredentialScope.h"

namespace {

int DefaultPort(const QString& scheme)
{
    return scheme == QLatin1String("https") ? 443 : 80;
}

} // namespace

bool MayCarryCredentials(const QUrl& origin, const QUrl& target)
{
    if (origin.host().compare(target.host(), Qt::CaseInsensitive) != 0)
        return false;
    const QString from = origin.scheme().toLower();
    const QString to = target.scheme().toLower();
    const int originPort = origin.port(DefaultPort(from));
    const int targetPort = target.port(DefaultPort(to));
    if (from == to)
        return originPort == targetPort;
    // Another port on the same host may be another program altogether.
    return to == QLatin1String("https") && (targetPort == 443 || targetPort == originPort);
}
