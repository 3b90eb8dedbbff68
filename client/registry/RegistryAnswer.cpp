/*
 * Strips the registry's wrapper texts from a GET answer after trimming blanks.
 */
#include "registry/RegistryAnswer.h"

#include "platform/TextTrim.h"

namespace {

QString RemoveAll(const QString& text, QLatin1String what)
{
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    // Copies the pieces between case-insensitive matches; the search resumes past each match, so
    // text that two pieces form once joined is not searched again.
    for (;;) {
        const qsizetype at = text.indexOf(what, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        result += QStringView(text).mid(from, at - from);
        from = at + what.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

} // namespace

QString UnwrapAnswer(const QString& content)
{
    const QString trimmed = TrimControls(content).toString();
    return RemoveAll(RemoveAll(trimmed, QLatin1String("{\"result\":[[")), QLatin1String("]]}"));
}
