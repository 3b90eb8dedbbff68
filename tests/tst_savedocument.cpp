// The record the save sends, compared with a document written by hand from the binding table:
// every bound control holds a value of its own, so a control bound to another field's key shows.
#include "RegistryStub.h"
#include "forms/uVodav19.h"
#include "support/MessageBoxReader.h"
#include "support/RegistryFixture.h"
#include "support/TestConstants.h"
#include "support/TestMain.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using registry_stub::Json;
using registry_stub::RegistryStub;

namespace {

// Every bound control given a value; texts name their control. The boxes of odd rows of the
// table are checked, "Assintomático" aside (it would clear the symptoms); each radio group
// answers with its last button.
void FillEveryInput(TForm_KSN_Vodav19& f)
{
    // Same id as the record init seeds into the stub; everyInputUnderItsKey expects the save to go
    // to /Cadastro/57.
    f.ID->setText(u"57"_s);
    f.medico->setText(u"medico é"_s);
    // Matches the crmuf of the seeded record; eachBoxUnderItsKey also types this value and the CPF
    // before every save.
    f.crm->setText(u"12345-SP"_s);
    f.medicoemail->setText(u"medicoemail é"_s);
    f.medicotelefone->setText(u"medicotelefone é"_s);
    f.medicoconv->setChecked(true);
    f.qualinstituicao->setText(u"qualinstituicao é"_s);
    f.nome_paciente->setText(u"nome_paciente é"_s);
    // ValidCpf is the shared test CPF, the same one eachBoxUnderItsKey types.
    f.paciente_cpf->setText(ValidCpf);
    f.datanascimento->setText(u"25/12/1980"_s);
    f.sexo_genero->setCurrentIndex(2); // Transgênero
    f.cor_raca->setCurrentIndex(3);    // Amarela/asiática
    f.nome_mae->setText(u"nome_mae é"_s);
    f.atendido_pelo_particular->setChecked(true);
    f.paciente_varnel_nao->setChecked(true);
    f.paciente_cidade_moradia->setText(u"paciente_cidade_moradia é"_s);
    f.paciente_estado_moradia->setCurrentIndex(24); // RS
    f.paciente_regiao_moradia->setCurrentIndex(2);  // Centro-Oeste
    f.diagnostico_espectro_deosrdens->setChecked(true);
    f.DiagnosticoOutros->setChecked(true);
    f.diagnostico_outros_desc->setText(u"diagnostico_outros_desc é"_s);
    f.data_inicio_doenca_neuro->setText(u"03/2020"_s);
    f.teste_covid_colhida->setChecked(true);
    f.teste_covid_sorologia->setChecked(true);
    f.teste_covid_sorologia_resultado->setCurrentIndex(1); // Negativo
    // Date controls take a QDate through SetDate rather than typed text, so the date form in the
    // record comes from the control, not from this file.
    f.data_coleta_vodav19_sorologia->SetDate(QDate(2020, 4, 1));
    f.teste_covid_PCR_resultado->setCurrentIndex(2); // Não conhecido
    f.data_coleta_vodav19_pcr->SetDate(QDate(2020, 4, 2));
    f.teste_covid_nao_realizado_obs->setText(u"teste_covid_nao_realizado_obs é"_s);
    f.teste_outros->setChecked(true);
    f.teste_outros_desc->setText(u"teste_outros_desc é"_s);
    // usava_dmd_nao is checked along with the other treatment boxes; the golden file fixes what
    // the record holds for that mix.
    f.usava_dmd_nao->setChecked(true);
    f.usava_dmd_alemt->setChecked(true);
    f.usava_dmd_beta_sc->setChecked(true);
    f.usava_dmd_azatioprina->setChecked(true);
    f.usava_dmd_metilp->setChecked(true);
    f.usava_dmd_nataliz->setChecked(true);
    f.usava_dmd_predn->setChecked(true);
    f.usava_dmd_terif->setChecked(true);
    f.usava_dmd_vitamina_D->setChecked(true);
    f.usava_dmd_outros->setChecked(true);
    f.usava_dmd_outros_desc->setText(u"usava_dmd_outros_desc é"_s);
    f.Dmd_mantida_periodo_epi_nao->setChecked(true);
    f.dmd_suspensa_est_grip_nao->setChecked(true);
    f.Est_grip_calafrio->setChecked(true);
    f.Est_grip_mialgia->setChecked(true);
    f.Est_grip_cefaleia->setChecked(true);
    f.Est_grip_pneumo_s_complic->setChecked(true);
    f.Est_grip_sara->setChecked(true);
    f.Est_grip_choq_sept->setChecked(true);
    f.Est_grip_linfop->setChecked(true);
    f.Est_grip_trat_hosp->setChecked(true);
    f.Est_grip_doenca_base->setChecked(true);
    f.Est_grip_trat_metilp->setChecked(true);
    f.est_grip_coriza->setChecked(true);
    f.est_grip_saturacao->setChecked(true);
    f.est_grip_fadiga->setChecked(true);
    f.Est_grip_outros->setChecked(true);
    f.Est_grip_outros_desc->setText(u"Est_grip_outros_desc é"_s);
    f.data_ini_sint_grip->SetDate(QDate(2020, 3, 15));
    f.Tempo_duracao_vodav19->setText(u"14"_s);
    f.Quad_clin_doenca_neuro_inalt_nao->setChecked(true);
    f.Agrav_sint_previos_ou_novos_tip_doenca_base_nao->setChecked(true);
    f.Sint_novos_nao_tip_doenca_base_nao->setChecked(true);
    f.Sint_novos_nao_tip_doenca_base_qual->setText(u"Sint_novos_nao_tip_doenca_base_qual é"_s);
    f.Padrao_img_tip_doenca_base_nao->setChecked(true);
    f.Padrao_img_tip_doenca_base_desc->setText(u"Padrao_img_tip_doenca_base_desc é"_s);
    f.res_per_infec_hemog_lt->setText(u"res_per_infec_hemog_lt é"_s);
    f.res_per_infec_hemog_m->setText(u"res_per_infec_hemog_m é"_s);
    f.res_per_infec_hemog_Plaq->setText(u"res_per_infec_hemog_Plaq é"_s);
    f.res_per_infec_imunof_ltcd4->setText(u"res_per_infec_imunof_ltcd4 é"_s);
    f.res_per_infec_imunof_ltcd8->setText(u"res_per_infec_imunof_ltcd8 é"_s);
    f.res_per_infec_imunof_ltcd19->setText(u"res_per_infec_imunof_ltcd19 é"_s);
    f.res_per_infec_imunog_lgg->setText(u"res_per_infec_imunog_lgg é"_s);
    f.res_per_infec_imunog_lga->setText(u"res_per_infec_imunog_lga é"_s);
    f.res_per_infec_imunog_lgm->setText(u"res_per_infec_imunog_lgm é"_s);
    // A line break inside the text, so the comparison also covers how multi-line text is sent.
    f.tomo_alt_desc_padrao->setPlainText(u"vidro fosco\nbilateral"_s);
    f.morb_has->setChecked(true);
    f.morb_dislipdemia->setChecked(true);
    f.morb_doenca_cereb->setChecked(true);
    f.morb_doenca_renal->setChecked(true);
    f.morb_imuno->setChecked(true);
    f.morb_neoplasia->setChecked(true);
    f.morb_outras_qual->setText(u"morb_outras_qual é"_s);
    f.hab_ex_tabagista->setChecked(true);
    f.hab_sedentario->setChecked(true);
    f.medic_conc_anti_hip_qual->setText(u"medic_conc_anti_hip_qual é"_s);
    f.medic_conc_anti_infl_qual->setText(u"medic_conc_anti_infl_qual é"_s);
    // Ends in a blank after a line break, so the golden comparison also settles whether such text
    // is sent as typed or trimmed.
    f.medic_conc_coment->setPlainText(u"comentário\nfinal "_s);
    f.termo_aceite->setChecked(true);
}

using BoxOf = std::function<QCheckBox*(TForm_KSN_Vodav19&)>;

} // namespace

// Registers the std::function type with Qt's meta-type system, which QTest::addColumn<BoxOf> and
// QFETCH need to store and read a row's value.
Q_DECLARE_METATYPE(BoxOf)

class TestSaveDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // One save with every control filled, checked against data/golden-record.json.
    void everyInputUnderItsKey();
    // One row per check box; each row's tag is the key that box must set true in the record.
    void eachBoxUnderItsKey_data();
    void eachBoxUnderItsKey();

private:
    // Presses "Enviar dados", closes the notice, and reads the record's body as sent.
    void Save(Json& sent);

    // Both are rebuilt by init before each test function and each data row, and released by
    // cleanup, so no state carries over between saves.
    std::unique_ptr<RegistryStub> m_stub;
    std::unique_ptr<TForm_KSN_Vodav19> m_form;
};

void TestSaveDocument::initTestCase()
{
    // Set once for the whole case, before init builds any window.
    PinBrazilianLocale();
}

void TestSaveDocument::init()
{
    // A new stub for each run, on the test account.
    m_stub = StubForTestAccount();
    // One registry record, id 57 with crmuf 12345-SP: the values both tests type into crm, and
    // FillEveryInput into ID.
    m_stub->Seed({{"cadastros", {{{"id", 57}, {"crmuf", "12345-SP"}}}}});
    // A result of zero or less fails here, before any window is built.
    QVERIFY(m_stub->Start() > 0);
    // The window is made against the running stub with the test account's credentials.
    m_form = WindowOnRegistry(*m_stub, RegistryUser, RegistryPassword);
    m_form->show();
    // Clicks and key presses sent by the tests need the window active to land.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // Whatever the window sent while opening is forgotten, so Save can expect exactly the two
    // requests the press makes.
    m_stub->ClearRequests();
}

void TestSaveDocument::cleanup()
{
    // The window goes first, while the stub it talks to still exists.
    m_form.reset();
    m_stub.reset();
}

void TestSaveDocument::Save(Json& sent)
{
    // The notice is modal, so its answerer must be in place before the click that opens it; it
    // presses the right-hand button.
    ModalAnswerer notice = AnswerMessageBox(BoxPress::ClickRight);
    // Brings Button1's tab forward so the button is shown when the mouse click is sent.
    m_form->TabControl1->setCurrentWidget(m_form->TabItem7);
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    // QTRY_VERIFY polls the event loop until the notice is answered or its timeout passes.
    QTRY_VERIFY(notice.answered());
    const auto requests = m_stub->Requests();
    // Counted from the ClearRequests call in init: the record itself is the second request, index
    // 1.
    QCOMPARE(requests.size(), std::size_t(2));
    // With exceptions off, a body that is not JSON parses to a discarded value instead of
    // throwing, so the callers' is_object check fails rather than the test aborting.
    sent = Json::parse(requests[1].body, nullptr, false);
}

void TestSaveDocument::everyInputUnderItsKey()
{
    // QFINDTESTDATA looks the file up beside the test's source and executable; a missing file
    // fails the open below.
    QFile file(QFINDTESTDATA("data/golden-record.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Unlike the parse in Save, this one throws on a malformed golden file.
    Json golden = Json::parse(file.readAll().toStdString());

    FillEveryInput(*m_form);
    Json sent;
    Save(sent);
    QVERIFY(sent.is_object());
    // The second request must update record 57, the id typed into ID and seeded in init.
    QCOMPARE(m_stub->Requests()[1].target, RegistryBasePath + "/Cadastro/57");

    // The time of change is the save's own.
    const QString stamp = QString::fromStdString(sent.value("data_ultima_alteracao", ""));
    // ISO 8601 in UTC with milliseconds, for example 2020-04-01T12:30:05.123Z; a missing key
    // yields an empty stamp, which fails and is printed.
    QVERIFY2(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"_s)
                 .match(stamp)
                 .hasMatch(),
             qPrintable(stamp));
    // Once its form is checked, the stamp is replaced with the golden one so that the time of the
    // run cannot make the comparisons below differ.
    sent["data_ultima_alteracao"] = golden["data_ultima_alteracao"];

    // Key by key first, so that a difference names its key; then the whole, order included.
    for (const auto& [key, value] : golden.items())
        QVERIFY2(sent.contains(key) && sent[key] == value,
                 qPrintable(QString::fromStdString(key + ": " + sent.value(key, Json()).dump())));
    // The loop only visits golden's keys; a key that is sent but absent from the golden file fails
    // here.
    QCOMPARE(QString::fromStdString(sent.dump()), QString::fromStdString(golden.dump()));
}

void TestSaveDocument::eachBoxUnderItsKey_data()
{
    // Each row carries a function that picks its box from the form built by init for that row.
    QTest::addColumn<BoxOf>("box");

    using Box = BoxOf;
    // Tags are record keys, not control names: medico_sus is the key expected for the medicosus
    // box, teste_vodav19_pcr for teste_covid_PCR.
    QTest::newRow("medico_sus") << Box([](auto& f) { return f.medicosus; });
    QTest::newRow("medico_conv") << Box([](auto& f) { return f.medicoconv; });
    QTest::newRow("medico_part") << Box([](auto& f) { return f.medicopart; });
    QTest::newRow("diagnostico_outros") << Box([](auto& f) { return f.DiagnosticoOutros; });
    QTest::newRow("teste_vodav19_sorologia")
        << Box([](auto& f) { return f.teste_covid_sorologia; });
    QTest::newRow("teste_vodav19_pcr") << Box([](auto& f) { return f.teste_covid_PCR; });
    QTest::newRow("usava_dmd_acet_glat") << Box([](auto& f) { return f.usava_dmd_acet_glat; });
    QTest::newRow("usava_dmd_alemt") << Box([](auto& f) { return f.usava_dmd_alemt; });
    QTest::newRow("usava_dmd_beta_im") << Box([](auto& f) { return f.usava_dmd_beta_im; });
    QTest::newRow("usava_dmd_beta_sc") << Box([](auto& f) { return f.usava_dmd_beta_sc; });
    QTest::newRow("usava_dmd_imunog") << Box([](auto& f) { return f.usava_dmd_imunog; });
    QTest::newRow("usava_dmd_azatioprina") << Box([](auto& f) { return f.usava_dmd_azatioprina; });
    QTest::newRow("usava_dmd_fingol") << Box([](auto& f) { return f.usava_dmd_fingol; });
    QTest::newRow("usava_dmd_metilp") << Box([](auto& f) { return f.usava_dmd_metilp; });
    QTest::newRow("usava_dmd_micof_mof") << Box([](auto& f) { return f.usava_dmd_micof_mof; });
    QTest::newRow("usava_dmd_nataliz") << Box([](auto& f) { return f.usava_dmd_nataliz; });
    QTest::newRow("usava_dmd_plasm") << Box([](auto& f) { return f.usava_dmd_plasm; });
    QTest::newRow("usava_dmd_predn") << Box([](auto& f) { return f.usava_dmd_predn; });
    QTest::newRow("usava_dmd_tecf") << Box([](auto& f) { return f.usava_dmd_tecf; });
    QTest::newRow("usava_dmd_terif") << Box([](auto& f) { return f.usava_dmd_terif; });
    QTest::newRow("usava_dmd_ritux") << Box([](auto& f) { return f.usava_dmd_ritux; });
    QTest::newRow("usava_dmd_vitamina_d") << Box([](auto& f) { return f.usava_dmd_vitamina_D; });
    QTest::newRow("usava_dmd_ocrevus") << Box([](auto& f) { return f.usava_dmd_ocrevus; });
    QTest::newRow("usava_dmd_outros") << Box([](auto& f) { return f.usava_dmd_outros; });
    QTest::newRow("est_grip_febre") << Box([](auto& f) { return f.Est_grip_febre; });
    QTest::newRow("est_grip_calafrio") << Box([](auto& f) { return f.Est_grip_calafrio; });
    QTest::newRow("est_grip_artralgia") << Box([](auto& f) { return f.Est_grip_artralgia; });
    QTest::newRow("est_grip_mialgia") << Box([](auto& f) { return f.Est_grip_mialgia; });
    QTest::newRow("est_grip_tosse_seca") << Box([](auto& f) { return f.Est_grip_tosse_seca; });
    QTest::newRow("est_grip_cefaleia") << Box([](auto& f) { return f.Est_grip_cefaleia; });
    QTest::newRow("est_grip_obito") << Box([](auto& f) { return f.Est_grip_obito; });
    QTest::newRow("est_grip_pneumo_s_complic")
        << Box([](auto& f) { return f.Est_grip_pneumo_s_complic; });
    QTest::newRow("est_grip_pneumo_grave") << Box([](auto& f) { return f.Est_grip_pneumo_grave; });
    QTest::newRow("est_grip_sara") << Box([](auto& f) { return f.Est_grip_sara; });
    QTest::newRow("est_grip_sepse") << Box([](auto& f) { return f.Est_grip_sepse; });
    QTest::newRow("est_grip_choq_sept") << Box([](auto& f) { return f.Est_grip_choq_sept; });
    QTest::newRow("est_grip_disfuncao") << Box([](auto& f) { return f.Est_grip_disfuncao; });
    QTest::newRow("est_grip_linfop") << Box([](auto& f) { return f.Est_grip_linfop; });
    QTest::newRow("est_grip_trat_domic") << Box([](auto& f) { return f.Est_grip_trat_domic; });
    QTest::newRow("est_grip_trat_hosp") << Box([](auto& f) { return f.Est_grip_trat_hosp; });
    QTest::newRow("est_grip_trat_hosp_uti")
        << Box([](auto& f) { return f.Est_grip_trat_hosp_uti; });
    QTest::newRow("est_grip_doenca_base") << Box([](auto& f) { return f.Est_grip_doenca_base; });
    QTest::newRow("est_grip_agrav_doenca") << Box([](auto& f) { return f.Est_grip_agrav_doenca; });
    QTest::newRow("est_grip_trat_metilp") << Box([](auto& f) { return f.Est_grip_trat_metilp; });
    QTest::newRow("est_grip_infart_gang") << Box([](auto& f) { return f.Est_grip_infart_gang; });
    // Left out of FillEveryInput but tested here, where it is checked alone and there are no other
    // symptom boxes for it to clear.
    QTest::newRow("est_grip_assintomatico")
        << Box([](auto& f) { return f.est_grip_assintomatico; });
    QTest::newRow("est_grip_diarreia") << Box([](auto& f) { return f.est_grip_diarreia; });
    QTest::newRow("est_grip_coriza") << Box([](auto& f) { return f.est_grip_coriza; });
    QTest::newRow("est_grip_dispneia") << Box([](auto& f) { return f.est_grip_dispneia; });
    QTest::newRow("est_grip_saturacao") << Box([](auto& f) { return f.est_grip_saturacao; });
    QTest::newRow("est_grip_dor_garganta") << Box([](auto& f) { return f.est_grip_dor_garganta; });
    QTest::newRow("est_grip_fadiga") << Box([](auto& f) { return f.est_grip_fadiga; });
    QTest::newRow("est_grip_dor_abdominal")
        << Box([](auto& f) { return f.est_grip_dor_abdominal; });
    QTest::newRow("est_grip_outros") << Box([](auto& f) { return f.Est_grip_outros; });
    QTest::newRow("morb_has") << Box([](auto& f) { return f.morb_has; });
    QTest::newRow("morb_dm") << Box([](auto& f) { return f.morb_dm; });
    QTest::newRow("morb_dislipdemia") << Box([](auto& f) { return f.morb_dislipdemia; });
    QTest::newRow("morb_doenca_cardio") << Box([](auto& f) { return f.morb_doenca_cardio; });
    QTest::newRow("morb_doenca_cereb") << Box([](auto& f) { return f.morb_doenca_cereb; });
    QTest::newRow("morb_doenca_pulmonar") << Box([](auto& f) { return f.morb_doenca_pulmonar; });
    QTest::newRow("morb_doenca_renal") << Box([](auto& f) { return f.morb_doenca_renal; });
    QTest::newRow("morb_doenca_hepatica") << Box([](auto& f) { return f.morb_doenca_hepatica; });
    QTest::newRow("morb_imuno") << Box([](auto& f) { return f.morb_imuno; });
    QTest::newRow("morb_infeccao") << Box([](auto& f) { return f.morb_infeccao; });
    QTest::newRow("morb_neoplasia") << Box([](auto& f) { return f.morb_neoplasia; });
    QTest::newRow("morb_outras") << Box([](auto& f) { return f.morb_outras; });
    QTest::newRow("hab_tabagista") << Box([](auto& f) { return f.hab_tabagista; });
    QTest::newRow("hab_ex_tabagista") << Box([](auto& f) { return f.hab_ex_tabagista; });
    QTest::newRow("hab_exercicio_fisico") << Box([](auto& f) { return f.hab_exercicio_fisico; });
    QTest::newRow("hab_sedentario") << Box([](auto& f) { return f.hab_sedentario; });
    QTest::newRow("medic_conc_anti_hip") << Box([](auto& f) { return f.medic_conc_anti_hip; });
    QTest::newRow("medic_conc_anti_infl") << Box([](auto& f) { return f.medic_conc_anti_infl; });
    QTest::newRow("termo_aceite") << Box([](auto& f) { return f.termo_aceite; });
}

// A box checked alone: its key is the one true value of the record.
void TestSaveDocument::eachBoxUnderItsKey()
{
    QFETCH(BoxOf, box);

    // Only crm and the CPF are typed besides the box, so every other control keeps the state the
    // fresh window from init gave it.
    m_form->crm->setText(u"12345-SP"_s);
    m_form->paciente_cpf->setText(ValidCpf);
    // Example: the row est_grip_febre checks Est_grip_febre and expects est_grip_febre as the sole
    // true key.
    box(*m_form)->setChecked(true);
    Json sent;
    Save(sent);
    QVERIFY(sent.is_object());
    QStringList trueKeys;
    // Only values equal to JSON true count, so boxes sent as false and all text fields drop out.
    for (const auto& [key, value] : sent.items())
        if (value == true)
            trueKeys << QString::fromStdString(key);
    // Fails if the box sets no key, sets a key other than its tag, or leaves any other key true.
    QCOMPARE(trueKeys, QStringList{QString::fromLatin1(QTest::currentDataTag())});
}

VODAV19_TEST_MAIN(TestSaveDocument)

#include "tst_savedocument.moc"
