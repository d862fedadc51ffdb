#pragma once

#include <QApplication>
#include <QtTest>

namespace lumotest {

// Puts the process into a state every test relies on: Qt's test mode for standard paths (so
// nothing lands in a real user folder), message boxes answered by a recorder that fails the
// test when a box was not expected, and failed QObject::connect calls turned into failures.
void PrepareTestProcess();

// Number of QObject::connect warnings seen since the start (a failed connect is a fault).
int FailedConnectCount();

} // namespace lumotest

// Like QTEST_MAIN, with PrepareTestProcess run once before the tests.
#define LUMO_TEST_MAIN(TestObject)                                                                                     \
    int main(int argc, char** argv) {                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        lumotest::PrepareTestProcess();                                                                                \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        const int result = QTest::qExec(&tc, argc, argv);                                                              \
        return result != 0 ? result : (lumotest::FailedConnectCount() != 0 ? 1 : 0);                                   \
    }
