/*
 * Gives the fuzz targets a process confined to a temporary folder, file helpers and a check that
 * aborts. InitProcess has to come first, since ScratchPath goes through the folder pointer it
 * sets. WriteFile and ExpectGuardSettles report failures through Expect, whereas ReadFile turns a
 * failed open into an empty result.
 */
#include "fuzz_support.h"

#include "ini_value_guard.h"
#include <sys/stat.h>
#include <sys/time.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>
#include <cstdlib>

namespace vaskfuzz {

namespace {

QTemporaryDir* scratch = nullptr;
long fileTime = 1000000000;

} // namespace

void InitProcess(bool gui) {
    // Static because Qt's application object keeps referring to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "vask_fuzz";
    static char* argv[] = {name, nullptr};
    // Under TMPDIR, which tools/fuzz.sh puts in memory: the savers under test sync every file.
    scratch = new QTemporaryDir();
    if (!scratch->isValid()) {
        std::fprintf(stderr, "cannot make a scratch folder\n");
        std::abort();
    }
    const QByteArray home = QFile::encodeName(scratch->path());
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", home + "/data");
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("XDG_CACHE_HOME", home + "/cache");
    QStandardPaths::setTestModeEnabled(true);
    if (gui) {
        // Read while QGuiApplication is constructed, so it has to be set before that.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    } else {
        new QCoreApplication(argc, argv);
    }
}

QString ScratchPath(const QString& name) {
    return scratch->filePath(name);
}

void WriteFile(const QString& path, const uint8_t* data, size_t size) {
    QFile file(path);
    Expect(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "scratch file opens");
    Expect(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == static_cast<qint64>(size),
           "scratch file written");
    // Closing flushes buffered bytes, which would move the modification time again, so the time is
    // set only afterwards. The first call stamps 1000000001, the second 1000000002.
    file.close();
    ++fileTime;
    const struct timeval times[2] = {{fileTime, 0}, {fileTime, 0}};
    Expect(utimes(QFile::encodeName(path).constData(), times) == 0, "scratch file time set");
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ExpectGuardSettles(const QString& path) {
    QTemporaryFile holder;
    const QString guarded = vask::GuardedIniPath(path, holder);
    // Getting the same path back means there is no separate copy to check a second time.
    if (guarded != path) {
        QTemporaryFile again;
        Expect(vask::GuardedIniPath(guarded, again) == guarded, "the kept settings lines pass the check as they are");
    }
}

void Expect(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "expectation failed: %s\n", what);
        std::abort();
    }
}

} // namespace vaskfuzz
