#pragma once

#include <QDateTime>
#include <QString>

// Reads a date, optionally followed by a time (H:mm or H:mm:ss, 24-hour clock), in the order and
// with the separators of the default locale's short formats. Day and month take one or two
// digits, the year one to four; a one- or two-digit year falls within fifty years of today.
// Blanks around the parts are skipped. Throws EConvertError for anything else, impossible dates
// and times included. The result is in local time. A time that the local zone skipped (a
// daylight-saving change, or a whole day where a zone crossed the date line) keeps its date and
// time at the offset in force before the change: it names the first moment after the gap.
QDateTime StrToDateTime(const QString& text);
