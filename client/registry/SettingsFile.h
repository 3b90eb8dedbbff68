#pragma once

#include <QHash>
#include <QString>

// One section of an INI settings file, as a person or QSettings writes it. A value is the text
// after "=" to the end of its line, blanks around it dropped: unlike QSettings' own reading, a
// comma makes no list and a semicolon starts no comment, so an address or a user name keeps
// every character it was written with. What QSettings writes reads back as it was set: a value
// in double quotes, the backslash escapes \a \b \f \n \r \t \v \" \\ \xHH (in quotes or not),
// and "@@" for a leading "@". Any other backslash stays as written.
struct SettingsSection
{
    // Key to value; a key given twice keeps its later line.
    QHash<QString, QString> Values;
    // Why the file could not be used, in Portuguese and naming the file; empty when it was read,
    // or when there is no file.
    QString Fault;
};

// Only a regular file of at most 1 MiB is read: a pipe, a device, a socket or a larger file is
// unusable. Lines are blank, comments (";" or "#" first), "[section]" (a comment may follow the
// "]") or "key=value"; any other line makes the file unusable, as does text that is not UTF-8.
SettingsSection ReadSettingsSection(const QString& path, const QString& section);
