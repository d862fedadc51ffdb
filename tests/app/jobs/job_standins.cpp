/*
 * Puts recording shell scripts ahead of the real programs on PATH and later checks what they
 * recorded. The options are prepared before the program starts, and each script leaves two files
 * beside itself when it runs. The path returned on writing a script ties the steps together, since
 * the readers find those files by adding a suffix to it.
 */
#include "job_standins.h"

#include <QDir>
#include <QFile>

namespace job {

namespace {

// Variables the program may change for itself only; its start has neither.
const QStringList OwnVariables = {QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("DBUS_SESSION_BUS_ADDRESS")};

} // namespace

void UseStandIns(Program::Options& options, const QString& folder) {
    options.unset = OwnVariables;
    options.set.insert(QStringLiteral("PATH"), folder + QLatin1Char(':') + qEnvironmentVariable("PATH"));
}

QString WriteStandIn(const QString& folder, const QString& name) {
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure(QStringLiteral("cannot write the stand-in ") + path);
    // Both records are written under .tmp names and then renamed, so a reader never opens a
    // half-written one. The environment is moved last, after the arguments.
    file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\"\nenv -0 > \"$0.env.tmp\"\n"
               "mv \"$0.args.tmp\" \"$0.args\"\nmv \"$0.env.tmp\" \"$0.env\"\n");
    // Closing flushes the script and drops the write handle first, as Linux can refuse to execute
    // a file still open for writing.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QStringList RecordedArguments(const QString& standIn) {
    QFile file(standIn + QStringLiteral(".args"));
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("the stand-in wrote no arguments"));
    // A run without arguments records a lone newline and gives an empty list. Empty arguments are
    // dropped too, and one containing a newline comes back as several.
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void ExpectStartEnvironment(const QProcessEnvironment& start, const QString& standIn, const QString& what) {
    QFile file(standIn + QStringLiteral(".env"));
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(what + QStringLiteral(" wrote no environment"));
    QMap<QString, QString> child;
    for (const QByteArray& entry : file.readAll().split('\0')) {
        const int equals = entry.indexOf('=');
        // Splits at the first equals sign, so "A=b=c" gives A the value "b=c". The empty piece
        // after the final NUL has none and is skipped.
        if (equals > 0)
            child.insert(QString::fromLocal8Bit(entry.left(equals)), QString::fromLocal8Bit(entry.mid(equals + 1)));
    }
    // The shell of the stand-in sets these for itself.
    const QStringList shellOwn = {QStringLiteral("PWD"), QStringLiteral("OLDPWD"), QStringLiteral("SHLVL"),
                                  QStringLiteral("_")};
    QStringList wrong;
    for (const QString& name : start.keys()) {
        if (shellOwn.contains(name))
            continue;
        if (!child.contains(name))
            wrong.append(name + QStringLiteral(" is missing"));
        else if (child.value(name) != start.value(name))
            wrong.append(QStringLiteral("%1=%2 (started with %3)").arg(name, child.value(name), start.value(name)));
    }
    // The reverse pass finds variables added on the way, which the loop over the start's names
    // cannot see.
    for (auto it = child.begin(); it != child.end(); ++it) {
        if (!start.contains(it.key()) && !shellOwn.contains(it.key()))
            wrong.append(QStringLiteral("%1=%2 was not in the program's environment").arg(it.key(), it.value()));
    }
    if (!wrong.isEmpty())
        throw Failure(what + QStringLiteral(" did not get the environment the program started with: ") +
                      wrong.join(QStringLiteral("; ")));
}

} // namespace job
