#pragma once

#include "ui_uVodav19.h"

#include "model/uClassVodav19.h"
#include "platform/RestComponents.h"
#include "registry/RegistryOperations.h"

#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>

// The version this build carries: shown on the consent tab and compared with the one the
// registry announces.
inline const QString VersaoAplicacao = QStringLiteral("1.1.0");

// The application's single window: seven tabs in which the doctor fills in one case record per
// patient. Every control of the design is a public member under its design name.
class TForm_KSN_Vodav19 : public QWidget, public Ui::TForm_KSN_Vodav19
{
    Q_OBJECT

public:
    explicit TForm_KSN_Vodav19(QWidget* parent = nullptr);

    // Start-up work, run when the window is first shown.
    void FormShow(QObject* Sender);
    // Key released anywhere in the window; nothing to do.
    void FormKeyUp(QObject* Sender, int& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift);

    // Consent gate: clicks on the headers of tabs 2 to 7.
    bool VerificaTermo();
    void TabItem2Click(QObject* Sender);
    void TabItem3Click(QObject* Sender);
    void TabItem4Click(QObject* Sender);
    void TabItem5Click(QObject* Sender);
    void TabItem6Click(QObject* Sender);
    void TabItem7Click(QObject* Sender);

    // --- Registry server: components, version check, doctor lookup ---

    // The components of every exchange; children of the window.
    TRESTClient* RESTClient1 = nullptr;
    TRESTRequest* RESTRequest1 = nullptr;
    TRESTResponse* RESTResponse1 = nullptr;
    THTTPBasicAuthenticator* HTTPBasicAuthenticator1 = nullptr;

    // The record of the operation under way; empty between operations.
    std::unique_ptr<TVodav19> Paciente;

    // Base address, user and password of the registry account.
    void SetRegistrySettings(const RegistrySettings& settings);
    // What ends the process when the version check refuses to go on. Must not return in a real
    // run; tests put a step of their own that records the end.
    void SetProcessEnd(std::function<void()> end);

    // True when this version may run. Any failure of the exchange counts as yes.
    bool ValidaVersao();

    void crmExit(QObject* Sender);
    // Fills or clears the doctor's details; true when the answer names a CRM.
    bool PesquisaMedico(const QString& crmText);
    void CarregaMedico(TVodav19* record);

    // --- Saving the case record ---

    // "Enviar dados": builds the record from every input, logs the operation, then inserts or
    // updates the record on the registry server.
    void Button1Click(QObject* Sender);
    // True when a CRM and a CPF are given; otherwise tells the user and focuses the field.
    bool ValidaDados();
    // Where the save takes the computer's name from; tests put a query of their own.
    void SetComputerNameQuery(std::function<QString()> query);

    // --- Patient lookup and loading ---

    void paciente_cpfExit(QObject* Sender);
    // Looks the CPF up and loads or refuses the answer's record; its id, 0 without a record.
    qint32 PesquisaPaciente(const QString& aCPF);
    void CarregaFormulario(TVodav19* record);

    // --- Dependent-field rules and clearing ---

    // Rules that keep the dependent controls in step with the answers they depend on; each
    // reads its controlling control, whichever control raised the event.
    void est_grip_assintomaticoChange(QObject* Sender);
    void teste_covid_colhidaChange(QObject* Sender);
    void teste_covid_sorologiaChange(QObject* Sender);
    void teste_covid_PCRChange(QObject* Sender);
    void Sint_novos_nao_tip_doenca_base_simChange(QObject* Sender);
    // Attached to no event.
    void Sint_novos_nao_tip_doenca_base_simClick(QObject* Sender);
    void Sint_novos_nao_tip_doenca_base_naoClick(QObject* Sender);
    void teste_covid_negativoChange(QObject* Sender);

    // Empties the patient's inputs; the doctor and the consent stay for the next patient.
    void LimpaTela();
    void btnCancelarClick(QObject* Sender);

    // --- Input masks and date checks ---

    // Digits only (Backspace too) in the CPF, both dates and the duration in days.
    void datanascimentoKeyDown(QObject* Sender, int& Key, QChar& KeyChar,
                               Qt::KeyboardModifiers Shift);
    void paciente_cpfKeyDown(QObject* Sender, int& Key, QChar& KeyChar,
                             Qt::KeyboardModifiers Shift);
    // Separators appended while the doctor types: dd/mm/yyyy, mm/yyyy, ddd.ddd.ddd-dd.
    void datanascimentoKeyUp(QObject* Sender, int& Key, QChar& KeyChar,
                             Qt::KeyboardModifiers Shift);
    void data_inicio_doenca_neuroKeyUp(QObject* Sender, int& Key, QChar& KeyChar,
                                       Qt::KeyboardModifiers Shift);
    void paciente_cpfKeyUp(QObject* Sender, int& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift);
    // Refuse an impossible or future date and keep the doctor in the field.
    void datanascimentoExit(QObject* Sender);
    void data_inicio_doenca_neuroExit(QObject* Sender);
    // Kept from an earlier design: no control uses them.
    void Edit2Change(QObject* Sender);
    void Mudanca_da_Hora(QLineEdit* Edit);

protected:
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool m_shown = false;
    // Buttons that are Tab stops by design.
    QSet<const QWidget*> m_tabStops;

    // Consent gate: a click on a tab header runs that tab's handler; every other change of tab
    // the doctor makes asks the gate too.
    void TabHeaderClick(int index);
    void TabChangedByUser(int index);
    // After a refused exit: the field's tab comes back (the doctor may have left by a tab
    // header) and the field gets the focus once the current event is done.
    void ReturnToRefusedField(QWidget* field);

    // --- Registry server ---
    void SetUpRegistry();
    std::unique_ptr<RegistryOperations> m_registry;
    std::function<void()> m_processEnd;

    // --- Saving the case record ---
    void SetUpSave();
    void ShowSaveNotice(const QString& message);
    std::function<QString()> m_computerName;

    // --- Patient lookup and loading ---
    void SetUpPatientLookup();

    // --- Dependent-field rules and clearing ---
    void SetUpDependentRules();
    // The serology (Tag 3) and PCR (Tag 4) rules: the test's date and result follow its box.
    void TestDoneRule(int tag, bool done);

    // --- Input masks and date checks ---
    void SetUpInputMasks();
};

// The one main window, created by the program's entry.
extern TForm_KSN_Vodav19* Form_KSN_Vodav19;
