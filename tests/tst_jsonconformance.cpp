#include "model/Json.h"
#include "model/uClassVodav19.h"
#include "platform/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>

// The JSON parsing suite: every file read as a case record. The reader takes text, so the
// file's bytes are decoded the way an answer body reaches it from the network: as UTF-8, with
// each malformed sequence replaced by U+FFFD. A file that is not UTF-8 therefore still arrives,
// as text that the reader must judge without crashing. The decoder also drops a leading byte
// order mark, so a file holding only one is blank text.
class TestJsonConformance : public QObject
{
    Q_OBJECT

private slots:
    void suite_data();
    void suite();
};

namespace {

enum class Expect { Record, NoRecord, NotAnObject, Either };

bool isBlank(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0x20; });
}

// What the whole text holds, for a file the suite says is valid JSON.
Expect expectForValid(const QString& text)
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
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expect");

    const QDir dir(QStringLiteral(VODAV19_JSONTESTSUITE_DIR));
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    QVERIFY2(files.size() >= 300, qPrintable("suite not found in " + dir.path()));

    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        const QString text = QString::fromUtf8(file.readAll());
        Expect expect = Expect::Either;
        if (name.startsWith("y_"))
            expect = expectForValid(text);
        else if (name.startsWith("n_"))
            // Blank text is no record by the reader's own rule, not an error.
            expect = isBlank(text) ? Expect::NoRecord : Expect::NotAnObject;
        QTest::newRow(qPrintable(name)) << text << int(expect);
    }
}

void TestJsonConformance::suite()
{
    QFETCH(QString, text);
    QFETCH(int, expect);

    std::unique_ptr<TVodav19> record;
    QString error;
    try {
        record = TJson::JsonToObject<TVodav19>(text);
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
    case Expect::NotAnObject:
        QCOMPARE(error, QStringLiteral("The input value is not a valid Object"));
        break;
    case Expect::Either:
        QVERIFY(error.isEmpty() || !record);
        break;
    }
}

QTEST_GUILESS_MAIN(TestJsonConformance)
#include "tst_jsonconformance.moc"
