// The patient lookup on the real window against the stand-in registry: leaving the CPF field
// checks the CPF, locks the field, asks for the stored record, and loads it for the same doctor
// or refuses it for another; a failed exchange leaves the window locked with a new patient.
#include "RegistryStub.h"
#include "forms/InputState.h"
#include "forms/uVodav19.h"
#include "lib/uVodav19MessageBox.h"
#include "support/FormInput.h"
#include "support/MessageBoxReader.h"
#include "support/RegistryFixture.h"
#include "support/TestConstants.h"
#include "support/TestMain.h"
#include "widgets/TDateEdit.h"
#include "widgets/TMemo.h"

#include <QMessageBox>
#include <QTabBar>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using registry_stub::Json;
using registry_stub::RegistryStub;
using registry_stub::ScriptedAnswer;

namespace {

// A stored record of the patient under the given CRM.
Json Stored(int id, const std::string& crmuf)
{
    return Json{{"id", id},
                {"crmuf", crmuf},
                {"medico", "Dr. Gravado"},
                {"paciente_cpf", ValidCpf.toStdString()},
                {"paciente", "Maria da Concei\u00e7\u00e3o"},
                {"cor_raca", "Parda"},
                {"usava_dmd", "N\u00e3o"},
                {"morb_dm", true},
                {"data_ini_sint_grip", "05/03/2020"},
                {"medic_conc_coment", "um\ndois"}};
}

// Where the doctor stands when the record comes in, and what the record holds, for the
// dependent-field rules that the load sets off.
enum class Interplay {
    NotCollectedWithSerology,
    NotCollectedOverCollected,
    AsymptomaticIntoCleared,
    AsymptomaticOverDoctors,
    Question13No,
    Question13Sim,
};

} // namespace

Q_DECLARE_METATYPE(Interplay)

Q_DECLARE_METATYPE(registry_stub::Fault)

class TestPatientLookup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void emptyCpfSendsNothing();
    void invalidCpf();
    void noRecordLocksWithNewPatient_data();
    void noRecordLocksWithNewPatient();
    void sameDoctorLoads_data();
    void sameDoctorLoads();
    void otherDoctorRefused_data();
    void otherDoctorRefused();
    void refusedByTabHeaderComesBack_data();
    void refusedByTabHeaderComesBack();
    void failureLeavesWindowLocked_data();
    void failureLeavesWindowLocked();
    void lookupReturnsTheId();
    void storedTextsGoBackWhole_data();
    void storedTextsGoBackWhole();
    void memoBreaksGoBackAsStored_data();
    void memoBreaksGoBackAsStored();
    void everyWrittenDocumentLoads();
    void loadRunsTheRulesInItsOrder();
    void loadRunsRulesAndCancelRestoresDesign_data();
    void loadRunsRulesAndCancelRestoresDesign();

private:
    // Puts the focus into the CPF field, types `text` over what it holds, and leaves with Tab.
    void TypeAndTab(const QString& text);
    // The record of CPF ValidCpf with id 42, answered by the stand-in and loaded by the lookup.
    void LoadStored(const std::string& document);
    // Saves the loaded record again; the body of the update the stand-in received.
    void SaveAgain(std::string& body);
    std::vector<std::string> Targets() const;
    void ShowPrevious();
    void VerifyPreviousKept();

    std::unique_ptr<RegistryStub> m_stub;
    std::unique_ptr<TForm_KSN_Vodav19> m_form;
};

void TestPatientLookup::initTestCase()
{
    PinBrazilianLocale();
}

void TestPatientLookup::init()
{
    m_stub = StubForTestAccount();
    m_stub->Seed({{"cadastros", {Stored(42, "12345-SP")}}});
    QVERIFY(m_stub->Start() > 0);

    m_form = WindowOnRegistry(*m_stub, RegistryUser, RegistryPassword);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->TabControl1->setCurrentWidget(m_form->TabItem2);
    m_form->crm->setText(u"12345-SP"_s);
    m_form->medico->setText(u"Dra. Ana"_s);
    m_form->ID->setText(u"7"_s);
    ShowPrevious();
    m_stub->ClearRequests();
}

void TestPatientLookup::cleanup()
{
    m_form.reset();
    m_stub.reset();
}

void TestPatientLookup::ShowPrevious()
{
    m_form->nome_paciente->setText(u"Digitado"_s);
    m_form->cor_raca->setCurrentIndex(0);
    m_form->usava_dmd_sim->setChecked(true);
}

void TestPatientLookup::VerifyPreviousKept()
{
    QCOMPARE(m_form->nome_paciente->text(), u"Digitado"_s);
    QCOMPARE(m_form->cor_raca->currentIndex(), 0);
    QVERIFY(m_form->usava_dmd_sim->isChecked());
    QVERIFY(!m_form->morb_dm->isChecked());
    QCOMPARE(m_form->crm->text(), u"12345-SP"_s);
    QCOMPARE(m_form->medico->text(), u"Dra. Ana"_s);
    QVERIFY(!m_form->Paciente);
}

void TestPatientLookup::TypeAndTab(const QString& text)
{
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->paciente_cpf->setFocus();
    QTRY_VERIFY(m_form->paciente_cpf->hasFocus());
    m_form->paciente_cpf->selectAll();
    QTest::keyClick(m_form->paciente_cpf, Qt::Key_Delete);
    if (!text.isEmpty())
        QTest::keyClicks(m_form->paciente_cpf, text);
    QTest::keyClick(m_form->paciente_cpf, Qt::Key_Tab);
}

std::vector<std::string> TestPatientLookup::Targets() const
{
    return RequestTargets(*m_stub);
}

void TestPatientLookup::emptyCpfSendsNothing()
{
    TypeAndTab(QString());
    QTest::qWait(50);
    QVERIFY(m_stub->Requests().empty());
    QCOMPARE(m_form->ID->text(), u"7"_s);
    QVERIFY(m_form->paciente_cpf->isEnabled());
    QVERIFY(!m_form->btnCancelar->isEnabled());
    VerifyPreviousKept();
}

void TestPatientLookup::invalidCpf()
{
    SeenBox seen;
    ModalAnswerer answer = AnswerMessageBox(seen, BoxPress::ClickRight);
    TypeAndTab(u"529.982.247-24"_s);
    QVERIFY(answer.answered());
    QCOMPARE(seen.message, u"CPF Inválido!"_s);
    QCOMPARE(seen.caption, u"CPF"_s);
    QVERIFY(!seen.leftShown);
    QCOMPARE(seen.right, u"Ok"_s);

    QVERIFY(m_stub->Requests().empty());
    QCOMPARE(m_form->ID->text(), QString());
    QVERIFY(m_form->paciente_cpf->isEnabled());
    QCOMPARE(m_form->paciente_cpf->text(), u"529.982.247-24"_s);
    QVERIFY(!m_form->btnCancelar->isEnabled());
    m_form->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), m_form->paciente_cpf);
    VerifyPreviousKept();
}

void TestPatientLookup::noRecordLocksWithNewPatient_data()
{
    QTest::addColumn<int>("status"); // 0: the stand-in's own answer for an unknown CPF
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("unknown CPF (null)") << 0 << QByteArray();
    QTest::newRow("empty answer") << 200 << QByteArray();
    QTest::newRow("404, empty") << 404 << QByteArray();
    QTest::newRow("record with id 0")
        << 200 << QByteArray(R"({"result":[[{"id":0,"crmuf":"12345-SP","paciente":"X"}]]})");
    QTest::newRow("record without id")
        << 200 << QByteArray(R"({"result":[[{"crmuf":"12345-SP","paciente":"X"}]]})");
}

void TestPatientLookup::noRecordLocksWithNewPatient()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    QString cpf = ValidCpf;
    if (status == 0) {
        cpf = u"111.444.777-35"_s;
    } else {
        ScriptedAnswer answer;
        answer.status = status;
        answer.body = body.toStdString();
        m_stub->Enqueue(answer);
    }
    TypeAndTab(cpf);
    QCOMPARE(Targets(), std::vector<std::string>{"GET " + RegistryBasePath + "/Cadastro/" +
                                                 cpf.toStdString()});
    QCOMPARE(m_form->ID->text(), QString());
    QVERIFY(!m_form->paciente_cpf->isEnabled());
    QCOMPARE(m_form->paciente_cpf->text(), cpf);
    QVERIFY(m_form->btnCancelar->isEnabled());
    VerifyPreviousKept();
}

void TestPatientLookup::sameDoctorLoads_data()
{
    QTest::addColumn<QString>("crm"); // the CRM field
    QTest::addColumn<std::string>("stored");

    QTest::newRow("same text") << u"12345-SP"_s << std::string("12345-SP");
    QTest::newRow("a-z differ in case") << u"12345-SP"_s << std::string("12345-sp");
    QTest::newRow("both empty") << QString() << std::string();
}

void TestPatientLookup::sameDoctorLoads()
{
    QFETCH(QString, crm);
    QFETCH(std::string, stored);

    ScriptedAnswer answer;
    answer.body = WrappedAnswer(Stored(42, stored).dump());
    m_stub->Enqueue(answer);
    m_form->crm->setText(crm);
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    const bool boxShown = [&] {
        ModalAnswerer none([](QWidget* w) { w->close(); });
        TypeAndTab(ValidCpf);
        return none.answered();
    }();
    QVERIFY(!boxShown);

    QCOMPARE(Targets(), std::vector<std::string>{"GET " + RegistryBasePath + "/Cadastro/" +
                                                 ValidCpf.toStdString()});
    QCOMPARE(m_form->ID->text(), u"42"_s);
    QVERIFY(!m_form->paciente_cpf->isEnabled());
    QVERIFY(m_form->btnCancelar->isEnabled());
    QVERIFY(!m_form->Paciente);
    QCOMPARE(m_form->TabControl1->currentWidget(), m_form->TabItem2);
    // Loaded, keys missing from the answer included.
    QCOMPARE(m_form->nome_paciente->text(), u"Maria da Conceição"_s);
    QCOMPARE(m_form->cor_raca->currentText(), u"Parda"_s);
    QVERIFY(!m_form->usava_dmd_sim->isChecked());
    QVERIFY(m_form->usava_dmd_nao->isChecked());
    QVERIFY(m_form->morb_dm->isChecked());
    QCOMPARE(m_form->data_ini_sint_grip->Date(), QDate(2020, 3, 5));
    QCOMPARE(m_form->medic_conc_coment->toPlainText(), u"um\ndois"_s);
    QCOMPARE(m_form->sexo_genero->currentIndex(), -1);
    // Left alone: the doctor and the CPF as typed.
    QCOMPARE(m_form->crm->text(), crm);
    QCOMPARE(m_form->medico->text(), u"Dra. Ana"_s);
    QCOMPARE(m_form->paciente_cpf->text(), ValidCpf);
}

void TestPatientLookup::otherDoctorRefused_data()
{
    QTest::addColumn<QString>("crm");
    QTest::addColumn<std::string>("stored");

    QTest::newRow("another CRM") << u"12345-SP"_s << std::string("54321-RJ");
    QTest::newRow("a blank more") << u"12345-SP"_s << std::string("12345-SP ");
    QTest::newRow("accented letter in another case") << u"12345-Ç"_s << std::string("12345-ç");
    QTest::newRow("empty CRM field") << QString() << std::string("12345-SP");
}

void TestPatientLookup::otherDoctorRefused()
{
    QFETCH(QString, crm);
    QFETCH(std::string, stored);

    ScriptedAnswer scripted;
    scripted.body = WrappedAnswer(Stored(42, stored).dump());
    m_stub->Enqueue(scripted);
    m_form->crm->setText(crm);

    SeenBox seen;
    ModalAnswerer answer = AnswerMessageBox(seen, BoxPress::ClickRight);
    TypeAndTab(ValidCpf);
    QVERIFY(answer.answered());
    QCOMPARE(seen.message, u"Esse paciente já foi cadastrado por outro médico."_s);
    QCOMPARE(seen.caption, u"Paciente"_s);
    QVERIFY(!seen.leftShown);

    QCOMPARE(m_stub->Requests().size(), size_t(1));
    QCOMPARE(m_form->ID->text(), QString());
    QVERIFY(m_form->paciente_cpf->isEnabled());
    QCOMPARE(m_form->paciente_cpf->text(), ValidCpf);
    QVERIFY(!m_form->btnCancelar->isEnabled());
    m_form->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), m_form->paciente_cpf);
    QCOMPARE(m_form->nome_paciente->text(), u"Digitado"_s);
    QCOMPARE(m_form->cor_raca->currentIndex(), 0);
    QVERIFY(m_form->usava_dmd_sim->isChecked());
    QVERIFY(!m_form->morb_dm->isChecked());
    QVERIFY(!m_form->Paciente);
}

void TestPatientLookup::failureLeavesWindowLocked_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");
    QTest::addColumn<registry_stub::Fault>("fault");

    using registry_stub::Fault;
    QTest::newRow("500") << 500 << QByteArray() << u"500"_s << Fault::None;
    QTest::newRow("not an object") << 200 << QByteArray(R"({"result":[["texto"]]})")
                                   << u"The input value is not a valid Object"_s << Fault::None;
    QTest::newRow("401") << 401 << QByteArray("<html>401</html>")
                         << u"O servidor de registro recusou o usuário ou a senha (HTTP 401 "
                            u"Unauthorized)."_s
                         << Fault::None;
    QTest::newRow("closed after the request")
        << 200 << QByteArray() << u"closed the connection without answering"_s
        << Fault::CloseAfterRequest;
    QTest::newRow("103 then closed")
        << 200 << QByteArray() << u"closed the connection without answering"_s
        << Fault::InterimThenClose;
}

void TestPatientLookup::failureLeavesWindowLocked()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    QFETCH(registry_stub::Fault, fault);

    ScriptedAnswer scripted;
    scripted.status = status;
    scripted.body = body.toStdString();
    scripted.fault = fault;
    scripted.interimStatus = 103;
    m_stub->Enqueue(scripted);
    if (fault != registry_stub::Fault::None)
        m_form->SetRegistrySettings(
            {QString::fromStdString(m_stub->FaultBaseAddress()), RegistryUser, RegistryPassword});
    QString shown;
    ModalAnswerer answer([&](QWidget* w) { ReadErrorDialog(w, shown); });
    TypeAndTab(ValidCpf);
    QTRY_VERIFY(answer.answered());
    QVERIFY2(shown.contains(error), qPrintable(shown));
    // Sent once, whatever became of the answer.
    QCOMPARE(m_stub->Requests().size(), size_t(1));

    QCOMPARE(m_form->ID->text(), QString());
    QVERIFY(!m_form->paciente_cpf->isEnabled());
    QVERIFY(m_form->btnCancelar->isEnabled());
    VerifyPreviousKept();
}

void TestPatientLookup::storedTextsGoBackWhole_data()
{
    QTest::addColumn<std::string>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<std::function<QString(TForm_KSN_Vodav19&)>>("shown");

    using Shown = std::function<QString(TForm_KSN_Vodav19&)>;
    // Longer than what the doctor may type into each (10, 7 and 500 code units).
    QTest::newRow("birth date with a note")
        << std::string("nascimento") << u"25/12/1980 (aprox.)"_s
        << Shown([](auto& f) { return f.datanascimento->text(); });
    QTest::newRow("onset with a note")
        << std::string("data_inicio_doenca_neuro") << u"03/2020 aprox."_s
        << Shown([](auto& f) { return f.data_inicio_doenca_neuro->text(); });
    QTest::newRow("600 characters in Qual?")
        << std::string("sint_novos_nao_tip_doenca_base_qual") << QString(600, u'\u00E7')
        << Shown([](auto& f) { return f.Sint_novos_nao_tip_doenca_base_qual->text(); });
    QTest::newRow("600 characters in a memo")
        << std::string("tomo_alt_desc_padrao") << QString(600, u'x')
        << Shown([](auto& f) { return f.tomo_alt_desc_padrao->toPlainText(); });
    // Kept by the document as a character of the line, and as a line break of its own.
    QTest::newRow("line separator in a memo")
        << std::string("tomo_alt_desc_padrao") << u"ls\u2028memo"_s
        << Shown([](auto& f) { return f.tomo_alt_desc_padrao->Text(); });
    QTest::newRow("paragraph separator in a memo")
        << std::string("medic_conc_coment") << u"ps\u2029memo"_s
        << Shown([](auto& f) { return f.medic_conc_coment->Text(); });
}

// The limits hold for what the doctor types: a stored text loads whole and the next save sends
// it back whole.
void TestPatientLookup::storedTextsGoBackWhole()
{
    QFETCH(std::string, key);
    QFETCH(QString, stored);
    QFETCH(std::function<QString(TForm_KSN_Vodav19&)>, shown);

    Json record = Stored(42, "12345-SP");
    record[key] = stored.toStdString();
    LoadStored(record.dump());
    QCOMPARE(shown(*m_form), stored);

    std::string body;
    SaveAgain(body);
    if (QTest::currentTestFailed())
        return;
    const Json sent = Json::parse(body);
    QCOMPARE(QString::fromStdString(sent.at(key).get<std::string>()), stored);
}

void TestPatientLookup::memoBreaksGoBackAsStored_data()
{
    QTest::addColumn<QString>("typed"); // at the end of the comment before the save
    QTest::addColumn<Qt::KeyboardModifiers>("held");
    QTest::addColumn<QByteArray>("comment"); // as the save writes it

    QTest::newRow("untouched") << QString() << Qt::KeyboardModifiers()
                               << QByteArray(R"("ps\u2029memo")");
    QTest::newRow("typed after") << u" ok"_s << Qt::KeyboardModifiers()
                                 << QByteArray(R"("ps\u2029memo ok")");
    // Alt+letter types the letter: the memo takes 493 of them, up to its 500 characters.
    QTest::newRow("typed past the limit with Alt held")
        << QString(510, u'x') << Qt::KeyboardModifiers(Qt::AltModifier)
        << R"("ps\u2029memo)" + QByteArray(493, 'x') + '"';
}

// A stored record with a line separator and a paragraph separator in its memos, looked up and
// saved again: both go back as stored.
void TestPatientLookup::memoBreaksGoBackAsStored()
{
    QFETCH(QString, typed);
    QFETCH(Qt::KeyboardModifiers, held);
    QFETCH(QByteArray, comment);

    Json record = Stored(42, "12345-SP");
    record["tomo_alt_desc_padrao"] = "ls\u2028memo";
    record["medic_conc_coment"] = "ps\u2029memo";
    LoadStored(record.dump());
    if (!typed.isEmpty()) {
        TMemo* memo = m_form->medic_conc_coment;
        m_form->TabControl1->setCurrentWidget(m_form->TabItem7);
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, typed, held);
    }

    std::string body;
    SaveAgain(body);
    if (QTest::currentTestFailed())
        return;
    const QByteArray sent = QByteArray::fromStdString(body);
    QVERIFY2(sent.contains(R"("tomo_alt_desc_padrao":"ls\u2028memo")"), sent.constData());
    QVERIFY2(sent.contains(R"("medic_conc_coment":)" + comment), sent.constData());
}

// A record the writer can write loads, whatever else the document carries: a text holding half a
// surrogate pair (saved before limits kept characters whole) and a number beyond any double under
// a key the record does not know. The next save sends the text back as it was stored.
void TestPatientLookup::everyWrittenDocumentLoads()
{
    std::string document = Stored(42, "12345-SP").dump();
    document.insert(document.size() - 1, R"(,"paciente":"Jo\uD83D","zz":1e999)");
    LoadStored(document);
    QCOMPARE(m_form->nome_paciente->text(), u"Jo"_s + QChar(0xD83D));

    std::string body;
    SaveAgain(body);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(body.find(R"("paciente":"Jo\uD83D")") != std::string::npos);
}

void TestPatientLookup::LoadStored(const std::string& document)
{
    ScriptedAnswer answer;
    answer.body = WrappedAnswer(document);
    m_stub->Enqueue(answer);
    TypeAndTab(ValidCpf);
    QCOMPARE(m_form->ID->text(), u"42"_s);
}

void TestPatientLookup::SaveAgain(std::string& body)
{
    TForm_KSN_Vodav19& f = *m_form;
    ModalAnswerer notice = AnswerMessageBox(BoxPress::ClickRight);
    f.TabControl1->setCurrentWidget(f.TabItem7);
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    QTRY_VERIFY(notice.answered());

    const auto requests = m_stub->Requests();
    QVERIFY(!requests.empty());
    QCOMPARE(requests.back().method + " " + requests.back().target,
             "POST " + RegistryBasePath + "/Cadastro/42");
    body = requests.back().body;
}

void TestPatientLookup::refusedByTabHeaderComesBack_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("crm");
    QTest::addColumn<QString>("message");
    QTest::addColumn<size_t>("requests");

    QTest::newRow("invalid CPF") << u"529.982.247-24"_s << u"12345-SP"_s << u"CPF Inválido!"_s
                                 << size_t(0);
    QTest::newRow("another doctor's patient")
        << ValidCpf << u"99999-RJ"_s << u"Esse paciente já foi cadastrado por outro médico."_s
        << size_t(1);
}

void TestPatientLookup::refusedByTabHeaderComesBack()
{
    // The doctor leaves the CPF by a tab header: after the one message the identification tab
    // comes back with the focus in the CPF field, and coming back shows nothing more.
    QFETCH(QString, typed);
    QFETCH(QString, crm);
    QFETCH(QString, message);
    QFETCH(size_t, requests);
    TForm_KSN_Vodav19& f = *m_form;
    f.termo_aceite->setChecked(true);
    f.crm->setText(crm);
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.paciente_cpf->setFocus();
    QTRY_VERIFY(f.paciente_cpf->hasFocus());
    QTest::keyClicks(f.paciente_cpf, QString(typed).remove(u'.').remove(u'-'));
    QCOMPARE(f.paciente_cpf->text(), typed);

    int boxes = 0;
    SeenBox seen;
    ModalAnswerer answer = AnswerMessageBox(seen, [&](TfrmMessageBox* box) {
        ++boxes;
        box->btn2->click();
    });
    QTabBar* bar = f.TabControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
    QTRY_VERIFY(answer.answered());
    QCOMPARE(seen.message, message);
    QTRY_COMPARE(f.TabControl1->currentWidget(), f.TabItem2);
    QTRY_COMPARE(f.focusWidget(), f.paciente_cpf);
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTRY_COMPARE(QApplication::focusWidget(), f.paciente_cpf);

    ModalAnswerer none([&](QWidget* w) {
        ++boxes;
        w->close();
    });
    QTest::qWait(300);
    QVERIFY(!none.answered());
    QCOMPARE(boxes, 1);
    QVERIFY(f.paciente_cpf->isEnabled());
    QCOMPARE(f.paciente_cpf->text(), typed);
    QCOMPARE(m_stub->Requests().size(), requests);
}

void TestPatientLookup::lookupReturnsTheId()
{
    // The id of the answer's record, loaded or refused; 0 for no record or no CPF.
    QCOMPARE(m_form->PesquisaPaciente(QString()), 0);
    QVERIFY(m_stub->Requests().empty());
    QCOMPARE(m_form->PesquisaPaciente(u"000.000.000-00"_s), 0);
    QCOMPARE(m_form->PesquisaPaciente(ValidCpf), 42);
    QVERIFY(!m_form->Paciente);

    m_form->crm->setText(u"99999-RJ"_s);
    ModalAnswerer answer = AnswerMessageBox(BoxPress::ClickRight);
    QCOMPARE(m_form->PesquisaPaciente(ValidCpf), 42);
    QVERIFY(answer.answered());
}

// The rules fire while the load sets their controlling boxes, so the order of the load decides
// what the dependent inputs end with.
void TestPatientLookup::loadRunsTheRulesInItsOrder()
{
    TForm_KSN_Vodav19& f = *m_form;
    f.LimpaTela();
    f.teste_covid_colhida->setChecked(true);
    f.teste_covid_PCR->setChecked(true);
    QVERIFY(f.teste_covid_sorologia->isEnabled());
    f.Sint_novos_nao_tip_doenca_base_sim->setChecked(true);
    QVERIFY(f.Sint_novos_nao_tip_doenca_base_qual->isEnabled());

    Json stored = Stored(42, "12345-SP");
    stored["teste_vodav19"] = "Amostra n\u00e3o colhida";
    stored["teste_vodav19_sorologia"] = true;
    stored["teste_vodav19_sorologia_resultado"] = "Positivo";
    stored["data_coleta_vodav19_sorologia"] = "01/04/2020";
    stored["est_grip_assintomatico"] = true;
    stored["est_grip_febre"] = true;           // set before "Assintomático"
    stored["usava_dmd_outros_desc"] = "outro"; // also before it, and no symptom
    stored["est_grip_coriza"] = true;          // after it
    stored["est_grip_obito"] = true;           // not governed by it
    stored["sint_novos_nao_tip_doenca_base"] = "N\u00e3o";
    stored["sint_novos_nao_tip_doenca_base_qual"] = "tremor";
    ScriptedAnswer answer;
    answer.body = WrappedAnswer(stored.dump());
    m_stub->Enqueue(answer);
    TypeAndTab(ValidCpf);
    QCOMPARE(f.ID->text(), u"42"_s);

    // "Amostra não colhida" unchecked "Amostra colhida", which emptied and disabled the tests
    // before the load reached them; they then take the record's values while disabled.
    QVERIFY(f.teste_covid_nao_realizadp->isChecked());
    QVERIFY(!f.teste_covid_colhida->isChecked());
    QVERIFY(!f.teste_covid_sorologia->isEnabled());
    QVERIFY(f.teste_covid_sorologia->isChecked());
    QCOMPARE(f.teste_covid_sorologia_resultado->currentText(), u"Positivo"_s);
    QCOMPARE(f.data_coleta_vodav19_sorologia->Text(), u"01/04/2020"_s);
    QVERIFY(!f.teste_covid_PCR->isEnabled());
    QVERIFY(!f.teste_covid_PCR->isChecked());

    QVERIFY(f.est_grip_assintomatico->isChecked());
    QVERIFY(!f.Est_grip_febre->isChecked());
    QVERIFY(!f.Est_grip_febre->isEnabled());
    QCOMPARE(f.usava_dmd_outros_desc->text(), u"outro"_s);
    QVERIFY(f.usava_dmd_outros_desc->isEnabled());
    QVERIFY(f.est_grip_coriza->isChecked());
    QVERIFY(!f.est_grip_coriza->isEnabled());
    QVERIFY(f.Est_grip_obito->isChecked());
    QVERIFY(f.Est_grip_obito->isEnabled());

    // The answer changed to "Não" before its text was set: the text loads, disabled.
    QVERIFY(f.Sint_novos_nao_tip_doenca_base_nao->isChecked());
    QCOMPARE(f.Sint_novos_nao_tip_doenca_base_qual->text(), u"tremor"_s);
    QVERIFY(!f.Sint_novos_nao_tip_doenca_base_qual->isEnabled());
}

void TestPatientLookup::loadRunsRulesAndCancelRestoresDesign_data()
{
    QTest::addColumn<Interplay>("interplay");

    QTest::newRow("Amostra não colhida with Sorologia") << Interplay::NotCollectedWithSerology;
    QTest::newRow("Amostra não colhida over the doctor's Amostra colhida")
        << Interplay::NotCollectedOverCollected;
    QTest::newRow("Assintomático into a cleared form") << Interplay::AsymptomaticIntoCleared;
    QTest::newRow("Assintomático over the doctor's") << Interplay::AsymptomaticOverDoctors;
    QTest::newRow("question 13 Não with a text") << Interplay::Question13No;
    QTest::newRow("question 13 Sim with a text") << Interplay::Question13Sim;
}

void TestPatientLookup::loadRunsRulesAndCancelRestoresDesign()
{
    QFETCH(Interplay, interplay);

    TForm_KSN_Vodav19& f = *m_form;
    // Only the question's own inputs stand before the load; the doctor's clicks come first.
    f.nome_paciente->clear();
    f.cor_raca->setCurrentIndex(-1);
    SetCheckedByProgram(f.usava_dmd_sim, false);
    Json stored = Stored(42, "12345-SP");
    switch (interplay) {
    case Interplay::NotCollectedWithSerology:
        stored["teste_vodav19"] = "Amostra n\u00e3o colhida";
        stored["teste_vodav19_sorologia"] = true;
        stored["teste_vodav19_sorologia_resultado"] = "Negativo";
        stored["data_coleta_vodav19_sorologia"] = "01/04/2020";
        break;
    case Interplay::NotCollectedOverCollected:
        ClickButton(f, f.teste_covid_colhida);
        ClickButton(f, f.teste_covid_sorologia);
        ClickButton(f, f.teste_covid_PCR);
        f.teste_covid_sorologia_resultado->setCurrentIndex(0);
        f.teste_covid_PCR_resultado->setCurrentIndex(0);
        f.data_coleta_vodav19_sorologia->SetDate(QDate(2020, 4, 2));
        f.data_coleta_vodav19_pcr->SetDate(QDate(2020, 4, 2));
        stored["teste_vodav19"] = "Amostra n\u00e3o colhida";
        stored["teste_vodav19_pcr"] = true;
        stored["teste_vodav19_pcr_resultado"] = "N\u00e3o conhecido";
        stored["data_coleta_vodav19_pcr"] = "03/04/2020";
        break;
    case Interplay::AsymptomaticOverDoctors:
        ClickButton(f, f.est_grip_assintomatico);
        [[fallthrough]];
    case Interplay::AsymptomaticIntoCleared:
        stored["est_grip_assintomatico"] = true;
        stored["est_grip_febre"] = true;
        stored["est_grip_diarreia"] = true;
        stored["usava_dmd_outros_desc"] = "Cladribina";
        stored["est_grip_obito"] = true;
        break;
    case Interplay::Question13No:
    case Interplay::Question13Sim:
        // The doctor had answered the other way.
        ClickButton(f, interplay == Interplay::Question13No ? f.Sint_novos_nao_tip_doenca_base_sim
                                                            : f.Sint_novos_nao_tip_doenca_base_nao);
        stored["sint_novos_nao_tip_doenca_base"] =
            interplay == Interplay::Question13No ? "N\u00e3o" : "Sim";
        stored["sint_novos_nao_tip_doenca_base_qual"] = "Parestesia";
        break;
    }
    ScriptedAnswer answer;
    answer.body = WrappedAnswer(stored.dump());
    m_stub->Enqueue(answer);
    TypeAndTab(ValidCpf);
    QCOMPARE(f.ID->text(), u"42"_s);

    const QDate chosen(2020, 4, 2);
    switch (interplay) {
    case Interplay::NotCollectedWithSerology:
        // The serology rule ran from the box; the sample rule did not run at all.
        QVERIFY(f.teste_covid_nao_realizadp->isChecked());
        QVERIFY(f.teste_covid_sorologia->isChecked() && !f.teste_covid_sorologia->isEnabled());
        QCOMPARE(f.teste_covid_sorologia_resultado->currentText(), u"Negativo"_s);
        QVERIFY(f.teste_covid_sorologia_resultado->isEnabled());
        QCOMPARE(f.data_coleta_vodav19_sorologia->Text(), u"01/04/2020"_s);
        QVERIFY(f.data_coleta_vodav19_sorologia->isEnabled());
        QVERIFY(!f.teste_covid_PCR->isChecked() && !f.teste_covid_PCR->isEnabled());
        QVERIFY(!f.teste_covid_PCR_resultado->isEnabled() &&
                !f.data_coleta_vodav19_pcr->isEnabled());
        break;
    case Interplay::NotCollectedOverCollected:
        // The sample rule cleared the doctor's tests before the record's came in.
        QVERIFY(f.teste_covid_nao_realizadp->isChecked() && !f.teste_covid_colhida->isChecked());
        QVERIFY(!f.teste_covid_sorologia->isChecked() && !f.teste_covid_sorologia->isEnabled());
        QCOMPARE(f.teste_covid_sorologia_resultado->currentIndex(), -1);
        QCOMPARE(f.data_coleta_vodav19_sorologia->Text(), QString());
        QVERIFY(!f.teste_covid_sorologia_resultado->isEnabled());
        QVERIFY(!f.data_coleta_vodav19_sorologia->isEnabled());
        QVERIFY(f.teste_covid_PCR->isChecked() && !f.teste_covid_PCR->isEnabled());
        QCOMPARE(f.teste_covid_PCR_resultado->currentText(), u"Não conhecido"_s);
        QCOMPARE(f.data_coleta_vodav19_pcr->Text(), u"03/04/2020"_s);
        QCOMPARE(f.data_coleta_vodav19_pcr->Date(), chosen);
        QVERIFY(f.teste_covid_PCR_resultado->isEnabled() && f.data_coleta_vodav19_pcr->isEnabled());
        break;
    case Interplay::AsymptomaticIntoCleared:
    case Interplay::AsymptomaticOverDoctors: {
        const bool ruleRan = interplay == Interplay::AsymptomaticIntoCleared;
        QVERIFY(f.est_grip_assintomatico->isChecked());
        // "Febre" comes before "Assintomático", "Diarréia" after it.
        QCOMPARE(f.Est_grip_febre->isChecked(), !ruleRan);
        QVERIFY(f.est_grip_diarreia->isChecked());
        for (QWidget* w : {f.Est_grip_febre, f.est_grip_diarreia})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        // The DMD taken before the infection is no symptom: the rule leaves it alone.
        QCOMPARE(f.usava_dmd_outros_desc->text(), u"Cladribina"_s);
        QVERIFY(f.usava_dmd_outros_desc->isEnabled());
        QVERIFY(f.Est_grip_obito->isChecked() && f.Est_grip_obito->isEnabled());
        break;
    }
    case Interplay::Question13No:
    case Interplay::Question13Sim: {
        const bool sim = interplay == Interplay::Question13Sim;
        QCOMPARE(f.Sint_novos_nao_tip_doenca_base_sim->isChecked(), sim);
        QCOMPARE(f.Sint_novos_nao_tip_doenca_base_nao->isChecked(), !sim);
        QCOMPARE(f.Sint_novos_nao_tip_doenca_base_qual->text(), u"Parestesia"_s);
        QCOMPARE(f.Sint_novos_nao_tip_doenca_base_qual->isEnabled(), sim);
        QVERIFY(!f.Label52->isEnabled());
        break;
    }
    }

    ModalAnswerer confirm = AnswerMessageBox(BoxPress::ClickLeft);
    QTest::mouseClick(f.btnCancelar, Qt::LeftButton);
    QVERIFY(confirm.answered());

    // Whatever the load and its rules left, the window is back in its design state.
    const TForm_KSN_Vodav19 design;
    for (const QWidget* w : f.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->window() != &f)
            continue;
        const auto* twin = design.findChild<QWidget*>(w->objectName());
        QVERIFY2(twin && twin->isEnabled() == w->isEnabled(), qPrintable(w->objectName()));
        if (auto* box = qobject_cast<const QAbstractButton*>(w))
            QVERIFY2(!box->isChecked() || box == f.termo_aceite, qPrintable(w->objectName()));
    }
    for (const QComboBox* combo : f.findChildren<QComboBox*>())
        QCOMPARE(combo->currentIndex(), -1);
    for (const TDateEdit* date : f.findChildren<TDateEdit*>())
        QCOMPARE(date->Text(), QString());
    QCOMPARE(f.usava_dmd_outros_desc->text(), QString());
    QCOMPARE(f.Sint_novos_nao_tip_doenca_base_qual->text(), QString());
    QCOMPARE(f.ID->text(), QString());
}

VODAV19_TEST_MAIN(TestPatientLookup)

#include "tst_patientlookup.moc"
