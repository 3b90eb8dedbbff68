// The doctor lookup on the real window against the stand-in registry: leaving the CRM field (by
// the Tab key or a click elsewhere) fills or clears the doctor's details and may send the focus
// on to the CPF field; failures reach the default error dialog and keep what was shown.
#include "RegistryStub.h"
#include "forms/uVodav19.h"
#include "platform/Exceptions.h"
#include "registry/RegistrySettings.h"
#include "support/ModalAnswerer.h"
#include "support/RegistryFixture.h"
#include "support/TestConstants.h"
#include "support/TestMain.h"
#include "support/UnusedPort.h"
#include "widgets/EventAdapters.h"

#include <QMessageBox>
#include <QStyleHints>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using registry_stub::RegistryStub;
using registry_stub::ScriptedAnswer;

namespace {

// The doctor's details as the seven controls show them.
struct Details
{
    QString medico, email, telefone;
    bool sus = false, conv = false, part = false;
    QString instituicao;

    bool operator==(const Details&) const = default;
};

char* toString(const Details& d)
{
    return QTest::toString(u"{%1|%2|%3|%4%5%6|%7}"_s.arg(d.medico, d.email, d.telefone)
                               .arg(d.sus)
                               .arg(d.conv)
                               .arg(d.part)
                               .arg(d.instituicao));
}

const Details Shown{
    u"Dr. Anterior"_s,    u"anterior@example.org"_s, u"(21) 0000-0000"_s, true, true, true,
    u"Clínica Anterior"_s};
const Details Cleared{};
const Details Ana{
    u"Dra. Ana Souza"_s,       u"ana@example.org"_s, u"(11) 5555-0101"_s, true, false, true,
    u"Hospital das Clínicas"_s};

// Ana's record with the given id and CRM; no id key when id < 0.
std::string Doctor(int id, const char* crmuf)
{
    std::string text = "{";
    if (id >= 0)
        text += "\"id\":" + std::to_string(id) + ",";
    return text + R"("medico":"Dra. Ana Souza","crmuf":")" + crmuf +
           R"(","medico_email":"ana@example.org","medico_telefone":"(11) 5555-0101",)"
           R"("medico_sus":true,"medico_conv":false,"medico_part":true,)"
           R"("qualservico":"Hospital das Cl\u00EDnicas"})";
}

} // namespace

Q_DECLARE_METATYPE(Details)

class TestDoctorLookup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lookup_data();
    void lookup();
    void emptyCrmSendsNothing();
    void everyExitLooksUp();
    void failureShowsErrorAndKeepsDetails_data();
    void failureShowsErrorAndKeepsDetails();
    void interimAnswerIsNotTheRecord();
    void errorOfRuleReachedWhileFillingStaysThere();
    void failedLookupLetsTheFocusGo();
    void unreadableSettingsNameTheFile();
    void longAddressGivesShortMessage();
    void leftByTabHeaderFillsAndStays();

private:
    Details ShownDetails() const;
    void Show(const Details& details);
    // Puts the focus into crm, types `text` over what it holds, and leaves with Tab.
    void TypeAndTab(const QString& text);
    std::vector<std::string> Targets() const;
    // The window on the settings file holding `content`, with the test account's password.
    void UseSettingsFile(const QByteArray& content);
    // Leaves crm with a CRM and returns the error dialog's message.
    QString FailedLookupMessage();

    std::unique_ptr<RegistryStub> m_stub;
    std::unique_ptr<TForm_KSN_Vodav19> m_form;
    QTemporaryDir m_config;
};

void TestDoctorLookup::initTestCase()
{
    PinBrazilianLocale();
}

void TestDoctorLookup::init()
{
    m_stub = StubForTestAccount();
    m_stub->Seed({{"medicos", {registry_stub::Json::parse(Doctor(1, "12345-SP"))}}});
    QVERIFY(m_stub->Start() > 0);

    m_form = WindowOnRegistry(*m_stub, RegistryUser, RegistryPassword);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->TabControl1->setCurrentWidget(m_form->TabItem2);
    Show(Shown);
    m_stub->ClearRequests();
}

void TestDoctorLookup::cleanup()
{
    m_form.reset();
    m_stub.reset();
}

Details TestDoctorLookup::ShownDetails() const
{
    const TForm_KSN_Vodav19& f = *m_form;
    return {f.medico->text(),         f.medicoemail->text(),     f.medicotelefone->text(),
            f.medicosus->isChecked(), f.medicoconv->isChecked(), f.medicopart->isChecked(),
            f.qualinstituicao->text()};
}

void TestDoctorLookup::Show(const Details& d)
{
    TForm_KSN_Vodav19& f = *m_form;
    f.medico->setText(d.medico);
    f.medicoemail->setText(d.email);
    f.medicotelefone->setText(d.telefone);
    f.medicosus->setChecked(d.sus);
    f.medicoconv->setChecked(d.conv);
    f.medicopart->setChecked(d.part);
    f.qualinstituicao->setText(d.instituicao);
}

void TestDoctorLookup::TypeAndTab(const QString& text)
{
    // The offscreen platform gives the activation back to no window when a box closes.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->crm->setFocus();
    QTRY_VERIFY(m_form->crm->hasFocus());
    m_form->crm->selectAll();
    if (text.isEmpty())
        QTest::keyClick(m_form->crm, Qt::Key_Delete);
    else
        QTest::keyClicks(m_form->crm, text);
    QTest::keyClick(m_form->crm, Qt::Key_Tab);
}

std::vector<std::string> TestDoctorLookup::Targets() const
{
    return RequestTargets(*m_stub);
}

void TestDoctorLookup::UseSettingsFile(const QByteArray& content)
{
    const QString path = m_config.filePath(u"Vodav19.conf"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();
    RegistrySettings settings = ReadRegistrySettings(path, nullptr);
    settings.Password = RegistryPassword;
    m_form->SetRegistrySettings(settings);
}

QString TestDoctorLookup::FailedLookupMessage()
{
    QString shown;
    ModalAnswerer answer([&](QWidget* w) { ReadErrorDialog(w, shown); });
    TypeAndTab(u"12345-SP"_s);
    [&] { QTRY_VERIFY2(answer.answered(), "no error dialog"); }();
    return shown;
}

void TestDoctorLookup::lookup_data()
{
    // status 0: the stand-in answers from its records (Ana, 12345-SP); otherwise `body` is the
    // whole answer.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("record");
    QTest::addColumn<Details>("details");
    QTest::addColumn<bool>("focusMoves");

    const QByteArray ana = "/Medico/12345-SP";
    QTest::newRow("known CRM") << u"12345-SP"_s << 0 << QByteArray() << ana << true << Ana << true;
    QTest::newRow("typed in lower case")
        << u"12345-sp"_s << 0 << QByteArray() << ana << true << Ana << true;
    QTest::newRow("id > 0, empty CRM")
        << u"12345-SP"_s << 200 << QByteArray::fromStdString(WrappedAnswer(Doctor(7, ""))) << ana
        << true << Ana << false;
    QTest::newRow("id 0 with a CRM")
        << u"12345-SP"_s << 200 << QByteArray::fromStdString(WrappedAnswer(Doctor(0, "12345-SP")))
        << ana << true << Cleared << true;
    QTest::newRow("no id with a CRM")
        << u"12345-SP"_s << 200 << QByteArray::fromStdString(WrappedAnswer(Doctor(-1, "12345-SP")))
        << ana << true << Cleared << true;
    QTest::newRow("unknown CRM") << u"99999-RJ"_s << 0 << QByteArray()
                                 << QByteArray("/Medico/99999-RJ") << false << Cleared << false;
    QTest::newRow("empty answer") << u"12345-SP"_s << 200 << QByteArray() << ana << false << Cleared
                                  << false;
    QTest::newRow("404 empty") << u"12345-SP"_s << 404 << QByteArray() << ana << false << Cleared
                               << false;
    QTest::newRow("blanks only") << u"   "_s << 200 << QByteArray(R"({"result":[[null]]})")
                                 << QByteArray("/Medico") << false << Cleared << false;
    QTest::newRow("blank inside") << u"12345 SP"_s << 200 << QByteArray("null")
                                  << QByteArray("/Medico/12345%20SP") << false << Cleared << false;
}

void TestDoctorLookup::lookup()
{
    QFETCH(QString, typed);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, path);
    QFETCH(bool, record);
    QFETCH(Details, details);
    QFETCH(bool, focusMoves);

    if (status != 0) {
        ScriptedAnswer answer;
        answer.status = status;
        answer.body = body.toStdString();
        m_stub->Enqueue(answer);
    }
    // The record is held while the controls are filled or cleared.
    bool heldWhileFilling = false;
    connect(m_form->medico, &QLineEdit::textChanged, this,
            [&] { heldWhileFilling = m_form->Paciente != nullptr; });

    TypeAndTab(typed);

    QCOMPARE(m_form->crm->text(), typed.toUpper());
    QCOMPARE(Targets(), std::vector<std::string>{"GET " + RegistryBasePath + path.toStdString()});
    QCOMPARE(ShownDetails(), details);
    QVERIFY(!m_form->Paciente);
    QCOMPARE(heldWhileFilling, record);
    if (focusMoves) {
        QTRY_COMPARE(QApplication::focusWidget(), m_form->paciente_cpf);
    } else {
        QTest::qWait(50);
        QVERIFY(QApplication::focusWidget() != m_form->paciente_cpf);
        QVERIFY(QApplication::focusWidget() != m_form->crm);
    }
}

void TestDoctorLookup::emptyCrmSendsNothing()
{
    TypeAndTab(QString());
    QTest::qWait(50);
    QVERIFY(m_stub->Requests().empty());
    QCOMPARE(ShownDetails(), Shown);
    QVERIFY(QApplication::focusWidget() != m_form->paciente_cpf);
}

void TestDoctorLookup::everyExitLooksUp()
{
    // Leaving the field again without a change looks up again, also when left by a click.
    TypeAndTab(u"12345-SP"_s);
    QTRY_COMPARE(QApplication::focusWidget(), m_form->paciente_cpf);
    QTest::mouseClick(m_form->crm, Qt::LeftButton);
    QTRY_VERIFY(m_form->crm->hasFocus());
    Show(Shown);
    QTest::mouseClick(m_form->medico, Qt::LeftButton);
    QCOMPARE(m_stub->Requests().size(), size_t(2));
    QCOMPARE(ShownDetails(), Ana);
    QTRY_COMPARE(QApplication::focusWidget(), m_form->paciente_cpf);
}

void TestDoctorLookup::failureShowsErrorAndKeepsDetails_data()
{
    QTest::addColumn<int>("status"); // 0: nobody listens
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");

    QTest::newRow("server down") << 0 << QByteArray() << u"Connection refused"_s;
    QTest::newRow("500 with a record")
        << 500 << QByteArray::fromStdString(WrappedAnswer(Doctor(1, "12345-SP"))) << u"500"_s;
    // The registry refusing the account is said so, not read as a broken document.
    QTest::newRow("401 with an HTML page")
        << 401 << QByteArray("<html><body>401</body></html>")
        << u"O servidor de registro recusou o usuário ou a senha (HTTP 401 Unauthorized)."_s;
    QTest::newRow("403 with an HTML page")
        << 403 << QByteArray("<html><body>403</body></html>")
        << u"O servidor de registro recusou o usuário ou a senha (HTTP 403 Forbidden)."_s;
    QTest::newRow("404 with an HTML page") << 404 << QByteArray("<html><body>404</body></html>")
                                           << u"The input value is not a valid Object"_s;
}

void TestDoctorLookup::failureShowsErrorAndKeepsDetails()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, error);

    if (status == 0) {
        m_form->SetRegistrySettings({UnreachableRegistryAddress(), RegistryUser, RegistryPassword});
    }

    // Each exit with a CRM tries again, and each failure is shown.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (status != 0) {
            ScriptedAnswer answer;
            answer.status = status;
            answer.body = body.toStdString();
            answer.contentType = "text/html";
            m_stub->Enqueue(answer);
        }
        QString shown;
        ModalAnswerer answer([&](QWidget* w) { ReadErrorDialog(w, shown); });
        TypeAndTab(u"12345-SP"_s);
        QTRY_VERIFY2(answer.answered(), "no error dialog");
        QVERIFY2(shown.contains(error), qPrintable(shown));
        QVERIFY(!shown.contains(RegistryPassword));

        QCOMPARE(ShownDetails(), Shown);
        QVERIFY(!m_form->Paciente);
        QCOMPARE(m_form->crm->text(), u"12345-SP"_s);
        QTest::qWait(50);
        QVERIFY(QApplication::focusWidget() != m_form->paciente_cpf);
    }
    QCOMPARE(m_stub->Requests().size(), size_t(status == 0 ? 0 : 2));
}

void TestDoctorLookup::errorOfRuleReachedWhileFillingStaysThere()
{
    // A handler reached from a control's signal while the details are filled catches its error
    // at its own edge: the dialog shows it afterwards, and the lookup goes on to its end.
    Show(Cleared);
    connect(m_form->medicosus, &QCheckBox::toggled, this,
            Edge([] { throw Exception(u"Falha ao preencher"_s); }));
    QString shown;
    ModalAnswerer answer([&](QWidget* w) { ReadErrorDialog(w, shown); });
    TypeAndTab(u"12345-SP"_s);
    QVERIFY(!answer.answered()); // not inside the focus change
    QTRY_VERIFY(answer.answered());
    QCOMPARE(shown, u"Falha ao preencher"_s);
    QCOMPARE(ShownDetails(), Ana);
    QVERIFY(!m_form->Paciente);
    QTRY_COMPARE(m_form->focusWidget(), m_form->paciente_cpf);
}

void TestDoctorLookup::failedLookupLetsTheFocusGo()
{
    // The field left with an error finishes its focus change: the next control has the focus
    // and the CRM shows no caret.
    m_form->SetRegistrySettings({UnreachableRegistryAddress(), RegistryUser, RegistryPassword});
    QList<QPair<QWidget*, QWidget*>> changes;
    QObject listening;
    connect(qApp, &QApplication::focusChanged, &listening,
            [&](QWidget* from, QWidget* to) { changes.append(qMakePair(from, to)); });
    QString shown;
    ModalAnswerer answer([&](QWidget* w) { ReadErrorDialog(w, shown); });
    TypeAndTab(u"12345-SP"_s);
    QTRY_VERIFY(answer.answered());
    QVERIFY2(shown.contains(u"Connection refused"_s), qPrintable(shown));

    QWidget* next = m_form->focusWidget();
    QVERIFY(next && next != m_form->crm);
    QVERIFY(!m_form->crm->hasFocus());
    const auto left = std::find_if(changes.cbegin(), changes.cend(),
                                   [&](const auto& change) { return change.first == m_form->crm; });
    QVERIFY(left != changes.cend());
    QCOMPARE(left->second, next);
    // No blinking caret left behind: the field looks the same across a whole blink period.
    const QImage before = m_form->crm->grab().toImage();
    QTest::qWait(QGuiApplication::styleHints()->cursorFlashTime() / 2 + 100);
    QCOMPARE(m_form->crm->grab().toImage(), before);
    QTest::qWait(QGuiApplication::styleHints()->cursorFlashTime() / 2 + 100);
    QCOMPARE(m_form->crm->grab().toImage(), before);
}

void TestDoctorLookup::unreadableSettingsNameTheFile()
{
    // A settings file the program cannot read: the doctor is told which file, and nothing goes
    // to the server it may or may not name.
    UseSettingsFile("[registry]\nbaseAddress: " + QByteArray::fromStdString(m_stub->BaseAddress()) +
                    "\nuser=" + RegistryUser.toUtf8() + "\n");
    const QString shown = FailedLookupMessage();
    QVERIFY2(shown.contains(u"configurações"_s) &&
                 shown.contains(m_config.filePath(u"Vodav19.conf"_s)),
             qPrintable(shown));
    QCOMPARE(ShownDetails(), Shown);
    QVERIFY(m_stub->Requests().empty());
}

void TestDoctorLookup::longAddressGivesShortMessage()
{
    // A 512 KiB address, half the largest settings file read: the dialog quotes a readable part
    // of it.
    UseSettingsFile("[registry]\nbaseAddress=http://" + QByteArray(1 << 19, 'a') +
                    "/datasnap\nuser=" + RegistryUser.toUtf8() + "\n");
    const QString shown = FailedLookupMessage();
    QVERIFY2(shown.size() <= 300, qPrintable(shown.left(400)));
    QVERIFY2(shown.contains(u"http://aaaa"_s) && shown.endsWith(u"…\""_s), qPrintable(shown));
    QCOMPARE(ShownDetails(), Shown);
}

void TestDoctorLookup::leftByTabHeaderFillsAndStays()
{
    // The doctor leaves the CRM by a tab header: the lookup runs, and the focus stays on the
    // tab the doctor went to instead of going into the hidden CPF field.
    TForm_KSN_Vodav19& f = *m_form;
    f.termo_aceite->setChecked(true);
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.crm->setFocus();
    QTRY_VERIFY(f.crm->hasFocus());
    f.crm->selectAll();
    QTest::keyClicks(f.crm, u"12345-SP"_s);

    QTabBar* bar = f.TabControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QCOMPARE(Targets(), std::vector<std::string>{"GET " + RegistryBasePath + "/Medico/12345-SP"});
    QCOMPARE(ShownDetails(), Ana);
    QTest::qWait(100);
    QCOMPARE(f.TabControl1->currentIndex(), 2);
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused != f.paciente_cpf);
    QVERIFY(!focused || focused->isVisible());
    QTest::keyClicks(focused ? focused : static_cast<QWidget*>(&f), u"123"_s);
    QVERIFY(f.paciente_cpf->text().isEmpty());
    QCOMPARE(m_stub->Requests().size(), size_t(1));
}

void TestDoctorLookup::interimAnswerIsNotTheRecord()
{
    // A server that says "102 Processing" first: the record comes from the final answer, and the
    // next lookup reads its own answer, not one shifted along.
    m_form->SetRegistrySettings(
        {QString::fromStdString(m_stub->FaultBaseAddress()), RegistryUser, RegistryPassword});
    ScriptedAnswer interim;
    interim.fault = registry_stub::Fault::InterimThenAnswer;
    interim.interimStatus = 102;
    interim.body = WrappedAnswer(Doctor(1, "12345-SP"));
    m_stub->Enqueue(interim);
    ScriptedAnswer none;
    none.body = WrappedAnswer("null");
    m_stub->Enqueue(none);

    TypeAndTab(u"12345-SP"_s);
    QCOMPARE(ShownDetails(), Ana);
    TypeAndTab(u"99999-RJ"_s);
    QCOMPARE(ShownDetails(), Cleared);
    QCOMPARE(m_stub->Requests().size(), size_t(2));
}

VODAV19_TEST_MAIN(TestDoctorLookup)

#include "tst_doctorlookup.moc"
