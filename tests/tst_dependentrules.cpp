// The dependent-field rules on the real window: what the doctor's clicks switch on, off and
// clear, and what the same changes made by program (as loading a record makes them) do.
#include "forms/InputState.h"
#include "forms/TagWalk.h"
#include "forms/uVodav19.h"
#include "support/FormInput.h"
#include "support/TestConstants.h"
#include "support/TestMain.h"

#include <QLocale>
#include <QStandardPaths>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Switched by "Assintomático": the 21 symptom boxes of question 8.
QList<QCheckBox*> SymptomBoxes(const TForm_KSN_Vodav19& f)
{
    return {f.Est_grip_febre,        f.Est_grip_pneumo_s_complic,
            f.Est_grip_calafrio,     f.Est_grip_pneumo_grave,
            f.Est_grip_artralgia,    f.Est_grip_sara,
            f.Est_grip_mialgia,      f.Est_grip_sepse,
            f.Est_grip_tosse_seca,   f.Est_grip_choq_sept,
            f.Est_grip_cefaleia,     f.Est_grip_disfuncao,
            f.Est_grip_linfop,       f.est_grip_coriza,
            f.est_grip_diarreia,     f.est_grip_saturacao,
            f.Est_grip_infart_gang,  f.est_grip_dispneia,
            f.est_grip_fadiga,       f.est_grip_dor_garganta,
            f.est_grip_dor_abdominal};
}

const QDate kChosen(2020, 4, 2);

} // namespace

class TestDependentRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tags_data();
    void tags();
    void asymptomatic();
    void collectedEnablesOnlyTheTests();
    void notCollectedAfterCollected();
    void notCollectedClick_data();
    void notCollectedClick();
    void question13();
    void programChangesRunRules_data();
    void programChangesRunRules();

private:
    std::unique_ptr<TForm_KSN_Vodav19> m_form;
};

void TestDependentRules::initTestCase()
{
    // Test mode points the standard locations at test-only directories, so no run touches the
    // settings of a real installation.
    QStandardPaths::setTestModeEnabled(true);
    PinBrazilianLocale();
}

void TestDependentRules::init()
{
    // No registry address: the version check fails at once and the start-up goes on.
    m_form = std::make_unique<TForm_KSN_Vodav19>();
    // The global is set to this window before show(), then reset in cleanup(), so it never
    // outlives the window it names.
    Form_KSN_Vodav19 = m_form.get();
    // Any call of the process end fails the test instead of ending the test run.
    m_form->SetProcessEnd([] { QFAIL("the version check ended the program"); });
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // With the consent checked, a test can reach the questionnaire tabs without the consent
    // message opening.
    m_form->termo_aceite->setChecked(true);
}

void TestDependentRules::cleanup()
{
    // The global is cleared before the window is destroyed, so it never points at a deleted
    // window.
    Form_KSN_Vodav19 = nullptr;
    m_form.reset();
}

void TestDependentRules::tags_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QStringList>("names");

    // Data rows come before init(): a window of their own names the boxes.
    const TForm_KSN_Vodav19 window;
    QStringList symptoms;
    for (const QCheckBox* box : SymptomBoxes(window))
        symptoms << box->objectName();
    // The symptom list is built from SymptomBoxes, so this row and the asymptomatic tests always
    // check the same 21 boxes.
    QTest::newRow("1 symptoms") << 1 << symptoms;
    // Tag 2 also marks labels and the free-text observation; the rules do not act on those, as
    // notCollectedAfterCollected shows, but the walk must still reach them.
    QTest::newRow("2 sample")
        << 2 << QStringList{u"Label51"_s, u"teste_covid_sorologia"_s,         u"teste_covid_PCR"_s,
                            u"Label68"_s, u"teste_covid_nao_realizado_obs"_s, u"Label70"_s,
                            u"Label71"_s};
    QTest::newRow("3 serology") << 3
                                << QStringList{u"data_coleta_vodav19_sorologia"_s, u"Label69"_s,
                                               u"teste_covid_sorologia_resultado"_s};
    QTest::newRow("4 PCR") << 4
                           << QStringList{u"data_coleta_vodav19_pcr"_s,
                                          u"teste_covid_PCR_resultado"_s,
                                          u"GroupBox6"_s,
                                          u"teste_H1N1"_s,
                                          u"teste_influenzaA"_s,
                                          u"teste_influenzaB"_s,
                                          u"teste_outros"_s,
                                          u"teste_outros_desc"_s};
}

// The rules find their controls by Tag alone: the walk must reach exactly these.
void TestDependentRules::tags()
{
    QFETCH(int, tag);
    QFETCH(QStringList, names);

    QStringList found;
    // The walk's order follows the window's children, so both lists are sorted before they are
    // compared.
    ForEachTagged(m_form.get(), {tag}, [&found](QObject* c) { found << c->objectName(); });
    found.sort();
    names.sort();
    QCOMPARE(found, names);
}

void TestDependentRules::asymptomatic()
{
    TForm_KSN_Vodav19& f = *m_form;
    // Óbito and tratamento hospitalar are checked here as well, so the test can show that the rule
    // leaves boxes outside its list alone.
    for (QCheckBox* box :
         {f.Est_grip_febre, f.Est_grip_tosse_seca, f.Est_grip_obito, f.Est_grip_trat_hosp})
        ClickButton(f, box);
    TypeInto(f, f.usava_dmd_outros_desc, u"Cladribina"_s);
    TypeInto(f, f.Est_grip_outros_desc, u"Anosmia"_s);
    QVERIFY(f.Est_grip_febre->isChecked() && f.Est_grip_tosse_seca->isChecked());

    // The click runs the rule: each box of the list is unchecked first and then disabled, so Febre
    // and Tosse seca lose their checks.
    ClickButton(f, f.est_grip_assintomatico);
    QVERIFY(f.est_grip_assintomatico->isChecked());
    for (QCheckBox* box : SymptomBoxes(f)) {
        QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    }
    // Outside the rule: the drug taken before the infection, treatment, death and the
    // question's own "Outros".
    QCOMPARE(f.usava_dmd_outros_desc->text(), u"Cladribina"_s);
    QVERIFY(f.usava_dmd_outros_desc->isEnabled());
    QVERIFY(f.Est_grip_obito->isChecked() && f.Est_grip_obito->isEnabled());
    QVERIFY(f.Est_grip_trat_hosp->isChecked() && f.Est_grip_trat_hosp->isEnabled());
    QCOMPARE(f.Est_grip_outros_desc->text(), u"Anosmia"_s);
    QVERIFY(f.Est_grip_outros_desc->isEnabled());

    // Unchecking gives the controls back, empty.
    ClickButton(f, f.est_grip_assintomatico);
    QVERIFY(!f.est_grip_assintomatico->isChecked());
    // Re-enabling does not restore what was checked before: Febre and Tosse seca come back enabled
    // but unchecked.
    for (QCheckBox* box : SymptomBoxes(f)) {
        QVERIFY2(box->isEnabled(), qPrintable(box->objectName()));
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    }
    QCOMPARE(f.usava_dmd_outros_desc->text(), u"Cladribina"_s);
}

void TestDependentRules::collectedEnablesOnlyTheTests()
{
    TForm_KSN_Vodav19& f = *m_form;
    // Choosing "Amostra colhida" enables the two test boxes, but their dates and results wait for
    // their own box.
    ClickButton(f, f.teste_covid_colhida);
    QVERIFY(f.teste_covid_colhida->isChecked());
    QVERIFY(f.teste_covid_sorologia->isEnabled() && f.teste_covid_PCR->isEnabled());
    for (QWidget* w : {static_cast<QWidget*>(f.teste_covid_sorologia_resultado),
                       static_cast<QWidget*>(f.data_coleta_vodav19_sorologia),
                       static_cast<QWidget*>(f.teste_covid_PCR_resultado),
                       static_cast<QWidget*>(f.data_coleta_vodav19_pcr)})
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));

    // A test box switches its own date and result only.
    ClickButton(f, f.teste_covid_sorologia);
    QVERIFY(f.teste_covid_sorologia_resultado->isEnabled());
    QVERIFY(f.data_coleta_vodav19_sorologia->isEnabled());
    QVERIFY(!f.teste_covid_PCR_resultado->isEnabled());
    QVERIFY(!f.data_coleta_vodav19_pcr->isEnabled());

    // Result index 1 and kChosen are entered so the uncheck below has something to clear.
    f.teste_covid_sorologia_resultado->setCurrentIndex(1);
    f.data_coleta_vodav19_sorologia->SetDate(kChosen);
    ClickButton(f, f.teste_covid_sorologia);
    QVERIFY(!f.teste_covid_sorologia->isChecked());
    QVERIFY(f.teste_covid_sorologia->isEnabled());
    // Clearing a result sets index -1, not 0, so currentText is empty; the date edit loses its
    // text, but Date() still returns kChosen.
    QCOMPARE(f.teste_covid_sorologia_resultado->currentIndex(), -1);
    QCOMPARE(f.teste_covid_sorologia_resultado->currentText(), QString());
    QCOMPARE(f.data_coleta_vodav19_sorologia->Text(), QString());
    QCOMPARE(f.data_coleta_vodav19_sorologia->Date(), kChosen);
    QVERIFY(!f.teste_covid_sorologia_resultado->isEnabled());
    QVERIFY(!f.data_coleta_vodav19_sorologia->isEnabled());
}

void TestDependentRules::notCollectedAfterCollected()
{
    TForm_KSN_Vodav19& f = *m_form;
    ClickButton(f, f.teste_covid_colhida);
    ClickButton(f, f.teste_covid_PCR);
    // Index 0 of the PCR result list is "Positivo"; the compare below pins that order.
    f.teste_covid_PCR_resultado->setCurrentIndex(0);
    QCOMPARE(f.teste_covid_PCR_resultado->currentText(), u"Positivo"_s);
    f.data_coleta_vodav19_pcr->SetDate(kChosen);
    ClickButton(f, f.teste_covid_sorologia);
    f.teste_covid_sorologia_resultado->setCurrentIndex(1);
    TypeInto(f, f.teste_covid_nao_realizado_obs, u"Sem kit"_s);
    ClickButton(f, f.teste_outros);
    TypeInto(f, f.teste_outros_desc, u"VSR"_s);

    // Two rounds: the first click switches the answer, and the second click on the answer already
    // chosen must leave the same state.
    for (int round = 0; round < 2; ++round) {
        // The second click on the chosen answer runs the rule again and changes nothing.
        ClickButton(f, f.teste_covid_nao_realizadp);
        QVERIFY(f.teste_covid_nao_realizadp->isChecked());
        QVERIFY(!f.teste_covid_colhida->isChecked());
        for (QCheckBox* box : {f.teste_covid_sorologia, f.teste_covid_PCR})
            QVERIFY2(!box->isChecked() && !box->isEnabled(), qPrintable(box->objectName()));
        for (QComboBox* result : {f.teste_covid_sorologia_resultado, f.teste_covid_PCR_resultado}) {
            QCOMPARE(result->currentIndex(), -1);
            QVERIFY(!result->isEnabled());
        }
        QCOMPARE(f.data_coleta_vodav19_pcr->Text(), QString());
        QVERIFY(!f.data_coleta_vodav19_pcr->isEnabled());
        QVERIFY(!f.data_coleta_vodav19_sorologia->isEnabled());

        // Tagged too, but no rule handles them.
        QCOMPARE(f.teste_covid_nao_realizado_obs->text(), u"Sem kit"_s);
        QVERIFY(f.teste_covid_nao_realizado_obs->isEnabled());
        QVERIFY(f.teste_outros->isChecked() && f.teste_outros->isEnabled());
        QCOMPARE(f.teste_outros_desc->text(), u"VSR"_s);
        QVERIFY(f.teste_outros_desc->isEnabled() && f.GroupBox6->isEnabled());
    }
}

void TestDependentRules::notCollectedClick_data()
{
    // A loaded record may show a test box checked under "Amostra não colhida" or under no
    // answer; the sample rule clears it only when it runs. The click runs it as the doctor's
    // click would: the mouse always, the space key only on an answer not yet chosen.
    QTest::addColumn<bool>("chosenBefore");
    QTest::addColumn<bool>("bySpace");
    QTest::addColumn<bool>("ruleRuns");

    QTest::newRow("mouse, no answer yet") << false << false << true;
    QTest::newRow("mouse, already chosen") << true << false << true;
    QTest::newRow("space, no answer yet") << false << true << true;
    QTest::newRow("space, already chosen") << true << true << false;
}

void TestDependentRules::notCollectedClick()
{
    QFETCH(bool, chosenBefore);
    QFETCH(bool, bySpace);
    QFETCH(bool, ruleRuns);

    TForm_KSN_Vodav19& f = *m_form;
    // Without this step the sample group has no answer at all, which is the other state a loaded
    // record can leave.
    if (chosenBefore)
        SetCheckedByProgram(f.teste_covid_nao_realizadp, true);
    // Checking by program runs the box's own rule, so its result becomes enabled, while the box
    // itself stays disabled because no "Amostra colhida" enables it.
    f.teste_covid_sorologia->setChecked(true);
    f.teste_covid_sorologia_resultado->setCurrentIndex(1);
    f.data_coleta_vodav19_sorologia->SetDate(kChosen);
    QVERIFY(!f.teste_covid_sorologia->isEnabled());
    QVERIFY(f.teste_covid_sorologia_resultado->isEnabled());

    // A space press only reaches a focused button, so the tab that holds the radio button is shown
    // before it takes the focus.
    if (bySpace) {
        ShowTabOf(f, f.teste_covid_nao_realizadp);
        f.teste_covid_nao_realizadp->setFocus();
        QTest::keyClick(f.teste_covid_nao_realizadp, Qt::Key_Space);
    } else {
        ClickButton(f, f.teste_covid_nao_realizadp);
    }
    QVERIFY(f.teste_covid_nao_realizadp->isChecked());

    QVERIFY(!f.teste_covid_sorologia->isEnabled());
    QVERIFY(!f.teste_covid_PCR->isEnabled() && !f.teste_covid_PCR->isChecked());
    // For the row "space, already chosen" ruleRuns is false: serology stays checked, its result
    // keeps index 1 and stays enabled, and the date shows kChosen in the locale's short format. In
    // the other rows all of these are cleared and disabled.
    QCOMPARE(f.teste_covid_sorologia->isChecked(), !ruleRuns);
    QCOMPARE(f.teste_covid_sorologia_resultado->currentIndex(), ruleRuns ? -1 : 1);
    QCOMPARE(f.teste_covid_sorologia_resultado->isEnabled(), !ruleRuns);
    QCOMPARE(f.data_coleta_vodav19_sorologia->Text(),
             ruleRuns ? QString() : QLocale().toString(kChosen, QLocale::ShortFormat));
    QCOMPARE(f.data_coleta_vodav19_sorologia->isEnabled(), !ruleRuns);
}

void TestDependentRules::question13()
{
    TForm_KSN_Vodav19& f = *m_form;
    // The field is disabled before any answer to question 13.
    QVERIFY(!f.Sint_novos_nao_tip_doenca_base_qual->isEnabled());

    ClickButton(f, f.Sint_novos_nao_tip_doenca_base_sim);
    QVERIFY(f.Sint_novos_nao_tip_doenca_base_qual->isEnabled());
    // The label stays disabled even when "Sim" enables the field beside it.
    QVERIFY(!f.Label52->isEnabled());
    TypeInto(f, f.Sint_novos_nao_tip_doenca_base_qual, u"Parestesia"_s);

    // The text stays in the disabled field, to be saved with the record.
    ClickButton(f, f.Sint_novos_nao_tip_doenca_base_nao);
    QVERIFY(!f.Sint_novos_nao_tip_doenca_base_qual->isEnabled());
    QCOMPARE(f.Sint_novos_nao_tip_doenca_base_qual->text(), u"Parestesia"_s);
    QVERIFY(!f.Label52->isEnabled());

    ClickButton(f, f.Sint_novos_nao_tip_doenca_base_sim);
    QVERIFY(f.Sint_novos_nao_tip_doenca_base_qual->isEnabled());
    QCOMPARE(f.Sint_novos_nao_tip_doenca_base_qual->text(), u"Parestesia"_s);
}

void TestDependentRules::programChangesRunRules_data()
{
    QTest::addColumn<bool>("doctorCheckedFirst");

    // Loading sets "Febre" before "Assintomático", "Diarréia" after it.
    QTest::newRow("into a cleared form") << false;
    // No change of "Assintomático", no rule: every stored value shows.
    QTest::newRow("over the doctor's Assintomático") << true;
}

void TestDependentRules::programChangesRunRules()
{
    QFETCH(bool, doctorCheckedFirst);

    TForm_KSN_Vodav19& f = *m_form;
    if (doctorCheckedFirst)
        ClickButton(f, f.est_grip_assintomatico);

    // Worked case, cleared form: Febre is checked, then the program check of Assintomático runs
    // the rule and unchecks it, so Febre ends false. Diarréia is set afterwards and stays checked,
    // though disabled.
    f.Est_grip_febre->setChecked(true);
    f.usava_dmd_outros_desc->setText(u"Cladribina"_s);
    // Over the doctor's click, Assintomático is already checked, so this call changes nothing and
    // the rule does not run; Febre keeps its check.
    f.est_grip_assintomatico->setChecked(true);
    f.est_grip_diarreia->setChecked(true);

    QCOMPARE(f.Est_grip_febre->isChecked(), doctorCheckedFirst);
    QVERIFY(f.est_grip_diarreia->isChecked());
    // In both rows all 21 boxes end disabled: in the first because the rule runs here, in the
    // second because the doctor's click has already run it.
    for (QCheckBox* box : SymptomBoxes(f))
        QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
    // The drug taken before the infection is no symptom.
    QCOMPARE(f.usava_dmd_outros_desc->text(), u"Cladribina"_s);
    QVERIFY(f.usava_dmd_outros_desc->isEnabled());
}

VODAV19_WIDGET_TEST_MAIN(TestDependentRules)
#include "tst_dependentrules.moc"
