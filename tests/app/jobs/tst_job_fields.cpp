// What the fields keep and hand on, each from a new sheet: a memo or a mark on an empty cell of
// every field saved, opened and saved again byte for byte; what every field holds on the table's
// last row, through a save, an open and both exchange files; the After Effects keys of a CAMERA
// layer imported from an exchange file whose marks carry no coordinates, and of a drawing layer
// whose first drawing stands in the head dummy frames; what an import of a file with more than the
// sheet shows tells the user; and the Undo of an import that replaced the sheet's free texts.

#include "common/test_main.h"
#include "job.h"
#include "job_cells.h"
#include "job_output.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using job::GridCell;
using job::Program;
using job::Snapshot;

namespace {

const QString Palette = QStringLiteral("application::MemoToolDialog");
const QString MemoCanvas = QStringLiteral("application::TimeTableMemo");
const QString ImportIntoAction = QStringLiteral("Select and import xdts file(ACTION)");
const QString ImportIntoCell = QStringLiteral("Select and import xdts file(CELL)");

// The cell the marks go on: the first track's fifth frame.
constexpr int MarkFrame = 4;
// A new sheet's table: six seconds, and 24 dummy frames after them.
constexpr int NewTableFrames = 144;
constexpr int FootDummyFrames = 24;

enum class Mark { Memo, Attention };

QString EntryPath(int field, int frame) {
    return job::TablePath(0, 0) +
           QStringLiteral("/fields/fieldId=%1/tracks/trackNo=0/frames/frame=%2/data/0/").arg(field).arg(frame);
}

// An exchange file as the painting program writes one: its time tables, each the object given,
// and, when given, the free texts as this program writes them.
void WriteXdts(const QString& path, const QJsonArray& tables, const QJsonValue& free = QJsonValue::Undefined) {
    QJsonObject root{{"timeTables", tables}, {"version", 5}};
    if (!free.isUndefined())
        root.insert("free", free);
    joboutput::WriteFile(path,
                         QByteArrayLiteral("exchangeDigitalTimeSheet Save Data\n") + QJsonDocument(root).toJson());
}

// A frame of an exchange file's track holding one entry of the values.
QJsonObject XdtsFrame(int frame, const QStringList& values) {
    return QJsonObject{{"frame", frame},
                       {"data", QJsonArray{QJsonObject{{"id", 0}, {"values", QJsonArray::fromStringList(values)}}}}};
}

// The frames an exchange file holds of the first track of the field, as it numbers them.
QList<int> XdtsFrames(const QString& path, int field) {
    const QByteArray bytes = joboutput::ReadFile(path);
    const QJsonObject table =
        QJsonDocument::fromJson(bytes.mid(bytes.indexOf('\n') + 1)).object().value("timeTables")[0].toObject();
    QList<int> frames;
    for (const QJsonValue& fieldValue : table.value("fields").toArray()) {
        if (fieldValue.toObject().value("fieldId").toInt() != field)
            continue;
        for (const QJsonValue& track : fieldValue.toObject().value("tracks").toArray()) {
            if (track.toObject().value("trackNo").toInt() != 0)
                continue;
            for (const QJsonValue& frame : track.toObject().value("frames").toArray())
                frames << frame.toObject().value("frame").toInt();
        }
    }
    return frames;
}

// A time table of the exchange file: 10 seconds, one ACTION layer per name with its frames, and one
// CAMERA layer with its frames.
QJsonObject XdtsTable(const QString& name, const QMap<QString, QJsonArray>& layers, const QJsonArray& camera) {
    QJsonArray tracks;
    int track = 0;
    for (auto it = layers.begin(); it != layers.end(); ++it)
        tracks.append(QJsonObject{{"trackNo", track++}, {"frames", it.value()}});
    return QJsonObject{
        {"name", name},
        {"duration", 240},
        {"fields", QJsonArray{QJsonObject{{"fieldId", 0}, {"tracks", tracks}},
                              QJsonObject{{"fieldId", 5},
                                          {"tracks", QJsonArray{QJsonObject{{"trackNo", 0}, {"frames", camera}}}}}}},
        {"timeTableHeaders",
         QJsonArray{QJsonObject{{"fieldId", 0}, {"names", QJsonArray::fromStringList(layers.keys())}},
                    QJsonObject{{"fieldId", 5}, {"names", QJsonArray{"CAM1"}}}}}};
}

// The keyframe lines of each section of After Effects keyframe text, as "frame:value/value ..."
// by the section's title ("Time Remap", or what follows "Transform" and a tab).
QMap<QString, QString> KeysBySection(const QString& text) {
    QMap<QString, QString> sections;
    QString title;
    QStringList keys;
    const auto close = [&] {
        if (!title.isEmpty())
            sections.insert(title, keys.join(QLatin1Char(' ')));
        keys.clear();
    };
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Transform\t")) || line == QLatin1String("Time Remap")) {
            close();
            title = line.startsWith(QLatin1String("Transform\t")) ? line.section(QLatin1Char('\t'), 1) : line;
        } else if (!title.isEmpty() && line.startsWith(QLatin1Char('\t')) &&
                   !line.startsWith(QLatin1String("\tFrame\t"))) {
            const QStringList fields = line.mid(1).split(QLatin1Char('\t'), Qt::SkipEmptyParts);
            keys << fields.value(0) + QLatin1Char(':') + fields.mid(1).join(QLatin1Char('/'));
        }
    }
    close();
    return sections;
}

// The keys by section, a line per section.
QString ShownKeys(const QMap<QString, QString>& keys) {
    QStringList shown;
    for (auto it = keys.begin(); it != keys.end(); ++it)
        shown << it.key() + QStringLiteral(": ") + it.value();
    return shown.join(QLatin1Char('\n'));
}

} // namespace

class TestJobFields : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void markOnEmptyCellOpensAsSaved_data();
    void markOnEmptyCellOpensAsSaved();
    void lastRowKeptThroughFilesAndExchange_data();
    void lastRowKeptThroughFilesAndExchange();
    void cameraKeysOnlyWhereMarksHoldValues();
    void drawingBegunInDummyFramesKeysFrameZero_data();
    void drawingBegunInDummyFramesKeysFrameZero();
    void importTellsTheTablesAndMarksItLeft();
    void undoOfImportGivesTheFreeTextBack_data();
    void undoOfImportGivesTheFreeTextBack();

private:
    // File > New, not keeping what the step before left.
    void NewSheet();
    // Save As to a file of the job's folder; what it holds.
    Snapshot SavedAs(const QString& name);
    void ImportXdts(const QString& path, const QString& entry = ImportIntoAction);
    void FileCommand(const QString& entry, const QString& path);
    // Clicks the cell; fails unless it becomes current and the grid's value display shows the value.
    void ExpectShown(const GridCell& cell, const QString& value, const QString& when);
    // Right-clicks the header of the field's first track, which copies the layer as After Effects
    // keys; the clipboard's keys by section.
    QMap<QString, QString> CopyFirstLayerKeys(int field);

    Program app;
};

void TestJobFields::initTestCase() {
    job::Step([&] { app.Start(); });
}

void TestJobFields::init() {
    job::Step([&] { app.OpenClean(); });
}

// The steps leave the program on files of their own: the start's project is opened again so the
// program ends on it unmodified.
void TestJobFields::cleanupTestCase() {
    job::Step([&] {
        app.OpenClean();
        app.Stop();
    });
}

void TestJobFields::NewSheet() {
    app.MenuBar(QStringLiteral("File(F)"), QStringLiteral("New"));
    const joboutput::MessageBox question = joboutput::MessageBoxUp(app);
    if (!question.title.isEmpty()) {
        joboutput::ClickButton(app, question.title, QStringLiteral("No"));
        app.WaitForWindowGone(QStringLiteral("QMessageBox"));
    }
}

Snapshot TestJobFields::SavedAs(const QString& name) {
    const QString path = app.WorkPath(name);
    app.SaveAs(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw job::Failure(QStringLiteral("cannot read ") + path);
    return job::ParseProject(file.readAll());
}

void TestJobFields::ImportXdts(const QString& path, const QString& entry) {
    app.MenuBar(QStringLiteral("File(F)"), entry);
    joboutput::AnswerFileDialog(app, path);
}

void TestJobFields::FileCommand(const QString& entry, const QString& path) {
    app.MenuBar(QStringLiteral("File(F)"), entry);
    joboutput::AnswerFileDialog(app, path);
    const joboutput::MessageBox notice = joboutput::MessageBoxUp(app);
    if (!notice.title.isEmpty())
        throw job::Failure(QStringLiteral("%1 told %2: %3").arg(entry, notice.title, notice.text));
}

void TestJobFields::ExpectShown(const GridCell& cell, const QString& value, const QString& when) {
    app.ClickCell(cell.field, cell.track, cell.frame);
    const QJsonObject shown =
        app.Ask(QStringLiteral("cell %1 %2 0 %3").arg(cell.field).arg(cell.track).arg(cell.frame));
    const QString text = job::LabelIn(app, QStringLiteral("application::CurValueDispWidget"));
    if (!shown.value("current").toBool() || text != value)
        throw job::Failure(QStringLiteral("%1 %2: the grid shows \"%3\" for it%4, not %5")
                               .arg(when, job::Name(cell), text,
                                    shown.value("current").toBool() ? QString() : QStringLiteral(" (not current)"),
                                    value));
}

QMap<QString, QString> TestJobFields::CopyFirstLayerKeys(int field) {
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    const QRect header = app.Widget(QStringLiteral("application::TimeTableHeader"));
    const int x = app.CellRect(field, 0, 0).center().x();
    if (x < header.left() || x > header.right())
        throw job::Failure(QStringLiteral("the header of field %1's first track is out of view").arg(field));
    app.Click(QPoint(x, header.bottom() - 4), 3);
    const QString start = QStringLiteral("Adobe After Effects 8.0 Keyframe Data\n");
    app.WaitUntil(QStringLiteral("the keyframe text on the clipboard"),
                  [&] { return job::ClipboardText().startsWith(start); });
    return KeysBySection(job::ClipboardText());
}

void TestJobFields::markOnEmptyCellOpensAsSaved_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("mark");
    QTest::newRow("memo on SOUND") << int(job::Sound) << int(Mark::Memo);
    QTest::newRow("memo on CAMERA") << int(job::Camera) << int(Mark::Memo);
    QTest::newRow("memo on ACTION") << int(job::Action) << int(Mark::Memo);
    QTest::newRow("memo on CELL") << int(job::Cell) << int(Mark::Memo);
    QTest::newRow("attention on SOUND") << int(job::Sound) << int(Mark::Attention);
    QTest::newRow("attention on CAMERA") << int(job::Camera) << int(Mark::Attention);
}

// A new sheet, a pen stroke on the memo of an empty cell (or the cell marked for attention), Save
// As A.lumo; A.lumo opened and saved as B.lumo is the same bytes, and the cell holds no value.
void TestJobFields::markOnEmptyCellOpensAsSaved() {
    QFETCH(int, field);
    QFETCH(int, mark);
    job::Step([&] {
        NewSheet();
        const Snapshot empty = SavedAs(QStringLiteral("empty.lumo"));
        app.ClickCell(field, 0, MarkFrame);
        const QString entry = EntryPath(field, MarkFrame);
        job::Allowed allowed;
        allowed.expected.insert(entry + QStringLiteral("id"), 0);
        allowed.expected.insert(entry + QStringLiteral("values/0"), QJsonValue(QJsonValue::Undefined));
        allowed.patterns << QRegularExpression::escape(job::TablePath(0, 0) + QStringLiteral("/fields"));
        if (Mark(mark) == Mark::Memo) {
            app.Tap(0xffbf, {job::keys::Control});
            app.WaitForWindow(Palette);
            app.WaitUntil(QStringLiteral("the memo canvas to show"),
                          [&] { return !app.Widgets(MemoCanvas).isEmpty(); });
            const QRect canvas = app.Widget(MemoCanvas);
            joboutput::ClickButton(app, QStringLiteral("Memo"), QStringLiteral("Pen"));
            app.Drag(canvas.topLeft() + QPoint(10, 10), canvas.topLeft() + QPoint(canvas.width() - 10, 30));
            joboutput::ClickButton(app, QStringLiteral("Memo"), QStringLiteral("Finish"));
            app.WaitForWindowGone(Palette);
            allowed.patterns << QRegularExpression::escape(entry + QStringLiteral("memo/")) + QStringLiteral(".*");
        } else {
            app.Click(app.CellRect(field, 0, MarkFrame).center(), 3);
            app.ChooseMenuEntry(QStringLiteral("Attention frame"));
            allowed.expected.insert(entry + QStringLiteral("attention"), true);
        }
        const Snapshot a = SavedAs(QStringLiteral("A.lumo"));
        job::ExpectOnly(empty, a, allowed, QStringLiteral("the mark on the empty cell"));
        if (Mark(mark) == Mark::Memo && job::Ink(job::PictureAt(a, entry + QStringLiteral("memo/imageData"))) == 0)
            throw job::Failure(QStringLiteral("the memo drawn with a pen stroke saved no ink"));

        app.Open(app.WorkPath(QStringLiteral("A.lumo")));
        const Snapshot b = SavedAs(QStringLiteral("B.lumo"));
        job::ExpectSame(a, b, QStringLiteral("A.lumo opened and saved as B.lumo"));
    });
}

void TestJobFields::lastRowKeptThroughFilesAndExchange_data() {
    QTest::addColumn<int>("row");
    QTest::newRow("last foot dummy frame") << NewTableFrames + FootDummyFrames - 1;
    QTest::newRow("last sheet frame") << NewTableFrames - 1;
}

// On a new sheet, 7 in ACTION A and 8 in CELL A on the row, and a line of dialogue and a camera work
// over the four frames that end on it, saved as A.lumo. Opened and saved again it is the same bytes,
// and the grid shows 7 and 8 on the row. Its exchange files from ACTION and for CELL hold the row in
// every field they carry, and imported into a new sheet's table they give it every field's cells
// back; only the camera work's note in the direction, which no exchange file carries, is not there.
void TestJobFields::lastRowKeptThroughFilesAndExchange() {
    QFETCH(int, row);
    job::Step([&] {
        NewSheet();
        const Snapshot empty = SavedAs(QStringLiteral("empty.lumo"));
        const GridCell action{job::Action, 0, row};
        const GridCell cel{job::Cell, 0, row};
        const GridCell sound{job::Sound, 0, row - 3};
        const GridCell camera{job::Camera, 0, row - 3};
        const auto selectToRow = [&](const GridCell& head) {
            app.ClickCell(head.field, head.track, head.frame);
            for (int frame = head.frame; frame < row; ++frame)
                app.Tap(job::keys::Down, {job::keys::Shift});
            app.Tap(job::keys::Return);
        };
        app.ClickCell(action.field, action.track, action.frame);
        app.Type(QStringLiteral("7\n"));
        app.ClickCell(cel.field, cel.track, cel.frame);
        app.Type(QStringLiteral("8\n"));
        selectToRow(sound);
        job::AnswerSoundDialog(app, QStringLiteral("TARO"), QStringLiteral("the end"));
        selectToRow(camera);
        job::AnswerCameraDialog(app, QStringLiteral("TU"), 0, 0, 10);
        const Snapshot a = SavedAs(QStringLiteral("A.lumo"));

        job::Allowed allowed = job::BlockHolds(empty, sound, 4, {QStringLiteral("TARO"), QStringLiteral("the end")});
        const job::Allowed work = job::CameraWorkHolds(empty, camera, 4, job::Value(a, camera), 0, 10,
                                                       {"0.0", "100.0", "0.0", "1150.0", "700.0"});
        for (auto it = work.expected.begin(); it != work.expected.end(); ++it)
            allowed.expected.insert(it.key(), it.value());
        job::Holds(allowed, empty, action, {QStringLiteral("7")});
        job::Holds(allowed, empty, cel, {QStringLiteral("8")});
        const QString direction = job::TablePath(0, 0) + QStringLiteral("/direction");
        allowed.expected.insert(direction, QStringLiteral("*TU"));
        job::ExpectOnly(empty, a, allowed, QStringLiteral("the cells typed and written on the row"));

        app.Open(app.WorkPath(QStringLiteral("A.lumo")));
        ExpectShown(action, QStringLiteral("7"), QStringLiteral("A.lumo opened again,"));
        ExpectShown(cel, QStringLiteral("8"), QStringLiteral("A.lumo opened again,"));
        job::ExpectSame(a, SavedAs(QStringLiteral("B.lumo")), QStringLiteral("A.lumo opened and saved as B.lumo"));

        const QString fromAction = app.WorkPath(QStringLiteral("action.xdts"));
        const QString forCell = app.WorkPath(QStringLiteral("cell.xdts"));
        // The job's own files: the dialog is not to ask whether to replace them.
        QFile::remove(fromAction);
        QFile::remove(forCell);
        FileCommand(QStringLiteral("Export xdts file as(ACTION)"), fromAction);
        FileCommand(QStringLiteral("Export xdts file as(CELL)"), forCell);
        // The CELL export writes CELL as the exchange format's drawings, field 0.
        const struct {
            const QString& path;
            int field;
            const char* what;
        } carried[] = {{fromAction, job::Action, "ACTION in the ACTION export"},
                       {fromAction, job::Sound, "SOUND in the ACTION export"},
                       {fromAction, job::Camera, "CAMERA in the ACTION export"},
                       {forCell, job::Action, "CELL in the CELL export"},
                       {forCell, job::Sound, "SOUND in the CELL export"},
                       {forCell, job::Camera, "CAMERA in the CELL export"}};
        for (const auto& layer : carried) {
            const QList<int> frames = XdtsFrames(layer.path, layer.field);
            if (!frames.contains(row))
                throw job::Failure(QStringLiteral("the first layer of %1 holds no frame %2 (it holds %3)")
                                       .arg(QLatin1String(layer.what))
                                       .arg(row)
                                       .arg(frames.isEmpty()
                                                ? QStringLiteral("none")
                                                : QStringLiteral("%1 to %2").arg(frames.first()).arg(frames.last())));
        }

        NewSheet();
        FileCommand(ImportIntoAction, fromAction);
        FileCommand(QStringLiteral("Select and import xdts file(CELL)"), forCell);
        ExpectShown(action, QStringLiteral("7"), QStringLiteral("after the imports,"));
        ExpectShown(cel, QStringLiteral("8"), QStringLiteral("after the imports,"));
        job::ExpectOnly(a, SavedAs(QStringLiteral("C.lumo")), {{{direction, empty.At(direction)}}, {}},
                        QStringLiteral("both exports imported into a new sheet"));
    });
}

// An exchange file whose CAMERA marks FI, PAN and CAM SHAKE S carry no coordinates, a PAN that
// gives only its position, and a FI with all six values: the layer's keyframe text, copied by a
// right click on its track header, has keys only where the values are, the defaults placing them
// (200 dpi both, the composition 19 and 224 pixels off).
void TestJobFields::cameraKeysOnlyWhereMarksHoldValues() {
    job::Step([&] {
        NewSheet();
        const QString path = app.WorkPath(QStringLiteral("marks.xdts"));
        const QJsonArray camera{XdtsFrame(0, {"FI"}), XdtsFrame(30, {"PAN"}), XdtsFrame(40, {"CAM SHAKE S"}),
                                XdtsFrame(100, {"PAN", "-100", "50"}),
                                XdtsFrame(148, {"FI", "100", "-50", "200", "15", "10", "20"})};
        WriteXdts(path, {XdtsTable(QStringLiteral("cut"), {{"A", QJsonArray{XdtsFrame(0, {"1"})}}}, camera)});
        ImportXdts(path);
        const joboutput::MessageBox notice = joboutput::MessageBoxUp(app);
        if (!notice.title.isEmpty())
            throw job::Failure(QStringLiteral("the import of known marks told: ") + notice.text);
        const Snapshot imported = SavedAs(QStringLiteral("imported.lumo"));
        const QVector<QPair<int, QString>> marks{{0, "0"}, {30, "12"}, {40, "5"}, {148, "0"}};
        for (const auto& mark : marks) {
            if (job::CellValue(imported, 0, 0, job::Camera, 0, mark.first) != mark.second)
                throw job::Failure(QStringLiteral("the import left %1 at CAMERA frame %2, not the code %3")
                                       .arg(job::CellValue(imported, 0, 0, job::Camera, 0, mark.first))
                                       .arg(mark.first)
                                       .arg(mark.second));
        }

        const QMap<QString, QString> keys = CopyFirstLayerKeys(job::Camera);
        const QMap<QString, QString> expected{{"Scale", "148:50/50/100"},
                                              {"Position", "100:2419/1574/0 148:2219/1674/0"},
                                              {"Rotation", "148:-15"},
                                              {"Anchor Point", "148:9/204/0"}};
        if (keys != expected)
            throw job::Failure(QStringLiteral("the CAMERA layer's keys are\n") + ShownKeys(keys));
        // The flash that tells of the copy, a label window of its own, takes no input: the keys typed
        // while it is up are the user's, and Ctrl+Shift+S opens Save As. The step lets it go before
        // the next.
        const auto flashUp = [&] {
            for (const QJsonValue& window : app.Windows()) {
                if (window.toObject().value("class").toString() == QLatin1String("QLabel"))
                    return true;
            }
            return false;
        };
        app.WaitUntil(QStringLiteral("the copy's flash"), flashUp);
        app.Tap('s', {job::keys::Control, job::keys::Shift});
        app.WaitForWindow(QStringLiteral("QFileDialog"));
        app.Tap(job::keys::Escape);
        app.WaitForWindowGone(QStringLiteral("QFileDialog"));
        app.WaitUntil(QStringLiteral("the copy's flash to go"), [&] { return !flashUp(); });
    });
}

void TestJobFields::drawingBegunInDummyFramesKeysFrameZero_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("imported");
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("remap");
    QTest::newRow("ACTION typed") << int(job::Action) << false << -2 << "0:0.0833333 5:0.125";
    QTest::newRow("CELL typed") << int(job::Cell) << false << -2 << "0:0.0833333 5:0.125";
    QTest::newRow("ACTION typed at frame 1") << int(job::Action) << false << 0 << "0:0.0833333 5:0.125";
    QTest::newRow("ACTION imported") << int(job::Action) << true << -6 << "0:0 12:0.0416667";
    QTest::newRow("CELL imported") << int(job::Cell) << true << -6 << "0:0 12:0.0416667";
}

// The first track's first drawing stands in the head dummy frames: typed (Ctrl+D shows the
// dummies; 3 Return at frame -2, 4 Return at frame 5) or imported from an exchange file (drawing 1
// at frame -6, 2 at frame 12). The layer copied as After Effects keys starts with that drawing at
// frame 0 and is shown from there, as when the drawing is typed at the first frame.
void TestJobFields::drawingBegunInDummyFramesKeysFrameZero() {
    QFETCH(int, field);
    QFETCH(bool, imported);
    QFETCH(int, first);
    QFETCH(QString, remap);
    job::Step([&] {
        NewSheet();
        QVector<QPair<int, QString>> drawings;
        if (imported) {
            drawings = {{first, "1"}, {12, "2"}};
            const QString path = app.WorkPath(QStringLiteral("from the dummies.xdts"));
            WriteXdts(path,
                      {XdtsTable(QStringLiteral("cut"),
                                 {{"A", QJsonArray{XdtsFrame(first, {"1"}), XdtsFrame(12, {"2"})}}}, QJsonArray())});
            ImportXdts(path, field == job::Action ? ImportIntoAction : ImportIntoCell);
            const joboutput::MessageBox notice = joboutput::MessageBoxUp(app);
            if (!notice.title.isEmpty())
                throw job::Failure(QStringLiteral("the import told: ") + notice.text);
        } else {
            drawings = {{first, "3"}, {5, "4"}};
            app.Tap('d', {job::keys::Control});
            if (!SavedAs(QStringLiteral("dummies shown.lumo"))
                     .At(job::SheetPath(0) + QStringLiteral("/header/showHeadDummy"))
                     .toBool())
                throw job::Failure(QStringLiteral("Ctrl+D did not show the head dummy frames"));
            for (const auto& drawing : drawings) {
                app.ClickCell(field, 0, drawing.first);
                app.Type(drawing.second + QLatin1Char('\n'));
            }
        }
        const Snapshot sheet = SavedAs(QStringLiteral("drawings.lumo"));
        for (const auto& drawing : drawings) {
            if (job::CellValue(sheet, 0, 0, field, 0, drawing.first) != drawing.second)
                throw job::Failure(QStringLiteral("frame %1 of the first track holds \"%2\", not %3")
                                       .arg(drawing.first)
                                       .arg(job::CellValue(sheet, 0, 0, field, 0, drawing.first), drawing.second));
        }
        const QMap<QString, QString> keys = CopyFirstLayerKeys(field);
        const QMap<QString, QString> expected{{"Time Remap", remap}, {"Opacity", "0:100"}};
        if (keys != expected)
            throw job::Failure(QStringLiteral("the layer's keys are\n") + ShownKeys(keys));
    });
}

// A file of two time tables, the first with a camera mark of a kind the sheet does not know: the
// import reads the first table, leaves the mark empty, and its one notice says both.
void TestJobFields::importTellsTheTablesAndMarksItLeft() {
    job::Step([&] {
        NewSheet();
        const QString path = app.WorkPath(QStringLiteral("two cuts.xdts"));
        const QJsonObject first = XdtsTable(QStringLiteral("カット1"), {{"A", QJsonArray{XdtsFrame(0, {"1"})}}},
                                            QJsonArray{XdtsFrame(10, {"PAN"}), XdtsFrame(44, {"ZOOM", "120"})});
        const QJsonObject second =
            XdtsTable(QStringLiteral("カット2"),
                      {{"X", QJsonArray{XdtsFrame(0, {"9"})}}, {"Y", QJsonArray{XdtsFrame(30, {"8"})}}}, QJsonArray());
        WriteXdts(path, {first, second});
        ImportXdts(path);
        const joboutput::MessageBox notice = joboutput::WaitForMessageBox(app, QStringLiteral("the import's notice"));
        const QString told =
            QStringLiteral("The file holds 2 time tables; only the first, \"カット1\", was imported.\n\n"
                           "Camera marks of kinds the sheet does not know were left empty, 1 in all: ZOOM (frame 45)"
                           "\n\n") +
            QFileInfo(path).absoluteFilePath();
        if (notice.title != ImportIntoAction || notice.text != told)
            throw job::Failure(QStringLiteral("the import told \"%1\": %2").arg(notice.title, notice.text));
        joboutput::ClickButton(app, notice.title, QStringLiteral("OK"));
        app.WaitForWindowGone(QStringLiteral("QMessageBox"));

        const Snapshot imported = SavedAs(QStringLiteral("imported.lumo"));
        const QString table = job::TablePath(0, 0);
        if (imported.At(table + QStringLiteral("/name")).toString() != QStringLiteral("カット1") ||
            job::CellValue(imported, 0, 0, job::Action, 0, 0) != QLatin1String("1") ||
            job::CellValue(imported, 0, 0, job::Camera, 0, 10) != QLatin1String("12") ||
            !job::CellValue(imported, 0, 0, job::Camera, 0, 44).isEmpty())
            throw job::Failure(QStringLiteral("the import did not read the first table as it stands"));
    });
}

void TestJobFields::undoOfImportGivesTheFreeTextBack_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("free");
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("tabSwitch");
    QTest::addColumn<bool>("editedAfter");
    QTest::newRow("ACTION, an empty list")
        << "File(F)" << ImportIntoAction << "[]" << int(job::Action) << false << false;
    QTest::newRow("CELL, one empty pair")
        << "File(F)" << ImportIntoCell << R"([{"key": "", "value": ""}])" << int(job::Cell) << false << false;
    QTest::newRow("painting program's result, an empty list")
        << "Clip Studio(C)" << QStringLiteral("Load CLIP STUDIO edit result") << "[]" << int(job::Action) << false
        << false;
    QTest::newRow("ACTION, Undo after a tab switch")
        << "File(F)" << ImportIntoAction << "[]" << int(job::Action) << true << false;
    QTest::newRow("ACTION, the free items edited after the import")
        << "File(F)" << ImportIntoAction << "[]" << int(job::Action) << false << true;
}

// K1 = V1 typed into the free items through their dialog, then an exchange file imported whose
// free texts replace them: Ctrl+Z saves what the sheet held before the import, K1 = V1 with it,
// also after a switch to the next table and back, and Ctrl+Y what the import made of it. On a new
// sheet, or on the start project's first table, which has tables beside it. Free items typed into
// their dialog after the import (no step of their own) stay through the Undo and the Redo.
void TestJobFields::undoOfImportGivesTheFreeTextBack() {
    QFETCH(QString, menu);
    QFETCH(QString, entry);
    QFETCH(QString, free);
    QFETCH(int, field);
    QFETCH(bool, tabSwitch);
    QFETCH(bool, editedAfter);
    job::Step([&] {
        if (!tabSwitch)
            NewSheet();
        const auto typeInto = [&](const QString& text) {
            app.Tap(job::keys::Return);
            app.WaitUntil(QStringLiteral("the free item's editor"), [&] {
                return app.Focus().value("focus").toObject().value("class").toString() == QLatin1String("QLineEdit");
            });
            app.Type(text + QLatin1Char('\n'));
        };
        const auto addFreeItem = [&](const QString& key, const QString& value) {
            app.MenuBar(QStringLiteral("Tools(T)"), QStringLiteral("Edit free items"));
            const QString dialog = QStringLiteral("application::FreeKeyTextsEditDialog");
            const QString title = app.WaitForWindow(dialog).value("title").toString();
            joboutput::ClickButton(app, title, QStringLiteral("Add"));
            typeInto(key);
            app.Tap(job::keys::Right);
            typeInto(value);
            joboutput::ClickButton(app, title, QStringLiteral("OK"));
            app.WaitForWindowGone(dialog);
        };
        addFreeItem(QStringLiteral("K1"), QStringLiteral("V1"));
        const auto holdsK1 = [](const Snapshot& project) {
            const QString texts = job::SheetPath(0) + QStringLiteral("/free/%1/");
            for (int i = 0; project.leaves.contains(texts.arg(i) + QStringLiteral("key")); ++i) {
                if (project.At(texts.arg(i) + QStringLiteral("key")) == QLatin1String("K1") &&
                    project.At(texts.arg(i) + QStringLiteral("value")) == QLatin1String("V1"))
                    return true;
            }
            return false;
        };
        const Snapshot before = SavedAs(QStringLiteral("before.lumo"));
        if (!holdsK1(before))
            throw job::Failure(QStringLiteral("the free items' dialog did not keep K1 = V1"));

        const QJsonValue fileTexts = QJsonDocument::fromJson(free.toUtf8()).array();
        const QJsonArray tables{
            XdtsTable(QStringLiteral("cut"), {{"A", QJsonArray{XdtsFrame(0, {"7"})}}}, QJsonArray())};
        if (menu == QLatin1String("File(F)")) {
            const QString path = app.WorkPath(QStringLiteral("free texts.xdts"));
            WriteXdts(path, tables, fileTexts);
            ImportXdts(path, entry);
        } else {
            const QString folder = app.Home() + QStringLiteral("/.local/share/Temp/ExchangeDigitalTimeSheet");
            QDir().mkpath(folder);
            WriteXdts(folder + QStringLiteral("/animation.xdts"), tables, fileTexts);
            app.MenuBar(menu, entry);
        }
        const Snapshot imported = SavedAs(QStringLiteral("imported.lumo"));
        if (job::CellValue(imported, 0, 0, field, 0, 0) != QLatin1String("7"))
            throw job::Failure(QStringLiteral("the import did not bring drawing 7"));
        if (holdsK1(imported))
            throw job::Failure(QStringLiteral("the import kept K1 = V1 against the file's free texts"));

        if (tabSwitch) {
            app.ShowTimeTable(0, 1);
            app.ShowTimeTable(0, 0);
        }
        if (editedAfter) {
            addFreeItem(QStringLiteral("K2"), QStringLiteral("V2"));
            const Snapshot edited = SavedAs(QStringLiteral("edited.lumo"));
            // The table as before the import, the free items as the dialog left them.
            Snapshot expected = before;
            const QString texts = job::SheetPath(0) + QStringLiteral("/free");
            for (auto leaf = expected.leaves.begin(); leaf != expected.leaves.end();)
                leaf = leaf.key().startsWith(texts) ? expected.leaves.erase(leaf) : std::next(leaf);
            for (auto leaf = edited.leaves.cbegin(); leaf != edited.leaves.cend(); ++leaf) {
                if (leaf.key().startsWith(texts))
                    expected.leaves.insert(leaf.key(), leaf.value());
            }
            app.Undo();
            job::ExpectLeaves(expected, SavedAs(QStringLiteral("undone.lumo")),
                              QStringLiteral("Ctrl+Z after the import and K2 = V2 typed into the free items"));
            app.Redo();
            job::ExpectSame(edited, SavedAs(QStringLiteral("redone.lumo")), QStringLiteral("Ctrl+Y after Ctrl+Z"));
            return;
        }
        app.Undo();
        job::ExpectSame(before, SavedAs(QStringLiteral("undone.lumo")), QStringLiteral("Ctrl+Z after the import"));
        app.Redo();
        job::ExpectSame(imported, SavedAs(QStringLiteral("redone.lumo")), QStringLiteral("Ctrl+Y after Ctrl+Z"));
    });
}

LUMO_TEST_MAIN(TestJobFields)
#include "tst_job_fields.moc"
