// What the doctor types and clicks while the window waits for the registry, sent as real input
// through an X display of its own: dropped while the start-up version check waits, and typed
// ahead into the CPF field while the doctor lookup waits.
#include "RegistryStub.h"
#include "forms/uVodav19.h"
#include "lib/uVodav19MessageBox.h"
#include "support/RegistryFixture.h"
#include "support/TestConstants.h"
#include "support/XDisplay.h"
#include "widgets/TApplication.h"

#include <QLineEdit>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;
using registry_stub::RegistryStub;
using registry_stub::ScriptedAnswer;

namespace {

// Keys and mouse buttons as the X server hands them to a window, from a connection of their own.
class XInput final
{
public:
    XInput() = default;
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;
    ~XInput()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }

    bool Connect(const QByteArray& display)
    {
        if (m_connection)
            return !xcb_connection_has_error(m_connection);
        m_connection = xcb_connect(display.constData(), nullptr);
        if (xcb_connection_has_error(m_connection))
            return false;
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        m_root = xcb_setup_roots_iterator(setup).data->root;
        m_firstKeycode = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
            xcb_get_keyboard_mapping_reply(
                m_connection,
                xcb_get_keyboard_mapping(m_connection, setup->min_keycode, uint8_t(count)),
                nullptr),
            &std::free);
        if (!map)
            return false;
        m_perKeycode = map->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
        m_keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map.get()));
        return true;
    }

    // Press and release of the unshifted key that gives `keysym` (Latin-1 characters give their
    // own code; Tab is 0xff09, Return 0xff0d).
    void Key(const QWindow* window, xcb_keysym_t keysym)
    {
        const xcb_keycode_t code = Keycode(keysym);
        QVERIFY2(code != 0, qPrintable(QString::number(keysym, 16)));
        Send(window, XCB_KEY_PRESS, code, {}, 0);
        Send(window, XCB_KEY_RELEASE, code, {}, 0);
    }

    void Release(const QWindow* window, xcb_keysym_t keysym)
    {
        Send(window, XCB_KEY_RELEASE, Keycode(keysym), {}, 0);
    }

    void Type(const QWindow* window, const QString& text)
    {
        for (QChar c : text)
            Key(window, c.unicode());
    }

    // A click (button 1) or a wheel step (buttons 4 and 5) at the centre of `widget`.
    void Click(const QWidget* widget, uint8_t button = 1)
    {
        const QPoint centre = widget->rect().center();
        const QWindow* window = widget->window()->windowHandle();
        const QPoint local = widget->mapTo(widget->window(), centre);
        Send(window, XCB_BUTTON_PRESS, button, local, 0);
        Send(window, XCB_BUTTON_RELEASE, button, local,
             uint16_t(XCB_BUTTON_MASK_1 << (button - 1)));
    }

    void Flush() { xcb_flush(m_connection); }

private:
    xcb_keycode_t Keycode(xcb_keysym_t keysym) const
    {
        for (size_t i = 0; i < m_keysyms.size(); i += m_perKeycode) {
            if (m_keysyms[i] == keysym)
                return xcb_keycode_t(m_firstKeycode + i / m_perKeycode);
        }
        return 0;
    }

    // Sent to the client that made the window, as the server would deliver the user's input.
    void Send(const QWindow* window, uint8_t type, uint8_t detail, QPoint local, uint16_t state)
    {
        xcb_button_press_event_t event{}; // the layout of every key and button event
        event.response_type = type;
        event.detail = detail;
        event.time = ++m_time;
        event.root = m_root;
        event.event = xcb_window_t(window->winId());
        const QPoint global = window->mapToGlobal(local);
        event.root_x = int16_t(global.x());
        event.root_y = int16_t(global.y());
        event.event_x = int16_t(local.x());
        event.event_y = int16_t(local.y());
        event.state = state;
        event.same_screen = 1;
        xcb_send_event(m_connection, 0, event.event, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_keycode_t m_firstKeycode = 0;
    int m_perKeycode = 1;
    std::vector<xcb_keysym_t> m_keysyms;
    xcb_timestamp_t m_time = 1000;
};

constexpr xcb_keysym_t TabKey = 0xff09;
// Sent after the input under test: once the window has it, Qt has handed on all that came before.
constexpr xcb_keysym_t MarkerKey = 0xffc9; // F12

// Counts the keys and mouse buttons that reach a native window, and sees the marker.
class InputSeen final : public QObject
{
public:
    explicit InputSeen(QWindow* window) : m_window(window) { window->installEventFilter(this); }

    int count = 0;
    bool marker = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12) {
                marker = true;
                break;
            }
            Q_FALLTHROUGH();
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
            ++count;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWindow* m_window;
};

QByteArray Sistema(const char* valor)
{
    return QByteArrayLiteral(R"({"id":1,"config":"versao","valor":")") + valor +
           R"(","bloqueia_versao_anterior":false})";
}

} // namespace

class TestInputWhileWaiting : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startupCheckTakesNoInput_data();
    void startupCheckTakesNoInput();
    void typedAheadDuringDoctorLookup();

private:
    std::unique_ptr<RegistryStub> m_stub;
    std::unique_ptr<TForm_KSN_Vodav19> m_form;
    XInput m_input;
};

void TestInputWhileWaiting::init()
{
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("no X display (Xvfb) for real input");
    QVERIFY(m_input.Connect(qgetenv("DISPLAY")));
    m_stub = StubForTestAccount();
}

void TestInputWhileWaiting::cleanup()
{
    m_form.reset();
    m_stub.reset();
}

void TestInputWhileWaiting::startupCheckTakesNoInput_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::newRow("current version") << QByteArray("1.1.0");
    // The outdated-version box comes after the wait and takes the doctor's click.
    QTest::newRow("outdated version") << QByteArray("1.0.9");
}

// A click into the mother's name, a typed name, blanks, Tab and a wheel turn while the check waits:
// none of them acts, then or after the check, when the consent tab has opened over the place of the
// click.
void TestInputWhileWaiting::startupCheckTakesNoInput()
{
    QFETCH(QByteArray, version);

    ScriptedAnswer slow;
    slow.delay = std::chrono::milliseconds(3000);
    slow.body = WrappedAnswer(Sistema(version.constData()).toStdString());
    m_stub->Enqueue(slow);
    QVERIFY(m_stub->Start() > 0);
    m_form = WindowOnRegistry(*m_stub, RegistryUser, RegistryPassword);
    TForm_KSN_Vodav19& f = *m_form;
    f.winId();
    InputSeen seen(f.windowHandle());

    // Sent once the check has asked and waits for its answer.
    bool sent = false;
    QTimer waiting;
    connect(&waiting, &QTimer::timeout, this, [&] {
        if (m_stub->Requests().empty())
            return;
        waiting.stop();
        QCOMPARE(f.TabControl1->currentWidget(), f.TabItem2);
        QWindow* window = f.windowHandle();
        m_input.Click(f.nome_mae);
        m_input.Type(window, u"maria  "_s);
        m_input.Key(window, TabKey);
        m_input.Key(window, u' ');
        m_input.Click(f.nome_mae, 5);
        m_input.Flush();
        sent = true;
    });
    waiting.start(10);

    // The outdated-version box, clicked where its button is.
    bool boxClosed = false;
    QTimer boxWatch;
    connect(&boxWatch, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<TfrmMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        boxWatch.stop();
        connect(box, &QDialog::finished, this, [&] { boxClosed = true; });
        m_input.Click(box->btn2);
        m_input.Flush();
        // Not closed by the click: closed here, so that the test goes on and fails.
        QTimer::singleShot(10000, box, [box] { box->done(0); });
    });
    boxWatch.start(10);

    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTRY_VERIFY_WITH_TIMEOUT(sent, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(f.lblVersao->text() == u"Versão: 1.1.0"_s &&
                                 f.TabControl1->currentWidget() == f.TabItem1,
                             15000);
    const int seenDuringCheck = seen.count;
    m_input.Release(f.windowHandle(), MarkerKey);
    m_input.Flush();
    QTRY_VERIFY_WITH_TIMEOUT(seen.marker, 10000);

    QCOMPARE(seenDuringCheck, 0);
    QCOMPARE(seen.count, 0);
    QCOMPARE(f.TabControl1->currentWidget(), f.TabItem1);
    QVERIFY(!f.termo_aceite->isChecked());
    for (const QLineEdit* edit : f.findChildren<QLineEdit*>())
        QVERIFY2(!edit->text().contains(u"maria"_s), qPrintable(edit->objectName()));
    if (version != "1.1.0")
        QTRY_VERIFY_WITH_TIMEOUT(boxClosed, 10000);
    else
        QVERIFY(!boxClosed);
    QCOMPARE(m_stub->Requests().size(), size_t(1));
}

// Eleven digits typed right after Tab leaves the CRM, while the doctor lookup waits: they are held
// back, not dropped, and all land in the CPF field, which the lookup's focus move makes current
// first.
void TestInputWhileWaiting::typedAheadDuringDoctorLookup()
{
    m_stub->Seed({{"sistema", registry_stub::Json::parse(Sistema("1.1.0").toStdString())}});
    QVERIFY(m_stub->Start() > 0);
    m_form = WindowOnRegistry(*m_stub, RegistryUser, RegistryPassword);
    TForm_KSN_Vodav19& f = *m_form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.termo_aceite->setChecked(true);
    f.TabControl1->setCurrentWidget(f.TabItem2);
    f.crm->setFocus();
    QTRY_VERIFY(f.crm->hasFocus());
    f.crm->setText(u"12345-SP"_s);
    InputSeen seen(f.windowHandle());

    ScriptedAnswer slow;
    slow.delay = std::chrono::milliseconds(1500);
    slow.body = WrappedAnswer(
        R"({"id":1,"medico":"Dra. Ana Souza","crmuf":"12345-SP","medico_email":"ana@example.org",)"
        R"("medico_telefone":"(11) 5555-0101","medico_sus":true,"medico_conv":false,)"
        R"("medico_part":true,"qualservico":"Hospital"})");
    m_stub->Enqueue(slow);
    m_stub->ClearRequests();

    // The digits follow the Tab at once, while the lookup it set off waits for its answer.
    QWindow* window = f.windowHandle();
    QTimer waiting;
    connect(&waiting, &QTimer::timeout, this, [&] {
        if (m_stub->Requests().empty())
            return;
        waiting.stop();
        m_input.Type(window, u"52998224725"_s);
        m_input.Release(window, MarkerKey);
        m_input.Flush();
    });
    waiting.start(5);
    m_input.Key(window, TabKey);
    m_input.Flush();
    QTRY_VERIFY_WITH_TIMEOUT(seen.marker, 15000);

    QCOMPARE(f.medico->text(), u"Dra. Ana Souza"_s);
    QCOMPARE(f.paciente_cpf->text(), u"529.982.247-25"_s);
    QVERIFY(f.paciente_cpf->hasFocus());
    QCOMPARE(RequestTargets(*m_stub),
             std::vector<std::string>{"GET " + RegistryBasePath + "/Medico/12345-SP"});
}

// The test's window on a display of its own, where the X server queues real input.
int main(int argc, char* argv[])
{
    XDisplay display;
    if (display.Start()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", display.Name().toLatin1());
        // No session bus: the desktop's services stay out of the test, as they do offscreen.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    }
    int status = 0;
    {
        TApplication app(argc, argv);
        PinBrazilianLocale();
        TestInputWhileWaiting test;
        status = QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "tst_inputwhilewaiting.moc"
