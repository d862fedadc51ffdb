// A text typed with the text tool and left open in its box, then a command that hands the document
// on, as a user does who saves or prints before pressing Return: on the white board (a window of
// its own beside the main window) Ctrl+S, Save As (both also typed in the board itself), the save
// the exit question offers, printing, page pictures, the XDTS export and the painting program; on a
// time-table memo and the header memo, being drawn on, only closing the window is not refused. What
// the command writes holds the text, the box is closed as Finish closes it, one Ctrl+Z takes the
// text back, and the program holds no change it has not saved after a save and one after the other
// commands.
//
// A drag held on a surface, the pointer still down, and a command's key: the command waits, the drag
// goes on with its tool, and the save after the release holds the whole stroke, checked along its
// path in the saved picture. A plain stroke from one point to another is saved up to its end.

#include "common/test_main.h"
#include "job.h"
#include "job_output.h"
#include "job_standins.h"
#include "x11_input.h"
#include "x11_windows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>

#include <cmath>

using job::Program;
using job::Snapshot;

namespace {

const QString Typed = QStringLiteral("SAVEME");

const QString Palette = QStringLiteral("application::MemoToolDialog");
const QString Board = QStringLiteral("application::WhiteBoard");
const QString TextBox = QStringLiteral("application::PaintToolTextEdit");
const QString Slip = QStringLiteral("application::CompositeSlipDialog");

// The cell of the time-table memo the text is typed on: ACTION track G, the ninth frame.
constexpr int MemoTrack = 6;
constexpr int MemoFrame = 8;

enum class Surface { WhiteBoard, TableMemo, HeaderMemo, Slip };
enum class Command {
    SaveKey,
    SaveAs,
    // The save keys typed while the white board has the keyboard, as the user goes on from the text.
    SaveKeyInBoard,
    SaveAsKeyInBoard,
    ExitQuestion,
    Print,
    PagePictures,
    XdtsExport,
    PaintingProgram
};

const char* SurfaceName(Surface surface) {
    switch (surface) {
    case Surface::WhiteBoard:
        return "white board";
    case Surface::TableMemo:
        return "time-table memo";
    case Surface::HeaderMemo:
        return "header memo";
    case Surface::Slip:
        return "combined-cut slip";
    }
    return "";
}

const char* CommandName(Command command) {
    switch (command) {
    case Command::SaveKey:
        return "Ctrl+S";
    case Command::SaveAs:
        return "Save As";
    case Command::SaveKeyInBoard:
        return "Ctrl+S in the board";
    case Command::SaveAsKeyInBoard:
        return "Ctrl+Shift+S in the board";
    case Command::ExitQuestion:
        return "the exit question's save";
    case Command::Print:
        return "print";
    case Command::PagePictures:
        return "page pictures";
    case Command::XdtsExport:
        return "XDTS export";
    case Command::PaintingProgram:
        return "painting program";
    }
    return "";
}

// The paths of the saved project the text may change: the surface's picture.
QString SurfacePattern(Surface surface) {
    switch (surface) {
    case Surface::WhiteBoard:
        return QRegularExpression::escape(job::TablePath(0, 0) + QStringLiteral("/whiteBoardImageData"));
    case Surface::TableMemo:
        return QRegularExpression::escape(job::TablePath(0, 0) + QStringLiteral("/fields/")) + QStringLiteral(".*") +
               QRegularExpression::escape(
                   QStringLiteral("fieldId=0/tracks/trackNo=%1/frames/frame=%2/").arg(MemoTrack).arg(MemoFrame)) +
               QStringLiteral(".*");
    case Surface::HeaderMemo:
        return QRegularExpression::escape(job::TablePath(0, 0) + QStringLiteral("/headerMemoImageData"));
    case Surface::Slip:
        return QRegularExpression::escape(job::SheetPath(0) + QStringLiteral("/header/compositeSlipImageData"));
    }
    return QString();
}

// The ink of the surface's pictures in the saved project, over every path of the surface.
int SurfaceInk(const Snapshot& snapshot, Surface surface) {
    const QRegularExpression pattern(QStringLiteral("^") + SurfacePattern(surface) + QStringLiteral("$"));
    int ink = 0;
    for (auto it = snapshot.leaves.cbegin(); it != snapshot.leaves.cend(); ++it) {
        if (pattern.match(it.key()).hasMatch() && it.value().isString())
            ink += job::Ink(job::PictureAt(snapshot, it.key()));
    }
    return ink;
}

bool IsUp(Program& app, const QString& className) {
    for (const QJsonValue& window : app.Windows()) {
        if (window.toObject().value("class").toString() == className)
            return true;
    }
    return false;
}

Snapshot ReadProject(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw job::Failure(QStringLiteral("no project was written to ") + path);
    return job::ParseProject(file.readAll());
}

QJsonArray Tabs(Program& app) {
    return app.Ask(QStringLiteral("tabs application::TimeTableTab *")).value("tabs").toArray();
}

quint64 BoardWindowId(Program& app) {
    for (const QJsonValue& window : app.Windows()) {
        if (window.toObject().value("class").toString() == Board)
            return window.toObject().value("id").toString().toULongLong();
    }
    throw job::Failure(QStringLiteral("the white board is not up"));
}

QString BoardPath(int table) {
    return job::TablePath(0, table) + QStringLiteral("/whiteBoardImageData");
}

// The last page of a printed PDF, where the white board is printed.
QImage LastPage(Program& app, const QString& pdf) {
    return joboutput::PdfPageImage(pdf, joboutput::PdfPageCount(pdf), 72, app.WorkPath(QStringLiteral("last-page")));
}

// What the held drag does, each with its own tool.
enum class Drag { Pen, Line, EraserS, EraserM, EraserL, SelectionBand, SelectionMove, Rotation };

const struct {
    const char* name;
    Drag drag;
    // The tool's button on the palette.
    const char* tool;
    // The erasers' side in layer pixels.
    int side;
} Drags[] = {
    {"pen", Drag::Pen, "Pen", 0},
    {"straight line", Drag::Line, "Straight line", 0},
    {"small eraser", Drag::EraserS, "Eraser (Small)", 4},
    {"medium eraser", Drag::EraserM, "Eraser (Medium)", 16},
    {"large eraser", Drag::EraserL, "Eraser (Large)", 32},
    {"selection band", Drag::SelectionBand, "Rectangle selection", 0},
    {"selection moved", Drag::SelectionMove, "Rectangle selection", 0},
    {"rotation", Drag::Rotation, "Rotation", 0},
};

// The key typed while the button is held: none, or a command's, where the user types it.
enum class HeldKey {
    None,
    SaveKey,
    SaveKeyWhereDrawn,
    SaveAsKey,
    SaveAsKeyWhereDrawn,
    ExitKey,
    WindowManagerClose,
    PrintKey,
    PagePicturesKey,
    XdtsExportKey,
    SxfExportKey,
    PaintingProgramKey,
    UndoKey,
    RedoKey,
    UndoKeyWhereDrawn,
    RedoKeyWhereDrawn,
    ToolKeyWhereDrawn,
    // The File menu opened by its key and closed by Escape.
    FileMenuKey,
    // No key: the right button pressed and let go on the drag's way.
    RightButton,
};

constexpr unsigned long F4 = 0xffc1;

const struct {
    const char* name;
    HeldKey key;
    // Typed in the window drawn in; else in the main window.
    bool whereDrawn;
    job::Chord chord;
} HeldKeys[] = {
    {"no key", HeldKey::None, false, {0, {}}},
    {"Ctrl+S", HeldKey::SaveKey, false, {'s', {job::keys::Control}}},
    {"Ctrl+S where drawn", HeldKey::SaveKeyWhereDrawn, true, {'s', {job::keys::Control}}},
    {"Ctrl+Shift+S", HeldKey::SaveAsKey, false, {'s', {job::keys::Control, job::keys::Shift}}},
    {"Ctrl+Shift+S where drawn", HeldKey::SaveAsKeyWhereDrawn, true, {'s', {job::keys::Control, job::keys::Shift}}},
    {"Alt+F4", HeldKey::ExitKey, false, {F4, {job::keys::Alt}}},
    {"the window manager's close", HeldKey::WindowManagerClose, false, {0, {}}},
    {"Ctrl+P", HeldKey::PrintKey, false, {'p', {job::keys::Control}}},
    {"Ctrl+Shift+W", HeldKey::PagePicturesKey, false, {'w', {job::keys::Control, job::keys::Shift}}},
    {"the XDTS export's key", HeldKey::XdtsExportKey, false, {'x', {job::keys::Control, job::keys::Alt}}},
    {"the SXF export's key", HeldKey::SxfExportKey, false, {'q', {job::keys::Control, job::keys::Alt}}},
    {"Ctrl+E", HeldKey::PaintingProgramKey, false, {'e', {job::keys::Control}}},
    {"Ctrl+Z", HeldKey::UndoKey, false, {'z', {job::keys::Control}}},
    {"Ctrl+Y", HeldKey::RedoKey, false, {'y', {job::keys::Control}}},
    {"Ctrl+Z where drawn", HeldKey::UndoKeyWhereDrawn, true, {'z', {job::keys::Control}}},
    {"Ctrl+Y where drawn", HeldKey::RedoKeyWhereDrawn, true, {'y', {job::keys::Control}}},
    // The straight line's key.
    {"another tool's key where drawn", HeldKey::ToolKeyWhereDrawn, true, {'3', {}}},
    {"Alt+F, Escape", HeldKey::FileMenuKey, false, {'f', {job::keys::Alt}}},
    {"the right button pressed and let go", HeldKey::RightButton, true, {0, {}}},
};

// The held drag's points on the canvas, in its pixels: the press, where the key comes, the release.
struct HeldPath {
    QPoint press;
    QPoint atKey;
    QPoint release;
};

// What the selection tools take, and the stroke drawn inside it first; the rotation's centre.
const QRect Selected(QPoint(40, 30), QPoint(110, 90));
const QPoint SelectedStrokeFrom(50, 40);
const QPoint SelectedStrokeTo(100, 45);
// Where the strokes that give Undo and Redo a step begin, away from every drag.
const QPoint HistoryStroke(130, 8);

HeldPath PathOf(Surface surface, Drag drag) {
    switch (drag) {
    case Drag::SelectionMove:
        // From inside the selection, where its move handle is.
        return {QPoint(75, 60), QPoint(110, 80), QPoint(145, 100)};
    case Drag::Rotation:
        // Half a turn about the selection's centre, from its right through below it to its left.
        return {QPoint(125, 60), QPoint(75, 110), QPoint(25, 60)};
    default:
        // The header shows the top of its memo only.
        return surface == Surface::HeaderMemo ? HeldPath{QPoint(20, 10), QPoint(70, 25), QPoint(120, 40)}
                                              : HeldPath{QPoint(20, 20), QPoint(70, 50), QPoint(120, 80)};
    }
}

// The surface's picture in the saved project; null when it has none.
QImage SurfacePicture(const Snapshot& snapshot, Surface surface) {
    const QRegularExpression pattern(QStringLiteral("^") + SurfacePattern(surface) + QStringLiteral("$"));
    for (auto it = snapshot.leaves.cbegin(); it != snapshot.leaves.cend(); ++it) {
        if (pattern.match(it.key()).hasMatch() && it.value().isString()) {
            const QImage picture = job::PictureAt(snapshot, it.key());
            if (!picture.isNull())
                return picture.convertToFormat(QImage::Format_ARGB32);
        }
    }
    return QImage();
}

double DistanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
    const QPointF ab = b - a;
    const double length = QPointF::dotProduct(ab, ab);
    const double t = length > 0 ? qBound(0.0, QPointF::dotProduct(p - a, ab) / length, 1.0) : 0.0;
    const QPointF nearest = a + ab * t;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

double DistanceToPath(const QPointF& p, const QVector<QPointF>& path) {
    double best = path.size() == 1 ? std::hypot(p.x() - path[0].x(), p.y() - path[0].y()) : 1e9;
    for (int i = 1; i < path.size(); ++i)
        best = qMin(best, DistanceToSegment(p, path[i - 1], path[i]));
    return best;
}

QString PointText(const QPointF& p) {
    return QStringLiteral("(%1, %2)").arg(qRound(p.x())).arg(qRound(p.y()));
}

// The pixels the drawing changed, the picture before it being transparent where it had none.
QVector<QPoint> ChangedPixels(const QImage& before, const QImage& after) {
    QVector<QPoint> changed;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const QRgb was = before.valid(x, y) ? before.pixel(x, y) : 0;
            if (after.pixel(x, y) != was)
                changed.append(QPoint(x, y));
        }
    }
    return changed;
}

// The saved picture holds the stroke: a change within 2 layer pixels of every point along its path,
// up to its end, and none farther than `reach` from it (nothing beyond its end, nothing elsewhere but
// along the path `also` that an earlier stroke took).
void ExpectStroke(const QImage& before, const QImage& after, const QVector<QPointF>& path, double reach,
                  const QString& what, const QVector<QPointF>& also = {}) {
    const QVector<QPoint> changed = ChangedPixels(before, after);
    const auto changedNear = [&](const QPointF& at) {
        for (const QPoint& pixel : changed) {
            if (std::hypot(pixel.x() - at.x(), pixel.y() - at.y()) <= 2.0)
                return true;
        }
        return false;
    };
    for (int i = 1; i < path.size(); ++i) {
        const QPointF from = path[i - 1];
        const QPointF to = path[i];
        const int samples = qMax(1, int(std::hypot(to.x() - from.x(), to.y() - from.y())));
        for (int k = 0; k <= samples; ++k) {
            const QPointF at = from + (to - from) * (double(k) / samples);
            if (!changedNear(at))
                throw job::Failure(what + QStringLiteral(": the saved picture has no ink at %1 on the stroke's way "
                                                         "from %2 to %3 (segment %4 of %5, which ends at %6)")
                                              .arg(PointText(at), PointText(from), PointText(to))
                                              .arg(i)
                                              .arg(path.size() - 1)
                                              .arg(PointText(path.last())));
        }
    }
    for (const QPoint& pixel : changed) {
        if (DistanceToPath(pixel, path) > reach && (also.isEmpty() || DistanceToPath(pixel, also) > reach))
            throw job::Failure(what + QStringLiteral(": the saved picture has ink at %1, off the stroke's path "
                                                     "from %2 to %3")
                                          .arg(PointText(pixel), PointText(path.first()), PointText(path.last())));
    }
}

// The saved picture is erased at every point the eraser passed, up to the release, and only there.
void ExpectErased(const QImage& before, const QImage& after, const QVector<QPointF>& points, int side,
                  const QString& what) {
    for (const QPointF& point : points) {
        // The eraser's square lies 2 pixels right and below the point's half side: this pixel is in it.
        const QPoint inside = point.toPoint() + QPoint(1, 1);
        if (qAlpha(before.pixel(inside)) == 0)
            throw job::Failure(what + QStringLiteral(": the board had no ink to erase at ") + PointText(inside));
        if (qAlpha(after.pixel(inside)) != 0)
            throw job::Failure(what + QStringLiteral(": the saved picture is not erased at %1 on the eraser's way, "
                                                     "which ends at %2")
                                          .arg(PointText(inside), PointText(points.last())));
    }
    for (const QPoint& pixel : ChangedPixels(before, after)) {
        if (DistanceToPath(pixel, points) > side * 0.75 + 3)
            throw job::Failure(
                what +
                QStringLiteral(": the saved picture is erased at %1, off the eraser's way").arg(PointText(pixel)));
    }
}

// The saved picture is erased where the band was dragged: the selection deleted clears it, 2 pixels
// right and below.
void ExpectBandErased(const QImage& before, const QImage& after, const QPointF& from, const QPointF& to,
                      const QString& what) {
    QRect erased;
    for (const QPoint& pixel : ChangedPixels(before, after))
        erased |= QRect(pixel, QSize(1, 1));
    const QRect band = QRectF(from, to).normalized().toRect().translated(2, 2);
    const auto near = [](int a, int b) { return qAbs(a - b) <= 3; };
    if (!near(erased.left(), band.left()) || !near(erased.top(), band.top()) || !near(erased.right(), band.right()) ||
        !near(erased.bottom(), band.bottom()))
        throw job::Failure(what + QStringLiteral(": the deleted selection cleared %1,%2 to %3,%4, not the band "
                                                 "dragged from %5 to %6")
                                      .arg(erased.left())
                                      .arg(erased.top())
                                      .arg(erased.right())
                                      .arg(erased.bottom())
                                      .arg(PointText(from), PointText(to)));
}

} // namespace

class TestJobMemoSaves : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void openTextGoesWithTheCommand_data();
    void openTextGoesWithTheCommand();
    void boardTextKeptWhenItsTableGoes_data();
    void boardTextKeptWhenItsTableGoes();
    void boardTextStaysOpenWhenItsTableReloads();
    void strokeKeptThroughHeldKey_data();
    void strokeKeptThroughHeldKey();

private:
    // Opens the surface through its own road; its canvas's rectangle on the screen.
    QRect OpenForDrawing(Surface surface);
    // Ends the drawing as its user does: Finish, or the slip's Ok.
    void FinishDrawing(Surface surface);
    // Opens the surface through its own road and opens a text box on it with a click.
    void OpenTextBoxOn(Surface surface);
    // Runs the command from the main window; a file the command writes goes to path.
    void Run(Command command, const QString& path);
    // Whether closing the main window asks to save (then answered Yes and saved to the project's
    // path); false when the program ended without asking.
    bool ClosingAsksAndSaves();
    // Draws what the drag takes first: ink for the erasers and the band, a stroke and its selection
    // for the selection tools.
    void PrepareDrag(Drag drag, const QRect& canvas);
    // The key of the row, or the window manager's close, sent with the button held.
    void SendHeldKey(HeldKey key, const job::Chord& chord);
    // Throws unless the program still runs with the surface's window up and no dialog, question or
    // file dialog open.
    void ExpectOnlySurfaceUp(Surface surface, const QString& what);
    // Whether the program holds a change it has not saved: Ctrl+O asks to save it first. The
    // question is cancelled, or the file dialog that comes instead, so nothing changes.
    bool AsksToSave();

    Program app;
    Program::Options options;
    QString painter;
};

void TestJobMemoSaves::initTestCase() {
    job::Step([&] {
        const QString standIns = app.WorkPath(QStringLiteral("stand-ins"));
        painter = job::WriteStandIn(standIns, QStringLiteral("painter"));
        job::UseStandIns(options, standIns);
        // The exports have no key by default; the user gives them keys, so they can be typed with a
        // button held.
        app.Start(options);
        app.Stop();
        QSettings keys(app.Home() + QStringLiteral("/.local/share/gavoAnim/GavoAnimationDigitalTimeSheet/"
                                                   "shortcut_key.ini"),
                       QSettings::IniFormat);
        const int ctrlAlt = int(Qt::ControlModifier | Qt::AltModifier);
        keys.setValue(QStringLiteral("shortcutKey/ShortcutMenuSelectAndExportXdtsFileFromAction"), ctrlAlt | Qt::Key_X);
        keys.setValue(QStringLiteral("shortcutKey/ShortcutMenuSelectAndExportSxfFromAction"), ctrlAlt | Qt::Key_Q);
        keys.sync();
        app.Start(options);
    });
}

void TestJobMemoSaves::cleanupTestCase() {
    job::Step([&] {
        // The exit question's steps end the program themselves.
        if (!app.Running())
            return;
        app.Save();
        app.Stop();
    });
}

// Each step starts from the project of the start; a step that closed the program starts it again,
// and the dialogs and surfaces a failed step left open are closed first.
void TestJobMemoSaves::init() {
    job::Step([&] {
        if (!app.Running())
            app.Start(options);
        app.CloseLeftovers();
        if (IsUp(app, Slip)) {
            app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("Cancel")));
            app.WaitForWindowGone(Slip);
        }
        for (Surface surface : {Surface::WhiteBoard, Surface::TableMemo}) {
            if (IsUp(app, surface == Surface::WhiteBoard ? Board : Palette))
                FinishDrawing(surface);
        }
        app.OpenClean();
    });
}

QRect TestJobMemoSaves::OpenForDrawing(Surface surface) {
    switch (surface) {
    case Surface::WhiteBoard:
        app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("White board")));
        app.WaitForWindow(Board);
        return app.Widget(QStringLiteral("application::WhiteBoardMemo"));
    case Surface::TableMemo:
        app.ClickCell(job::Action, MemoTrack, MemoFrame);
        app.Tap(0xffbf, {job::keys::Control});
        app.WaitForWindow(Palette);
        // The memo's canvas: the one whose corner is nearest the memo cell's.
        return app.NearestWidget(QStringLiteral("application::TimeTableMemo"),
                                 app.CellRect(job::Action, MemoTrack, MemoFrame).topLeft());
    case Surface::HeaderMemo:
        app.Click(app.Item(QStringLiteral("application::HeaderView"), QStringLiteral("*"), 3, 2).center(), 3);
        app.ChooseMenuEntry(QStringLiteral("Edit header memo"));
        app.WaitForWindow(Palette);
        return app.Widget(QStringLiteral("application::HeaderMemo"));
    case Surface::Slip:
        app.Tap('u', {job::keys::Control, job::keys::Shift});
        app.WaitForWindow(Slip);
        return app.Widget(QStringLiteral("application::CompositeSlipMemo"));
    }
    return QRect();
}

void TestJobMemoSaves::FinishDrawing(Surface surface) {
    if (surface == Surface::Slip) {
        app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("Ok")));
        app.WaitForWindowGone(Slip);
        return;
    }
    app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("Finish")));
    app.WaitForWindowGone(surface == Surface::WhiteBoard ? Board : Palette);
}

void TestJobMemoSaves::OpenTextBoxOn(Surface surface) {
    const QRect canvas = OpenForDrawing(surface);
    app.Click(app.ButtonCentre(QStringLiteral("QRadioButton"), QStringLiteral("Text")));
    app.Click(canvas.topLeft() + QPoint(20, 14));
    app.Type(Typed);
    if (app.Widgets(TextBox).isEmpty())
        throw job::Failure(QStringLiteral("the click with the text tool opened no text box"));
}

bool TestJobMemoSaves::ClosingAsksAndSaves() {
    xwindows::RequestClose(app.MainWindowId());
    QElapsedTimer clock;
    clock.start();
    bool asked = false;
    while (!asked) {
        try {
            asked = IsUp(app, QStringLiteral("QMessageBox"));
        } catch (const job::Failure&) {
            if (!app.Running())
                return false;
            throw;
        }
        if (!asked && clock.elapsed() > 60000)
            throw job::Failure(QStringLiteral("closing the window neither asked nor ended the program: ") +
                               app.WindowList());
        QThread::msleep(50);
    }
    app.WaitForWindow(QStringLiteral("QMessageBox"));
    app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("Yes")));
    // The save goes through the file dialog; the file is the job's own, not to be replaced.
    QFile::remove(app.ProjectPath());
    app.WaitForWindow(QStringLiteral("QFileDialog"));
    try {
        app.TypeIntoFileDialog(app.ProjectPath());
    } catch (const job::Failure&) {
        // The program may end before it is asked whether it is idle after the last key.
        if (app.Running())
            throw;
    }
    app.WaitForEnd();
    return true;
}

bool TestJobMemoSaves::AsksToSave() {
    app.Activate(app.MainWindowId());
    app.Tap('o', {job::keys::Control});
    QString shown;
    app.WaitUntil(QStringLiteral("Ctrl+O to ask to save or to open its file dialog"), [&] {
        for (const QString& className : {QStringLiteral("QMessageBox"), QStringLiteral("QFileDialog")}) {
            if (IsUp(app, className))
                shown = className;
        }
        return !shown.isEmpty();
    });
    app.WaitForWindow(shown);
    if (shown == QLatin1String("QMessageBox"))
        app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("Cancel")));
    else
        app.Tap(job::keys::Escape);
    app.WaitForWindowGone(shown);
    return shown == QLatin1String("QMessageBox");
}

void TestJobMemoSaves::Run(Command command, const QString& path) {
    const bool inBoard = command == Command::SaveKeyInBoard || command == Command::SaveAsKeyInBoard;
    // The user comes back to the main window, as a click on its title gives it the keyboard; or
    // stays in the board, whose window the text was typed in.
    if (inBoard) {
        const QString active = app.Focus().value("active").toObject().value("class").toString();
        if (active != Board)
            throw job::Failure(QStringLiteral("the keyboard is at %1, not at the white board").arg(active));
    } else if (command != Command::ExitQuestion) {
        app.Activate(app.MainWindowId());
    }
    switch (command) {
    case Command::SaveKey:
    case Command::SaveKeyInBoard:
    case Command::ExitQuestion:
        break;
    case Command::SaveAs:
    case Command::SaveAsKeyInBoard:
        app.SaveAs(path);
        break;
    case Command::Print:
        joboutput::PrintToPdf(app, QStringLiteral("Print"), path);
        break;
    case Command::PagePictures:
        QFile::remove(path);
        joboutput::MenuBarSubmenu(app, QStringLiteral("Print(P)"), QStringLiteral("Output PNG"),
                                  QStringLiteral("Output PNG"));
        joboutput::AnswerFileDialog(app, path);
        app.WaitUntil(QStringLiteral("the picture ") + path, [&] { return !QImage(path).isNull(); });
        break;
    case Command::XdtsExport:
        QFile::remove(path);
        app.MenuBar(QStringLiteral("File(F)"), QStringLiteral("Export xdts file as(ACTION)"));
        joboutput::AnswerFileDialog(app, path);
        app.WaitUntil(QStringLiteral("the exported file ") + path, [&] { return QFileInfo(path).size() > 0; });
        // What the export tells of the layers it wrote.
        if (IsUp(app, QStringLiteral("QMessageBox"))) {
            app.WaitForWindow(QStringLiteral("QMessageBox"));
            app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("OK")));
        }
        break;
    case Command::PaintingProgram:
        QFile::remove(painter + QStringLiteral(".args"));
        app.Tap('e', {job::keys::Control});
        // The first time, the program asks where the painting program is.
        app.WaitUntil(QStringLiteral("the painting program's stand-in to run"), [&] {
            if (IsUp(app, QStringLiteral("QFileDialog")))
                joboutput::AnswerFileDialog(app, painter);
            return QFileInfo::exists(painter + QStringLiteral(".args"));
        });
        break;
    }
}

void TestJobMemoSaves::openTextGoesWithTheCommand_data() {
    QTest::addColumn<int>("surface");
    QTest::addColumn<int>("command");
    for (Command command :
         {Command::SaveKey, Command::SaveAs, Command::SaveKeyInBoard, Command::SaveAsKeyInBoard, Command::ExitQuestion,
          Command::Print, Command::PagePictures, Command::XdtsExport, Command::PaintingProgram})
        QTest::addRow("white board, %s", CommandName(command)) << int(Surface::WhiteBoard) << int(command);
    // A memo being drawn on refuses every other command.
    for (Surface surface : {Surface::TableMemo, Surface::HeaderMemo})
        QTest::addRow("%s, %s", SurfaceName(surface), CommandName(Command::ExitQuestion))
            << int(surface) << int(Command::ExitQuestion);
}

void TestJobMemoSaves::openTextGoesWithTheCommand() {
    QFETCH(int, surface);
    QFETCH(int, command);
    const auto on = Surface(surface);
    const auto run = Command(command);
    const QString what = QStringLiteral("%1 with the %2's text box open").arg(CommandName(run), SurfaceName(on));
    job::Step([&] {
        Snapshot before = app.Save();
        // Where the command writes, and beside it what it writes while the board has no text.
        const QString file =
            app.WorkPath(QStringLiteral("output.") + (run == Command::Print          ? QStringLiteral("pdf")
                                                      : run == Command::PagePictures ? QStringLiteral("png")
                                                                                     : QStringLiteral("xdts")));
        const QString unwritten = app.WorkPath(QStringLiteral("without-text.") + QFileInfo(file).suffix());
        QImage withoutText;
        if (on == Surface::WhiteBoard) {
            // The board's first opening makes it, an edit of its own.
            app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("White board")));
            app.WaitForWindow(Board);
            app.Activate(app.MainWindowId());
            before = app.Save();
            if (run == Command::Print) {
                Run(run, unwritten);
                withoutText = LastPage(app, unwritten);
            } else if (run == Command::PagePictures) {
                Run(run, unwritten);
                withoutText = QImage(unwritten);
            }
        }
        OpenTextBoxOn(on);

        // The saved project holds the text on the surface and nothing else new.
        auto expectText = [&](const Snapshot& after) {
            job::ExpectOnly(before, after, {{}, {SurfacePattern(on)}}, what);
            if (SurfaceInk(after, on) <= SurfaceInk(before, on))
                throw job::Failure(what + QStringLiteral(": the saved picture has no more ink than before (%1 and %2)")
                                              .arg(SurfaceInk(after, on))
                                              .arg(SurfaceInk(before, on)));
        };
        if (run == Command::ExitQuestion) {
            if (!ClosingAsksAndSaves())
                throw job::Failure(what + QStringLiteral(": closing the window asked nothing and saved nothing"));
            expectText(ReadProject(app.ProjectPath()));
            return;
        }
        const bool saveKey = run == Command::SaveKey || run == Command::SaveKeyInBoard;
        const bool saveAs = run == Command::SaveAs || run == Command::SaveAsKeyInBoard;
        const bool saved = saveKey || saveAs;
        Run(run, saveAs ? app.ProjectPath() : file);
        // Ctrl+S where the keyboard is: in the main window, or still in the board.
        if (saveKey)
            expectText(app.Save());
        else if (saveAs)
            expectText(ReadProject(app.ProjectPath()));
        if (!app.Widgets(TextBox).isEmpty())
            throw job::Failure(what + QStringLiteral(": the text box is still open after the command"));
        if (run == Command::Print && LastPage(app, file) == withoutText)
            throw job::Failure(what + QStringLiteral(": the printed white board is the one without the text"));
        if (run == Command::PagePictures && QImage(file) == withoutText)
            throw job::Failure(what + QStringLiteral(": the picture shows the white board without the text"));
        if (AsksToSave() == saved)
            throw job::Failure(what + (saved ? QStringLiteral(": the saved program still asks to save")
                                             : QStringLiteral(": the text is not a change to save")));
        if (!saved)
            expectText(app.Save());
        // One commit, as Finish makes it: one Ctrl+Z in the main window takes the text back.
        app.Undo();
        job::ExpectSame(before, app.Save(), what + QStringLiteral(", undone"));
        FinishDrawing(Surface::WhiteBoard);
    });
}

void TestJobMemoSaves::boardTextKeptWhenItsTableGoes_data() {
    QTest::addColumn<bool>("undo");
    QTest::newRow("a click on another tab") << false;
    QTest::newRow("Ctrl+Z in the main window") << true;
}

// A text left open on the white board, then in the main window a click on another table's tab, or
// Ctrl+Z: the board goes over to that table, or to the step before, and the text is not lost. It
// is kept in the board of the table it was typed on (the other table's board, made as the board
// shows it, stays empty), or taken back by Ctrl+Z as the latest edit, which Ctrl+Y brings again.
void TestJobMemoSaves::boardTextKeptWhenItsTableGoes() {
    QFETCH(bool, undo);
    const QString what = undo ? QStringLiteral("Ctrl+Z with the board's text open")
                              : QStringLiteral("another tab clicked with the board's text open");
    job::Step([&] {
        // A table of the step's own to go over to, added by the + tab; then back to the first.
        const int added = Tabs(app).size() - 1;
        app.DoubleClick(job::Centre(Tabs(app).last().toObject()));
        app.WaitForWindow(QStringLiteral("application::TimeTableNameDialog"));
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("next\n"));
        app.WaitForWindowGone(QStringLiteral("application::TimeTableNameDialog"));
        app.Click(job::Centre(Tabs(app)[0].toObject()));
        // Something for Ctrl+Z to take back before the text: the first table may have a board
        // already, whose opening is no edit.
        app.ClickCell(job::Action, 6, 100);
        app.Type(QStringLiteral("7\n"));
        app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("White board")));
        app.WaitForWindow(Board);
        app.Activate(app.MainWindowId());
        const Snapshot before = app.Save();
        OpenTextBoxOn(Surface::WhiteBoard);

        app.Activate(app.MainWindowId());
        if (undo) {
            app.Undo();
        } else {
            // The board opens over the middle of the main window; the user drags it below the tabs.
            const QRect bar = app.Widget(QStringLiteral("application::TimeTableTab"));
            app.MoveWindow(BoardWindowId(app), QPoint(bar.left(), bar.bottom() + 20));
            app.Click(job::Centre(Tabs(app)[added].toObject()));
            app.Click(job::Centre(Tabs(app)[0].toObject()));
        }
        if (!app.Widgets(TextBox).isEmpty())
            throw job::Failure(what + QStringLiteral(": the text box is still open"));
        if (undo) {
            job::ExpectSame(before, app.Save(), what);
            app.Redo();
        }
        const Snapshot after = app.Save();
        job::ExpectOnly(before, after,
                        {{}, {QRegularExpression::escape(BoardPath(0)), QRegularExpression::escape(BoardPath(added))}},
                        what);
        if (SurfaceInk(after, Surface::WhiteBoard) <= SurfaceInk(before, Surface::WhiteBoard))
            throw job::Failure(what + (undo ? QStringLiteral(", then Ctrl+Y: the board has not the text")
                                            : QStringLiteral(": the board it was typed on has not the text")));
        if (job::Ink(job::PictureAt(after, BoardPath(added))) != 0)
            throw job::Failure(what + QStringLiteral(": the text went into the other table's board"));
        FinishDrawing(Surface::WhiteBoard);
    });
}

// A text left open on the white board, then in the main window a new length typed in the header:
// the table on show reloads, the board with it, and the text stays open in its box, so the user's
// next Ctrl+S saves it beside the new length.
void TestJobMemoSaves::boardTextStaysOpenWhenItsTableReloads() {
    const QString what = QStringLiteral("a length typed in the header with the board's text open");
    const QString duration = job::TablePath(0, 0) + QStringLiteral("/duration");
    job::Step([&] {
        app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("White board")));
        app.WaitForWindow(Board);
        app.Activate(app.MainWindowId());
        const Snapshot before = app.Save();
        if (before.At(duration).toInt() != 144)
            throw job::Failure(QStringLiteral("the step expects a table of six seconds"));
        OpenTextBoxOn(Surface::WhiteBoard);

        // The board opens over the middle of the main window; the user drags it below the tabs.
        const QRect bar = app.Widget(QStringLiteral("application::TimeTableTab"));
        app.MoveWindow(BoardWindowId(app), QPoint(bar.left(), bar.bottom() + 20));
        app.Activate(app.MainWindowId());
        app.DoubleClick(app.Item(QStringLiteral("application::HeaderView"), QStringLiteral("*"), 1, 5).center());
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("8\n"));
        if (app.Widgets(TextBox).isEmpty())
            throw job::Failure(what + QStringLiteral(": the text box was closed"));

        const Snapshot after = app.Save();
        job::ExpectOnly(before, after, {{{duration, 8 * 24}}, {QRegularExpression::escape(BoardPath(0))}}, what);
        if (SurfaceInk(after, Surface::WhiteBoard) <= SurfaceInk(before, Surface::WhiteBoard))
            throw job::Failure(what + QStringLiteral(", then Ctrl+S: the saved board has not the text"));
        FinishDrawing(Surface::WhiteBoard);
    });
}

void TestJobMemoSaves::PrepareDrag(Drag drag, const QRect& canvas) {
    switch (drag) {
    case Drag::EraserS:
    case Drag::EraserM:
    case Drag::EraserL:
    case Drag::SelectionBand:
        // The bucket inks the board's empty part all over.
        app.Click(app.ButtonCentre(QStringLiteral("QRadioButton"), QStringLiteral("Bucket")));
        app.Click(canvas.topLeft() + QPoint(300, 20));
        break;
    case Drag::SelectionMove:
    case Drag::Rotation:
        app.Click(app.ButtonCentre(QStringLiteral("QRadioButton"), QStringLiteral("Pen")));
        app.Drag(canvas.topLeft() + SelectedStrokeFrom, canvas.topLeft() + SelectedStrokeTo);
        break;
    default:
        break;
    }
    for (const auto& row : Drags) {
        if (row.drag == drag)
            app.Click(app.ButtonCentre(QStringLiteral("QRadioButton"), QString::fromLatin1(row.tool)));
    }
    if (drag == Drag::SelectionMove || drag == Drag::Rotation)
        app.Drag(canvas.topLeft() + Selected.topLeft(), canvas.topLeft() + Selected.bottomRight());
    // Hovering inside the selection picks its move handle.
    if (drag == Drag::SelectionMove)
        app.MoveTo(canvas.topLeft() + PathOf(Surface::WhiteBoard, drag).press);
}

void TestJobMemoSaves::SendHeldKey(HeldKey key, const job::Chord& chord) {
    switch (key) {
    case HeldKey::None:
    case HeldKey::RightButton:
        return;
    case HeldKey::WindowManagerClose:
        xwindows::RequestClose(app.MainWindowId());
        app.Idle();
        return;
    default:
        // Straight to the keyboard: the harness would give the focus to a window first.
        xinput::TapKeyWith(chord.keysym, chord.modifiers);
        app.Idle();
        if (key == HeldKey::FileMenuKey) {
            app.WaitUntil(QStringLiteral("the File menu to open"),
                          [this] { return !app.Ask(QStringLiteral("menu")).contains("error"); });
            xinput::TapKey(job::keys::Escape);
            app.Idle();
        }
        return;
    }
}

void TestJobMemoSaves::ExpectOnlySurfaceUp(Surface surface, const QString& what) {
    if (!app.Running())
        throw job::Failure(what + QStringLiteral(": the program ended"));
    const QString own = surface == Surface::WhiteBoard ? Board : surface == Surface::Slip ? Slip : Palette;
    bool up = false;
    for (const QJsonValue& value : app.Windows()) {
        const QJsonObject window = value.toObject();
        const QString className = window.value("class").toString();
        if (className == own)
            up = true;
        else if (window.value("modal").toBool() || className == QLatin1String("QMessageBox") ||
                 className == QLatin1String("QFileDialog") || className.startsWith(QLatin1String("QPrint")))
            throw job::Failure(what + QStringLiteral(": %1 is open (%2)").arg(className, app.WindowList()));
    }
    if (!up)
        throw job::Failure(what + QStringLiteral(": the %1's window closed").arg(SurfaceName(surface)));
}

void TestJobMemoSaves::strokeKeptThroughHeldKey_data() {
    QTest::addColumn<int>("surface");
    QTest::addColumn<int>("drag");
    QTest::addColumn<int>("key");
    const auto add = [](Surface surface, Drag drag, HeldKey key) {
        for (const auto& d : Drags) {
            for (const auto& k : HeldKeys) {
                if (d.drag == drag && k.key == key)
                    QTest::addRow("%s, %s, %s", SurfaceName(surface), d.name, k.name)
                        << int(surface) << int(drag) << int(key);
            }
        }
    };
    // A plain stroke, no key.
    for (Surface surface : {Surface::WhiteBoard, Surface::TableMemo})
        add(surface, Drag::Pen, HeldKey::None);
    // Every command's key with the pen on the board, a window of its own beside the main window.
    for (const auto& k : HeldKeys) {
        if (k.key != HeldKey::None)
            add(Surface::WhiteBoard, Drag::Pen, k.key);
    }
    // Every other drag with Ctrl+S in the board.
    for (const auto& d : Drags) {
        if (d.drag != Drag::Pen)
            add(Surface::WhiteBoard, d.drag, HeldKey::SaveKeyWhereDrawn);
    }
    // Every command's key with the pen on the other surfaces: the memos in the main window, which
    // being drawn on refuse most commands anyway, but not their own Undo and Redo, nor the exit;
    // the modal slip in its own window, which takes only the keys typed there.
    for (const auto& k : HeldKeys) {
        if (k.key == HeldKey::None)
            continue;
        const bool mainWindowTwin =
            k.whereDrawn && k.key != HeldKey::ToolKeyWhereDrawn && k.key != HeldKey::RightButton;
        if (!mainWindowTwin) {
            add(Surface::TableMemo, Drag::Pen, k.key);
            add(Surface::HeaderMemo, Drag::Pen, k.key);
        }
        if (k.whereDrawn)
            add(Surface::Slip, Drag::Pen, k.key);
    }
    add(Surface::WhiteBoard, Drag::Line, HeldKey::RightButton);
}

// A drag on the surface with the row's key typed while the button is held, then the drag goes on
// and is let go. The key's command waits: nothing is asked, opened or saved, the surface stays up,
// and the tool draws on after the key. The drawing ended as its user ends it and saved, the saved
// picture holds the whole drag, through where it was let go, and nothing beyond it. A plain stroke,
// no key, is held to the same.
void TestJobMemoSaves::strokeKeptThroughHeldKey() {
    QFETCH(int, surface);
    QFETCH(int, drag);
    QFETCH(int, key);
    const auto on = Surface(surface);
    const auto held = Drag(drag);
    const char* dragName = "";
    int side = 0;
    for (const auto& row : Drags) {
        if (row.drag == held) {
            dragName = row.name;
            side = row.side;
        }
    }
    bool whereDrawn = false;
    job::Chord chord;
    QString what;
    for (const auto& row : HeldKeys) {
        if (row.key == HeldKey(key)) {
            whereDrawn = row.whereDrawn;
            chord = row.chord;
            what =
                row.key == HeldKey::None
                    ? QStringLiteral("%1 on the %2 with no key").arg(dragName, SurfaceName(on))
                    : QStringLiteral("%1 on the %2, %3 with the button held").arg(dragName, SurfaceName(on), row.name);
        }
    }
    job::Step([&] {
        // The board's first opening is an edit of its own, saved before the drawing; a memo or the
        // slip being drawn on takes no save.
        Snapshot before;
        QRect canvas;
        if (on == Surface::WhiteBoard) {
            canvas = OpenForDrawing(on);
            app.Activate(app.MainWindowId());
            before = app.Save();
        } else {
            before = app.Save();
            canvas = OpenForDrawing(on);
        }
        if (on == Surface::WhiteBoard)
            app.Activate(BoardWindowId(app));
        PrepareDrag(held, canvas);
        const bool history = HeldKey(key) == HeldKey::UndoKey || HeldKey(key) == HeldKey::RedoKey ||
                             HeldKey(key) == HeldKey::UndoKeyWhereDrawn || HeldKey(key) == HeldKey::RedoKeyWhereDrawn;
        // Two strokes away from the drag, the second taken back: a step to undo and one to redo, in
        // the table's history, the board's own or the memo's.
        const QVector<QPoint> kept{HistoryStroke, HistoryStroke + QPoint(20, 0)};
        if (history) {
            app.Drag(canvas.topLeft() + kept.first(), canvas.topLeft() + kept.last());
            app.Drag(canvas.topLeft() + kept.first() + QPoint(0, 8), canvas.topLeft() + kept.last() + QPoint(0, 8));
            if (!whereDrawn)
                app.Activate(app.MainWindowId());
            app.Undo();
        }
        QImage base = SurfacePicture(before, on);
        if (side > 0 || held == Drag::SelectionBand) {
            // The bucket's ink is what the drag works on.
            base = SurfacePicture(app.Save(), on);
            app.Activate(BoardWindowId(app));
        }
        const QByteArray saved = ReadProject(app.ProjectPath()).bytes;

        const HeldPath path = PathOf(on, held);
        QVector<QPoint> points{canvas.topLeft() + path.press};
        const auto moveHeld = [&](const QPoint& to) {
            const QPoint from = points.last();
            for (int i = 1; i <= 8; ++i) {
                points.append(from + (canvas.topLeft() + to - from) * i / 8);
                xinput::MoveTo(points.last());
                app.Idle();
            }
        };
        try {
            // The press gives its window the keyboard; the main window's keys are typed there, as
            // the user goes back to it with the button still held.
            xinput::Press(points.first());
            app.Idle();
            if (!whereDrawn)
                app.Activate(app.MainWindowId());
            moveHeld(path.atKey);
            if (HeldKey(key) == HeldKey::RightButton) {
                xinput::Press(points.last(), 3);
                app.Idle();
                xinput::Release(3);
                app.Idle();
            }
            SendHeldKey(HeldKey(key), chord);
            moveHeld(path.release);
            xinput::Release();
            app.Idle();
        } catch (const job::Failure&) {
            xinput::Release();
            throw;
        }
        ExpectOnlySurfaceUp(on, what);
        if (ReadProject(app.ProjectPath()).bytes != saved)
            throw job::Failure(what + QStringLiteral(": the project was saved while the button was held"));

        if (held == Drag::SelectionBand)
            app.Tap(job::keys::Delete);
        if (on != Surface::WhiteBoard)
            FinishDrawing(on);
        const Snapshot after = app.Save();
        job::ExpectOnly(before, after, {{}, {SurfacePattern(on)}}, what);
        const QImage picture = SurfacePicture(after, on);
        if (picture.isNull())
            throw job::Failure(what + QStringLiteral(": the saved project has no picture of the ") + SurfaceName(on));
        if (base.isNull()) {
            base = QImage(picture.size(), QImage::Format_ARGB32);
            base.fill(Qt::transparent);
        }
        // Canvas pixels to the picture's: the canvas shows it at its scale.
        const double scale = double(picture.width()) / canvas.width();
        const auto layer = [&](const QPoint& onCanvas) { return QPointF(onCanvas) * scale; };
        QVector<QPointF> drawn;
        for (const QPoint& point : points)
            drawn.append(layer(point - canvas.topLeft()));
        switch (held) {
        case Drag::Pen: {
            QVector<QPointF> also;
            if (history)
                also = {layer(kept.first()), layer(kept.last())};
            ExpectStroke(base, picture, drawn, 4, what, also);
            break;
        }
        case Drag::Line:
            ExpectStroke(base, picture, {drawn.first(), drawn.last()}, 4, what);
            break;
        case Drag::EraserS:
        case Drag::EraserM:
        case Drag::EraserL:
            ExpectErased(base, picture, drawn, side, what);
            break;
        case Drag::SelectionBand:
            ExpectBandErased(base, picture, drawn.first(), drawn.last(), what);
            break;
        case Drag::SelectionMove: {
            const QPointF moved = drawn.last() - drawn.first();
            ExpectStroke(base, picture, {layer(SelectedStrokeFrom) + moved, layer(SelectedStrokeTo) + moved}, 4, what);
            break;
        }
        case Drag::Rotation: {
            // Half a turn about the selection's centre.
            const QPointF centre = layer(Selected.center()) + QPointF(0.5, 0.5);
            ExpectStroke(base, picture, {centre * 2 - layer(SelectedStrokeFrom), centre * 2 - layer(SelectedStrokeTo)},
                         4, what);
            break;
        }
        }
        if (on == Surface::WhiteBoard)
            FinishDrawing(on);
    });
}

LUMO_TEST_MAIN(TestJobMemoSaves)
#include "tst_job_memo_saves.moc"
