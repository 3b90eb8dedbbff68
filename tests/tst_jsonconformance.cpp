#include "model/Json.h"
#include "model/uClassVodav19.h"
#include "platform/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTest>
#include <algorithm>

// The JSON parsing suite (tests/data/jsontestsuite), each file read three ways: as the whole
// text, which the record reader refuses unless it is an object or null; as the value of an
// unknown key, which the reader must parse and pass over; and as the value of a text field,
// which it must parse and then apply or refuse for its type. A y_ file must parse every way,
// an n_ file never.
//
// The reader takes text, so the file's bytes are decoded the way an answer body reaches it:
// as UTF-8, each malformed sequence replaced by U+FFFD and a leading byte order mark dropped.
// Malformed UTF-8 inside a string therefore arrives as U+FFFD and is accepted; the i_ files
// that hold UTF-16 arrive as text full of U+0000 and U+FFFD outside any string and are refused.
// Every other i_ file parses: lone surrogate escapes, numbers beyond every binary range and
// deep nesting are all things the reader takes.
class TestJsonConformance : public QObject
{
    Q_OBJECT

private slots:
    void suite_data();
    void suite();
};

namespace {

// Record: a record results. NoRecord: no record and no error. Parsed: the text parsed, so a
// record results or the field refuses its value, but never "not a valid Object".
enum class Expect { Record, NoRecord, Parsed, NotAnObject };

const QString notAnObjectMessage = QStringLiteral("The input value is not a valid Object");

const QStringList refusedImplementationDefined = {
    QStringLiteral("i_string_UTF-16LE_with_BOM.json"),
    QStringLiteral("i_string_utf16BE_no_BOM.json"),
    QStringLiteral("i_string_utf16LE_no_BOM.json"),
};

bool isBlank(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0x20; });
}

// What the whole text holds, for a text that parses as one JSON value.
Expect expectForWholeValue(const QString& text)
{
    const QString value = text.trimmed();
    if (value.startsWith('{'))
        return Expect::Record;
    if (value == QLatin1String("null"))
        return Expect::NoRecord;
    return Expect::NotAnObject;
}

} // namespace

void TestJsonConformance::suite_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("expect");

    const QDir dir(QStringLiteral(VODAV19_JSONTESTSUITE_DIR));
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 318);

    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(file.readAll());
        const bool valid = name.startsWith("y_") ||
                           (name.startsWith("i_") && !refusedImplementationDefined.contains(name));
        QVERIFY2(valid || name.startsWith("n_") || name.startsWith("i_"), qPrintable(name));

        // Blank text is no record by the reader's own rule, not an error.
        const Expect whole = valid           ? expectForWholeValue(text)
                             : isBlank(text) ? Expect::NoRecord
                                             : Expect::NotAnObject;
        QTest::addRow("%s whole", qPrintable(name)) << text << int(whole);
        QTest::addRow("%s under an unknown key", qPrintable(name))
            << "{\"zz\":" + text + '}' << int(valid ? Expect::Record : Expect::NotAnObject);
        QTest::addRow("%s under a text field", qPrintable(name))
            << "{\"medico\":" + text + '}' << int(valid ? Expect::Parsed : Expect::NotAnObject);
    }
}

void TestJsonConformance::suite()
{
    QFETCH(QString, document);
    QFETCH(int, expect);

    std::unique_ptr<TVodav19> record;
    QString error;
    try {
        record = TJson::JsonToObject<TVodav19>(document);
    } catch (const Exception& e) {
        error = e.Message();
    }

    switch (Expect(expect)) {
    case Expect::Record:
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(record);
        break;
    case Expect::NoRecord:
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!record);
        break;
    case Expect::Parsed:
        QVERIFY(error != notAnObjectMessage);
        QVERIFY(record || !error.isEmpty());
        break;
    case Expect::NotAnObject:
        QCOMPARE(error, notAnObjectMessage);
        break;
    }
}

QTEST_GUILESS_MAIN(TestJsonConformance)
#include "tst_jsonconformance.moc"
