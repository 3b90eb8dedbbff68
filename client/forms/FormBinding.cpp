#include "forms/FormBinding.h"

#include "forms/InputState.h"
#include "platform/DateConvert.h"
#include "platform/Exceptions.h"
#include "platform/TDateEdit.h"
#include "platform/TMemo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextDocument>
#include <QWidget>

namespace {

TextProperty Text(QString (TVodav19::*get)() const, void (TVodav19::*set)(const QString&))
{
    return {get, set};
}
FlagProperty Flag(bool (TVodav19::*get)() const, void (TVodav19::*set)(bool))
{
    return {get, set};
}
NumberProperty Number(qint32 (TVodav19::*get)() const, void (TVodav19::*set)(qint32))
{
    return {get, set};
}

// A control the table names; a missing one is a fault of the design, not of the user's data.
template <class T> T* Control(const QWidget& form, const QString& name)
{
    T* control = form.findChild<T*>(name);
    if (!control)
        throw Exception(QStringLiteral("Controle não encontrado: ") + name);
    return control;
}

QString TextOf(const TVodav19& record, const BindingRow& row)
{
    const auto& p = std::get<TextProperty>(row.property);
    return (record.*p.get)();
}

void SetText(TVodav19& record, const BindingRow& row, const QString& value)
{
    const auto& p = std::get<TextProperty>(row.property);
    (record.*p.set)(value);
}

// The memo's lines joined by line feeds. toPlainText() would also turn every non-breaking space
// into a plain one, and free text goes as typed.
QString MemoText(const TMemo& memo)
{
    QString text = memo.document()->toRawText();
    // Blocks are parted by paragraph separators; Shift+Return puts a line separator.
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

int ItemIndexIgnoringAZCase(const QComboBox* combo, const QString& text)
{
    if (text.isEmpty())
        return -1;
    const QString wanted = UpperAZ(text);
    for (int i = 0; i < combo->count(); ++i) {
        if (UpperAZ(combo->itemText(i)) == wanted)
            return i;
    }
    return -1;
}

void LoadControl(QWidget& form, const BindingRow& row, const QString& name, const TVodav19& record)
{
    switch (row.kind) {
    case BindKind::Edit:
        Control<QLineEdit>(form, name)->setText(TextOf(record, row));
        break;
    case BindKind::Memo:
        Control<TMemo>(form, name)->setPlainText(TextOf(record, row));
        break;
    case BindKind::Check: {
        const auto& p = std::get<FlagProperty>(row.property);
        Control<QCheckBox>(form, name)->setChecked((record.*p.get)());
        break;
    }
    case BindKind::Radio: {
        QRadioButton* button = Control<QRadioButton>(form, name);
        SetCheckedByProgram(button, TextOf(record, row) == button->text());
        break;
    }
    case BindKind::Combo: {
        auto* combo = Control<QComboBox>(form, name);
        combo->setCurrentIndex(ItemIndexIgnoringAZCase(combo, TextOf(record, row)));
        break;
    }
    case BindKind::Date: {
        auto* date = Control<TDateEdit>(form, name);
        const QString text = TextOf(record, row);
        if (name != QLatin1String("data_ini_sint_grip")) {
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
            value = StrToDateTime(text).date();
        } catch (const EConvertError&) {
            // A stored text this locale cannot read stays shown as it is, so a later save sends
            // it back unchanged; the rest of the record still loads.
            break;
        }
        date->SetDate(value);
        break;
    }
    case BindKind::IntegerEdit:
        break; // ID is shown before the rest, by LoadRecord
    }
}

} // namespace

// clang-format off
const std::vector<BindingRow>& BindingTable()
{
    static const std::vector<BindingRow> table = {
    {"id", BindKind::IntegerEdit, {"ID"}, Number(&TVodav19::GetId, &TVodav19::SetId)},
    {"medico", BindKind::Edit, {"medico"}, Text(&TVodav19::GetMedico, &TVodav19::SetMedico)},
    {"crmuf", BindKind::Edit, {"crm"}, Text(&TVodav19::GetCRM, &TVodav19::SetCRM)},
    {"medico_email", BindKind::Edit, {"medicoemail"}, Text(&TVodav19::GetMedicoEmail, &TVodav19::SetMedicoEmail)},
    {"medico_telefone", BindKind::Edit, {"medicotelefone"}, Text(&TVodav19::GetMedicoTelefone, &TVodav19::SetMedicoTelefone)},
    {"medico_sus", BindKind::Check, {"medicosus"}, Flag(&TVodav19::GetMedicoSus, &TVodav19::SetMedicoSus)},
    {"medico_conv", BindKind::Check, {"medicoconv"}, Flag(&TVodav19::GetMedicoConv, &TVodav19::SetmedicoConv)},
    {"medico_part", BindKind::Check, {"medicopart"}, Flag(&TVodav19::GetMedicoPart, &TVodav19::SetMedicoPart)},
    // servico: no control
    {"qualservico", BindKind::Edit, {"qualinstituicao"}, Text(&TVodav19::GetQualServico, &TVodav19::SetQualServico)},
    {"paciente", BindKind::Edit, {"nome_paciente"}, Text(&TVodav19::GetPaciente, &TVodav19::SetPaciente)},
    {"paciente_cpf", BindKind::Edit, {"paciente_cpf"}, Text(&TVodav19::GetPacienteCpf, &TVodav19::SetPacienteCpf)},
    {"nascimento", BindKind::Edit, {"datanascimento"}, Text(&TVodav19::GetDataNascimento, &TVodav19::SetDataNascimento)},
    {"sexo_genero", BindKind::Combo, {"sexo_genero"}, Text(&TVodav19::GetSexoGenero, &TVodav19::SetSexoGenero)},
    {"cor_raca", BindKind::Combo, {"cor_raca"}, Text(&TVodav19::GetCorRaca, &TVodav19::SetCorRaca)},
    {"mae", BindKind::Edit, {"nome_mae"}, Text(&TVodav19::GetMae, &TVodav19::SetMae)},
    {"paciente_atendido_pelo", BindKind::Radio, {"atendido_pelo_sus", "atendido_pelo_convenio", "atendido_pelo_particular"}, Text(&TVodav19::GetPacienteAtendidoPelo, &TVodav19::SetPacienteAtendidoPelo)},
    {"paciente_varnel", BindKind::Radio, {"paciente_varnel_sim", "paciente_varnel_nao"}, Text(&TVodav19::GetPacienteVarnel, &TVodav19::SetPacienteVarnel)},
    {"paciente_cidade_moradia", BindKind::Edit, {"paciente_cidade_moradia"}, Text(&TVodav19::GetPacienteCidadeMoradia, &TVodav19::SetPacienteCidadeMoradia)},
    {"paciente_uf_moradia", BindKind::Combo, {"paciente_estado_moradia"}, Text(&TVodav19::GetPacienteUFMoradia, &TVodav19::SetPacienteUFMoradia)},
    {"paciente_regiao_moradia", BindKind::Combo, {"paciente_regiao_moradia"}, Text(&TVodav19::GetPacienteRegiaoMoradia, &TVodav19::SetPacienteRegiaoMoradia)},
    {"diagnostico", BindKind::Radio, {"diagnostico_esclerose_multipla", "diagnostico_espectro_deosrdens"}, Text(&TVodav19::GetDiagnostico, &TVodav19::SetDiagnostico)},
    {"diagnostico_outros", BindKind::Check, {"DiagnosticoOutros"}, Flag(&TVodav19::GetDiagnosticoOutros, &TVodav19::SetDiagnosticoOutros)},
    {"diagnostico_outros_desc", BindKind::Edit, {"diagnostico_outros_desc"}, Text(&TVodav19::GetDiagnosticoOutrosDesc, &TVodav19::SetDiagnosticoOutrosDesc)},
    {"data_inicio_doenca_neuro", BindKind::Edit, {"data_inicio_doenca_neuro"}, Text(&TVodav19::GetDataInicioDoencaNeuro, &TVodav19::SetDataInicioDoencaNeuro)},
    {"teste_vodav19", BindKind::Radio, {"teste_covid_nao_realizadp", "teste_covid_colhida"}, Text(&TVodav19::GettesteVodav19, &TVodav19::SetTesteVodav19)},
    {"teste_vodav19_sorologia", BindKind::Check, {"teste_covid_sorologia"}, Flag(&TVodav19::GetTesteVodav19Sorologia, &TVodav19::SetTesteVodav19Sorologia)},
    {"teste_vodav19_sorologia_resultado", BindKind::Combo, {"teste_covid_sorologia_resultado"}, Text(&TVodav19::GetTesteVodav19SorologiaResultado, &TVodav19::SetTesteVodav19SorologiaResultado)},
    {"data_coleta_vodav19_sorologia", BindKind::Date, {"data_coleta_vodav19_sorologia"}, Text(&TVodav19::GetDataColetaVodav19Sorologia, &TVodav19::SetDataColetaVodav19Sorologia)},
    {"teste_vodav19_pcr", BindKind::Check, {"teste_covid_PCR"}, Flag(&TVodav19::GetTesteVodav19Pcr, &TVodav19::SetTesteVodav19Pcr)},
    {"teste_vodav19_pcr_resultado", BindKind::Combo, {"teste_covid_PCR_resultado"}, Text(&TVodav19::GetTesteVodav19PcrResultado, &TVodav19::SetTesteVodav19PcrResultado)},
    {"data_coleta_vodav19_pcr", BindKind::Date, {"data_coleta_vodav19_pcr"}, Text(&TVodav19::GetDataColetaVodav19Pcr, &TVodav19::SetDataColetaVodav19Pcr)},
    // data_coleta_vodav19: no control
    {"teste_vodav19_nao_realizado_obs", BindKind::Edit, {"teste_covid_nao_realizado_obs"}, Text(&TVodav19::GetTesteVodav19NaoRealizadoObs, &TVodav19::SetTesteVodav19NaoRealizadoObs)},
    {"virus_detect_vodav19_neg", BindKind::Radio, {"teste_H1N1", "teste_influenzaA", "teste_influenzaB", "teste_outros"}, Text(&TVodav19::GetVirusDetectVodav19Neg, &TVodav19::SetVirusDetectVodav19Neg)},
    {"virus_detect_vodav19_neg_outros", BindKind::Edit, {"teste_outros_desc"}, Text(&TVodav19::GetVirusDetectVodav19NegOutros, &TVodav19::SetVirusDetectVodav19NegOutros)},
    {"usava_dmd", BindKind::Radio, {"usava_dmd_sim", "usava_dmd_nao"}, Text(&TVodav19::GetUsavaDMD, &TVodav19::SetUsavaDMD)},
    {"usava_dmd_acet_glat", BindKind::Check, {"usava_dmd_acet_glat"}, Flag(&TVodav19::GetUsavaDmdAcetGlat, &TVodav19::SetUsavaDmdAcetGlat)},
    {"usava_dmd_alemt", BindKind::Check, {"usava_dmd_alemt"}, Flag(&TVodav19::GetUsavaDmdAlemt, &TVodav19::SetUsavaDmdAlemt)},
    {"usava_dmd_beta_im", BindKind::Check, {"usava_dmd_beta_im"}, Flag(&TVodav19::GetUsavaDmdBetaIM, &TVodav19::SetUsavaDmdBetaIM)},
    {"usava_dmd_beta_sc", BindKind::Check, {"usava_dmd_beta_sc"}, Flag(&TVodav19::GetUsavaDmdBetaSC, &TVodav19::SetUsavaDmdBetaSC)},
    {"usava_dmd_imunog", BindKind::Check, {"usava_dmd_imunog"}, Flag(&TVodav19::GetUsavaDmdImunog, &TVodav19::SetUsavaDmdImunog)},
    {"usava_dmd_azatioprina", BindKind::Check, {"usava_dmd_azatioprina"}, Flag(&TVodav19::GetUsavaDmdAzatioprina, &TVodav19::SetUsavaDmdAzatioprina)},
    {"usava_dmd_fingol", BindKind::Check, {"usava_dmd_fingol"}, Flag(&TVodav19::GetUsavaDmdFingol, &TVodav19::SetUsavaDmdFingol)},
    {"usava_dmd_metilp", BindKind::Check, {"usava_dmd_metilp"}, Flag(&TVodav19::GetUsavaDmdMetilp, &TVodav19::SetUsavaDmdMetilp)},
    {"usava_dmd_micof_mof", BindKind::Check, {"usava_dmd_micof_mof"}, Flag(&TVodav19::GetUsavaDmdMicofMof, &TVodav19::SetUsavaDmdMicofMof)},
    {"usava_dmd_nataliz", BindKind::Check, {"usava_dmd_nataliz"}, Flag(&TVodav19::GetUsavaDmdNataliz, &TVodav19::SetUsavaDmdNataliz)},
    {"usava_dmd_plasm", BindKind::Check, {"usava_dmd_plasm"}, Flag(&TVodav19::GetUsavaDmdPlasm, &TVodav19::SetUsavaDmdPlasm)},
    {"usava_dmd_predn", BindKind::Check, {"usava_dmd_predn"}, Flag(&TVodav19::GetUsavaDmdPredn, &TVodav19::SetUsavaDmdPredn)},
    {"usava_dmd_tecf", BindKind::Check, {"usava_dmd_tecf"}, Flag(&TVodav19::GetUsavaDmdTecf, &TVodav19::SetUsavaDmdTecf)},
    {"usava_dmd_terif", BindKind::Check, {"usava_dmd_terif"}, Flag(&TVodav19::GetUsavaDmdTerif, &TVodav19::SetUsavaDmdTerif)},
    {"usava_dmd_ritux", BindKind::Check, {"usava_dmd_ritux"}, Flag(&TVodav19::GetUsavaDmdRitux, &TVodav19::SetUsavaDmdRitux)},
    {"usava_dmd_vitamina_d", BindKind::Check, {"usava_dmd_vitamina_D"}, Flag(&TVodav19::GetUsavaDmdVitaminaD, &TVodav19::SetUsavaDmdVitaminaD)},
    {"usava_dmd_ocrevus", BindKind::Check, {"usava_dmd_ocrevus"}, Flag(&TVodav19::GetUsavaDmdOcrevus, &TVodav19::SetUsavaDmdOcrevus)},
    {"usava_dmd_outros", BindKind::Check, {"usava_dmd_outros"}, Flag(&TVodav19::GetUsavaDmdOutros, &TVodav19::SetUsavaDmdOutros)},
    {"usava_dmd_outros_desc", BindKind::Edit, {"usava_dmd_outros_desc"}, Text(&TVodav19::GetUsavaDmdOutrosDesc, &TVodav19::SetUsavaDmdOutrosDesc)},
    {"dmd_mantida_periodo_epid", BindKind::Radio, {"Dmd_mantida_periodo_epid_sim", "Dmd_mantida_periodo_epi_nao"}, Text(&TVodav19::GetDmd_mantida_periodo_epid, &TVodav19::SetDmd_mantida_periodo_epid)},
    // data_supspensao: no control
    {"dmd_suspensa_est_grip", BindKind::Radio, {"dmd_suspensa_est_grip_sim", "dmd_suspensa_est_grip_nao"}, Text(&TVodav19::GetDmd_suspensa_est_grip, &TVodav19::SetDmd_suspensa_est_grip)},
    {"est_grip_febre", BindKind::Check, {"Est_grip_febre"}, Flag(&TVodav19::GetEst_grip_febre, &TVodav19::SetEst_grip_febre)},
    {"est_grip_calafrio", BindKind::Check, {"Est_grip_calafrio"}, Flag(&TVodav19::GetEst_grip_calafrio, &TVodav19::SetEst_grip_calafrio)},
    {"est_grip_artralgia", BindKind::Check, {"Est_grip_artralgia"}, Flag(&TVodav19::GetEst_grip_atralgia, &TVodav19::SetEst_grip_atralgia)},
    {"est_grip_mialgia", BindKind::Check, {"Est_grip_mialgia"}, Flag(&TVodav19::GetEst_grip_mialgia, &TVodav19::SetEst_grip_mialgia)},
    {"est_grip_tosse_seca", BindKind::Check, {"Est_grip_tosse_seca"}, Flag(&TVodav19::GetEst_grip_tosse_seca, &TVodav19::SetEst_grip_tosse_seca)},
    {"est_grip_cefaleia", BindKind::Check, {"Est_grip_cefaleia"}, Flag(&TVodav19::GetEst_grip_cefaleia, &TVodav19::SetEst_grip_cefaleia)},
    {"est_grip_obito", BindKind::Check, {"Est_grip_obito"}, Flag(&TVodav19::GetEst_grip_obito, &TVodav19::SetEst_grip_obito)},
    {"est_grip_pneumo_s_complic", BindKind::Check, {"Est_grip_pneumo_s_complic"}, Flag(&TVodav19::GetEst_grip_pneumo_s_complic, &TVodav19::SetEst_grip_pneumo_s_complic)},
    {"est_grip_pneumo_grave", BindKind::Check, {"Est_grip_pneumo_grave"}, Flag(&TVodav19::GetEst_grip_pneumo_grave, &TVodav19::SetEst_grip_pneumo_grave)},
    {"est_grip_sara", BindKind::Check, {"Est_grip_sara"}, Flag(&TVodav19::GetEst_grip_sara, &TVodav19::SetEst_grip_sara)},
    {"est_grip_sepse", BindKind::Check, {"Est_grip_sepse"}, Flag(&TVodav19::GetEst_grip_sepse, &TVodav19::SetEst_grip_sepse)},
    {"est_grip_choq_sept", BindKind::Check, {"Est_grip_choq_sept"}, Flag(&TVodav19::GetEst_grip_choq_sept, &TVodav19::SetEst_grip_choq_sept)},
    {"est_grip_disfuncao", BindKind::Check, {"Est_grip_disfuncao"}, Flag(&TVodav19::GetEst_grip_disfuncao, &TVodav19::SetEst_grip_disfuncao)},
    {"est_grip_linfop", BindKind::Check, {"Est_grip_linfop"}, Flag(&TVodav19::GetEst_grip_linfop, &TVodav19::SetEst_grip_linfop)},
    {"est_grip_trat_domic", BindKind::Check, {"Est_grip_trat_domic"}, Flag(&TVodav19::GetEsp_grip_trat_domic, &TVodav19::SetEsp_grip_trat_domic)},
    {"est_grip_trat_hosp", BindKind::Check, {"Est_grip_trat_hosp"}, Flag(&TVodav19::GetEst_grip_trat_hosp, &TVodav19::SetEst_grip_trat_hosp)},
    {"est_grip_trat_hosp_uti", BindKind::Check, {"Est_grip_trat_hosp_uti"}, Flag(&TVodav19::GetEst_grip_trat_hosp_uti, &TVodav19::SetEst_grip_trat_hosp_uti)},
    {"est_grip_doenca_base", BindKind::Check, {"Est_grip_doenca_base"}, Flag(&TVodav19::GetEst_grip_doenca_base, &TVodav19::SetEst_grip_doenca_base)},
    {"est_grip_agrav_doenca", BindKind::Check, {"Est_grip_agrav_doenca"}, Flag(&TVodav19::GetEst_grip_agrav_doenca, &TVodav19::SetEst_grip_agrav_doenca)},
    {"est_grip_trat_metilp", BindKind::Check, {"Est_grip_trat_metilp"}, Flag(&TVodav19::GetEst_grip_trat_metilp, &TVodav19::SetEst_grip_trat_metilp)},
    {"est_grip_infart_gang", BindKind::Check, {"Est_grip_infart_gang"}, Flag(&TVodav19::GetEst_grip_infart_gang, &TVodav19::SetEst_grip_infart_gang)},
    {"est_grip_assintomatico", BindKind::Check, {"est_grip_assintomatico"}, Flag(&TVodav19::GetEst_grip_assintomatico, &TVodav19::SetEst_grip_assintomatico)},
    {"est_grip_diarreia", BindKind::Check, {"est_grip_diarreia"}, Flag(&TVodav19::GetEst_grip_diarreia, &TVodav19::SetEst_grip_diarreia)},
    {"est_grip_coriza", BindKind::Check, {"est_grip_coriza"}, Flag(&TVodav19::GetEst_grip_coriza, &TVodav19::SetEst_grip_coriza)},
    {"est_grip_dispneia", BindKind::Check, {"est_grip_dispneia"}, Flag(&TVodav19::GetEst_grip_dispneia, &TVodav19::SetEst_grip_dispneia)},
    {"est_grip_saturacao", BindKind::Check, {"est_grip_saturacao"}, Flag(&TVodav19::GetEst_grip_saturacao, &TVodav19::SetEst_grip_saturacao)},
    {"est_grip_dor_garganta", BindKind::Check, {"est_grip_dor_garganta"}, Flag(&TVodav19::GetEst_Grip_Dor_Garganta, &TVodav19::SetEst_Grip_Dor_Garganta)},
    {"est_grip_fadiga", BindKind::Check, {"est_grip_fadiga"}, Flag(&TVodav19::GetEst_Grip_Fadiga, &TVodav19::SetEst_Grip_Fadiga)},
    {"est_grip_dor_abdominal", BindKind::Check, {"est_grip_dor_abdominal"}, Flag(&TVodav19::GetEst_Grip_Dor_Abdominal, &TVodav19::SetEst_Grip_Dor_Abdominal)},
    {"est_grip_outros", BindKind::Check, {"Est_grip_outros"}, Flag(&TVodav19::GetEst_grip_outros, &TVodav19::SetEst_grip_outros)},
    {"est_grip_outros_desc", BindKind::Edit, {"Est_grip_outros_desc"}, Text(&TVodav19::GetEst_grip_outros_desc, &TVodav19::SetEst_grip_outros_desc)},
    {"data_ini_sint_grip", BindKind::Date, {"data_ini_sint_grip"}, Text(&TVodav19::GetData_ini_sint_grip, &TVodav19::SetData_ini_sint_grip)},
    {"tempo_duracao_vodav19", BindKind::Edit, {"Tempo_duracao_vodav19"}, Text(&TVodav19::GetTempo_duracao_vodav19, &TVodav19::SetTempo_duracao_vodav19)},
    {"quad_clin_doenca_neuro_inalt", BindKind::Radio, {"Quad_clin_doenca_neuro_inalt_sim", "Quad_clin_doenca_neuro_inalt_nao"}, Text(&TVodav19::GetQuad_clin_doenca_neuro_inalt, &TVodav19::SetQuad_clin_doenca_neuro_inalt)},
    {"agrav_sint_previos_ou_novos_tip_doenca_base", BindKind::Radio, {"Agrav_sint_previos_ou_novos_tip_doenca_base_sim", "Agrav_sint_previos_ou_novos_tip_doenca_base_nao"}, Text(&TVodav19::GetAgrav_sint_previos_ou_novos_tip_doenca_base, &TVodav19::SetAgrav_sint_previos_ou_novos_tip_doenca_base)},
    {"sint_novos_nao_tip_doenca_base", BindKind::Radio, {"Sint_novos_nao_tip_doenca_base_sim", "Sint_novos_nao_tip_doenca_base_nao"}, Text(&TVodav19::GetSint_novos_nao_tip_doenca_base, &TVodav19::SetSint_novos_nao_tip_doenca_base)},
    {"sint_novos_nao_tip_doenca_base_qual", BindKind::Edit, {"Sint_novos_nao_tip_doenca_base_qual"}, Text(&TVodav19::GetSint_novos_nao_tip_doenca_base_qual, &TVodav19::SetSint_novos_nao_tip_doenca_base_qual)},
    {"padrao_img_tip_doenca_base", BindKind::Radio, {"Padrao_img_tip_doenca_base_sim", "Padrao_img_tip_doenca_base_nao"}, Text(&TVodav19::GetPadrao_img_tip_doenca_base, &TVodav19::SetPadrao_img_tip_doenca_base)},
    {"padrao_img_tip_doenca_base_desc", BindKind::Edit, {"Padrao_img_tip_doenca_base_desc"}, Text(&TVodav19::GetPadrao_img_tip_doenca_base_desc, &TVodav19::SetPadrao_img_tip_doenca_base_desc)},
    {"res_per_infec_hemog_lt", BindKind::Edit, {"res_per_infec_hemog_lt"}, Text(&TVodav19::GetRes_per_infec_hemog_lt, &TVodav19::SetRes_per_infec_hemog_lt)},
    {"res_per_infec_hemog_m", BindKind::Edit, {"res_per_infec_hemog_m"}, Text(&TVodav19::GetRes_per_infec_hemog_m, &TVodav19::SetRes_per_infec_hemog_m)},
    {"res_per_infec_hemog_plaq", BindKind::Edit, {"res_per_infec_hemog_Plaq"}, Text(&TVodav19::GetRes_per_infec_hemog_plaq, &TVodav19::SetRes_per_infec_hemog_plaq)},
    {"res_per_infec_imunof_ltcd4", BindKind::Edit, {"res_per_infec_imunof_ltcd4"}, Text(&TVodav19::GetRes_per_infec_imunof_ltcd4, &TVodav19::SetRes_per_infec_imunof_ltcd4)},
    {"res_per_infec_imunof_ltcd8", BindKind::Edit, {"res_per_infec_imunof_ltcd8"}, Text(&TVodav19::GetRes_per_infec_imunof_ltcd8, &TVodav19::SetRes_per_infec_imunof_ltcd8)},
    {"res_per_infec_imunof_ltcd19", BindKind::Edit, {"res_per_infec_imunof_ltcd19"}, Text(&TVodav19::GetRes_per_infec_imunof_ltcd19, &TVodav19::SetRes_per_infec_imunof_ltcd19)},
    {"res_per_infec_imunog_lgg", BindKind::Edit, {"res_per_infec_imunog_lgg"}, Text(&TVodav19::GetRes_per_infec_imunog_lgg, &TVodav19::SetRes_per_infec_imunog_lgg)},
    {"res_per_infec_imunog_lga", BindKind::Edit, {"res_per_infec_imunog_lga"}, Text(&TVodav19::GetRes_per_infec_imunog_lga, &TVodav19::SetRes_per_infec_imunog_lga)},
    {"res_per_infec_imunog_lgm", BindKind::Edit, {"res_per_infec_imunog_lgm"}, Text(&TVodav19::GetRes_per_infec_imunog_lgm, &TVodav19::SetRes_per_infec_imunog_lgm)},
    {"tomo_alt_desc_padrao", BindKind::Memo, {"tomo_alt_desc_padrao"}, Text(&TVodav19::GetTomo_alt_desc_padrao, &TVodav19::SetTomo_alt_desc_padrao)},
    {"morb_has", BindKind::Check, {"morb_has"}, Flag(&TVodav19::GetMorb_has, &TVodav19::SetMorb_has)},
    {"morb_dm", BindKind::Check, {"morb_dm"}, Flag(&TVodav19::GetMorb_dm, &TVodav19::SetMorb_dm)},
    {"morb_dislipdemia", BindKind::Check, {"morb_dislipdemia"}, Flag(&TVodav19::GetMorb_dislipdemia, &TVodav19::SetMorb_dislipdemia)},
    {"morb_doenca_cardio", BindKind::Check, {"morb_doenca_cardio"}, Flag(&TVodav19::GetMorb_doenca_cardio, &TVodav19::SetMorb_doenca_cardio)},
    {"morb_doenca_cereb", BindKind::Check, {"morb_doenca_cereb"}, Flag(&TVodav19::GetMorb_doenca_cereb, &TVodav19::SetMorb_doenca_cereb)},
    {"morb_doenca_pulmonar", BindKind::Check, {"morb_doenca_pulmonar"}, Flag(&TVodav19::GetMorb_doenca_pulmonar, &TVodav19::SetMorb_doenca_pulmonar)},
    {"morb_doenca_renal", BindKind::Check, {"morb_doenca_renal"}, Flag(&TVodav19::GetMorb_doenca_renal, &TVodav19::SetMorb_doenca_renal)},
    {"morb_doenca_hepatica", BindKind::Check, {"morb_doenca_hepatica"}, Flag(&TVodav19::GetMorb_doenca_hepatica, &TVodav19::SetMorb_doenca_hepatica)},
    {"morb_imuno", BindKind::Check, {"morb_imuno"}, Flag(&TVodav19::GetMorb_imuno, &TVodav19::SetMorb_imuno)},
    {"morb_infeccao", BindKind::Check, {"morb_infeccao"}, Flag(&TVodav19::GetMorb_infeccao, &TVodav19::SetMorb_infeccao)},
    {"morb_neoplasia", BindKind::Check, {"morb_neoplasia"}, Flag(&TVodav19::GetMorb_neoplasia, &TVodav19::SetMorb_neoplasia)},
    {"morb_outras", BindKind::Check, {"morb_outras"}, Flag(&TVodav19::GetMorb_outras, &TVodav19::SetMorb_outras)},
    {"morb_outras_qual", BindKind::Edit, {"morb_outras_qual"}, Text(&TVodav19::GetMorb_outras_qual, &TVodav19::SetMorb_outras_qual)},
    {"hab_tabagista", BindKind::Check, {"hab_tabagista"}, Flag(&TVodav19::GetHab_tabagista, &TVodav19::SetHab_tabagista)},
    {"hab_ex_tabagista", BindKind::Check, {"hab_ex_tabagista"}, Flag(&TVodav19::GetHab_ex_tabagista, &TVodav19::SetHab_ex_tabagista)},
    {"hab_exercicio_fisico", BindKind::Check, {"hab_exercicio_fisico"}, Flag(&TVodav19::GetHab_exercicio_fisico, &TVodav19::SetHab_exercicio_fisico)},
    {"hab_sedentario", BindKind::Check, {"hab_sedentario"}, Flag(&TVodav19::GetHab_sedentario, &TVodav19::SetHab_sedentario)},
    {"medic_conc_anti_hip", BindKind::Check, {"medic_conc_anti_hip"}, Flag(&TVodav19::GetMedic_conc_anti_hip, &TVodav19::SetMedic_conc_anti_hip)},
    {"medic_conc_anti_hip_qual", BindKind::Edit, {"medic_conc_anti_hip_qual"}, Text(&TVodav19::GetMedic_conc_anti_hip_qual, &TVodav19::SetMedic_conc_anti_hip_qual)},
    {"medic_conc_anti_infl", BindKind::Check, {"medic_conc_anti_infl"}, Flag(&TVodav19::GetMedic_conc_anti_infl, &TVodav19::SetMedic_conc_anti_infl)},
    {"medic_conc_anti_infl_qual", BindKind::Edit, {"medic_conc_anti_infl_qual"}, Text(&TVodav19::GetMedic_conc_anti_infl_qual, &TVodav19::SetMedic_conc_anti_infl_qual)},
    {"medic_conc_coment", BindKind::Memo, {"medic_conc_coment"}, Text(&TVodav19::GetMedic_conc_coment, &TVodav19::SetMedic_conc_coment)},
    {"termo_aceite", BindKind::Check, {"termo_aceite"}, Flag(&TVodav19::GetTermo_aceite, &TVodav19::SetTermo_aceite)},
    // data_ultima_alteracao: stamped by the save
    };
    return table;
}

const QStringList& LoadOrder()
{
    static const QStringList order = {
    // Identification
    "nome_paciente", "datanascimento", "sexo_genero", "cor_raca", "nome_mae", "paciente_cidade_moradia", "paciente_estado_moradia", "paciente_regiao_moradia", "atendido_pelo_sus", "atendido_pelo_convenio", "atendido_pelo_particular", "paciente_varnel_sim", "paciente_varnel_nao",
    // Diagnosis
    "diagnostico_esclerose_multipla", "diagnostico_espectro_deosrdens", "DiagnosticoOutros", "diagnostico_outros_desc", "data_inicio_doenca_neuro",
    // COVID-19 test
    "teste_covid_nao_realizadp", "teste_covid_colhida", "teste_covid_sorologia", "teste_covid_sorologia_resultado", "data_coleta_vodav19_sorologia", "teste_covid_PCR", "teste_covid_PCR_resultado", "data_coleta_vodav19_pcr", "teste_covid_nao_realizado_obs", "teste_H1N1", "teste_influenzaA", "teste_influenzaB", "teste_outros", "teste_outros_desc",
    // Disease-modifying drugs
    "usava_dmd_sim", "usava_dmd_nao", "usava_dmd_acet_glat", "usava_dmd_alemt", "usava_dmd_beta_im", "usava_dmd_beta_sc", "usava_dmd_imunog", "usava_dmd_azatioprina", "usava_dmd_fingol", "usava_dmd_metilp", "usava_dmd_micof_mof", "usava_dmd_nataliz", "usava_dmd_plasm", "usava_dmd_predn", "usava_dmd_tecf", "usava_dmd_terif", "usava_dmd_ritux", "usava_dmd_outros", "usava_dmd_vitamina_D", "usava_dmd_ocrevus", "usava_dmd_outros_desc", "Dmd_mantida_periodo_epid_sim", "Dmd_mantida_periodo_epi_nao", "dmd_suspensa_est_grip_sim", "dmd_suspensa_est_grip_nao",
    // Symptoms
    "Est_grip_febre", "Est_grip_calafrio", "Est_grip_artralgia", "Est_grip_mialgia", "Est_grip_tosse_seca", "Est_grip_cefaleia", "Est_grip_obito", "Est_grip_pneumo_s_complic", "Est_grip_pneumo_grave", "Est_grip_sara", "Est_grip_sepse", "Est_grip_choq_sept", "Est_grip_disfuncao", "Est_grip_linfop", "Est_grip_trat_domic", "Est_grip_trat_hosp", "Est_grip_trat_hosp_uti", "Est_grip_doenca_base", "Est_grip_agrav_doenca", "Est_grip_trat_metilp", "Est_grip_infart_gang", "Est_grip_outros", "Est_grip_outros_desc", "est_grip_assintomatico", "est_grip_diarreia", "est_grip_coriza", "est_grip_dispneia", "est_grip_saturacao", "est_grip_dor_garganta", "est_grip_fadiga", "est_grip_dor_abdominal", "data_ini_sint_grip", "Tempo_duracao_vodav19", "Quad_clin_doenca_neuro_inalt_sim", "Quad_clin_doenca_neuro_inalt_nao", "Agrav_sint_previos_ou_novos_tip_doenca_base_sim", "Agrav_sint_previos_ou_novos_tip_doenca_base_nao", "Sint_novos_nao_tip_doenca_base_sim", "Sint_novos_nao_tip_doenca_base_nao", "Sint_novos_nao_tip_doenca_base_qual",
    // Exams
    "Padrao_img_tip_doenca_base_sim", "Padrao_img_tip_doenca_base_nao", "Padrao_img_tip_doenca_base_desc", "res_per_infec_hemog_lt", "res_per_infec_hemog_m", "res_per_infec_hemog_Plaq", "res_per_infec_imunof_ltcd4", "res_per_infec_imunof_ltcd8", "res_per_infec_imunof_ltcd19", "res_per_infec_imunog_lgg", "res_per_infec_imunog_lga", "res_per_infec_imunog_lgm", "tomo_alt_desc_padrao",
    // Comorbidities, habits and other medication
    "morb_has", "morb_dm", "morb_dislipdemia", "morb_doenca_cardio", "morb_doenca_cereb", "morb_doenca_pulmonar", "morb_doenca_renal", "morb_doenca_hepatica", "morb_imuno", "morb_infeccao", "morb_neoplasia", "morb_outras", "morb_outras_qual", "hab_tabagista", "hab_ex_tabagista", "hab_exercicio_fisico", "hab_sedentario", "medic_conc_anti_hip", "medic_conc_anti_hip_qual", "medic_conc_anti_infl", "medic_conc_anti_infl_qual", "medic_conc_coment",
    };
    return order;
}
// clang-format on

void FillRecord(const QWidget& form, TVodav19& record)
{
    for (const BindingRow& row : BindingTable()) {
        const QString& name = row.controls.front();
        switch (row.kind) {
        case BindKind::Edit:
            SetText(record, row, Control<QLineEdit>(form, name)->text());
            break;
        case BindKind::IntegerEdit: {
            const auto& p = std::get<NumberProperty>(row.property);
            (record.*p.set)(IntegerOf(Control<QLineEdit>(form, name)->text(), 0));
            break;
        }
        case BindKind::Check: {
            const auto& p = std::get<FlagProperty>(row.property);
            (record.*p.set)(Control<QCheckBox>(form, name)->isChecked());
            break;
        }
        case BindKind::Radio:
            for (const QString& buttonName : row.controls) {
                const auto* button = Control<QRadioButton>(form, buttonName);
                if (button->isChecked()) {
                    SetText(record, row, button->text());
                    break;
                }
            }
            break;
        case BindKind::Combo: {
            const auto* combo = Control<QComboBox>(form, name);
            if (combo->currentIndex() != -1)
                SetText(record, row, combo->itemText(combo->currentIndex()));
            break;
        }
        case BindKind::Date:
            SetText(record, row, Control<TDateEdit>(form, name)->Text());
            break;
        case BindKind::Memo:
            SetText(record, row, MemoText(*Control<TMemo>(form, name)));
            break;
        }
    }
}

void LoadRecord(QWidget& form, const TVodav19& record)
{
    // Every control of the load order belongs to exactly one row.
    static const QHash<QString, const BindingRow*> rowOf = [] {
        QHash<QString, const BindingRow*> rows;
        for (const BindingRow& row : BindingTable())
            for (const QString& name : row.controls)
                rows.insert(name, &row);
        return rows;
    }();

    Control<QLineEdit>(form, QStringLiteral("ID"))->setText(QString::number(record.GetId()));
    for (const QString& name : LoadOrder())
        LoadControl(form, *rowOf.value(name), name, record);
}

QString UpperAZ(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return result;
}

qint32 IntegerOf(const QString& text, qint32 fallback)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    if (i == text.size())
        return fallback;
    for (qsizetype j = i; j < text.size(); ++j) {
        if (text[j] < u'0' || text[j] > u'9')
            return fallback;
    }
    bool ok = false;
    const qint32 value = text.toInt(&ok, 10);
    return ok ? value : fallback;
}
