/*
 * Builds TDateTime values through the checking constructor, which throws EConvertError for invalid
 * parts or years outside 1..9999; Now passes the local clock's date and time through it.
 */
#include "model/TDateTime.h"

#include "platform/Exceptions.h"

#include <QDateTime>

TDateTime::TDateTime(QDate date, QTime time) : m_date(date), m_time(time)
{
    if (!date.isValid() || !time.isValid() || date.year() < 1 || date.year() > 9999)
        throw EConvertError(QStringLiteral("Invalid date-time value"));
}

TDateTime TDateTime::Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    return TDateTime(now.date(), now.time());
}
