/*
 * Qt Test cases for the program's input checks: CPF validation, locale-bound date recognition and
 * conversion, conversion of a date whose midnight a time zone skipped, and host name reading. Most
 * checks are data-driven, with a _data slot filling rows and the test slot fetching their columns.
 * Tests that set the default locale leave it for cleanup to put back to C. The skipped-time test
 * switches the TZ environment variable and restores it before comparing anything. HostNameFrom is
 * driven by callables in place of the system query, which fill the buffer and return a status.
 */
#include "lib/HostNameQuery.h"
#include "lib/uLibVodav19.h"
#include "platform/DateConvert.h"
#include "platform/Exceptions.h"
#include "support/TestConstants.h"

#include <QLocale>
#include <QSysInfo>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <ctime>

class TestChecks : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function, so a locale set by one test never reaches the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void validaCpf_data();
    void validaCpf();
    void validaCpfLeavesArgument();

    void isdate_data();
    void isdate();

    void strToDateTime_data();
    void strToDateTime();
    void strToDateTimeRefuses_data();
    void strToDateTimeRefuses();
    void strToDateTimeInSkippedTime_data();
    void strToDateTimeInSkippedTime();

    void hostNameFrom_data();
    void hostNameFrom();
    void localComputerName();
};

void TestChecks::validaCpf_data()
{
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<bool>("valid");

    // By the usual CPF rule, 123456789 with weights 10 down to 2 sums to 210, and 210×10 mod 11 is
    // 10, which counts as 0. With that 0 appended, weights 11 down to 2 give 255, and 2550 mod 11
    // is 9, hence 09.
    QTest::newRow("masked") << "123.456.789-09" << true;
    QTest::newRow("digits only") << "12345678909" << true;
    QTest::newRow("only dash") << "123456789-09" << true;
    QTest::newRow("another valid") << "529.982.247-25" << true;
    QTest::newRow("wrong second digit") << "123.456.789-08" << false;
    QTest::newRow("wrong first digit") << "123.456.789-19" << false;
    // Eleven equal digits pass the check-digit rule (all ones: 54×10 mod 11 is 1), so these rows
    // fail only through the repeat test.
    QTest::newRow("all ones") << "111.111.111-11" << false;
    QTest::newRow("all zeros") << "000.000.000-00" << false;
    QTest::newRow("all nines unmasked") << "99999999999" << false;
    QTest::newRow("ten digits") << "123.456.789-0" << false;
    // Only the first eleven digits are checked, so a twelfth goes unseen.
    QTest::newRow("twelfth digit ignored") << "123.456.789-091" << true;
    // The repeat test sees every character, the check digits only the first eleven.
    QTest::newRow("twelfth char defeats repeat test") << "111.111.111-112" << true;
    // Letters, blanks, and a dot or dash out of its mask place are refused, while a dash alone
    // before the check digits passes.
    QTest::newRow("letter") << "123.45a.789-09" << false;
    QTest::newRow("blanks") << "123 456 789 09" << false;
    QTest::newRow("third dot") << "123.456.789.09" << false;
    QTest::newRow("second dash") << "123-456-789-09" << false;
    QTest::newRow("letter as eleventh") << "123.456.789-0x" << false;
    // Input with no digits at all is refused.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("separators only") << ".-." << false;
    // Digits of another script count as non-digits, although Unicode classes them as digits.
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("123.456.789-\u0660\u0669") << false;
}

void TestChecks::validaCpf()
{
    QFETCH(QString, cpf);
    QFETCH(bool, valid);
    QCOMPARE(ValidaCPF(cpf), valid);
}

void TestChecks::validaCpfLeavesArgument()
{
    const QString cpf = QStringLiteral("123.456.789-09");
    // Passed as a variable, so a parameter taken by non-const reference could change it; the
    // comparison pins that the mask survives the call.
    QString copy = cpf;
    QVERIFY(ValidaCPF(copy));
    QCOMPARE(copy, cpf);
}

void TestChecks::isdate_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("date");

    // Isdate follows the default locale's short date form: day/month/year here, month first for
    // en_US, dots for de_DE.
    QTest::newRow("pt_BR day/month/year") << "pt_BR"
                                          << "31/12/2020" << true;
    QTest::newRow("pt_BR day above 12") << "pt_BR"
                                        << "25/03/1980" << true;
    // A one-digit day is refused here, though StrToDateTime reads one-digit parts.
    QTest::newRow("pt_BR nine characters") << "pt_BR"
                                           << "1/12/2020" << false;
    QTest::newRow("pt_BR 31 in a 30-day month") << "pt_BR"
                                                << "31/04/2020" << false;
    QTest::newRow("pt_BR month 13") << "pt_BR"
                                    << "01/13/2020" << false;
    QTest::newRow("pt_BR 29 February leap") << "pt_BR"
                                            << "29/02/2020" << true;
    QTest::newRow("pt_BR 29 February common") << "pt_BR"
                                              << "29/02/2021" << false;
    QTest::newRow("pt_BR day 0") << "pt_BR"
                                 << "00/01/2020" << false;
    QTest::newRow("pt_BR year 0") << "pt_BR"
                                  << "01/01/0000" << false;
    QTest::newRow("pt_BR month/year with 01/") << "pt_BR"
                                               << "01/03/2019" << true;
    // The placeholders an empty masked edit shows are not a date.
    QTest::newRow("pt_BR mask placeholders") << "pt_BR"
                                             << "__/__/____" << false;
    QTest::newRow("pt_BR dashes") << "pt_BR"
                                  << "31-12-2020" << false;
    // A time after the date is accepted; other trailing characters are not.
    QTest::newRow("pt_BR with time") << "pt_BR"
                                     << "31/12/2020 10:30" << true;
    QTest::newRow("pt_BR trailing rubbish") << "pt_BR"
                                            << "31/12/2020x" << false;
    QTest::newRow("en_US month/day") << "en_US"
                                     << "12/31/2020" << true;
    // Under en_US, 25 is read as the month, so the text is not a date.
    QTest::newRow("en_US day above 12") << "en_US"
                                        << "25/03/1980" << false;
    QTest::newRow("en_US both at most 12") << "en_US"
                                           << "03/04/2020" << true;
    QTest::newRow("de_DE dots") << "de_DE"
                                << "31.12.2020" << true;
    QTest::newRow("de_DE slashes") << "de_DE"
                                   << "31/12/2020" << false;
}

void TestChecks::isdate()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, date);
    // The locale is set before the call; cleanup puts it back.
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(Isdate(text), date);
}

void TestChecks::strToDateTime_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");

    // The row expects a two-digit year in the current century: with century 2000, the text ends in
    // /01 and year 2001 is expected.
    const int century = QDate::currentDate().year() / 100 * 100;
    QTest::newRow("pt_BR date") << "pt_BR"
                                << "05/11/1975" << QDateTime(QDate(1975, 11, 5), QTime(0, 0));
    // One-digit day and month are read here, unlike Isdate's fixed length.
    QTest::newRow("pt_BR one-digit parts")
        << "pt_BR"
        << "5/1/1975" << QDateTime(QDate(1975, 1, 5), QTime(0, 0));
    QTest::newRow("pt_BR blanks around")
        << "pt_BR"
        << "  05/11/1975  " << QDateTime(QDate(1975, 11, 5), QTime(0, 0));
    QTest::newRow("pt_BR time") << "pt_BR"
                                << "05/11/1975 7:05" << QDateTime(QDate(1975, 11, 5), QTime(7, 5));
    QTest::newRow("pt_BR time seconds")
        << "pt_BR"
        << "05/11/1975 23:59:58" << QDateTime(QDate(1975, 11, 5), QTime(23, 59, 58));
    // rightJustified pads the year to two digits, so 1 becomes 01.
    QTest::newRow("pt_BR two-digit year")
        << "pt_BR"
        << "05/11/" + QString::number(century % 100 + 1).rightJustified(2, u'0')
        << QDateTime(QDate(century + 1, 11, 5), QTime(0, 0));
    QTest::newRow("en_US date") << "en_US"
                                << "11/05/1975" << QDateTime(QDate(1975, 11, 5), QTime(0, 0));
    QTest::newRow("de_DE date") << "de_DE"
                                << "05.11.1975" << QDateTime(QDate(1975, 11, 5), QTime(0, 0));
}

void TestChecks::strToDateTime()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(StrToDateTime(text), expected);
}

void TestChecks::strToDateTimeRefuses_data()
{
    QTest::addColumn<QString>("text");

    // Each row must raise EConvertError rather than yield a value.
    QTest::newRow("empty") << "";
    QTest::newRow("blank") << "   ";
    QTest::newRow("two parts") << "05/11";
    QTest::newRow("four parts") << "05/11/1975/1";
    QTest::newRow("five-digit year") << "05/11/19750";
    QTest::newRow("three-digit day") << "005/11/1975";
    QTest::newRow("hour 24") << "05/11/1975 24:00";
    QTest::newRow("minute 60") << "05/11/1975 10:60";
    // The time must be separated from the date by a blank.
    QTest::newRow("time without blank") << "05/11/197510:00";
    QTest::newRow("time alone") << "10:00:00";
    // A time needs at least hours and minutes.
    QTest::newRow("half a time") << "05/11/1975 10";
    // A sign is refused, though a number parser would take it.
    QTest::newRow("sign") << "+5/11/1975";
}

void TestChecks::strToDateTimeRefuses()
{
    QFETCH(QString, text);
    // Pinned to pt_BR, so that each row fails for its own reason and not because of a foreign date
    // order.
    PinBrazilianLocale();
    QVERIFY_THROWS_EXCEPTION(EConvertError, StrToDateTime(text));
}

void TestChecks::strToDateTimeInSkippedTime_data()
{
    // The zone name is the value that TZ takes.
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDateTime>("localMoment");
    // São Paulo skipped from midnight to 01:00 on 4 November 2018.
    QTest::newRow("Sao_Paulo") << QByteArray("America/Sao_Paulo") << "04/11/2018"
                               << QDate(2018, 11, 4) << QDateTime({2018, 11, 4}, {1, 0});
    // These zones crossed the date line and skipped a whole day.
    QTest::newRow("Kiritimati") << QByteArray("Pacific/Kiritimati") << "31/12/1994"
                                << QDate(1994, 12, 31) << QDateTime({1995, 1, 1}, {0, 0});
    QTest::newRow("Apia") << QByteArray("Pacific/Apia") << "30/12/2011" << QDate(2011, 12, 30)
                          << QDateTime({2011, 12, 31}, {0, 0});
    QTest::newRow("Kwajalein") << QByteArray("Pacific/Kwajalein") << "21/08/1993"
                               << QDate(1993, 8, 21) << QDateTime({1993, 8, 22}, {0, 0});
}

void TestChecks::strToDateTimeInSkippedTime()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QFETCH(QDateTime, localMoment);
    // isNull tells an unset TZ from an empty one, so the exact prior state can be restored.
    const QByteArray oldZone = qgetenv("TZ");
    qputenv("TZ", zone);
    // tzset makes the C runtime's local-time functions read the new TZ.
    tzset();
    PinBrazilianLocale();
    // Both calls run while the zone holds.
    const QDateTime converted = StrToDateTime(text);
    const bool isDate = Isdate(text);
    // Read while the zone holds: the moment the text names, as a local time.
    const QDateTime moment = converted.toLocalTime();
    // Date and time are copied out now, since after TZ is restored the same value would read as
    // local time of another zone.
    const QDate momentDate = moment.date();
    const QTime momentTime = moment.time();
    // Restored before any compare, because a failing QCOMPARE returns from the function and would
    // leave the zone set for later tests.
    if (oldZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldZone);
    tzset();

    QVERIFY(converted.isValid());
    // The converted value keeps the date the text names at midnight, though that local midnight
    // never existed.
    QCOMPARE(converted.date(), date);
    QCOMPARE(converted.time(), QTime(0, 0));
    // Its local reading falls on the first moment after the gap: 01:00 in São Paulo, the next
    // day's midnight in the date-line zones.
    QCOMPARE(momentDate, localMoment.date());
    QCOMPARE(momentTime, localMoment.time());
    // Isdate still takes the skipped day as a date.
    QVERIFY(isDate);
}

void TestChecks::hostNameFrom_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected");

    // The callable fills the buffer and returns the query's status, where 0 is success.
    QTest::newRow("with domain") << QByteArray("ws-07.ksn.org.br") << 0 << "ws-07.ksn.org.br";
    QTest::newRow("empty") << QByteArray() << 0 << "";
    // With a failing status, whatever was written into the buffer is discarded.
    QTest::newRow("query fails") << QByteArray("partial") << -1 << "";
}

void TestChecks::hostNameFrom()
{
    QFETCH(QByteArray, name);
    QFETCH(int, status);
    QFETCH(QString, expected);
    const QString got = LibVodav19Detail::HostNameFrom([&](char* buffer, std::size_t size) {
        // Copies at most the buffer's size, and no closing zero byte.
        std::memcpy(buffer, name.constData(), std::min(size, std::size_t(name.size())));
        return status;
    });
    QCOMPARE(got, expected);
}

void TestChecks::localComputerName()
{
    // A name that fills the buffer without a closing zero byte is taken whole.
    const QString full = LibVodav19Detail::HostNameFrom([](char* buffer, std::size_t size) {
        // Fills every byte of the buffer, leaving no zero inside it.
        std::memset(buffer, 'h', size);
        return 0;
    });
    QVERIFY(full.size() > 0);
    QCOMPARE(full, QString(full.size(), u'h'));

    // On the running machine, the program's function agrees with Qt's own host name.
    QCOMPARE(GetLocalComputerName(), QSysInfo::machineHostName());
}

// Runs on a QCoreApplication without widgets; the moc include builds the meta-object for the class
// declared in this file.
QTEST_GUILESS_MAIN(TestChecks)
#include "tst_checks.moc"
