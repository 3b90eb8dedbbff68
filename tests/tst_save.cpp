// Saving the case record on the real window against the stand-in registry: the checks before
// the save, the log envelope and the record as the server receives them, insert and update, the
// notices, the window readied for the next patient, and failures that keep every input.
#include "RegistryStub.h"
#include "forms/uVodav19.h"
#include "lib/uVodav19MessageBox.h"
#include "model/Json.h"
#include "platform/Exceptions.h"
#include "platform/RestComponents.h"
#include "support/MessageBoxReader.h"
#include "support/RegistryFixture.h"
#include "support/TestConstants.h"
#include "support/TestMain.h"
#include "support/UnusedPort.h"

#include <QMessageBox>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using registry_stub::RegistryStub;
using registry_stub::ScriptedAnswer;

namespace {

// The record text as a JSON string value: the writer's escaping applied once more.
QString AsJsonString(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\' || c == u'/')
            out += u'\\';
        out += c;
    }
    return out;
}

// The default body is a JSON object with an empty result list. Callers pass an HTML body for the
// log answer, or an empty body for 204.
ScriptedAnswer Status(int status, std::string body = "{\"result\":[]}")
{
    ScriptedAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    return answer;
}

} // namespace

// Registering Fault as a metatype lets failureKeepsEveryInput_data use it as a column and
// failureKeepsEveryInput read it back with QFETCH.
Q_DECLARE_METATYPE(registry_stub::Fault)

class TestSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void insertOrUpdate_data();
    void insertOrUpdate();
    void notices_data();
    void notices();
    void movedUpdateReachesTheNewAddress();
    void checksBeforeSaving_data();
    void checksBeforeSaving();
    void failureKeepsEveryInput_data();
    void failureKeepsEveryInput();
    void lookalikeStatusLineNeverSaves_data();
    void lookalikeStatusLineNeverSaves();
    void hostNameFailureSendsEmptyName();

private:
    void FillPatient();
    // The record the window shows, as the save must send it, stamped with `stamp`.
    TVodav19 Expected(qint32 id, const TDateTime& stamp) const;
    void Press();
    std::vector<std::string> Targets() const;
    void VerifyReadied();
    // Every input, ID, the CPF lock and "Cancelar" as the doctor left them.
    void VerifyKept(const QString& id);

    // m_stub is declared before m_form and so outlives it; cleanup also releases the form first,
    // explicitly.
    std::unique_ptr<RegistryStub> m_stub;
    std::unique_ptr<TForm_KSN_Vodav19> m_form;
};

void TestSave::initTestCase()
{
    // Runs once, before any test function, so every row sees the same locale.
    PinBrazilianLocale();
}

void TestSave::init()
{
    m_stub = StubForTestAccount();
    m_stub->Seed(
        {{"cadastros",
          {{{"id", 123}, {"crmuf", "12345-SP"}, {"paciente_cpf", ValidCpf.toStdString()}}}}});
    QVERIFY(m_stub->Start() > 0);

    m_form = WindowOnRegistry(*m_stub, RegistryUser, RegistryPassword);
    m_form->SetComputerNameQuery([] { return u"estação-01/x"_s; });
    m_form->show();
    // Focus checks in VerifyReadied and checksBeforeSaving only work once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    FillPatient();
    // Any requests made while opening and filling the window are dropped, so Targets and Requests
    // list only what Press sends.
    m_stub->ClearRequests();
}

void TestSave::cleanup()
{
    // Clears the worker-start hook that the "no thread for the exchange" row replaces, so later
    // rows start their threads normally.
    TRESTRequest::SetWorkerStart({});
    m_form.reset();
    m_stub.reset();
}

void TestSave::FillPatient()
{
    TForm_KSN_Vodav19& f = *m_form;
    f.crm->setText(u"12345-SP"_s);
    f.medico->setText(u"Dra. Ana"_s);
    f.medicosus->setChecked(true);
    f.paciente_cpf->setText(ValidCpf);
    // Leading and trailing blanks, a quote and a backslash make the name exercise both trimming
    // and JSON escaping.
    f.nome_paciente->setText(u"  Conceição \"Zé\" \\ Silva "_s);
    f.datanascimento->setText(u"01/02/1980"_s);
    // Index 3 is the entry that Expected writes as "Amarela/asiática ", trailing blank included.
    f.cor_raca->setCurrentIndex(3);
    f.usava_dmd_sim->setChecked(true);
    f.data_ini_sint_grip->SetDate(QDate(2020, 3, 5));
    f.medic_conc_coment->setPlainText(u"um\ndois"_s);
    // "anterior" marks the memo, so a test can tell whether the save replaced its text.
    f.Memo1->setPlainText(u"anterior"_s);
}

TVodav19 TestSave::Expected(qint32 id, const TDateTime& stamp) const
{
    // Mirrors FillPatient field by field so that TJson::ObjectToJsonString gives the exact text
    // the server should receive. The ticked usava_dmd_sim becomes "Sim", and QDate(2020, 3, 5)
    // becomes "05/03/2020".
    TVodav19 r;
    r.SetId(id);
    r.SetCRM(u"12345-SP"_s);
    r.SetMedico(u"Dra. Ana"_s);
    r.SetMedicoSus(true);
    r.SetPacienteCpf(ValidCpf);
    r.SetPaciente(u"  Conceição \"Zé\" \\ Silva "_s);
    r.SetDataNascimento(u"01/02/1980"_s);
    r.SetCorRaca(u"Amarela/asiática "_s);
    r.SetUsavaDMD(u"Sim"_s);
    r.SetData_ini_sint_grip(u"05/03/2020"_s);
    r.SetMedic_conc_coment(u"um\ndois"_s);
    // The consent box is not checked: the save goes on and says so.
    r.SetTermo_aceite(false);
    r.SetData_alteracao(stamp);
    return r;
}

void TestSave::Press()
{
    // Selecting TabItem7 first lets the checks tell whether the save moved the window: to index 1
    // after a save or a failed check, or not at all after a failure.
    m_form->TabControl1->setCurrentWidget(m_form->TabItem7);
    // Any modal box this click opens is answered by the ModalAnswerer that the calling test set up
    // beforehand.
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
}

std::vector<std::string> TestSave::Targets() const
{
    return RequestTargets(*m_stub);
}

void TestSave::VerifyReadied()
{
    // The patient's inputs are cleared, so the next save is an insert; the doctor stays.
    QVERIFY(m_form->ID->text().isEmpty());
    QVERIFY(m_form->paciente_cpf->text().isEmpty());
    QVERIFY(m_form->nome_paciente->text().isEmpty());
    QVERIFY(!m_form->usava_dmd_sim->isChecked());
    QCOMPARE(m_form->cor_raca->currentIndex(), -1);
    QVERIFY(m_form->data_ini_sint_grip->Text().isEmpty());
    QVERIFY(m_form->medic_conc_coment->toPlainText().isEmpty());
    QCOMPARE(m_form->crm->text(), u"12345-SP"_s);
    QCOMPARE(m_form->medico->text(), u"Dra. Ana"_s);
    QVERIFY(m_form->medicosus->isChecked());
    // The memo keeps the record text that was sent; readying the window does not clear it.
    QVERIFY(!m_form->Memo1->toPlainText().isEmpty());
    QCOMPARE(m_form->TabControl1->currentIndex(), 1);
    QVERIFY(m_form->paciente_cpf->isEnabled());
    QVERIFY(!m_form->btnCancelar->isEnabled());
    // No Paciente object may be left on the window after the save.
    QVERIFY(!m_form->Paciente);
    // A message box may have taken activation, so the window is activated again and QTRY_COMPARE
    // waits for focus to return to the CPF field.
    m_form->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), m_form->paciente_cpf);
}

void TestSave::VerifyKept(const QString& id)
{
    QVERIFY(!m_form->Paciente);
    QCOMPARE(m_form->ID->text(), id);
    // The CPF lock and the enabled "Cancelar" are what the test set before Press, and they must
    // survive a failure.
    QVERIFY(!m_form->paciente_cpf->isEnabled());
    QVERIFY(m_form->btnCancelar->isEnabled());
    QCOMPARE(m_form->TabControl1->currentWidget(), m_form->TabItem7);
    QCOMPARE(m_form->paciente_cpf->text(), ValidCpf);
    QCOMPARE(m_form->nome_paciente->text(), u"  Conceição \"Zé\" \\ Silva "_s);
    QCOMPARE(m_form->cor_raca->currentIndex(), 3);
    QVERIFY(m_form->usava_dmd_sim->isChecked());
    QCOMPARE(m_form->data_ini_sint_grip->Text(), u"05/03/2020"_s);
    QCOMPARE(m_form->medic_conc_coment->toPlainText(), u"um\ndois"_s);
    QCOMPARE(m_form->crm->text(), u"12345-SP"_s);
}

void TestSave::insertOrUpdate_data()
{
    // Columns: the ID text, the expected second request, the envelope's operacao and id_vodav19,
    // the record's id, the notice text, and whether the window is readied afterwards.
    QTest::addColumn<QString>("id");
    QTest::addColumn<std::string>("target");
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<int>("idVodav19");
    QTest::addColumn<int>("recordId");
    QTest::addColumn<QString>("notice"); // empty: none
    QTest::addColumn<bool>("stored");

    // An empty ID is an insert: PUT /Cadastro, with 0 both as id_vodav19 in the envelope and as
    // the record id.
    QTest::newRow("new patient") << QString() << "PUT " + RegistryBasePath + "/Cadastro"
                                 << u"Insert"_s << 0 << 0 << u"Registro incluído com sucesso!"_s
                                 << true;
    // ID 123 is an update: POST /Cadastro/123, carrying 123 in both places.
    QTest::newRow("loaded record")
        << u"123"_s << "POST " + RegistryBasePath + "/Cadastro/123" << u"Update"_s << 123 << 123
        << u"Registro Alterado com sucesso!"_s << true;
    // The window never shows such an ID; the stand-in knows no such record and answers 404.
    QTest::newRow("ID not an integer")
        << u"12 a/b"_s << "POST " + RegistryBasePath + "/Cadastro/12%20a%2Fb" << u"Update"_s << -1
        << 0
        << u"O registro não foi gravado pelo servidor (HTTP 404 Not Found). Os dados continuam "
           u"na tela."_s
        << false;
}

void TestSave::insertOrUpdate()
{
    QFETCH(QString, id);
    QFETCH(std::string, target);
    QFETCH(QString, operacao);
    QFETCH(int, idVodav19);
    QFETCH(int, recordId);
    QFETCH(QString, notice);
    QFETCH(bool, stored);

    // Puts the window in the state of a loaded record: CPF locked and "Cancelar" enabled.
    m_form->ID->setText(id);
    m_form->paciente_cpf->setEnabled(false);
    m_form->btnCancelar->setEnabled(true);

    SeenBox seen;
    QString memoWhenNotified;
    // Only the shared frmMessageBox may appear; its parent is checked on stored rows only. The
    // memo is captured at that moment to show it was filled before the notice.
    ModalAnswerer answer = AnswerMessageBox(seen, [&](TfrmMessageBox* box) {
        QCOMPARE(box, frmMessageBox.data());
        if (stored)
            QCOMPARE(box->parentWidget(), m_form.get());
        memoWhenNotified = m_form->Memo1->toPlainText();
        box->btn2->click();
    });
    // The clock readings around Press bound the stamp the save writes into the record.
    const QDateTime before = QDateTime::currentDateTime();
    Press();
    const QDateTime after = QDateTime::currentDateTime();

    // A box appears exactly when a notice is expected; 404 gets the refusal text, insert and
    // update get their success text.
    QCOMPARE(answer.answered(), !notice.isEmpty());
    if (!notice.isEmpty()) {
        QCOMPARE(seen.caption, u"Quilvane-KSN-Vodav19"_s);
        QCOMPARE(seen.message, notice);
        QVERIFY(!seen.leftShown);
        QCOMPARE(seen.right, u"OK"_s);
    }
    // Exactly two requests go out: the log envelope to /JsonString first, then the record.
    QCOMPARE(Targets(),
             (std::vector<std::string>{"PUT " + RegistryBasePath + "/JsonString", target}));

    const auto requests = m_stub->Requests();
    const QString record = QString::fromStdString(requests[1].body);
    const QString envelope = QString::fromStdString(requests[0].body);
    // Only the media type before any ";" is compared, so a charset parameter still passes.
    for (const auto& request : requests)
        QCOMPARE(QString::fromStdString(request.Header("Content-Type")).section(u';', 0, 0),
                 u"application/json"_s);

    // The stamp is the local time of the save, written without conversion.
    const QRegularExpression stampPattern(
        uR"("data_ultima_alteracao":"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3})Z"})"_s);
    const auto match = stampPattern.match(record);
    QVERIFY2(match.hasMatch(), qPrintable(record));
    const QDateTime stamp = QDateTime::fromString(match.captured(1), Qt::ISODateWithMs);
    // The stamp, read back as local time, must fall between the two clock readings, with one
    // millisecond of slack on the early side.
    QVERIFY(stamp >= before.addMSecs(-1) && stamp <= after);

    const QString expected =
        TJson::ObjectToJsonString(Expected(recordId, TDateTime(stamp.date(), stamp.time())));
    QCOMPARE(record, expected);
    QVERIFY(record.contains(uR"("paciente":"  Concei\u00E7\u00E3o \"Z\u00E9\" \\ Silva ")"_s));
    QVERIFY(record.contains(uR"("medic_conc_coment":"um\ndois")"_s));
    // Here the envelope's id is 0 and ip is empty. The record travels as a string escaped once
    // more, and the slash in the computer name becomes \/.
    QCOMPARE(envelope,
             uR"({"id":0,"jsonstring":")"_s + AsJsonString(record) + uR"(","operacao":")"_s +
                 operacao +
                 uR"(","ip":"","nome_computador":"esta\u00E7\u00E3o-01\/x","id_vodav19":)"_s +
                 QString::number(idVodav19) + u"}"_s);
    // The record text appears in the envelope escaped twice over.
    QVERIFY(envelope.contains(
        uR"(\"paciente\":\"  Concei\\u00E7\\u00E3o \\\"Z\\u00E9\\\" \\\\ Silva \")"_s));

    // The memo shows the record text as sent, on refused rows too.
    QCOMPARE(m_form->Memo1->toPlainText(), record);
    if (!notice.isEmpty())
        QCOMPARE(memoWhenNotified, record);
    if (stored)
        VerifyReadied();
    else
        VerifyKept(id);
}

void TestSave::notices_data()
{
    // The log status and the record status are scripted separately; only the record's answer
    // decides the notice and the outcome.
    QTest::addColumn<int>("logStatus");
    QTest::addColumn<int>("recordStatus");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("stored");

    const auto refused = [](const char* status) {
        // For example, "400 Bad Request" gives "... (HTTP 400 Bad Request). Os dados continuam na
        // tela."
        return u"O registro não foi gravado pelo servidor (HTTP %1). Os dados continuam na tela."_s
            .arg(QString::fromLatin1(status));
    };
    // With ID 123, a 201 still gives the inclusion text and a 200 the alteration text, so the
    // notice follows the record status.
    QTest::newRow("201") << 200 << 201 << u"Registro incluído com sucesso!"_s << true;
    QTest::newRow("200") << 200 << 200 << u"Registro Alterado com sucesso!"_s << true;
    // 204 shows no box but still readies the window.
    QTest::newRow("204") << 200 << 204 << QString() << true;
    QTest::newRow("400") << 200 << 400 << refused("400 Bad Request") << false;
    QTest::newRow("401") << 200 << 401 << refused("401 Unauthorized") << false;
    QTest::newRow("403") << 200 << 403 << refused("403 Forbidden") << false;
    QTest::newRow("404") << 200 << 404 << refused("404 Not Found") << false;
    QTest::newRow("409") << 200 << 409 << refused("409 Conflict") << false;
    // A log answered with 404 does not stop the record from being saved.
    QTest::newRow("log answered 404") << 404 << 201 << u"Registro incluído com sucesso!"_s << true;
}

void TestSave::notices()
{
    QFETCH(int, logStatus);
    QFETCH(int, recordStatus);
    QFETCH(QString, notice);
    QFETCH(bool, stored);

    m_form->ID->setText(u"123"_s);
    m_form->paciente_cpf->setEnabled(false);
    m_form->btnCancelar->setEnabled(true);
    // The log answer's body is HTML, not JSON.
    m_stub->Enqueue(Status(logStatus, "<html>nada</html>"));
    // A 204 gets an empty body; every other record status gets "{}".
    m_stub->Enqueue(Status(recordStatus, recordStatus == 204 ? std::string() : "{}"));
    SeenBox seen;
    ModalAnswerer answer = AnswerMessageBox(seen, BoxPress::ClickRight);
    Press();
    QCOMPARE(answer.answered(), !notice.isEmpty());
    if (!notice.isEmpty()) {
        QCOMPARE(seen.caption, u"Quilvane-KSN-Vodav19"_s);
        QCOMPARE(seen.message, notice);
        QVERIFY(!seen.leftShown);
        QCOMPARE(seen.right, u"OK"_s);
    }
    // Both the log and the record go out on every row, whatever the log answered.
    QCOMPARE(m_stub->Requests().size(), size_t(2));
    if (stored) {
        VerifyReadied();
    } else {
        // The doctor can correct what the server refused and send again.
        VerifyKept(u"123"_s);
        // The memo holds exactly the record body the server refused.
        QCOMPARE(m_form->Memo1->toPlainText(), QString::fromStdString(m_stub->Requests()[1].body));
    }
}

// A registry that moved answers the update with 301: the record must arrive at the new address
// as the same POST, and only the answer there tells the doctor it was stored.
void TestSave::movedUpdateReachesTheNewAddress()
{
    m_form->ID->setText(u"123"_s);
    m_form->paciente_cpf->setEnabled(false);
    m_form->btnCancelar->setEnabled(true);
    m_stub->Enqueue(Status(200));
    ScriptedAnswer moved = Status(301);
    moved.redirectTo = m_stub->BaseAddress() + "/Cadastro/123";
    m_stub->Enqueue(moved);

    SeenBox seen;
    std::string storedWhenNotified;
    ModalAnswerer answer = AnswerMessageBox(seen, [&](TfrmMessageBox* box) {
        const auto records = m_stub->Cadastros();
        storedWhenNotified = records.empty() ? std::string() : records[0].value("paciente", "");
        box->btn2->click();
    });
    Press();

    const std::string update = "POST " + RegistryBasePath + "/Cadastro/123";
    // The redirect is followed with the same method, so the update path appears twice after the
    // log.
    QCOMPARE(Targets(),
             (std::vector<std::string>{"PUT " + RegistryBasePath + "/JsonString", update, update}));
    const auto requests = m_stub->Requests();
    QVERIFY(!requests[1].body.empty());
    // The body, Content-Type and Authorization of the repeated POST match the first one.
    QCOMPARE(requests[2].body, requests[1].body);
    QCOMPARE(requests[2].Header("Content-Type"), requests[1].Header("Content-Type"));
    QCOMPARE(requests[2].Header("Authorization"), requests[1].Header("Authorization"));
    QVERIFY(answer.answered());
    QCOMPARE(seen.message, u"Registro Alterado com sucesso!"_s);
    // The stored name keeps its blanks, quote and backslash as typed.
    QCOMPARE(storedWhenNotified, std::string("  Conceição \"Zé\" \\ Silva "));
    VerifyReadied();
}

void TestSave::checksBeforeSaving_data()
{
    // CRM is checked before CPF: the first row has both missing but shows only the CRM message.
    QTest::addColumn<QString>("crm");
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("focused");

    QTest::newRow("CRM blanks, CPF empty")
        << u"   "_s << QString() << u"Atenção, informe o CRM!"_s << u"CRM"_s << u"crm"_s;
    QTest::newRow("CRM empty") << QString() << ValidCpf << u"Atenção, informe o CRM!"_s << u"CRM"_s
                               << u"crm"_s;
    // A CPF of only blanks and control characters counts as empty.
    QTest::newRow("CPF of blanks and control characters")
        << u"12345-SP"_s << u" \t\u0001 "_s << u"Atenção, informe o CPF!"_s << u"CPF"_s
        << u"paciente_cpf"_s;
    QTest::newRow("CPF empty") << u"12345-SP"_s << QString() << u"Atenção, informe o CPF!"_s
                               << u"CPF"_s << u"paciente_cpf"_s;
}

void TestSave::checksBeforeSaving()
{
    QFETCH(QString, crm);
    QFETCH(QString, cpf);
    QFETCH(QString, message);
    QFETCH(QString, caption);
    QFETCH(QString, focused);

    m_form->crm->setText(crm);
    m_form->paciente_cpf->setText(cpf);
    SeenBox seen;
    ModalAnswerer answer = AnswerMessageBox(seen, BoxPress::ClickRight);
    Press();
    QVERIFY(answer.answered());
    QCOMPARE(seen.message, message);
    QCOMPARE(seen.caption, caption);
    QVERIFY(!seen.leftShown);
    // The check boxes label their button "Ok", unlike the "OK" of the save notices.
    QCOMPARE(seen.right, u"Ok"_s);

    QCOMPARE(m_form->TabControl1->currentIndex(), 1);
    m_form->activateWindow();
    // The widget with the objectName from "focused" gets the focus.
    QTRY_COMPARE(QApplication::focusWidget(), m_form->findChild<QWidget*>(focused));
    // A failed check sends nothing, not even the log.
    QVERIFY(m_stub->Requests().empty());
    QVERIFY(!m_form->Paciente);
    QCOMPARE(m_form->Memo1->toPlainText(), u"anterior"_s);
    QCOMPARE(m_form->nome_paciente->text(), u"  Conceição \"Zé\" \\ Silva "_s);
}

void TestSave::failureKeepsEveryInput_data()
{
    // 0: nobody listens, 1: the log, 2: the record, 3: the system refuses the exchange a thread
    QTest::addColumn<int>("failing");
    QTest::addColumn<int>("status");
    QTest::addColumn<registry_stub::Fault>("fault");
    QTest::addColumn<size_t>("requests");
    QTest::addColumn<QString>("error");

    using registry_stub::Fault;
    // An address where nothing listens makes the connection fail before any request.
    QTest::newRow("server down") << 0 << 0 << Fault::None << size_t(0) << u"Connection refused"_s;
    QTest::newRow("log answered 500") << 1 << 500 << Fault::None << size_t(1) << u"500"_s;
    QTest::newRow("record answered 503") << 2 << 503 << Fault::None << size_t(2) << u"503"_s;
    // Each request goes exactly once, also when the connection closes without an answer.
    QTest::newRow("log: closed after the request")
        << 1 << 200 << Fault::CloseAfterRequest << size_t(1) << u"without answering"_s;
    QTest::newRow("record: closed after the request")
        << 2 << 201 << Fault::CloseAfterRequest << size_t(2) << u"without answering"_s;
    // A 103 interim answer followed by a close is still reported as closing without an answer.
    QTest::newRow("record: 103 then closed")
        << 2 << 201 << Fault::InterimThenClose << size_t(2) << u"without answering"_s;
    QTest::newRow("no thread for the exchange")
        << 3 << 0 << Fault::None << size_t(0) << u"refused a new thread"_s;
}

void TestSave::failureKeepsEveryInput()
{
    QFETCH(int, failing);
    QFETCH(int, status);
    QFETCH(registry_stub::Fault, fault);
    QFETCH(size_t, requests);
    QFETCH(QString, error);

    // The scripted failure carries the row's status, its fault and the interim status 103.
    ScriptedAnswer failure = Status(status);
    failure.fault = fault;
    failure.interimStatus = 103;
    if (failing == 0)
        m_form->SetRegistrySettings({UnreachableRegistryAddress(), RegistryUser, RegistryPassword});
    if (failing == 3) {
        // Below the smallest stack a thread may have, so QThread::start fails.
        TRESTRequest::SetWorkerStart([](QThread& thread) {
            // A one-byte stack is below the allowed minimum, so the exchange's thread never
            // starts.
            thread.setStackSize(1);
            thread.start();
        });
        // The expected QThread::start critical message must not fail the test.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"^QThread::start"_s));
    } else if (fault != registry_stub::Fault::None)
        m_form->SetRegistrySettings(
            {QString::fromStdString(m_stub->FaultBaseAddress()), RegistryUser, RegistryPassword});
    if (failing == 2)
        m_stub->Enqueue(Status(200));
    if (failing == 1 || failing == 2)
        m_stub->Enqueue(failure);
    m_form->ID->setText(u"123"_s);
    m_form->paciente_cpf->setEnabled(false);
    m_form->btnCancelar->setEnabled(true);

    QString shown;
    // Failures are read from the error dialog, not from the TfrmMessageBox.
    ModalAnswerer answer([&](QWidget* w) { ReadErrorDialog(w, shown); });
    Press();
    // The error may be reported only after the exchange thread returns, so QTRY_VERIFY waits for
    // it.
    QTRY_VERIFY(answer.answered());
    QVERIFY2(shown.contains(error), qPrintable(shown));
    // The registry password never appears in the shown error.
    QVERIFY(!shown.contains(RegistryPassword));
    QCOMPARE(m_stub->Requests().size(), requests);

    // Nothing cleared or unlocked; the memo holds only what was actually about to be sent.
    VerifyKept(u"123"_s);
    if (failing == 2)
        QCOMPARE(m_form->Memo1->toPlainText(), QString::fromStdString(m_stub->Requests()[1].body));
    else
        QCOMPARE(m_form->Memo1->toPlainText(), u"anterior"_s);
}

// An insert answered with a failure and a header line that reads like "201 Created" is a
// failure: the doctor sees it and keeps every input.
void TestSave::lookalikeStatusLineNeverSaves_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("folded");
    QTest::addColumn<QString>("shownText");

    const QString refused =
        u"O registro não foi gravado pelo servidor (HTTP 404 Not Found). Os dados continuam na "
        u"tela."_s;
    QTest::newRow("500") << 500 << false << u"500 Internal Server Error"_s;
    QTest::newRow("500, folded line") << 500 << true << u"500 Internal Server Error"_s;
    QTest::newRow("404") << 404 << false << refused;
}

void TestSave::lookalikeStatusLineNeverSaves()
{
    QFETCH(int, status);
    QFETCH(bool, folded);
    QFETCH(QString, shownText);

    m_form->SetRegistrySettings(
        {QString::fromStdString(m_stub->FaultBaseAddress()), RegistryUser, RegistryPassword});
    m_stub->Enqueue(Status(200));
    ScriptedAnswer failure = Status(status, "{}");
    // The folded row puts the lookalike status in a continuation line starting with a blank; the
    // other row sends a header line whose name reads like a status line.
    failure.rawHeaderLines = folded ? std::vector<std::string>{"X-Note: a", " HTTP/1.1 201 Created"}
                                    : std::vector<std::string>{"HTTP/1.1 201 Created: x"};
    m_stub->Enqueue(failure);
    m_form->paciente_cpf->setEnabled(false);
    m_form->btnCancelar->setEnabled(true);

    QString shown;
    // Both kinds of notice are accepted: the shared message box is answered with its right button,
    // and anything else is read as the error dialog.
    ModalAnswerer answer([&shown](QWidget* w) {
        SeenBox seen;
        if (TfrmMessageBox* box = ReadMessageBox(w, seen)) {
            shown = seen.message;
            box->btn2->click();
        } else {
            ReadErrorDialog(w, shown);
        }
    });
    Press();
    QTRY_VERIFY(answer.answered());
    // The 500 rows are checked by containment in the shown text, the 404 row by the exact refusal
    // text.
    if (status >= 500)
        QVERIFY2(shown.contains(shownText), qPrintable(shown));
    else
        QCOMPARE(shown, shownText);
    // ID is empty, so this is an insert; no request is repeated after the failure.
    QCOMPARE(Targets(), (std::vector<std::string>{"PUT " + RegistryBasePath + "/JsonString",
                                                  "PUT " + RegistryBasePath + "/Cadastro"}));
    // VerifyKept with an empty ID shows the window is still on the same insert.
    VerifyKept(QString());
    QCOMPARE(m_form->Memo1->toPlainText(), QString::fromStdString(m_stub->Requests()[1].body));
}

void TestSave::hostNameFailureSendsEmptyName()
{
    // The computer-name query throws, yet the save goes on.
    m_form->SetComputerNameQuery([]() -> QString { throw Exception(u"sem nome"_s); });
    SeenBox seen;
    ModalAnswerer answer = AnswerMessageBox(seen, BoxPress::ClickRight);
    Press();
    QVERIFY(answer.answered());
    QCOMPARE(seen.message, u"Registro incluído com sucesso!"_s);
    const auto logs = m_stub->Logs();
    QCOMPARE(logs.size(), size_t(1));
    // The failed name becomes an empty nome_computador, and the empty ID makes the operation
    // "Insert".
    QCOMPARE(logs[0]["nome_computador"], "");
    QCOMPARE(logs[0]["operacao"], "Insert");
    VerifyReadied();
}

// TestSave is declared with Q_OBJECT in this source file, so the moc output included below is
// required.
VODAV19_TEST_MAIN(TestSave)

#include "tst_save.moc"
