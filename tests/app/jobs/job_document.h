#pragma once

// The saved project as the oracle of a step: its bytes, and its JSON flattened to one value per
// path ("/timeSheets/0/timeTables/1/name"), so two saves can be compared path by path.

#include <QByteArray>
#include <QImage>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace job {

struct Snapshot {
    QByteArray bytes;
    // Every leaf value of the JSON by its path; an empty array or object is a leaf too.
    QMap<QString, QJsonValue> leaves;
    QJsonValue At(const QString& path) const { return leaves.value(path); }
};

Snapshot ParseProject(const QByteArray& bytes);

struct Change {
    QString path;
    QJsonValue before;
    QJsonValue after;
};
QVector<Change> Diff(const Snapshot& before, const Snapshot& after);
QString Describe(const QVector<Change>& changes, int limit = 20);

// What a step may change: an exact path with the value it must hold afterwards (an undefined
// value: the path must be gone), or a regular expression over paths whose leaves may change in
// any way.
struct Allowed {
    QMap<QString, QJsonValue> expected;
    QStringList patterns;
};

// Throws Failure unless every path the expectation names holds its value afterwards and nothing
// else changed but paths the patterns allow.
void ExpectOnly(const Snapshot& before, const Snapshot& after, const Allowed& allowed, const QString& step);
// Throws Failure unless the two saves are the same bytes.
void ExpectSame(const Snapshot& before, const Snapshot& after, const QString& step);

// Throws Failure unless the saved project holds exactly the expected leaves (its bytes aside).
void ExpectLeaves(const Snapshot& expected, const Snapshot& after, const QString& step);

// The leaves of a time table, by their paths below the table's own ("/name", "/fields/...").
QMap<QString, QJsonValue> TableLeaves(const Snapshot& project, int sheet, int table);
// The project with the time table's leaves replaced by these.
Snapshot WithTable(const Snapshot& project, int sheet, int table, const QMap<QString, QJsonValue>& leaves);
// The project with a time table of these leaves put in at the place, the tables from there on one
// place further, as a table added there leaves them.
Snapshot WithTableInserted(const Snapshot& project, int sheet, int table, const QMap<QString, QJsonValue>& leaves);
// The project without the time table, the tables after it one place back.
Snapshot WithTableRemoved(const Snapshot& project, int sheet, int table);
// How many time tables the cut holds.
int TableCount(const Snapshot& project, int sheet);
// The project with the table the "+" tab adds when its dialog's answers are taken as they come:
// all of the cut's last table taken over, at the end, in the colour of the table shown, under the
// name given (empty: the last table's, which the dialog proposes).
Snapshot WithLastTableTakenOver(const Snapshot& project, int sheet, int shown, const QString& name = QString());

// Where the saved project keeps things; the step names them through these.
QString SheetPath(int sheet);
QString TablePath(int sheet, int table);
// The path of a frame of a grid track, as Diff names it.
QString FramePath(int sheet, int table, int field, int track, int frame);
// A pattern of what a value typed into the cell may change in its frame besides the value: the
// entry's id, font colour and further values, never the cell's memo, attention or cel-replace mark.
QString TypedEntryPattern(int sheet, int table, int field, int track, int frame);
// The path of a grid cell's value as the project stores it.
QString CellValuePath(const Snapshot& snapshot, int sheet, int table, int field, int track, int frame);
// The value of a cell of the saved project ("" for an empty cell).
QString CellValue(const Snapshot& snapshot, int sheet, int table, int field, int track, int frame);

// The picture the saved project holds at the path (base64 of an image file), null when none.
QImage PictureAt(const Snapshot& snapshot, const QString& path);
// Pixels of the picture that carry ink.
int Ink(const QImage& image);

} // namespace job
