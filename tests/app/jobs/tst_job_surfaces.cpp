// The drawing surfaces, the window and the programs the sheet starts, used as a studio uses them:
// every paint tool once on a time-table memo, each undone by the palette's button and by Ctrl+Z;
// the text tool on the time-table memo, the white board and the combined-cut slip, placed by a
// click and by a drag and committed by Return, by finishing and by a tool switch; the splitter and
// the tool windows; After Effects and the autosave folder's opener, replaced by stand-ins that
// write down what they were given; and the first window's split again at a second start.

#include "common/test_main.h"
#include "job.h"
#include "job_standins.h"
#include "job_start_project.h"
#include "x11_windows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QUrl>

using job::Program;
using job::Snapshot;

namespace {

const QString Ten = QStringLiteral("abcdefghij");
const QString Forty = Ten + Ten + Ten + Ten;

const QString Palette = QStringLiteral("application::MemoToolDialog");
const QString MemoCanvas = QStringLiteral("application::TimeTableMemo");
const QString Board = QStringLiteral("application::WhiteBoard");
const QString BoardCanvas = QStringLiteral("application::WhiteBoardMemo");
const QString Slip = QStringLiteral("application::CompositeSlipDialog");
const QString SlipCanvas = QStringLiteral("application::CompositeSlipMemo");

// The cell the tools are tried on: ACTION track B, the third frame.
constexpr int MemoTrack = 1;
constexpr int MemoFrame = 2;
// The cell of the memos typed on, each made and undone again: in view from the start, away from
// the grid's edges, where a drag scrolls it.
constexpr int TextTrack = 6;
constexpr int TextFrame = 8;

// What a memo made on the ACTION cell may change: the entry's id and its memo.
QString NewMemoPattern(int track, int frame) {
    return QRegularExpression::escape(job::FramePath(0, 0, job::Action, track, frame)) +
           QStringLiteral("/data/0/(id|memo/.*)");
}

// The picture of the memo on the ACTION cell of the first time table.
QString CellMemoPath(const Snapshot& snapshot, int track, int frame) {
    QStringList found;
    const QString fields = job::TablePath(0, 0) + QStringLiteral("/fields/");
    const QString cell = QStringLiteral("fieldId=0/tracks/trackNo=%1/frames/frame=%2/").arg(track).arg(frame);
    for (auto it = snapshot.leaves.cbegin(); it != snapshot.leaves.cend(); ++it) {
        if (it.key().startsWith(fields) && it.key().contains(cell) &&
            it.key().endsWith(QLatin1String("/memo/imageData")))
            found.append(it.key());
    }
    if (found.size() != 1)
        throw job::Failure(QStringLiteral("the saved project holds %1 memo pictures on track %2, frame %3: %4")
                               .arg(found.size())
                               .arg(track)
                               .arg(frame)
                               .arg(found.join(QStringLiteral(", "))));
    return found.first();
}

// A visible widget of the class with the text.
QPoint Button(Program& app, const QString& className, const QString& text) {
    return app.ButtonCentre(className, text);
}

// The palette's undo button: the left one of the two picture buttons in the row above Reset.
QPoint PaletteUndoButton(Program& app) {
    QJsonObject best;
    for (const QJsonValue& value : app.Widgets(QStringLiteral("QPushButton"))) {
        const QJsonObject button = value.toObject();
        if (!button.value("text").toString().isEmpty() || button.value("window").toString() != QLatin1String("Memo"))
            continue;
        const int y = button.value("y").toInt();
        const int x = button.value("x").toInt();
        if (best.isEmpty() || y > best.value("y").toInt() ||
            (y == best.value("y").toInt() && x < best.value("x").toInt()))
            best = button;
    }
    if (best.isEmpty())
        throw job::Failure(QStringLiteral("the memo palette shows no undo button"));
    return job::Centre(best);
}

// A point of the canvas given in the time-table memo's own units (157 across).
QPoint On(const QRect& canvas, int x, int y) {
    const double scale = canvas.width() / 157.0;
    return canvas.topLeft() + QPoint(qRound(x * scale), qRound(y * scale));
}

enum class Tool { Pen, EraserS, EraserM, EraserL, Line, Bucket, Selection, Rotation, Text, Circle, Triangle };

const char* ToolCaption(Tool tool) {
    switch (tool) {
    case Tool::Pen:
        return "Pen";
    case Tool::EraserS:
        return "Eraser (Small)";
    case Tool::EraserM:
        return "Eraser (Medium)";
    case Tool::EraserL:
        return "Eraser (Large)";
    case Tool::Line:
        return "Straight line";
    case Tool::Bucket:
        return "Bucket";
    case Tool::Selection:
        return "Rectangle selection";
    case Tool::Rotation:
        return "Rotation";
    case Tool::Text:
        return "Text";
    case Tool::Circle:
        return "Circle stamp";
    case Tool::Triangle:
        return "Triangle stamp";
    }
    return "";
}

enum class Surface { TableMemo, WhiteBoard, Slip };
enum class Commit { Return, Finish, ToolSwitch };

} // namespace

class TestJobSurfaces : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void eachToolChangesOnlyTheMemo_data();
    void eachToolChangesOnlyTheMemo();
    void typedTextKeptWhole_data();
    void typedTextKeptWhole();
    void splitterMovesTheHeaderOnly();
    void toolWindowsOpenAndClose_data();
    void toolWindowsOpenAndClose();
    void afterEffectsGetsTheStartEnvironment();
    void autosaveFolderOpenerGetsTheStartEnvironment();
    void firstSplitKeptAtASecondStart();

private:
    void OpenCellMemo(int track, int frame);
    void FinishMemo(const QString& palette);
    // The canvas of the memo on the ACTION cell: the one whose corner is nearest the cell's.
    QRect MemoCanvasAt(int track, int frame);
    // The tool's one act on the memo being edited, ended the way the tool ends an act; a move of the
    // rectangle selection by a switch to the pen or by Return.
    void UseTool(Tool tool, const QRect& canvas, bool switchEnds);
    // Opens the surface, places a text box, types the text, commits it the way given and ends the
    // edit; the ink the text added to the surface's saved picture. The document goes back to the
    // state before.
    int TypeOn(Surface surface, bool drag, const QString& text, Commit commit);
    struct Split {
        int header = 0;
        int rows = 0;
    };
    Split WindowSplit();

    Program app;
    Program::Options options;
    QString standIns;
    Split firstSplit;
};

void TestJobSurfaces::initTestCase() {
    job::Step([&] {
        standIns = app.WorkPath(QStringLiteral("stand-ins"));
        job::WriteStandIn(standIns, QStringLiteral("xdg-open"));
        job::WriteStandIn(standIns, QStringLiteral("afterfx"));
        job::UseStandIns(options, standIns);
        app.Start(options);
        firstSplit = WindowSplit();
    });
}

// Each step starts from the project of the start, whatever the step before it left.
void TestJobSurfaces::init() {
    job::Step([&] { app.OpenClean(); });
}

void TestJobSurfaces::cleanupTestCase() {
    job::Step([&] {
        app.Save();
        app.Stop();
    });
}

TestJobSurfaces::Split TestJobSurfaces::WindowSplit() {
    Split split;
    split.header = app.Widget(QStringLiteral("application::HeaderView")).height();
    bool visible = true;
    while (visible) {
        app.CellRect(job::Action, 0, split.rows, 0, &visible);
        split.rows += visible;
    }
    return split;
}

void TestJobSurfaces::OpenCellMemo(int track, int frame) {
    app.ClickCell(job::Action, track, frame);
    app.Tap(0xffbf, {job::keys::Control});
    app.WaitForWindow(Palette);
    app.WaitUntil(QStringLiteral("the memo canvas to show"), [&] { return !app.Widgets(MemoCanvas).isEmpty(); });
}

QRect TestJobSurfaces::MemoCanvasAt(int track, int frame) {
    return app.NearestWidget(MemoCanvas, app.CellRect(job::Action, track, frame).topLeft());
}

void TestJobSurfaces::FinishMemo(const QString& palette) {
    app.Click(Button(app, QStringLiteral("QPushButton"), QStringLiteral("Finish")));
    app.WaitForWindowGone(palette);
}

void TestJobSurfaces::UseTool(Tool tool, const QRect& canvas, bool switchEnds) {
    switch (tool) {
    case Tool::Pen:
        app.Drag(On(canvas, 20, 250), On(canvas, 130, 300));
        break;
    case Tool::EraserS:
        app.Drag(On(canvas, 60, 60), On(canvas, 90, 60));
        break;
    case Tool::EraserM:
        app.Drag(On(canvas, 60, 140), On(canvas, 90, 140));
        break;
    case Tool::EraserL:
        app.Drag(On(canvas, 60, 180), On(canvas, 90, 180));
        break;
    case Tool::Line:
        app.Drag(On(canvas, 20, 320), On(canvas, 130, 340));
        break;
    case Tool::Bucket:
        app.Click(On(canvas, 150, 365));
        break;
    case Tool::Selection:
        // Around the lower bar, moved down; a switch to the pen ends the move.
        app.Drag(On(canvas, 10, 92), On(canvas, 145, 108));
        app.Drag(On(canvas, 40, 100), On(canvas, 40, 230));
        if (switchEnds)
            app.Click(Button(app, QStringLiteral("QRadioButton"), QStringLiteral("Pen")));
        else
            app.Tap(job::keys::Return);
        break;
    case Tool::Rotation:
        // Around the upper bar, turned by a quarter; Return ends the turn.
        app.Drag(On(canvas, 10, 30), On(canvas, 145, 50));
        app.Drag(On(canvas, 135, 40), On(canvas, 75, 110));
        app.Tap(job::keys::Return);
        break;
    case Tool::Text:
        app.Click(On(canvas, 20, 200));
        app.Type(QStringLiteral("memo\n"));
        break;
    case Tool::Circle:
        app.Click(On(canvas, 40, 150));
        break;
    case Tool::Triangle:
        app.Click(On(canvas, 115, 150));
        break;
    }
}

void TestJobSurfaces::eachToolChangesOnlyTheMemo_data() {
    QTest::addColumn<int>("tool");
    // The bucket last: it fills what the others draw on.
    for (Tool tool : {Tool::Pen, Tool::EraserS, Tool::EraserM, Tool::EraserL, Tool::Line, Tool::Selection,
                      Tool::Rotation, Tool::Text, Tool::Circle, Tool::Triangle, Tool::Bucket})
        QTest::newRow(ToolCaption(tool)) << int(tool);
}

// Each tool, used once on a memo of drawn bars, changes that memo's picture and nothing else of the
// project; the same act undone in the memo, by the palette's button and by Ctrl+Z, leaves the
// memo as it was before it.
void TestJobSurfaces::eachToolChangesOnlyTheMemo() {
    QFETCH(int, tool);
    job::Step([&] {
        {
            // A drawing beside the memo, and the memo's bars: two across and one down.
            app.ClickCell(job::Action, 0, 0);
            app.Type(QStringLiteral("8\n"));
            const Snapshot empty = app.Save();
            OpenCellMemo(MemoTrack, MemoFrame);
            const QRect canvas = MemoCanvasAt(MemoTrack, MemoFrame);
            app.Click(Button(app, QStringLiteral("QRadioButton"), QStringLiteral("Pen")));
            app.Drag(On(canvas, 20, 40), On(canvas, 130, 40));
            app.Drag(On(canvas, 20, 100), On(canvas, 130, 100));
            app.Drag(On(canvas, 75, 20), On(canvas, 75, 200));
            FinishMemo(Palette);
            const Snapshot drawn = app.Save();
            job::ExpectOnly(empty, drawn, {{}, {NewMemoPattern(MemoTrack, MemoFrame)}},
                            QStringLiteral("a new memo drawn on"));
            if (job::Ink(job::PictureAt(drawn, CellMemoPath(drawn, MemoTrack, MemoFrame))) == 0)
                throw job::Failure(QStringLiteral("the memo drawn with three pen strokes saved no ink"));
        }
        const Snapshot before = app.Save();
        const QString memo = CellMemoPath(before, MemoTrack, MemoFrame);
        const QString caption = QLatin1String(ToolCaption(Tool(tool)));
        auto act = [&](bool switchEnds) {
            OpenCellMemo(MemoTrack, MemoFrame);
            app.Click(Button(app, QStringLiteral("QRadioButton"), caption));
            UseTool(Tool(tool), MemoCanvasAt(MemoTrack, MemoFrame), switchEnds);
        };
        act(true);
        FinishMemo(Palette);
        const Snapshot after = app.Save();
        job::ExpectOnly(before, after, {{}, {QRegularExpression::escape(memo)}}, caption);
        if (job::PictureAt(after, memo) == job::PictureAt(before, memo))
            throw job::Failure(caption + QStringLiteral(" left the memo as it was"));

        act(true);
        app.Click(PaletteUndoButton(app));
        FinishMemo(Palette);
        job::ExpectSame(after, app.Save(), caption + QStringLiteral(" undone by the palette's undo button"));

        // The keys go to the memo's window, where the last act was.
        act(false);
        app.Undo();
        FinishMemo(Palette);
        job::ExpectSame(after, app.Save(), caption + QStringLiteral(" undone by Ctrl+Z in the memo"));
    });
}

int TestJobSurfaces::TypeOn(Surface surface, bool drag, const QString& text, Commit commit) {
    const Snapshot before = app.Save();
    QString window;
    QString canvasClass;
    QString path;
    QString finish = QStringLiteral("Finish");
    switch (surface) {
    case Surface::TableMemo:
        window = Palette;
        canvasClass = MemoCanvas;
        // A memo of its own, on a cell no other holds.
        OpenCellMemo(TextTrack, TextFrame);
        break;
    case Surface::WhiteBoard:
        window = Board;
        canvasClass = BoardCanvas;
        path = job::TablePath(0, 0) + QStringLiteral("/whiteBoardImageData");
        app.Click(Button(app, QStringLiteral("QPushButton"), QStringLiteral("White board")));
        app.WaitForWindow(Board);
        break;
    case Surface::Slip:
        window = Slip;
        canvasClass = SlipCanvas;
        finish = QStringLiteral("Ok");
        path = job::SheetPath(0) + QStringLiteral("/header/compositeSlipImageData");
        app.Tap('u', {job::keys::Control, job::keys::Shift});
        app.WaitForWindow(Slip);
        break;
    }
    const Snapshot& opened = before;
    app.Click(Button(app, QStringLiteral("QRadioButton"), QStringLiteral("Text")));
    const QRect canvas = surface == Surface::TableMemo ? MemoCanvasAt(TextTrack, TextFrame) : app.Widget(canvasClass);
    if (drag)
        app.Drag(canvas.topLeft() + QPoint(12, 10), canvas.topLeft() + QPoint(140, 60));
    else
        app.Click(canvas.topLeft() + QPoint(20, 14));
    app.Type(text);
    if (commit == Commit::Return)
        app.Tap(job::keys::Return);
    else if (commit == Commit::ToolSwitch)
        app.Click(Button(app, QStringLiteral("QRadioButton"), QStringLiteral("Pen")));
    app.Click(Button(app, QStringLiteral("QPushButton"), finish));
    app.WaitForWindowGone(window);
    const Snapshot after = app.Save();
    if (surface == Surface::TableMemo) {
        path = CellMemoPath(after, TextTrack, TextFrame);
        job::ExpectOnly(before, after, {{}, {NewMemoPattern(TextTrack, TextFrame)}},
                        QStringLiteral("a text on a new time-table memo"));
    } else {
        job::ExpectOnly(opened, after, {{}, {QRegularExpression::escape(path)}},
                        QStringLiteral("a text on the surface"));
    }
    const int ink = job::Ink(job::PictureAt(after, path)) - job::Ink(job::PictureAt(opened, path));
    // The text and the board it made, when the table had none, go again, as one undo each.
    if (surface == Surface::Slip)
        app.MenuBar(QStringLiteral("Edit(E)"), QStringLiteral("Undo header"));
    else
        app.Undo();
    if (surface == Surface::WhiteBoard && job::PictureAt(before, path).isNull())
        app.Undo();
    job::ExpectSame(before, app.Save(), QStringLiteral("the text undone"));
    return ink;
}

void TestJobSurfaces::typedTextKeptWhole_data() {
    QTest::addColumn<int>("surface");
    QTest::addColumn<bool>("drag");
    QTest::addColumn<int>("commit");
    const std::pair<Surface, const char*> surfaces[] = {
        {Surface::TableMemo, "table memo"}, {Surface::WhiteBoard, "white board"}, {Surface::Slip, "slip"}};
    const std::pair<Commit, const char*> commits[] = {
        {Commit::Return, "Return"}, {Commit::Finish, "finish"}, {Commit::ToolSwitch, "tool switch"}};
    for (const auto& [surface, surfaceName] : surfaces) {
        for (bool drag : {false, true}) {
            for (const auto& [commit, commitName] : commits)
                QTest::addRow("%s, %s, %s", surfaceName, drag ? "drag" : "click", commitName)
                    << int(surface) << drag << int(commit);
        }
    }
}

// Forty characters typed into a box placed by a click or a drag are kept whole however they are
// committed: they leave four times the ink of their first ten.
void TestJobSurfaces::typedTextKeptWhole() {
    QFETCH(int, surface);
    QFETCH(bool, drag);
    QFETCH(int, commit);
    job::Step([&] {
        const int ten = TypeOn(Surface(surface), drag, Ten, Commit::Return);
        const int forty = TypeOn(Surface(surface), drag, Forty, Commit(commit));
        const double ratio = double(forty) / qMax(1, ten);
        if (ratio < 3.5 || ratio > 4.5)
            throw job::Failure(QStringLiteral("40 characters left %1 times the ink of their first 10 (%2 and %3 "
                                              "pixels): not all of the text is kept")
                                   .arg(ratio, 0, 'f', 2)
                                   .arg(forty)
                                   .arg(ten));
    });
}

// The splitter dragged down and back: the header pane follows it, and nothing reaches the project.
void TestJobSurfaces::splitterMovesTheHeaderOnly() {
    job::Step([&] {
        const Snapshot before = app.Save();
        const QString header = QStringLiteral("application::HeaderView");
        const int open = app.Widget(header).height();
        const QRect handle = app.Widget(QStringLiteral("QSplitterHandle"));
        app.Drag(handle.center(), handle.center() + QPoint(0, -60));
        int now = open;
        app.WaitUntil(QStringLiteral("the header to follow the splitter up (%1 px high)").arg(open),
                      [&] { return (now = app.Widget(header).height()) < open; });
        if (open - now < 40 || open - now > 80)
            throw job::Failure(QStringLiteral("the splitter moved up by 60 px changed the header from %1 to %2 px")
                                   .arg(open)
                                   .arg(now));
        const QRect moved = app.Widget(QStringLiteral("QSplitterHandle"));
        app.Drag(moved.center(), moved.center() + QPoint(0, open - now));
        app.WaitUntil(QStringLiteral("the header to follow the splitter back (%1 px high)").arg(now),
                      [&] { return app.Widget(header).height() == open; });
        app.ExpectUnmodified(QStringLiteral("the splitter dragged"));
        job::ExpectSame(before, app.Save(), QStringLiteral("the splitter dragged"));
    });
}

void TestJobSurfaces::toolWindowsOpenAndClose_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("search") << QStringLiteral("application::SearchDialog");
    QTest::newRow("ten-key pad") << QStringLiteral("application::TenKeyDialog");
    QTest::newRow("white board") << Board;
    QTest::newRow("memo palette") << Palette;
}

// A tool window opened and closed by the window manager changes nothing of the project (the
// white board and the memo are ones the table holds), and leaves nothing to save.
void TestJobSurfaces::toolWindowsOpenAndClose() {
    QFETCH(QString, window);
    job::Step([&] {
        const Snapshot before = app.Save();
        if (window == QLatin1String("application::SearchDialog"))
            app.Tap('f', {job::keys::Control});
        else if (window == QLatin1String("application::TenKeyDialog"))
            app.MenuBar(QStringLiteral("Tools(T)"), QStringLiteral("Ten key"));
        else if (window == Board)
            app.Click(Button(app, QStringLiteral("QPushButton"), QStringLiteral("White board")));
        else
            OpenCellMemo(job::start::ActionMemo.track, job::start::ActionMemo.frame);
        const QJsonObject shown = app.WaitForWindow(window);
        xwindows::RequestClose(shown.value("id").toString().toULongLong());
        app.WaitForWindowGone(window);
        // The end of a memo edit is committed as an edit of the table whether or not anything was
        // drawn, so after the palette the program asks to save: that one is not checked here.
        if (window != Palette) {
            app.ExpectUnmodified(QStringLiteral("a tool window opened and closed"));
            job::ExpectSame(before, app.Save(), QStringLiteral("a tool window opened and closed"));
            return;
        }
        // The palette gives the memo it opens on the background colour last chosen in it, the
        // first of them in a new home.
        const QString memo =
            job::FramePath(0, 0, job::Action, job::start::ActionMemo.track, job::start::ActionMemo.frame) +
            QStringLiteral("/data/0/memo/color");
        job::ExpectOnly(before, app.Save(), {{{memo, 0}}, {}}, QStringLiteral("the memo palette opened and closed"));
    });
}

// Tools > After Effects Assembly(New) runs the program set as After Effects with the assembly
// script, in the environment the sheet was started with.
void TestJobSurfaces::afterEffectsGetsTheStartEnvironment() {
    job::Step([&] {
        const Snapshot before = app.Save();
        const QString standIn = standIns + QStringLiteral("/afterfx");
        app.MenuBar(QStringLiteral("Tools(T)"), QStringLiteral("Set After Effects location"));
        app.WaitForWindow(QStringLiteral("QFileDialog"));
        app.TypeIntoFileDialog(standIn);
        app.WaitForWindowGone(QStringLiteral("QFileDialog"));
        app.MenuBar(QStringLiteral("Tools(T)"), QStringLiteral("After Effects Assembly(New)"));
        app.WaitForWindow(QStringLiteral("QMessageBox"));
        app.Click(Button(app, QStringLiteral("QPushButton"), QStringLiteral("Yes")));
        const QString output = app.WorkPath(QStringLiteral("ae"));
        QDir().mkpath(output);
        app.WaitForWindow(QStringLiteral("QFileDialog"));
        app.TypeIntoFileDialog(output);
        app.WaitUntil(QStringLiteral("the After Effects stand-in to run"),
                      [&] { return QFileInfo::exists(standIn + QStringLiteral(".env")); });
        const QStringList arguments = job::RecordedArguments(standIn);
        if (arguments.size() != 3 || arguments[0] != QLatin1String("-m") || arguments[1] != QLatin1String("-r") ||
            !arguments[2].endsWith(QLatin1String(".jsx")) || !QFileInfo::exists(arguments[2]))
            throw job::Failure(QStringLiteral("After Effects was given %1, not -m -r and the written script")
                                   .arg(arguments.join(QLatin1Char(' '))));
        job::ExpectStartEnvironment(app.Environment(), standIn, QStringLiteral("After Effects"));
        app.WaitForWindowGone(QStringLiteral("vask::PProgressDialog"));
        job::ExpectSame(before, app.Save(), QStringLiteral("the After Effects assembly"));
    });
}

// File > Open autosave folder hands the folder to the desktop's opener, in the start environment.
void TestJobSurfaces::autosaveFolderOpenerGetsTheStartEnvironment() {
    job::Step([&] {
        const QString opener = standIns + QStringLiteral("/xdg-open");
        QFile::remove(opener + QStringLiteral(".env"));
        app.MenuBar(QStringLiteral("File(F)"), QStringLiteral("Open autosave folder"));
        app.WaitUntil(QStringLiteral("xdg-open's stand-in to be run for the autosave folder"),
                      [&] { return QFileInfo::exists(opener + QStringLiteral(".env")); });
        const QString folder =
            app.Home() + QStringLiteral("/.local/share/gavoAnim/GavoAnimationDigitalTimeSheet/autosave");
        const QStringList arguments = job::RecordedArguments(opener);
        // A URL: a space or a Japanese name in the path arrives percent-encoded.
        const QUrl given = arguments.size() == 1 ? QUrl(arguments[0]) : QUrl();
        if (!given.isLocalFile() || QDir::cleanPath(given.toLocalFile()) != QDir::cleanPath(folder))
            throw job::Failure(QStringLiteral("xdg-open was given %1, not %2")
                                   .arg(arguments.join(' '), QUrl::fromLocalFile(folder).toString()));
        job::ExpectStartEnvironment(app.Environment(), opener, QStringLiteral("xdg-open for the autosave folder"));
    });
}

// The program started again with the app.ini its first run wrote shows the header as high and as
// many grid rows as at the first start.
void TestJobSurfaces::firstSplitKeptAtASecondStart() {
    job::Step([&] {
        app.Save();
        app.Stop();
        if (!QFileInfo::exists(app.Home() +
                               QStringLiteral("/.local/share/gavoAnim/GavoAnimationDigitalTimeSheet/app.ini")))
            throw job::Failure(QStringLiteral("the first run wrote no app.ini"));
        app.Start(options);
        const Split second = WindowSplit();
        if (second.header != firstSplit.header || second.rows != firstSplit.rows)
            throw job::Failure(QStringLiteral("the second start shows a header of %1 px over %2 grid rows, the first "
                                              "showed %3 px over %4 rows")
                                   .arg(second.header)
                                   .arg(second.rows)
                                   .arg(firstSplit.header)
                                   .arg(firstSplit.rows));
    });
}

LUMO_TEST_MAIN(TestJobSurfaces)
#include "tst_job_surfaces.moc"
