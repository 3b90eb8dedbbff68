#pragma once

#include <QString>
#include <QStringView>

// Trimming as the registry's texts need it: every character up to U+0020 counts as a blank,
// control characters included (QString::trimmed() would keep those and take Unicode spaces).

inline QStringView TrimRightControls(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.left(end);
}

inline QStringView TrimControls(QStringView text)
{
    text = TrimRightControls(text);
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin).unicode() <= 0x20)
        ++begin;
    return text.mid(begin);
}
