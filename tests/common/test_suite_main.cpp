// The main of every test executable: the first argument names the test class to run (one of the
// executable's source files, "tst_text_file"); an executable with a single class runs it without.
#include "common/test_main.h"

#include <QByteArray>
#include <QFileInfo>

#include <cstdio>
#include <map>
#include <vector>

namespace lumotest {

namespace {

std::map<QByteArray, TestRunner>& Registry() {
    static std::map<QByteArray, TestRunner> tests;
    return tests;
}

QString runningTest;

} // namespace

bool RegisterTest(const char* sourceFile, TestRunner run) {
    Registry()[QFileInfo(QString::fromLocal8Bit(sourceFile)).completeBaseName().toLocal8Bit()] = run;
    return true;
}

QString RunningTestName() {
    return runningTest;
}

} // namespace lumotest

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const std::map<QByteArray, lumotest::TestRunner>& tests = lumotest::Registry();
    std::vector<char*> args(argv, argv + argc);
    lumotest::TestRunner run = nullptr;
    if (argc > 1 && tests.count(argv[1]) != 0) {
        run = tests.at(argv[1]);
        lumotest::runningTest = QString::fromLocal8Bit(argv[1]);
        args.erase(args.begin() + 1);
    } else if (tests.size() == 1) {
        run = tests.begin()->second;
        lumotest::runningTest = QString::fromLocal8Bit(tests.begin()->first);
    } else {
        std::fprintf(stderr, "usage: %s TEST [Qt Test options]; the tests:\n", argv[0]);
        for (const auto& test : tests) {
            std::fprintf(stderr, "    %s\n", test.first.constData());
        }
        return 2;
    }
    lumotest::PrepareTestProcess();
    const int result = run(int(args.size()), args.data());
    return result != 0 ? result : (lumotest::FailedConnectCount() != 0 ? 1 : 0);
}
