// The binding table between the case record and the window, in both directions: the table covers
// the record and the design, a fully filled window survives form -> record -> form, and the
// value and load rules of each kind of control.
#include "forms/FormBinding.h"
#include "forms/uVodav19.h"
#include "model/Json.h"
#include "support/TestConstants.h"
#include "support/TestMain.h"

#include <QButtonGroup>
#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The record's JSON keys in field order: the field name without its "F", first letter lowered.
QStringList RecordKeys()
{
    QStringList keys;
    for (const TField<TVodav19>& field : TVodav19::Fields()) {
        QString key = QString::fromLatin1(field.name.substr(1));
        key[0] = key[0].toLower();
        keys << key;
    }
    return keys;
}

const QStringList DoctorAndFixedKeys = {u"id"_s,           u"medico"_s,          u"crmuf"_s,
                                        u"medico_email"_s, u"medico_telefone"_s, u"medico_sus"_s,
                                        u"medico_conv"_s,  u"medico_part"_s,     u"qualservico"_s,
                                        u"paciente_cpf"_s, u"termo_aceite"_s};

// The widget of a bound control, as the type the row's kind has.
template <class T> T* Widget(const TForm_KSN_Vodav19& form, const BoundControl& control)
{
    // BoundControl is read as a std::variant of pointers to members of Ui::TForm_KSN_Vodav19, and
    // the form is used as that Ui object. std::get throws std::bad_variant_access when the row
    // holds another alternative than T*, so asking for the wrong widget type fails the test at
    // once instead of casting.
    return form.*std::get<T * Ui::TForm_KSN_Vodav19::*>(control);
}

bool Contains(const std::vector<BoundControl>& controls, const BoundControl& control)
{
    // A linear search using BoundControl's equality. Two controls match only when they hold the
    // same alternative and the same member pointer.
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

// How many controls of a class the design holds; a date field's own parts are not counted.
template <class T> int InDesign(const TForm_KSN_Vodav19& form)
{
    // Only widgets below TabControl1 are searched, so a control placed outside the tab widget is
    // not counted here.
    int count = 0;
    for (const T* w : form.TabControl1->findChildren<T*>())
        if (!qobject_cast<const TDateEdit*>(w->parentWidget()))
            ++count;
    return count;
}

const BindingRow& Row(const QString& key)
{
    // A linear lookup by key. qFatal does not return: a key missing from the table ends the whole
    // test run rather than failing one data row.
    for (const BindingRow& row : BindingTable())
        if (key == QLatin1String(row.key))
            return row;
    qFatal("no row %s", qPrintable(key));
}

// Gives the row a value that no other row has and writes the same value into `expected`.
void GiveValue(TForm_KSN_Vodav19& form, const BindingRow& row, TVodav19& expected, int index)
{
    // Most kinds use the row's only control; the radio case below uses the last button instead.
    const BoundControl& first = row.controls.front();
    // The blanks at both ends, the non-ASCII letters, the slash and the quote let the round trip
    // catch trimming, encoding and JSON escaping. Key and index make the text unique, e.g. key
    // "paciente" with index 2 gives `  paciente ção/"2" `.
    const QString text = u"  %1 ção/\"%2\" "_s.arg(QLatin1String(row.key)).arg(index);
    switch (row.kind) {
    case BindKind::Edit:
        Widget<QLineEdit>(form, first)->setText(text);
        // As the control keeps it: the CRM field holds capitals only.
        (expected.*
         std::get<TextProperty>(row.property).set)(Widget<QLineEdit>(form, first)->text());
        break;
    case BindKind::IntegerEdit:
        // The test asserts exactly one IntegerEdit row, so 57 is still unique. roundTrip later
        // checks that ID shows "57" after a reload.
        Widget<QLineEdit>(form, first)->setText(u"57"_s);
        (expected.*std::get<NumberProperty>(row.property).set)(57);
        break;
    case BindKind::Check:
        Widget<QCheckBox>(form, first)->setChecked(true);
        (expected.*std::get<FlagProperty>(row.property).set)(true);
        break;
    case BindKind::Radio: {
        // The record stores the caption text of the checked button, not its position. So the
        // expected value is the caption of the button that was checked.
        auto* last = Widget<QRadioButton>(form, row.controls.back());
        last->setChecked(true);
        (expected.*std::get<TextProperty>(row.property).set)(last->text());
        break;
    }
    case BindKind::Combo: {
        auto* combo = Widget<QComboBox>(form, first);
        // The last item is chosen. On a combo with no items this becomes index -1, and the
        // expected text is empty.
        combo->setCurrentIndex(combo->count() - 1);
        (expected.*std::get<TextProperty>(row.property).set)(combo->currentText());
        break;
    }
    case BindKind::Date: {
        auto* date = Widget<TDateEdit>(form, first);
        // 1 + index % 28 keeps the day within 1..28, so every index gives a valid March date, e.g.
        // index 30 gives 3 March. The expected text uses the default locale's short format, fixed
        // in initTestCase.
        date->SetDate(QDate(2020, 3, 1 + index % 28));
        (expected.*std::get<TextProperty>(row.property).set)(
            QLocale().toString(QDate(2020, 3, 1 + index % 28), QLocale::ShortFormat));
        break;
    }
    case BindKind::Memo:
        // The embedded newline checks that line breaks in a memo reach the record unchanged.
        Widget<TMemo>(form, first)->setPlainText(u"linha 1\nlinha 2 "_s + text);
        (expected.*std::get<TextProperty>(row.property).set)(u"linha 1\nlinha 2 "_s + text);
        break;
    }
}

// Every row given a distinct value, triggers before the inputs they govern. "Assintomático"
// stays unchecked: checked, it would clear and lock every other symptom.
TVodav19 FillWindow(TForm_KSN_Vodav19& form)
{
    TVodav19 expected;
    // Marking the row done before either loop means neither loop gives it a value. Its box stays
    // unchecked and `expected` keeps that field's default.
    QSet<const BindingRow*> done{&Row(u"est_grip_assintomatico"_s)};
    int index = 0;
    // A row gets its value when the first of its controls appears in the load order. The done set
    // stops a radio row from being given a value once per button.
    for (const BoundControl& control : LoadOrder()) {
        for (const BindingRow& row : BindingTable()) {
            if (Contains(row.controls, control) && !done.contains(&row)) {
                done.insert(&row);
                GiveValue(form, row, expected, index++);
            }
        }
    }
    // Rows none of whose controls appear in the load order are given values here. These include
    // the doctor's and fixed fields. index keeps counting, so their values stay distinct too.
    for (const BindingRow& row : BindingTable())
        if (!done.contains(&row))
            GiveValue(form, row, expected, index++);
    return expected;
}

QString Document(const TVodav19& record)
{
    // Comparing the serialized strings compares every field at once, including key order.
    return TJson::ObjectToJsonString(record);
}

// The checked state changes of every box and radio button of the window, in order.
class ToggleLog final : public QObject
{
public:
    // Connects only to the buttons that exist when the log is made. toggled is emitted only on an
    // actual change of state, so setChecked with the state a button already has leaves no entry.
    explicit ToggleLog(TForm_KSN_Vodav19& form)
    {
        for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
            if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
                connect(button, &QAbstractButton::toggled, this, [this, button](bool on) {
                    entries << button->objectName() + (on ? u" on"_s : u" off"_s);
                });
        }
    }
    // Entries read "<objectName> on" or "<objectName> off".
    QStringList entries;
};

} // namespace

using FormStep = std::function<void(TForm_KSN_Vodav19&)>;
// Lets the std::function steps be stored as QTest data columns. The _data functions spell out the
// same type as FormStep.
Q_DECLARE_METATYPE(FormStep)

class TestFormBinding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tableCoversTheRecord();
    void rowsReachTheirFields();
    void controlsMatchTheDesign();
    void radioCaptionsAreTheValueSets_data();
    void radioCaptionsAreTheValueSets();
    void loadOrderCoversThePatientInputs();
    void clearOrderCoversThePatientInputs();

    void roundTrip();
    void fillRules_data();
    void fillRules();
    void fillReadsOnly();

    void loadRules_data();
    void loadRules();
    void loadStartOfInfection_data();
    void loadStartOfInfection();
    void loadSwitchesRadioButtonsInOrder_data();
    void loadSwitchesRadioButtonsInOrder();
    void loadFiresInTheListedOrder();

    void upperAZ_data();
    void upperAZ();
    void integerOf_data();
    void integerOf();

private:
    // init and cleanup run around each test function and each data row, so every row starts with a
    // fresh window.
    std::unique_ptr<TForm_KSN_Vodav19> m_form;
};

void TestFormBinding::initTestCase()
{
    // Set once before any window exists. QLocale() in GiveValue and the date rows below depend on
    // it, e.g. QDate(2020, 4, 7) expected as "07/04/2020".
    PinBrazilianLocale();
}

void TestFormBinding::init()
{
    // Not shown: the binding needs no start-up and no registry.
    m_form = std::make_unique<TForm_KSN_Vodav19>();
}

void TestFormBinding::cleanup()
{
    // Destroying the window after each row keeps state from one row out of the next.
    m_form.reset();
}

void TestFormBinding::tableCoversTheRecord()
{
    // These four record keys have no control. QVERIFY fails if one of them is no longer a record
    // key. The list comparison then checks that the table keeps the record's field order too.
    QStringList expected = RecordKeys();
    for (const QString& unbound :
         {u"servico"_s, u"data_coleta_vodav19"_s, u"data_supspensao"_s, u"data_ultima_alteracao"_s})
        QVERIFY(expected.removeOne(unbound));
    QStringList keys;
    for (const BindingRow& row : BindingTable())
        keys << QString::fromLatin1(row.key);
    QCOMPARE(keys, expected);
    QCOMPARE(keys.size(), RecordKeys().size() - 4);
}

void TestFormBinding::rowsReachTheirFields()
{
    // A getter/setter pair of another field would put the value under another key.
    for (const BindingRow& row : BindingTable()) {
        // Each row is set through its setter, read back through its getter, then serialized and
        // compared key by key with a blank record. Only the row's own key may differ. A text row
        // stores its own key as the value.
        TVodav19 record;
        nlohmann::ordered_json value;
        if (auto* p = std::get_if<TextProperty>(&row.property)) {
            (record.*p->set)(QString::fromLatin1(row.key));
            QCOMPARE((record.*p->get)(), QString::fromLatin1(row.key));
            value = row.key;
        } else if (auto* f = std::get_if<FlagProperty>(&row.property)) {
            (record.*f->set)(true);
            QVERIFY((record.*f->get)());
            value = true;
        } else {
            auto* n = std::get_if<NumberProperty>(&row.property);
            (record.*n->set)(4711);
            QCOMPARE((record.*n->get)(), 4711);
            value = 4711;
        }
        // ordered_json keeps the document's key order, and blank supplies the value each other key
        // must keep.
        const auto document = nlohmann::ordered_json::parse(Document(record).toStdString());
        const auto blank = nlohmann::ordered_json::parse(Document(TVodav19()).toStdString());
        for (const auto& [key, v] : document.items()) {
            if (key == row.key)
                QVERIFY2(v == value, row.key);
            else
                QVERIFY2(v == blank[key],
                         qPrintable(u"%1 changed %2"_s.arg(QLatin1String(row.key),
                                                           QString::fromStdString(key))));
        }
    }
}

void TestFormBinding::controlsMatchTheDesign()
{
    // Counts the rows of each kind and all radio buttons across rows, to compare with what the
    // design holds.
    QMap<BindKind, int> rows;
    int buttons = 0;
    for (const BindingRow& row : BindingTable()) {
        ++rows[row.kind];
        for (const BoundControl& control : row.controls) {
            // The row makers give each kind its type of control; the design gives the widget.
            QVERIFY2(ControlOf(*m_form, control), row.key);
            if (row.kind == BindKind::Radio)
                ++buttons;
        }
        if (row.kind == BindKind::Radio) {
            // One group per row, holding exactly the row's buttons.
            QButtonGroup* group = Widget<QRadioButton>(*m_form, row.controls.front())->group();
            QVERIFY2(group, row.key);
            QCOMPARE(group->buttons().size(), qsizetype(row.controls.size()));
            for (const BoundControl& button : row.controls)
                QCOMPARE(Widget<QRadioButton>(*m_form, button)->group(), group);
        } else {
            // Because each non-radio row has exactly one control, GiveValue and the other helpers
            // can use controls.front().
            QCOMPARE(row.controls.size(), std::size_t(1));
        }
    }
    // Every control of the design has its row, but the terms' text on the first tab.
    QCOMPARE(rows[BindKind::Edit] + rows[BindKind::IntegerEdit], InDesign<QLineEdit>(*m_form));
    QCOMPARE(rows[BindKind::IntegerEdit], 1);
    QCOMPARE(rows[BindKind::Check], InDesign<QCheckBox>(*m_form));
    // Groups are searched under the whole form, not only the tab widget. So each QButtonGroup of
    // the window must belong to a radio row.
    QCOMPARE(rows[BindKind::Radio], int(m_form->findChildren<QButtonGroup*>().size()));
    QCOMPARE(buttons, InDesign<QRadioButton>(*m_form));
    QCOMPARE(rows[BindKind::Combo], InDesign<QComboBox>(*m_form));
    QCOMPARE(rows[BindKind::Date], InDesign<TDateEdit>(*m_form));
    // The minus one is the single TMemo without a row.
    QCOMPARE(rows[BindKind::Memo], InDesign<TMemo>(*m_form) - 1);
}

void TestFormBinding::radioCaptionsAreTheValueSets_data()
{
    // Each value list gives the button captions in the order of the row's controls. yesNo is
    // shared by the eight yes/no rows added in the loop below.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("values");
    const QStringList yesNo = {u"Sim"_s, u"Não"_s};
    QTest::newRow("atendido") << u"paciente_atendido_pelo"_s
                              << QStringList{u"SUS"_s, u"Convênio"_s, u"Particular"_s};
    QTest::newRow("diagnostico") << u"diagnostico"_s
                                 << QStringList{u"Esclerose Múltipla"_s,
                                                u"Espectro das desordens da neuromielite óptica"_s};
    QTest::newRow("teste") << u"teste_vodav19"_s
                           << QStringList{u"Amostra não colhida"_s, u"Amostra colhida"_s};
    QTest::newRow("virus") << u"virus_detect_vodav19_neg"_s
                           << QStringList{u"H1N1"_s, u"Influenza A"_s, u"Influenza B"_s,
                                          u"Outros"_s};
    for (const char* key :
         {"paciente_varnel", "usava_dmd", "dmd_mantida_periodo_epid", "dmd_suspensa_est_grip",
          "quad_clin_doenca_neuro_inalt", "agrav_sint_previos_ou_novos_tip_doenca_base",
          "sint_novos_nao_tip_doenca_base", "padrao_img_tip_doenca_base"})
        QTest::newRow(key) << QString::fromLatin1(key) << yesNo;
}

void TestFormBinding::radioCaptionsAreTheValueSets()
{
    QFETCH(QString, key);
    QFETCH(QStringList, values);
    // The row's control order must match the caption order, because the load matches the stored
    // caption against these texts.
    QStringList captions;
    for (const BoundControl& button : Row(key).controls)
        captions << Widget<QRadioButton>(*m_form, button)->text();
    QCOMPARE(captions, values);
}

void TestFormBinding::loadOrderCoversThePatientInputs()
{
    // Checks four things: each control in the load order belongs to a row, no widget appears
    // twice, each button of each radio row is listed, and the keys loaded are exactly the table
    // minus DoctorAndFixedKeys.
    const std::vector<BoundControl>& order = LoadOrder();
    QSet<QString> loadedKeys;
    QSet<const QWidget*> loaded;
    for (const BoundControl& control : order) {
        loaded.insert(ControlOf(*m_form, control));
        bool found = false;
        for (const BindingRow& row : BindingTable()) {
            if (Contains(row.controls, control)) {
                loadedKeys.insert(QString::fromLatin1(row.key));
                found = true;
            }
        }
        QVERIFY2(found, qPrintable(ControlOf(*m_form, control)->objectName()));
    }
    // A control listed twice collapses in the set, leaving loaded one smaller than the order,
    // which fails this comparison.
    QCOMPARE(qsizetype(loaded.size()), qsizetype(order.size()));
    // Every button of a loaded radio group is set.
    for (const BindingRow& row : BindingTable())
        if (row.kind == BindKind::Radio)
            for (const BoundControl& button : row.controls)
                QVERIFY2(Contains(order, button), row.key);
    QSet<QString> expected;
    for (const BindingRow& row : BindingTable())
        if (!DoctorAndFixedKeys.contains(QString::fromLatin1(row.key)))
            expected.insert(QString::fromLatin1(row.key));
    QCOMPARE(loadedKeys, expected);
    // Each key left out is the table's.
    QCOMPARE(loadedKeys.size() + DoctorAndFixedKeys.size(), qsizetype(BindingTable().size()));
}

void TestFormBinding::clearOrderCoversThePatientInputs()
{
    // Every input of tabs 2 to 7 but the doctor's, each once.
    const QSet<const QWidget*> doctor = {
        m_form->crm,         m_form->medico,          m_form->medicotelefone,
        m_form->medicoemail, m_form->qualinstituicao, m_form->medicosus,
        m_form->medicoconv,  m_form->medicopart};
    QSet<const QWidget*> inputs;
    // Starting at index 1 skips the first tab.
    for (int tab = 1; tab < m_form->TabControl1->count(); ++tab) {
        for (const QWidget* w : m_form->TabControl1->widget(tab)->findChildren<QWidget*>()) {
            const bool input = qobject_cast<const QLineEdit*>(w) || qobject_cast<const TMemo*>(w) ||
                               qobject_cast<const QAbstractButton*>(w) ||
                               qobject_cast<const QComboBox*>(w) ||
                               qobject_cast<const TDateEdit*>(w);
            // QPushButton is a QAbstractButton but is not an input here. The parent check drops
            // the inner widgets of a date field, so each date counts once.
            if (input && !qobject_cast<const QPushButton*>(w) && !doctor.contains(w) &&
                !qobject_cast<const TDateEdit*>(w->parentWidget()))
                inputs.insert(w);
        }
    }
    QSet<const QWidget*> cleared;
    for (const BoundControl& control : ClearOrder())
        cleared.insert(ControlOf(*m_form, control));
    // A duplicate in the clear order would make the set smaller than the list and fail here.
    QCOMPARE(qsizetype(cleared.size()), qsizetype(ClearOrder().size()));
    QCOMPARE(cleared, inputs);
    // Every bound control but the doctor's and the consent box.
    qsizetype bound = 0;
    for (const BindingRow& row : BindingTable())
        bound += qsizetype(row.controls.size());
    // Assumes each doctor widget is one bound control. With 100 bound controls, for example, 100 -
    // 8 - 1 = 91 must be cleared.
    QCOMPARE(cleared.size(), bound - doctor.size() - 1);
}

void TestFormBinding::roundTrip()
{
    // FillWindow returns what the record should hold, and FillRecord must produce the identical
    // JSON from the window.
    const TVodav19 expected = FillWindow(*m_form);
    TVodav19 saved;
    FillRecord(*m_form, saved);
    QCOMPARE(Document(saved), Document(expected));

    // Another window with its own doctor, CPF and consent takes the record back.
    TForm_KSN_Vodav19 other;
    // These values are set before the load; the checks below expect them to survive it.
    other.crm->setText(u"99999-RJ"_s);
    other.medico->setText(u"Dr. Outro"_s);
    other.paciente_cpf->setText(u"111.444.777-35"_s);
    other.termo_aceite->setChecked(true);
    LoadRecord(other, saved);
    // ID came from the IntegerEdit value 57 that GiveValue wrote.
    QCOMPARE(other.ID->text(), u"57"_s);

    TVodav19 reloaded;
    FillRecord(other, reloaded);
    // wanted is the saved record with each non-id fixed key replaced by what the other window
    // still shows. id is skipped because the load does set it.
    TVodav19 wanted = saved;
    // What the load leaves alone stays as the other window showed it.
    TVodav19 untouched;
    FillRecord(other, untouched);
    for (const QString& key : DoctorAndFixedKeys) {
        if (key == u"id"_s)
            continue;
        const BindingRow& row = Row(key);
        if (auto* p = std::get_if<TextProperty>(&row.property))
            (wanted.*p->set)((untouched.*p->get)());
        else if (auto* f = std::get_if<FlagProperty>(&row.property))
            (wanted.*f->set)((untouched.*f->get)());
    }
    QCOMPARE(reloaded.GetCRM(), u"99999-RJ"_s);
    QCOMPARE(reloaded.GetMedico(), u"Dr. Outro"_s);
    QCOMPARE(reloaded.GetPacienteCpf(), u"111.444.777-35"_s);
    QVERIFY(reloaded.GetTermo_aceite());
    // saved carries the value FillWindow gave this box, but the other window never checked it, and
    // the load leaves it alone.
    QVERIFY(!reloaded.GetMedicoSus());
    QCOMPARE(Document(reloaded), Document(wanted));
}

void TestFormBinding::fillRules_data()
{
    QTest::addColumn<std::function<void(TForm_KSN_Vodav19&)>>("set");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("json"); // the value as the document writes it

    using Set = std::function<void(TForm_KSN_Vodav19&)>;
    QTest::newRow("fresh window: radio unanswered")
        << Set([](auto&) {}) << u"usava_dmd"_s << u"\"\""_s;
    // An empty ID, like the "12a" row below, is written as 0.
    QTest::newRow("fresh window: ID empty") << Set([](auto&) {}) << u"id"_s << u"0"_s;
    QTest::newRow("fresh window: combo unselected")
        << Set([](auto&) {}) << u"cor_raca"_s << u"\"\""_s;
    QTest::newRow("cleared date") << Set([](auto& f) { f.data_ini_sint_grip->SetText(QString()); })
                                  << u"data_ini_sint_grip"_s << u"\"\""_s;
    QTest::newRow("fresh window: consent unchecked")
        << Set([](auto&) {}) << u"termo_aceite"_s << u"false"_s;
    QTest::newRow("fresh window: empty memo")
        << Set([](auto&) {}) << u"medic_conc_coment"_s << u"\"\""_s;
    QTest::newRow("blanks kept") << Set([](auto& f) { f.nome_paciente->setText(u"  Ana "_s); })
                                 << u"paciente"_s << u"\"  Ana \""_s;
    QTest::newRow("ID 57") << Set([](auto& f) { f.ID->setText(u"57"_s); }) << u"id"_s << u"57"_s;
    QTest::newRow("ID not an integer")
        << Set([](auto& f) { f.ID->setText(u"12a"_s); }) << u"id"_s << u"0"_s;
    // Item 3 of cor_raca keeps its trailing blank in the document.
    QTest::newRow("trailing blank of an item")
        << Set([](auto& f) { f.cor_raca->setCurrentIndex(3); }) << u"cor_raca"_s
        << u"\"Amarela\\/asi\\u00E1tica \""_s;
    QTest::newRow("radio caption") << Set([](auto& f) { f.teste_covid_colhida->setChecked(true); })
                                   << u"teste_vodav19"_s << u"\"Amostra colhida\""_s;
    QTest::newRow("memo of two lines")
        << Set([](auto& f) { f.medic_conc_coment->setPlainText(u"um\ndois"_s); })
        << u"medic_conc_coment"_s << u"\"um\\ndois\""_s;
    // Free text goes as typed: a non-breaking space (pasted from a document) stays one.
    QTest::newRow("memo keeps a non-breaking space")
        << Set([](auto& f) { f.tomo_alt_desc_padrao->setPlainText(u"5\u00A0mm\nT2"_s); })
        << u"tomo_alt_desc_padrao"_s << u"\"5\\u00A0mm\\nT2\""_s;
    // Shift+Return breaks the line as Return does.
    QTest::newRow("memo line broken by Shift+Return") << Set([](auto& f) {
        // The memo's tab is made current and the memo focused before the keys are sent.
        TMemo* memo = f.medic_conc_coment;
        f.TabControl1->setCurrentWidget(f.TabItem7);
        memo->setFocus();
        QTest::keyClicks(memo, u"um"_s);
        QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(memo, u"dois"_s);
    }) << u"medic_conc_coment"_s << u"\"um\\ndois\""_s;
    // A line separator in the text (a stored one, or pasted) is free text like any other.
    QTest::newRow("memo keeps a line separator")
        << Set([](auto& f) { f.medic_conc_coment->setPlainText(u"um\u2028dois"_s); })
        << u"medic_conc_coment"_s << u"\"um\\u2028dois\""_s;
    QTest::newRow("chosen date in the short format")
        << Set([](auto& f) { f.data_coleta_vodav19_pcr->SetDate(QDate(2020, 4, 7)); })
        << u"data_coleta_vodav19_pcr"_s << u"\"07\\/04\\/2020\""_s;
    // Disabling a control after setting it does not stop the fill from reading it.
    QTest::newRow("disabled edit still read") << Set([](auto& f) {
        f.Sint_novos_nao_tip_doenca_base_qual->setText(u"cefaleia"_s);
        f.Sint_novos_nao_tip_doenca_base_qual->setEnabled(false);
    }) << u"sint_novos_nao_tip_doenca_base_qual"_s
                                              << u"\"cefaleia\""_s;
    QTest::newRow("disabled box still read") << Set([](auto& f) {
        f.Est_grip_febre->setChecked(true);
        f.Est_grip_febre->setEnabled(false);
    }) << u"est_grip_febre"_s << u"true"_s;
    // The fill reads the doctor's boxes even though the load leaves them alone.
    QTest::newRow("doctor's box") << Set([](auto& f) { f.medicoconv->setChecked(true); })
                                  << u"medico_conv"_s << u"true"_s;
}

void TestFormBinding::fillRules()
{
    QFETCH(std::function<void(TForm_KSN_Vodav19&)>, set);
    QFETCH(QString, key);
    QFETCH(QString, json);

    set(*m_form);
    TVodav19 record;
    FillRecord(*m_form, record);
    const QString document = Document(record);
    // The pattern has no blank after the colon, so it relies on compact output.
    QVERIFY2(document.contains(u"\"%1\":%2"_s.arg(key, json)), qPrintable(document));
    // The fields without a control stay empty whatever the window shows.
    for (const char* unbound : {"servico", "data_coleta_vodav19", "data_supspensao"})
        QVERIFY(document.contains(u"\"%1\":\"\""_s.arg(QLatin1String(unbound))));
}

void TestFormBinding::fillReadsOnly()
{
    // The window is filled before the log and spies attach. Only signals emitted during FillRecord
    // are counted, so any write to a box, edit or combo while reading would show.
    FillWindow(*m_form);
    ToggleLog log(*m_form);
    QSignalSpy edits(m_form->nome_paciente, &QLineEdit::textChanged);
    QSignalSpy combos(m_form->cor_raca, &QComboBox::currentIndexChanged);
    TVodav19 record;
    FillRecord(*m_form, record);
    QVERIFY(log.entries.isEmpty());
    QCOMPARE(edits.size(), 0);
    QCOMPARE(combos.size(), 0);
}

void TestFormBinding::loadRules_data()
{
    // Each row has a stored document, a step run on the fresh window before the load, and checks
    // run after it.
    QTest::addColumn<QString>("document"); // the stored record, id 3
    QTest::addColumn<std::function<void(TForm_KSN_Vodav19&)>>("before");
    QTest::addColumn<std::function<void(TForm_KSN_Vodav19&)>>("check");

    using F = std::function<void(TForm_KSN_Vodav19&)>;
    const F nothing = [](auto&) {};
    // Radio captions must match exactly. "sim" matches neither button, and the previously checked
    // "Não" is unchecked rather than kept.
    QTest::newRow("radio with another letter case checks nothing")
        << u"{\"id\":3,\"usava_dmd\":\"sim\"}"_s
        << F([](auto& f) { f.usava_dmd_nao->setChecked(true); }) << F([](auto& f) {
               QVERIFY(!f.usava_dmd_sim->isChecked());
               QVERIFY(!f.usava_dmd_nao->isChecked());
           });
    QTest::newRow("radio: empty text unchecks the group")
        << u"{\"id\":3}"_s << F([](auto& f) { f.atendido_pelo_particular->setChecked(true); })
        << F([](auto& f) { QCOMPARE(f.atendido_pelo_particular->isChecked(), false); });
    // The combo match folds the case of a-z only, so "pOSITIVO" selects item 0.
    QTest::newRow("combo ignoring the case of a-z")
        << u"{\"id\":3,\"teste_vodav19_pcr_resultado\":\"pOSITIVO\"}"_s << nothing
        << F([](auto& f) { QCOMPARE(f.teste_covid_PCR_resultado->currentIndex(), 0); });
    // Ã does not fold to ã, so nothing matches and the earlier selection is cleared to -1.
    QTest::newRow("combo: accented letter in another case matches nothing")
        << u"{\"id\":3,\"teste_vodav19_sorologia_resultado\":\"N\\u00C3O CONHECIDO\"}"_s
        << F([](auto& f) { f.teste_covid_sorologia_resultado->setCurrentIndex(1); })
        << F([](auto& f) { QCOMPARE(f.teste_covid_sorologia_resultado->currentIndex(), -1); });
    // With ã as in the item and only the ASCII letters in another case, item 2 is selected.
    QTest::newRow("combo: only a-z folded")
        << u"{\"id\":3,\"teste_vodav19_sorologia_resultado\":\"n\\u00E3o CONHECIDO\"}"_s << nothing
        << F([](auto& f) { QCOMPARE(f.teste_covid_sorologia_resultado->currentIndex(), 2); });
    QTest::newRow("item with its trailing blank")
        << u"{\"id\":3,\"cor_raca\":\"Amarela/asi\\u00E1tica \"}"_s << nothing
        << F([](auto& f) { QCOMPARE(f.cor_raca->currentIndex(), 3); });
    // The trailing blank is part of the item, so the text without it matches nothing and the combo
    // is cleared to -1.
    QTest::newRow("item without its trailing blank")
        << u"{\"id\":3,\"cor_raca\":\"Amarela/asi\\u00E1tica\"}"_s
        << F([](auto& f) { f.cor_raca->setCurrentIndex(0); })
        << F([](auto& f) { QCOMPARE(f.cor_raca->currentIndex(), -1); });
    // Keys absent from the document reset their controls to empty, unchecked or -1 instead of
    // keeping earlier input.
    QTest::newRow("missing keys give defaults") << u"{\"id\":3}"_s << F([](auto& f) {
        f.nome_paciente->setText(u"Antes"_s);
        f.morb_dm->setChecked(true);
        f.sexo_genero->setCurrentIndex(1);
        f.tomo_alt_desc_padrao->setPlainText(u"x"_s);
    }) << F([](auto& f) {
        QCOMPARE(f.nome_paciente->text(), QString());
        QVERIFY(!f.morb_dm->isChecked());
        QCOMPARE(f.sexo_genero->currentIndex(), -1);
        QCOMPARE(f.tomo_alt_desc_padrao->toPlainText(), QString());
        QCOMPARE(f.ID->text(), u"3"_s);
    });
    // An empty stored date clears the shown text but keeps the date the field held, so text and
    // date are separate in TDateEdit.
    QTest::newRow("empty collection date empties the field")
        << u"{\"id\":3,\"data_coleta_vodav19_pcr\":\"\"}"_s
        << F([](auto& f) { f.data_coleta_vodav19_pcr->SetDate(QDate(2020, 4, 7)); })
        << F([](auto& f) {
               QCOMPARE(f.data_coleta_vodav19_pcr->Text(), QString());
               QCOMPARE(f.data_coleta_vodav19_pcr->Date(), QDate(2020, 4, 7));
           });
    // Text that is not a date still loads as the field's text.
    QTest::newRow("collection date: text only")
        << u"{\"id\":3,\"data_coleta_vodav19_sorologia\":\"texto livre\"}"_s << nothing
        << F([](auto& f) { QCOMPARE(f.data_coleta_vodav19_sorologia->Text(), u"texto livre"_s); });
    // The stored doctor, CPF and consent values are ignored: the controls keep what the window
    // showed, while birth date still loads.
    QTest::newRow("doctor, CPF and consent left alone")
        << u"{\"id\":3,\"crmuf\":\"1-SP\",\"medico\":\"Outro\",\"medico_sus\":true,"
           "\"paciente_cpf\":\"000\",\"termo_aceite\":true,\"nascimento\":\"01\\/02\\/1980\"}"_s
        << F([](auto& f) {
               f.crm->setText(u"12345-SP"_s);
               f.paciente_cpf->setText(ValidCpf);
           })
        << F([](auto& f) {
               QCOMPARE(f.crm->text(), u"12345-SP"_s);
               QCOMPARE(f.medico->text(), QString());
               QVERIFY(!f.medicosus->isChecked());
               QCOMPARE(f.paciente_cpf->text(), ValidCpf);
               QVERIFY(!f.termo_aceite->isChecked());
               QCOMPARE(f.datanascimento->text(), u"01/02/1980"_s);
           });
}

void TestFormBinding::loadRules()
{
    QFETCH(QString, document);
    QFETCH(std::function<void(TForm_KSN_Vodav19&)>, before);
    QFETCH(std::function<void(TForm_KSN_Vodav19&)>, check);

    // JsonToObject must parse the document, or QVERIFY stops the row before the load.
    const auto record = TJson::JsonToObject<TVodav19>(document);
    QVERIFY(record);
    before(*m_form);
    LoadRecord(*m_form, *record);
    check(*m_form);
}

void TestFormBinding::loadStartOfInfection_data()
{
    // Each row has the stored text, the text and date shown after the load, and the duration text.
    // The field shows 2 January 2019 before each load.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("later"); // Tempo_duracao_vodav19, loaded after the date

    const QDate before(2019, 1, 2);
    // A short stored form such as "5/3/2020" is shown rewritten as "05/03/2020". An empty stored
    // value leaves both the text and the date as they were.
    QTest::newRow("date") << u"05/03/2020"_s << u"05/03/2020"_s << QDate(2020, 3, 5) << u"7"_s;
    QTest::newRow("short form rewritten")
        << u"5/3/2020"_s << u"05/03/2020"_s << QDate(2020, 3, 5) << u"7"_s;
    QTest::newRow("empty leaves the field") << QString() << u"02/01/2019"_s << before << u"7"_s;
    // Kept as stored so that a save sends it back unchanged; the rest still loads.
    QTest::newRow("unreadable") << u"31/02/2020"_s << u"31/02/2020"_s << before << u"7"_s;
}

void TestFormBinding::loadStartOfInfection()
{
    QFETCH(QString, stored);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QFETCH(QString, later);

    m_form->data_ini_sint_grip->SetDate(QDate(2019, 1, 2));
    TVodav19 record;
    record.SetId(3);
    record.SetData_ini_sint_grip(stored);
    // A field loaded after the date, which checks that an empty or unreadable date does not stop
    // the rest of the load.
    record.SetTempo_duracao_vodav19(u"7"_s);
    LoadRecord(*m_form, record);
    QCOMPARE(m_form->data_ini_sint_grip->Text(), text);
    QCOMPARE(m_form->data_ini_sint_grip->Date(), date);
    QCOMPARE(m_form->Tempo_duracao_vodav19->text(), later);
}

void TestFormBinding::loadSwitchesRadioButtonsInOrder_data()
{
    // Each row has the caption checked before the load, the stored caption, and the toggles
    // expected during the load.
    QTest::addColumn<QString>("shown"); // caption checked before the load, empty: none
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("toggles");

    QTest::newRow("Sim to Não") << u"Sim"_s << u"Não"_s
                                << QStringList{u"usava_dmd_sim off"_s, u"usava_dmd_nao on"_s};
    QTest::newRow("Não to Sim") << u"Não"_s << u"Sim"_s
                                << QStringList{u"usava_dmd_nao off"_s, u"usava_dmd_sim on"_s};
    QTest::newRow("none to Não") << QString() << u"Não"_s << QStringList{u"usava_dmd_nao on"_s};
    QTest::newRow("Sim to none") << u"Sim"_s << QString() << QStringList{u"usava_dmd_sim off"_s};
    QTest::newRow("unchanged fires nothing") << u"Sim"_s << u"Sim"_s << QStringList();
}

void TestFormBinding::loadSwitchesRadioButtonsInOrder()
{
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(QStringList, toggles);

    // An empty `shown` checks no button.
    if (shown == u"Sim"_s)
        m_form->usava_dmd_sim->setChecked(true);
    else if (shown == u"Não"_s)
        m_form->usava_dmd_nao->setChecked(true);
    TVodav19 record;
    record.SetId(3);
    record.SetUsavaDMD(stored);
    // The log attaches after the preset, so only toggles made by the load are recorded. Both
    // switching rows expect the old button's "off" before the new button's "on", whichever button
    // comes first.
    ToggleLog log(*m_form);
    LoadRecord(*m_form, record);
    QCOMPARE(log.entries, toggles);
    // The group has no checked button exactly when the stored text is empty.
    QCOMPARE(m_form->dmd->checkedButton() == nullptr, stored.isEmpty());
    // The group is exclusive again afterwards.
    QVERIFY(m_form->dmd->exclusive());
}

void TestFormBinding::loadFiresInTheListedOrder()
{
    // A stored record with every box and answer set, loaded into a fresh window: every box and
    // button changes once, in the order of the load.
    TForm_KSN_Vodav19 source;
    // Every check and radio row except "Assintomático" is set in source. Loading into a fresh
    // window turns each of them on once, and nothing is turned off.
    FillWindow(source);
    TVodav19 record;
    FillRecord(source, record);

    ToggleLog log(*m_form);
    LoadRecord(*m_form, record);
    QStringList expected;
    for (const BoundControl& control : LoadOrder()) {
        auto* button = qobject_cast<QAbstractButton*>(ControlOf(*m_form, control));
        if (button && button->isChecked())
            expected << button->objectName() + u" on"_s;
    }
    QCOMPARE(log.entries, expected);
    // One box or radio button per loaded row of either kind, but "Assintomático", left off.
    qsizetype switches = 0;
    for (const BindingRow& row : BindingTable())
        if ((row.kind == BindKind::Check || row.kind == BindKind::Radio) &&
            Contains(LoadOrder(), row.controls.front()))
            ++switches;
    // Each loaded check or radio row adds one "on"; a radio group has only one checked button.
    // With 40 such rows, for example, 39 entries are expected.
    QCOMPARE(expected.size(), switches - 1);

    // Loading the same record again changes nothing and so fires nothing.
    log.entries.clear();
    // The same values again leave every button's state unchanged, so toggled is not emitted.
    LoadRecord(*m_form, record);
    QVERIFY(log.entries.isEmpty());
}

void TestFormBinding::upperAZ_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    // Only a-z are raised: in "ção é" only the o changes.
    QTest::newRow("letters") << u"12345-sp"_s << u"12345-SP"_s;
    QTest::newRow("accented stay") << u"ção é"_s << u"çãO é"_s;
    QTest::newRow("blanks and digits stay") << u" a 1 "_s << u" A 1 "_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestFormBinding::upperAZ()
{
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QCOMPARE(UpperAZ(text), upper);
}

void TestFormBinding::integerOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // The default -1 comes back for text that is not an optional minus followed by digits within
    // int range. "2147483648" is one past 2147483647, so it gives -1.
    QTest::newRow("digits") << u"123"_s << 123;
    QTest::newRow("negative") << u"-5"_s << -5;
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("letters") << u"12a"_s << -1;
    QTest::newRow("blank inside") << u"1 2"_s << -1;
    QTest::newRow("leading blank") << u" 12"_s << -1;
    QTest::newRow("sign only") << u"-"_s << -1;
    QTest::newRow("too large") << u"2147483648"_s << -1;
    QTest::newRow("largest") << u"2147483647"_s << 2147483647;
}

void TestFormBinding::integerOf()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(IntegerOf(text, -1), value);
}

VODAV19_TEST_MAIN(TestFormBinding)

#include "tst_formbinding.moc"
