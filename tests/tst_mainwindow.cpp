// The main window as designed: every control of the seven tabs, the window itself, and the way
// the Tab key walks each tab.
#include "forms/uVodav19.h"
#include "support/TestConstants.h"
#include "support/TestMain.h"
#include "widgets/TDateEdit.h"
#include "widgets/TMemo.h"
#include "widgets/TypingLimit.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLocale>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Each value names the widget class a listed control must be, checked through qobject_cast in
// isKind. Edit accepts any QLineEdit, Memo only a TMemo, Date only a TDateEdit, Button only a
// QPushButton and Group only a QGroupBox, so a control built from a different class fails the
// inventory even if its text matches.
enum class Kind { Edit, Memo, Check, Radio, Combo, Date, Label, Button, Group };

// One row of the design inventory. inventory() finds the widget by name and compares every field
// below with it, and nothingUnlisted() uses the names and radio groups of all rows to prove the
// form holds nothing more.
struct Control
{
    // One-based tab number: inventory looks the page up as pages[tab - 1], so 1 means TabItem1 and
    // 7 means TabItem7. It must stay within 1 to 7.
    int tab;
    // The objectName searched for with findChild over the whole form; it is also the data row's
    // name, so a failing row reports the control.
    const char* name;
    Kind kind;
    // Expected result of textOf: a line edit's text, a button's caption, a label's text, a group
    // box's title or a combo's current text. Combo rows hold an empty string, because nothing is
    // selected on a fresh form. Date rows ignore this field and check the design date instead.
    QString text;
    // The combo's items in display order; compared in full only when the widget is a QComboBox, so
    // every other row leaves it empty.
    QStringList items;
    // objectName of the QButtonGroup a radio button must belong to. Only radio rows read it; the
    // others hold an empty string that is never checked.
    const char* group;
    // Compared with isEnabled(); tabOrder also drops a name from the expected walk when its
    // control is disabled.
    bool enabled;
    // For a line edit, the value TypingLimit must report; for a TMemo, its maxLength(). Other
    // kinds carry 0 and ignore it.
    int maxLength;
    // Compared with the dynamic property "Tag" read as an int. A widget without that property
    // reads as 0, so a row with 0 passes whether or not the property is set.
    int tag;
    // Compared with !isHidden(), the widget's own hide flag, not whether it is on screen;
    // inventory never shows the form. Memo1 is the one row that must be hidden.
    bool visible;
    // Expected tooltip; btnCancelar is the one row with a non-empty hint.
    QString hint;
};

// Transcribed from the form's design documents, in design order.
// clang-format off
const std::vector<Control> kControls = {
    {1, "Label1", Kind::Label, u"COVID-19 EM PACIENTES COM EM/NMO"_s, {}, "", true, 0, 0, true, u""_s},
    {1, "Label12", Kind::Label, u"Período de março a dezembro de 2020, EM/NMO vs COVID-19"_s, {}, "", true, 0, 0, true, u""_s},
    {1, "Label2", Kind::Label, u"Patrocínio: Solvaria - KSN"_s, {}, "", true, 0, 0, true, u""_s},
    {1, "Label3", Kind::Label, u"O conjunto de perguntas a seguir tem o objetivo de avaliar o risco da infecção do Covid-19 em pacientes diagnosticados com doenças desmielinizantes do SNC, tais como esclerose múltipla (EM) e espectro de desordens da neuromielite óptica (EDNMO). Será avaliado o comportamento da infecção nesta população de risco (manifestação mais grave da infecção do COVID-19, como SARS, se ocorre disseminação do vírus para o  sistema nervoso central; se existem diferenças dos riscos relacionadas a algum tratamento específico), assim como se a infecção aumenta a atividade da doença, desencadeando surtos ou novas lesões detectadas na ressonância magnética de neuro-eixo. Participar deste levantamento ajudará a nossa sociedade, a KSN, se posicionar neste cenário de epidemia VODAV19, quanto a indicação de suspender ou não as DMD."_s, {}, "", true, 0, 0, true, u""_s},
    {1, "Label59", Kind::Label, u"Termo de aceite"_s, {}, "", true, 0, 0, true, u""_s},
    {1, "Label60", Kind::Label, u"Declaro ter ciência e aceitar as condições para a realização de coleta de dados de pacientes com COVID-19. Declaro ainda que concordo com que os dados sejam enviados para a KSN."_s, {}, "", true, 0, 0, true, u""_s},
    {1, "termo_aceite", Kind::Check, u"Concordo e aceito."_s, {}, "", true, 0, 0, true, u""_s},
    {1, "Memo1", Kind::Memo, u""_s, {}, "", true, 0, 0, false, u""_s},
    {1, "lblVersao", Kind::Label, u"Versão:"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "Label5", Kind::Label, u"CRM-UF"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "crm", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {2, "medicosus", Kind::Check, u"SUS"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "medicoconv", Kind::Check, u"Convênio"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "medicopart", Kind::Check, u"Particular"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "Label10", Kind::Label, u"Instituição"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "qualinstituicao", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {2, "GroupBox1", Kind::Group, u"TRABALHA"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "Label4", Kind::Label, u"NOME DO MÉDICO"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "medico", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {2, "Label49", Kind::Label, u"TELEFONE"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "medicotelefone", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {2, "Label48", Kind::Label, u"EMAIL"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "medicoemail", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {2, "Label34", Kind::Label, u"CPF DO PACIENTE"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "paciente_cpf", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {2, "Label16", Kind::Label, u"Id"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "ID", Kind::Edit, u""_s, {}, "", false, 0, 0, true, u""_s},
    {2, "btnCancelar", Kind::Button, u"Cancelar"_s, {}, "", false, 0, 0, true, u"Cancelar dados digitados/alterados e limpar tela"_s},
    {2, "Label7", Kind::Label, u"NOME DO PACIENTE"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "nome_paciente", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {2, "Label6", Kind::Label, u"DATA NASCIMENTO"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "datanascimento", Kind::Edit, u""_s, {}, "", true, 10, 0, true, u""_s},
    {2, "Label30", Kind::Label, u"SEXO/GÊNERO"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "sexo_genero", Kind::Combo, u""_s, {u"Masculino"_s, u"Feminino"_s, u"Transgênero"_s}, "", true, 0, 0, true, u""_s},
    {2, "Label31", Kind::Label, u"COR/ETNIA"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "cor_raca", Kind::Combo, u""_s, {u"Branca"_s, u"Preta"_s, u"Parda"_s, u"Amarela/asiática "_s, u"Indígena"_s}, "", true, 0, 0, true, u""_s},
    {2, "Label8", Kind::Label, u"NOME DA MÃE DO PACIENTE"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "nome_mae", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {2, "Label15", Kind::Label, u"LOCAL DE MORADIA DO PACIENTE "_s, {}, "", true, 0, 0, true, u""_s},
    {2, "Label18", Kind::Label, u"CIDADE"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "paciente_cidade_moradia", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {2, "Label19", Kind::Label, u"ESTADO"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "paciente_estado_moradia", Kind::Combo, u""_s, {u"SP"_s, u"RJ"_s, u"MG"_s, u"ES"_s, u"PR"_s, u"SC"_s, u"AC"_s, u"AL"_s, u"AM"_s, u"AP"_s, u"BA"_s, u"CE"_s, u"DF"_s, u"GO"_s, u"MA"_s, u"MS"_s, u"MT"_s, u"PA"_s, u"PB"_s, u"PE"_s, u"PI"_s, u"RN"_s, u"RO"_s, u"RR"_s, u"RS"_s, u"SE"_s, u"TO"_s}, "", true, 0, 0, true, u""_s},
    {2, "Label20", Kind::Label, u"REGIÃO"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "paciente_regiao_moradia", Kind::Combo, u""_s, {u"Norte"_s, u"Nordeste"_s, u"Centro-Oeste"_s, u"Sudeste"_s, u"Sul"_s}, "", true, 0, 0, true, u""_s},
    {2, "atendido_pelo_sus", Kind::Radio, u"SUS"_s, {}, "atendimento", true, 0, 0, true, u""_s},
    {2, "atendido_pelo_convenio", Kind::Radio, u"Convênio"_s, {}, "atendimento", true, 0, 0, true, u""_s},
    {2, "atendido_pelo_particular", Kind::Radio, u"Particular"_s, {}, "atendimento", true, 0, 0, true, u""_s},
    {2, "GroupBox2", Kind::Group, u"PACIENTE FOI ATENDIDO PELO"_s, {}, "", true, 0, 0, true, u""_s},
    {2, "paciente_varnel_sim", Kind::Radio, u"Sim"_s, {}, "incluidoKSN", true, 0, 0, true, u""_s},
    {2, "paciente_varnel_nao", Kind::Radio, u"Não"_s, {}, "incluidoKSN", true, 0, 0, true, u""_s},
    {2, "GroupBox14", Kind::Group, u"                                                                      "_s, {}, "", true, 0, 0, true, u""_s},
    {2, "Label50", Kind::Label, u"ESTE PACIENTE JÁ FOI INCLUIDO NO SISTEMA DE REGISTRO DE DOENÇAS NEUROLÓGICAS (VARNEL) DA SOLVARIA?"_s, {}, "", true, 0, 0, true, u""_s},
    {3, "diagnostico_esclerose_multipla", Kind::Radio, u"Esclerose Múltipla"_s, {}, "diagnostico", true, 0, 0, true, u""_s},
    {3, "diagnostico_espectro_deosrdens", Kind::Radio, u"Espectro das desordens da neuromielite óptica"_s, {}, "diagnostico", true, 0, 0, true, u""_s},
    {3, "DiagnosticoOutros", Kind::Check, u"Outros"_s, {}, "", true, 0, 0, true, u""_s},
    {3, "diagnostico_outros_desc", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {3, "GroupBox3", Kind::Group, u"1. DIAGNÓSTICO"_s, {}, "", true, 0, 0, true, u""_s},
    {3, "Label13", Kind::Label, u"2. DATA DO INÍCIO DA DOENÇA NEUROLÓGICA"_s, {}, "", true, 0, 0, true, u""_s},
    {3, "data_inicio_doenca_neuro", Kind::Edit, u""_s, {}, "", true, 7, 0, true, u""_s},
    {3, "Label58", Kind::Label, u"Mês/Ano"_s, {}, "", true, 0, 0, true, u""_s},
    {3, "teste_covid_colhida", Kind::Radio, u"Amostra colhida"_s, {}, "testeVODAV19", true, 0, 0, true, u""_s},
    {3, "teste_covid_sorologia", Kind::Check, u"Sorologia"_s, {}, "", false, 0, 2, true, u""_s},
    {3, "Label70", Kind::Label, u"Resultado"_s, {}, "", true, 0, 2, true, u""_s},
    {3, "teste_covid_sorologia_resultado", Kind::Combo, u""_s, {u"Positivo"_s, u"Negativo"_s, u"Não conhecido"_s}, "", false, 0, 3, true, u""_s},
    {3, "Label51", Kind::Label, u"Data da Coleta"_s, {}, "", true, 0, 2, true, u""_s},
    {3, "data_coleta_vodav19_sorologia", Kind::Date, u""_s, {}, "", false, 0, 3, true, u""_s},
    {3, "teste_covid_PCR", Kind::Check, u"PCR"_s, {}, "", false, 0, 2, true, u""_s},
    {3, "Label71", Kind::Label, u"Resultado"_s, {}, "", true, 0, 2, true, u""_s},
    {3, "teste_covid_PCR_resultado", Kind::Combo, u""_s, {u"Positivo"_s, u"Negativo"_s, u"Não conhecido"_s}, "", false, 0, 4, true, u""_s},
    {3, "Label68", Kind::Label, u"Data da Coleta"_s, {}, "", true, 0, 2, true, u""_s},
    {3, "data_coleta_vodav19_pcr", Kind::Date, u""_s, {}, "", false, 0, 4, true, u""_s},
    {3, "teste_covid_nao_realizadp", Kind::Radio, u"Amostra não colhida"_s, {}, "testeVODAV19", true, 0, 0, true, u""_s},
    {3, "Label69", Kind::Label, u"Observação"_s, {}, "", true, 0, 3, true, u""_s},
    {3, "teste_covid_nao_realizado_obs", Kind::Edit, u""_s, {}, "", true, 0, 2, true, u""_s},
    {3, "GroupBox5", Kind::Group, u"3. O TESTE PARA VODAV19 FOI"_s, {}, "", true, 0, 0, true, u""_s},
    {3, "teste_H1N1", Kind::Radio, u"H1N1"_s, {}, "negativoVODAV19", true, 0, 4, true, u""_s},
    {3, "teste_influenzaA", Kind::Radio, u"Influenza A"_s, {}, "negativoVODAV19", true, 0, 4, true, u""_s},
    {3, "teste_influenzaB", Kind::Radio, u"Influenza B"_s, {}, "negativoVODAV19", true, 0, 4, true, u""_s},
    {3, "teste_outros", Kind::Radio, u"Outros"_s, {}, "negativoVODAV19", true, 0, 4, true, u""_s},
    {3, "teste_outros_desc", Kind::Edit, u""_s, {}, "", true, 0, 4, true, u""_s},
    {3, "GroupBox6", Kind::Group, u"4. Se o teste foi Negativo para VODAV19, qual foi o vírus detectado no painel?"_s, {}, "", true, 0, 4, true, u""_s},
    {4, "usava_dmd_sim", Kind::Radio, u"Sim"_s, {}, "dmd", true, 0, 0, true, u""_s},
    {4, "usava_dmd_nao", Kind::Radio, u"Não"_s, {}, "dmd", true, 0, 0, true, u""_s},
    {4, "GroupBox7", Kind::Group, u"5. O paciente fazia uso de DMD antes do quadro infeccioso?"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "usava_dmd_acet_glat", Kind::Check, u"Acetato de glatiramer"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "usava_dmd_fingol", Kind::Check, u"Fingolimode"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "usava_dmd_predn", Kind::Check, u"Prednisona"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "usava_dmd_alemt", Kind::Check, u"Alemtuzumabe"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "usava_dmd_metilp", Kind::Check, u"Metilprednisolona"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "usava_dmd_terif", Kind::Check, u"Teriflunomida"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "usava_dmd_azatioprina", Kind::Check, u"Azatioprina"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "usava_dmd_micof_mof", Kind::Check, u"Micofenolato mofetila"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "usava_dmd_tecf", Kind::Check, u"Tecfidera"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "usava_dmd_beta_im", Kind::Check, u"Betainterferonas IM"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "usava_dmd_nataliz", Kind::Check, u"Natalizumabe"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "usava_dmd_ritux", Kind::Check, u"Rituximabe"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "usava_dmd_beta_sc", Kind::Check, u"Betainterferonas SC"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "usava_dmd_plasm", Kind::Check, u"Plasmaférese"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "usava_dmd_vitamina_D", Kind::Check, u"Vitamina D em dose alta"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "usava_dmd_imunog", Kind::Check, u"Imunoglobulina"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "usava_dmd_ocrevus", Kind::Check, u"OCREVUS"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "usava_dmd_outros", Kind::Check, u"Outros"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "usava_dmd_outros_desc", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {4, "Label14", Kind::Label, u"Se Sim, qual(is)?"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "Dmd_mantida_periodo_epid_sim", Kind::Radio, u"Sim"_s, {}, "dmdepidemico", true, 0, 0, true, u""_s},
    {4, "Dmd_mantida_periodo_epi_nao", Kind::Radio, u"Não"_s, {}, "dmdepidemico", true, 0, 0, true, u""_s},
    {4, "GroupBox8", Kind::Group, u"6. As DMD foram mantidas durante o período epidêmico?"_s, {}, "", true, 0, 0, true, u""_s},
    {4, "dmd_suspensa_est_grip_sim", Kind::Radio, u"Sim"_s, {}, "dmdgripal", true, 0, 0, true, u""_s},
    {4, "dmd_suspensa_est_grip_nao", Kind::Radio, u"Não"_s, {}, "dmdgripal", true, 0, 0, true, u""_s},
    {4, "GroupBox9", Kind::Group, u"7. A DMD foi suspensa durante o quadro infeccioso do paciente?"_s, {}, "", true, 0, 0, true, u""_s},
    {5, "est_grip_assintomatico", Kind::Check, u"Assintomático"_s, {}, "", true, 0, 0, true, u""_s},
    {5, "Est_grip_pneumo_s_complic", Kind::Check, u"Pneumonia sem complicações"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "Est_grip_linfop", Kind::Check, u"Linfopenia"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "Est_grip_febre", Kind::Check, u"Febre"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "Est_grip_pneumo_grave", Kind::Check, u"Pneumonia grave"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "Est_grip_infart_gang", Kind::Check, u"Infartamento ganglionar"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "Est_grip_calafrio", Kind::Check, u"Calafrio"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "Est_grip_sara", Kind::Check, u"Síndrome da angústia respiratória (SARA)"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "Est_grip_trat_domic", Kind::Check, u"Tratamento Domiciliar"_s, {}, "", true, 0, 0, true, u""_s},
    {5, "est_grip_coriza", Kind::Check, u"Coriza"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "Est_grip_sepse", Kind::Check, u"Sepse"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "Est_grip_trat_hosp", Kind::Check, u"Tratamento Hospitalar"_s, {}, "", true, 0, 0, true, u""_s},
    {5, "Est_grip_cefaleia", Kind::Check, u"Cefaléia"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "Est_grip_choq_sept", Kind::Check, u"Choque séptico"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "Est_grip_trat_hosp_uti", Kind::Check, u"Tratamento Hospitalar - UTI"_s, {}, "", true, 0, 0, true, u""_s},
    {5, "est_grip_diarreia", Kind::Check, u"Diarréia"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "Est_grip_disfuncao", Kind::Check, u"Disfunção/Falência de múltiplos órgãos"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "Est_grip_trat_metilp", Kind::Check, u"Tratamento com metilprednisolona"_s, {}, "", true, 0, 0, true, u""_s},
    {5, "est_grip_dispneia", Kind::Check, u"Dispneia"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "est_grip_saturacao", Kind::Check, u"Saturação 02 <95%"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "Est_grip_agrav_doenca", Kind::Check, u"Agravamento da doença de base"_s, {}, "", true, 0, 0, true, u""_s},
    {5, "est_grip_fadiga", Kind::Check, u"Fadiga"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "est_grip_dor_garganta", Kind::Check, u"Dor de garganta"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "Est_grip_doenca_base", Kind::Check, u"Surto da doença de base"_s, {}, "", true, 0, 0, true, u""_s},
    {5, "Est_grip_mialgia", Kind::Check, u"Mialgia"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "est_grip_dor_abdominal", Kind::Check, u"Dor/cólica/desconforto abdominal"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "Est_grip_obito", Kind::Check, u"Óbito"_s, {}, "", true, 0, 0, true, u""_s},
    {5, "Est_grip_artralgia", Kind::Check, u"Artralgia"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "Est_grip_tosse_seca", Kind::Check, u"Tosse Seca"_s, {}, "", true, 0, 1, true, u""_s},
    {5, "Est_grip_outros", Kind::Check, u"Outros"_s, {}, "", true, 0, 0, true, u""_s},
    {5, "Est_grip_outros_desc", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {5, "Label9", Kind::Label, u"8. O PACIENTE DESENVOLVEU OS SEGUINTES SINTOMAS E CONDIÇÕES"_s, {}, "", true, 0, 0, true, u""_s},
    {5, "Label11", Kind::Label, u"9. DATA DO INÍCIO DO QUADRO INFECCIOSO"_s, {}, "", true, 0, 0, true, u""_s},
    {5, "data_ini_sint_grip", Kind::Date, u""_s, {}, "", true, 0, 0, true, u""_s},
    {5, "Label21", Kind::Label, u"10. QUANTO TEMPO DUROU AS MANIFESTAÇÕES DA INFEÇÃO COVID-19?"_s, {}, "", true, 0, 0, true, u""_s},
    {5, "Tempo_duracao_vodav19", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {5, "Label22", Kind::Label, u"dias"_s, {}, "", true, 0, 0, true, u""_s},
    {5, "Quad_clin_doenca_neuro_inalt_sim", Kind::Radio, u"Sim"_s, {}, "quadroInfAlterado", true, 0, 0, true, u""_s},
    {5, "Quad_clin_doenca_neuro_inalt_nao", Kind::Radio, u"Não"_s, {}, "quadroInfAlterado", true, 0, 0, true, u""_s},
    {5, "GroupBox4", Kind::Group, u"11. O QUADRO CLÍNICO DA DOENÇA NEUROLÓGICA DE BASE (ex. EM/ NMO) SE MANTEVE INALTERADO?"_s, {}, "", true, 0, 0, true, u""_s},
    {5, "Label24", Kind::Label, u"12. O PACIENTE APRESENTOU AGRAVAMENTO DE SINTOMAS PRÉVIOS OU SINTOMAS NOVOS TÍPICOS DA DOENÇA DE BASE (Ex. EM/NMO)?"_s, {}, "", true, 0, 0, true, u""_s},
    {5, "Agrav_sint_previos_ou_novos_tip_doenca_base_sim", Kind::Radio, u"Sim"_s, {}, "doencaBase", true, 0, 0, true, u""_s},
    {5, "Agrav_sint_previos_ou_novos_tip_doenca_base_nao", Kind::Radio, u"Não"_s, {}, "doencaBase", true, 0, 0, true, u""_s},
    {5, "Label25", Kind::Label, u"13. O PACIENTE APRESENTOU SINTOMAS NOVOS NÃO TÍPICOS DA DOENÇA DE BASE (ex. EM/ NMO)?"_s, {}, "", true, 0, 0, true, u""_s},
    {5, "Sint_novos_nao_tip_doenca_base_sim", Kind::Radio, u"Sim"_s, {}, "doencaBaseSintomas", true, 0, 0, true, u""_s},
    {5, "Sint_novos_nao_tip_doenca_base_nao", Kind::Radio, u"Não"_s, {}, "doencaBaseSintomas", true, 0, 0, true, u""_s},
    {5, "Label52", Kind::Label, u"Qual?"_s, {}, "", false, 0, 0, true, u""_s},
    {5, "Sint_novos_nao_tip_doenca_base_qual", Kind::Edit, u""_s, {}, "", false, 500, 0, true, u""_s},
    {5, "Label17", Kind::Label, u"DURANTE O QUADRO INFECCIOSO E EPIDEMIA VODAV19"_s, {}, "", true, 0, 0, true, u""_s},
    {5, "Label23", Kind::Label, u"DURANTE O PERIODO DE MANIFESTAÇÃO DO VODAV19"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label26", Kind::Label, u"14. O PADRÃO DAS IMAGENS SÃO TÍPICAS DA DOENÇA DE BASE (ex. EM/ NMO)?"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Padrao_img_tip_doenca_base_sim", Kind::Radio, u"Sim"_s, {}, "padraoDoencaBase", true, 0, 0, true, u""_s},
    {6, "Padrao_img_tip_doenca_base_nao", Kind::Radio, u"Não"_s, {}, "padraoDoencaBase", true, 0, 0, true, u""_s},
    {6, "Label27", Kind::Label, u"Descreva localização e o padrão da lesão na Imagem no Neuro-eixo"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Padrao_img_tip_doenca_base_desc", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label35", Kind::Label, u"a) Linfócitos totais"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "res_per_infec_hemog_lt", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label36", Kind::Label, u"mil/mm3"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label37", Kind::Label, u"b) Monócitos"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "res_per_infec_hemog_m", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label39", Kind::Label, u"mil/mm3"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label28", Kind::Label, u"c) Plaquetas"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "res_per_infec_hemog_Plaq", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label61", Kind::Label, u"mil/mm3"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label32", Kind::Label, u"15. HEMOGRAMA"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label38", Kind::Label, u"a) Linfócitos T CD4"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "res_per_infec_imunof_ltcd4", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label62", Kind::Label, u"%"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label41", Kind::Label, u"b) Linfócitos T CD8"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "res_per_infec_imunof_ltcd8", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label63", Kind::Label, u"%"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label42", Kind::Label, u"c) Linfócitos T CD19"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "res_per_infec_imunof_ltcd19", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label64", Kind::Label, u"%"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label40", Kind::Label, u"16. IMUNOFENOTIPAGEM"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label44", Kind::Label, u"a) IgG"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "res_per_infec_imunog_lgg", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label65", Kind::Label, u"mg/dl"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label45", Kind::Label, u"b) IgA"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "res_per_infec_imunog_lga", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label66", Kind::Label, u"mg/dl"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label46", Kind::Label, u"c) IgM"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "res_per_infec_imunog_lgm", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label67", Kind::Label, u"mg/dl"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label43", Kind::Label, u"17. IMUNOGLOBULINAS"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label47", Kind::Label, u"18. TOMOGRAFIA DE TÓRAX, SE ALTERADA, DESCREVA O PADRÃO DOS ACHADOS"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "tomo_alt_desc_padrao", Kind::Memo, u""_s, {}, "", true, 500, 0, true, u""_s},
    {6, "Label53", Kind::Label, u"SE REALIZOU RESSONÂNCIA MAGNÉTICA, RESPONDA:"_s, {}, "", true, 0, 0, true, u""_s},
    {6, "Label33", Kind::Label, u"SE REALIZADOS, DESCREVA O RESULTADO DOS EXAMES ABAIXO DURANTE O PERÍODO INFECCIOSO"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "morb_has", Kind::Check, u"HAS"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "morb_doenca_renal", Kind::Check, u"Doença renal"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "morb_dm", Kind::Check, u"Diabetes Mellitus"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "morb_doenca_hepatica", Kind::Check, u"Doença hepática"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "morb_dislipdemia", Kind::Check, u"Dislipidemia"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "morb_imuno", Kind::Check, u"Imunodeficiência"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "morb_doenca_cardio", Kind::Check, u"Doença cardiovascular"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "morb_infeccao", Kind::Check, u"Infecção pelo HIV"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "morb_doenca_cereb", Kind::Check, u"Doença cerebrovascular (AVC prévio)"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "morb_neoplasia", Kind::Check, u"Neoplasia"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "morb_doenca_pulmonar", Kind::Check, u"Doença pulmonar crônica"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "morb_outras", Kind::Check, u"Outras qual?"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "morb_outras_qual", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {7, "Label56", Kind::Label, u"19. MORBIDADES PRÉ-EXISTENTES "_s, {}, "", true, 0, 0, true, u""_s},
    {7, "Label57", Kind::Label, u"20. HÁBITOS"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "hab_tabagista", Kind::Check, u"Tabagista"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "hab_ex_tabagista", Kind::Check, u"Ex-tabagista"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "hab_exercicio_fisico", Kind::Check, u"Faz atividade física regularmente"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "hab_sedentario", Kind::Check, u"Sedentário"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "Label54", Kind::Label, u"21. O PACIENTE ESTAVA FAZENDO USO DE"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "medic_conc_anti_hip", Kind::Check, u"Anti-hipertensivos  (qual?)"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "medic_conc_anti_hip_qual", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {7, "medic_conc_anti_infl", Kind::Check, u"Anti-inflamatório   (qual?)"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "medic_conc_anti_infl_qual", Kind::Edit, u""_s, {}, "", true, 0, 0, true, u""_s},
    {7, "Label55", Kind::Label, u"22. COMENTÁRIO"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "medic_conc_coment", Kind::Memo, u""_s, {}, "", true, 500, 0, true, u""_s},
    {7, "Button1", Kind::Button, u"Enviar dados"_s, {}, "", true, 0, 0, true, u""_s},
    {7, "Label29", Kind::Label, u"QUANTO AO USO DE MEDICAÇÕES CONCOMITANTES "_s, {}, "", true, 0, 0, true, u""_s},
};
// clang-format on

struct TabOrder
{
    // One-based tab number; tabOrder switches the tab control to index tab - 1 before walking it.
    int tab;
    // The expected focus sequence. The first enabled name receives focus, and each later enabled
    // name must follow after exactly one Tab press.
    QStringList names;
};

// Focus order of each tab as designed, disabled controls included (they are skipped while
// disabled).
const std::vector<TabOrder> kTabOrders = {
    {1, {"termo_aceite"}},
    {2,
     {"crm",
      "medicosus",
      "qualinstituicao",
      "medicoconv",
      "medicopart",
      "medico",
      "medicotelefone",
      "medicoemail",
      "paciente_cpf",
      "nome_paciente",
      "datanascimento",
      "sexo_genero",
      "cor_raca",
      "nome_mae",
      "paciente_cidade_moradia",
      "paciente_estado_moradia",
      "paciente_regiao_moradia",
      "atendido_pelo_sus",
      "atendido_pelo_convenio",
      "atendido_pelo_particular",
      "paciente_varnel_sim",
      "paciente_varnel_nao",
      "btnCancelar"}},
    {3,
     {"diagnostico_esclerose_multipla", "diagnostico_espectro_deosrdens", "DiagnosticoOutros",
      "diagnostico_outros_desc", "data_inicio_doenca_neuro", "teste_covid_nao_realizadp",
      "teste_covid_colhida", "data_coleta_vodav19_pcr", "data_coleta_vodav19_sorologia",
      "teste_covid_sorologia", "teste_covid_PCR", "teste_covid_nao_realizado_obs",
      "teste_covid_sorologia_resultado", "teste_covid_PCR_resultado", "teste_H1N1",
      "teste_influenzaA", "teste_influenzaB", "teste_outros", "teste_outros_desc"}},
    {4,
     {"usava_dmd_acet_glat",
      "usava_dmd_fingol",
      "usava_dmd_predn",
      "usava_dmd_sim",
      "usava_dmd_nao",
      "usava_dmd_metilp",
      "usava_dmd_tecf",
      "usava_dmd_alemt",
      "usava_dmd_beta_im",
      "usava_dmd_micof_mof",
      "usava_dmd_terif",
      "usava_dmd_beta_sc",
      "usava_dmd_ritux",
      "usava_dmd_nataliz",
      "usava_dmd_outros",
      "usava_dmd_outros_desc",
      "Dmd_mantida_periodo_epid_sim",
      "dmd_suspensa_est_grip_sim",
      "dmd_suspensa_est_grip_nao",
      "usava_dmd_ocrevus",
      "usava_dmd_plasm",
      "usava_dmd_azatioprina",
      "usava_dmd_imunog",
      "usava_dmd_vitamina_D"}},
    {5,
     {"est_grip_assintomatico",
      "Est_grip_febre",
      "Est_grip_calafrio",
      "est_grip_coriza",
      "Est_grip_cefaleia",
      "est_grip_diarreia",
      "est_grip_dispneia",
      "est_grip_fadiga",
      "Est_grip_mialgia",
      "Est_grip_artralgia",
      "Est_grip_pneumo_s_complic",
      "Est_grip_pneumo_grave",
      "Est_grip_sara",
      "Est_grip_sepse",
      "Est_grip_choq_sept",
      "Est_grip_disfuncao",
      "est_grip_saturacao",
      "est_grip_dor_garganta",
      "est_grip_dor_abdominal",
      "Est_grip_tosse_seca",
      "Est_grip_linfop",
      "Est_grip_infart_gang",
      "Est_grip_trat_domic",
      "Est_grip_trat_hosp",
      "Est_grip_trat_hosp_uti",
      "Est_grip_trat_metilp",
      "Est_grip_agrav_doenca",
      "Est_grip_doenca_base",
      "Est_grip_obito",
      "Est_grip_outros",
      "Est_grip_outros_desc",
      "data_ini_sint_grip",
      "Tempo_duracao_vodav19",
      "Quad_clin_doenca_neuro_inalt_sim",
      "Quad_clin_doenca_neuro_inalt_nao",
      "Agrav_sint_previos_ou_novos_tip_doenca_base_sim",
      "Agrav_sint_previos_ou_novos_tip_doenca_base_nao",
      "Sint_novos_nao_tip_doenca_base_sim",
      "Sint_novos_nao_tip_doenca_base_nao",
      "Sint_novos_nao_tip_doenca_base_qual"}},
    {6,
     {"Padrao_img_tip_doenca_base_desc", "res_per_infec_hemog_lt", "res_per_infec_hemog_m",
      "res_per_infec_hemog_Plaq", "res_per_infec_imunof_ltcd4", "res_per_infec_imunof_ltcd8",
      "res_per_infec_imunof_ltcd19", "res_per_infec_imunog_lgg", "res_per_infec_imunog_lga",
      "res_per_infec_imunog_lgm", "tomo_alt_desc_padrao", "Padrao_img_tip_doenca_base_sim",
      "Padrao_img_tip_doenca_base_nao"}},
    {7,
     {"morb_outras_qual",
      "medic_conc_anti_hip_qual",
      "medic_conc_anti_infl_qual",
      "medic_conc_coment",
      "Button1",
      "medic_conc_anti_hip",
      "medic_conc_anti_infl",
      "morb_has",
      "morb_dm",
      "morb_dislipdemia",
      "morb_doenca_cardio",
      "morb_doenca_cereb",
      "morb_doenca_pulmonar",
      "morb_doenca_renal",
      "morb_doenca_hepatica",
      "morb_imuno",
      "morb_infeccao",
      "morb_neoplasia",
      "morb_outras",
      "hab_tabagista",
      "hab_ex_tabagista",
      "hab_exercicio_fisico",
      "hab_sedentario"}},
};

// The date each Date row shows on a freshly built form, shown as "19/03/2020" day first. dateField
// restores it before its own checks.
const QDate kDesignDate(2020, 3, 19);

// qobject_cast returns null for a widget of another class, and the pointer converts to bool, so
// the result is true only when the widget is that kind or derives from it. nothingUnlisted calls
// it once per kind for each widget, so a widget matching several kinds is still recorded once.
bool isKind(const QWidget* w, Kind kind)
{
    // Every enumerator has a case; the return after the switch only runs for a value cast from
    // outside the enum.
    switch (kind) {
    case Kind::Edit:
        return qobject_cast<const QLineEdit*>(w);
    case Kind::Memo:
        return qobject_cast<const TMemo*>(w);
    case Kind::Check:
        return qobject_cast<const QCheckBox*>(w);
    case Kind::Radio:
        return qobject_cast<const QRadioButton*>(w);
    case Kind::Combo:
        return qobject_cast<const QComboBox*>(w);
    case Kind::Date:
        return qobject_cast<const TDateEdit*>(w);
    case Kind::Label:
        return qobject_cast<const QLabel*>(w);
    case Kind::Button:
        return qobject_cast<const QPushButton*>(w);
    case Kind::Group:
        return qobject_cast<const QGroupBox*>(w);
    }
    return false;
}

// The casts are tried in order and the first match wins. QAbstractButton covers check boxes, radio
// buttons and push buttons alike, while a QGroupBox is not a button and reaches the title branch.
// A widget matching none yields an empty string.
QString textOf(const QWidget* w)
{
    if (auto* x = qobject_cast<const QLineEdit*>(w))
        return x->text();
    // The memo branch: a QPlainTextEdit reports its whole plain content, line breaks included.
    if (auto* x = qobject_cast<const QPlainTextEdit*>(w))
        return x->toPlainText();
    if (auto* x = qobject_cast<const QAbstractButton*>(w))
        return x->text();
    // currentText is empty while currentIndex is -1, which inventory checks as well, so the text
    // field of combo rows is empty.
    if (auto* x = qobject_cast<const QComboBox*>(w))
        return x->currentText();
    if (auto* x = qobject_cast<const QLabel*>(w))
        return x->text();
    if (auto* x = qobject_cast<const QGroupBox*>(w))
        return x->title();
    return {};
}

} // namespace

// Each test function gets a new form from init and loses it in cleanup, so state left by one test
// never reaches the next. inventory, groupBoxes and tabOrder are data driven from the tables
// above; the rest drive one control each through real key or mouse events.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any form is built.
    void initTestCase();
    // Runs before every test function and before every data row, so each inventory row sees a form
    // as constructed.
    void init();
    // Runs after every test function and data row, tearing down what init built.
    void cleanup();

    // Checks title, size, window buttons, tab titles and pages, and that every page fits the
    // design size once shown.
    void window();
    void inventory_data();
    void inventory();
    // Proves the inventory is complete: no extra control of a listed kind and no stray button
    // group.
    void nothingUnlisted();
    void groupBoxes_data();
    void groupBoxes();
    void tabOrder_data();
    void tabOrder();
    // A radio button and the record id that the Tab key skips, and the radio still taking a mouse
    // click.
    void mouseOnlyRadio();
    // The CRM field raising letters to capitals as they are typed, without moving the cursor.
    void crmTypesCapitals();
    // The 500-character limit of both memos for typing and pasting, and its absence for text set
    // by program.
    void memoLimit();
    void dateField();
    void stateListShowsTenRows();

private:
    // Owns the form under test; replaced in init and released in cleanup.
    std::unique_ptr<TForm_KSN_Vodav19> m_form;
};

// The expected date texts in this file, such as "19/03/2020" and "02/04/2020", are written day
// first, so the locale is pinned once before any form exists.
void TestMainWindow::initTestCase()
{
    PinBrazilianLocale();
}

void TestMainWindow::init()
{
    // A fresh form for each test, owned by m_form.
    m_form = std::make_unique<TForm_KSN_Vodav19>();
    // The global form pointer is aimed at the instance under test for as long as this test runs.
    Form_KSN_Vodav19 = m_form.get();
}

void TestMainWindow::cleanup()
{
    // The global is cleared before the form is destroyed, so it never points at a deleted object,
    // not even briefly.
    Form_KSN_Vodav19 = nullptr;
    // Destroys the form and with it every child widget and button group.
    m_form.reset();
}

void TestMainWindow::window()
{
    TForm_KSN_Vodav19& f = *m_form;
    // Checked before showing, so these are the values the form is constructed with.
    QCOMPARE(f.windowTitle(), u"Quilvane KSN COVID-19"_s);
    // The design size, 825 by 655; it is checked again after the window is shown.
    QCOMPARE(f.size(), QSize(825, 655));
    const Qt::WindowFlags flags = f.windowFlags();
    // Close and minimize buttons must be offered while maximize must not, even though the window
    // can still be resized by program below.
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    // The design selects the identification tab; start-up moves to the consent tab.
    QCOMPARE(f.TabControl1->currentWidget(), f.TabItem2);
    // Tab titles in index order: index 0 is the consent tab, index 6 the comorbidities tab.
    const QStringList titles = {u"Consentimento"_s, u"Identificação"_s, u"Diagnóstico"_s, u"DMD"_s,
                                u"Sintomas"_s,      u"Exames"_s,        u"Comorbidades"_s};
    // Exactly seven tabs, so the loop below stays within all three lists.
    QCOMPARE(f.TabControl1->count(), 7);
    // The pages in order; TabItem1 must be the widget at index 0, and so on up to TabItem7 at
    // index 6.
    const QList<QWidget*> pages = {f.TabItem1, f.TabItem2, f.TabItem3, f.TabItem4,
                                   f.TabItem5, f.TabItem6, f.TabItem7};
    // Each tab's Rectangle frame must have the page itself as its direct parent, not merely sit
    // somewhere below it.
    const QList<QFrame*> rects = {f.Rectangle1, f.Rectangle2, f.Rectangle3, f.Rectangle4,
                                  f.Rectangle5, f.Rectangle6, f.Rectangle7};
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(f.TabControl1->tabText(i), titles[i]);
        QCOMPARE(f.TabControl1->widget(i), pages[i]);
        QCOMPARE(rects[i]->parentWidget(), pages[i]);
    }

    // Every tab's content fits the design size, so nothing is clipped.
    f.show();
    // Waits until the window is mapped, so layouts have run and the sizes read below are the real
    // ones.
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // Showing must not grow the window: its layout asks for no more than the design size.
    QCOMPARE(f.size(), QSize(825, 655));
    // The minimum size hint of the whole window must fit within 825 by 655, in both directions.
    QVERIFY(f.minimumSizeHint().width() <= 825);
    QVERIFY(f.minimumSizeHint().height() <= 655);
    // The current page's size after layout is taken as the room each page gets, since all pages
    // share the tab control's page area.
    const QSize area = f.TabControl1->currentWidget()->size();
    for (QWidget* page : pages) {
        const QSize need = page->minimumSizeHint();
        // Each page's minimum size hint must fit that room in width and height; a failure names
        // the page.
        QVERIFY2(need.width() <= area.width() && need.height() <= area.height(),
                 qPrintable(page->objectName()));
    }
    f.resize(1000, 760); // resizable, the tab control follows
    // Equal sizes mean the tab control fills the whole window, with no margin and no other widget
    // beside it.
    QCOMPARE(f.TabControl1->size(), QSize(1000, 760));
}

// Each row carries only an index into kControls and is named after the control, so a failure
// report names the control at fault.
void TestMainWindow::inventory_data()
{
    QTest::addColumn<int>("index");
    // One row per table entry; the cast matches QTest's int column.
    for (int i = 0; i < int(kControls.size()); ++i)
        QTest::newRow(kControls[size_t(i)].name) << i;
}

void TestMainWindow::inventory()
{
    // The row's index into kControls; all expected values come from that entry.
    QFETCH(int, index);
    const Control& c = kControls[size_t(index)];
    TForm_KSN_Vodav19& f = *m_form;
    // Same page order as in window(): position tab - 1 holds the page for tab number tab.
    const QList<QWidget*> pages = {f.TabItem1, f.TabItem2, f.TabItem3, f.TabItem4,
                                   f.TabItem5, f.TabItem6, f.TabItem7};

    // findChild searches every descendant of the form by objectName, so the control may sit at any
    // depth, inside group boxes included.
    auto* w = f.findChild<QWidget*>(QLatin1String(c.name));
    QVERIFY(w);
    // The control must be somewhere below its page, at any depth, not necessarily a direct child.
    QVERIFY(pages[c.tab - 1]->isAncestorOf(w));
    // The widget must be of the listed class, checked through isKind.
    QVERIFY(isKind(w, c.kind));
    // A Date row is checked by its date and its formatted text rather than by textOf. The form is
    // never shown here, so this is the state as constructed.
    if (c.kind == Kind::Date) {
        auto* d = static_cast<TDateEdit*>(w);
        QCOMPARE(d->Date(), kDesignDate);
        QCOMPARE(d->Text(), u"19/03/2020"_s);
    } else {
        QCOMPARE(textOf(w), c.text);
    }
    // For a combo, the items must match in content and in order, and nothing may be selected yet:
    // index -1.
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(items, c.items);
        QCOMPARE(combo->currentIndex(), -1);
    }
    // Check boxes, radio buttons and push buttons all start unchecked.
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        QVERIFY(!button->isChecked());

    auto* radio = qobject_cast<QRadioButton*>(w);
    if (radio) {
        // A radio must belong to a button group; a null group fails here.
        QButtonGroup* group = radio->group();
        QVERIFY(group);
        // The group is named after the row's group field, and it must be exclusive so that one
        // answer excludes the other.
        QCOMPARE(group->objectName(), QLatin1String(c.group));
        QVERIFY(group->exclusive());
        // The group must be a descendant of the form under that same name, and the very object the
        // button belongs to.
        QCOMPARE(f.findChild<QButtonGroup*>(QLatin1String(c.group)), group);
    }

    // Compared with the design's enabled flag; for example ID, btnCancelar and the sorologia and
    // PCR controls start disabled.
    QCOMPARE(w->isEnabled(), c.enabled);
    // The design's limit holds for typing only: QLineEdit's own would also cut a loaded text.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // The design limit is what TypingLimit reports for this edit.
        QCOMPARE(TypingLimit(edit), c.maxLength);
        // 32767 is QLineEdit's own default, so the edit itself places no limit beyond Qt's usual
        // one.
        QCOMPARE(edit->maxLength(), 32767);
    }
    // A memo enforces its limit itself; memoLimit shows that typing and pasting are cut while text
    // set by program is not.
    if (auto* memo = qobject_cast<TMemo*>(w))
        QCOMPARE(memo->maxLength(), c.maxLength);
    // An absent Tag property reads as 0, so rows with tag 0 pass whether or not the property
    // exists.
    QCOMPARE(w->property("Tag").toInt(), c.tag);
    // isHidden is the widget's own hide flag; isVisible would be false for every control because
    // the form is not shown.
    QCOMPARE(!w->isHidden(), c.visible);
    // Empty for each row except btnCancelar.
    QCOMPARE(w->toolTip(), c.hint);
}

// Two directions: every listed name must be found, and every widget of a listed kind must be
// listed. Widgets of other kinds are tolerated, provided they carry no Tag property.
void TestMainWindow::nothingUnlisted()
{
    // No control beyond the list, and no marker on anything unlisted.
    QSet<QString> listed;
    // The set of names the design inventory expects.
    for (const Control& c : kControls)
        listed.insert(QLatin1String(c.name));
    QSet<QString> found;
    // Every widget below the tab control is visited, recursively, including internal ones. Any of
    // them that is of one of the listed kinds counts as found, so a helper label or edit inside a
    // composite control would also need a row.
    for (QWidget* w : m_form->TabControl1->findChildren<QWidget*>()) {
        // The same widget may match more than one kind; the set records its name once.
        for (Kind k : {Kind::Edit, Kind::Memo, Kind::Check, Kind::Radio, Kind::Combo, Kind::Date,
                       Kind::Label, Kind::Button, Kind::Group}) {
            if (isKind(w, k))
                found.insert(w->objectName());
        }
        // An unlisted widget must not have the Tag property at all: isValid is false only when it
        // was never set.
        if (!listed.contains(w->objectName()))
            QVERIFY2(!w->property("Tag").isValid(), qPrintable(w->objectName()));
    }
    // Equal sets mean nothing missing and nothing extra. A duplicated objectName would collapse
    // into one entry and pass unnoticed.
    QCOMPARE(found, listed);
    // Distinct group names across all radio rows; the rows name 12 groups, from atendimento to
    // padraoDoencaBase.
    QSet<QString> groups;
    for (const Control& c : kControls)
        if (c.kind == Kind::Radio)
            groups.insert(QLatin1String(c.group));
    // The form holds exactly as many button groups as the rows name. Together with inventory
    // checking each radio's group by name, no unused group can exist.
    QCOMPARE(m_form->findChildren<QButtonGroup*>().size(), groups.size());
}

// Each row names a group box, the controls that must lie inside it and the controls that must lie
// outside every group box.
void TestMainWindow::groupBoxes_data()
{
    // objectName of the QGroupBox under test.
    QTest::addColumn<QString>("box");
    // Controls that must be descendants of that box, at any depth.
    QTest::addColumn<QStringList>("inside");
    // Controls that must have no QGroupBox among their ancestors at all, not merely be outside
    // this one.
    QTest::addColumn<QStringList>("outside");

    // The workplace box holds the three checks and the institution field; the CRM and doctor name
    // stay outside any box.
    QTest::newRow("TRABALHA") << u"GroupBox1"_s
                              << QStringList{"medicosus", "qualinstituicao", "medicoconv",
                                             "medicopart"}
                              << QStringList{"crm", "medico"};
    // The three radios for how the patient was attended; nothing is required outside.
    QTest::newRow("atendido") << u"GroupBox2"_s
                              << QStringList{"atendido_pelo_sus", "atendido_pelo_convenio",
                                             "atendido_pelo_particular"}
                              << QStringList{};
    // The registry question stands above its untitled box.
    QTest::newRow("VARNEL") << u"GroupBox14"_s
                            << QStringList{"paciente_varnel_sim", "paciente_varnel_nao"}
                            << QStringList{"Label50"};
    // The diagnosis box holds both radios, the Outros check and its description; the onset date of
    // question 2 stands outside any box.
    QTest::newRow("question 1") << u"GroupBox3"_s
                                << QStringList{"diagnostico_esclerose_multipla",
                                               "diagnostico_espectro_deosrdens",
                                               "DiagnosticoOutros", "diagnostico_outros_desc"}
                                << QStringList{"data_inicio_doenca_neuro"};
    // Question 3's box holds both sample radios and every sorologia and PCR control, including
    // those that start disabled.
    QTest::newRow("question 3") << u"GroupBox5"_s << QStringList{"teste_covid_colhida",
                                                                 "teste_covid_sorologia",
                                                                 "teste_covid_sorologia_resultado",
                                                                 "data_coleta_vodav19_sorologia",
                                                                 "teste_covid_PCR",
                                                                 "teste_covid_PCR_resultado",
                                                                 "data_coleta_vodav19_pcr",
                                                                 "teste_covid_nao_realizadp",
                                                                 "teste_covid_nao_realizado_obs"}
                                << QStringList{};
    // All four virus radios and the free-text description sit in question 4's box.
    QTest::newRow("question 4") << u"GroupBox6"_s
                                << QStringList{"teste_H1N1", "teste_influenzaA", "teste_influenzaB",
                                               "teste_outros", "teste_outros_desc"}
                                << QStringList{};
    // The drug boxes are answered whatever question 5 says: they stand outside its box.
    QTest::newRow("question 5") << u"GroupBox7"_s << QStringList{"usava_dmd_sim", "usava_dmd_nao"}
                                << QStringList{"usava_dmd_acet_glat", "usava_dmd_outros_desc"};
    // Both answers of question 6 sit in its box, including the Não that the Tab key skips.
    QTest::newRow("question 6") << u"GroupBox8"_s
                                << QStringList{"Dmd_mantida_periodo_epid_sim",
                                               "Dmd_mantida_periodo_epi_nao"}
                                << QStringList{};
    // Both answers of question 7 sit in its box.
    QTest::newRow("question 7") << u"GroupBox9"_s
                                << QStringList{"dmd_suspensa_est_grip_sim",
                                               "dmd_suspensa_est_grip_nao"}
                                << QStringList{};
    // Question 12 has no box of its own.
    QTest::newRow("question 11") << u"GroupBox4"_s
                                 << QStringList{"Quad_clin_doenca_neuro_inalt_sim",
                                                "Quad_clin_doenca_neuro_inalt_nao"}
                                 << QStringList{"Agrav_sint_previos_ou_novos_tip_doenca_base_sim",
                                                "Agrav_sint_previos_ou_novos_tip_doenca_base_nao"};
}

// Reads one row: the box, the controls it must contain and the controls that must stay out of
// every box.
void TestMainWindow::groupBoxes()
{
    QFETCH(QString, box);
    QFETCH(QStringList, inside);
    QFETCH(QStringList, outside);
    // A widget with that name that is not a QGroupBox gives null and fails the next check.
    auto* group = m_form->findChild<QGroupBox*>(box);
    QVERIFY(group);
    // The box itself takes no focus, so the Tab key lands only on the controls within it.
    QVERIFY2(group->focusPolicy() == Qt::NoFocus, "a group box is no Tab stop");
    for (const QString& name : inside) {
        auto* w = m_form->findChild<QWidget*>(name);
        // A missing control and one outside the box both fail, named in the message.
        QVERIFY2(w && group->isAncestorOf(w), qPrintable(name));
    }
    for (const QString& name : outside) {
        auto* w = m_form->findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        // Walks the parent chain up to the window; a QGroupBox at any level fails the check.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            QVERIFY2(!qobject_cast<QGroupBox*>(p), qPrintable(name));
    }
}

// One row per tab, named "tab 1" to "tab 7".
void TestMainWindow::tabOrder_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("names");
    for (const TabOrder& t : kTabOrders)
        QTest::addRow("tab %d", t.tab) << t.tab << t.names;
}

// Walks the tab's focus chain with real Tab key presses and compares the stops with the designed
// order.
void TestMainWindow::tabOrder()
{
    QFETCH(int, tab);
    QFETCH(QStringList, names);
    TForm_KSN_Vodav19& f = *m_form;
    // Keyboard focus and Tab handling need the window shown and active, so the test waits for
    // both.
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Makes the tab's page current; widgets on hidden pages cannot take focus.
    f.TabControl1->setCurrentIndex(tab - 1);

    // Disabled controls are dropped, since Qt's focus chain passes over them. On tab 3, for
    // example, the six sorologia and PCR controls start disabled, leaving 13 of its 19 names; on
    // tab 1 only termo_aceite remains.
    QStringList expected;
    for (const QString& name : names) {
        const QWidget* w = f.findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        if (w->isEnabled())
            expected << name;
    }
    // Focus is placed on the first stop directly, as the Tab key would place it.
    f.findChild<QWidget*>(expected.first())->setFocus(Qt::TabFocusReason);
    // The walk starts with whatever actually holds focus, so a first stop that refused focus shows
    // up in the comparison.
    QStringList walked{QApplication::focusWidget()->objectName()};
    // One press per remaining stop: tab 3's 13 stops take 12 presses.
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    // The walked stops must equal the enabled names in order, with nothing between them.
    QCOMPARE(walked, expected);

    // Past the last stop the Tab key finds no other control of the tab before the first again.
    QWidget* page = f.TabControl1->currentWidget();
    // Up to three more presses. The loop ends once focus wraps back to the first stop; before
    // that, focus may pass through widgets outside the page, such as the tab bar, but never land
    // on another control of this page.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now->objectName() == expected.first())
            break;
        QVERIFY2(!page->isAncestorOf(now), qPrintable(now->objectName()));
    }
}

void TestMainWindow::mouseOnlyRadio()
{
    // The "Não" of question 6 and the record id take no Tab stop; the radio still takes a click.
    TForm_KSN_Vodav19& f = *m_form;
    // ClickFocus takes focus from a mouse click but not from the Tab key, which is why this radio
    // is missing from tab 4's walk.
    QCOMPARE(f.Dmd_mantida_periodo_epi_nao->focusPolicy(), Qt::ClickFocus);
    // The id field takes no focus at all and is not part of tab 2's walk.
    QCOMPARE(f.ID->focusPolicy(), Qt::NoFocus);
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // The radios live on tab 4; it must be current for them to be visible and take clicks.
    f.TabControl1->setCurrentWidget(f.TabItem4);
    QTest::mouseClick(f.Dmd_mantida_periodo_epi_nao, Qt::LeftButton);
    // A click checks the radio even though the Tab key never reaches it.
    QVERIFY(f.Dmd_mantida_periodo_epi_nao->isChecked());
    QTest::mouseClick(f.Dmd_mantida_periodo_epid_sim, Qt::LeftButton);
    QVERIFY(f.Dmd_mantida_periodo_epid_sim->isChecked());
    // Clicking Sim unchecks Não, as the exclusive group requires.
    QVERIFY(!f.Dmd_mantida_periodo_epi_nao->isChecked());
}

void TestMainWindow::crmTypesCapitals()
{
    TForm_KSN_Vodav19& f = *m_form;
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Focus goes to the CRM field before typing, as a user would give it.
    f.crm->setFocus();
    QTest::keyClicks(f.crm, u"12345-sp"_s);
    // Lower-case letters become capitals as typed; digits and the dash pass through unchanged.
    QCOMPARE(f.crm->text(), u"12345-SP"_s);
    // A letter typed in the middle stays where it was typed, cursor after it.
    f.crm->setCursorPosition(5);
    // Position 5 lies between "12345" and "-SP", so the x lands there as X.
    QTest::keyClicks(f.crm, u"x"_s);
    QCOMPARE(f.crm->text(), u"12345X-SP"_s);
    // The cursor sits just after the inserted letter at 6, not at the end of the text, so raising
    // the letter must not move it.
    QCOMPARE(f.crm->cursorPosition(), 6);
}

void TestMainWindow::memoLimit()
{
    TForm_KSN_Vodav19& f = *m_form;
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Both memos carry the 500-character limit and receive the same checks.
    for (TMemo* memo : {f.tomo_alt_desc_padrao, f.medic_conc_coment}) {
        // The memo's tab is made current so the memo is visible and receives the keys.
        f.TabControl1->setCurrentWidget(memo == f.tomo_alt_desc_padrao ? f.TabItem6 : f.TabItem7);
        memo->setFocus();
        // 498 characters set by program, which the limit lets through untouched.
        memo->setPlainText(QString(498, u'a'));
        memo->moveCursor(QTextCursor::End);
        // b makes 499 and c makes 500; d would make 501 and is refused.
        QTest::keyClicks(memo, u"bcd"_s);
        QCOMPARE(memo->toPlainText(), QString(498, u'a') + u"bc"_s);
        // A line break counts as a character, so at 500 the Return key adds nothing.
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(memo->toPlainText().size(), 500);

        // A paste is cut to what still fits; replacing a selection frees its room.
        memo->setPlainText(QString(495, u'a'));
        memo->moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(u"0123456789"_s);
        // 495 characters plus a 10-character paste would make 505, so only the first 5 fit:
        // "01234".
        memo->paste();
        QCOMPARE(memo->toPlainText(), QString(495, u'a') + u"01234"_s);
        memo->selectAll();
        // Replacing all 500 selected characters frees the whole room, so the full 10 characters
        // fit.
        memo->paste();
        QCOMPARE(memo->toPlainText(), u"0123456789"_s);

        // Text given by program is never cut.
        memo->setPlainText(QString(600, u'z'));
        // 600 characters set by program stay 600, above the 500 limit.
        QCOMPARE(memo->toPlainText().size(), 600);
    }
}

void TestMainWindow::dateField()
{
    TForm_KSN_Vodav19& f = *m_form;
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // The field under test lives on the symptoms tab, which must be current for it to take focus
    // and keys.
    f.TabControl1->setCurrentWidget(f.TabItem5);
    // The onset date of the infection, enabled in the design.
    TDateEdit* d = f.data_ini_sint_grip;
    // Start-up has cleared the field already; give it its design text again.
    d->SetDate(kDesignDate);
    // Only emissions after this point count; the SetDate just above is not part of the total.
    QSignalSpy changed(d, &TDateEdit::Changed);

    // Clearing empties the text and keeps the date.
    d->SetText(QString());
    // Clearing empties the text only; the date is held apart from it.
    QCOMPARE(d->Text(), QString());
    QCOMPARE(d->Date(), kDesignDate);
    // The clear is the first emission. By the end, three are counted: the clear, and two more
    // across the SetDate below and the calendar pick.
    QCOMPARE(changed.size(), 1);

    d->SetDate(QDate(2020, 4, 2));
    // The text follows the new date, day first: 2 April 2020 reads "02/04/2020".
    QCOMPARE(d->Text(), u"02/04/2020"_s);

    // A date picked in the drop-down calendar becomes the field's date and text.
    d->setFocus();
    // F4 on the focused field opens the drop-down calendar.
    QTest::keyClick(d, Qt::Key_F4);
    QVERIFY(d->IsCalendarShown());
    // The calendar opens on the field's current date.
    QCOMPARE(d->Calendar()->selectedDate(), QDate(2020, 4, 2));
    d->Calendar()->setSelectedDate(QDate(2020, 5, 17));
    // The calendar's internal table takes the Return key that confirms the selected date.
    auto* view = d->Calendar()->findChild<QTableView*>();
    QVERIFY(view);
    QTest::keyClick(view, Qt::Key_Return);
    // Confirming a date also closes the drop-down.
    QVERIFY(!d->IsCalendarShown());
    QCOMPARE(d->Date(), QDate(2020, 5, 17));
    // The picked date and its day-first text, "17/05/2020", both reach the field.
    QCOMPARE(d->Text(), u"17/05/2020"_s);
    QCOMPARE(changed.size(), 3);

    // A disabled field opens no calendar.
    f.data_coleta_vodav19_pcr->ShowCalendar();
    // The PCR date field is disabled in the design, so asking it for its calendar leaves it
    // closed.
    QVERIFY(!f.data_coleta_vodav19_pcr->IsCalendarShown());
}

void TestMainWindow::stateListShowsTenRows()
{
    // The state list is drawn by Qt itself and scrolls ten codes at a time, whatever the style
    // would do with a native-looking menu.
    TForm_KSN_Vodav19& f = *m_form;
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // The state list is on the identification tab, which must be current for the popup to open on
    // screen.
    f.TabControl1->setCurrentWidget(f.TabItem2);
    // The 27 state codes make the list longer than ten rows, so it has to scroll.
    QComboBox* combo = f.paciente_estado_moradia;
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    // QTRY_VERIFY keeps polling until the popup's view is visible, since it may appear after a
    // delay.
    QTRY_VERIFY(view->isVisible());
    const int rowHeight = view->sizeHintForRow(0);
    QVERIFY(rowHeight > 0);
    // Integer division: with rows 20 pixels high, a viewport of 200 to 219 pixels gives 10, so
    // exactly ten whole rows are shown.
    QCOMPARE(view->viewport()->height() / rowHeight, 10);
    // The popup is closed before cleanup destroys the form.
    combo->hidePopup();
}

VODAV19_WIDGET_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
