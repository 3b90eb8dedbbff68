// Input masks and date checks on the real window: digits-only typing into the CPF, both dates and
// the duration, the separators the masks append while the doctor types, and the exit checks of
// the birth date and of the onset month, which hand the focus back to a refused field.
#include "forms/uVodav19.h"
#include "lib/uVodav19MessageBox.h"
#include "platform/Exceptions.h"
#include "support/MessageBoxReader.h"
#include "support/TestConstants.h"
#include "support/TestMain.h"
#include "widgets/TMemo.h"
#include "widgets/TypingLimit.h"

#include <QClipboard>
#include <QDate>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QTextBlock>
#include <QtTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QTestEventList Typed(const char* text)
{
    QTestEventList events;
    events.addKeyClicks(QString::fromLatin1(text));
    return events;
}

// A character outside the Basic Multilingual Plane: two UTF-16 code units.
const QString Emoji = u"\U0001F600"_s;

// A limited input of the window, and how a text reaches it.
using LimitedInput = std::function<QWidget*(TForm_KSN_Vodav19&)>;
// Utf8Paste and Utf8Drop offer the text only as "text/plain;charset=utf-8", as some X11
// programs do.
enum class Entry { Key, AltKey, Paste, InputMethod, Drop, MenuPaste, Utf8Paste, Utf8Drop };

const QString Utf8TextForm = u"text/plain;charset=utf-8"_s;

QString TextOf(const QWidget* input)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(input))
        return edit->text();
    return qobject_cast<const QPlainTextEdit*>(input)->toPlainText();
}

// Sets the input's text by program, the caret after it.
void SetTextCaretAtEnd(QWidget* input, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(input)) {
        edit->setText(text);
        edit->end(false);
    } else {
        auto* memo = qobject_cast<QPlainTextEdit*>(input);
        memo->setPlainText(text);
        memo->moveCursor(QTextCursor::End);
    }
}

QString Dmy(QDate date)
{
    return date.toString(u"dd/MM/yyyy"_s);
}

// The "Paste" of an edit's menu.
QAction* PasteAction(const QMenu* menu)
{
    const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (action->text().endsWith(u'\t' + shortcut))
            return action;
    }
    return nullptr;
}

// Puts `text` into the input with the focus as the doctor would: typed as one key (with Alt held,
// and Shift for a capital letter), pasted with Ctrl+V, committed by an input method, dropped at
// the left edge, or pasted from the input's menu.
void PutText(QWidget* input, Entry entry, const QString& text)
{
    if (entry == Entry::Paste || entry == Entry::MenuPaste) {
        QGuiApplication::clipboard()->setText(text);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), text);
    } else if (entry == Entry::Utf8Paste) {
        auto* data = new QMimeData; // the clipboard takes it
        data->setData(Utf8TextForm, text.toUtf8());
        QGuiApplication::clipboard()->setMimeData(data);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), text);
    }
    switch (entry) {
    case Entry::Key:
        QTest::sendKeyEvent(QTest::Press, input, Qt::Key_unknown, text, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, input, Qt::Key_unknown, text, Qt::NoModifier);
        break;
    case Entry::AltKey: {
        const auto key = Qt::Key(text.toUpper().at(0).unicode());
        const Qt::KeyboardModifiers held =
            Qt::AltModifier | (text.at(0).isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Press, input, key, text, held);
        QTest::sendKeyEvent(QTest::Release, input, key, text, held);
        break;
    }
    case Entry::Paste:
    case Entry::Utf8Paste:
        QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(input, &commit);
        break;
    }
    case Entry::Drop:
    case Entry::Utf8Drop: {
        input->repaint(); // scrolls the text to the caret, where the drop point is
        QMimeData data;
        data.setData(entry == Entry::Drop ? u"text/plain"_s : Utf8TextForm, text.toUtf8());
        const QPoint at(0, input->height() / 2);
        // A drop reaches the control that took the drag's entry.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(input, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(input, &drop);
        break;
    }
    case Entry::MenuPaste: {
        QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(1, 1),
                               input->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(input, &open);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* paste = PasteAction(menu);
        QVERIFY(paste);
        paste->trigger();
        menu->close();
        break;
    }
    }
}

// When the drag that a move out of a memo starts takes the button's release.
enum class Release {
    InTheDrag,    // during the move, as a drag does
    AfterTheMove, // only after it: the button is up while the memo may still be scrolling
    None,         // no drag
};

// Takes the next release of a mouse button before any window or widget sees it, as the loop of
// a drag does with the release that drops.
class ReleaseTaker final : public QObject
{
public:
    ReleaseTaker() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease || m_taken)
            return false;
        m_taken = true;
        return true;
    }

private:
    bool m_taken = false;
};

// Counts the drags that a text edit starts: each is a new child of its viewport, which has no
// other.
class DragCounter final : public QObject
{
public:
    explicit DragCounter(QWidget* source, std::function<void()> onDrag)
        : m_onDrag(std::move(onDrag))
    {
        source->installEventFilter(this);
    }
    int Count() const { return m_count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            ++m_count;
            if (m_onDrag)
                m_onDrag();
        }
        return false;
    }

private:
    std::function<void()> m_onDrag;
    int m_count = 0;
};

} // namespace

Q_DECLARE_METATYPE(LimitedInput)
Q_DECLARE_METATYPE(Release)
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Qt::DropActions)

class TestInputMasks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void autoRepeatReleaseIsNoKeyUp();
    void pastePassesNoFilter_data();
    void pastePassesNoFilter();
    void limitsTakeWholeCharacters_data();
    void limitsTakeWholeCharacters();
    void cutKeepsTheFieldsText_data();
    void cutKeepsTheFieldsText();
    void undoAfterPaste_data();
    void undoAfterPaste();
    void dragThatDoesNotFitIsACopy_data();
    void dragThatDoesNotFitIsACopy();
    void memoTakesPlainTextOnly_data();
    void memoTakesPlainTextOnly();
    void inputMethodReplacesInPlace_data();
    void inputMethodReplacesInPlace();
    void memoLetsGoOfTheMouse_data();
    void memoLetsGoOfTheMouse();
    void limitedEditDestroyedUnderThePointer();
    void exitCheck_data();
    void exitCheck();
    void refusedFieldKeepsFocus_data();
    void refusedFieldKeepsFocus();
    void refusedByTabHeaderComesBack_data();
    void refusedByTabHeaderComesBack();
    void unusedTimeHandler_data();
    void unusedTimeHandler();

private:
    QLineEdit* Field(const QString& name) const;
    // Shows the field's tab and puts the focus into the field.
    void Enter(QWidget* field);
    // Tab pressed in the field; its release goes where the focus went.
    void LeaveWithTab(QLineEdit* field);
    // The field holds the window's focus, and has it once the window is active again (offscreen,
    // closing a box gives the activation back to no window).
    void VerifyFocusBackIn(QLineEdit* field);

    std::unique_ptr<TForm_KSN_Vodav19> m_form;
};

void TestInputMasks::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    PinBrazilianLocale();
}

void TestInputMasks::init()
{
    // No registry address: the version check fails at once and the start-up goes on.
    m_form = std::make_unique<TForm_KSN_Vodav19>();
    Form_KSN_Vodav19 = m_form.get();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestInputMasks::cleanup()
{
    Form_KSN_Vodav19 = nullptr;
    m_form.reset();
}

QLineEdit* TestInputMasks::Field(const QString& name) const
{
    // A design without the field fails the calling test (QVERIFY) rather than crashing it.
    return m_form->findChild<QLineEdit*>(name);
}

void TestInputMasks::Enter(QWidget* field)
{
    for (int i = 0; i < m_form->TabControl1->count(); ++i) {
        if (m_form->TabControl1->widget(i)->isAncestorOf(field))
            m_form->TabControl1->setCurrentIndex(i);
    }
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
}

void TestInputMasks::LeaveWithTab(QLineEdit* field)
{
    QTest::keyPress(field, Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    QTest::keyRelease(focused ? focused : m_form.get(), Qt::Key_Tab);
}

void TestInputMasks::VerifyFocusBackIn(QLineEdit* field)
{
    QTRY_COMPARE(m_form->focusWidget(), field);
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTRY_COMPARE(QApplication::focusWidget(), field);
}

void TestInputMasks::typing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");

    // Key filter: only digits get in; separators come from the masks alone.
    for (const char* name :
         {"paciente_cpf", "datanascimento", "data_inicio_doenca_neuro", "Tempo_duracao_vodav19"})
        QTest::addRow("%s: letters, blanks, separators dropped", name)
            << QString::fromLatin1(name) << QString() << Typed("aZ /.-,x") << QString() << 0;
    QTest::newRow("duration: digits among others")
        << u"Tempo_duracao_vodav19"_s << QString() << Typed("1a2 3/4.5-6") << u"123456"_s << 6;
    QTest::newRow("duration: any number of digits")
        << u"Tempo_duracao_vodav19"_s << QString() << Typed("12345678901234567890")
        << u"12345678901234567890"_s << 20;
    {
        QTestEventList e = Typed("12345");
        e.addKeyClick(Qt::Key_Left);
        e.addKeyClick(Qt::Key_Left);
        e.addKeyClick(Qt::Key_Backspace);
        e.addKeyClick(Qt::Key_Home);
        e.addKeyClick(Qt::Key_Delete);
        QTest::newRow("duration: Backspace, Delete, arrows act")
            << u"Tempo_duracao_vodav19"_s << QString() << e << u"245"_s << 0;
    }
    {
        QTestEventList e = Typed("123");
        e.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        e.addKeyClick(Qt::Key_Backspace);
        QTest::newRow("duration: Ctrl shortcut acts")
            << u"Tempo_duracao_vodav19"_s << QString() << e << QString() << 0;
    }
    {
        QTestEventList e = Typed("12");
        e.addKeyClick(Qt::Key_Left, Qt::ShiftModifier);
        e.addKeyClick(Qt::Key_Exclam, Qt::ShiftModifier);
        QTest::newRow("birth: shifted symbol dropped, selection kept")
            << u"datanascimento"_s << QString() << e << u"12/"_s << 2;
    }

    // Masks, digit by digit.
    QTest::newRow("birth: dd/mm/yyyy")
        << u"datanascimento"_s << QString() << Typed("25121980") << u"25/12/1980"_s << 10;
    QTest::newRow("birth: no digit beyond ten characters")
        << u"datanascimento"_s << QString() << Typed("251219801") << u"25/12/1980"_s << 10;
    QTest::newRow("onset: mm/yyyy")
        << u"data_inicio_doenca_neuro"_s << QString() << Typed("032020") << u"03/2020"_s << 7;
    QTest::newRow("onset: no digit beyond seven characters")
        << u"data_inicio_doenca_neuro"_s << QString() << Typed("0320201") << u"03/2020"_s << 7;
    QTest::newRow("cpf: ddd.ddd.ddd-dd")
        << u"paciente_cpf"_s << QString() << Typed("12345678901") << u"123.456.789-01"_s << 14;
    QTest::newRow("cpf: twelfth digit without separator")
        << u"paciente_cpf"_s << QString() << Typed("123456789012") << u"123.456.789-012"_s << 15;
    {
        QTestEventList e = Typed("1");
        e.addKeyClick(Qt::Key_Home);
        e.addKeyClick(Qt::Key_2);
        QTest::newRow("birth: appended at the end wherever the caret")
            << u"datanascimento"_s << QString() << e << u"21/"_s << 3;
    }

    // Backspace over a separator: the dates put it back on the release, the CPF does not.
    {
        QTestEventList e = Typed("12");
        e.addKeyClick(Qt::Key_Backspace);
        QTest::newRow("birth: Backspace at 12/")
            << u"datanascimento"_s << QString() << e << u"12/"_s << 3;
    }
    {
        QTestEventList e = Typed("1205");
        e.addKeyClick(Qt::Key_Backspace);
        QTest::newRow("birth: Backspace at 12/05/")
            << u"datanascimento"_s << QString() << e << u"12/05/"_s << 6;
    }
    {
        QTestEventList e = Typed("12");
        e.addKeyClick(Qt::Key_Backspace);
        QTest::newRow("onset: Backspace at 12/")
            << u"data_inicio_doenca_neuro"_s << QString() << e << u"12/"_s << 3;
    }
    {
        QTestEventList e = Typed("123");
        e.addKeyClick(Qt::Key_Backspace);
        QTest::newRow("cpf: Backspace at 123.")
            << u"paciente_cpf"_s << QString() << e << u"123"_s << 3;
        e.addKeyClicks(u"4"_s);
        QTest::newRow("cpf: digit after Backspace gets no dot")
            << u"paciente_cpf"_s << QString() << e << u"1234"_s << 4;
    }
    {
        QTestEventList e = Typed("1234");
        e.addKeyClick(Qt::Key_Home);
        e.addKeyClick(Qt::Key_Delete);
        e.addKeyClick(Qt::Key_Delete);
        QTest::newRow("cpf: Delete down to three characters appends a dot")
            << u"paciente_cpf"_s << QString() << e << u"3.4."_s << 4;
    }

    // Only the length at a release counts.
    {
        QTestEventList e;
        e.addKeyClick(Qt::Key_Shift);
        QTest::newRow("birth: Shift release at two characters")
            << u"datanascimento"_s << u"12"_s << e << u"12/"_s << 3;
        QTest::newRow("onset: Shift release at two characters")
            << u"data_inicio_doenca_neuro"_s << u"12"_s << e << u"12/"_s << 3;
    }
    {
        QTestEventList e;
        e.addKeyClick(Qt::Key_Home);
        e.addKeyClick(Qt::Key_Right);
        QTest::newRow("birth: arrow release at five characters")
            << u"datanascimento"_s << u"12/05"_s << e << u"12/05/"_s << 6;
        QTest::newRow("cpf: arrow release at seven characters")
            << u"paciente_cpf"_s << u"1234567"_s << e << u"1234567."_s << 8;
        QTest::newRow("cpf: arrow release elsewhere changes nothing")
            << u"paciente_cpf"_s << u"12345"_s << e << u"12345"_s << 1;
    }
    {
        // Keys overlapping: every release finds three characters.
        QTestEventList e;
        e.addKeyPress('1');
        e.addKeyPress('2');
        e.addKeyPress('3');
        e.addKeyRelease('1');
        e.addKeyRelease('2');
        e.addKeyRelease('3');
        QTest::newRow("birth: overlapping keys pass the trigger")
            << u"datanascimento"_s << QString() << e << u"123"_s << 3;
    }
}

void TestInputMasks::typing()
{
    QFETCH(QString, field);
    QFETCH(QString, preset);
    QFETCH(QTestEventList, events);
    QFETCH(QString, text);
    QFETCH(int, cursor);

    QLineEdit* edit = Field(field);
    QVERIFY2(edit, qPrintable(field));
    Enter(edit);
    edit->setText(preset);
    events.simulate(edit);
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->cursorPosition(), cursor);
}

void TestInputMasks::autoRepeatReleaseIsNoKeyUp()
{
    QLineEdit* edit = m_form->datanascimento;
    Enter(edit);
    edit->setText(u"1"_s);
    const auto send = [edit](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, Qt::Key_2, Qt::NoModifier, u"2"_s, autoRepeat);
        QApplication::sendEvent(edit, &event);
    };
    // A held key: the repeats come as release/press pairs marked as auto-repeat.
    send(QEvent::KeyPress, false);
    send(QEvent::KeyRelease, true);
    QCOMPARE(edit->text(), u"12"_s);
    send(QEvent::KeyPress, true);
    send(QEvent::KeyRelease, false);
    QCOMPARE(edit->text(), u"122"_s);
}

void TestInputMasks::pastePassesNoFilter_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("afterRelease");

    QTest::newRow("birth: menu paste, mask at the next release")
        << u"datanascimento"_s << false << u"a1"_s << u"a1/"_s;
    QTest::newRow("birth: Ctrl+V, mask at its own release")
        << u"datanascimento"_s << true << u"a1"_s << u"a1/"_s;
    QTest::newRow("cpf: longer text than the triggers")
        << u"paciente_cpf"_s << false << u"12.345 x"_s << u"12.345 x"_s;
    QTest::newRow("onset: beyond the maximum length is cut")
        << u"data_inicio_doenca_neuro"_s << true << u"03/2020 e mais"_s << u"03/2020"_s;
    QTest::newRow("duration: no filter, no mask")
        << u"Tempo_duracao_vodav19"_s << true << u"dez"_s << u"dez"_s;
}

void TestInputMasks::pastePassesNoFilter()
{
    QFETCH(QString, field);
    QFETCH(bool, byKeyboard);
    QFETCH(QString, pasted);
    QFETCH(QString, afterRelease);

    QLineEdit* edit = Field(field);
    QVERIFY2(edit, qPrintable(field));
    Enter(edit);
    QGuiApplication::clipboard()->setText(pasted);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), pasted);
    if (byKeyboard) {
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        edit->paste(); // what the context menu's "Paste" does
        const int limit = TypingLimit(edit);
        QCOMPARE(edit->text(), limit ? pasted.left(limit) : pasted);
        QTest::keyClick(edit, Qt::Key_End);
    }
    QCOMPARE(edit->text(), afterRelease);
    QCOMPARE(edit->cursorPosition(), afterRelease.size());
}

void TestInputMasks::limitsTakeWholeCharacters_data()
{
    QTest::addColumn<LimitedInput>("input");
    QTest::addColumn<int>("preset"); // code units typed before, all "a"
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("added"); // what the input takes of it

    const QList<std::pair<const char*, LimitedInput>> inputs = {
        {"tomography memo", [](auto& f) { return f.tomo_alt_desc_padrao; }},
        {"comment memo", [](auto& f) { return f.medic_conc_coment; }},
        {"Qual? text", [](auto& f) { return f.Sint_novos_nao_tip_doenca_base_qual; }},
    };
    for (const auto& [name, input] : inputs) {
        QTest::addRow("%s: emoji typed into a full input", name)
            << input << 500 << Entry::Key << Emoji << QString();
        QTest::addRow("%s: emoji typed one before the limit", name)
            << input << 499 << Entry::Key << Emoji << QString();
        QTest::addRow("%s: emoji pasted one before the limit", name)
            << input << 499 << Entry::Paste << Emoji << QString();
        QTest::addRow("%s: paste cut before an emoji that does not fit", name)
            << input << 497 << Entry::Paste << u"ab"_s + Emoji + u"c"_s << u"ab"_s;
        QTest::addRow("%s: emoji that fits exactly", name)
            << input << 498 << Entry::Paste << Emoji + u"c"_s << Emoji;
        QTest::addRow("%s: emoji from an input method one before the limit", name)
            << input << 498 << Entry::InputMethod << u"a"_s + Emoji << u"a"_s;
        QTest::addRow("%s: emoji typed into room", name)
            << input << 100 << Entry::Key << Emoji << Emoji;
        // Keys that a text edit types although they are no plain printable key.
        QTest::addRow("%s: Alt+letter typed into a full input", name)
            << input << 500 << Entry::AltKey << u"a"_s << QString();
        QTest::addRow("%s: Alt+Shift+letter typed into a full input", name)
            << input << 500 << Entry::AltKey << u"B"_s << QString();
        QTest::addRow("%s: Alt+letter typed into room", name)
            << input << 100 << Entry::AltKey << u"a"_s << u"a"_s;
        QTest::addRow("%s: zero width joiner typed into a full input", name)
            << input << 500 << Entry::Key << u"\u200D"_s << QString();
        QTest::addRow("%s: soft hyphen typed into a full input", name)
            << input << 500 << Entry::Key << u"\u00AD"_s << QString();
        QTest::addRow("%s: private-use character typed into a full input", name)
            << input << 500 << Entry::Key << u"\uE000"_s << QString();
    }
}

// The limits count UTF-16 code units, as the record's text does, and never split a surrogate
// pair: half a character would be saved as a lone surrogate that no lookup reads back.
void TestInputMasks::limitsTakeWholeCharacters()
{
    QFETCH(LimitedInput, input);
    QFETCH(int, preset);
    QFETCH(Entry, entry);
    QFETCH(QString, entered);
    QFETCH(QString, added);

    TForm_KSN_Vodav19& f = *m_form;
    f.Sint_novos_nao_tip_doenca_base_sim->setChecked(true); // enables "Qual?"
    QWidget* w = input(f);
    for (int i = 0; i < f.TabControl1->count(); ++i) {
        if (f.TabControl1->widget(i)->isAncestorOf(w))
            f.TabControl1->setCurrentIndex(i);
    }
    w->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w);
    const QString before(preset, u'a');
    SetTextCaretAtEnd(w, before);

    QVERIFY(entry != Entry::Drop && entry != Entry::MenuPaste);
    PutText(w, entry, entered);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(TextOf(w), before + added);
    QVERIFY(TextOf(w).size() <= 500);
}

void TestInputMasks::cutKeepsTheFieldsText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected"); // code units after the caret
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("inserted");

    const QString qual = u"Sint_novos_nao_tip_doenca_base_qual"_s;
    const QString birth = u"datanascimento"_s;
    const QString report = QString(u"tosse seca, febre e cansa\u00E7o h\u00E1 tr\u00EAs dias; "_s)
                               .repeated(20)
                               .left(600);
    const QString cansaco = u"Cansaco"_s + QString(490, u'z');
    const QString febre = QString(480, u'a') + u"febre"_s;
    const QString alta = u"febre alta"_s + QString(30, u'x');

    QTest::newRow("report pasted before tosse")
        << qual << 500 << u"tosse"_s << 0 << 0 << Entry::Paste << report;
    QTest::newRow("Cefaleia pasted before Cansaco")
        << qual << 500 << cansaco << 0 << 0 << Entry::Paste << u"Cefaleia intensa"_s;
    QTest::newRow("febre alta pasted before febre")
        << qual << 500 << febre << 480 << 0 << Entry::Paste << alta;
    QTest::newRow("birth date pasted before its own start")
        << birth << 10 << u"abcd"_s << 0 << 0 << Entry::Paste << u"abcdefghij"_s;
    QTest::newRow("paste over a selection")
        << qual << 500 << QString(500, u'a') << 100 << 10 << Entry::Paste << QString(30, u'b');
    QTest::newRow("paste over a selection that ends the text")
        << qual << 500 << febre << 480 << 5 << Entry::Paste << alta;
    QTest::newRow("paste into a full field")
        << qual << 500 << QString(500, u'a') << 250 << 0 << Entry::Paste << u"xyz"_s;
    QTest::newRow("paste cut before an emoji")
        << qual << 500 << QString(497, u'a') << 10 << 0 << Entry::Paste << u"ab"_s + Emoji + u"c"_s;
    QTest::newRow("menu paste before Cansaco")
        << qual << 500 << cansaco << 0 << 0 << Entry::MenuPaste << u"Cefaleia intensa"_s;
    QTest::newRow("input method before febre")
        << qual << 500 << febre << 480 << 0 << Entry::InputMethod << alta;
    QTest::newRow("input method over a selection")
        << qual << 500 << febre << 0 << 3 << Entry::InputMethod << alta;
    QTest::newRow("drop at the start")
        << qual << 500 << cansaco << 0 << 0 << Entry::Drop << u"Cefaleia intensa"_s;
    QTest::newRow("drop into a full birth date")
        << birth << 10 << u"25/12/1980"_s << 0 << 0 << Entry::Drop << u"01"_s;
    QTest::newRow("UTF-8 form, pasted before Cansaco")
        << qual << 500 << cansaco << 0 << 0 << Entry::Utf8Paste << u"Cefaleia intensa"_s;
    QTest::newRow("UTF-8 form, paste cut before an emoji")
        << qual << 500 << QString(497, u'a') << 10 << 0 << Entry::Utf8Paste
        << u"ab"_s + Emoji + u"c"_s;
    QTest::newRow("UTF-8 form, pasted whole")
        << qual << 500 << u"tosse"_s << 0 << 0 << Entry::Utf8Paste << u"febre e "_s;
    QTest::newRow("UTF-8 form, dropped at the start")
        << qual << 500 << cansaco << 0 << 0 << Entry::Utf8Drop << u"Cefaleia intensa"_s;
    QTest::newRow("UTF-8 form, dropped whole")
        << qual << 500 << u"tosse"_s << 0 << 0 << Entry::Utf8Drop << u"febre e "_s;
}

// A paste, an input method's text or a drop that does not fit takes the leading whole characters
// that do, in place of the selection, and keeps every other character of the field: what a plain
// maximum length gives, without its cut through a surrogate pair.
void TestInputMasks::cutKeepsTheFieldsText()
{
    QFETCH(QString, field);
    QFETCH(int, limit);
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(Entry, entry);
    QFETCH(QString, inserted);

    qsizetype room = limit - (before.size() - selected);
    if (room < inserted.size() && room > 0 && inserted.at(room - 1).isHighSurrogate())
        --room;
    const QString expected =
        before.left(caret) + inserted.left(qMax<qsizetype>(0, room)) + before.mid(caret + selected);

    m_form->Sint_novos_nao_tip_doenca_base_sim->setChecked(true); // enables "Qual?"
    QLineEdit* edit = Field(field);
    QVERIFY2(edit, qPrintable(field));
    Enter(edit);
    edit->setText(before);
    edit->setCursorPosition(caret);
    if (selected > 0)
        edit->setSelection(caret, selected);

    QVERIFY(entry != Entry::Key);
    PutText(edit, entry, inserted);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(edit->text(), expected);
    QCOMPARE(edit->text().left(caret), before.left(caret));
    QVERIFY(edit->text().endsWith(before.mid(caret + selected)));
}

void TestInputMasks::undoAfterPaste_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("selected"); // code units before the end, selected before the paste
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("afterPaste");
    QTest::addColumn<QString>("afterUndo");

    const QString qual = u"Sint_novos_nao_tip_doenca_base_qual"_s;
    const QString tomography = u"tomo_alt_desc_padrao"_s;
    const QString comment = u"medic_conc_coment"_s;
    const QString relata = u"Paciente relata"_s;
    QTest::newRow("memo: a paste that fits") << tomography << relata << 0 << u" com febre alta"_s
                                             << relata + u" com febre alta"_s << relata;
    QTest::newRow("memo: typed, then a paste cut to fit")
        << comment << relata << 0 << QString(600, u'y') << relata + QString(485, u'y') << relata;
    QTest::newRow("memo: a paste cut to fit over a selection")
        << comment << u"hello world"_s << 5 << QString(600, u'y')
        << u"hello "_s + QString(494, u'y') << u"hello world"_s;
    QTest::newRow("typed, then a paste cut to fit")
        << qual << u"hello"_s << 0 << QString(600, u'y') << u"hello"_s + QString(495, u'y')
        << u"hello"_s;
    QTest::newRow("a paste cut to fit over a selection")
        << qual << u"hello world"_s << 5 << QString(600, u'y') << u"hello "_s + QString(494, u'y')
        << u"hello world"_s;
    QTest::newRow("a paste that fits")
        << qual << u"hello"_s << 0 << u" world"_s << u"hello world"_s << u"hello"_s;
    // Refused whole: the undo takes back the typing before it, as with a plain maximum length.
    QTest::newRow("full birth date, paste refused")
        << u"datanascimento"_s << u"25121980"_s << 0 << u"01/01/2000"_s << u"25/12/1980"_s
        << u"25/12/"_s;
    QTest::newRow("typed text only") << qual << u"abc"_s << 0 << QString() << u"abc"_s << QString();
}

// Ctrl+Z after a paste takes back the paste, cut or not, in a line edit as in a memo; typed text
// undoes as before.
void TestInputMasks::undoAfterPaste()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, selected);
    QFETCH(QString, pasted);
    QFETCH(QString, afterPaste);
    QFETCH(QString, afterUndo);

    m_form->Sint_novos_nao_tip_doenca_base_sim->setChecked(true); // enables "Qual?"
    auto* input = m_form->findChild<QWidget*>(field);
    QVERIFY2(input, qPrintable(field));
    Enter(input);
    QTest::keyClicks(input, typed);
    for (int i = 0; i < selected; ++i)
        QTest::keyClick(input, Qt::Key_Left, Qt::ShiftModifier);
    if (!pasted.isEmpty())
        PutText(input, Entry::Paste, pasted);
    QCOMPARE(TextOf(input), afterPaste);
    QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(TextOf(input), afterUndo);
}

void TestInputMasks::dragThatDoesNotFitIsACopy_data()
{
    QTest::addColumn<LimitedInput>("input");
    QTest::addColumn<int>("preset"); // code units before, all "a"
    QTest::addColumn<Qt::DropActions>("offered");
    QTest::addColumn<Qt::DropAction>("action"); // while the drag moves and at the drop
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("form"); // in which the source offers its text

    const Qt::DropActions copyOrMove = Qt::CopyAction | Qt::MoveAction;
    const QString plain = u"text/plain"_s;
    const QList<std::pair<const char*, LimitedInput>> inputs = {
        {"tomography memo", [](auto& f) { return f.tomo_alt_desc_padrao; }},
        {"Qual? text", [](auto& f) { return f.Sint_novos_nao_tip_doenca_base_qual; }},
    };
    for (const auto& [name, input] : inputs) {
        QTest::addRow("%s: fits whole, stays a move", name)
            << input << 490 << copyOrMove << Qt::MoveAction << u"ABCDEFGHIJ"_s << plain;
        QTest::addRow("%s: room for half, a copy", name)
            << input << 495 << copyOrMove << Qt::CopyAction << u"ABCDE"_s << plain;
        QTest::addRow("%s: full, refused", name)
            << input << 500 << copyOrMove << Qt::IgnoreAction << QString() << plain;
        QTest::addRow("%s: room for half, no copy offered, refused", name)
            << input << 495 << Qt::DropActions(Qt::MoveAction) << Qt::IgnoreAction << QString()
            << plain;
        QTest::addRow("%s: UTF-8 form only, fits whole, stays a move", name)
            << input << 490 << copyOrMove << Qt::MoveAction << u"ABCDEFGHIJ"_s << Utf8TextForm;
        QTest::addRow("%s: UTF-8 form only, room for half, a copy", name)
            << input << 495 << copyOrMove << Qt::CopyAction << u"ABCDE"_s << Utf8TextForm;
    }
}

// A drag of ten characters from another program, which offers to move them. The action the
// field accepts while the drag moves is what that program acts on: a move would delete there
// what the field did not take.
void TestInputMasks::dragThatDoesNotFitIsACopy()
{
    QFETCH(LimitedInput, input);
    QFETCH(int, preset);
    QFETCH(Qt::DropActions, offered);
    QFETCH(Qt::DropAction, action);
    QFETCH(QString, added);
    QFETCH(QString, form);

    m_form->Sint_novos_nao_tip_doenca_base_sim->setChecked(true); // enables "Qual?"
    QWidget* w = input(*m_form);
    Enter(w);
    const QString before(preset, u'a');
    QWidget* target = w;
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(before);
    } else {
        auto* memo = qobject_cast<QPlainTextEdit*>(w);
        memo->setPlainText(before);
        target = memo->viewport(); // where a window hands a memo its drag events
    }

    QMimeData data;
    data.setData(form, "ABCDEFGHIJ");
    const QPoint at(target->width() / 2, target->height() / 2);
    const auto ended = [](const QDropEvent& event) {
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    };
    // Shift proposes the move that such a program proposes.
    const Qt::KeyboardModifiers held = Qt::ShiftModifier;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, held);
    QCOMPARE(enter.proposedAction(), Qt::MoveAction);
    QApplication::sendEvent(target, &enter);
    QCOMPARE(ended(enter), action);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, held);
    QApplication::sendEvent(target, &move);
    QCOMPARE(ended(move), action);
    // The drop comes whatever the field answered, as from a program that does not wait.
    QDropEvent drop(at, offered, &data, Qt::LeftButton, held);
    QApplication::sendEvent(target, &drop);
    QCOMPARE(ended(drop), action);

    QString rest = TextOf(w);
    QCOMPARE(rest.size(), preset + added.size());
    QCOMPARE(rest.remove(u'a'), added);
}

void TestInputMasks::memoTakesPlainTextOnly_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<int>("preset");       // code units before, all "a"
    QTest::addColumn<Entry>("entry");      // Paste, MenuPaste or Drop
    QTest::addColumn<QString>("markdown"); // null: none offered
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("plain"); // null: the source offers no plain text
    QTest::addColumn<QString>("form");  // in which it offers it
    QTest::addColumn<QString>("added");

    const QString tomography = u"tomo_alt_desc_padrao"_s;
    const QString comment = u"medic_conc_coment"_s;
    const QString febre = u"**Febre** alta; # 2 dias"_s;
    const QString list = u"1. tosse\n2. febre"_s;
    const QString link = u"ver [exame](http://lab/x) e a\\*b"_s;
    const QString plain = u"text/plain"_s;
    // Offered as note programs offer them: Markdown first, the same text as plain text.
    QTest::newRow("emphasis and a heading mark, pasted")
        << tomography << 0 << Entry::Paste << febre << QString() << febre << plain << febre;
    QTest::newRow("numbered list, pasted")
        << comment << 0 << Entry::Paste << list << QString() << list << plain << list;
    QTest::newRow("link and escape, pasted")
        << comment << 10 << Entry::Paste << link << QString() << link << plain << link;
    QTest::newRow("emphasis, dropped")
        << tomography << 0 << Entry::Drop << febre << QString() << febre << plain << febre;
    QTest::newRow("Markdown and HTML before the plain text")
        << comment << 0 << Entry::Paste << febre << u"<b>Febre</b> alta"_s << febre << plain
        << febre;
    QTest::newRow("cut to the limit")
        << comment << 490 << Entry::Paste << febre << QString() << febre << plain << febre.left(10);
    QTest::newRow("Markdown only, pasted")
        << tomography << 490 << Entry::Paste << QString(100, u'b') << QString() << QString()
        << plain << QString();
    QTest::newRow("Markdown only, dropped")
        << comment << 0 << Entry::Drop << febre << QString() << QString() << plain << QString();
    QTest::newRow("HTML only, pasted") << comment << 0 << Entry::Paste << QString()
                                       << u"<b>Febre</b>"_s << QString() << plain << QString();
    // Some X11 programs offer their text only in its UTF-8 form.
    QTest::newRow("UTF-8 form only, pasted") << tomography << 0 << Entry::Paste << QString()
                                             << QString() << list << Utf8TextForm << list;
    QTest::newRow("UTF-8 form only, from the menu") << comment << 0 << Entry::MenuPaste << QString()
                                                    << QString() << febre << Utf8TextForm << febre;
    QTest::newRow("UTF-8 form only, dropped")
        << comment << 10 << Entry::Drop << QString() << QString() << febre << Utf8TextForm << febre;
    QTest::newRow("UTF-8 form only, cut before an emoji")
        << comment << 497 << Entry::Paste << QString() << QString() << u"ab"_s + Emoji + u"c"_s
        << Utf8TextForm << u"ab"_s;
    QTest::newRow("UTF-8 form after Markdown, pasted")
        << tomography << 0 << Entry::Paste << febre << QString() << febre << Utf8TextForm << febre;
}

// Whatever formats a source offers, a memo takes its plain text as typed, within the limit, and
// one undo takes the paste back.
void TestInputMasks::memoTakesPlainTextOnly()
{
    QFETCH(QString, memo);
    QFETCH(int, preset);
    QFETCH(Entry, entry);
    QFETCH(QString, markdown);
    QFETCH(QString, html);
    QFETCH(QString, plain);
    QFETCH(QString, form);
    QFETCH(QString, added);

    auto* input = m_form->findChild<QPlainTextEdit*>(memo);
    QVERIFY2(input, qPrintable(memo));
    Enter(input);
    const QString before(preset, u'a');
    SetTextCaretAtEnd(input, before);

    auto* data = new QMimeData; // the clipboard takes it
    if (!markdown.isNull())
        data->setData(u"text/markdown"_s, markdown.toUtf8());
    if (!html.isNull())
        data->setHtml(html);
    if (!plain.isNull())
        data->setData(form, plain.toUtf8());
    if (!markdown.isNull())
        QCOMPARE(data->formats().first(), u"text/markdown"_s);
    if (entry == Entry::Paste) {
        QGuiApplication::clipboard()->setMimeData(data);
        QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    } else if (entry == Entry::MenuPaste) {
        QGuiApplication::clipboard()->setMimeData(data);
        const std::unique_ptr<QMenu> menu(input->createStandardContextMenu());
        QAction* paste = PasteAction(menu.get());
        QVERIFY(paste);
        QVERIFY(paste->isEnabled());
        paste->trigger();
    } else {
        const std::unique_ptr<QMimeData> dragged(data);
        QWidget* viewport = input->viewport();
        const QPoint at(viewport->width() - 1, viewport->height() - 1); // after the text
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QCOMPARE(enter.isAccepted(), !added.isEmpty());
        QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
    }
    QCOMPARE(TextOf(input), before + added);
    QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(TextOf(input), before);
}

void TestInputMasks::inputMethodReplacesInPlace_data()
{
    QTest::addColumn<LimitedInput>("input");
    QTest::addColumn<QString>("before"); // the caret at its end
    QTest::addColumn<int>("start");      // of the replaced span, from the caret
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("after");

    const QList<std::pair<const char*, LimitedInput>> inputs = {
        {"tomography memo", [](auto& f) { return f.tomo_alt_desc_padrao; }},
        {"comment memo", [](auto& f) { return f.medic_conc_coment; }},
        {"Qual? text", [](auto& f) { return f.Sint_novos_nao_tip_doenca_base_qual; }},
    };
    const QString full = QString(498, u'm');
    for (const auto& [name, input] : inputs) {
        QTest::addRow("%s: xyz for ab in a full input", name)
            << input << full + u"ab"_s << -2 << 2 << u"xyz"_s << full + u"xy"_s;
        QTest::addRow("%s: x for ab in a full input", name)
            << input << full + u"ab"_s << -2 << 2 << u"x"_s << full + u"x"_s;
        QTest::addRow("%s: xyz for b in a full input", name)
            << input << full + u"ab"_s << -1 << 1 << u"xyz"_s << full + u"ax"_s;
        QTest::addRow("%s: xyz for m in the middle of a full input", name)
            << input << full + u"ab"_s << -3 << 1 << u"xyz"_s << QString(497, u'm') + u"xab"_s;
        // Half a character cannot take the place of one: the replaced text stays.
        QTest::addRow("%s: emoji for b in a full input", name)
            << input << full + u"ab"_s << -1 << 1 << Emoji << full + u"ab"_s;
        QTest::addRow("%s: xyz for ab with room", name)
            << input << u"mab"_s << -2 << 2 << u"xyz"_s << u"mxyz"_s;
    }
}

// An input method that reads the text around the caret (autocorrection, accent composition)
// commits its text in place of the characters before the caret: those make room, and only what
// takes their place removes them.
void TestInputMasks::inputMethodReplacesInPlace()
{
    QFETCH(LimitedInput, input);
    QFETCH(QString, before);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, commit);
    QFETCH(QString, after);

    m_form->Sint_novos_nao_tip_doenca_base_sim->setChecked(true); // enables "Qual?"
    QWidget* w = input(*m_form);
    Enter(w);
    SetTextCaretAtEnd(w, before);
    QInputMethodEvent event;
    event.setCommitString(commit, start, length);
    QApplication::sendEvent(w, &event);
    QCOMPARE(TextOf(w), after);
}

void TestInputMasks::memoLetsGoOfTheMouse_data()
{
    QTest::addColumn<bool>("onSelection"); // the press, or on another line
    QTest::addColumn<bool>("leaves");      // the move ends below the memo, or within it
    QTest::addColumn<Release>("release");  // of a drag, taken by it
    QTest::addColumn<int>("drags");
    QTest::addColumn<bool>("scrolls");

    QTest::newRow("quick drag out, dropped in the drag")
        << true << true << Release::InTheDrag << 1 << false;
    QTest::newRow("quick drag out, dropped after the move")
        << true << true << Release::AfterTheMove << 1 << false;
    QTest::newRow("slow drag within the memo") << true << false << Release::InTheDrag << 1 << false;
    QTest::newRow("selecting out of the memo auto-scrolls")
        << false << true << Release::None << 0 << true;
}

// A drag out of a memo whose first move is already outside it: the drag takes the button's
// release, and the memo must not go on as if the button were held, which would start the drag
// again from its auto-scroll and leave the window to that drag's loop. The offscreen platform
// ends a drag at once, so the test takes the release as a drop does, unseen by the memo. A slow
// drag, and selecting by dragging out of the memo, which scrolls it, work as they did.
void TestInputMasks::memoLetsGoOfTheMouse()
{
    QFETCH(bool, onSelection);
    QFETCH(bool, leaves);
    QFETCH(Release, release);
    QFETCH(int, drags);
    QFETCH(bool, scrolls);

    TMemo* memo = m_form->tomo_alt_desc_padrao;
    QRadioButton* elsewhere = m_form->Padrao_img_tip_doenca_base_sim; // on the same tab
    Enter(memo);
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << u"linha %1 do laudo"_s.arg(i);
    const QString text = lines.join(u'\n');
    memo->SetText(text);
    // Halfway down, so that a move above the memo, still within the window, scrolls it.
    QScrollBar* scroll = memo->verticalScrollBar();
    scroll->setValue(scroll->maximum() / 2);
    const int scrolled = scroll->value();
    QVERIFY(scrolled > 0);
    QWidget* viewport = memo->viewport();
    const int top = memo->cursorForPosition(QPoint(1, 1)).block().position(); // first line shown
    QTextCursor selection = memo->textCursor();
    selection.setPosition(top);
    selection.setPosition(top + 5, QTextCursor::KeepAnchor);
    memo->setTextCursor(selection);
    QCOMPARE(scroll->value(), scrolled);
    QVERIFY(!elsewhere->isChecked());

    QWindow* window = m_form->windowHandle();
    const auto inWindow = [&](QPoint at) { return viewport->mapTo(m_form.get(), at); };
    QTextCursor pressed(memo->document());
    const int pressedAt =
        onSelection ? top + 2 : memo->document()->findBlock(top).next().position() + 2;
    pressed.setPosition(pressedAt);
    const QPoint pressAt = memo->cursorRect(pressed).center();
    const QPoint moveTo = leaves ? QPoint(pressAt.x(), -30)
                                 : pressAt + QPoint(4 * QApplication::startDragDistance(), 0);
    QVERIFY(m_form->rect().contains(inWindow(moveTo)));
    const auto takenRelease = [&] {
        ReleaseTaker taker;
        QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(moveTo));
    };
    DragCounter counter(viewport, [&] {
        if (release == Release::InTheDrag)
            takenRelease();
    });

    QTest::mousePress(window, Qt::LeftButton, {}, inWindow(pressAt));
    QTest::mouseMove(window, inWindow(moveTo));
    if (scrolls) {
        QTRY_VERIFY(scroll->value() < scrolled);
        QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(moveTo));
        QVERIFY(memo->textCursor().selectionStart() < top); // the selection grew with the scroll
    } else if (release == Release::AfterTheMove) {
        takenRelease();
        QTest::qWait(500); // several steps of an auto-scroll
    }
    QCOMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);

    // The next press elsewhere, at once after a drop in the drag, goes where it was meant to, and
    // the memo stays as it was while the button is held.
    const QPoint radio = elsewhere->mapTo(m_form.get(), elsewhere->rect().center());
    QTest::mousePress(window, Qt::LeftButton, {}, radio);
    QTest::qWait(500);
    QCOMPARE(counter.Count(), drags);
    if (!scrolls)
        QCOMPARE(scroll->value(), scrolled);
    QTest::mouseRelease(window, Qt::LeftButton, {}, radio);
    QVERIFY(elsewhere->isChecked());
    QCOMPARE(memo->Text(), text);
}

// ~QWidget sends the edit under the pointer a Leave when it is no QLineEdit any more, and the
// limit must not take it for one then (the sanitizer build stops at such a call).
void TestInputMasks::limitedEditDestroyedUnderThePointer()
{
    QWidget window;
    window.resize(200, 60);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(10, 10, 180, 40);
    LimitTyping(edit, 5);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseMove(window.windowHandle(), QPoint(100, 30));
    QTRY_VERIFY(edit->underMouse());
    QSignalSpy destroyed(edit, &QObject::destroyed);
    delete edit;
    QCOMPARE(destroyed.count(), 1);
}

void TestInputMasks::exitCheck_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: no box
    QTest::addColumn<QString>("caption");

    const QDate today = QDate::currentDate();
    const QString birth = u"datanascimento"_s;
    const QString invalidBirth = u"Data de nascimento inválida!"_s;
    const QString futureBirth = u"A data de nascimento não pode ser maior que a data atual."_s;
    const QString birthCaption = u"Data de nascimento"_s;
    QTest::newRow("birth: empty") << birth << QString() << QString() << QString();
    QTest::newRow("birth: blanks only") << birth << u"   "_s << QString() << QString();
    QTest::newRow("birth: valid") << birth << u"25/12/1980"_s << QString() << QString();
    QTest::newRow("birth: today") << birth << Dmy(today) << QString() << QString();
    QTest::newRow("birth: nine characters")
        << birth << u"25/12/198"_s << invalidBirth << birthCaption;
    QTest::newRow("birth: one-digit day")
        << birth << u"5/12/1980"_s << invalidBirth << birthCaption;
    QTest::newRow("birth: 31 February") << birth << u"31/02/2000"_s << invalidBirth << birthCaption;
    QTest::newRow("birth: month 13") << birth << u"12/13/1980"_s << invalidBirth << birthCaption;
    QTest::newRow("birth: tomorrow")
        << birth << Dmy(today.addDays(1)) << futureBirth << birthCaption;
    QTest::newRow("birth: next year")
        << birth << Dmy(today.addYears(1)) << futureBirth << birthCaption;

    const QString onset = u"data_inicio_doenca_neuro"_s;
    const QString invalidOnset = u"Data inválida!"_s;
    const QString futureOnset = u"A data não pode ser maior que a data atual!"_s;
    const QString onsetCaption = u"Data"_s;
    QTest::newRow("onset: empty") << onset << QString() << QString() << QString();
    QTest::newRow("onset: blanks only") << onset << u"  "_s << QString() << QString();
    QTest::newRow("onset: valid") << onset << u"03/2020"_s << QString() << QString();
    QTest::newRow("onset: current month")
        << onset << today.toString(u"MM/yyyy"_s) << QString() << QString();
    QTest::newRow("onset: two-digit year") << onset << u"03/20"_s << invalidOnset << onsetCaption;
    QTest::newRow("onset: month 13") << onset << u"13/2020"_s << invalidOnset << onsetCaption;
    QTest::newRow("onset: month only") << onset << u"03/"_s << invalidOnset << onsetCaption;
    QTest::newRow("onset: next month")
        << onset << today.addMonths(1).toString(u"MM/yyyy"_s) << futureOnset << onsetCaption;
}

void TestInputMasks::exitCheck()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, caption);

    QLineEdit* edit = Field(field);
    QVERIFY2(edit, qPrintable(field));
    Enter(edit);
    edit->setText(text);

    SeenBox seen;
    const ModalAnswerer answerer = AnswerMessageBox(seen, BoxPress::ClickRight);
    LeaveWithTab(edit);
    if (message.isEmpty()) {
        QTest::qWait(200);
        QVERIFY(!answerer.answered());
        QVERIFY(QApplication::focusWidget() != edit);
    } else {
        QTRY_VERIFY(answerer.answered());
        QCOMPARE(seen.message, message);
        QCOMPARE(seen.caption, caption);
        QVERIFY(!seen.leftShown);
        QCOMPARE(seen.right, u"Ok"_s);
        // The focus coming back is no exit: one message per exit.
        const ModalAnswerer again = AnswerMessageBox(seen, BoxPress::ClickRight);
        VerifyFocusBackIn(edit);
        QTest::qWait(200);
        QVERIFY(!again.answered());
    }
    QCOMPARE(edit->text(), text);
}

void TestInputMasks::refusedFieldKeepsFocus_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clickTarget"); // empty: leave with Tab
    QTest::addColumn<QString>("message");

    const QString tomorrow = Dmy(QDate::currentDate().addDays(1));
    QTest::newRow("birth: Tab") << u"datanascimento"_s << u"25/12/198"_s << QString()
                                << u"Data de nascimento inválida!"_s;
    QTest::newRow("birth: click on the name")
        << u"datanascimento"_s << tomorrow << u"nome_paciente"_s
        << u"A data de nascimento não pode ser maior que a data atual."_s;
    QTest::newRow("onset: Tab") << u"data_inicio_doenca_neuro"_s << u"13/2020"_s << QString()
                                << u"Data inválida!"_s;
    QTest::newRow("onset: click on a check box") << u"data_inicio_doenca_neuro"_s << u"13/2020"_s
                                                 << u"DiagnosticoOutros"_s << u"Data inválida!"_s;
}

void TestInputMasks::refusedFieldKeepsFocus()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, clickTarget);
    QFETCH(QString, message);

    QLineEdit* edit = Field(field);
    QVERIFY2(edit, qPrintable(field));
    Enter(edit);
    QTest::keyClicks(edit, QString(text).remove(u'/')); // typed: the mask adds the "/"
    QCOMPARE(edit->text(), text);

    // Leaving again after a refusal shows the same message again.
    for (int round = 0; round < 2; ++round) {
        SeenBox seen;
        const ModalAnswerer answerer = AnswerMessageBox(seen, BoxPress::ClickRight);
        if (clickTarget.isEmpty()) {
            LeaveWithTab(edit);
        } else {
            auto* target = m_form->findChild<QWidget*>(clickTarget);
            QVERIFY(target && target->isVisible() && target->isEnabled());
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, target->height() / 2));
        }
        QTRY_VERIFY(answerer.answered());
        QCOMPARE(seen.message, message);
        VerifyFocusBackIn(edit);
        QCOMPARE(edit->text(), text);
    }
}

void TestInputMasks::refusedByTabHeaderComesBack_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("header");
    QTest::addColumn<QString>("message");

    QTest::newRow("birth, to Exames")
        << u"datanascimento"_s << u"31/02/2000"_s << 5 << u"Data de nascimento inválida!"_s;
    QTest::newRow("birth, to Consentimento")
        << u"datanascimento"_s << Dmy(QDate::currentDate().addDays(1)) << 0
        << u"A data de nascimento não pode ser maior que a data atual."_s;
    QTest::newRow("onset, to Identificação")
        << u"data_inicio_doenca_neuro"_s << u"13/2020"_s << 1 << u"Data inválida!"_s;
}

void TestInputMasks::refusedByTabHeaderComesBack()
{
    // Leaving a refused field by a tab header brings its tab back with the focus in it: one
    // message, and none on coming back.
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, header);
    QFETCH(QString, message);
    m_form->termo_aceite->setChecked(true);
    QLineEdit* edit = Field(field);
    Enter(edit);
    edit->setText(text);
    const int home = m_form->TabControl1->currentIndex();

    int boxes = 0;
    SeenBox seen;
    ModalAnswerer first = AnswerMessageBox(seen, [&](TfrmMessageBox* box) {
        ++boxes;
        box->btn2->click();
    });
    QTabBar* bar = m_form->TabControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(header).center());
    QTRY_VERIFY(first.answered());
    QCOMPARE(seen.message, message);
    QTRY_COMPARE(m_form->TabControl1->currentIndex(), home);
    VerifyFocusBackIn(edit);
    QVERIFY(edit->isVisible());

    const ModalAnswerer again = AnswerMessageBox(seen, BoxPress::ClickRight);
    QTest::qWait(300);
    QVERIFY(!again.answered());
    QCOMPARE(boxes, 1);
    QCOMPARE(m_form->TabControl1->currentIndex(), home);
    QCOMPARE(edit->text(), text);
}

void TestInputMasks::unusedTimeHandler_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::newRow("empty is 00:00:00") << QString() << true;
    QTest::newRow("12:12:12") << u"12"_s << true;
    QTest::newRow("25:25:25") << u"25"_s << false;
    QTest::newRow("letters") << u"ab"_s << false;
}

void TestInputMasks::unusedTimeHandler()
{
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QLineEdit edit(text);
    if (converts)
        m_form->Edit2Change(&edit);
    else
        QVERIFY_THROWS_EXCEPTION(EConvertError, m_form->Edit2Change(&edit));
    m_form->Edit2Change(m_form.get()); // not an edit field: nothing to convert
    QCOMPARE(edit.text(), text);
}

VODAV19_WIDGET_TEST_MAIN(TestInputMasks)
#include "tst_inputmasks.moc"
