// The main() of a widget test program: like QTEST_MAIN, but on the offscreen platform unless
// QT_QPA_PLATFORM is set already, so the same test can be watched on a real display.
#pragma once

#include <QApplication>
#include <QtTest/QtTest>

#include "support/TestSupport.h"

#define VELMORA_TEST_MAIN(TestObject)                                      \
    int main(int argc, char* argv[]) {                                     \
        ::velmora::test::UseOffscreenUnlessSet();                          \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); \
        QApplication app(argc, argv);                                      \
        app.setAttribute(Qt::AA_Use96Dpi, true);                           \
        TestObject tc;                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                         \
        return QTest::qExec(&tc, argc, argv);                              \
    }
