#include "registry/SettingsFile.h"

#include "platform/TextTrim.h"

#include <QFile>
#include <QList>
#include <QStringDecoder>
#include <QStringView>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far above any settings file a person or QSettings writes.
constexpr qint64 MaxSettingsFileSize = 1 << 20;

// ";" or "#" first: the rest of the line is a comment.
bool IsComment(QStringView text)
{
    return text.startsWith(u';') || text.startsWith(u'#');
}

int HexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// The escape whose backslash stands at `at`, appended to `out`; returns where the text goes on.
// A backslash that starts no escape QSettings writes is kept as written.
qsizetype ReadEscape(QStringView text, qsizetype at, QString& out)
{
    const qsizetype next = at + 1;
    if (next < text.size()) {
        // The letter after the backslash and the character it stands for.
        static constexpr QStringView named = u"abfnrtv\"\\";
        static constexpr QStringView meant = u"\a\b\f\n\r\t\v\"\\";
        if (const qsizetype index = named.indexOf(text[next]); index >= 0) {
            out += meant[index];
            return next + 1;
        }
        if (text[next] == u'x') {
            // As many digits as follow: QSettings escapes a hex digit that comes after one.
            qsizetype end = next + 1;
            char16_t code = 0;
            while (end < text.size() && HexDigit(text[end]) >= 0) {
                code = char16_t((code << 4) | HexDigit(text[end]));
                ++end;
            }
            if (end > next + 1) {
                out += QChar(code);
                return end;
            }
        }
    }
    out += u'\\';
    return next;
}

enum class ValueFault { None, Unclosed, TextAfterQuotes };

// `raw`: the text after "=" without the blanks around it.
ValueFault ReadValue(QStringView raw, QString& out)
{
    const bool quoted = raw.startsWith(u'"');
    qsizetype at = quoted ? 1 : 0;
    bool closed = false;
    while (at < raw.size()) {
        const QChar c = raw[at];
        if (c == u'\\') {
            at = ReadEscape(raw, at, out);
        } else if (quoted && c == u'"') {
            closed = true;
            ++at;
            break;
        } else {
            out += c;
            ++at;
        }
    }
    if (quoted) {
        if (!closed)
            return ValueFault::Unclosed;
        const QStringView rest = TrimControls(raw.mid(at));
        if (!rest.isEmpty() && !rest.startsWith(u';'))
            return ValueFault::TextAfterQuotes;
    }
    // QSettings doubles a leading "@", which would otherwise mark a value of another type.
    if (out.startsWith(QLatin1String("@@")))
        out.remove(0, 1);
    return ValueFault::None;
}

} // namespace

SettingsSection ReadSettingsSection(const QString& path, const QString& section)
{
    SettingsSection result;
    const auto unusable = [&path](const QString& why) {
        SettingsSection failed;
        failed.Fault =
            QStringLiteral("As configurações do arquivo \"%1\" não puderam ser lidas: %2.")
                .arg(path, why);
        return failed;
    };

    // Only a file that is not there leaves the built-in settings; one that cannot be looked at
    // (a folder without access, a dangling link) is not "no file".
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (::lstat(name.constData(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return result;
        return unusable(QStringLiteral("o arquivo não pôde ser consultado"));
    }
    // Opened without waiting: a pipe with no writer would hold the start for good. What is read
    // is checked on the opened descriptor, so nothing can take the file's place in between.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return unusable(QStringLiteral("o arquivo não pôde ser aberto"));
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return unusable(QStringLiteral("o arquivo não pôde ser aberto"));
    }
    if (::fstat(descriptor, &status) != 0)
        return unusable(QStringLiteral("o arquivo não pôde ser consultado"));
    if (S_ISDIR(status.st_mode))
        return unusable(QStringLiteral("há uma pasta no lugar do arquivo"));
    // A pipe, a device (/dev/null and /dev/zero included) or a socket holds no settings; reading
    // one could wait for good or never end.
    if (!S_ISREG(status.st_mode))
        return unusable(
            QStringLiteral("o arquivo não é um arquivo comum (é um pipe, dispositivo ou socket)"));
    const QString tooLarge = QStringLiteral("o arquivo passa de 1 MiB");
    if (status.st_size > MaxSettingsFileSize)
        return unusable(tooLarge);
    // The size given is not trusted to the byte: a file may grow while it is read.
    const QByteArray bytes = file.read(MaxSettingsFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return unusable(QStringLiteral("a leitura do arquivo falhou"));
    if (bytes.size() > MaxSettingsFileSize)
        return unusable(tooLarge);

    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return unusable(QStringLiteral("o texto não está em UTF-8"));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');

    bool inSection = false;
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString number = QString::number(index + 1);
        const QStringView line = TrimControls(lines[index]);
        if (line.isEmpty() || IsComment(line))
            continue;
        if (line.startsWith(u'[')) {
            // As in QSettings, the first "]" closes the name; only a comment may follow it.
            const qsizetype closing = line.indexOf(u']');
            if (closing < 0)
                return unusable(
                    QStringLiteral("a seção da linha %1 não se fecha com \"]\"").arg(number));
            const QStringView after = TrimControls(line.mid(closing + 1));
            if (!after.isEmpty() && !IsComment(after))
                return unusable(
                    QStringLiteral("há texto depois do \"]\" da seção na linha %1").arg(number));
            inSection = TrimControls(line.mid(1, closing - 1)) == section;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        const QStringView key = equals < 0 ? QStringView() : TrimControls(line.left(equals));
        if (key.isEmpty())
            return unusable(
                QStringLiteral("a linha %1 não é seção, comentário nem chave=valor").arg(number));
        if (!inSection)
            continue;
        QString value;
        switch (ReadValue(TrimControls(line.mid(equals + 1)), value)) {
        case ValueFault::Unclosed:
            return unusable(QStringLiteral("as aspas da linha %1 não se fecham").arg(number));
        case ValueFault::TextAfterQuotes:
            return unusable(QStringLiteral("há texto depois das aspas na linha %1").arg(number));
        case ValueFault::None:
            break;
        }
        result.Values.insert(key.toString(), value);
    }
    return result;
}
