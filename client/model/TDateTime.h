#pragma once

#include <QDate>
#include <QTime>

// A calendar date and a time of day to the millisecond, with no time zone: the value means
// whatever wall clock it was taken from. The zero value is 1899-12-30 00:00:00.000, which is
// what a record holds until something sets it.
class TDateTime final
{
public:
    TDateTime() = default;
    // Throws EConvertError unless both parts are valid and the year lies in 1..9999, the
    // range the documents' four-digit year can carry.
    TDateTime(QDate date, QTime time);

    // The local wall-clock time, to the millisecond.
    static TDateTime Now();

    QDate Date() const { return m_date; }
    QTime Time() const { return m_time; }

    friend bool operator==(const TDateTime&, const TDateTime&) = default;

private:
    QDate m_date{1899, 12, 30};
    QTime m_time{0, 0};
};
