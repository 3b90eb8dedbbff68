/*
 * Strips a registry answer down to its payload: characters up to U+0020 go from both ends, then
 * every {"result":[[ and every ]]} anywhere in the text, in any letter case.
 */
#include "platform/RegistryAnswer.h"

namespace {

QString RemoveAll(const QString& text, QLatin1String what)
{
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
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
    qsizetype begin = 0;
    qsizetype end = content.size();
    while (begin < end && content.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && content.at(end - 1).unicode() <= 0x20)
        --end;
    const QString trimmed = content.mid(begin, end - begin);
    // Example: ' {"result":[["a",1]]}\n' trims to '{"result":[["a",1]]}' and comes back as
    // '"a",1'; a ]]} inside the payload is removed as well.
    return RemoveAll(RemoveAll(trimmed, QLatin1String("{\"result\":[[")), QLatin1String("]]}"));
}
