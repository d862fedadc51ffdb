#pragma once

#include "core/text/text_catalogue.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QtTest>

// Node runs the generated After Effects script: a syntax check and a harness with stand-ins for
// the After Effects objects the script touches (tests/output/data/ae_harness.js).
namespace aetest {

// Switches the catalogue's language for one test and back.
class ScopedLanguage {
public:
    explicit ScopedLanguage(int language)
        : previous(vask::TextCatalogue::Instance().Language()) {
        vask::TextCatalogue::Instance().SetLanguage(language);
    }
    ~ScopedLanguage() { vask::TextCatalogue::Instance().SetLanguage(previous); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    int previous;
};

inline QString NodeProgram() {
    QString program = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(QStringLiteral("nodejs"));
    return program;
}

struct NodeResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray error;
};

inline NodeResult RunNode(const QStringList& arguments) {
    NodeResult result;
    QProcess process;
    process.start(NodeProgram(), arguments);
    if (!process.waitForStarted(30000) || !process.waitForFinished(60000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.error = process.readAllStandardError();
    return result;
}

// node --check on a copy named .js (node checks only the suffixes it knows).
inline NodeResult CheckSyntax(const QString& scriptPath) {
    const QString copy = scriptPath + QStringLiteral(".check.js");
    QFile::remove(copy);
    if (!QFile::copy(scriptPath, copy))
        return NodeResult();
    NodeResult result = RunNode({QStringLiteral("--check"), copy});
    QFile::remove(copy);
    return result;
}

inline QString HarnessPath() {
    return QFINDTESTDATA("data/ae_harness.js");
}

// The harness's JSON answer; an empty object (and the failure in the log) when it failed.
inline QJsonObject RunHarness(const QString& mode, const QString& scriptPath,
                              const QJsonObject& options = QJsonObject()) {
    QStringList arguments{HarnessPath(), mode, scriptPath};
    if (!options.isEmpty())
        arguments << QString::fromUtf8(QJsonDocument(options).toJson(QJsonDocument::Compact));
    const NodeResult result = RunNode(arguments);
    if (result.exitCode != 0) {
        qWarning("harness failed (%d): %s", result.exitCode, result.error.constData());
        return QJsonObject();
    }
    return QJsonDocument::fromJson(result.out).object();
}

// The composition of that name in a harness report (footage items are passed over).
inline QJsonObject CompNamed(const QJsonObject& report, const QString& name) {
    for (const QJsonValue& item : report.value(QStringLiteral("items")).toArray()) {
        const QJsonObject object = item.toObject();
        if (!object.value(QStringLiteral("footage")).toBool() &&
            object.value(QStringLiteral("name")).toString() == name)
            return object;
    }
    return QJsonObject();
}

// The names of the report's compositions, in the order they were made.
inline QStringList CompNames(const QJsonObject& report) {
    QStringList names;
    for (const QJsonValue& item : report.value(QStringLiteral("items")).toArray()) {
        if (!item.toObject().value(QStringLiteral("footage")).toBool())
            names << item.toObject().value(QStringLiteral("name")).toString();
    }
    return names;
}

// The layer of that name in a composition of a harness report.
inline QJsonObject LayerNamed(const QJsonObject& comp, const QString& name) {
    for (const QJsonValue& layer : comp.value(QStringLiteral("layers")).toArray()) {
        if (layer.toObject().value(QStringLiteral("name")).toString() == name)
            return layer.toObject();
    }
    return QJsonObject();
}

// A property's keys as (frame, value) pairs, with the frame taken from the key's time in seconds;
// a value that is an array stays one. Every key must hold its value as "HOLD".
inline QList<QPair<int, QJsonValue>> Keys(const QJsonObject& layer, const QString& property) {
    QList<QPair<int, QJsonValue>> keys;
    for (const QJsonValue& key : layer.value(QStringLiteral("keys")).toObject().value(property).toArray()) {
        const QJsonObject object = key.toObject();
        keys.append(
            {qRound(object.value(QStringLiteral("time")).toDouble() * 24.0), object.value(QStringLiteral("value"))});
    }
    return keys;
}

// Whether every key of every property of the layer is a held number or list of numbers (never
// NaN or Infinity, which JSON writes as null).
inline bool AllKeysHeldNumbers(const QJsonObject& layer) {
    const QJsonObject properties = layer.value(QStringLiteral("keys")).toObject();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        for (const QJsonValue& key : it.value().toArray()) {
            const QJsonObject object = key.toObject();
            const QJsonValue value = object.value(QStringLiteral("value"));
            const QJsonArray parts = value.isArray() ? value.toArray() : QJsonArray{value};
            for (const QJsonValue& part : parts) {
                if (!part.isDouble())
                    return false;
            }
            // The keys After Effects makes itself when remapping is switched on carry no type.
            const bool own = object.contains(QStringLiteral("in"));
            if (own && (object.value(QStringLiteral("in")).toString() != QStringLiteral("HOLD") ||
                        object.value(QStringLiteral("out")).toString() != QStringLiteral("HOLD")))
                return false;
        }
    }
    return true;
}

} // namespace aetest
