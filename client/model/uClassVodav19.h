/*
 * Declares the case record as private fields, each with inline accessors that read or overwrite
 * that one field and do nothing else. The JSON reader stores values through the member pointers
 * listed in Fields(), by way of RecordSinkFor, and not through these setters. So a field reaches
 * documents only through its entry there: its key comes from the name that entry gives it, and its
 * JSON handling comes from its type, which is qint32, QString, bool or TDateTime. A freshly built
 * record holds 0, empty strings, false and the TDateTime zero value.
 */
#pragma once

#include "model/FieldTable.h"
#include "model/TDateTime.h"

#include <QString>

// The case record: one patient's answers, the reporting doctor, the consent flag and the time
// of the last change. Every property has a getter and a setter named after it; where the
// record's users have always called an accessor by an irregular name (SetmedicoConv,
// GettesteVodav19, Get/SetEst_grip_atralgia, Get/SetEsp_grip_trat_domic) that name is kept.
// Properties that had no accessor of their own get a Get/Set pair too, so callers use one
// style throughout. The JSON documents work on the fields (Fields()), never on the setters.
class TVodav19 final
{
public:
    // Read once by layoutOf<TVodav19>() into a static Layout. Its entry order is the order in
    // which the writer emits keys and in which the reader's quick key match expects them. Every
    // entry name must start with F or f. Names must stay distinct once that first letter is
    // dropped and ASCII case is ignored. A name longer than 128 characters after its first letter
    // makes Layout throw std::length_error.
    static TFieldTable<TVodav19> Fields();

    // Id is a plain qint32 with no range check. The writer prints it in decimal, so -7 gives -7
    // and the minimum gives -2147483648 in full.
    qint32 GetId() const { return Fid; }
    void SetId(qint32 value) { Fid = value; }
    QString GetMedico() const { return Fmedico; }
    void SetMedico(const QString& value) { Fmedico = value; }
    // The document key follows the field, not the accessor: Fcrmuf gives crmuf. A document key CRM
    // is unknown to the reader and is skipped.
    QString GetCRM() const { return Fcrmuf; }
    void SetCRM(const QString& value) { Fcrmuf = value; }
    QString GetMedicoEmail() const { return Fmedico_email; }
    void SetMedicoEmail(const QString& value) { Fmedico_email = value; }
    QString GetMedicoTelefone() const { return Fmedico_telefone; }
    void SetMedicoTelefone(const QString& value) { Fmedico_telefone = value; }
    bool GetMedicoSus() const { return Fmedico_sus; }
    void SetMedicoSus(bool value) { Fmedico_sus = value; }
    bool GetMedicoConv() const { return Fmedico_conv; }
    // A check or side effect added to a setter would not run when a document is read, because the
    // reader assigns the field directly. Here Fmedico_conv comes from the key medico_conv whatever
    // this setter does.
    void SetmedicoConv(bool value) { Fmedico_conv = value; }
    bool GetMedicoPart() const { return Fmedico_part; }
    void SetMedicoPart(bool value) { Fmedico_part = value; }
    QString GetServico() const { return Fservico; }
    void SetServico(const QString& value) { Fservico = value; }
    QString GetQualServico() const { return Fqualservico; }
    void SetQualServico(const QString& value) { Fqualservico = value; }
    QString GetPaciente() const { return Fpaciente; }
    void SetPaciente(const QString& value) { Fpaciente = value; }
    QString GetPacienteCpf() const { return Fpaciente_cpf; }
    void SetPacienteCpf(const QString& value) { Fpaciente_cpf = value; }
    // The key is nascimento, from the field Fnascimento, not DataNascimento.
    QString GetDataNascimento() const { return Fnascimento; }
    void SetDataNascimento(const QString& value) { Fnascimento = value; }
    QString GetSexoGenero() const { return Fsexo_genero; }
    void SetSexoGenero(const QString& value) { Fsexo_genero = value; }
    QString GetCorRaca() const { return Fcor_raca; }
    void SetCorRaca(const QString& value) { Fcor_raca = value; }
    QString GetMae() const { return Fmae; }
    void SetMae(const QString& value) { Fmae = value; }
    QString GetPacienteAtendidoPelo() const { return Fpaciente_atendido_pelo; }
    void SetPacienteAtendidoPelo(const QString& value) { Fpaciente_atendido_pelo = value; }
    QString GetPacienteVarnel() const { return Fpaciente_varnel; }
    void SetPacienteVarnel(const QString& value) { Fpaciente_varnel = value; }
    QString GetPacienteCidadeMoradia() const { return Fpaciente_cidade_moradia; }
    void SetPacienteCidadeMoradia(const QString& value) { Fpaciente_cidade_moradia = value; }
    QString GetPacienteUFMoradia() const { return Fpaciente_uf_moradia; }
    void SetPacienteUFMoradia(const QString& value) { Fpaciente_uf_moradia = value; }
    QString GetPacienteRegiaoMoradia() const { return Fpaciente_regiao_moradia; }
    void SetPacienteRegiaoMoradia(const QString& value) { Fpaciente_regiao_moradia = value; }
    QString GetDiagnostico() const { return Fdiagnostico; }
    void SetDiagnostico(const QString& value) { Fdiagnostico = value; }
    // A bool field reads JSON true or false, and also the strings true or false in any ASCII case,
    // such as TRUE or False. null stores false. The string yes fails with "is not a valid
    // Boolean".
    bool GetDiagnosticoOutros() const { return Fdiagnostico_outros; }
    void SetDiagnosticoOutros(bool value) { Fdiagnostico_outros = value; }
    QString GetDiagnosticoOutrosDesc() const { return Fdiagnostico_outros_desc; }
    void SetDiagnosticoOutrosDesc(const QString& value) { Fdiagnostico_outros_desc = value; }
    QString GetDataInicioDoencaNeuro() const { return Fdata_inicio_doenca_neuro; }
    void SetDataInicioDoencaNeuro(const QString& value) { Fdata_inicio_doenca_neuro = value; }
    // Key matching ignores ASCII case only, so Teste_Vodav19 and TESTE_VODAV19 both set
    // Fteste_vodav19. A non-ASCII character in a key means no match.
    QString GettesteVodav19() const { return Fteste_vodav19; }
    void SetTesteVodav19(const QString& value) { Fteste_vodav19 = value; }
    bool GetTesteVodav19Sorologia() const { return Fteste_vodav19_sorologia; }
    void SetTesteVodav19Sorologia(bool value) { Fteste_vodav19_sorologia = value; }
    QString GetTesteVodav19SorologiaResultado() const { return Fteste_vodav19_sorologia_resultado; }
    void SetTesteVodav19SorologiaResultado(const QString& value)
    {
        Fteste_vodav19_sorologia_resultado = value;
    }
    QString GetDataColetaVodav19Sorologia() const { return Fdata_coleta_vodav19_sorologia; }
    void SetDataColetaVodav19Sorologia(const QString& value)
    {
        Fdata_coleta_vodav19_sorologia = value;
    }
    bool GetTesteVodav19Pcr() const { return Fteste_vodav19_pcr; }
    void SetTesteVodav19Pcr(bool value) { Fteste_vodav19_pcr = value; }
    QString GetTesteVodav19PcrResultado() const { return Fteste_vodav19_pcr_resultado; }
    void SetTesteVodav19PcrResultado(const QString& value) { Fteste_vodav19_pcr_resultado = value; }
    QString GetDataColetaVodav19Pcr() const { return Fdata_coleta_vodav19_pcr; }
    void SetDataColetaVodav19Pcr(const QString& value) { Fdata_coleta_vodav19_pcr = value; }
    // This is a QString field, so the reader stores any string as it stands. Only the TDateTime
    // field goes through the ISO 8601 check.
    QString GetDataColetaVodav19() const { return Fdata_coleta_vodav19; }
    void SetDataColetaVodav19(const QString& value) { Fdata_coleta_vodav19 = value; }
    QString GetTesteVodav19NaoRealizadoObs() const { return Fteste_vodav19_nao_realizado_obs; }
    void SetTesteVodav19NaoRealizadoObs(const QString& value)
    {
        Fteste_vodav19_nao_realizado_obs = value;
    }
    QString GetVirusDetectVodav19Neg() const { return Fvirus_detect_vodav19_neg; }
    void SetVirusDetectVodav19Neg(const QString& value) { Fvirus_detect_vodav19_neg = value; }
    QString GetVirusDetectVodav19NegOutros() const { return Fvirus_detect_vodav19_neg_outros; }
    void SetVirusDetectVodav19NegOutros(const QString& value)
    {
        Fvirus_detect_vodav19_neg_outros = value;
    }
    // Fusava_dmd is text, unlike the bool fields that follow it. A JSON true for usava_dmd raises
    // EInvalidCast "cannot be true or false", while the string "true" is stored as text.
    QString GetUsavaDMD() const { return Fusava_dmd; }
    void SetUsavaDMD(const QString& value) { Fusava_dmd = value; }
    bool GetUsavaDmdAcetGlat() const { return Fusava_dmd_acet_glat; }
    void SetUsavaDmdAcetGlat(bool value) { Fusava_dmd_acet_glat = value; }
    bool GetUsavaDmdAlemt() const { return Fusava_dmd_alemt; }
    void SetUsavaDmdAlemt(bool value) { Fusava_dmd_alemt = value; }
    bool GetUsavaDmdBetaIM() const { return Fusava_dmd_beta_im; }
    void SetUsavaDmdBetaIM(bool value) { Fusava_dmd_beta_im = value; }
    bool GetUsavaDmdBetaSC() const { return Fusava_dmd_beta_sc; }
    void SetUsavaDmdBetaSC(bool value) { Fusava_dmd_beta_sc = value; }
    bool GetUsavaDmdImunog() const { return Fusava_dmd_imunog; }
    void SetUsavaDmdImunog(bool value) { Fusava_dmd_imunog = value; }
    bool GetUsavaDmdAzatioprina() const { return Fusava_dmd_azatioprina; }
    void SetUsavaDmdAzatioprina(bool value) { Fusava_dmd_azatioprina = value; }
    bool GetUsavaDmdFingol() const { return Fusava_dmd_fingol; }
    void SetUsavaDmdFingol(bool value) { Fusava_dmd_fingol = value; }
    bool GetUsavaDmdMetilp() const { return Fusava_dmd_metilp; }
    void SetUsavaDmdMetilp(bool value) { Fusava_dmd_metilp = value; }
    bool GetUsavaDmdMicofMof() const { return Fusava_dmd_micof_mof; }
    void SetUsavaDmdMicofMof(bool value) { Fusava_dmd_micof_mof = value; }
    bool GetUsavaDmdNataliz() const { return Fusava_dmd_nataliz; }
    void SetUsavaDmdNataliz(bool value) { Fusava_dmd_nataliz = value; }
    bool GetUsavaDmdPlasm() const { return Fusava_dmd_plasm; }
    void SetUsavaDmdPlasm(bool value) { Fusava_dmd_plasm = value; }
    bool GetUsavaDmdPredn() const { return Fusava_dmd_predn; }
    void SetUsavaDmdPredn(bool value) { Fusava_dmd_predn = value; }
    bool GetUsavaDmdTecf() const { return Fusava_dmd_tecf; }
    void SetUsavaDmdTecf(bool value) { Fusava_dmd_tecf = value; }
    bool GetUsavaDmdTerif() const { return Fusava_dmd_terif; }
    void SetUsavaDmdTerif(bool value) { Fusava_dmd_terif = value; }
    bool GetUsavaDmdRitux() const { return Fusava_dmd_ritux; }
    void SetUsavaDmdRitux(bool value) { Fusava_dmd_ritux = value; }
    bool GetUsavaDmdVitaminaD() const { return Fusava_dmd_vitamina_d; }
    void SetUsavaDmdVitaminaD(bool value) { Fusava_dmd_vitamina_d = value; }
    bool GetUsavaDmdOcrevus() const { return Fusava_dmd_ocrevus; }
    void SetUsavaDmdOcrevus(bool value) { Fusava_dmd_ocrevus = value; }
    bool GetUsavaDmdOutros() const { return Fusava_dmd_outros; }
    void SetUsavaDmdOutros(bool value) { Fusava_dmd_outros = value; }
    QString GetUsavaDmdOutrosDesc() const { return Fusava_dmd_outros_desc; }
    void SetUsavaDmdOutrosDesc(const QString& value) { Fusava_dmd_outros_desc = value; }
    QString GetDmd_mantida_periodo_epid() const { return Fdmd_mantida_periodo_epid; }
    void SetDmd_mantida_periodo_epid(const QString& value) { Fdmd_mantida_periodo_epid = value; }
    QString GetData_supspensao() const { return Fdata_supspensao; }
    void SetData_supspensao(const QString& value) { Fdata_supspensao = value; }
    QString GetDmd_suspensa_est_grip() const { return Fdmd_suspensa_est_grip; }
    void SetDmd_suspensa_est_grip(const QString& value) { Fdmd_suspensa_est_grip = value; }
    bool GetEst_grip_febre() const { return Fest_grip_febre; }
    void SetEst_grip_febre(bool value) { Fest_grip_febre = value; }
    bool GetEst_grip_calafrio() const { return Fest_grip_calafrio; }
    void SetEst_grip_calafrio(bool value) { Fest_grip_calafrio = value; }
    // The accessor says atralgia but the field is Fest_grip_artralgia, so the key is
    // est_grip_artralgia. A document key est_grip_atralgia matches no field and its value is
    // skipped.
    bool GetEst_grip_atralgia() const { return Fest_grip_artralgia; }
    void SetEst_grip_atralgia(bool value) { Fest_grip_artralgia = value; }
    bool GetEst_grip_mialgia() const { return Fest_grip_mialgia; }
    void SetEst_grip_mialgia(bool value) { Fest_grip_mialgia = value; }
    bool GetEst_grip_tosse_seca() const { return Fest_grip_tosse_seca; }
    void SetEst_grip_tosse_seca(bool value) { Fest_grip_tosse_seca = value; }
    bool GetEst_grip_cefaleia() const { return Fest_grip_cefaleia; }
    void SetEst_grip_cefaleia(bool value) { Fest_grip_cefaleia = value; }
    bool GetEst_grip_obito() const { return Fest_grip_obito; }
    void SetEst_grip_obito(bool value) { Fest_grip_obito = value; }
    bool GetEst_grip_pneumo_s_complic() const { return Fest_grip_pneumo_s_complic; }
    void SetEst_grip_pneumo_s_complic(bool value) { Fest_grip_pneumo_s_complic = value; }
    bool GetEst_grip_pneumo_grave() const { return Fest_grip_pneumo_grave; }
    void SetEst_grip_pneumo_grave(bool value) { Fest_grip_pneumo_grave = value; }
    bool GetEst_grip_sara() const { return Fest_grip_sara; }
    void SetEst_grip_sara(bool value) { Fest_grip_sara = value; }
    bool GetEst_grip_sepse() const { return Fest_grip_sepse; }
    void SetEst_grip_sepse(bool value) { Fest_grip_sepse = value; }
    bool GetEst_grip_choq_sept() const { return Fest_grip_choq_sept; }
    void SetEst_grip_choq_sept(bool value) { Fest_grip_choq_sept = value; }
    bool GetEst_grip_disfuncao() const { return Fest_grip_disfuncao; }
    void SetEst_grip_disfuncao(bool value) { Fest_grip_disfuncao = value; }
    bool GetEst_grip_linfop() const { return Fest_grip_linfop; }
    void SetEst_grip_linfop(bool value) { Fest_grip_linfop = value; }
    // Esp in the accessor name, est in the field: the key is est_grip_trat_domic.
    bool GetEsp_grip_trat_domic() const { return Fest_grip_trat_domic; }
    void SetEsp_grip_trat_domic(bool value) { Fest_grip_trat_domic = value; }
    bool GetEst_grip_trat_hosp() const { return Fest_grip_trat_hosp; }
    void SetEst_grip_trat_hosp(bool value) { Fest_grip_trat_hosp = value; }
    bool GetEst_grip_trat_hosp_uti() const { return Fest_grip_trat_hosp_uti; }
    void SetEst_grip_trat_hosp_uti(bool value) { Fest_grip_trat_hosp_uti = value; }
    bool GetEst_grip_doenca_base() const { return Fest_grip_doenca_base; }
    void SetEst_grip_doenca_base(bool value) { Fest_grip_doenca_base = value; }
    bool GetEst_grip_agrav_doenca() const { return Fest_grip_agrav_doenca; }
    void SetEst_grip_agrav_doenca(bool value) { Fest_grip_agrav_doenca = value; }
    bool GetEst_grip_trat_metilp() const { return Fest_grip_trat_metilp; }
    void SetEst_grip_trat_metilp(bool value) { Fest_grip_trat_metilp = value; }
    // The field alone starts with FE. The key rule lower-cases the letter after the F, giving
    // est_grip_infart_gang. The reader also matches that key in any ASCII case.
    bool GetEst_grip_infart_gang() const { return FEst_grip_infart_gang; }
    void SetEst_grip_infart_gang(bool value) { FEst_grip_infart_gang = value; }
    bool GetEst_grip_assintomatico() const { return Fest_grip_assintomatico; }
    void SetEst_grip_assintomatico(bool value) { Fest_grip_assintomatico = value; }
    bool GetEst_grip_diarreia() const { return Fest_grip_diarreia; }
    void SetEst_grip_diarreia(bool value) { Fest_grip_diarreia = value; }
    bool GetEst_grip_coriza() const { return Fest_grip_coriza; }
    void SetEst_grip_coriza(bool value) { Fest_grip_coriza = value; }
    bool GetEst_grip_dispneia() const { return Fest_grip_dispneia; }
    void SetEst_grip_dispneia(bool value) { Fest_grip_dispneia = value; }
    bool GetEst_grip_saturacao() const { return Fest_grip_saturacao; }
    void SetEst_grip_saturacao(bool value) { Fest_grip_saturacao = value; }
    // The accessors capitalise Grip and Dor, but the field is lower case, so the key is
    // est_grip_dor_garganta.
    bool GetEst_Grip_Dor_Garganta() const { return Fest_grip_dor_garganta; }
    void SetEst_Grip_Dor_Garganta(bool value) { Fest_grip_dor_garganta = value; }
    bool GetEst_Grip_Fadiga() const { return Fest_grip_fadiga; }
    void SetEst_Grip_Fadiga(bool value) { Fest_grip_fadiga = value; }
    bool GetEst_Grip_Dor_Abdominal() const { return Fest_grip_dor_abdominal; }
    void SetEst_Grip_Dor_Abdominal(bool value) { Fest_grip_dor_abdominal = value; }
    bool GetEst_grip_outros() const { return Fest_grip_outros; }
    void SetEst_grip_outros(bool value) { Fest_grip_outros = value; }
    QString GetEst_grip_outros_desc() const { return Fest_grip_outros_desc; }
    void SetEst_grip_outros_desc(const QString& value) { Fest_grip_outros_desc = value; }
    QString GetData_ini_sint_grip() const { return Fdata_ini_sint_grip; }
    void SetData_ini_sint_grip(const QString& value) { Fdata_ini_sint_grip = value; }
    // A JSON number for a text field is stored as the characters written. So 14 becomes "14" and
    // 1.50 stays "1.50", not "1.5".
    QString GetTempo_duracao_vodav19() const { return Ftempo_duracao_vodav19; }
    void SetTempo_duracao_vodav19(const QString& value) { Ftempo_duracao_vodav19 = value; }
    QString GetQuad_clin_doenca_neuro_inalt() const { return Fquad_clin_doenca_neuro_inalt; }
    void SetQuad_clin_doenca_neuro_inalt(const QString& value)
    {
        Fquad_clin_doenca_neuro_inalt = value;
    }
    QString GetAgrav_sint_previos_ou_novos_tip_doenca_base() const
    {
        return Fagrav_sint_previos_ou_novos_tip_doenca_base;
    }
    void SetAgrav_sint_previos_ou_novos_tip_doenca_base(const QString& value)
    {
        Fagrav_sint_previos_ou_novos_tip_doenca_base = value;
    }
    QString GetSint_novos_nao_tip_doenca_base() const { return Fsint_novos_nao_tip_doenca_base; }
    void SetSint_novos_nao_tip_doenca_base(const QString& value)
    {
        Fsint_novos_nao_tip_doenca_base = value;
    }
    QString GetSint_novos_nao_tip_doenca_base_qual() const
    {
        return Fsint_novos_nao_tip_doenca_base_qual;
    }
    void SetSint_novos_nao_tip_doenca_base_qual(const QString& value)
    {
        Fsint_novos_nao_tip_doenca_base_qual = value;
    }
    QString GetPadrao_img_tip_doenca_base() const { return Fpadrao_img_tip_doenca_base; }
    void SetPadrao_img_tip_doenca_base(const QString& value)
    {
        Fpadrao_img_tip_doenca_base = value;
    }
    QString GetPadrao_img_tip_doenca_base_desc() const { return Fpadrao_img_tip_doenca_base_desc; }
    void SetPadrao_img_tip_doenca_base_desc(const QString& value)
    {
        Fpadrao_img_tip_doenca_base_desc = value;
    }
    // Numbers of any size fit a text field: 150000 becomes "150000" and 1e5 stays "1e5", with no
    // conversion through a numeric type.
    QString GetRes_per_infec_hemog_lt() const { return Fres_per_infec_hemog_lt; }
    void SetRes_per_infec_hemog_lt(const QString& value) { Fres_per_infec_hemog_lt = value; }
    QString GetRes_per_infec_hemog_m() const { return Fres_per_infec_hemog_m; }
    void SetRes_per_infec_hemog_m(const QString& value) { Fres_per_infec_hemog_m = value; }
    QString GetRes_per_infec_hemog_plaq() const { return Fres_per_infec_hemog_plaq; }
    void SetRes_per_infec_hemog_plaq(const QString& value) { Fres_per_infec_hemog_plaq = value; }
    QString GetRes_per_infec_imunof_ltcd4() const { return Fres_per_infec_imunof_ltcd4; }
    void SetRes_per_infec_imunof_ltcd4(const QString& value)
    {
        Fres_per_infec_imunof_ltcd4 = value;
    }
    QString GetRes_per_infec_imunof_ltcd8() const { return Fres_per_infec_imunof_ltcd8; }
    void SetRes_per_infec_imunof_ltcd8(const QString& value)
    {
        Fres_per_infec_imunof_ltcd8 = value;
    }
    QString GetRes_per_infec_imunof_ltcd19() const { return Fres_per_infec_imunof_ltcd19; }
    void SetRes_per_infec_imunof_ltcd19(const QString& value)
    {
        Fres_per_infec_imunof_ltcd19 = value;
    }
    QString GetRes_per_infec_imunog_lgg() const { return Fres_per_infec_imunog_lgg; }
    void SetRes_per_infec_imunog_lgg(const QString& value) { Fres_per_infec_imunog_lgg = value; }
    QString GetRes_per_infec_imunog_lga() const { return Fres_per_infec_imunog_lga; }
    void SetRes_per_infec_imunog_lga(const QString& value) { Fres_per_infec_imunog_lga = value; }
    QString GetRes_per_infec_imunog_lgm() const { return Fres_per_infec_imunog_lgm; }
    void SetRes_per_infec_imunog_lgm(const QString& value) { Fres_per_infec_imunog_lgm = value; }
    QString GetTomo_alt_desc_padrao() const { return Ftomo_alt_desc_padrao; }
    void SetTomo_alt_desc_padrao(const QString& value) { Ftomo_alt_desc_padrao = value; }
    // A JSON number for a bool field fails with "cannot be a number": 1 and 0 are not read as true
    // and false.
    bool GetMorb_has() const { return Fmorb_has; }
    void SetMorb_has(bool value) { Fmorb_has = value; }
    bool GetMorb_dm() const { return Fmorb_dm; }
    void SetMorb_dm(bool value) { Fmorb_dm = value; }
    bool GetMorb_dislipdemia() const { return Fmorb_dislipdemia; }
    void SetMorb_dislipdemia(bool value) { Fmorb_dislipdemia = value; }
    bool GetMorb_doenca_cardio() const { return Fmorb_doenca_cardio; }
    void SetMorb_doenca_cardio(bool value) { Fmorb_doenca_cardio = value; }
    bool GetMorb_doenca_cereb() const { return Fmorb_doenca_cereb; }
    void SetMorb_doenca_cereb(bool value) { Fmorb_doenca_cereb = value; }
    bool GetMorb_doenca_pulmonar() const { return Fmorb_doenca_pulmonar; }
    void SetMorb_doenca_pulmonar(bool value) { Fmorb_doenca_pulmonar = value; }
    bool GetMorb_doenca_renal() const { return Fmorb_doenca_renal; }
    void SetMorb_doenca_renal(bool value) { Fmorb_doenca_renal = value; }
    bool GetMorb_doenca_hepatica() const { return Fmorb_doenca_hepatica; }
    void SetMorb_doenca_hepatica(bool value) { Fmorb_doenca_hepatica = value; }
    bool GetMorb_imuno() const { return Fmorb_imuno; }
    void SetMorb_imuno(bool value) { Fmorb_imuno = value; }
    bool GetMorb_infeccao() const { return Fmorb_infeccao; }
    void SetMorb_infeccao(bool value) { Fmorb_infeccao = value; }
    bool GetMorb_neoplasia() const { return Fmorb_neoplasia; }
    void SetMorb_neoplasia(bool value) { Fmorb_neoplasia = value; }
    bool GetMorb_outras() const { return Fmorb_outras; }
    void SetMorb_outras(bool value) { Fmorb_outras = value; }
    QString GetMorb_outras_qual() const { return Fmorb_outras_qual; }
    void SetMorb_outras_qual(const QString& value) { Fmorb_outras_qual = value; }
    bool GetHab_tabagista() const { return Fhab_tabagista; }
    void SetHab_tabagista(bool value) { Fhab_tabagista = value; }
    bool GetHab_ex_tabagista() const { return Fhab_ex_tabagista; }
    void SetHab_ex_tabagista(bool value) { Fhab_ex_tabagista = value; }
    bool GetHab_exercicio_fisico() const { return Fhab_exercicio_fisico; }
    void SetHab_exercicio_fisico(bool value) { Fhab_exercicio_fisico = value; }
    bool GetHab_sedentario() const { return Fhab_sedentario; }
    void SetHab_sedentario(bool value) { Fhab_sedentario = value; }
    bool GetMedic_conc_anti_hip() const { return Fmedic_conc_anti_hip; }
    void SetMedic_conc_anti_hip(bool value) { Fmedic_conc_anti_hip = value; }
    QString GetMedic_conc_anti_hip_qual() const { return Fmedic_conc_anti_hip_qual; }
    void SetMedic_conc_anti_hip_qual(const QString& value) { Fmedic_conc_anti_hip_qual = value; }
    bool GetMedic_conc_anti_infl() const { return Fmedic_conc_anti_infl; }
    void SetMedic_conc_anti_infl(bool value) { Fmedic_conc_anti_infl = value; }
    QString GetMedic_conc_anti_infl_qual() const { return Fmedic_conc_anti_infl_qual; }
    void SetMedic_conc_anti_infl_qual(const QString& value) { Fmedic_conc_anti_infl_qual = value; }
    QString GetMedic_conc_coment() const { return Fmedic_conc_coment; }
    void SetMedic_conc_coment(const QString& value) { Fmedic_conc_coment = value; }
    // Reading only sets fields whose keys appear in the document. A record read from a document
    // without termo_aceite keeps its current Ftermo_aceite, false when new.
    bool GetTermo_aceite() const { return Ftermo_aceite; }
    void SetTermo_aceite(bool value) { Ftermo_aceite = value; }
    // The key follows the field Fdata_ultima_alteracao, giving data_ultima_alteracao;
    // Data_alteracao names only the accessors.
    TDateTime GetData_alteracao() const { return Fdata_ultima_alteracao; }
    void SetData_alteracao(const TDateTime& value) { Fdata_ultima_alteracao = value; }

private:
    // From a document: the number 42 or the string "42" gives 42. 4.2, 1e3, 2147483648 and the
    // string "abc" give 0, -2147483648 gives the minimum and null gives 0. A JSON true or false
    // raises EInvalidCast.
    qint32 Fid = 0;
    // A text field takes a string with its escapes decoded, a number as written, or null as an
    // empty QString. A JSON true or false raises EInvalidCast, and an object or array raises
    // EConvertError.
    QString Fmedico;
    // When a key appears twice in a document, each value is stored in turn, so the last one is
    // kept.
    QString Fcrmuf;
    QString Fmedico_email;
    QString Fmedico_telefone;
    // Written as the bare literal true or false. The writer puts every field into every document,
    // so each bool key is always present in its output.
    bool Fmedico_sus = false;
    bool Fmedico_conv = false;
    bool Fmedico_part = false;
    // When a value cannot set its field, the reader stops storing later pairs but still parses the
    // rest. Earlier pairs are already in the record when read throws.
    QString Fservico;
    QString Fqualservico;
    QString Fpaciente;
    QString Fpaciente_cpf;
    QString Fnascimento;
    QString Fsexo_genero;
    QString Fcor_raca;
    QString Fmae;
    QString Fpaciente_atendido_pelo;
    QString Fpaciente_varnel;
    QString Fpaciente_cidade_moradia;
    QString Fpaciente_uf_moradia;
    QString Fpaciente_regiao_moradia;
    QString Fdiagnostico;
    bool Fdiagnostico_outros = false;
    QString Fdiagnostico_outros_desc;
    QString Fdata_inicio_doenca_neuro;
    QString Fteste_vodav19;
    bool Fteste_vodav19_sorologia = false;
    QString Fteste_vodav19_sorologia_resultado;
    QString Fdata_coleta_vodav19_sorologia;
    bool Fteste_vodav19_pcr = false;
    QString Fteste_vodav19_pcr_resultado;
    QString Fdata_coleta_vodav19_pcr;
    QString Fdata_coleta_vodav19;
    QString Fteste_vodav19_nao_realizado_obs;
    QString Fvirus_detect_vodav19_neg;
    QString Fvirus_detect_vodav19_neg_outros;
    QString Fusava_dmd;
    bool Fusava_dmd_acet_glat = false;
    bool Fusava_dmd_alemt = false;
    bool Fusava_dmd_beta_im = false;
    bool Fusava_dmd_beta_sc = false;
    bool Fusava_dmd_imunog = false;
    bool Fusava_dmd_azatioprina = false;
    bool Fusava_dmd_fingol = false;
    bool Fusava_dmd_metilp = false;
    bool Fusava_dmd_micof_mof = false;
    bool Fusava_dmd_nataliz = false;
    bool Fusava_dmd_plasm = false;
    bool Fusava_dmd_predn = false;
    bool Fusava_dmd_tecf = false;
    bool Fusava_dmd_terif = false;
    bool Fusava_dmd_ritux = false;
    bool Fusava_dmd_vitamina_d = false;
    bool Fusava_dmd_ocrevus = false;
    bool Fusava_dmd_outros = false;
    QString Fusava_dmd_outros_desc;
    QString Fdmd_mantida_periodo_epid;
    QString Fdata_supspensao;
    QString Fdmd_suspensa_est_grip;
    bool Fest_grip_febre = false;
    bool Fest_grip_calafrio = false;
    bool Fest_grip_artralgia = false;
    bool Fest_grip_mialgia = false;
    bool Fest_grip_tosse_seca = false;
    bool Fest_grip_cefaleia = false;
    bool Fest_grip_obito = false;
    bool Fest_grip_pneumo_s_complic = false;
    bool Fest_grip_pneumo_grave = false;
    bool Fest_grip_sara = false;
    bool Fest_grip_sepse = false;
    bool Fest_grip_choq_sept = false;
    bool Fest_grip_disfuncao = false;
    bool Fest_grip_linfop = false;
    bool Fest_grip_trat_domic = false;
    bool Fest_grip_trat_hosp = false;
    bool Fest_grip_trat_hosp_uti = false;
    bool Fest_grip_doenca_base = false;
    bool Fest_grip_agrav_doenca = false;
    bool Fest_grip_trat_metilp = false;
    // Because keys are matched ignoring case, no other field may be named so that it differs from
    // this one only in case; Layout's duplicate assertion relies on that.
    bool FEst_grip_infart_gang = false;
    bool Fest_grip_assintomatico = false;
    bool Fest_grip_diarreia = false;
    bool Fest_grip_coriza = false;
    bool Fest_grip_dispneia = false;
    bool Fest_grip_saturacao = false;
    bool Fest_grip_dor_garganta = false;
    bool Fest_grip_fadiga = false;
    bool Fest_grip_dor_abdominal = false;
    bool Fest_grip_outros = false;
    QString Fest_grip_outros_desc;
    QString Fdata_ini_sint_grip;
    QString Ftempo_duracao_vodav19;
    QString Fquad_clin_doenca_neuro_inalt;
    QString Fagrav_sint_previos_ou_novos_tip_doenca_base;
    QString Fsint_novos_nao_tip_doenca_base;
    QString Fsint_novos_nao_tip_doenca_base_qual;
    QString Fpadrao_img_tip_doenca_base;
    QString Fpadrao_img_tip_doenca_base_desc;
    QString Fres_per_infec_hemog_lt;
    QString Fres_per_infec_hemog_m;
    QString Fres_per_infec_hemog_plaq;
    QString Fres_per_infec_imunof_ltcd4;
    QString Fres_per_infec_imunof_ltcd8;
    QString Fres_per_infec_imunof_ltcd19;
    QString Fres_per_infec_imunog_lgg;
    QString Fres_per_infec_imunog_lga;
    QString Fres_per_infec_imunog_lgm;
    QString Ftomo_alt_desc_padrao;
    bool Fmorb_has = false;
    bool Fmorb_dm = false;
    bool Fmorb_dislipdemia = false;
    bool Fmorb_doenca_cardio = false;
    bool Fmorb_doenca_cereb = false;
    bool Fmorb_doenca_pulmonar = false;
    bool Fmorb_doenca_renal = false;
    bool Fmorb_doenca_hepatica = false;
    bool Fmorb_imuno = false;
    bool Fmorb_infeccao = false;
    bool Fmorb_neoplasia = false;
    bool Fmorb_outras = false;
    QString Fmorb_outras_qual;
    bool Fhab_tabagista = false;
    bool Fhab_ex_tabagista = false;
    bool Fhab_exercicio_fisico = false;
    bool Fhab_sedentario = false;
    bool Fmedic_conc_anti_hip = false;
    QString Fmedic_conc_anti_hip_qual;
    bool Fmedic_conc_anti_infl = false;
    QString Fmedic_conc_anti_infl_qual;
    QString Fmedic_conc_coment;
    bool Ftermo_aceite = false;
    // Starts at 1899-12-30 00:00. A document string must be ASCII and parse as ISO 8601, and null
    // leaves the current value unchanged. A number or true/false fails with EConvertError. The
    // writer writes the value quoted, through Iso8601::Append.
    TDateTime Fdata_ultima_alteracao;
};
