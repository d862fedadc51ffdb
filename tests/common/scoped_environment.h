#pragma once

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>

namespace lumotest {

// Sets or unsets the environment variable while alive.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray* value)
        : name(name)
        , wasSet(qEnvironmentVariableIsSet(name))
        , old(qgetenv(name)) {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (wasSet) {
            qputenv(name, old);
        } else {
            qunsetenv(name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name;
    bool wasSet;
    QByteArray old;
};

// An empty home folder of its own while alive, with the desktop's own folders (XDG_CONFIG_HOME,
// XDG_DATA_HOME) left to their defaults inside it, so a test may make and read folders there
// however it is run.
class ScopedHome {
public:
    ScopedHome()
        : path(QDir::cleanPath(folder.path()).toLocal8Bit())
        , home("HOME", &path)
        , config("XDG_CONFIG_HOME", nullptr)
        , data("XDG_DATA_HOME", nullptr) {}

    bool IsValid() const { return folder.isValid(); }
    QString Path() const { return QString::fromLocal8Bit(path); }
    QString FilePath(const QString& name) const { return QDir(Path()).filePath(name); }

private:
    QTemporaryDir folder;
    QByteArray path;
    ScopedEnvironment home;
    ScopedEnvironment config;
    ScopedEnvironment data;
};

} // namespace lumotest
