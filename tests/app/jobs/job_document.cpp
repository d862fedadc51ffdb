/*
 * Turns a saved project into a map from path to leaf value and does its comparing and rebuilding
 * on that map. ParseProject fills it through Flatten, Diff compares two maps, and the Expect
 * functions throw a Failure that describes what differs. The With... functions build the project a
 * command should leave by renumbering the time tables inside the paths; their results carry leaves
 * but no bytes, so they suit ExpectLeaves and not ExpectSame. SheetPath, TablePath and FramePath
 * must spell a path just as Flatten does, or lookups find nothing.
 */
#include "job_document.h"

#include "job.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace job {

namespace {

// Arrays whose objects carry one of these keys are keyed by it, so a frame written into a sparse
// list of frames shows as that frame's change and does not move every later entry's path.
const char* const IdentityKeys[] = {"fieldId", "trackNo", "frame"};

// The order of IdentityKeys decides when an object has several of them: fieldId wins over trackNo,
// and trackNo over frame. An object with "trackNo": 3 gives "trackNo=3"; an element without a
// numeric key falls back to its position, such as "2".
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
    // An empty object fails this test and the array test too, so it ends in the last branch as a
    // leaf. Without that, an emptied container could not be told from one that is gone.
    if (value.isObject() && !value.toObject().isEmpty()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() != identity)
                Flatten(it.value(), path + QLatin1Char('/') + it.key(), leaves);
        }
    } else if (value.isArray() && !value.toArray().isEmpty()) {
        const QJsonArray array = value.toArray();
        // A CELL track lists its second sub-column's frames after the first's, so a frame number
        // can come twice: the second is "frame=N#2", and neither hides the other's leaves.
        QMap<QString, int> seen;
        for (int i = 0; i < array.size(); ++i) {
            QString key = ElementKey(array[i], i);
            const int count = ++seen[key];
            // "frame=12" gives "frame", the member the recursive call then leaves out because the
            // path already tells it.
            const QString identity = key.section(QLatin1Char('='), 0, 0);
            if (count > 1)
                key += QStringLiteral("#%1").arg(count);
            Flatten(array[i], path + QLatin1Char('/') + key, leaves, identity);
        }
    } else {
        leaves.insert(path, value);
    }
}

// An array or object that reaches this point is an empty one, since Flatten takes the others
// apart; so the bare brackets show it in full.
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
    // The number, boolean or null is wrapped in an array because a JSON document needs a container
    // at its top; "[12.5]" then loses its first and last character and leaves "12.5".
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
    // Without a line break body is -1 and the whole input is parsed, but the check on body still
    // refuses it, even when it is valid JSON.
    if (body < 0 || error.error != QJsonParseError::NoError || !document.isObject())
        throw Failure(QStringLiteral("the saved project is no JSON after its first line: ") + error.errorString());
    Flatten(document.object(), QString(), snapshot.leaves);
    return snapshot;
}

// Walks the union of both path sets, so leaves that were added or removed show up as well as
// changed ones.
QVector<Change> Diff(const Snapshot& before, const Snapshot& after) {
    QVector<Change> changes;
    QSet<QString> paths;
    for (auto it = before.leaves.begin(); it != before.leaves.end(); ++it)
        paths.insert(it.key());
    for (auto it = after.leaves.begin(); it != after.leaves.end(); ++it)
        paths.insert(it.key());
    QStringList sorted = paths.values();
    // The set has no fixed order, so sorting keeps reports repeatable. The order is that of text:
    // "frame=10" comes before "frame=2".
    sorted.sort();
    for (const QString& path : sorted) {
        // The undefined default marks a path that is missing; the map's own default would be a
        // JSON null, which a project may really hold.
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
        // With 25 changes and a limit of 20 this gives 20 lines and then "... and 5 more".
        if (lines.size() == limit) {
            lines.append(QStringLiteral("... and %1 more").arg(changes.size() - limit));
            break;
        }
        lines.append(QStringLiteral("%1: %2 -> %3").arg(change.path, Shown(change.before), Shown(change.after)));
    }
    return lines.join(QLatin1Char('\n'));
}

// Works in two passes: first each expected path is checked in the later save, whether it changed
// or not, then each change outside those paths must match a pattern. Both lists are gathered
// before throwing, so one failure tells everything that is wrong.
void ExpectOnly(const Snapshot& before, const Snapshot& after, const Allowed& allowed, const QString& step) {
    QStringList wrong;
    for (auto it = allowed.expected.begin(); it != allowed.expected.end(); ++it) {
        // A path that is gone reads as undefined here, which is how an expected undefined value
        // demands its removal.
        const QJsonValue found = after.leaves.value(it.key(), QJsonValue(QJsonValue::Undefined));
        if (found != it.value())
            wrong.append(QStringLiteral("%1 should be %2 but is %3").arg(it.key(), Shown(it.value()), Shown(found)));
    }
    QVector<Change> unexpected;
    for (const Change& change : Diff(before, after)) {
        if (allowed.expected.contains(change.path))
            continue;
        bool fits = false;
        // The anchors make a pattern cover the whole path, and the group keeps them around all
        // alternatives: "a|b" would otherwise be read as "^a" or "b$".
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
    // The bytes alone decide; the diff only explains. It can be empty when, for instance, just the
    // white space of the JSON differs.
    const QVector<Change> changes = Diff(before, after);
    throw Failure(step +
                  QStringLiteral(": the saved project differs from the one before (%1 bytes against %2)\n")
                      .arg(after.bytes.size())
                      .arg(before.bytes.size()) +
                  (changes.isEmpty() ? QStringLiteral("(same values, other bytes)") : Describe(changes)));
}

void ExpectLeaves(const Snapshot& expected, const Snapshot& after, const QString& step) {
    const QVector<Change> changes = Diff(expected, after);
    if (!changes.isEmpty())
        throw Failure(step + QStringLiteral(": the project differs from the one expected (expected -> saved):\n") +
                      Describe(changes));
}

namespace {

// The project with each time table of the sheet moved to the place the function gives (-1: gone)
// and the leaves added.
Snapshot WithTablesMoved(const Snapshot& project, int sheet, const std::function<int(int)>& place,
                         const QMap<QString, QJsonValue>& added = {}) {
    // The slash after the digits makes the number a whole one: "/timeSheets/0/timeTables/12/name"
    // is split into 12 and "/name". Paths of other sheets do not match and are copied unchanged.
    const QRegularExpression table(QStringLiteral("^") +
                                   QRegularExpression::escape(SheetPath(sheet) + QStringLiteral("/timeTables/")) +
                                   QStringLiteral("([0-9]+)(/.*)$"));
    // The result is built in a new map, as renumbering in place could overwrite a table that has
    // not been moved yet. For the same reason the place function must give each table it keeps a
    // different index.
    Snapshot moved;
    for (auto it = project.leaves.cbegin(); it != project.leaves.cend(); ++it) {
        const QRegularExpressionMatch match = table.match(it.key());
        if (!match.hasMatch()) {
            moved.leaves.insert(it.key(), it.value());
            continue;
        }
        const int to = place(match.captured(1).toInt());
        if (to >= 0)
            moved.leaves.insert(TablePath(sheet, to) + match.captured(2), it.value());
    }
    for (auto it = added.cbegin(); it != added.cend(); ++it)
        moved.leaves.insert(it.key(), it.value());
    return moved;
}

// The keys start with a slash, so they can be joined to the prefix as they are.
QMap<QString, QJsonValue> Below(const QString& prefix, const QMap<QString, QJsonValue>& leaves) {
    QMap<QString, QJsonValue> placed;
    for (auto it = leaves.cbegin(); it != leaves.cend(); ++it)
        placed.insert(prefix + it.key(), it.value());
    return placed;
}

} // namespace

QMap<QString, QJsonValue> TableLeaves(const Snapshot& project, int sheet, int table) {
    const QString prefix = TablePath(sheet, table);
    QMap<QString, QJsonValue> leaves;
    for (auto it = project.leaves.cbegin(); it != project.leaves.cend(); ++it) {
        // The added slash keeps table 1 from also taking the leaves of table 10. The cut below
        // leaves the slash on the key, as Below needs it.
        if (it.key().startsWith(prefix + QLatin1Char('/')))
            leaves.insert(it.key().mid(prefix.size()), it.value());
    }
    return leaves;
}

// The old table is dropped whole before the new leaves go in, so a leaf missing from the new set
// does not survive from the old one.
Snapshot WithTable(const Snapshot& project, int sheet, int table, const QMap<QString, QJsonValue>& leaves) {
    return WithTablesMoved(
        project, sheet, [table](int index) { return index == table ? -1 : index; },
        Below(TablePath(sheet, table), leaves));
}

// Inserting at 1 among three tables keeps 0 and moves 1 to 2 and 2 to 3. An index equal to the
// table count appends.
Snapshot WithTableInserted(const Snapshot& project, int sheet, int table, const QMap<QString, QJsonValue>& leaves) {
    return WithTablesMoved(
        project, sheet, [table](int index) { return index < table ? index : index + 1; },
        Below(TablePath(sheet, table), leaves));
}

// Removing 1 of three tables keeps 0, drops 1 and moves 2 to 1.
Snapshot WithTableRemoved(const Snapshot& project, int sheet, int table) {
    return WithTablesMoved(project, sheet, [table](int index) {
        return index < table ? index : index == table ? -1 : index - 1;
    });
}

// Counts upwards from 0 and stops at the first index without a name leaf, so it relies on tables
// being numbered without gaps and each having a name.
int TableCount(const Snapshot& project, int sheet) {
    int count = 0;
    while (project.leaves.contains(TablePath(sheet, count) + QStringLiteral("/name")))
        ++count;
    return count;
}

// The cut must hold at least one table, as the copy is read from index count - 1. With three
// tables, table 2 is copied and put in at 3, so no existing table moves.
Snapshot WithLastTableTakenOver(const Snapshot& project, int sheet, int shown, const QString& name) {
    const int count = TableCount(project, sheet);
    QMap<QString, QJsonValue> taken = TableLeaves(project, sheet, count - 1);
    if (!name.isEmpty())
        taken.insert(QStringLiteral("/name"), name);
    taken.insert(QStringLiteral("/color"), project.At(TablePath(sheet, shown) + QStringLiteral("/color")));
    return WithTableInserted(project, sheet, count, taken);
}

QString SheetPath(int sheet) {
    return QStringLiteral("/timeSheets/%1").arg(sheet);
}

QString TablePath(int sheet, int table) {
    return SheetPath(sheet) + QStringLiteral("/timeTables/%1").arg(table);
}

// The "key=number" parts follow ElementKey. Where a frame number comes twice in a track, this
// names the first; the second has "#2" after its number.
QString FramePath(int sheet, int table, int field, int track, int frame) {
    return TablePath(sheet, table) +
           QStringLiteral("/fields/fieldId=%1/tracks/trackNo=%2/frames/frame=%3").arg(field).arg(track).arg(frame);
}

// The path is escaped to be matched literally; only the tail is a pattern. It covers entry 0 of
// the frame alone, and ExpectOnly adds the anchors.
QString TypedEntryPattern(int sheet, int table, int field, int track, int frame) {
    return QRegularExpression::escape(FramePath(sheet, table, field, track, frame)) +
           QStringLiteral("/data/0/(id|fontColorId|values/[0-9]+)");
}

QString CellValuePath(const Snapshot&, int sheet, int table, int field, int track, int frame) {
    return FramePath(sheet, table, field, track, frame) + QStringLiteral("/data/0/values/0");
}

// A missing path gives a null value, whose toString is empty; a value stored as a number would
// read as empty too.
QString CellValue(const Snapshot& snapshot, int sheet, int table, int field, int track, int frame) {
    return snapshot.At(CellValuePath(snapshot, sheet, table, field, track, frame)).toString();
}

// A missing path decodes to no bytes, and those, like bytes that are no image, give a null
// picture.
QImage PictureAt(const Snapshot& snapshot, const QString& path) {
    return QImage::fromData(QByteArray::fromBase64(snapshot.At(path).toString().toLatin1()));
}

// Only opacity counts, not colour: an opaque white pixel is ink, one with alpha 128 is not. A
// picture without an alpha channel counts in full, a null one gives 0.
int Ink(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128;
    }
    return count;
}

} // namespace job
