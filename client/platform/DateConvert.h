#pragma once

#include <QDateTime>
#include <QString>

// Reads a date, optionally followed by a time (H:mm or H:mm:ss, 24-hour clock), in the order and
// with the separators of the default locale's short formats. Day and month take one or two
// digits, the year one to four; a one- or two-digit year falls within fifty years of today.
// Blanks around the parts are skipped. Throws EConvertError for anything else, impossible dates
// and times included. The result is in local time; a time skipped by a daylight-saving change
// reads as the first moment after the gap.
QDateTime StrToDateTime(const QString& text);
