/*
 * Exercises the JSON writer and reader in TJson against the TVodav19, TVodav19Sistema and
 * TVodav19Json records with Qt Test. Each data-driven slot takes its rows from the matching _data
 * slot. Written output is checked either as exact text or as key/value pairs found by hasPair, and
 * read results are checked through getters or by writing them out again. The rows pin down which
 * inputs give no record, which raise the fixed not-an-object error, and how each JSON value
 * converts into a text, integer, Boolean or date-time field. filledRecord and verifySameFields
 * walk a record's Fields() list generically, so the round trips cover every field without naming
 * any.
 */
#include "model/Json.h"
#include "model/TDateTime.h"
#include "model/uClassVodav19.h"
#include "model/uClassVodav19JsonString.h"
#include "model/uClassVodav19Sistema.h"
#include "platform/Exceptions.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <functional>
#include <string>
#include <type_traits>

namespace {

// The one message expected for any input rejected as a whole document. pairSetsField checks that
// field-level EConvertError messages differ from it, which keeps a bad pair apart from a bad
// document.
const QString notAnObjectMessage = QStringLiteral("The input value is not a valid Object");

// Every field set, and no two text fields alike, so that a value landing in the wrong field shows.
template <class T> T filledRecord()
{
    // Starts from a default-constructed record, then overwrites every field the Fields() list
    // names.
    T record;
    int index = 0;
    // Each field's member is a variant of pointers to members, and the visitor picks the value to
    // store from the member's type. Any type other than qint32, bool or QString falls to the
    // TDateTime branch.
    for (const TField<T>& field : T::Fields()) {
        std::visit(
            [&](auto member) {
                using V = std::remove_cvref_t<decltype(record.*member)>;
                // The first integer field gets -1 and every later one gets the qint32 minimum.
                // This covers both a small negative value and the widest one the writer must keep.
                if constexpr (std::is_same_v<V, qint32>)
                    record.*member = index == 0 ? -1 : std::numeric_limits<qint32>::min();
                else if constexpr (std::is_same_v<V, bool>)
                    record.*member = index % 2 == 0;
                else if constexpr (std::is_same_v<V, QString>)
                    // Lone surrogates too: a text holds UTF-16 code units, paired or not.
                    record.*member =
                        QStringLiteral("Campo %1: ção/ã \"x\" \\ \r\n\t\u0001 😀").arg(index) +
                        QChar(0xDE00) + QChar(0xD83D);
                else
                    record.*member = TDateTime(QDate(2020, 6, 15), QTime(14, 3, 27, 123));
            },
            field.member);
        // index also drives the Boolean pattern: fields at even positions get true and odd ones
        // false, so both values appear.
        ++index;
    }
    // The moment used matches the "afternoon" row of dateTimesWritten, a value known to survive
    // writing with milliseconds.
    return record;
}

// Compares two records field by field through Fields(), so every member counts, including ones
// with no getter used here.
template <class T> void verifySameFields(const T& actual, const T& expected)
{
    for (const TField<T>& field : T::Fields()) {
        const bool same = std::visit(
            [&](auto member) { return actual.*member == expected.*member; }, field.member);
        // A failing field's name becomes the failure message. The failure returns from this helper
        // at that field.
        QVERIFY2(same, field.name.data());
    }
}

// A pair as the writer puts it, wherever it stands in the object.
bool hasPair(const QString& document, const QString& pair)
{
    // The pair must sit right after '{' or ',' and right before ',' or '}'. For example, "id":1 is
    // not found in {"id":12}, because the character after it is '2'. A value that merely starts
    // with the expected one therefore fails.
    for (const QChar before : {u'{', u','})
        for (const QChar after : {u',', u'}'})
            if (document.contains(before + pair + after))
                return true;
    // Only these four framings count, so whitespace around the pair would never match. The
    // writer's output is expected to carry none.
    return false;
}

// Puts the C library's numbers under a locale whose decimal mark is the comma, as Qt does at
// start-up for a Brazilian user; compiles one into `scratch` when none is installed.
bool useDecimalCommaLocale(const QString& scratch)
{
    // Returns at the first name setlocale accepts, even when that locale's decimal mark is not a
    // comma. In that case the caller skips rather than testing under a dot.
    for (const char* name : {"pt_BR.UTF-8", "pt_BR.utf8", "de_DE.UTF-8", "de_DE.utf8"}) {
        if (std::setlocale(LC_NUMERIC, name))
            return *std::localeconv()->decimal_point == ',';
    }
    // Builds a pt_BR locale under the scratch directory. If the build does not succeed, the
    // setlocale below fails and the function reports false.
    QProcess::execute(QStringLiteral("localedef"),
                      {"-i", "pt_BR", "-f", "UTF-8", scratch + "/pt_BR.UTF-8"});
    // LOCPATH points the C library's locale lookup at the scratch directory only around this one
    // setlocale call.
    qputenv("LOCPATH", QFile::encodeName(scratch));
    const bool switched = std::setlocale(LC_NUMERIC, "pt_BR.UTF-8") != nullptr;
    qunsetenv("LOCPATH");
    // Both conditions are needed: the locale must load and its decimal_point must begin with ','.
    return switched && *std::localeconv()->decimal_point == ',';
}

} // namespace

// Qt Test runs the private slots in declaration order. It feeds each slot the rows added by its
// _data slot of the same name, and runs initTestCase before everything else.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void newRecordsWritten_data();
    void newRecordsWritten();
    void propertiesWriteTheirKeys_data();
    void propertiesWriteTheirKeys();
    void textEscapes_data();
    void textEscapes();
    void integersWritten_data();
    void integersWritten();
    void dateTimesWritten_data();
    void dateTimesWritten();
    void envelopeEscapesRecordAgain();

    void noRecord_data();
    void noRecord();
    void notAnObject_data();
    void notAnObject();
    void emptyObjectGivesNewRecord();
    void pairSetsField_data();
    void pairSetsField();
    void numberTextUnderDecimalCommaLocale();
    void readFillsProperties();
    void roundTrip();

    void dateTimeValue();
};

// Setting TZ here, before any test slot runs, puts every date-time test under the same zone. The
// expected texts all end in Z and hold the exact clock values set, so reading or writing in local
// time would shift them.
void TestRecords::initTestCase()
{
    // A zone far from UTC with a part-hour offset: any conversion of the date-time would show.
    qputenv("TZ", "Pacific/Chatham");
}

// The expected texts are complete documents, so they pin key order, key spelling, and default
// values such as 0, "", false and the never-set date-time.
void TestRecords::newRecordsWritten_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("expected");

    // The document is written during row creation, so a throw there fails the data step rather
    // than the test slot.
    QTest::newRow("TVodav19Sistema")
        << TJson::ObjectToJsonString(TVodav19Sistema())
        << R"({"id":0,"config":"","valor":"","bloqueia_versao_anterior":false})";
    QTest::newRow("TVodav19Json")
        << TJson::ObjectToJsonString(TVodav19Json())
        << R"({"id":0,"jsonstring":"","operacao":"","ip":"","nome_computador":"","id_vodav19":0})";
    // Its date-time defaults to 1899-12-30 at midnight, which is the value dateTimeValue shows a
    // default TDateTime holds.
    QTest::newRow("TVodav19")
        << TJson::ObjectToJsonString(TVodav19())
        << QString::fromLatin1(
               R"({"id":0,"medico":"","crmuf":"","medico_email":"","medico_telefone":"")"
               R"(,"medico_sus":false,"medico_conv":false,"medico_part":false,"servico":"")"
               R"(,"qualservico":"","paciente":"","paciente_cpf":"","nascimento":"")"
               R"(,"sexo_genero":"","cor_raca":"","mae":"","paciente_atendido_pelo":"")"
               R"(,"paciente_varnel":"","paciente_cidade_moradia":"","paciente_uf_moradia":"")"
               R"(,"paciente_regiao_moradia":"","diagnostico":"","diagnostico_outros":false)"
               R"(,"diagnostico_outros_desc":"","data_inicio_doenca_neuro":"","teste_vodav19":"")"
               R"(,"teste_vodav19_sorologia":false,"teste_vodav19_sorologia_resultado":"")"
               R"(,"data_coleta_vodav19_sorologia":"","teste_vodav19_pcr":false)"
               R"(,"teste_vodav19_pcr_resultado":"","data_coleta_vodav19_pcr":"")"
               R"(,"data_coleta_vodav19":"","teste_vodav19_nao_realizado_obs":"")"
               R"(,"virus_detect_vodav19_neg":"","virus_detect_vodav19_neg_outros":"")"
               R"(,"usava_dmd":"","usava_dmd_acet_glat":false,"usava_dmd_alemt":false)"
               R"(,"usava_dmd_beta_im":false,"usava_dmd_beta_sc":false,"usava_dmd_imunog":false)"
               R"(,"usava_dmd_azatioprina":false,"usava_dmd_fingol":false,"usava_dmd_metilp":false)"
               R"(,"usava_dmd_micof_mof":false,"usava_dmd_nataliz":false,"usava_dmd_plasm":false)"
               R"(,"usava_dmd_predn":false,"usava_dmd_tecf":false,"usava_dmd_terif":false)"
               R"(,"usava_dmd_ritux":false,"usava_dmd_vitamina_d":false,"usava_dmd_ocrevus":false)"
               R"(,"usava_dmd_outros":false,"usava_dmd_outros_desc":"")"
               R"(,"dmd_mantida_periodo_epid":"","data_supspensao":"","dmd_suspensa_est_grip":"")"
               R"(,"est_grip_febre":false,"est_grip_calafrio":false,"est_grip_artralgia":false)"
               R"(,"est_grip_mialgia":false,"est_grip_tosse_seca":false,"est_grip_cefaleia":false)"
               R"(,"est_grip_obito":false,"est_grip_pneumo_s_complic":false)"
               R"(,"est_grip_pneumo_grave":false,"est_grip_sara":false,"est_grip_sepse":false)"
               R"(,"est_grip_choq_sept":false,"est_grip_disfuncao":false,"est_grip_linfop":false)"
               R"(,"est_grip_trat_domic":false,"est_grip_trat_hosp":false)"
               R"(,"est_grip_trat_hosp_uti":false,"est_grip_doenca_base":false)"
               R"(,"est_grip_agrav_doenca":false,"est_grip_trat_metilp":false)"
               R"(,"est_grip_infart_gang":false,"est_grip_assintomatico":false)"
               R"(,"est_grip_diarreia":false,"est_grip_coriza":false,"est_grip_dispneia":false)"
               R"(,"est_grip_saturacao":false,"est_grip_dor_garganta":false)"
               R"(,"est_grip_fadiga":false,"est_grip_dor_abdominal":false,"est_grip_outros":false)"
               R"(,"est_grip_outros_desc":"","data_ini_sint_grip":"","tempo_duracao_vodav19":"")"
               R"(,"quad_clin_doenca_neuro_inalt":"")"
               R"(,"agrav_sint_previos_ou_novos_tip_doenca_base":"")"
               R"(,"sint_novos_nao_tip_doenca_base":"","sint_novos_nao_tip_doenca_base_qual":"")"
               R"(,"padrao_img_tip_doenca_base":"","padrao_img_tip_doenca_base_desc":"")"
               R"(,"res_per_infec_hemog_lt":"","res_per_infec_hemog_m":"")"
               R"(,"res_per_infec_hemog_plaq":"","res_per_infec_imunof_ltcd4":"")"
               R"(,"res_per_infec_imunof_ltcd8":"","res_per_infec_imunof_ltcd19":"")"
               R"(,"res_per_infec_imunog_lgg":"","res_per_infec_imunog_lga":"")"
               R"(,"res_per_infec_imunog_lgm":"","tomo_alt_desc_padrao":"","morb_has":false)"
               R"(,"morb_dm":false,"morb_dislipdemia":false,"morb_doenca_cardio":false)"
               R"(,"morb_doenca_cereb":false,"morb_doenca_pulmonar":false)"
               R"(,"morb_doenca_renal":false,"morb_doenca_hepatica":false,"morb_imuno":false)"
               R"(,"morb_infeccao":false,"morb_neoplasia":false,"morb_outras":false)"
               R"(,"morb_outras_qual":"","hab_tabagista":false,"hab_ex_tabagista":false)"
               R"(,"hab_exercicio_fisico":false,"hab_sedentario":false,"medic_conc_anti_hip":false)"
               R"(,"medic_conc_anti_hip_qual":"","medic_conc_anti_infl":false)"
               R"(,"medic_conc_anti_infl_qual":"","medic_conc_coment":"","termo_aceite":false)"
               R"(,"data_ultima_alteracao":"1899-12-30T00:00:00.000Z"})");
}

// Exact text comparison, so any change in spacing, order or escaping of a default record fails
// here.
void TestRecords::newRecordsWritten()
{
    QFETCH(QString, written);
    QFETCH(QString, expected);
    QCOMPARE(written, expected);
}

// Each row applies one setter and names the pair it must produce. Several setters differ in
// spelling from the keys they write, and the rows fix which key each one fills.
void TestRecords::propertiesWriteTheirKeys_data()
{
    QTest::addColumn<std::function<void(TVodav19&)>>("set");
    QTest::addColumn<QString>("pair");

    using R = TVodav19;
    QTest::newRow("CRM") << std::function([](R& r) { r.SetCRM("123-SP"); })
                         << R"("crmuf":"123-SP")";
    // The setter stores the text as given. The writer escapes '/' as \/, as textEscapes also
    // expects.
    QTest::newRow("DataNascimento")
        << std::function([](R& r) { r.SetDataNascimento("15/06/1980"); })
        << R"("nascimento":"15\/06\/1980")";
    QTest::newRow("QualServico") << std::function([](R& r) { r.SetQualServico("HC"); })
                                 << R"("qualservico":"HC")";
    // Six milliseconds are written as three digits, .006, and the moment is written unchanged with
    // a Z.
    QTest::newRow("Data_alteracao") << std::function([](R& r) {
        r.SetData_alteracao(TDateTime(QDate(2021, 1, 2), QTime(3, 4, 5, 6)));
    }) << R"("data_ultima_alteracao":"2021-01-02T03:04:05.006Z")";
    QTest::newRow("SetmedicoConv")
        << std::function([](R& r) { r.SetmedicoConv(true); }) << R"("medico_conv":true)";
    QTest::newRow("SetEst_grip_atralgia")
        << std::function([](R& r) { r.SetEst_grip_atralgia(true); })
        << R"("est_grip_artralgia":true)";
    QTest::newRow("SetEsp_grip_trat_domic")
        << std::function([](R& r) { r.SetEsp_grip_trat_domic(true); })
        << R"("est_grip_trat_domic":true)";
    QTest::newRow("Est_grip_infart_gang")
        << std::function([](R& r) { r.SetEst_grip_infart_gang(true); })
        << R"("est_grip_infart_gang":true)";
    QTest::newRow("Est_Grip_Dor_Garganta")
        << std::function([](R& r) { r.SetEst_Grip_Dor_Garganta(true); })
        << R"("est_grip_dor_garganta":true)";
    QTest::newRow("PacienteUFMoradia") << std::function([](R& r) { r.SetPacienteUFMoradia("MG"); })
                                       << R"("paciente_uf_moradia":"MG")";
    QTest::newRow("UsavaDMD") << std::function([](R& r) { r.SetUsavaDMD("Sim"); })
                              << R"("usava_dmd":"Sim")";
    // Setting "x" first means the empty string must replace an earlier value rather than be
    // ignored, since a fresh record would already write "".
    QTest::newRow("Data_supspensao empty") << std::function([](R& r) {
        r.SetData_supspensao("x");
        r.SetData_supspensao("");
    }) << R"("data_supspensao":"")";
}

// Builds a fresh record per row, so only the row's setter calls differ from the defaults.
void TestRecords::propertiesWriteTheirKeys()
{
    QFETCH(std::function<void(TVodav19&)>, set);
    QFETCH(QString, pair);
    TVodav19 record;
    set(record);
    const QString written = TJson::ObjectToJsonString(record);
    // On failure the whole document is printed, since the pair could be missing or sit under
    // another key.
    QVERIFY2(hasPair(written, pair), qPrintable(written));
}

void TestRecords::textEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");

    QTest::newRow("empty") << ""
                           << R"("")";
    QTest::newRow("solidus") << "15/06/1980"
                             << R"("15\/06\/1980")";
    QTest::newRow("ç and ã") << QStringLiteral("Conceição") << R"("Concei\u00E7\u00E3o")";
    QTest::newRow("line feed") << "a\nb"
                               << R"("a\nb")";
    QTest::newRow("quote and backslash") << "\"C:\\x\""
                                         << R"("\"C:\\x\"")";
    QTest::newRow("short escapes") << "\b\t\f\r"
                                   << R"("\b\t\f\r")";
    // The length 3 is given explicitly so that the leading U+0000 stays part of the text rather
    // than ending it.
    QTest::newRow("other controls")
        << QStringView(u"\u0000\u0001\u001F", 3).toString() << R"("\u0000\u0001\u001F")";
    QTest::newRow("ASCII edges") << QStringLiteral(" ~\u007F") << QStringLiteral("\" ~\u007F\"");
    QTest::newRow("above U+007F") << QStringLiteral("\u0080\u00FF\u20AC\uFFFF")
                                  << R"("\u0080\u00FF\u20AC\uFFFF")";
    QTest::newRow("outside the BMP") << QStringLiteral("😀") << R"("\uD83D\uDE00")";
}

void TestRecords::textEscapes()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    TVodav19Sistema record;
    record.SetValor(text);
    const QString document = TJson::ObjectToJsonString(record);
    // Checking "valor": plus the expected value inside hasPair's framing shows the value is
    // complete, not just a prefix.
    QVERIFY2(hasPair(document, "\"valor\":" + written), qPrintable(document));
    // Whatever the input, every code unit of the document must lie between U+0020 and U+007F, so
    // the written JSON is pure printable ASCII.
    for (const QChar c : document)
        QVERIFY(c.unicode() >= 0x20 && c.unicode() <= 0x7F);
    // Reading the document back must restore the exact text, which shows each escape is undone by
    // the reader.
    QCOMPARE(TJson::JsonToObject<TVodav19Sistema>(document)->GetValor(), text);
}

// Both ends of qint32 are included. -2147483648 must be written as a plain decimal number, with no
// overflow in producing its digits.
void TestRecords::integersWritten_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("-1") << -1 << "-1";
    QTest::newRow("0") << 0 << "0";
    QTest::newRow("max") << std::numeric_limits<qint32>::max() << "2147483647";
    QTest::newRow("min") << std::numeric_limits<qint32>::min() << "-2147483648";
}

void TestRecords::integersWritten()
{
    QFETCH(qint32, value);
    QFETCH(QString, written);
    TVodav19Json envelope;
    envelope.Setid_vodav19(value);
    // Uses id_vodav19 of the envelope record. A hasPair match on "id_vodav19": cannot be confused
    // with the "id" key.
    QVERIFY(hasPair(TJson::ObjectToJsonString(envelope), "\"id_vodav19\":" + written));
}

// Each value must be written as UTC-style text with exactly three fraction digits and a Z. The
// first-day and last-moment rows span years 1 through 9999.
void TestRecords::dateTimesWritten_data()
{
    QTest::addColumn<TDateTime>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("never set") << TDateTime() << "1899-12-30T00:00:00.000Z";
    QTest::newRow("afternoon") << TDateTime(QDate(2020, 6, 15), QTime(14, 3, 27, 123))
                               << "2020-06-15T14:03:27.123Z";
    QTest::newRow("first day") << TDateTime(QDate(1, 1, 1), QTime(0, 0))
                               << "0001-01-01T00:00:00.000Z";
    QTest::newRow("last moment") << TDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999))
                                 << "9999-12-31T23:59:59.999Z";
}

void TestRecords::dateTimesWritten()
{
    QFETCH(TDateTime, value);
    QFETCH(QString, written);
    TVodav19 record;
    record.SetData_alteracao(value);
    const QString document = TJson::ObjectToJsonString(record);
    // The date-time key is the record's last, per newRecordsWritten, so the last 60 characters
    // show it on failure.
    QVERIFY2(hasPair(document, "\"data_ultima_alteracao\":\"" + written + '"'),
             qPrintable(document.right(60)));
    // Reading must give back an equal value, including the 1899-12-30 default and the year-1 and
    // year-9999 ends.
    QVERIFY(TJson::JsonToObject<TVodav19>(document)->GetData_alteracao() == value);
}

void TestRecords::envelopeEscapesRecordAgain()
{
    // Expected texts live outside the test macros, which do not take raw strings with \" well.
    const QString inRecord = QStringLiteral(R"("paciente":"Jo\u00E3o \"Z\" a\/b")");
    const QString inEnvelope = QStringLiteral(R"(\"paciente\":\"Jo\\u00E3o \\\"Z\\\" a\\\/b\")");
    // The envelope writes id before jsonstring, and jsonstring begins with the record's own id and
    // medico pairs. Here they are escaped, not nested as an object.
    const QString envelopeStart =
        QStringLiteral(R"({"id":0,"jsonstring":"{\"id\":0,\"medico\":\"\",)");
    // The closing pairs fix the envelope's key order after jsonstring and show operacao holding
    // the value set.
    const QString envelopeEnd =
        QStringLiteral(R"(","operacao":"Insert","ip":"","nome_computador":"","id_vodav19":0})");

    TVodav19 record;
    record.SetPaciente(QStringLiteral("Jo\u00E3o \"Z\" a/b"));
    const QString recordText = TJson::ObjectToJsonString(record);
    QVERIFY(recordText.contains(inRecord));

    TVodav19Json envelope;
    envelope.Setjsonstring(recordText);
    envelope.Setoperacao("Insert");
    const QString envelopeText = TJson::ObjectToJsonString(envelope);
    QVERIFY2(envelopeText.contains(inEnvelope), qPrintable(envelopeText.left(200)));
    QVERIFY(envelopeText.startsWith(envelopeStart));
    QVERIFY(envelopeText.endsWith(envelopeEnd));

    // Two reads undo the two writes: first the envelope text, then the record text held in
    // jsonstring.
    const auto readBack = TJson::JsonToObject<TVodav19Json>(envelopeText);
    QCOMPARE(readBack->Getjsonstring(), recordText);
    QCOMPARE(TJson::JsonToObject<TVodav19>(readBack->Getjsonstring())->GetPaciente(),
             record.GetPaciente());
}

// Inputs the reader must answer with a null pointer rather than an error. These are texts made
// only of code units up to U+0020, or a bare null with such blanks around it.
void TestRecords::noRecord_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    // Includes U+0001 and U+001F, so every control code up to U+0020 counts as a blank here, not
    // only the JSON whitespace set.
    QTest::newRow("controls up to U+0020") << "\t\r\n\x01 \x1F";
    QTest::newRow("null") << "null";
    QTest::newRow("null with blanks") << "  \n null \t";
}

void TestRecords::noRecord()
{
    QFETCH(QString, text);
    QCOMPARE(TJson::JsonToObject<TVodav19>(text), nullptr);
    // Both record types must agree, so the empty-input rule does not depend on the record's
    // fields.
    QCOMPARE(TJson::JsonToObject<TVodav19Sistema>(text), nullptr);
}

// Every row must raise EConvertError with the fixed message. The cases are other JSON values, text
// after the object, syntax errors, a byte order mark, stray control codes and deep nesting.
void TestRecords::notAnObject_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("array") << "[]";
    QTest::newRow("array of object") << R"([{"id":1}])";
    QTest::newRow("string") << R"("{}")";
    QTest::newRow("true") << "true";
    QTest::newRow("number") << "12";
    QTest::newRow("HTML page") << "<html><body>Service Unavailable</body></html>";
    // Text after the first complete value makes the input fail, even when that value is an object
    // or null.
    QTest::newRow("two objects") << "{},{}";
    QTest::newRow("object then text") << "{} x";
    QTest::newRow("null then text") << "null x";
    QTest::newRow("truncated") << R"({"id":1)";
    QTest::newRow("trailing comma") << R"({"id":1,})";
    // The id:true pair alone would raise EInvalidCast, as pairSetsField shows. This row requires
    // the syntax error to win, so the whole document is rejected before any field is set.
    QTest::newRow("bad pair before parse error") << R"({"id":true,})";
    QTest::newRow("single quotes") << "{'id':1}";
    QTest::newRow("byte order mark") << QStringLiteral("\uFEFF{}");
    // Blanks around a lone null are accepted, but here a control code comes with other text after
    // the object, which must still fail.
    QTest::newRow("control character before") << "\x01{}\x01x";
    QTest::newRow("U+0000 and text after the object") << QString(R"({"id":5})") + QChar(0) + "x";
    QTest::newRow("control character after the object") << "{}\x01";
    // An unclosed nesting of 100000 arrays must end in the same error, with no other kind of
    // failure.
    QTest::newRow("deep array") << QString(100000, u'[');
}

void TestRecords::notAnObject()
{
    QFETCH(QString, text);
    // If no exception is thrown, QFAIL ends the row as failed. Only EConvertError is caught, so
    // any other exception type is not treated as a pass.
    try {
        TJson::JsonToObject<TVodav19>(text);
        QFAIL("no error raised");
    } catch (const EConvertError& error) {
        // Both Message() and what() must carry the same text, so handlers using either one see the
        // same words.
        QCOMPARE(error.Message(), notAnObjectMessage);
        QCOMPARE(QString::fromUtf8(error.what()), notAnObjectMessage);
    }
}

// Blanks around an empty object still give a record, and every field must equal a
// default-constructed TVodav19.
void TestRecords::emptyObjectGivesNewRecord()
{
    const auto record = TJson::JsonToObject<TVodav19>(" {} ");
    QVERIFY(record);
    verifySameFields(*record, TVodav19());
}

// Rows use TVodav19 fields of each kind: medico for text, id for integer, medico_sus for Boolean
// and data_ultima_alteracao for date-time.
void TestRecords::pairSetsField_data()
{
    // `expected` is the pair as the record then writes it, or the error the read raises.
    QTest::addColumn<QString>("document");
    // Where a row sets a value and then null, the earlier value makes the null's effect visible.
    QTest::addColumn<QString>("expected");

    // Beyond every binary number type.
    const QString digits400 = QString(400, u'7');

    // Text field.
    QTest::newRow("text: string, escapes decoded")
        << R"({"medico":"a\"b\\c\/d\u00e7\n\uD83D\uDE00"})"
        << R"("medico":"a\"b\\c\/d\u00E7\n\uD83D\uDE00")";
    // A number in a text field keeps its literal spelling exactly. For example, 1.50 stays "1.50"
    // and -1E+2 stays "-1E+2", with no conversion through a binary type.
    QTest::newRow("text: integer") << R"({"medico":42})"
                                   << R"("medico":"42")";
    QTest::newRow("text: minus zero") << R"({"medico":-0})"
                                      << R"("medico":"-0")";
    QTest::newRow("text: integer at the end") << R"({"medico":-17 })"
                                              << R"("medico":"-17")";
    QTest::newRow("text: fraction") << R"({"medico":1.50})"
                                    << R"("medico":"1.50")";
    QTest::newRow("text: exponent") << R"({"medico":-1E+2})"
                                    << R"("medico":"-1E+2")";
    QTest::newRow("text: largest unsigned 64-bit") << R"({"medico":18446744073709551615})"
                                                   << R"("medico":"18446744073709551615")";
    QTest::newRow("text: smallest 64-bit") << R"({"medico":-9223372036854775808})"
                                           << R"("medico":"-9223372036854775808")";
    QTest::newRow("text: beyond 64 bits") << R"({"medico":123456789012345678901234567890})"
                                          << R"("medico":"123456789012345678901234567890")";
    QTest::newRow("text: lone surrogate escape") << R"({"medico":"\ud800"})"
                                                 << R"("medico":"\uD800")";
    QTest::newRow("text: surrogates unpaired") << R"({"medico":"\uDE00x\uD83D"})"
                                               << R"("medico":"\uDE00x\uD83D")";
    QTest::newRow("text: beyond the double range") << R"({"medico":1e999})"
                                                   << R"("medico":"1e999")";
    QTest::newRow("text: 400 digits")
        << R"({"medico":)" + digits400 + '}' << R"("medico":")" + digits400 + '"';
    // null empties a text field: the "x" read first becomes "".
    QTest::newRow("text: null") << R"({"medico":"x","medico":null})"
                                << R"("medico":"")";
    // true and false in a text field raise EInvalidCast, while objects and arrays raise
    // EConvertError.
    QTest::newRow("text: true") << R"({"medico":true})"
                                << "EInvalidCast";
    QTest::newRow("text: false") << R"({"medico":false})"
                                 << "EInvalidCast";
    QTest::newRow("text: object") << R"({"medico":{"a":1}})"
                                  << "EConvertError";
    QTest::newRow("text: array") << R"({"medico":["a"]})"
                                 << "EConvertError";

    // Integer field.
    QTest::newRow("integer: string") << R"({"id":"12"})"
                                     << R"("id":12)";
    QTest::newRow("integer: negative string") << R"({"id":"-2147483648"})"
                                              << R"("id":-2147483648)";
    QTest::newRow("integer: string max") << R"({"id":"2147483647"})"
                                         << R"("id":2147483647)";
    QTest::newRow("integer: string out of range") << R"({"id":"2147483648"})"
                                                  << R"("id":0)";
    QTest::newRow("integer: string below range") << R"({"id":"-2147483649"})"
                                                 << R"("id":0)";
    QTest::newRow("integer: string abc") << R"({"id":"abc"})"
                                         << R"("id":0)";
    QTest::newRow("integer: empty string") << R"({"id":"7","id":""})"
                                           << R"("id":0)";
    QTest::newRow("integer: string with blank") << R"({"id":" 12"})"
                                                << R"("id":0)";
    QTest::newRow("integer: string with plus") << R"({"id":"+12"})"
                                               << R"("id":0)";
    QTest::newRow("integer: string hexadecimal") << R"({"id":"0x1F"})"
                                                 << R"("id":0)";
    QTest::newRow("integer: string with fraction") << R"({"id":"1.5"})"
                                                   << R"("id":0)";
    // A JSON number must be a plain integer within qint32. Fractions, even 3.0, exponents, and
    // values out of range all give 0.
    QTest::newRow("integer: number") << R"({"id":-7})"
                                     << R"("id":-7)";
    QTest::newRow("integer: number max") << R"({"id":2147483647})"
                                         << R"("id":2147483647)";
    QTest::newRow("integer: number out of range") << R"({"id":2147483648})"
                                                  << R"("id":0)";
    QTest::newRow("integer: number below range") << R"({"id":-2147483649})"
                                                 << R"("id":0)";
    QTest::newRow("integer: fraction") << R"({"id":1.5})"
                                       << R"("id":0)";
    QTest::newRow("integer: whole fraction") << R"({"id":3.0})"
                                             << R"("id":0)";
    QTest::newRow("integer: exponent") << R"({"id":1e2})"
                                       << R"("id":0)";
    QTest::newRow("integer: beyond the double range") << R"({"id":5,"id":1e999})"
                                                      << R"("id":0)";
    QTest::newRow("integer: 400 digits") << R"({"id":5,"id":-)" + digits400 + '}' << R"("id":0)";
    // null resets the integer to 0, replacing the 5 read before it.
    QTest::newRow("integer: null") << R"({"id":5,"id":null})"
                                   << R"("id":0)";
    QTest::newRow("integer: true") << R"({"id":true})"
                                   << "EInvalidCast";
    QTest::newRow("integer: object") << R"({"id":{}})"
                                     << "EConvertError";
    QTest::newRow("integer: array") << R"({"id":[1]})"
                                    << "EConvertError";

    // Boolean field.
    QTest::newRow("Boolean: true") << R"({"medico_sus":true})"
                                   << R"("medico_sus":true)";
    QTest::newRow("Boolean: false") << R"({"medico_sus":true,"medico_sus":false})"
                                    << R"("medico_sus":false)";
    QTest::newRow("Boolean: string TRUE") << R"({"medico_sus":"TRUE"})"
                                          << R"("medico_sus":true)";
    QTest::newRow("Boolean: string False") << R"({"medico_sus":true,"medico_sus":"False"})"
                                           << R"("medico_sus":false)";
    QTest::newRow("Boolean: null") << R"({"medico_sus":true,"medico_sus":null})"
                                   << R"("medico_sus":false)";
    QTest::newRow("Boolean: other string") << R"({"medico_sus":"sim"})"
                                           << "EConvertError";
    QTest::newRow("Boolean: number") << R"({"medico_sus":1})"
                                     << "EConvertError";
    QTest::newRow("Boolean: beyond the double range") << R"({"medico_sus":1e999})"
                                                      << "EConvertError";
    QTest::newRow("Boolean: object") << R"({"medico_sus":{}})"
                                     << "EConvertError";
    QTest::newRow("Boolean: array") << R"({"medico_sus":[]})"
                                    << "EConvertError";

    // Date-time field.
    const QString key = QStringLiteral(R"("data_ultima_alteracao":)");
    QTest::newRow("date-time: as written")
        << R"({"data_ultima_alteracao":"2020-06-15T14:03:27.123Z"})"
        << key + R"("2020-06-15T14:03:27.123Z")";
    // Missing seconds or fraction default to zero. A longer fraction is cut to milliseconds, so
    // .1239 gives .123, not .124. A shorter one is scaled, so .5 gives .500.
    QTest::newRow("date-time: no fraction") << R"({"data_ultima_alteracao":"2020-06-15T14:03:27Z"})"
                                            << key + R"("2020-06-15T14:03:27.000Z")";
    QTest::newRow("date-time: no seconds") << R"({"data_ultima_alteracao":"2020-06-15T14:03Z"})"
                                           << key + R"("2020-06-15T14:03:00.000Z")";
    QTest::newRow("date-time: long fraction")
        << R"({"data_ultima_alteracao":"2020-06-15T14:03:27.1239Z"})"
        << key + R"("2020-06-15T14:03:27.123Z")";
    QTest::newRow("date-time: short fraction")
        << R"({"data_ultima_alteracao":"2020-06-15T14:03:27.5Z"})"
        << key + R"("2020-06-15T14:03:27.500Z")";
    QTest::newRow("date-time: date only")
        << R"({"data_ultima_alteracao":"2020-06-15"})" << key + R"("2020-06-15T00:00:00.000Z")";
    // A time without a zone is taken as already in UTC and written unchanged with a Z.
    QTest::newRow("date-time: no zone") << R"({"data_ultima_alteracao":"2020-06-15T14:03:27.123"})"
                                        << key + R"("2020-06-15T14:03:27.123Z")";
    // An offset is removed by conversion to UTC. For example, 14:03 at +02:00 becomes 12:03Z, and
    // 23:30 on 31 December at -0100 becomes 00:30 on 1 January 2021, carrying the date and year.
    QTest::newRow("date-time: offset")
        << R"({"data_ultima_alteracao":"2020-06-15T14:03:27.123+02:00"})"
        << key + R"("2020-06-15T12:03:27.123Z")";
    QTest::newRow("date-time: offset across midnight")
        << R"({"data_ultima_alteracao":"2020-12-31T23:30:00-0100"})"
        << key + R"("2021-01-01T00:30:00.000Z")";
    // Unlike the other field kinds, null leaves a date-time as it was, so the earlier value is
    // still written.
    QTest::newRow("date-time: null keeps")
        << R"({"data_ultima_alteracao":"2020-06-15T14:03:27.123Z","data_ultima_alteracao":null})"
        << key + R"("2020-06-15T14:03:27.123Z")";
    // Every text that is not an accepted ISO form raises EConvertError, as do impossible dates,
    // hour 24, year 0 and trailing characters.
    QTest::newRow("date-time: text") << R"({"data_ultima_alteracao":"ontem"})"
                                     << "EConvertError";
    QTest::newRow("date-time: empty") << R"({"data_ultima_alteracao":""})"
                                      << "EConvertError";
    QTest::newRow("date-time: local format") << R"({"data_ultima_alteracao":"15/06/2020 14:03"})"
                                             << "EConvertError";
    QTest::newRow("date-time: impossible date")
        << R"({"data_ultima_alteracao":"2020-02-30T00:00:00Z"})"
        << "EConvertError";
    QTest::newRow("date-time: hour 24") << R"({"data_ultima_alteracao":"2020-06-15T24:00:00Z"})"
                                        << "EConvertError";
    QTest::newRow("date-time: year 0") << R"({"data_ultima_alteracao":"0000-01-01T00:00:00Z"})"
                                       << "EConvertError";
    QTest::newRow("date-time: trailing text")
        << R"({"data_ultima_alteracao":"2020-06-15T14:03:27.123Zx"})"
        << "EConvertError";
    QTest::newRow("date-time: true") << R"({"data_ultima_alteracao":true})"
                                     << "EConvertError";
    QTest::newRow("date-time: number") << R"({"data_ultima_alteracao":43997})"
                                       << "EConvertError";
    QTest::newRow("date-time: object") << R"({"data_ultima_alteracao":{}})"
                                       << "EConvertError";
    QTest::newRow("date-time: array") << R"({"data_ultima_alteracao":[]})"
                                      << "EConvertError";

    // Keys.
    QTest::newRow("key in capitals") << R"({"ID":7})"
                                     << R"("id":7)";
    QTest::newRow("key with capital E") << R"({"EST_GRIP_INFART_GANG":true})"
                                        << R"("est_grip_infart_gang":true)";
    QTest::newRow("key written with escapes") << R"({"\u0069d":4})"
                                              << R"("id":4)";
    QTest::newRow("key with the F") << R"({"Fid":7})"
                                    << R"("id":0)";
    QTest::newRow("key with non-ASCII i") << R"({"\u0131d":7})"
                                          << R"("id":0)";
    // Pairs under unknown keys are skipped whatever their value, even one that would fail under a
    // field, such as a lone surrogate, 1e999 or deep nesting.
    QTest::newRow("unknown keys skipped") << R"({"nada":true,"x":{"y":1},"id":3})"
                                          << R"("id":3)";
    QTest::newRow("unknown key: lone surrogate") << R"({"zz":"\ud800","id":5})"
                                                 << R"("id":5)";
    QTest::newRow("unknown key: beyond the double range") << R"({"zz":1e999,"id":5})"
                                                          << R"("id":5)";
    QTest::newRow("unknown key: deep nesting")
        << R"({"zz":)" + QString(100000, u'[') + QString(100000, u']') + R"(,"id":5})"
        << R"("id":5)";
    QTest::newRow("key with a lone surrogate") << R"({"\ud800":1,"id":5})"
                                               << R"("id":5)";
    // Only top-level keys count. An id inside a nested object or array does not set the field.
    QTest::newRow("nested key not a field") << R"({"x":{"id":9},"y":[{"id":8}]})"
                                            << R"("id":0)";
    // Later pairs overwrite earlier ones for the same field, even when the key's case differs.
    QTest::newRow("later duplicate wins") << R"({"id":1,"Id":2})"
                                          << R"("id":2)";
    // Reading stops at the first failing pair, so a valid pair after it never rescues the
    // document. Between two bad pairs, the first decides the exception type.
    QTest::newRow("first failing pair raises") << R"({"id":true,"id":1})"
                                               << "EInvalidCast";
    QTest::newRow("first of two failures") << R"({"medico":{},"id":true})"
                                           << "EConvertError";
}

// A row naming an exception must raise exactly that type. A row naming a pair must read without
// error and write that pair back.
void TestRecords::pairSetsField()
{
    QFETCH(QString, document);
    QFETCH(QString, expected);
    try {
        const auto record = TJson::JsonToObject<TVodav19>(document);
        QVERIFY(record);
        const QString written = TJson::ObjectToJsonString(*record);
        QVERIFY2(hasPair(written, expected), qPrintable(expected));
        // This runs only when reading succeeded. A row that expected an exception fails here with
        // a clear message.
        QVERIFY2(!expected.startsWith('E'), "no error raised");
    } catch (const EInvalidCast& error) {
        QCOMPARE(QStringLiteral("EInvalidCast"), expected);
    } catch (const EConvertError& error) {
        QCOMPARE(QStringLiteral("EConvertError"), expected);
        // A field-level EConvertError must carry a message other than the whole-document one.
        QVERIFY(error.Message() != notAnObjectMessage);
    }
}

void TestRecords::numberTextUnderDecimalCommaLocale()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // The current name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next setlocale call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // The document is read only while the comma locale is active. The locale is then restored
    // before any check, because QSKIP and a failing QVERIFY return from the slot and would leave
    // later tests under the comma.
    const bool comma = useDecimalCommaLocale(scratch.path());
    std::unique_ptr<TVodav19> record;
    if (comma)
        record = TJson::JsonToObject<TVodav19>(
            R"({"medico":1.50,"mae":-0.5e-3,"paciente":2E+2,"id":"7","id":7.0})");
    std::setlocale(LC_NUMERIC, previous.c_str());
    if (!comma)
        QSKIP("no locale with a decimal comma available");

    QVERIFY(record);
    QCOMPARE(record->GetMedico(), "1.50");
    QCOMPARE(record->GetMae(), "-0.5e-3");
    QCOMPARE(record->GetPaciente(), "2E+2");
    QCOMPARE(record->GetId(), 0);
}

void TestRecords::readFillsProperties()
{
    const auto record = TJson::JsonToObject<TVodav19>(
        R"({"servico":"Ambulat\u00F3rio","crmuf":"123-SP","est_grip_infart_gang":true,)"
        R"("est_grip_trat_domic":true,"paciente_cidade_moradia":"Belo Horizonte",)"
        R"("data_supspensao":"","data_ultima_alteracao":"2020-06-15T14:03:27.123Z"})");
    QVERIFY(record);
    QCOMPARE(record->GetServico(), QStringLiteral("Ambulatório"));
    QCOMPARE(record->GetCRM(), "123-SP");
    QVERIFY(record->GetEst_grip_infart_gang());
    QVERIFY(record->GetEsp_grip_trat_domic());
    QCOMPARE(record->GetPacienteCidadeMoradia(), "Belo Horizonte");
    QCOMPARE(record->GetData_supspensao(), "");
    QVERIFY(record->GetData_alteracao() == TDateTime(QDate(2020, 6, 15), QTime(14, 3, 27, 123)));

    // Reads every field of the system record, including the Boolean exposed as GetBloqueiaVersao.
    const auto system = TJson::JsonToObject<TVodav19Sistema>(
        R"({"id":1,"config":"versao","valor":"1.1.0","bloqueia_versao_anterior":true})");
    QVERIFY(system);
    QCOMPARE(system->GetId(), 1);
    QCOMPARE(system->GetConfig(), "versao");
    QCOMPARE(system->GetValor(), "1.1.0");
    QVERIFY(system->GetBloqueiaVersao());
}

// Write, read back, compare every field, then write again. The second text must equal the first,
// so reading and writing are stable.
void TestRecords::roundTrip()
{
    const auto check = [](const auto& original) {
        using T = std::remove_cvref_t<decltype(original)>;
        const QString written = TJson::ObjectToJsonString(original);
        const std::unique_ptr<T> readBack = TJson::JsonToObject<T>(written);
        QVERIFY(readBack);
        verifySameFields(*readBack, original);
        QCOMPARE(TJson::ObjectToJsonString(*readBack), written);
    };
    // Filled records bring lone surrogates, control codes, the qint32 minimum and a millisecond
    // date-time through both directions for each of the three types.
    check(filledRecord<TVodav19>());
    check(filledRecord<TVodav19Sistema>());
    check(filledRecord<TVodav19Json>());
}

void TestRecords::dateTimeValue()
{
    // A default TDateTime is exactly 1899-12-30 at midnight. A value one millisecond later must
    // compare unequal, so equality includes milliseconds.
    QVERIFY(TDateTime() == TDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    QVERIFY(!(TDateTime() == TDateTime(QDate(1899, 12, 30), QTime(0, 0, 0, 1))));
    // The constructor rejects an impossible day, a year past 9999 and a null QTime, raising
    // EConvertError for each.
    QVERIFY_THROWS_EXCEPTION(EConvertError, TDateTime(QDate(2020, 2, 30), QTime(0, 0)));
    QVERIFY_THROWS_EXCEPTION(EConvertError, TDateTime(QDate(10000, 1, 1), QTime(0, 0)));
    QVERIFY_THROWS_EXCEPTION(EConvertError, TDateTime(QDate(2020, 1, 1), QTime()));

    // Now() must fall between two readings of the current local time.
    const QDateTime before = QDateTime::currentDateTime();
    const TDateTime now = TDateTime::Now();
    const QDateTime after = QDateTime::currentDateTime();
    // A QDateTime built from a date and a time is in local time, so Now() is expected to give
    // local time under the zone set in initTestCase, not UTC.
    const QDateTime taken(now.Date(), now.Time());
    QVERIFY(before <= taken && taken <= after);
}

// Generates main with a QCoreApplication, not a GUI one. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
