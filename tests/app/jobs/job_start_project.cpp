#include "job_start_project.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <functional>

namespace job {

const Chord WorkSlipKey{'u', {keys::Control, keys::Alt}};
const Chord UndoHeaderKey{'z', {keys::Control, keys::Alt}};

namespace {

constexpr char FileMarker[] = "gavoDigitalTimeSheet Save Data\n";
constexpr int HeadDummy = 24;
constexpr int FootDummy = 24;
// The combined-cut slip's form, whose handwriting layer the project keeps: its size in pixels.
const QSize SlipSize(590, 834);
const QSize CellMemoSize(157, 120);

// A picture as the project keeps it: a transparent PNG with one stroke of ink, in base64.
QString Picture(const QSize& size, const QRect& ink, const QColor& color) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(ink, color);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 80);
    return QString::fromLatin1(bytes.toBase64());
}

QJsonObject Memo(const QRect& ink, const QColor& color, int colorIndex) {
    return QJsonObject{
        {"color", colorIndex}, {"imageData", Picture(CellMemoSize, ink, color)}, {"offsetX", 0}, {"offsetY", 0}};
}

QJsonObject Entry(int id, const QStringList& values, int fontColorId = 0) {
    return QJsonObject{{"fontColorId", fontColorId}, {"id", id}, {"values", QJsonArray::fromStringList(values)}};
}

QJsonObject Frame(int frame, const QJsonObject& entry) {
    return QJsonObject{{"data", QJsonArray{entry}}, {"frame", frame}};
}

// A memo on a cell that holds no value: its entry has no "values".
QJsonObject MemoOnly(int frame, const QJsonObject& memo) {
    return Frame(frame, QJsonObject{{"id", 0}, {"memo", memo}});
}

// One frame element per value, on the frames given; each value a whole entry of id 0.
QJsonArray Values(const QVector<QPair<int, QString>>& cells, int id = 0) {
    QJsonArray frames;
    for (const auto& cell : cells)
        frames.append(Frame(cell.first, Entry(id, {cell.second})));
    return frames;
}

// A block of a field whose first frame holds the values and whose frames after it, to last, hold
// a hyphen (with the coordinates of each, for camera moves).
void AppendBlock(QJsonArray& frames, int first, int last, int id, const QStringList& head,
                 const std::function<QStringList(int frame)>& after = {}) {
    frames.append(Frame(first, Entry(id, head)));
    for (int frame = first + 1; frame <= last; ++frame) {
        QStringList values{QStringLiteral("SYMBOL_HYPHEN")};
        if (after)
            values += after(frame);
        frames.append(Frame(frame, Entry(id, values)));
    }
}

QJsonObject Track(int trackNo, const QJsonArray& frames) {
    return QJsonObject{{"frames", frames}, {"trackNo", trackNo}};
}

QJsonObject FieldOf(int fieldId, const QJsonArray& tracks) {
    return QJsonObject{{"fieldId", fieldId}, {"tracks", tracks}};
}

QJsonArray Names(const QString& first, int count) {
    QJsonArray names;
    for (int i = 0; i < count; ++i)
        names.append(QString(QChar(first.at(0).unicode() + i)));
    return names;
}

QJsonArray TrackHeaders(int actionTracks) {
    return QJsonArray{
        QJsonObject{{"fieldId", 0}, {"names", Names(QStringLiteral("A"), actionTracks)}},
        QJsonObject{{"fieldId", 1}, {"names", QJsonArray{QStringLiteral("A")}}},
        QJsonObject{{"fieldId", 2}, {"names", QJsonArray{QStringLiteral("A")}}},
        QJsonObject{{"fieldId", 3}, {"names", QJsonArray{QStringLiteral("S1"), QStringLiteral("S2")}}},
        QJsonObject{{"fieldId", 4}, {"names", Names(QStringLiteral("A"), 7)}},
        QJsonObject{{"fieldId", 5}, {"names", QJsonArray{QStringLiteral("1"), QStringLiteral("2")}}},
    };
}

QJsonObject TimeTable(const QString& name, int color, const QString& staff, const QString& direction, int duration,
                      int head, int foot, int actionTracks) {
    return QJsonObject{{"name", name},           {"color", color},
                       {"operatorName", staff},  {"direction", direction},
                       {"duration", duration},   {"headDummykomas", head},
                       {"footDummykomas", foot}, {"timeTableHeaders", TrackHeaders(actionTracks)}};
}

// The first cut's first table: six seconds of a key-animation sheet with everything on it.
QJsonObject FirstTable() {
    QJsonObject table = TimeTable(QStringLiteral("A"), 0, start::AssignedStaff,
                                  QStringLiteral("BG: morning, the street\nPAN up slowly from the shop sign\n"
                                                 "B: keep the flicker on 2 and 3\nSE: the door bell at 40"),
                                  start::FirstTableFrames, HeadDummy, FootDummy, 7);
    table.insert("headerMemoImageData", Picture(QSize(768, 390), QRect(600, 8, 100, 14), QColor(220, 0, 0)));
    table.insert("whiteBoardImageData", Picture(QSize(800, 450), QRect(400, 380, 300, 20), QColor(0, 0, 200)));
    table.insert("books", QJsonArray{QJsonObject{
                              {"fieldId", 0},
                              {"tracks", QJsonArray{QJsonObject{{"texts", QJsonArray{"BG", "BOOK"}}, {"trackNo", 0}}}},
                          }});

    // ACTION: drawings held until the next, ticks and null cells; a memo on a cell of its own, an
    // attention mark and a cel-replace mark on cells with drawings.
    QJsonArray a =
        Values({{0, "1"}, {3, "2"}, {7, "3"}, {12, "SYMBOL_TICK_1"}, {13, "4"}, {20, "SYMBOL_NULL_CELL"}, {24, "5"}});
    a.append(MemoOnly(start::ActionMemo.frame, Memo(QRect(10, 10, 60, 6), QColor(0, 120, 0), 1)));
    for (const QJsonValue& frame : Values({{36, "6"}, {60, "7"}}))
        a.append(frame);
    const QJsonArray b = Values({{0, "1"}, {8, "2"}, {11, "3"}, {14, "SYMBOL_NULL_CELL"}, {40, "4"}, {50, "5"}});
    const QJsonArray c = Values({{0, "5"}, {6, "6"}, {12, "7"}, {18, "SYMBOL_TICK_2"}, {24, "8"}});
    // A drawing on every frame for a stretch, as in-betweens on ones are.
    const QJsonArray d =
        Values({{12, "1"}, {13, "2"}, {14, "3"}, {15, "4"}, {16, "5"}, {17, "6"}, {18, "7"}, {24, "8"}});
    QJsonArray e;
    for (int i = 0; i < 10; ++i) {
        QJsonObject entry = Entry(0, {QString::number(i + 1)});
        if (i == 2)
            entry.insert("attention", true);
        e.append(Frame(3 * i, entry));
    }
    const QJsonArray f = Values({{0, "SYMBOL_NULL_CELL"}, {1, "1"}, {5, "2"}, {40, "3"}});
    QJsonArray g = Values({{0, "1"}, {12, "2"}, {24, "3"}});
    QJsonObject replaced = Entry(0, {QStringLiteral("4")});
    replaced.insert("cellReplace", true);
    g.append(Frame(36, replaced));
    const QJsonArray action{Track(0, a), Track(1, b), Track(2, c), Track(3, d), Track(4, e), Track(5, f), Track(6, g)};

    // SOUND: lines of dialogue, a name and its words on the first frame, hyphens to the line's end;
    // a memo on the first frame of a line and one on an empty cell.
    QJsonArray s1;
    AppendBlock(s1, 10, 20, 0, {QStringLiteral("KEN"), QStringLiteral("Good morning!")});
    s1.append(Frame(start::SoundMemo.frame,
                    QJsonObject{{"fontColorId", 0},
                                {"id", 0},
                                {"memo", Memo(QRect(20, 30, 80, 6), QColor(200, 0, 200), 2)},
                                {"values", QJsonArray{QStringLiteral("YUKI"), QStringLiteral("おはよう、ケン")}}}));
    for (int frame = start::SoundMemo.frame + 1; frame <= 55; ++frame)
        s1.append(Frame(frame, Entry(0, {QStringLiteral("SYMBOL_HYPHEN")})));
    QJsonArray s2{MemoOnly(start::SoundMemoOnly.frame, Memo(QRect(10, 60, 70, 6), QColor(200, 120, 0), 4))};
    AppendBlock(s2, 70, 80, 0, {QStringLiteral("KEN"), QStringLiteral("Let's go.")}, {});

    // CELL: the cels of the painting, a null cell; a cel moved from A to B in the second sub-column
    // and a number typed there; a memo on a cell with no cel.
    const QJsonArray cellA = Values({{0, "1"}, {6, "2"}, {12, "3"}, {18, "SYMBOL_NULL_CELL"}});
    QJsonArray cellB = Values({{0, "1"}, {12, "2"}});
    AppendBlock(cellB, 0, 11, 1, {QStringLiteral("A"), QStringLiteral("B")});
    cellB.append(Frame(30, Entry(2, {QStringLiteral("5")})));
    QJsonArray cellC = Values({{0, "4"}});
    cellC.append(MemoOnly(start::CellMemo.frame, Memo(QRect(5, 40, 90, 8), QColor(0, 0, 0), 0)));

    // CAMERA: a move whose frames carry their coordinates (X, Y, scale, rotation, anchor X and Y)
    // with a memo on its first frame, a mark without coordinates and a memo on an empty cell. The
    // first track's first 61 frames stay free for the camera steps.
    QJsonArray cam1;
    AppendBlock(cam1, 100, 110, 0, {QStringLiteral("3")});
    QJsonArray cam2;
    const auto coordinates = [](int frame) {
        return QStringList{QStringLiteral("0.0"),   QString::number(frame * 2) + QStringLiteral(".0"),
                           QStringLiteral("100.0"), QStringLiteral("0.0"),
                           QStringLiteral("0.0"),   QStringLiteral("0.0")};
    };
    QJsonObject move = Entry(0, QStringList{QStringLiteral("8")} + coordinates(0));
    move.insert("memo", Memo(QRect(2, 50, 40, 6), QColor(0, 150, 150), 3));
    cam2.append(Frame(start::CameraMemo.frame, move));
    for (int frame = 1; frame <= 11; ++frame)
        cam2.append(Frame(frame, Entry(0, QStringList{QStringLiteral("SYMBOL_HYPHEN")} + coordinates(frame))));
    cam2.append(MemoOnly(start::CameraMemoOnly.frame, Memo(QRect(2, 20, 40, 6), QColor(0, 0, 120), 5)));

    table.insert("fields", QJsonArray{
                               FieldOf(0, action),
                               FieldOf(3, QJsonArray{Track(0, s1), Track(1, s2)}),
                               FieldOf(4, QJsonArray{Track(0, cellA), Track(1, cellB), Track(2, cellC)}),
                               FieldOf(5, QJsonArray{Track(0, cam1), Track(1, cam2)}),
                           });
    return table;
}

QJsonObject WorkSlip() {
    QJsonArray works;
    for (int work = 0; work < 2; ++work) {
        QJsonArray rows;
        for (int row = 0; row < 7; ++row) {
            const bool filled = row < 3 - work;
            // The slip keeps at most six characters of a name.
            rows.append(
                QJsonObject{{"artist", filled ? QStringLiteral("art%1%2").arg(work + 1).arg(row + 1) : QString()},
                            {"numberOfSheets", filled ? 10 * (row + 1) + work : 0}});
        }
        works.append(QJsonObject{{"enable", work == 0}, {"tracks", rows}});
    }
    QJsonArray processes;
    for (int process = 0; process < 3; ++process) {
        const QString n = QString::number(process + 1);
        processes.append(QJsonObject{{"assistant", QStringLiteral("asst") + n},
                                     {"chief", QStringLiteral("chief") + n},
                                     {"director", QStringLiteral("dir") + n},
                                     {"free", process == 0 ? QStringLiteral("check") : QString()},
                                     {"freeRole", process == 0 ? QStringLiteral("colour") : QString()}});
    }
    return QJsonObject{
        {"memo", QStringLiteral("retake: B 12-14\nsee the white board")}, {"processes", processes}, {"works", works}};
}

QJsonArray FontColors() {
    return QJsonArray{QJsonArray{0, 0, 0},   QJsonArray{255, 0, 0},   QJsonArray{0, 0, 255},
                      QJsonArray{0, 128, 0}, QJsonArray{255, 0, 255}, QJsonArray{0, 128, 128}};
}

QJsonObject Header(const QString& episode, const QString& scene, const QString& cut, bool showHeadDummy,
                   const QJsonObject& workSlip) {
    return QJsonObject{{"cut", cut},
                       {"episode", episode},
                       {"scene", scene},
                       {"showHeadDummy", showHeadDummy},
                       {"timeTableFontColors", FontColors()},
                       {"workSlip", workSlip}};
}

QJsonObject EmptyWorkSlip() {
    QJsonArray works;
    for (int work = 0; work < 2; ++work) {
        QJsonArray rows;
        for (int row = 0; row < 7; ++row)
            rows.append(QJsonObject{{"artist", QString()}, {"numberOfSheets", 0}});
        works.append(QJsonObject{{"enable", false}, {"tracks", rows}});
    }
    QJsonArray processes;
    for (int process = 0; process < 3; ++process)
        processes.append(QJsonObject{{"assistant", QString()},
                                     {"chief", QString()},
                                     {"director", QString()},
                                     {"free", QString()},
                                     {"freeRole", QString()}});
    return QJsonObject{{"memo", QString()}, {"processes", processes}, {"works", works}};
}

} // namespace

QByteArray StartProject() {
    // The first cut: the table with everything, a correction table with more layers than a new one,
    // and a short table with dummy frames of its own.
    QJsonObject header = Header(start::Episode, start::Scene, start::Cut, false, WorkSlip());
    header.insert("compositeSlipImageData", Picture(SlipSize, QRect(120, 520, 200, 10), QColor(0, 0, 0)));

    QJsonObject correction = TimeTable(QStringLiteral("B-cor"), 1, QStringLiteral("sato"),
                                       QStringLiteral("correction of B only"), 78, HeadDummy, FootDummy, 8);
    correction.insert("fields", QJsonArray{FieldOf(0, QJsonArray{Track(0, Values({{0, "1"}, {6, "2"}})),
                                                                 Track(1, Values({{0, "3"}, {10, "SYMBOL_TICK_1"}})),
                                                                 Track(7, Values({{2, "9"}}))}),
                                           FieldOf(4, QJsonArray{Track(0, Values({{0, "1"}, {6, "2"}}))})});
    QJsonObject shortTable = TimeTable(QStringLiteral("C"), 2, QString(), QString(), 48, 12, 12, 7);
    shortTable.insert("fields", QJsonArray{FieldOf(0, QJsonArray{Track(0, Values({{-2, "9"}, {0, "1"}, {47, "2"}}))})});
    const QJsonObject first{
        {"free", QJsonArray{QJsonObject{{"key", QStringLiteral("BG")}, {"value", QStringLiteral("street, morning")}}}},
        {"header", header},
        {"timeTables", QJsonArray{FirstTable(), correction, shortTable}}};

    // The second cut of the combined cut: its own header, showing the head's dummy frames, and one
    // table.
    QJsonObject next = TimeTable(QStringLiteral("A"), 0, QStringLiteral("kimura"), QStringLiteral("cut 46"), 72,
                                 HeadDummy, FootDummy, 7);
    next.insert("fields", QJsonArray{FieldOf(0, QJsonArray{Track(0, Values({{0, "1"}, {12, "2"}}))})});
    const QJsonObject second{
        {"free", QJsonArray()},
        {"header", Header(start::Episode, start::Scene, QStringLiteral("46"), true, EmptyWorkSlip())},
        {"timeTables", QJsonArray{next}}};

    const QJsonObject root{{"timeSheets", QJsonArray{first, second}}, {"version", 11}};
    return QByteArray(FileMarker) + QJsonDocument(root).toJson();
}

void WriteStartSettings(const QString& home) {
    const QString folder = home + QStringLiteral("/.local/share/gavoAnim/GavoAnimationDigitalTimeSheet");
    QDir().mkpath(folder);
    QFile ini(folder + QStringLiteral("/shortcut_key.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        throw Failure(QStringLiteral("cannot write ") + ini.fileName());
    // Qt key codes with their modifiers, as the shortcut editor stores them: Ctrl+Alt+U, Ctrl+Alt+Z.
    const int ctrlAlt = int(Qt::ControlModifier | Qt::AltModifier);
    ini.write(QStringLiteral("[shortcutKey]\nShortcutMenuWorkSlips=%1\nShortcutMenuUndoHeader=%2\n")
                  .arg(ctrlAlt | Qt::Key_U)
                  .arg(ctrlAlt | Qt::Key_Z)
                  .toLatin1());
}

} // namespace job
