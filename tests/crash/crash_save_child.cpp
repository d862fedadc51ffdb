// Saves one kind of file over and over, generation after generation, until it is killed; writes
// each generation's number to stdout once its save returned.
//     crash_save_child KIND FIRST_GENERATION
#include "crash_saves.h"
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStandardPaths>

#include <cstdio>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s KIND FIRST_GENERATION\n", argv[0]);
        return 2;
    }
    const lumotest::CrashSave* save = lumotest::FindCrashSave(QString::fromLocal8Bit(argv[1]));
    if (save == nullptr) {
        std::fprintf(stderr, "unknown kind %s\n", argv[1]);
        return 2;
    }
    std::unique_ptr<QCoreApplication> app;
    if (save->needsGui) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The test's own data folder: the test runs in the same mode with the same HOME.
    QStandardPaths::setTestModeEnabled(true);
    for (int generation = std::stoi(argv[2]);; ++generation) {
        if (!save->save(generation)) {
            std::fprintf(stderr, "save %d failed\n", generation);
            return 1;
        }
        // Unbuffered: the line must be in the pipe before the next save can be interrupted.
        const std::string line = std::to_string(generation) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) != ssize_t(line.size())) {
            return 1;
        }
    }
}
