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

// Runs one test class in a process already prepared; returns QTest::qExec's result.
using TestRunner = int (*)(int argc, char** argv);

// Adds the test class of a source file to its executable, under the file's base name
// ("tst_text_file"). Each folder's test classes share one executable (tests/common/test_suite_main.cpp),
// whose first argument names the class to run; an executable with one class runs it without.
bool RegisterTest(const char* sourceFile, TestRunner run);

// The name of the test class this process runs, as its executable's first argument gives it; a
// test that starts its own executable again passes it first.
QString RunningTestName();

} // namespace lumotest

// Like QTEST_MAIN: the class runs in a process of its own, with PrepareTestProcess run before it.
#define LUMO_TEST_MAIN(TestObject)                                                                                     \
    namespace {                                                                                                        \
    int RunThisTest(int argc, char** argv) {                                                                           \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }                                                                                                                  \
    [[maybe_unused]] const bool thisTestRegistered = lumotest::RegisterTest(__FILE__, &RunThisTest);                   \
    }
