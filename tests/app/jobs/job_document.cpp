#include "job_document.h"

#include "job.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace job {

namespace {

// Arrays whose objects carry one of these keys are keyed by it, so a frame written into a sparse
// list of frames shows as that frame's change and does not move every later entry's path.
const char* const IdentityKeys[] = {"fieldId", "trackNo", "frame"};

QString ElementKey(const QJsonValue& value, int index) {
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (const char* key : IdentityKeys) {
            const QJsonValue id = object.value(QLatin1String(key));
            if (id.isDouble())
                return QStringLiteral("%1=%2").arg(QLatin1String(key)).arg(id.toInt());
        }
    }
    return QString::number(index);
}

// The key an element is found by is in its path already and is no leaf of its own.
void Flatten(const QJsonValue& value, const QString& path, QMap<QString, QJsonValue>& leaves,
             const QString& identity = QString()) {
    if (value.isObject() && !value.toObject().isEmpty()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() != identity)
                Flatten(it.value(), path + QLatin1Char('/') + it.key(), leaves);
        }
    } else if (value.isArray() && !value.toArray().isEmpty()) {
        const QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i) {
            const QString key = ElementKey(array[i], i);
            Flatten(array[i], path + QLatin1Char('/') + key, leaves, key.section(QLatin1Char('='), 0, 0));
        }
    } else {
        leaves.insert(path, value);
    }
}

QString Shown(const QJsonValue& value) {
    if (value.isUndefined())
        return QStringLiteral("(none)");
    if (value.isString()) {
        const QString text = value.toString();
        return QLatin1Char('"') + (text.size() > 60 ? text.left(60) + QStringLiteral("...") : text) + QLatin1Char('"');
    }
    if (value.isArray())
        return QStringLiteral("[]");
    if (value.isObject())
        return QStringLiteral("{}");
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

} // namespace

Snapshot ParseProject(const QByteArray& bytes) {
    Snapshot snapshot;
    snapshot.bytes = bytes;
    // The first line names the format; the JSON follows.
    const int body = bytes.indexOf('\n');
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes.mid(body + 1), &error);
    if (body < 0 || error.error != QJsonParseError::NoError || !document.isObject())
        throw Failure(QStringLiteral("the saved project is no JSON after its first line: ") + error.errorString());
    Flatten(document.object(), QString(), snapshot.leaves);
    return snapshot;
}

QVector<Change> Diff(const Snapshot& before, const Snapshot& after) {
    QVector<Change> changes;
    QSet<QString> paths;
    for (auto it = before.leaves.begin(); it != before.leaves.end(); ++it)
        paths.insert(it.key());
    for (auto it = after.leaves.begin(); it != after.leaves.end(); ++it)
        paths.insert(it.key());
    QStringList sorted = paths.values();
    sorted.sort();
    for (const QString& path : sorted) {
        const QJsonValue a = before.leaves.value(path, QJsonValue(QJsonValue::Undefined));
        const QJsonValue b = after.leaves.value(path, QJsonValue(QJsonValue::Undefined));
        if (a != b)
            changes.append({path, a, b});
    }
    return changes;
}

QString Describe(const QVector<Change>& changes, int limit) {
    QStringList lines;
    for (const Change& change : changes) {
        if (lines.size() == limit) {
            lines.append(QStringLiteral("... and %1 more").arg(changes.size() - limit));
            break;
        }
        lines.append(QStringLiteral("%1: %2 -> %3").arg(change.path, Shown(change.before), Shown(change.after)));
    }
    return lines.join(QLatin1Char('\n'));
}

void ExpectOnly(const Snapshot& before, const Snapshot& after, const Allowed& allowed, const QString& step) {
    QStringList wrong;
    for (auto it = allowed.expected.begin(); it != allowed.expected.end(); ++it) {
        const QJsonValue found = after.leaves.value(it.key(), QJsonValue(QJsonValue::Undefined));
        if (found != it.value())
            wrong.append(QStringLiteral("%1 should be %2 but is %3").arg(it.key(), Shown(it.value()), Shown(found)));
    }
    QVector<Change> unexpected;
    for (const Change& change : Diff(before, after)) {
        if (allowed.expected.contains(change.path))
            continue;
        bool fits = false;
        for (const QString& pattern : allowed.patterns)
            fits = fits || QRegularExpression(QStringLiteral("^(?:") + pattern + QStringLiteral(")$"))
                               .match(change.path)
                               .hasMatch();
        if (!fits)
            unexpected.append(change);
    }
    if (!wrong.isEmpty() || !unexpected.isEmpty())
        throw Failure(step + QStringLiteral(": ") + wrong.join(QStringLiteral("; ")) +
                      (unexpected.isEmpty()
                           ? QString()
                           : QStringLiteral("\nchanged where the step may not:\n") + Describe(unexpected)));
}

void ExpectSame(const Snapshot& before, const Snapshot& after, const QString& step) {
    if (before.bytes == after.bytes)
        return;
    const QVector<Change> changes = Diff(before, after);
    throw Failure(step +
                  QStringLiteral(": the saved project differs from the one before (%1 bytes against %2)\n")
                      .arg(after.bytes.size())
                      .arg(before.bytes.size()) +
                  (changes.isEmpty() ? QStringLiteral("(same values, other bytes)") : Describe(changes)));
}

QString SheetPath(int sheet) {
    return QStringLiteral("/timeSheets/%1").arg(sheet);
}

QString TablePath(int sheet, int table) {
    return SheetPath(sheet) + QStringLiteral("/timeTables/%1").arg(table);
}

QString CellValuePath(const Snapshot&, int sheet, int table, int field, int track, int frame) {
    return TablePath(sheet, table) +
           QStringLiteral("/fields/fieldId=%1/tracks/trackNo=%2/frames/frame=%3/data/0/values/0")
               .arg(field)
               .arg(track)
               .arg(frame);
}

QString CellValue(const Snapshot& snapshot, int sheet, int table, int field, int track, int frame) {
    return snapshot.At(CellValuePath(snapshot, sheet, table, field, track, frame)).toString();
}

QImage PictureAt(const Snapshot& snapshot, const QString& path) {
    return QImage::fromData(QByteArray::fromBase64(snapshot.At(path).toString().toLatin1()));
}

int Ink(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128;
    }
    return count;
}

} // namespace job
