#include "lib/uLibVodav19.h"

#include "lib/HostNameQuery.h"
#include "platform/DateConvert.h"

#include <climits>
#include <unistd.h>
#include <vector>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int digitValue(QChar c)
{
    return c.unicode() - u'0';
}

// Check digit from the first `count` digits, weights count+1 down to 2.
int checkDigit(const QString& digits, int count)
{
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += (count + 1 - i) * digitValue(digits.at(i));
    return (11 - sum % 11) % 11 % 10;
}

void removeFirst(QString& text, QChar c)
{
    const qsizetype at = text.indexOf(c);
    if (at >= 0)
        text.remove(at, 1);
}

} // namespace

bool ValidaCPF(const QString& cpf)
{
    if (cpf.isEmpty())
        return false;
    const QChar first = cpf.at(0);

    // Only the separators the mask puts in are dropped; anything else stays and fails below.
    QString digits = cpf;
    removeFirst(digits, u'.');
    removeFirst(digits, u'.');
    removeFirst(digits, u'-');

    // Numbers of one repeated digit pass the check digits, so they are refused first.
    bool repeated = true;
    for (const QChar c : digits) {
        if (c != first) {
            repeated = false;
            break;
        }
    }
    if (repeated || digits.size() < 11)
        return false;

    for (int i = 0; i < 10; ++i) {
        if (!isAsciiDigit(digits.at(i)))
            return false;
    }
    if (digits.at(9) != QChar(u'0' + checkDigit(digits, 9)))
        return false;
    return digits.at(10) == QChar(u'0' + checkDigit(digits, 10));
}

bool Isdate(const QString& text)
{
    if (text.size() < 10)
        return false;
    try {
        StrToDateTime(text);
        return true;
    } catch (...) {
        return false;
    }
}

namespace LibVodav19Detail {

QString HostNameFrom(const HostNameQuery& query)
{
    std::vector<char> buffer(HOST_NAME_MAX + 1, '\0');
    if (query(buffer.data(), buffer.size()) != 0)
        return {};
    std::size_t length = 0;
    while (length < buffer.size() && buffer[length] != '\0')
        ++length;
    return QString::fromLocal8Bit(buffer.data(), qsizetype(length));
}

} // namespace LibVodav19Detail

QString GetLocalComputerName()
{
    return LibVodav19Detail::HostNameFrom(
        [](char* buffer, std::size_t size) { return gethostname(buffer, size); });
}
