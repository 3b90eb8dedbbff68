#pragma once

#include "widgets/TApplication.h"

#include <QtTest>

// A test program's entry on the application object rather than QTEST_MAIN's QApplication, so
// that an error no handler caught reaches the same error dialog as in the program.
#define VODAV19_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        TApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
