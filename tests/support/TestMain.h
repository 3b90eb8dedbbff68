#pragma once

#include "widgets/TApplication.h"

#include <QApplication>
#include <QString>
#include <QtTest>

namespace test_main {

inline QtMessageHandler testLogHandler = nullptr;

// The offscreen platform warns each time a window's size limits change; on a failing run those
// lines bury the failures. Every other message goes on to Qt Test's own handler, so
// QTest::ignoreMessage and -maxwarnings work as ever.
inline void DropSizeHintsWarning(QtMsgType type, const QMessageLogContext& context,
                                 const QString& message)
{
    if (type == QtWarningMsg &&
        message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    testLogHandler(type, context, message);
}

// QTest::qExec, with the filter put in front of the handler Qt Test installs as it starts.
inline int Exec(QObject* test, int argc, char* argv[])
{
    QTest::qInit(test, argc, argv);
    testLogHandler = qInstallMessageHandler(DropSizeHintsWarning);
    const int failures = QTest::qRun();
    qInstallMessageHandler(testLogHandler);
    QTest::qCleanup();
    return failures;
}

} // namespace test_main

// A test program's entry on the application object rather than QTEST_MAIN's QApplication, so
// that an error no handler caught reaches the same error dialog as in the program.
#define VODAV19_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        TApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return test_main::Exec(&test, argc, argv);                                                 \
    }

// QTEST_MAIN's entry (a plain QApplication) with the same filter, for the window's parts that are
// tested without the application object.
#define VODAV19_WIDGET_TEST_MAIN(TestClass)                                                        \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return test_main::Exec(&test, argc, argv);                                                 \
    }
