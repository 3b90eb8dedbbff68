#include "forms/uVodav19.h"

#include "forms/FormBinding.h"
#include "forms/InputMasks.h"
#include "forms/InputState.h"
#include "forms/TagWalk.h"
#include "lib/uLibVodav19.h"
#include "lib/uLibVodav19Gui.h"
#include "lib/uVodav19MessageBox.h"
#include "model/Json.h"
#include "model/uClassVodav19JsonString.h"
#include "model/uClassVodav19Sistema.h"
#include "platform/DateConvert.h"
#include "platform/Exceptions.h"
#include "platform/TextTrim.h"
#include "widgets/EventAdapters.h"
#include "widgets/TypingLimit.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTabBar>
#include <QValidator>
#include <functional>
#include <utility>

#include <cstdio>
#include <cstdlib>

TForm_KSN_Vodav19* Form_KSN_Vodav19 = nullptr;

namespace {

// The CRM is kept in capitals whatever the doctor types; the validator edits the text in place,
// so the cursor stays where it was.
class UpperCaseValidator final : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        const QString upper = input.toUpper();
        if (upper.size() != input.size())
            pos = qMin(int(upper.size()), pos + int(upper.size() - input.size()));
        input = upper;
        return Acceptable;
    }
};

} // namespace

TForm_KSN_Vodav19::TForm_KSN_Vodav19(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(825, 655);
    crm->setValidator(new UpperCaseValidator(crm));
    LimitTypingAsDesigned(this);
    // A title of blanks only cannot be kept in the design file.
    GroupBox14->setTitle(QString(70, u' '));
    OnFirstShown(this, [this] { FormShow(this); });
    OnKeyUp(this, [this](QObject* Sender, int& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift) {
        FormKeyUp(Sender, Key, KeyChar, Shift);
    });
    OnUserTabChange(
        TabControl1, [this](int index) { TabHeaderClick(index); },
        [this](int index) { TabChangedByUser(index); });

    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (button->focusPolicy() & Qt::TabFocus)
            m_tabStops.insert(button);
    }

    SetUpRegistry();
    SetUpSave();
    SetUpPatientLookup();
    SetUpDependentRules();
    SetUpInputMasks();
}

// Tab visits every radio button of a group in the designed order, as it does every other
// control. Qt treats an exclusive group as one stop and takes the Tab stop from the other buttons
// of the group whenever one gets the focus, so the stops are the ones the design gave.
bool TForm_KSN_Vodav19::focusNextPrevChild(bool next)
{
    QWidget* start = focusWidget();
    if (!start || !isAncestorOf(start))
        return QWidget::focusNextPrevChild(next);
    for (QWidget* w = next ? start->nextInFocusChain() : start->previousInFocusChain(); w != start;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        const bool stop = m_tabStops.contains(w) ||
                          (!qobject_cast<QAbstractButton*>(w) && (w->focusPolicy() & Qt::TabFocus));
        if (stop && w->isVisibleTo(this) && w->isEnabled() && !w->focusProxy() && isAncestorOf(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void TForm_KSN_Vodav19::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    if (const QScreen* scr = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(scr->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TForm_KSN_Vodav19::FormShow(QObject* /*Sender*/)
{
    lblVersao->setText(QStringLiteral("Versão: ") + VersaoAplicacao);

    // What the doctor types or clicks while the check waits would act on the consent tab that
    // opens after it.
    bool valid = true;
    WithoutInput(this, [this, &valid] { valid = ValidaVersao(); });
    if (!valid) {
        m_processEnd();
        return;
    }

    TabControl1->setCurrentWidget(TabItem1);

    LimpaTela();
}

void TForm_KSN_Vodav19::FormKeyUp(QObject* /*Sender*/, int& /*Key*/, QChar& /*KeyChar*/,
                                  Qt::KeyboardModifiers /*Shift*/)
{}

// Consent gate and tab navigation.

void TForm_KSN_Vodav19::TabHeaderClick(int index)
{
    QWidget* tab = TabControl1->widget(index);
    if (tab == TabItem2)
        TabItem2Click(tab);
    else if (tab == TabItem3)
        TabItem3Click(tab);
    else if (tab == TabItem4)
        TabItem4Click(tab);
    else if (tab == TabItem5)
        TabItem5Click(tab);
    else if (tab == TabItem6)
        TabItem6Click(tab);
    else if (tab == TabItem7)
        TabItem7Click(tab);
}

void TForm_KSN_Vodav19::ReturnToRefusedField(QWidget* field)
{
    QWidget* tab = field;
    while (tab && TabControl1->indexOf(tab) < 0)
        tab = tab->parentWidget();
    // Queued ahead of the focus, so the field is on screen when its turn comes; a switch made by
    // the program asks no consent.
    if (tab) {
        QMetaObject::invokeMethod(
            this, [this, tab] { TabControl1->setCurrentWidget(tab); }, Qt::QueuedConnection);
    }
    ForceFocus(field);
}

void TForm_KSN_Vodav19::TabChangedByUser(int index)
{
    // Only a click moves the focus; the keys and the wheel leave it where they are, so the
    // doctor can go on through the tabs.
    if (index > 0)
        VerificaTermo();
}

bool TForm_KSN_Vodav19::VerificaTermo()
{
    if (termo_aceite->isChecked())
        return true;
    ApplicationShowMessage(
        QStringLiteral("É necessário aceitar o termo antes de começar a preencher os dados."),
        QStringLiteral("Termo de aceite"), QString(), QStringLiteral("Ok"));
    TabControl1->setCurrentIndex(0);
    return false;
}

void TForm_KSN_Vodav19::TabItem2Click(QObject* /*Sender*/)
{
    if (VerificaTermo())
        crm->setFocus();
}

void TForm_KSN_Vodav19::TabItem3Click(QObject* /*Sender*/)
{
    VerificaTermo();
}

void TForm_KSN_Vodav19::TabItem4Click(QObject* /*Sender*/)
{
    VerificaTermo();
}

void TForm_KSN_Vodav19::TabItem5Click(QObject* /*Sender*/)
{
    VerificaTermo();
}

void TForm_KSN_Vodav19::TabItem6Click(QObject* /*Sender*/)
{
    VerificaTermo();
}

void TForm_KSN_Vodav19::TabItem7Click(QObject* /*Sender*/)
{
    VerificaTermo();
}

// --- Registry server: components, version check, doctor lookup ---

void TForm_KSN_Vodav19::SetUpRegistry()
{
    RESTClient1 = new TRESTClient(this);
    RESTClient1->setObjectName(QStringLiteral("RESTClient1"));
    RESTRequest1 = new TRESTRequest(this);
    RESTRequest1->setObjectName(QStringLiteral("RESTRequest1"));
    RESTResponse1 = new TRESTResponse(this);
    RESTResponse1->setObjectName(QStringLiteral("RESTResponse1"));
    HTTPBasicAuthenticator1 = new THTTPBasicAuthenticator(this);
    HTTPBasicAuthenticator1->setObjectName(QStringLiteral("HTTPBasicAuthenticator1"));
    RESTClient1->SetAuthenticator(HTTPBasicAuthenticator1);
    RESTRequest1->SetClient(RESTClient1);
    RESTRequest1->SetResponse(RESTResponse1);
    m_registry = std::make_unique<RegistryOperations>(*RESTClient1, *RESTRequest1, *RESTResponse1,
                                                      *HTTPBasicAuthenticator1);

    // Nothing may run after the refusal; static objects are still finalised by exit().
    m_processEnd = [] {
        std::fflush(nullptr);
        std::exit(0);
    };

    OnExit(crm, [this] { crmExit(crm); });
}

void TForm_KSN_Vodav19::SetRegistrySettings(const RegistrySettings& settings)
{
    m_registry->SetSettings(settings);
}

void TForm_KSN_Vodav19::SetProcessEnd(std::function<void()> end)
{
    m_processEnd = std::move(end);
}

bool TForm_KSN_Vodav19::ValidaVersao()
{
    std::unique_ptr<TVodav19Sistema> sistema;
    try {
        sistema = m_registry->VersionRecord();
    } catch (const std::exception&) {
        // An unreachable or misbehaving server never stops the application here.
        return true;
    }
    if (!sistema)
        return true;

    if (sistema->GetValor() != VersaoAplicacao)
        ApplicationShowMessage(
            QStringLiteral("Essa versão está desatualizada, faça o download novamente."),
            QStringLiteral("Versão desatualizada"), QString(), QStringLiteral("Ok"));
    return !sistema->GetBloqueiaVersao();
}

void TForm_KSN_Vodav19::crmExit(QObject* /*Sender*/)
{
    if (PesquisaMedico(crm->text()))
        ForceFocus(paciente_cpf);
}

bool TForm_KSN_Vodav19::PesquisaMedico(const QString& crmText)
{
    if (crmText.isEmpty())
        return false;

    // Paciente is empty after the lookup, also when an error passes through.
    const auto release = qScopeGuard([this] { Paciente.reset(); });
    Paciente = m_registry->Doctor(crmText);
    CarregaMedico(Paciente.get());
    return Paciente && !Paciente->GetCRM().isEmpty();
}

void TForm_KSN_Vodav19::CarregaMedico(TVodav19* record)
{
    if (record && record->GetId() > 0) {
        medico->setText(record->GetMedico());
        medicoemail->setText(record->GetMedicoEmail());
        medicotelefone->setText(record->GetMedicoTelefone());
        medicosus->setChecked(record->GetMedicoSus());
        medicoconv->setChecked(record->GetMedicoConv());
        medicopart->setChecked(record->GetMedicoPart());
        qualinstituicao->setText(record->GetQualServico());
    } else {
        medico->clear();
        medicoemail->clear();
        medicotelefone->clear();
        medicosus->setChecked(false);
        medicoconv->setChecked(false);
        medicopart->setChecked(false);
        qualinstituicao->clear();
    }
}

// --- Saving the case record ---

void TForm_KSN_Vodav19::SetUpSave()
{
    m_computerName = [] { return GetLocalComputerName(); };
    connect(Button1, &QPushButton::clicked, this, Edge([this] { Button1Click(Button1); }));
}

void TForm_KSN_Vodav19::SetComputerNameQuery(std::function<QString()> query)
{
    m_computerName = std::move(query);
}

bool TForm_KSN_Vodav19::ValidaDados()
{
    const auto refuse = [this](const QString& message, const QString& caption, QWidget* field) {
        ApplicationShowMessage(message, caption, QString(), QStringLiteral("Ok"));
        TabControl1->setCurrentIndex(1);
        field->setFocus();
        return false;
    };
    if (TrimControls(crm->text()).isEmpty())
        return refuse(QStringLiteral("Atenção, informe o CRM!"), QStringLiteral("CRM"), crm);
    if (TrimControls(paciente_cpf->text()).isEmpty())
        return refuse(QStringLiteral("Atenção, informe o CPF!"), QStringLiteral("CPF"),
                      paciente_cpf);
    return true;
}

void TForm_KSN_Vodav19::Button1Click(QObject* /*Sender*/)
{
    // Paciente is empty after the save, whichever way it ends.
    const auto release = qScopeGuard([this] { Paciente.reset(); });
    if (!ValidaDados())
        return;

    Paciente = std::make_unique<TVodav19>();
    FillRecord(*this, *Paciente);
    Paciente->SetData_alteracao(TDateTime::Now());

    // An empty ID is a new patient; anything else updates the record it names.
    const QString idText = ID->text();
    const bool update = !idText.isEmpty();
    const QString record = TJson::ObjectToJsonString(*Paciente);

    RegistryStatus answer;
    {
        auto envelope = std::make_unique<TVodav19Json>();
        if (update) {
            envelope->Setoperacao(QStringLiteral("Update"));
            envelope->Setid_vodav19(IntegerOf(idText, -1));
        } else {
            envelope->Setoperacao(QStringLiteral("Insert"));
        }
        try {
            envelope->Setnomecomputador(m_computerName());
        } catch (...) {
            // The log goes without a computer name rather than stopping the save.
            envelope->Setnomecomputador(QString());
        }
        envelope->Setjsonstring(record);
        answer = m_registry->Save(*envelope, record, idText,
                                  [this, &record] { Memo1->setPlainText(record); });
    }

    // A record the server did not store must not cost the doctor the inputs.
    if (!answer.IsSuccess()) {
        ApplicationShowMessage(
            QStringLiteral("O registro não foi gravado pelo servidor (HTTP %1). Os dados continuam "
                           "na tela.")
                .arg(answer.Phrase()),
            QStringLiteral("Quilvane-KSN-Vodav19"), QString(), QStringLiteral("OK"));
        return;
    }
    if (answer.Code == 201)
        ShowSaveNotice(QStringLiteral("Registro incluído com sucesso!"));
    else if (answer.Code == 200)
        ShowSaveNotice(QStringLiteral("Registro Alterado com sucesso!"));

    // Ready for the next patient.
    LimpaTela();
    TabControl1->setCurrentIndex(1);
    paciente_cpf->setEnabled(true);
    btnCancelar->setEnabled(false);
    ForceFocus(paciente_cpf);
}

void TForm_KSN_Vodav19::ShowSaveNotice(const QString& message)
{
    // The window owns the box while it is shown; it goes when closed.
    auto box = std::make_unique<TfrmMessageBox>(this);
    frmMessageBox = box.get();
    FillMessageBox(*frmMessageBox, message, QStringLiteral("Quilvane-KSN-Vodav19"), QString(),
                   QStringLiteral("OK"));
    box->exec();
}

// --- Patient lookup and loading ---

void TForm_KSN_Vodav19::SetUpPatientLookup()
{
    OnExit(paciente_cpf, [this] { paciente_cpfExit(paciente_cpf); });
}

void TForm_KSN_Vodav19::paciente_cpfExit(QObject* /*Sender*/)
{
    const QString cpf = paciente_cpf->text();
    if (cpf.isEmpty())
        return;
    ID->clear();
    if (!ValidaCPF(cpf)) {
        ApplicationShowMessage(QStringLiteral("CPF Inválido!"), QStringLiteral("CPF"), QString(),
                               QStringLiteral("Ok"));
        ReturnToRefusedField(paciente_cpf);
        return;
    }
    // Locked before the request, so the lock stands whatever the lookup does.
    paciente_cpf->setEnabled(false);
    btnCancelar->setEnabled(true);
    PesquisaPaciente(cpf);
}

qint32 TForm_KSN_Vodav19::PesquisaPaciente(const QString& aCPF)
{
    if (aCPF.isEmpty())
        return 0;

    // Paciente is empty after the lookup, also when an error passes through.
    const auto release = qScopeGuard([this] { Paciente.reset(); });
    Paciente = m_registry->Patient(aCPF);
    CarregaFormulario(Paciente.get());
    return Paciente ? Paciente->GetId() : 0;
}

void TForm_KSN_Vodav19::CarregaFormulario(TVodav19* record)
{
    if (!record || record->GetId() <= 0)
        return;

    // A record belongs to the doctor whose CRM it carries; only a-z are compared without case.
    if (UpperAZ(record->GetCRM()) != UpperAZ(crm->text())) {
        ApplicationShowMessage(QStringLiteral("Esse paciente já foi cadastrado por outro médico."),
                               QStringLiteral("Paciente"), QString(), QStringLiteral("Ok"));
        paciente_cpf->setEnabled(true);
        btnCancelar->setEnabled(false);
        ReturnToRefusedField(paciente_cpf);
        return;
    }
    LoadRecord(*this, *record);
}

// --- Dependent-field rules and clearing ---

void TForm_KSN_Vodav19::SetUpDependentRules()
{
    connect(est_grip_assintomatico, &QCheckBox::toggled, this,
            Edge([this] { est_grip_assintomaticoChange(est_grip_assintomatico); }));
    connect(teste_covid_colhida, &QRadioButton::toggled, this,
            Edge([this] { teste_covid_colhidaChange(teste_covid_colhida); }));
    // "Amostra não colhida" runs the sample rule on the doctor's click only; the rule reads
    // "Amostra colhida", which the group unchecks (and so re-runs the rule) on that same click.
    OnUserClick(teste_covid_nao_realizadp,
                [this] { teste_covid_colhidaChange(teste_covid_nao_realizadp); });
    connect(teste_covid_sorologia, &QCheckBox::toggled, this,
            Edge([this] { teste_covid_sorologiaChange(teste_covid_sorologia); }));
    connect(teste_covid_PCR, &QCheckBox::toggled, this,
            Edge([this] { teste_covid_PCRChange(teste_covid_PCR); }));
    connect(Sint_novos_nao_tip_doenca_base_sim, &QRadioButton::toggled, this, Edge([this] {
                Sint_novos_nao_tip_doenca_base_simChange(Sint_novos_nao_tip_doenca_base_sim);
            }));
    connect(Sint_novos_nao_tip_doenca_base_nao, &QRadioButton::toggled, this, Edge([this] {
                Sint_novos_nao_tip_doenca_base_simChange(Sint_novos_nao_tip_doenca_base_nao);
            }));

    connect(btnCancelar, &QPushButton::clicked, this,
            Edge([this] { btnCancelarClick(btnCancelar); }));
}

namespace {

// The inputs of a test that the sample rules switch and clear: its box, result and date.
QWidget* TestInput(QObject* component)
{
    if (qobject_cast<QCheckBox*>(component) || qobject_cast<QComboBox*>(component) ||
        qobject_cast<TDateEdit*>(component))
        return static_cast<QWidget*>(component);
    return nullptr;
}

} // namespace

void TForm_KSN_Vodav19::est_grip_assintomaticoChange(QObject* /*Sender*/)
{
    const bool asymptomatic = est_grip_assintomatico->isChecked();
    ForEachTagged(this, {1}, [asymptomatic](QObject* component) {
        if (!qobject_cast<QCheckBox*>(component) && !qobject_cast<QLineEdit*>(component))
            return;
        auto* input = static_cast<QWidget*>(component);
        input->setEnabled(!asymptomatic);
        // Unchecking "Assintomático" gives nothing back.
        if (asymptomatic)
            ClearInput(input);
    });
}

void TForm_KSN_Vodav19::teste_covid_colhidaChange(QObject* /*Sender*/)
{
    const bool collected = teste_covid_colhida->isChecked();
    ForEachTagged(this, {2, 3, 4}, [collected](QObject* component) {
        // Only the test boxes are switched here; each test's date and result follow its box.
        if (auto* box = qobject_cast<QCheckBox*>(component))
            box->setEnabled(collected);
        // Unchecking a test box runs that test's rule before the walk goes on.
        if (QWidget* input = TestInput(component); input && !collected)
            ClearInput(input);
    });
}

void TForm_KSN_Vodav19::teste_covid_sorologiaChange(QObject* /*Sender*/)
{
    TestDoneRule(3, teste_covid_sorologia->isChecked());
}

void TForm_KSN_Vodav19::teste_covid_PCRChange(QObject* /*Sender*/)
{
    TestDoneRule(4, teste_covid_PCR->isChecked());
}

void TForm_KSN_Vodav19::TestDoneRule(int tag, bool done)
{
    ForEachTagged(this, {tag}, [done](QObject* component) {
        if (QWidget* input = TestInput(component)) {
            input->setEnabled(done);
            if (!done)
                ClearInput(input);
        }
    });
}

void TForm_KSN_Vodav19::Sint_novos_nao_tip_doenca_base_simChange(QObject* /*Sender*/)
{
    // What was typed stays, also while disabled, and is saved with the record.
    Sint_novos_nao_tip_doenca_base_qual->setEnabled(
        Sint_novos_nao_tip_doenca_base_sim->isChecked());
}

void TForm_KSN_Vodav19::Sint_novos_nao_tip_doenca_base_simClick(QObject* /*Sender*/)
{
    Sint_novos_nao_tip_doenca_base_qual->setEnabled(true);
    Label52->setEnabled(true);
}

void TForm_KSN_Vodav19::Sint_novos_nao_tip_doenca_base_naoClick(QObject* /*Sender*/)
{
    Sint_novos_nao_tip_doenca_base_qual->setEnabled(false);
    Label52->setEnabled(false);
}

void TForm_KSN_Vodav19::teste_covid_negativoChange(QObject* /*Sender*/) {}

void TForm_KSN_Vodav19::LimpaTela()
{
    for (const BoundControl& input : ClearOrder())
        ClearInput(ControlOf(*this, input));
}

void TForm_KSN_Vodav19::btnCancelarClick(QObject* /*Sender*/)
{
    // The window owns the box and releases it with itself.
    auto* box = new TfrmMessageBox(this);
    frmMessageBox = box;
    FillMessageBox(*frmMessageBox, QStringLiteral("Deseja cancelar as alterações?"),
                   QStringLiteral("Quilvane-KSN-Vodav19"), QStringLiteral("Sim"),
                   QStringLiteral("Não"));
    if (box->exec() != 1)
        return;

    LimpaTela();
    paciente_cpf->setEnabled(true);
    btnCancelar->setEnabled(false);
    paciente_cpf->setFocus();
}

// --- Input masks and date checks ---

void TForm_KSN_Vodav19::SetUpInputMasks()
{
    const auto bind = [this](auto handler) {
        return [this, handler](QObject* Sender, int& Key, QChar& KeyChar,
                               Qt::KeyboardModifiers Shift) {
            (this->*handler)(Sender, Key, KeyChar, Shift);
        };
    };
    OnKeyDown(paciente_cpf, bind(&TForm_KSN_Vodav19::paciente_cpfKeyDown));
    OnKeyUp(paciente_cpf, bind(&TForm_KSN_Vodav19::paciente_cpfKeyUp));
    OnKeyDown(datanascimento, bind(&TForm_KSN_Vodav19::datanascimentoKeyDown));
    OnKeyUp(datanascimento, bind(&TForm_KSN_Vodav19::datanascimentoKeyUp));
    OnKeyDown(data_inicio_doenca_neuro, bind(&TForm_KSN_Vodav19::datanascimentoKeyDown));
    OnKeyUp(data_inicio_doenca_neuro, bind(&TForm_KSN_Vodav19::data_inicio_doenca_neuroKeyUp));
    OnKeyDown(Tempo_duracao_vodav19, bind(&TForm_KSN_Vodav19::datanascimentoKeyDown));

    OnExit(datanascimento, [this] { datanascimentoExit(datanascimento); });
    OnExit(data_inicio_doenca_neuro,
           [this] { data_inicio_doenca_neuroExit(data_inicio_doenca_neuro); });
}

void TForm_KSN_Vodav19::datanascimentoKeyDown(QObject* /*Sender*/, int& /*Key*/, QChar& KeyChar,
                                              Qt::KeyboardModifiers /*Shift*/)
{
    KeepDigitsOnly(KeyChar);
}

void TForm_KSN_Vodav19::paciente_cpfKeyDown(QObject* /*Sender*/, int& /*Key*/, QChar& KeyChar,
                                            Qt::KeyboardModifiers /*Shift*/)
{
    KeepDigitsOnly(KeyChar);
}

void TForm_KSN_Vodav19::datanascimentoKeyUp(QObject* /*Sender*/, int& /*Key*/, QChar& /*KeyChar*/,
                                            Qt::KeyboardModifiers /*Shift*/)
{
    AppendSeparatorAtLength(datanascimento, {{2, u'/'}, {5, u'/'}});
}

void TForm_KSN_Vodav19::data_inicio_doenca_neuroKeyUp(QObject* /*Sender*/, int& /*Key*/,
                                                      QChar& /*KeyChar*/,
                                                      Qt::KeyboardModifiers /*Shift*/)
{
    AppendSeparatorAtLength(data_inicio_doenca_neuro, {{2, u'/'}});
}

void TForm_KSN_Vodav19::paciente_cpfKeyUp(QObject* /*Sender*/, int& Key, QChar& /*KeyChar*/,
                                          Qt::KeyboardModifiers /*Shift*/)
{
    // Backspace over a separator must not put it straight back.
    if (Key == Qt::Key_Backspace)
        return;
    AppendSeparatorAtLength(paciente_cpf, {{3, u'.'}, {7, u'.'}, {11, u'-'}});
}

namespace {

// A typed date that cannot be read or lies in the future is refused: the doctor is told why;
// true when refused.
bool RefuseTypedDate(const QString& date, const QString& caption, const QString& invalid,
                     const QString& future)
{
    QString refusal;
    if (!Isdate(date))
        refusal = invalid;
    else if (StrToDateTime(date) > QDateTime::currentDateTime())
        refusal = future;
    if (refusal.isEmpty())
        return false;
    ApplicationShowMessage(refusal, caption, QString(), QStringLiteral("Ok"));
    return true;
}

} // namespace

void TForm_KSN_Vodav19::datanascimentoExit(QObject* /*Sender*/)
{
    const QString text = datanascimento->text();
    if (text.trimmed().isEmpty())
        return;
    if (RefuseTypedDate(
            text, QStringLiteral("Data de nascimento"),
            QStringLiteral("Data de nascimento inválida!"),
            QStringLiteral("A data de nascimento não pode ser maior que a data atual.")))
        ReturnToRefusedField(datanascimento);
}

void TForm_KSN_Vodav19::data_inicio_doenca_neuroExit(QObject* /*Sender*/)
{
    const QString trimmed = data_inicio_doenca_neuro->text().trimmed();
    if (trimmed.isEmpty())
        return;
    // The first day of the month stands for the month.
    if (RefuseTypedDate(QStringLiteral("01/") + trimmed, QStringLiteral("Data"),
                        QStringLiteral("Data inválida!"),
                        QStringLiteral("A data não pode ser maior que a data atual!")))
        ReturnToRefusedField(data_inicio_doenca_neuro);
}

void TForm_KSN_Vodav19::Edit2Change(QObject* Sender)
{
    if (auto* edit = qobject_cast<QLineEdit*>(Sender))
        Mudanca_da_Hora(edit);
}

void TForm_KSN_Vodav19::Mudanca_da_Hora(QLineEdit* Edit)
{
    const QString part = Edit->text().isEmpty() ? QStringLiteral("00") : Edit->text();
    const QString time = part + u':' + part + u':' + part;
    if (!QTime::fromString(time, QStringLiteral("H:m:s")).isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(time));
}
