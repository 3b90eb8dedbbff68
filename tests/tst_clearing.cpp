// Clearing the patient's inputs and the "Cancelar" button on the real window: whatever the
// window held, clearing ends in the design state of every dependent control and keeps the doctor
// and the consent.
#include "forms/FormBinding.h"
#include "forms/InputState.h"
#include "forms/uVodav19.h"
#include "lib/uVodav19MessageBox.h"
#include "support/FormInput.h"
#include "support/MessageBoxReader.h"
#include "support/TestConstants.h"
#include "support/TestMain.h"

#include <QButtonGroup>
#include <QLocale>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <map>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QDate kDesignDate(2020, 3, 19);
const QDate kChosen(2020, 4, 2);

// Controls of the window that clearing leaves alone.
const QStringList kKept = {
    u"crm"_s,       u"medico"_s,     u"medicotelefone"_s, u"medicoemail"_s,  u"qualinstituicao"_s,
    u"medicosus"_s, u"medicoconv"_s, u"medicopart"_s,     u"termo_aceite"_s, u"Memo1"_s};

bool IsInput(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const TDateEdit*>(w);
}

// Every input of the window's own design (not of a message box it owns) outside kKept.
QList<QWidget*> PatientInputs(TForm_KSN_Vodav19& f)
{
    QList<QWidget*> inputs;
    for (QWidget* w : f.findChildren<QWidget*>()) {
        if (IsInput(w) && w->window() == &f && !kKept.contains(w->objectName()))
            inputs << w;
    }
    return inputs;
}

// What an input holds, as text.
QString ValueOf(const QWidget* w)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(w))
        return memo->toPlainText();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->isChecked() ? u"checked"_s : QString();
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentIndex() < 0 ? QString() : combo->currentText();
    if (auto* date = qobject_cast<const TDateEdit*>(w))
        return date->Text();
    return QString();
}

// Value and enabled state of every named control, and where the window stands.
struct Snapshot
{
    std::map<QString, std::pair<QString, bool>> controls;
    int tab = -1;
    QString version;

    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(TForm_KSN_Vodav19& f)
{
    Snapshot s;
    for (QWidget* w : f.findChildren<QWidget*>()) {
        if (!w->objectName().isEmpty() && w->window() == &f)
            s.controls[w->objectName()] = {ValueOf(w), w->isEnabled()};
    }
    s.tab = f.TabControl1->currentIndex();
    s.version = f.lblVersao->text();
    return s;
}

// The controls whose value or enabled state differ between two snapshots.
QStringList Differences(const Snapshot& a, const Snapshot& b)
{
    QStringList names;
    for (const auto& [name, state] : a.controls) {
        const auto other = b.controls.find(name);
        if (other == b.controls.end() || other->second != state)
            names << name;
    }
    return names;
}

// The doctor, the consent and the last record sent: what every clearing must keep.
void FillKept(TForm_KSN_Vodav19& f)
{
    f.crm->setText(u"12345-SP"_s);
    f.medico->setText(u"Dra. Ana Souza"_s);
    f.medicotelefone->setText(u"(11) 5555-0101"_s);
    f.medicoemail->setText(u"ana@example.org"_s);
    f.qualinstituicao->setText(u"Hospital das Clínicas"_s);
    f.medicosus->setChecked(true);
    f.medicopart->setChecked(true);
    f.termo_aceite->setChecked(true);
    f.Memo1->setPlainText(u"{\"id\":7}"_s);
}

enum class Fill { Answered, Asymptomatic, LoadedNotCollected };

// Answers every question: the first choice of each group ("Amostra colhida", "Sim" in question
// 13, ...), every box but "Assintomático", every text, list and date. The other fills then reach
// the states a loaded record can leave: boxes checked but disabled.
void FillPatient(TForm_KSN_Vodav19& f, Fill fill)
{
    for (QButtonGroup* group : f.findChildren<QButtonGroup*>())
        SetCheckedByProgram(group->buttons().constFirst(), true);
    for (QCheckBox* box : f.findChildren<QCheckBox*>()) {
        if (box != f.est_grip_assintomatico && !kKept.contains(box->objectName()))
            box->setChecked(true);
    }
    for (QWidget* w : PatientInputs(f)) {
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->setText(w->objectName());
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            memo->setPlainText(w->objectName() + u"\nlinha 2"_s);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->setCurrentIndex(0);
        else if (auto* date = qobject_cast<TDateEdit*>(w))
            date->SetDate(kChosen);
    }
    f.paciente_cpf->setText(ValidCpf);
    f.ID->setText(u"42"_s);

    if (fill == Fill::Asymptomatic) {
        f.est_grip_assintomatico->setChecked(true);
        for (QCheckBox* box :
             {f.est_grip_diarreia, f.est_grip_coriza, f.est_grip_dispneia, f.est_grip_saturacao,
              f.est_grip_dor_garganta, f.est_grip_fadiga, f.est_grip_dor_abdominal})
            box->setChecked(true);
    } else if (fill == Fill::LoadedNotCollected) {
        SetCheckedByProgram(f.teste_covid_nao_realizadp, true);
        f.teste_covid_sorologia->setChecked(true);
        f.teste_covid_PCR->setChecked(true);
        f.teste_covid_sorologia_resultado->setCurrentIndex(0);
        f.teste_covid_PCR_resultado->setCurrentIndex(2);
        f.data_coleta_vodav19_sorologia->SetDate(kChosen);
        f.data_coleta_vodav19_pcr->SetDate(kChosen);
    }
}

} // namespace

Q_DECLARE_METATYPE(Fill)

class TestClearing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void clearsFilledWindow_data();
    void clearsFilledWindow();
    void clearWindowStaysAsItIs();
    void cancel_data();
    void cancel();

private:
    std::unique_ptr<TForm_KSN_Vodav19> m_form;
    // The design state of a window that was never shown.
    Snapshot m_design;
};

void TestClearing::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    PinBrazilianLocale();
    TForm_KSN_Vodav19 design;
    m_design = Take(design);
}

void TestClearing::init()
{
    // No registry address: the version check fails at once and the start-up goes on.
    m_form = std::make_unique<TForm_KSN_Vodav19>();
    Form_KSN_Vodav19 = m_form.get();
    m_form->SetProcessEnd([] { QFAIL("the version check ended the program"); });
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestClearing::cleanup()
{
    Form_KSN_Vodav19 = nullptr;
    m_form.reset();
}

void TestClearing::clearsFilledWindow_data()
{
    QTest::addColumn<Fill>("fill");

    QTest::newRow("every question answered") << Fill::Answered;
    QTest::newRow("Assintomático with symptoms loaded after it") << Fill::Asymptomatic;
    QTest::newRow("tests loaded under Amostra não colhida") << Fill::LoadedNotCollected;
}

void TestClearing::clearsFilledWindow()
{
    QFETCH(Fill, fill);

    TForm_KSN_Vodav19& f = *m_form;
    FillKept(f);
    FillPatient(f, fill);
    // A patient under work: the CPF locked, "Cancelar" on, another tab shown.
    f.paciente_cpf->setEnabled(false);
    f.btnCancelar->setEnabled(true);
    f.TabControl1->setCurrentWidget(f.TabItem5);
    const Snapshot before = Take(f);
    QVERIFY(!Differences(before, m_design).isEmpty());

    f.LimpaTela();

    const QList<QWidget*> inputs = PatientInputs(f);
    QCOMPARE(inputs.size(), qsizetype(ClearOrder().size()));
    for (QWidget* w : inputs)
        QVERIFY2(ValueOf(w).isEmpty(), qPrintable(w->objectName() + u" = "_s + ValueOf(w)));
    for (QComboBox* combo : f.findChildren<QComboBox*>())
        QCOMPARE(combo->currentIndex(), -1);
    // Only the text goes: the date a calendar opens on stays.
    for (TDateEdit* date : f.findChildren<TDateEdit*>())
        QCOMPARE(date->Date(), kChosen);

    // Enabled states: those of the design, but for the lock of the patient under work.
    const Snapshot after = Take(f);
    for (const auto& [name, state] : m_design.controls) {
        const bool expected = name == u"paciente_cpf"_s  ? false
                              : name == u"btnCancelar"_s ? true
                                                         : state.second;
        QVERIFY2(after.controls.at(name).second == expected, qPrintable(name));
    }
    for (const QString& name : kKept)
        QCOMPARE(after.controls.at(name), before.controls.at(name));
    QCOMPARE(after.tab, before.tab);
    QCOMPARE(after.version, u"Versão: 1.1.0"_s);
}

void TestClearing::clearWindowStaysAsItIs()
{
    TForm_KSN_Vodav19& f = *m_form;
    // The start-up has cleared already: the date fields show no text over their design date.
    QCOMPARE(f.data_ini_sint_grip->Text(), QString());
    QCOMPARE(f.data_ini_sint_grip->Date(), kDesignDate);
    FillKept(f);
    const Snapshot before = Take(f);

    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
    for (QAbstractButton* button : f.findChildren<QAbstractButton*>())
        spies.emplace_back(button->objectName(),
                           std::make_unique<QSignalSpy>(button, &QAbstractButton::toggled));
    for (TDateEdit* date : f.findChildren<TDateEdit*>())
        spies.emplace_back(date->objectName(),
                           std::make_unique<QSignalSpy>(date, &TDateEdit::Changed));
    for (QComboBox* combo : f.findChildren<QComboBox*>())
        spies.emplace_back(combo->objectName(),
                           std::make_unique<QSignalSpy>(combo, &QComboBox::currentIndexChanged));
    for (QPlainTextEdit* memo : f.findChildren<QPlainTextEdit*>())
        spies.emplace_back(memo->objectName(),
                           std::make_unique<QSignalSpy>(memo, &QPlainTextEdit::textChanged));
    for (QLineEdit* edit : f.findChildren<QLineEdit*>())
        spies.emplace_back(edit->objectName(),
                           std::make_unique<QSignalSpy>(edit, &QLineEdit::textChanged));

    f.LimpaTela();

    for (const auto& [name, spy] : spies)
        QVERIFY2(spy->isEmpty(), qPrintable(name));
    QVERIFY2(Take(f) == before, qPrintable(Differences(Take(f), before).join(u' ')));
}

void TestClearing::cancel_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("clears");

    QTest::newRow("Sim") << u"btn1"_s << true;
    QTest::newRow("Não") << u"btn2"_s << false;
    // Return presses the default button, "Não".
    QTest::newRow("Return") << u"return"_s << false;
}

void TestClearing::cancel()
{
    QFETCH(QString, answer);
    QFETCH(bool, clears);

    TForm_KSN_Vodav19& f = *m_form;
    FillKept(f);
    FillPatient(f, Fill::Answered);
    f.paciente_cpf->setEnabled(false);
    f.btnCancelar->setEnabled(true);
    f.TabControl1->setCurrentWidget(f.TabItem2);
    f.nome_paciente->setFocus();
    const Snapshot before = Take(f);

    SeenBox seen;
    bool ownedByWindow = false;
    bool held = false;
    ModalAnswerer answerer = AnswerMessageBox(seen, [&](TfrmMessageBox* box) {
        ownedByWindow = box->parent() == m_form.get();
        held = frmMessageBox == box;
        if (answer == u"btn1"_s)
            PressMessageBox(box, BoxPress::MouseLeft);
        else if (answer == u"btn2"_s)
            PressMessageBox(box, BoxPress::MouseRight);
        else
            PressMessageBox(box, BoxPress::Return);
    });
    QTest::mouseClick(f.btnCancelar, Qt::LeftButton);

    QVERIFY(answerer.answered());
    QCOMPARE(seen.caption, u"Quilvane-KSN-Vodav19"_s);
    QCOMPARE(seen.message, u"Deseja cancelar as alterações?"_s);
    QCOMPARE(seen.left, u"Sim"_s);
    QCOMPARE(seen.right, u"Não"_s);
    QVERIFY(seen.leftShown && seen.rightShown);
    QVERIFY(ownedByWindow);
    QVERIFY(held);

    if (!clears) {
        QVERIFY2(Take(f) == before, qPrintable(Differences(Take(f), before).join(u' ')));
        return;
    }
    // Focus moved at once, not after the event loop has run again.
    QCOMPARE(f.focusWidget(), f.paciente_cpf);
    QCOMPARE(f.paciente_cpf->text(), QString());
    QCOMPARE(f.ID->text(), QString());
    QVERIFY(f.paciente_cpf->isEnabled());
    QVERIFY(!f.btnCancelar->isEnabled());
    QCOMPARE(f.TabControl1->currentWidget(), f.TabItem2);
    for (QWidget* w : PatientInputs(f))
        QVERIFY2(ValueOf(w).isEmpty(), qPrintable(w->objectName()));
    const Snapshot after = Take(f);
    for (const QString& name : kKept)
        QCOMPARE(after.controls.at(name), before.controls.at(name));

    f.activateWindow();
    QTRY_VERIFY(f.paciente_cpf->hasFocus());
}

VODAV19_WIDGET_TEST_MAIN(TestClearing)
#include "tst_clearing.moc"
