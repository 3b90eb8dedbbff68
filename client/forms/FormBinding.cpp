/*
 * Binds the fields of a TVodav19 record to the widgets of the form's design class through one
 * static table of rows. Each row holds a key, a kind, its controls and a getter/setter pair.
 * FillRecord walks the table and copies widget state into a record. LoadRecord walks LoadOrder,
 * matches each control to its row once, and pushes record values back into the widgets. ClearOrder
 * gives a separate sequence of controls for clearing the form. UpperAZ and IntegerOf supply the
 * ASCII-only case folding used to match combo items and the strict integer parsing used for the
 * ID.
 */
#include "forms/FormBinding.h"

#include "forms/InputState.h"
#include "platform/DateConvert.h"
#include "platform/Exceptions.h"
#include "widgets/TDateEdit.h"
#include "widgets/TMemo.h"
#include "widgets/TypingLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <initializer_list>

namespace {

// Short names for the table: the window's design class and the record.
using Win = Ui::TForm_KSN_Vodav19;
using Rec = TVodav19;

using TextGet = QString (Rec::*)() const;
using TextSet = void (Rec::*)(const QString&);

// One maker per kind of row, so that a row's control and its property agree in type.
BindingRow Edit(const char* key, QLineEdit* Win::*control, TextGet get, TextSet set)
{
    // The property alternative chosen by each maker is the one that LoadControl and FillRecord
    // later fetch with std::get for the same kind. If a row paired a kind with another
    // alternative, std::get would throw std::bad_variant_access.
    return {key, BindKind::Edit, {control}, TextProperty{get, set}};
}
BindingRow Integer(const char* key, QLineEdit* Win::*control, qint32 (Rec::*get)() const,
                   void (Rec::*set)(qint32))
{
    // IntegerEdit rows carry a NumberProperty of qint32 accessors. FillRecord parses the edit's
    // text through IntegerOf with a fallback of 0, and LoadRecord shows the value itself rather
    // than going through LoadControl.
    return {key, BindKind::IntegerEdit, {control}, NumberProperty{get, set}};
}
BindingRow Check(const char* key, QCheckBox* Win::*control, bool (Rec::*get)() const,
                 void (Rec::*set)(bool))
{
    // Check rows carry a FlagProperty, so the checkbox state maps straight to a bool member with
    // no text in between.
    return {key, BindKind::Check, {control}, FlagProperty{get, set}};
}
BindingRow Radio(const char* key, std::initializer_list<QRadioButton * Win::*> buttons, TextGet get,
                 TextSet set)
{
    // Only Radio rows hold more than one control, in the order listed. FillRecord stores the
    // caption of the first checked button, and LoadControl checks a button only when the stored
    // text equals its caption exactly, case included.
    return {key, BindKind::Radio, {buttons.begin(), buttons.end()}, TextProperty{get, set}};
}
BindingRow Combo(const char* key, QComboBox* Win::*control, TextGet get, TextSet set)
{
    // The record keeps the item's text, not its index. Loading then finds the item again by text,
    // so a reordered item list still loads.
    return {key, BindKind::Combo, {control}, TextProperty{get, set}};
}
BindingRow Date(const char* key, TDateEdit* Win::*control, TextGet get, TextSet set)
{
    // Date rows are text properties: the record holds whatever text the date edit shows, not a
    // parsed date.
    return {key, BindKind::Date, {control}, TextProperty{get, set}};
}
BindingRow Memo(const char* key, TMemo* Win::*control, TextGet get, TextSet set)
{
    // Memo rows move the whole text, line breaks included, through TMemo's SetText and Text.
    return {key, BindKind::Memo, {control}, TextProperty{get, set}};
}

// The widget of a row's one control, of the type the row's kind gives.
template <class T> T* The(const Win& form, const BoundControl& control)
{
    // std::get throws std::bad_variant_access if the control holds a member pointer of another
    // widget type. So the row's kind must name the same widget type its maker took.
    return form.*std::get<T * Win::*>(control);
}

QString TextOf(const TVodav19& record, const BindingRow& row)
{
    // Valid only for text-valued kinds (Edit, Radio, Combo, Date and Memo). Check and IntegerEdit
    // rows hold another alternative, and std::get would throw here.
    const auto& p = std::get<TextProperty>(row.property);
    return (record.*p.get)();
}

void SetText(TVodav19& record, const BindingRow& row, const QString& value)
{
    const auto& p = std::get<TextProperty>(row.property);
    (record.*p.set)(value);
}

// Returns the first item whose text matches after folding ASCII a–z only. For example, "feminino"
// finds "FEMININO", but "ã" and "Ã" still differ. Empty text gives -1, so an empty stored value
// never selects an item whose text is empty.
int ItemIndexIgnoringAZCase(const QComboBox* combo, const QString& text)
{
    if (text.isEmpty())
        return -1;
    // The wanted text is folded once outside the loop; each item is folded as it is compared.
    const QString wanted = UpperAZ(text);
    for (int i = 0; i < combo->count(); ++i) {
        if (UpperAZ(combo->itemText(i)) == wanted)
            return i;
    }
    return -1;
}

// Loads one control from the record according to its row's kind. For Radio rows LoadRecord calls
// this once per button, so each button decides its own checked state.
void LoadControl(Win& form, const BindingRow& row, const BoundControl& control,
                 const TVodav19& record)
{
    switch (row.kind) {
    case BindKind::Edit:
        SetWholeText(The<QLineEdit>(form, control), TextOf(record, row));
        break;
    case BindKind::Memo:
        The<TMemo>(form, control)->SetText(TextOf(record, row));
        break;
    case BindKind::Check: {
        const auto& p = std::get<FlagProperty>(row.property);
        The<QCheckBox>(form, control)->setChecked((record.*p.get)());
        break;
    }
    case BindKind::Radio: {
        QRadioButton* button = The<QRadioButton>(form, control);
        // Each button compares the stored text with its own caption. A text that matches no
        // caption, an empty one included, leaves every button of the group unchecked.
        SetCheckedByProgram(button, TextOf(record, row) == button->text());
        break;
    }
    case BindKind::Combo: {
        auto* combo = The<QComboBox>(form, control);
        // When nothing matches, -1 reaches setCurrentIndex, and QComboBox then shows no current
        // item, so the previous selection does not linger.
        combo->setCurrentIndex(ItemIndexIgnoringAZCase(combo, TextOf(record, row)));
        break;
    }
    case BindKind::Date: {
        auto* date = The<TDateEdit>(form, control);
        const QString text = TextOf(record, row);
        // Only the data_ini_sint_grip control takes this branch with a calendar date. Every other
        // date control just receives the text, and an empty text is passed on too.
        if (date != form.data_ini_sint_grip) {
            date->SetText(text);
            break;
        }
        // The start of the infection also carries a date value for the calendar; an empty
        // stored text leaves the field as it was.
        if (text.isEmpty())
            break;
        date->SetText(text);
        QDate value;
        try {
            // Only the date part is kept; any time in the parsed value is dropped.
            value = StrToDateTime(text).date();
        } catch (const EConvertError&) {
            // A stored text this locale cannot read stays shown as it is, so a later save sends
            // it back unchanged; the rest of the record still loads.
            break;
        }
        // Reached only when the text parsed. The text was already set above, so the field shows
        // the stored wording even if the calendar formats it differently.
        date->SetDate(value);
        break;
    }
    case BindKind::IntegerEdit:
        break; // ID is shown before the rest, by LoadRecord
    }
}

} // namespace

QWidget* ControlOf(const Ui::TForm_KSN_Vodav19& form, const BoundControl& control)
{
    // Every alternative of BoundControl is a pointer to a widget type derived from QWidget, so one
    // generic lambda serves them all. It returns the form's widget, which the form still owns.
    return std::visit([&form](auto member) -> QWidget* { return form.*member; }, control);
}

// Built once, on the first call, as a function-local static and returned by reference. The vector
// never changes afterwards, so the row addresses that LoadRecord caches stay valid. Record fields
// with no row are never written by FillRecord, which leaves them as the record already had them.
const std::vector<BindingRow>& BindingTable()
{
    static const std::vector<BindingRow> table = {
        Integer("id", &Win::ID, &Rec::GetId, &Rec::SetId),
        Edit("medico", &Win::medico, &Rec::GetMedico, &Rec::SetMedico),
        Edit("crmuf", &Win::crm, &Rec::GetCRM, &Rec::SetCRM),
        Edit("medico_email", &Win::medicoemail, &Rec::GetMedicoEmail, &Rec::SetMedicoEmail),
        Edit("medico_telefone", &Win::medicotelefone, &Rec::GetMedicoTelefone,
             &Rec::SetMedicoTelefone),
        Check("medico_sus", &Win::medicosus, &Rec::GetMedicoSus, &Rec::SetMedicoSus),
        Check("medico_conv", &Win::medicoconv, &Rec::GetMedicoConv, &Rec::SetmedicoConv),
        Check("medico_part", &Win::medicopart, &Rec::GetMedicoPart, &Rec::SetMedicoPart),
        // servico: no control
        Edit("qualservico", &Win::qualinstituicao, &Rec::GetQualServico, &Rec::SetQualServico),
        Edit("paciente", &Win::nome_paciente, &Rec::GetPaciente, &Rec::SetPaciente),
        Edit("paciente_cpf", &Win::paciente_cpf, &Rec::GetPacienteCpf, &Rec::SetPacienteCpf),
        Edit("nascimento", &Win::datanascimento, &Rec::GetDataNascimento, &Rec::SetDataNascimento),
        Combo("sexo_genero", &Win::sexo_genero, &Rec::GetSexoGenero, &Rec::SetSexoGenero),
        Combo("cor_raca", &Win::cor_raca, &Rec::GetCorRaca, &Rec::SetCorRaca),
        Edit("mae", &Win::nome_mae, &Rec::GetMae, &Rec::SetMae),
        Radio(
            "paciente_atendido_pelo",
            {&Win::atendido_pelo_sus, &Win::atendido_pelo_convenio, &Win::atendido_pelo_particular},
            &Rec::GetPacienteAtendidoPelo, &Rec::SetPacienteAtendidoPelo),
        Radio("paciente_varnel", {&Win::paciente_varnel_sim, &Win::paciente_varnel_nao},
              &Rec::GetPacienteVarnel, &Rec::SetPacienteVarnel),
        Edit("paciente_cidade_moradia", &Win::paciente_cidade_moradia,
             &Rec::GetPacienteCidadeMoradia, &Rec::SetPacienteCidadeMoradia),
        Combo("paciente_uf_moradia", &Win::paciente_estado_moradia, &Rec::GetPacienteUFMoradia,
              &Rec::SetPacienteUFMoradia),
        Combo("paciente_regiao_moradia", &Win::paciente_regiao_moradia,
              &Rec::GetPacienteRegiaoMoradia, &Rec::SetPacienteRegiaoMoradia),
        Radio("diagnostico",
              {&Win::diagnostico_esclerose_multipla, &Win::diagnostico_espectro_deosrdens},
              &Rec::GetDiagnostico, &Rec::SetDiagnostico),
        Check("diagnostico_outros", &Win::DiagnosticoOutros, &Rec::GetDiagnosticoOutros,
              &Rec::SetDiagnosticoOutros),
        Edit("diagnostico_outros_desc", &Win::diagnostico_outros_desc,
             &Rec::GetDiagnosticoOutrosDesc, &Rec::SetDiagnosticoOutrosDesc),
        Edit("data_inicio_doenca_neuro", &Win::data_inicio_doenca_neuro,
             &Rec::GetDataInicioDoencaNeuro, &Rec::SetDataInicioDoencaNeuro),
        Radio("teste_vodav19", {&Win::teste_covid_nao_realizadp, &Win::teste_covid_colhida},
              &Rec::GettesteVodav19, &Rec::SetTesteVodav19),
        Check("teste_vodav19_sorologia", &Win::teste_covid_sorologia,
              &Rec::GetTesteVodav19Sorologia, &Rec::SetTesteVodav19Sorologia),
        Combo("teste_vodav19_sorologia_resultado", &Win::teste_covid_sorologia_resultado,
              &Rec::GetTesteVodav19SorologiaResultado, &Rec::SetTesteVodav19SorologiaResultado),
        Date("data_coleta_vodav19_sorologia", &Win::data_coleta_vodav19_sorologia,
             &Rec::GetDataColetaVodav19Sorologia, &Rec::SetDataColetaVodav19Sorologia),
        Check("teste_vodav19_pcr", &Win::teste_covid_PCR, &Rec::GetTesteVodav19Pcr,
              &Rec::SetTesteVodav19Pcr),
        Combo("teste_vodav19_pcr_resultado", &Win::teste_covid_PCR_resultado,
              &Rec::GetTesteVodav19PcrResultado, &Rec::SetTesteVodav19PcrResultado),
        Date("data_coleta_vodav19_pcr", &Win::data_coleta_vodav19_pcr,
             &Rec::GetDataColetaVodav19Pcr, &Rec::SetDataColetaVodav19Pcr),
        // data_coleta_vodav19: no control
        Edit("teste_vodav19_nao_realizado_obs", &Win::teste_covid_nao_realizado_obs,
             &Rec::GetTesteVodav19NaoRealizadoObs, &Rec::SetTesteVodav19NaoRealizadoObs),
        Radio(
            "virus_detect_vodav19_neg",
            {&Win::teste_H1N1, &Win::teste_influenzaA, &Win::teste_influenzaB, &Win::teste_outros},
            &Rec::GetVirusDetectVodav19Neg, &Rec::SetVirusDetectVodav19Neg),
        Edit("virus_detect_vodav19_neg_outros", &Win::teste_outros_desc,
             &Rec::GetVirusDetectVodav19NegOutros, &Rec::SetVirusDetectVodav19NegOutros),
        Radio("usava_dmd", {&Win::usava_dmd_sim, &Win::usava_dmd_nao}, &Rec::GetUsavaDMD,
              &Rec::SetUsavaDMD),
        Check("usava_dmd_acet_glat", &Win::usava_dmd_acet_glat, &Rec::GetUsavaDmdAcetGlat,
              &Rec::SetUsavaDmdAcetGlat),
        Check("usava_dmd_alemt", &Win::usava_dmd_alemt, &Rec::GetUsavaDmdAlemt,
              &Rec::SetUsavaDmdAlemt),
        Check("usava_dmd_beta_im", &Win::usava_dmd_beta_im, &Rec::GetUsavaDmdBetaIM,
              &Rec::SetUsavaDmdBetaIM),
        Check("usava_dmd_beta_sc", &Win::usava_dmd_beta_sc, &Rec::GetUsavaDmdBetaSC,
              &Rec::SetUsavaDmdBetaSC),
        Check("usava_dmd_imunog", &Win::usava_dmd_imunog, &Rec::GetUsavaDmdImunog,
              &Rec::SetUsavaDmdImunog),
        Check("usava_dmd_azatioprina", &Win::usava_dmd_azatioprina, &Rec::GetUsavaDmdAzatioprina,
              &Rec::SetUsavaDmdAzatioprina),
        Check("usava_dmd_fingol", &Win::usava_dmd_fingol, &Rec::GetUsavaDmdFingol,
              &Rec::SetUsavaDmdFingol),
        Check("usava_dmd_metilp", &Win::usava_dmd_metilp, &Rec::GetUsavaDmdMetilp,
              &Rec::SetUsavaDmdMetilp),
        Check("usava_dmd_micof_mof", &Win::usava_dmd_micof_mof, &Rec::GetUsavaDmdMicofMof,
              &Rec::SetUsavaDmdMicofMof),
        Check("usava_dmd_nataliz", &Win::usava_dmd_nataliz, &Rec::GetUsavaDmdNataliz,
              &Rec::SetUsavaDmdNataliz),
        Check("usava_dmd_plasm", &Win::usava_dmd_plasm, &Rec::GetUsavaDmdPlasm,
              &Rec::SetUsavaDmdPlasm),
        Check("usava_dmd_predn", &Win::usava_dmd_predn, &Rec::GetUsavaDmdPredn,
              &Rec::SetUsavaDmdPredn),
        Check("usava_dmd_tecf", &Win::usava_dmd_tecf, &Rec::GetUsavaDmdTecf, &Rec::SetUsavaDmdTecf),
        Check("usava_dmd_terif", &Win::usava_dmd_terif, &Rec::GetUsavaDmdTerif,
              &Rec::SetUsavaDmdTerif),
        Check("usava_dmd_ritux", &Win::usava_dmd_ritux, &Rec::GetUsavaDmdRitux,
              &Rec::SetUsavaDmdRitux),
        Check("usava_dmd_vitamina_d", &Win::usava_dmd_vitamina_D, &Rec::GetUsavaDmdVitaminaD,
              &Rec::SetUsavaDmdVitaminaD),
        Check("usava_dmd_ocrevus", &Win::usava_dmd_ocrevus, &Rec::GetUsavaDmdOcrevus,
              &Rec::SetUsavaDmdOcrevus),
        Check("usava_dmd_outros", &Win::usava_dmd_outros, &Rec::GetUsavaDmdOutros,
              &Rec::SetUsavaDmdOutros),
        Edit("usava_dmd_outros_desc", &Win::usava_dmd_outros_desc, &Rec::GetUsavaDmdOutrosDesc,
             &Rec::SetUsavaDmdOutrosDesc),
        Radio("dmd_mantida_periodo_epid",
              {&Win::Dmd_mantida_periodo_epid_sim, &Win::Dmd_mantida_periodo_epi_nao},
              &Rec::GetDmd_mantida_periodo_epid, &Rec::SetDmd_mantida_periodo_epid),
        // data_supspensao: no control
        Radio("dmd_suspensa_est_grip",
              {&Win::dmd_suspensa_est_grip_sim, &Win::dmd_suspensa_est_grip_nao},
              &Rec::GetDmd_suspensa_est_grip, &Rec::SetDmd_suspensa_est_grip),
        Check("est_grip_febre", &Win::Est_grip_febre, &Rec::GetEst_grip_febre,
              &Rec::SetEst_grip_febre),
        Check("est_grip_calafrio", &Win::Est_grip_calafrio, &Rec::GetEst_grip_calafrio,
              &Rec::SetEst_grip_calafrio),
        Check("est_grip_artralgia", &Win::Est_grip_artralgia, &Rec::GetEst_grip_atralgia,
              &Rec::SetEst_grip_atralgia),
        Check("est_grip_mialgia", &Win::Est_grip_mialgia, &Rec::GetEst_grip_mialgia,
              &Rec::SetEst_grip_mialgia),
        Check("est_grip_tosse_seca", &Win::Est_grip_tosse_seca, &Rec::GetEst_grip_tosse_seca,
              &Rec::SetEst_grip_tosse_seca),
        Check("est_grip_cefaleia", &Win::Est_grip_cefaleia, &Rec::GetEst_grip_cefaleia,
              &Rec::SetEst_grip_cefaleia),
        Check("est_grip_obito", &Win::Est_grip_obito, &Rec::GetEst_grip_obito,
              &Rec::SetEst_grip_obito),
        Check("est_grip_pneumo_s_complic", &Win::Est_grip_pneumo_s_complic,
              &Rec::GetEst_grip_pneumo_s_complic, &Rec::SetEst_grip_pneumo_s_complic),
        Check("est_grip_pneumo_grave", &Win::Est_grip_pneumo_grave, &Rec::GetEst_grip_pneumo_grave,
              &Rec::SetEst_grip_pneumo_grave),
        Check("est_grip_sara", &Win::Est_grip_sara, &Rec::GetEst_grip_sara, &Rec::SetEst_grip_sara),
        Check("est_grip_sepse", &Win::Est_grip_sepse, &Rec::GetEst_grip_sepse,
              &Rec::SetEst_grip_sepse),
        Check("est_grip_choq_sept", &Win::Est_grip_choq_sept, &Rec::GetEst_grip_choq_sept,
              &Rec::SetEst_grip_choq_sept),
        Check("est_grip_disfuncao", &Win::Est_grip_disfuncao, &Rec::GetEst_grip_disfuncao,
              &Rec::SetEst_grip_disfuncao),
        Check("est_grip_linfop", &Win::Est_grip_linfop, &Rec::GetEst_grip_linfop,
              &Rec::SetEst_grip_linfop),
        Check("est_grip_trat_domic", &Win::Est_grip_trat_domic, &Rec::GetEsp_grip_trat_domic,
              &Rec::SetEsp_grip_trat_domic),
        Check("est_grip_trat_hosp", &Win::Est_grip_trat_hosp, &Rec::GetEst_grip_trat_hosp,
              &Rec::SetEst_grip_trat_hosp),
        Check("est_grip_trat_hosp_uti", &Win::Est_grip_trat_hosp_uti,
              &Rec::GetEst_grip_trat_hosp_uti, &Rec::SetEst_grip_trat_hosp_uti),
        Check("est_grip_doenca_base", &Win::Est_grip_doenca_base, &Rec::GetEst_grip_doenca_base,
              &Rec::SetEst_grip_doenca_base),
        Check("est_grip_agrav_doenca", &Win::Est_grip_agrav_doenca, &Rec::GetEst_grip_agrav_doenca,
              &Rec::SetEst_grip_agrav_doenca),
        Check("est_grip_trat_metilp", &Win::Est_grip_trat_metilp, &Rec::GetEst_grip_trat_metilp,
              &Rec::SetEst_grip_trat_metilp),
        Check("est_grip_infart_gang", &Win::Est_grip_infart_gang, &Rec::GetEst_grip_infart_gang,
              &Rec::SetEst_grip_infart_gang),
        Check("est_grip_assintomatico", &Win::est_grip_assintomatico,
              &Rec::GetEst_grip_assintomatico, &Rec::SetEst_grip_assintomatico),
        Check("est_grip_diarreia", &Win::est_grip_diarreia, &Rec::GetEst_grip_diarreia,
              &Rec::SetEst_grip_diarreia),
        Check("est_grip_coriza", &Win::est_grip_coriza, &Rec::GetEst_grip_coriza,
              &Rec::SetEst_grip_coriza),
        Check("est_grip_dispneia", &Win::est_grip_dispneia, &Rec::GetEst_grip_dispneia,
              &Rec::SetEst_grip_dispneia),
        Check("est_grip_saturacao", &Win::est_grip_saturacao, &Rec::GetEst_grip_saturacao,
              &Rec::SetEst_grip_saturacao),
        Check("est_grip_dor_garganta", &Win::est_grip_dor_garganta, &Rec::GetEst_Grip_Dor_Garganta,
              &Rec::SetEst_Grip_Dor_Garganta),
        Check("est_grip_fadiga", &Win::est_grip_fadiga, &Rec::GetEst_Grip_Fadiga,
              &Rec::SetEst_Grip_Fadiga),
        Check("est_grip_dor_abdominal", &Win::est_grip_dor_abdominal,
              &Rec::GetEst_Grip_Dor_Abdominal, &Rec::SetEst_Grip_Dor_Abdominal),
        Check("est_grip_outros", &Win::Est_grip_outros, &Rec::GetEst_grip_outros,
              &Rec::SetEst_grip_outros),
        Edit("est_grip_outros_desc", &Win::Est_grip_outros_desc, &Rec::GetEst_grip_outros_desc,
             &Rec::SetEst_grip_outros_desc),
        Date("data_ini_sint_grip", &Win::data_ini_sint_grip, &Rec::GetData_ini_sint_grip,
             &Rec::SetData_ini_sint_grip),
        Edit("tempo_duracao_vodav19", &Win::Tempo_duracao_vodav19, &Rec::GetTempo_duracao_vodav19,
             &Rec::SetTempo_duracao_vodav19),
        Radio("quad_clin_doenca_neuro_inalt",
              {&Win::Quad_clin_doenca_neuro_inalt_sim, &Win::Quad_clin_doenca_neuro_inalt_nao},
              &Rec::GetQuad_clin_doenca_neuro_inalt, &Rec::SetQuad_clin_doenca_neuro_inalt),
        Radio("agrav_sint_previos_ou_novos_tip_doenca_base",
              {&Win::Agrav_sint_previos_ou_novos_tip_doenca_base_sim,
               &Win::Agrav_sint_previos_ou_novos_tip_doenca_base_nao},
              &Rec::GetAgrav_sint_previos_ou_novos_tip_doenca_base,
              &Rec::SetAgrav_sint_previos_ou_novos_tip_doenca_base),
        Radio("sint_novos_nao_tip_doenca_base",
              {&Win::Sint_novos_nao_tip_doenca_base_sim, &Win::Sint_novos_nao_tip_doenca_base_nao},
              &Rec::GetSint_novos_nao_tip_doenca_base, &Rec::SetSint_novos_nao_tip_doenca_base),
        Edit("sint_novos_nao_tip_doenca_base_qual", &Win::Sint_novos_nao_tip_doenca_base_qual,
             &Rec::GetSint_novos_nao_tip_doenca_base_qual,
             &Rec::SetSint_novos_nao_tip_doenca_base_qual),
        Radio("padrao_img_tip_doenca_base",
              {&Win::Padrao_img_tip_doenca_base_sim, &Win::Padrao_img_tip_doenca_base_nao},
              &Rec::GetPadrao_img_tip_doenca_base, &Rec::SetPadrao_img_tip_doenca_base),
        Edit("padrao_img_tip_doenca_base_desc", &Win::Padrao_img_tip_doenca_base_desc,
             &Rec::GetPadrao_img_tip_doenca_base_desc, &Rec::SetPadrao_img_tip_doenca_base_desc),
        Edit("res_per_infec_hemog_lt", &Win::res_per_infec_hemog_lt,
             &Rec::GetRes_per_infec_hemog_lt, &Rec::SetRes_per_infec_hemog_lt),
        Edit("res_per_infec_hemog_m", &Win::res_per_infec_hemog_m, &Rec::GetRes_per_infec_hemog_m,
             &Rec::SetRes_per_infec_hemog_m),
        Edit("res_per_infec_hemog_plaq", &Win::res_per_infec_hemog_Plaq,
             &Rec::GetRes_per_infec_hemog_plaq, &Rec::SetRes_per_infec_hemog_plaq),
        Edit("res_per_infec_imunof_ltcd4", &Win::res_per_infec_imunof_ltcd4,
             &Rec::GetRes_per_infec_imunof_ltcd4, &Rec::SetRes_per_infec_imunof_ltcd4),
        Edit("res_per_infec_imunof_ltcd8", &Win::res_per_infec_imunof_ltcd8,
             &Rec::GetRes_per_infec_imunof_ltcd8, &Rec::SetRes_per_infec_imunof_ltcd8),
        Edit("res_per_infec_imunof_ltcd19", &Win::res_per_infec_imunof_ltcd19,
             &Rec::GetRes_per_infec_imunof_ltcd19, &Rec::SetRes_per_infec_imunof_ltcd19),
        Edit("res_per_infec_imunog_lgg", &Win::res_per_infec_imunog_lgg,
             &Rec::GetRes_per_infec_imunog_lgg, &Rec::SetRes_per_infec_imunog_lgg),
        Edit("res_per_infec_imunog_lga", &Win::res_per_infec_imunog_lga,
             &Rec::GetRes_per_infec_imunog_lga, &Rec::SetRes_per_infec_imunog_lga),
        Edit("res_per_infec_imunog_lgm", &Win::res_per_infec_imunog_lgm,
             &Rec::GetRes_per_infec_imunog_lgm, &Rec::SetRes_per_infec_imunog_lgm),
        Memo("tomo_alt_desc_padrao", &Win::tomo_alt_desc_padrao, &Rec::GetTomo_alt_desc_padrao,
             &Rec::SetTomo_alt_desc_padrao),
        Check("morb_has", &Win::morb_has, &Rec::GetMorb_has, &Rec::SetMorb_has),
        Check("morb_dm", &Win::morb_dm, &Rec::GetMorb_dm, &Rec::SetMorb_dm),
        Check("morb_dislipdemia", &Win::morb_dislipdemia, &Rec::GetMorb_dislipdemia,
              &Rec::SetMorb_dislipdemia),
        Check("morb_doenca_cardio", &Win::morb_doenca_cardio, &Rec::GetMorb_doenca_cardio,
              &Rec::SetMorb_doenca_cardio),
        Check("morb_doenca_cereb", &Win::morb_doenca_cereb, &Rec::GetMorb_doenca_cereb,
              &Rec::SetMorb_doenca_cereb),
        Check("morb_doenca_pulmonar", &Win::morb_doenca_pulmonar, &Rec::GetMorb_doenca_pulmonar,
              &Rec::SetMorb_doenca_pulmonar),
        Check("morb_doenca_renal", &Win::morb_doenca_renal, &Rec::GetMorb_doenca_renal,
              &Rec::SetMorb_doenca_renal),
        Check("morb_doenca_hepatica", &Win::morb_doenca_hepatica, &Rec::GetMorb_doenca_hepatica,
              &Rec::SetMorb_doenca_hepatica),
        Check("morb_imuno", &Win::morb_imuno, &Rec::GetMorb_imuno, &Rec::SetMorb_imuno),
        Check("morb_infeccao", &Win::morb_infeccao, &Rec::GetMorb_infeccao, &Rec::SetMorb_infeccao),
        Check("morb_neoplasia", &Win::morb_neoplasia, &Rec::GetMorb_neoplasia,
              &Rec::SetMorb_neoplasia),
        Check("morb_outras", &Win::morb_outras, &Rec::GetMorb_outras, &Rec::SetMorb_outras),
        Edit("morb_outras_qual", &Win::morb_outras_qual, &Rec::GetMorb_outras_qual,
             &Rec::SetMorb_outras_qual),
        Check("hab_tabagista", &Win::hab_tabagista, &Rec::GetHab_tabagista, &Rec::SetHab_tabagista),
        Check("hab_ex_tabagista", &Win::hab_ex_tabagista, &Rec::GetHab_ex_tabagista,
              &Rec::SetHab_ex_tabagista),
        Check("hab_exercicio_fisico", &Win::hab_exercicio_fisico, &Rec::GetHab_exercicio_fisico,
              &Rec::SetHab_exercicio_fisico),
        Check("hab_sedentario", &Win::hab_sedentario, &Rec::GetHab_sedentario,
              &Rec::SetHab_sedentario),
        Check("medic_conc_anti_hip", &Win::medic_conc_anti_hip, &Rec::GetMedic_conc_anti_hip,
              &Rec::SetMedic_conc_anti_hip),
        Edit("medic_conc_anti_hip_qual", &Win::medic_conc_anti_hip_qual,
             &Rec::GetMedic_conc_anti_hip_qual, &Rec::SetMedic_conc_anti_hip_qual),
        Check("medic_conc_anti_infl", &Win::medic_conc_anti_infl, &Rec::GetMedic_conc_anti_infl,
              &Rec::SetMedic_conc_anti_infl),
        Edit("medic_conc_anti_infl_qual", &Win::medic_conc_anti_infl_qual,
             &Rec::GetMedic_conc_anti_infl_qual, &Rec::SetMedic_conc_anti_infl_qual),
        Memo("medic_conc_coment", &Win::medic_conc_coment, &Rec::GetMedic_conc_coment,
             &Rec::SetMedic_conc_coment),
        Check("termo_aceite", &Win::termo_aceite, &Rec::GetTermo_aceite, &Rec::SetTermo_aceite),
        // data_ultima_alteracao: stamped by the save
    };
    // The ID row comes first, so FillRecord writes the id before the other fields.
    return table;
}

// clang-format off
const std::vector<BoundControl>& LoadOrder()
{
    // The sequence in which LoadRecord sets the widgets, which differs from the table's own order
    // in places (for example, usava_dmd_outros comes before usava_dmd_vitamina_D here). Controls
    // bound in the table but not listed here are left untouched by LoadRecord; among them are
    // paciente_cpf, termo_aceite, qualinstituicao and the medico and crm controls. Each entry must
    // belong to exactly one table row.
    static const std::vector<BoundControl> order = {
        // Identification
        &Win::nome_paciente,
        &Win::datanascimento,
        &Win::sexo_genero,
        &Win::cor_raca,
        &Win::nome_mae,
        &Win::paciente_cidade_moradia,
        &Win::paciente_estado_moradia,
        &Win::paciente_regiao_moradia,
        &Win::atendido_pelo_sus,
        &Win::atendido_pelo_convenio,
        &Win::atendido_pelo_particular,
        &Win::paciente_varnel_sim,
        &Win::paciente_varnel_nao,
        // Diagnosis
        &Win::diagnostico_esclerose_multipla,
        &Win::diagnostico_espectro_deosrdens,
        &Win::DiagnosticoOutros,
        &Win::diagnostico_outros_desc,
        &Win::data_inicio_doenca_neuro,
        // COVID-19 test
        &Win::teste_covid_nao_realizadp,
        &Win::teste_covid_colhida,
        &Win::teste_covid_sorologia,
        &Win::teste_covid_sorologia_resultado,
        &Win::data_coleta_vodav19_sorologia,
        &Win::teste_covid_PCR,
        &Win::teste_covid_PCR_resultado,
        &Win::data_coleta_vodav19_pcr,
        &Win::teste_covid_nao_realizado_obs,
        &Win::teste_H1N1,
        &Win::teste_influenzaA,
        &Win::teste_influenzaB,
        &Win::teste_outros,
        &Win::teste_outros_desc,
        // Disease-modifying drugs
        &Win::usava_dmd_sim,
        &Win::usava_dmd_nao,
        &Win::usava_dmd_acet_glat,
        &Win::usava_dmd_alemt,
        &Win::usava_dmd_beta_im,
        &Win::usava_dmd_beta_sc,
        &Win::usava_dmd_imunog,
        &Win::usava_dmd_azatioprina,
        &Win::usava_dmd_fingol,
        &Win::usava_dmd_metilp,
        &Win::usava_dmd_micof_mof,
        &Win::usava_dmd_nataliz,
        &Win::usava_dmd_plasm,
        &Win::usava_dmd_predn,
        &Win::usava_dmd_tecf,
        &Win::usava_dmd_terif,
        &Win::usava_dmd_ritux,
        &Win::usava_dmd_outros,
        &Win::usava_dmd_vitamina_D,
        &Win::usava_dmd_ocrevus,
        &Win::usava_dmd_outros_desc,
        &Win::Dmd_mantida_periodo_epid_sim,
        &Win::Dmd_mantida_periodo_epi_nao,
        &Win::dmd_suspensa_est_grip_sim,
        &Win::dmd_suspensa_est_grip_nao,
        // Symptoms
        &Win::Est_grip_febre,
        &Win::Est_grip_calafrio,
        &Win::Est_grip_artralgia,
        &Win::Est_grip_mialgia,
        &Win::Est_grip_tosse_seca,
        &Win::Est_grip_cefaleia,
        &Win::Est_grip_obito,
        &Win::Est_grip_pneumo_s_complic,
        &Win::Est_grip_pneumo_grave,
        &Win::Est_grip_sara,
        &Win::Est_grip_sepse,
        &Win::Est_grip_choq_sept,
        &Win::Est_grip_disfuncao,
        &Win::Est_grip_linfop,
        &Win::Est_grip_trat_domic,
        &Win::Est_grip_trat_hosp,
        &Win::Est_grip_trat_hosp_uti,
        &Win::Est_grip_doenca_base,
        &Win::Est_grip_agrav_doenca,
        &Win::Est_grip_trat_metilp,
        &Win::Est_grip_infart_gang,
        &Win::Est_grip_outros,
        &Win::Est_grip_outros_desc,
        &Win::est_grip_assintomatico,
        &Win::est_grip_diarreia,
        &Win::est_grip_coriza,
        &Win::est_grip_dispneia,
        &Win::est_grip_saturacao,
        &Win::est_grip_dor_garganta,
        &Win::est_grip_fadiga,
        &Win::est_grip_dor_abdominal,
        &Win::data_ini_sint_grip,
        &Win::Tempo_duracao_vodav19,
        &Win::Quad_clin_doenca_neuro_inalt_sim,
        &Win::Quad_clin_doenca_neuro_inalt_nao,
        &Win::Agrav_sint_previos_ou_novos_tip_doenca_base_sim,
        &Win::Agrav_sint_previos_ou_novos_tip_doenca_base_nao,
        &Win::Sint_novos_nao_tip_doenca_base_sim,
        &Win::Sint_novos_nao_tip_doenca_base_nao,
        &Win::Sint_novos_nao_tip_doenca_base_qual,
        // Exams
        &Win::Padrao_img_tip_doenca_base_sim,
        &Win::Padrao_img_tip_doenca_base_nao,
        &Win::Padrao_img_tip_doenca_base_desc,
        &Win::res_per_infec_hemog_lt,
        &Win::res_per_infec_hemog_m,
        &Win::res_per_infec_hemog_Plaq,
        &Win::res_per_infec_imunof_ltcd4,
        &Win::res_per_infec_imunof_ltcd8,
        &Win::res_per_infec_imunof_ltcd19,
        &Win::res_per_infec_imunog_lgg,
        &Win::res_per_infec_imunog_lga,
        &Win::res_per_infec_imunog_lgm,
        &Win::tomo_alt_desc_padrao,
        // Comorbidities, habits and other medication
        &Win::morb_has,
        &Win::morb_dm,
        &Win::morb_dislipdemia,
        &Win::morb_doenca_cardio,
        &Win::morb_doenca_cereb,
        &Win::morb_doenca_pulmonar,
        &Win::morb_doenca_renal,
        &Win::morb_doenca_hepatica,
        &Win::morb_imuno,
        &Win::morb_infeccao,
        &Win::morb_neoplasia,
        &Win::morb_outras,
        &Win::morb_outras_qual,
        &Win::hab_tabagista,
        &Win::hab_ex_tabagista,
        &Win::hab_exercicio_fisico,
        &Win::hab_sedentario,
        &Win::medic_conc_anti_hip,
        &Win::medic_conc_anti_hip_qual,
        &Win::medic_conc_anti_infl,
        &Win::medic_conc_anti_infl_qual,
        &Win::medic_conc_coment,
    };
    return order;
}

// Unchecking a controlling control runs its rule on what is still set, and the rules leave every
// dependent control as the design has it once all is cleared.
const std::vector<BoundControl>& ClearOrder()
{
    // Unlike LoadOrder, this list begins with ID and paciente_cpf. It also clears teste_covid_PCR
    // before the sorologia result and date controls, so both test checkboxes go before their
    // dependants.
    static const std::vector<BoundControl> order = {
        // Identification
        &Win::ID,
        &Win::paciente_cpf,
        &Win::nome_paciente,
        &Win::datanascimento,
        &Win::sexo_genero,
        &Win::cor_raca,
        &Win::nome_mae,
        &Win::paciente_cidade_moradia,
        &Win::paciente_estado_moradia,
        &Win::paciente_regiao_moradia,
        &Win::atendido_pelo_sus,
        &Win::atendido_pelo_convenio,
        &Win::atendido_pelo_particular,
        &Win::paciente_varnel_sim,
        &Win::paciente_varnel_nao,
        // Diagnosis, questions 1 and 2
        &Win::diagnostico_esclerose_multipla,
        &Win::diagnostico_espectro_deosrdens,
        &Win::DiagnosticoOutros,
        &Win::diagnostico_outros_desc,
        &Win::data_inicio_doenca_neuro,
        // Question 3
        &Win::teste_covid_nao_realizadp,
        &Win::teste_covid_colhida,
        &Win::teste_covid_sorologia,
        &Win::teste_covid_PCR,
        &Win::teste_covid_sorologia_resultado,
        &Win::data_coleta_vodav19_sorologia,
        &Win::teste_covid_PCR_resultado,
        &Win::data_coleta_vodav19_pcr,
        &Win::teste_covid_nao_realizado_obs,
        // Question 4
        &Win::teste_H1N1,
        &Win::teste_influenzaA,
        &Win::teste_influenzaB,
        &Win::teste_outros,
        &Win::teste_outros_desc,
        // DMD
        &Win::usava_dmd_sim,
        &Win::usava_dmd_nao,
        &Win::usava_dmd_acet_glat,
        &Win::usava_dmd_alemt,
        &Win::usava_dmd_beta_im,
        &Win::usava_dmd_beta_sc,
        &Win::usava_dmd_imunog,
        &Win::usava_dmd_azatioprina,
        &Win::usava_dmd_fingol,
        &Win::usava_dmd_metilp,
        &Win::usava_dmd_micof_mof,
        &Win::usava_dmd_nataliz,
        &Win::usava_dmd_plasm,
        &Win::usava_dmd_predn,
        &Win::usava_dmd_tecf,
        &Win::usava_dmd_terif,
        &Win::usava_dmd_ritux,
        &Win::usava_dmd_vitamina_D,
        &Win::usava_dmd_ocrevus,
        &Win::usava_dmd_outros,
        &Win::usava_dmd_outros_desc,
        &Win::Dmd_mantida_periodo_epid_sim,
        &Win::Dmd_mantida_periodo_epi_nao,
        &Win::dmd_suspensa_est_grip_sim,
        &Win::dmd_suspensa_est_grip_nao,
        // Symptoms, question 8
        &Win::Est_grip_febre,
        &Win::Est_grip_calafrio,
        &Win::Est_grip_artralgia,
        &Win::Est_grip_mialgia,
        &Win::Est_grip_tosse_seca,
        &Win::Est_grip_cefaleia,
        &Win::Est_grip_obito,
        &Win::Est_grip_pneumo_s_complic,
        &Win::Est_grip_pneumo_grave,
        &Win::Est_grip_sara,
        &Win::Est_grip_sepse,
        &Win::Est_grip_choq_sept,
        &Win::Est_grip_disfuncao,
        &Win::Est_grip_linfop,
        &Win::Est_grip_trat_domic,
        &Win::Est_grip_trat_hosp,
        &Win::Est_grip_trat_hosp_uti,
        &Win::Est_grip_doenca_base,
        &Win::Est_grip_agrav_doenca,
        &Win::Est_grip_trat_metilp,
        &Win::Est_grip_infart_gang,
        &Win::est_grip_fadiga,
        &Win::est_grip_dor_garganta,
        &Win::est_grip_dor_abdominal,
        &Win::Est_grip_outros,
        &Win::Est_grip_outros_desc,
        &Win::est_grip_assintomatico,
        &Win::est_grip_diarreia,
        &Win::est_grip_coriza,
        &Win::est_grip_dispneia,
        &Win::est_grip_saturacao,
        // Symptoms, questions 9 to 13
        &Win::data_ini_sint_grip,
        &Win::Tempo_duracao_vodav19,
        &Win::Quad_clin_doenca_neuro_inalt_sim,
        &Win::Quad_clin_doenca_neuro_inalt_nao,
        &Win::Agrav_sint_previos_ou_novos_tip_doenca_base_sim,
        &Win::Agrav_sint_previos_ou_novos_tip_doenca_base_nao,
        &Win::Sint_novos_nao_tip_doenca_base_sim,
        &Win::Sint_novos_nao_tip_doenca_base_nao,
        &Win::Sint_novos_nao_tip_doenca_base_qual,
        // Exams
        &Win::Padrao_img_tip_doenca_base_sim,
        &Win::Padrao_img_tip_doenca_base_nao,
        &Win::Padrao_img_tip_doenca_base_desc,
        &Win::res_per_infec_hemog_lt,
        &Win::res_per_infec_hemog_m,
        &Win::res_per_infec_hemog_Plaq,
        &Win::res_per_infec_imunof_ltcd4,
        &Win::res_per_infec_imunof_ltcd8,
        &Win::res_per_infec_imunof_ltcd19,
        &Win::res_per_infec_imunog_lgg,
        &Win::res_per_infec_imunog_lga,
        &Win::res_per_infec_imunog_lgm,
        &Win::tomo_alt_desc_padrao,
        // Comorbidities, habits, concomitant medication
        &Win::morb_has,
        &Win::morb_dm,
        &Win::morb_dislipdemia,
        &Win::morb_doenca_cardio,
        &Win::morb_doenca_cereb,
        &Win::morb_doenca_pulmonar,
        &Win::morb_doenca_renal,
        &Win::morb_doenca_hepatica,
        &Win::morb_imuno,
        &Win::morb_infeccao,
        &Win::morb_neoplasia,
        &Win::morb_outras,
        &Win::morb_outras_qual,
        &Win::hab_tabagista,
        &Win::hab_ex_tabagista,
        &Win::hab_exercicio_fisico,
        &Win::hab_sedentario,
        &Win::medic_conc_anti_hip,
        &Win::medic_conc_anti_hip_qual,
        &Win::medic_conc_anti_infl,
        &Win::medic_conc_anti_infl_qual,
        &Win::medic_conc_coment,
    };
    return order;
}
// clang-format on

void FillRecord(const Ui::TForm_KSN_Vodav19& form, TVodav19& record)
{
    // Rows are visited in table order. front() is the single control of every kind except Radio,
    // which uses all of row.controls below.
    for (const BindingRow& row : BindingTable()) {
        const BoundControl& control = row.controls.front();
        switch (row.kind) {
        case BindKind::Edit:
            SetText(record, row, The<QLineEdit>(form, control)->text());
            break;
        case BindKind::IntegerEdit: {
            const auto& p = std::get<NumberProperty>(row.property);
            (record.*p.set)(IntegerOf(The<QLineEdit>(form, control)->text(), 0));
            break;
        }
        case BindKind::Check: {
            const auto& p = std::get<FlagProperty>(row.property);
            (record.*p.set)(The<QCheckBox>(form, control)->isChecked());
            break;
        }
        case BindKind::Radio:
            // The first checked button wins. If none is checked, the record's field keeps whatever
            // it held before the call rather than being emptied.
            for (const BoundControl& member : row.controls) {
                const QRadioButton* button = The<QRadioButton>(form, member);
                if (button->isChecked()) {
                    SetText(record, row, button->text());
                    break;
                }
            }
            break;
        case BindKind::Combo: {
            const QComboBox* combo = The<QComboBox>(form, control);
            // With no current item the field is left as it was, as with an unanswered radio group.
            if (combo->currentIndex() != -1)
                SetText(record, row, combo->itemText(combo->currentIndex()));
            break;
        }
        case BindKind::Date:
            // The date edit's text goes in unparsed, so an unreadable date is saved exactly as
            // shown.
            SetText(record, row, The<TDateEdit>(form, control)->Text());
            break;
        case BindKind::Memo:
            SetText(record, row, The<TMemo>(form, control)->Text());
            break;
        }
    }
}

void LoadRecord(Ui::TForm_KSN_Vodav19& form, const TVodav19& record)
{
    // The row of each control of the load order; every one belongs to exactly one row.
    static const std::vector<const BindingRow*> rows = [] {
        std::vector<const BindingRow*> found;
        for (const BoundControl& control : LoadOrder()) {
            for (const BindingRow& row : BindingTable()) {
                if (std::find(row.controls.begin(), row.controls.end(), control) !=
                    row.controls.end())
                    found.push_back(&row);
            }
        }
        // Q_ASSERT is checked only in builds without QT_NO_DEBUG; in other builds a mismatch goes
        // unreported here.
        Q_ASSERT(found.size() == LoadOrder().size());
        return found;
    }();

    // The id is shown first, outside the load order, as a plain decimal number; a record with id 0
    // shows "0".
    form.ID->setText(QString::number(record.GetId()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        LoadControl(form, *rows[i], LoadOrder()[i], record);
}

// Works on a copy, one UTF-16 unit at a time, and shifts only a–z. For example, "São paulo"
// becomes "SãO PAULO", because accented and other letters pass through unchanged.
QString UpperAZ(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        // Subtracting the distance between 'a' and 'A' (32) maps each lower-case ASCII letter onto
        // its capital.
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return result;
}

// Accepts only one optional sign followed by at least one ASCII digit. Empty text, a lone "+" or
// "-", spaces, or a decimal point return the fallback.
qint32 IntegerOf(const QString& text, qint32 fallback)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    // Catches both an empty text and a sign with nothing after it, for which the digit loop below
    // would otherwise find nothing to reject.
    if (i == text.size())
        return fallback;
    for (qsizetype j = i; j < text.size(); ++j) {
        if (text[j] < u'0' || text[j] > u'9')
            return fallback;
    }
    bool ok = false;
    // The scan already limited the text to a sign and digits, so a failure here means overflow.
    // For example, "2147483648" passes the scan, but toInt reports it out of range and the
    // fallback is returned.
    const qint32 value = text.toInt(&ok, 10);
    return ok ? value : fallback;
}
