#include "forms/uVodav19.h"

#include "lib/uLibVodav19.h"
#include "model/Json.h"
#include "model/uClassVodav19Sistema.h"
#include "platform/OnExit.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QValidator>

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
    // A title of blanks only cannot be kept in the design file.
    GroupBox14->setTitle(QString(70, u' '));

    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (button->focusPolicy() & Qt::TabFocus)
            m_tabStops.insert(button);
    }

    SetUpRegistry();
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
    FormShow(this);
}

void TForm_KSN_Vodav19::FormShow(QObject* /*Sender*/)
{
    lblVersao->setText(QStringLiteral("Versão: ") + VersaoAplicacao);

    if (!ValidaVersao()) {
        m_processEnd();
        return;
    }

    TabControl1->setCurrentWidget(TabItem1);

    // Clearing of the patient's inputs (LimpaTela) goes here.
}

void TForm_KSN_Vodav19::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat()) {
        int key = event->key();
        QChar keyChar = event->text().isEmpty() ? QChar() : event->text().at(0);
        FormKeyUp(this, key, keyChar, event->modifiers());
    }
    QWidget::keyReleaseEvent(event);
}

void TForm_KSN_Vodav19::FormKeyUp(QObject* /*Sender*/, int& /*Key*/, QChar& /*KeyChar*/,
                                  Qt::KeyboardModifiers /*Shift*/)
{}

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

    // Nothing may run after the refusal; static objects are still finalised by exit().
    m_processEnd = [] {
        std::fflush(nullptr);
        std::exit(0);
    };

    OnExit(crm, [this] { crmExit(crm); });
}

void TForm_KSN_Vodav19::SetRegistrySettings(const RegistrySettings& settings)
{
    m_registryBaseAddress = settings.BaseAddress;
    HTTPBasicAuthenticator1->SetUsername(settings.User);
    HTTPBasicAuthenticator1->SetPassword(settings.Password);
}

void TForm_KSN_Vodav19::SetProcessEnd(std::function<void()> end)
{
    m_processEnd = std::move(end);
}

RegistryExchange TForm_KSN_Vodav19::Exchange()
{
    return RegistryExchange(*RESTClient1, *RESTRequest1, *RESTResponse1, m_registryBaseAddress);
}

bool TForm_KSN_Vodav19::ValidaVersao()
{
    std::unique_ptr<TVodav19Sistema> sistema;
    try {
        sistema =
            TJson::JsonToObject<TVodav19Sistema>(Exchange().Get(QStringLiteral("/Sistema/1")));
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
    Paciente = TJson::JsonToObject<TVodav19>(Exchange().Get(QStringLiteral("/Medico/"), crmText));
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
