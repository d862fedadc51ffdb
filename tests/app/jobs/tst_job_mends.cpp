// Cases that went wrong once, done again in the real program with real keys and
// clicks: the `*` key with the Shift it is typed with, a camera move's steps, a
// header history list ended by one Return, a repeat undone once, the ten-key
// pad closed by the window manager with its menu open, the rename dialog with a
// second dialog asked for under it, a damaged settings file and a tall header
// memo at start. After every step the saved project differs from the one before
// only where the step may change it; where the step can be undone, undoing
// gives back the project before it.

#include "common/test_main.h"
#include "job.h"
#include "job_cells.h"
#include "job_start_project.h"
#include "x11_input.h"
#include "x11_windows.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QWidget>

#include <algorithm>
#include <cmath>

using job::Program;
using job::Snapshot;

namespace {

const QString CameraDialog = QStringLiteral("application::CameraWorkDialog");
const QString NameDialog = QStringLiteral("application::TimeTableNameDialog");
const QString TenKeyPad = QStringLiteral("application::TenKeyDialog");
const QString Header = QStringLiteral("application::HeaderView");

QString CellPath(int field, int track, int frame, int table = 0) {
    return job::CellValuePath(Snapshot(), 0, table, field, track, frame);
}

QString FramePath(int field, int track, int frame, int table = 0) {
    return job::TablePath(0, table) +
           QStringLiteral("/fields/fieldId=%1/tracks/trackNo=%2/frames/frame=%3").arg(field).arg(track).arg(frame);
}

// A typed value's entry carries more than its value (its id and font colour);
// its memo and marks stay.
QString FramePattern(int field, int track, int frame, int table = 0) {
    return job::TypedEntryPattern(0, table, field, track, frame);
}

bool PopupUp(Program& app) {
    for (const QJsonValue& window : app.Windows()) {
        if (window.toObject().value("popup").toBool())
            return true;
    }
    return false;
}

QVector<QJsonObject> WindowsOf(Program& app, const QString& className) {
    QVector<QJsonObject> found;
    for (const QJsonValue& window : app.Windows()) {
        if (window.toObject().value("class").toString() == className)
            found.append(window.toObject());
    }
    return found;
}

QPoint ButtonIn(Program& app, const QString& windowTitle, const QString& text) {
    for (const QJsonValue& value : app.Widgets(QStringLiteral("QPushButton"))) {
        const QJsonObject button = value.toObject();
        if (button.value("window").toString() == windowTitle &&
            button.value("text").toString().remove(QLatin1Char('&')) == text && button.value("enabled").toBool())
            return job::Centre(button);
    }
    throw job::Failure(QStringLiteral("no button %1 is shown in %2").arg(text, windowTitle));
}

QRect MainWindowRect(Program& app) {
    for (const QJsonValue& value : app.Windows()) {
        const QJsonObject window = value.toObject();
        if (window.value("id").toString().toULongLong() == app.MainWindowId())
            return QRect(window.value("x").toInt(), window.value("y").toInt(), window.value("w").toInt(),
                         window.value("h").toInt());
    }
    throw job::Failure(QStringLiteral("the main window is not shown (up: %1)").arg(app.WindowList()));
}

QString HeaderMemoPath() {
    return job::TablePath(0, 0) + QStringLiteral("/headerMemoImageData");
}

QRect RectOf(const QJsonObject& rect) {
    return QRect(rect.value("x").toInt(), rect.value("y").toInt(), rect.value("w").toInt(), rect.value("h").toInt());
}

QString Shown(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Settings of an earlier session that left the main window at the height.
void WriteWindowHeight(const QString& home, int height) {
    QWidget window;
    window.setGeometry(493, 60, 934, height);
    const QString folder = home + QStringLiteral("/.local/share/gavoAnim/GavoAnimationDigitalTimeSheet");
    QDir().mkpath(folder);
    QFile ini(folder + QStringLiteral("/app.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        throw job::Failure(QStringLiteral("cannot write ") + ini.fileName());
    ini.write("[windowState]\nmainWindow.geometry=" + window.saveGeometry().toBase64() + '\n');
}

// The start's first cut with its first table alone, which a project opens on, with a white
// header memo of the size and a direction of as many lines, as a file holds it.
QByteArray WithHeaderMemo(const Snapshot& project, const QSize& size, int directionLines) {
    QImage white(size, QImage::Format_ARGB32);
    white.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    white.save(&buffer, "PNG");
    const int body = project.bytes.indexOf('\n');
    QJsonObject root = QJsonDocument::fromJson(project.bytes.mid(body + 1)).object();
    QJsonArray sheets = root.value("timeSheets").toArray();
    QJsonObject sheet = sheets[0].toObject();
    QJsonArray tables = sheet.value("timeTables").toArray();
    QJsonObject table = tables[0].toObject();
    while (tables.size() > 1)
        tables.removeLast();
    while (sheets.size() > 1)
        sheets.removeLast();
    table.insert("headerMemoImageData", QString::fromLatin1(png.toBase64()));
    QStringList lines;
    for (int line = 1; line <= directionLines; ++line)
        lines.append(QStringLiteral("line%1").arg(line, 3, 10, QLatin1Char('0')));
    if (directionLines > 0)
        table.insert("direction", lines.join(QLatin1Char('\n')));
    tables[0] = table;
    sheet.insert("timeTables", tables);
    sheets[0] = sheet;
    root.insert("timeSheets", sheets);
    return project.bytes.left(body + 1) + QJsonDocument(root).toJson();
}

} // namespace

class TestJobMends : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void starKeyMarksOneNullCell_data();
    void starKeyMarksOneNullCell();
    void cameraMoveStepsEvenly();
    void historyListCommitsWithOneReturn();
    void repeatUndoneOnceIsOfferedAgain_data();
    void repeatUndoneOnceIsOfferedAgain();
    void tenKeyPadClosedWithItsMenuOpen();
    void renameDialogKeepsToItsTable();
    void damagedSettingsFileAtStart();
    void tallHeaderMemoLeavesTheGridInView_data();
    void tallHeaderMemoLeavesTheGridInView();

private:
    Program app;
};

LUMO_TEST_MAIN(TestJobMends)

void TestJobMends::initTestCase() {
    job::Step([&] { app.Start(); });
}

// Each step starts from the project of the start, whatever the step before it left.
void TestJobMends::init() {
    job::Step([&] { app.OpenClean(); });
}

void TestJobMends::cleanupTestCase() {
    job::Step([&] {
        app.Save();
        app.Stop();
    });
}

void TestJobMends::starKeyMarksOneNullCell_data() {
    QTest::addColumn<int>("keysym");
    QTest::addColumn<bool>("shift");
    // The main keyboard's `*` is Shift+8 on a US keymap: the Shift is the key's
    // own.
    QTest::newRow("main keyboard, Shift+8") << int('8') << true;
    QTest::newRow("keypad") << int(job::keys::KeypadMultiply) << false;
}

// With a run of twelve frames selected, 5 Return, `*`, 7 Return: 5 on the run's
// first frame, the null cell on the next run's, 7 on the third's; the `*` moves
// on like Return and takes no step back for the Shift it was typed with.
void TestJobMends::starKeyMarksOneNullCell() {
    QFETCH(int, keysym);
    QFETCH(bool, shift);
    job::Step([&] {
        constexpr int Track = 1; // B
        const Snapshot before = app.Save();
        app.ClickCell(job::Action, Track, 12);
        for (int i = 0; i < 11; ++i)
            app.Tap(job::keys::Down, {job::keys::Shift});
        app.Type(QStringLiteral("5\n"));
        app.Tap(static_cast<unsigned long>(keysym),
                shift ? QVector<unsigned long>{job::keys::Shift} : QVector<unsigned long>{});
        app.Type(QStringLiteral("7\n"));
        const Snapshot after = app.Save();
        // Each input fills the run of twelve it was typed over: its value on the first frame, the
        // frames after it emptied, so the value is held.
        job::Allowed allowed;
        const QString typed[] = {QStringLiteral("5"), QStringLiteral("SYMBOL_NULL_CELL"), QStringLiteral("7")};
        for (int frame = 12; frame < 48; ++frame) {
            allowed.expected.insert(CellPath(job::Action, Track, frame), frame % 12 == 0
                                                                             ? QJsonValue(typed[frame / 12 - 1])
                                                                             : QJsonValue(QJsonValue::Undefined));
            allowed.patterns.append(FramePattern(job::Action, Track, frame));
        }
        job::ExpectOnly(before, after, allowed, QStringLiteral("B13-B24 selected, 5 Return, *, 7 Return"));
        for (int i = 0; i < 3; ++i)
            app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("three undos of 5, * and 7"));
    });
}

// A zoom from 100 % to 120 % over 60 frames, made in the camera work dialog:
// every frame lies within half a tenth of the straight line from the first
// value to the last, the last exact.
void TestJobMends::cameraMoveStepsEvenly() {
    job::Step([&] {
        constexpr int Frames = 60;
        const QString title = QStringLiteral("Camera work input");
        const Snapshot before = app.Save();
        app.ClickCell(job::Camera, 0, 0);
        app.Tap(job::keys::Down, {job::keys::Shift});
        app.Tap(job::keys::Return);
        app.WaitForWindow(CameraDialog);
        const QVector<QRect> counts = job::BoxesIn(app, QStringLiteral("QSpinBox"), title);
        const QVector<QRect> values = job::BoxesIn(app, QStringLiteral("QDoubleSpinBox"), title);
        if (counts.size() != 2 || values.size() != 12)
            throw job::Failure(QStringLiteral("the camera work dialog shows %1 count boxes and %2 value boxes")
                                   .arg(counts.size())
                                   .arg(values.size()));
        job::TypeIntoBox(app, counts[0], QString::number(Frames));
        // Rows of start and end: X, Y, scale, rotation, anchor X, anchor Y.
        job::TypeIntoBox(app, values[4], QStringLiteral("100.0"));
        job::TypeIntoBox(app, values[5], QStringLiteral("120.0"));
        const QVector<QRect> kinds = job::BoxesIn(app, QStringLiteral("QComboBox"), title);
        if (kinds.isEmpty())
            throw job::Failure(QStringLiteral("the camera work dialog shows no kind box"));
        job::TypeIntoBox(app, kinds[0], QStringLiteral("TU"));
        app.Click(ButtonIn(app, title, QStringLiteral("OK")));
        app.WaitForWindowGone(CameraDialog);
        const Snapshot after = app.Save();
        const QString table = QRegularExpression::escape(job::TablePath(0, 0));
        // The move's frames of the first CAMERA track (checked one by one below); it names its
        // kind in a line of the direction text.
        job::ExpectOnly(before, after,
                        {{},
                         {table + QStringLiteral("/fields/fieldId=5/tracks/trackNo=0/frames/frame=([0-9]|[1-5][0-9])"
                                                 "/data/0/(id|fontColorId|values/[0-9]+)"),
                          table + QStringLiteral("/direction")}},
                        QStringLiteral("a TU of 60 frames from 100 to 120 %"));
        const QString direction = after.At(job::TablePath(0, 0) + QStringLiteral("/direction")).toString();
        if (direction != before.At(job::TablePath(0, 0) + QStringLiteral("/direction")).toString() &&
            !direction.endsWith(QStringLiteral("TU")))
            throw job::Failure(
                QStringLiteral("the direction changed to \"%1\", not by a line naming TU").arg(direction));
        QStringList wrong;
        QStringList scales;
        for (int frame = 0; frame < Frames; ++frame) {
            const QString entry = FramePath(job::Camera, 0, frame) + QStringLiteral("/data/0/values/");
            const QString kind = after.At(entry + QStringLiteral("0")).toString();
            const QString scale = after.At(entry + QStringLiteral("3")).toString();
            scales.append(scale);
            const double line = 100.0 + 20.0 * frame / (Frames - 1);
            if (kind != (frame == 0 ? QStringLiteral("8") : QStringLiteral("SYMBOL_HYPHEN")))
                wrong.append(QStringLiteral("frame %1 is marked %2").arg(frame + 1).arg(kind));
            if (scale.isEmpty() || std::abs(scale.toDouble() - line) > 0.05)
                wrong.append(QStringLiteral("frame %1 scales %2 where the line gives %3")
                                 .arg(frame + 1)
                                 .arg(scale)
                                 .arg(line, 0, 'f', 2));
            if (after.At(entry + QStringLiteral("1")).toString() != QStringLiteral("0.0"))
                wrong.append(QStringLiteral("frame %1 moves in X").arg(frame + 1));
        }
        if (scales.last() != QStringLiteral("120.0"))
            wrong.append(QStringLiteral("the last frame scales %1, not 120.0").arg(scales.last()));
        const QString beyond = FramePath(job::Camera, 0, Frames) + QStringLiteral("/data/0/values/0");
        if (after.leaves.contains(beyond))
            wrong.append(QStringLiteral("the move reaches past its %1 frames: frame %2 is marked %3")
                             .arg(Frames)
                             .arg(Frames + 1)
                             .arg(after.At(beyond).toString()));
        if (!wrong.isEmpty())
            throw job::Failure(wrong.mid(0, 8).join(QStringLiteral("; ")) + QStringLiteral("\nscales: ") +
                               scales.join(QLatin1Char(' ')));
        app.Undo();
        job::ExpectOnly(before, app.Save(), {{}, {table + QStringLiteral("/direction")}},
                        QStringLiteral("Undo of the camera move"));
    });
}

// The scene typed once fills the field's history; typed again, the list drops,
// and one Return commits the field: the Escape after it cancels nothing.
void TestJobMends::historyListCommitsWithOneReturn() {
    job::Step([&] {
        const QString scene = job::SheetPath(0) + QStringLiteral("/header/scene");
        const Snapshot before = app.Save();
        app.DoubleClick(app.Item(Header, QStringLiteral("*"), 1, 1).center());
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("1213\n"));
        const Snapshot primed = app.Save();
        job::ExpectOnly(before, primed, {{{scene, QStringLiteral("1213")}}, {}}, QStringLiteral("scene 1213 Return"));
        app.DoubleClick(app.Item(Header, QStringLiteral("*"), 1, 1).center());
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("12"));
        app.WaitUntil(QStringLiteral("the scene's history list to drop with 1213"), [&] { return PopupUp(app); });
        app.Tap(job::keys::Return);
        app.Tap(job::keys::Escape);
        const Snapshot after = app.Save();
        job::ExpectOnly(primed, after, {{{scene, QStringLiteral("12")}}, {}},
                        QStringLiteral("scene 12 with the list open, one Return, Escape"));
        app.MenuBar(QStringLiteral("Edit(E)"), QStringLiteral("Undo header"));
        job::ExpectSame(primed, app.Save(), QStringLiteral("Undo header of 12"));
        app.MenuBar(QStringLiteral("Edit(E)"), QStringLiteral("Undo header"));
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo header of 1213"));
    });
}

void TestJobMends::repeatUndoneOnceIsOfferedAgain_data() {
    QTest::addColumn<bool>("returnWhileMarked");
    QTest::newRow("click right after Repeat") << false;
    // Return on the marked range moves the selection down by its height while the
    // marks stand.
    QTest::newRow("Return, then the click") << true;
}

// A repeat of three frames drawn to frame 9 and undone once: the cells are as
// before it, and the cell menu offers Repeat again at once, which repeats as
// the first time did.
void TestJobMends::repeatUndoneOnceIsOfferedAgain() {
    QFETCH(bool, returnWhileMarked);
    job::Step([&] {
        constexpr int Track = 3; // D
        const auto repeatToFrame9 = [&] {
            // Off the centre the cell was first clicked at, so the two clicks make no
            // double click.
            app.Click(app.CellRect(job::Action, Track, 0).center() + QPoint(8, 0));
            app.Tap(job::keys::Down, {job::keys::Shift});
            app.Tap(job::keys::Down, {job::keys::Shift});
            app.Click(app.CellRect(job::Action, Track, 1).center(), 3);
            app.ChooseMenuEntry(QStringLiteral("Repeat"));
            if (returnWhileMarked)
                app.Tap(job::keys::Return);
            app.ClickCell(job::Action, Track, 8);
        };
        const Snapshot before = app.Save();
        app.ClickCell(job::Action, Track, 0);
        app.Type(QStringLiteral("1\n2\n3\n"));
        const Snapshot typed = app.Save();
        job::ExpectOnly(before, typed,
                        {{{CellPath(job::Action, Track, 0), QStringLiteral("1")},
                          {CellPath(job::Action, Track, 1), QStringLiteral("2")},
                          {CellPath(job::Action, Track, 2), QStringLiteral("3")}},
                         {FramePattern(job::Action, Track, 0), FramePattern(job::Action, Track, 1),
                          FramePattern(job::Action, Track, 2)}},
                        QStringLiteral("1 2 3 typed into D1-D3"));
        repeatToFrame9();
        const Snapshot repeated = app.Save();
        job::Allowed allowed;
        for (int frame = 3; frame < 9; ++frame) {
            allowed.expected.insert(CellPath(job::Action, Track, frame), QString::number(frame % 3 + 1));
            allowed.patterns.append(FramePattern(job::Action, Track, frame));
        }
        job::ExpectOnly(typed, repeated, allowed, QStringLiteral("D1-D3 repeated to D9"));
        app.Undo();
        job::ExpectSame(typed, app.Save(), QStringLiteral("one Undo of the repeat"));
        repeatToFrame9();
        job::ExpectSame(repeated, app.Save(), QStringLiteral("the repeat made again after its Undo"));
        app.Undo();
        job::ExpectSame(typed, app.Save(), QStringLiteral("one Undo of the second repeat"));
        // A Return on the marked range is a step of its own that changes nothing
        // the file holds, so the drawings are undone by as many steps as it takes,
        // within a bound.
        Snapshot now = app.Save();
        for (int undos = 0; undos < 8 && now.bytes != before.bytes; ++undos) {
            app.Undo();
            now = app.Save();
        }
        job::ExpectSame(before, now, QStringLiteral("undoing the three drawings"));
    });
}

// The window manager closes the pad while the grid's menu it opened is up; the
// menu ends with Escape, and the program goes on: a cell typed afterwards is
// saved.
void TestJobMends::tenKeyPadClosedWithItsMenuOpen() {
    job::Step([&] {
        const Snapshot before = app.Save();
        app.ClickCell(job::Action, 0, 6);
        app.MenuBar(QStringLiteral("Tools(T)"), QStringLiteral("Ten key"));
        const QJsonObject pad = app.WaitForWindow(TenKeyPad);
        QPoint menuButton;
        for (const QJsonValue& value : app.Ask(QStringLiteral("proxied QPushButton *")).value("widgets").toArray()) {
            const QJsonObject button = value.toObject();
            if (button.value("text").toString() == QStringLiteral("Menu") &&
                button.value("window").toString() == pad.value("title").toString())
                menuButton = job::Centre(button);
        }
        if (menuButton.isNull())
            throw job::Failure(QStringLiteral("the ten-key pad shows no Menu button"));
        app.Click(menuButton);
        app.WaitUntil(QStringLiteral("the grid's menu opened by the pad's Menu button"), [&] { return PopupUp(app); });
        xwindows::RequestClose(pad.value("id").toString().toULongLong());
        app.WaitForWindowGone(TenKeyPad);
        app.Tap(job::keys::Escape);
        app.WaitUntil(QStringLiteral("the grid's menu to close"), [&] { return !PopupUp(app); });
        app.ClickCell(job::Action, 0, 21);
        app.Type(QStringLiteral("5\n"));
        const Snapshot after = app.Save();
        job::ExpectOnly(before, after,
                        {{{CellPath(job::Action, 0, 21), QStringLiteral("5")}}, {FramePattern(job::Action, 0, 21)}},
                        QStringLiteral("5 Return in A22 after the pad was closed under its menu"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of 5 Return"));
    });
}

// While the rename dialog of the second table is up, a double click on the "+"
// tab of the window under it opens nothing; the new name goes to the table the
// dialog was opened for.
void TestJobMends::renameDialogKeepsToItsTable() {
    job::Step([&] {
        const Snapshot before = app.Save();
        QJsonArray tabs = app.Ask(QStringLiteral("tabs * *")).value("tabs").toArray();
        // The new table comes last, all of the last one before it taken over.
        const int added = tabs.size() - 1;
        app.DoubleClick(job::Centre(tabs.last().toObject()));
        app.WaitForWindow(NameDialog, QStringLiteral("Add sheet"));
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("t2"));
        job::ClosePopup(app);
        app.Click(ButtonIn(app, QStringLiteral("Add sheet"), QStringLiteral("OK")));
        app.WaitForWindowGone(NameDialog);
        const Snapshot withTable = app.Save();
        job::ExpectLeaves(job::WithLastTableTakenOver(before, 0, 0, QStringLiteral("t2")), withTable,
                          QStringLiteral("a table t2 added by the + tab"));

        tabs = app.Ask(QStringLiteral("tabs * *")).value("tabs").toArray();
        app.Click(job::Centre(tabs[added].toObject()), 3);
        app.ChooseMenuEntry(QStringLiteral("Change the name of sheet."));
        const QJsonObject dialog = app.WaitForWindow(NameDialog, QStringLiteral("Rename sheet"));
        const QRect covered(dialog.value("x").toInt(), dialog.value("y").toInt(), dialog.value("w").toInt(),
                            dialog.value("h").toInt());
        const QJsonObject plus = tabs.last().toObject();
        QPoint free;
        for (int x = plus.value("x").toInt() + 2; x < plus.value("x").toInt() + plus.value("w").toInt() - 2; ++x) {
            const QPoint at(x, job::Centre(plus).y());
            if (!covered.contains(at)) {
                free = at;
                break;
            }
        }
        if (free.isNull())
            throw job::Failure(QStringLiteral("the rename dialog covers the whole + tab"));
        // The user's double click on the greyed window, with no window manager to
        // refuse it.
        xinput::DoubleClick(free);
        app.Idle();
        if (WindowsOf(app, NameDialog).size() != 1)
            throw job::Failure(QStringLiteral("a double click on the + tab under the "
                                              "rename dialog opened another "
                                              "dialog (up: %1)")
                                   .arg(app.WindowList()));
        app.Activate(dialog.value("id").toString().toULongLong());
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("renamed"));
        job::ClosePopup(app);
        app.Click(ButtonIn(app, QStringLiteral("Rename sheet"), QStringLiteral("OK")));
        app.WaitForWindowGone(NameDialog);
        job::ExpectOnly(withTable, app.Save(),
                        {{{job::TablePath(0, added) + QStringLiteral("/name"), QStringLiteral("renamed")}}, {}},
                        QStringLiteral("t2 renamed while a double click went to the + tab"));
    });
}

// A settings file whose value runs on into the next line after a backslash, CR,
// CR: the program starts all the same, says which value it ignored, works, and
// writes the file again without it.
void TestJobMends::damagedSettingsFileAtStart() {
    job::Step([&] {
        Program damaged;
        const QString folder = damaged.Home() + QStringLiteral("/.local/share/gavoAnim/GavoAnimationDigitalTimeSheet");
        QDir().mkpath(folder);
        QFile ini(folder + QStringLiteral("/app.ini"));
        if (!ini.open(QIODevice::WriteOnly))
            throw job::Failure(QStringLiteral("cannot write ") + ini.fileName());
        ini.write("[General]\nAnything=@DateTime()\nAppName=\\\r\r@Variant("
                  "\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n"
                  "language=1\n");
        ini.close();
        damaged.Start();
        if (!damaged.Errors().contains("ignoring a damaged value of") ||
            !damaged.Errors().contains("Anything=@DateTime()"))
            throw job::Failure(QStringLiteral("the program did not say which damaged value it ignored:\n") +
                               QString::fromLocal8Bit(damaged.Errors().right(2000)));
        const Snapshot before = damaged.Save();
        damaged.ClickCell(job::Action, 0, 0);
        damaged.Type(QStringLiteral("8\n"));
        job::ExpectOnly(before, damaged.Save(),
                        {{{CellPath(job::Action, 0, 0), QStringLiteral("8")}}, {FramePattern(job::Action, 0, 0)}},
                        QStringLiteral("8 Return in A1 after a start with a damaged app.ini"));
        damaged.Stop();
        if (!ini.open(QIODevice::ReadOnly))
            throw job::Failure(QStringLiteral("the program left no app.ini"));
        const QByteArray kept = ini.readAll();
        if (kept.contains("Anything=") || !kept.contains("language=1"))
            throw job::Failure(QStringLiteral("app.ini after the end:\n") + QString::fromUtf8(kept.left(2000)));
    });
}

void TestJobMends::tallHeaderMemoLeavesTheGridInView_data() {
    QTest::addColumn<int>("directionLines");
    // The main window's height a user left it at in an earlier session; 0 for a new home's.
    QTest::addColumn<int>("windowHeight");
    QTest::newRow("white memo") << 0 << 0;
    // Too tall for the window: the header gives way.
    QTest::newRow("white memo, 560 px window") << 0 << 560;
    QTest::newRow("white memo and 40 direction lines, 560 px window") << 40 << 560;
}

// A project whose header memo is as large as a memo may be, a white picture of
// 768 x 390, opened at start: the header gives way, and the tab bar and the
// grid's first rows are on the screen.
void TestJobMends::tallHeaderMemoLeavesTheGridInView() {
    QFETCH(int, directionLines);
    QFETCH(int, windowHeight);
    job::Step([&] {
        constexpr int Rows = 5;
        Program tall;
        const QString path = tall.WorkPath(QStringLiteral("tall.lumo"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw job::Failure(QStringLiteral("cannot write ") + path);
        file.write(WithHeaderMemo(job::ParseProject(job::StartProject()), QSize(768, 390), directionLines));
        file.close();
        if (windowHeight > 0)
            WriteWindowHeight(tall.Home(), windowHeight);
        Program::Options options;
        options.arguments.append(path);
        options.openStartProject = false;
        tall.Start(options);
        tall.Screenshot(QStringLiteral("tall_header_memo_%1_lines_%2").arg(directionLines).arg(windowHeight));

        const Snapshot opened = tall.Save();
        const QImage memo = job::PictureAt(opened, HeaderMemoPath());
        if (memo.size() != QSize(768, 390))
            throw job::Failure(QStringLiteral("the opened project's header memo is %1 x %2, not 768 x 390")
                                   .arg(memo.width())
                                   .arg(memo.height()));
        const QRect window = MainWindowRect(tall).intersected(QRect(0, 0, 1920, 1080));
        const QJsonArray tabs = tall.Ask(QStringLiteral("tabs * *")).value("tabs").toArray();
        if (tabs.isEmpty())
            throw job::Failure(QStringLiteral("no tab bar is shown"));
        const QRect tab = RectOf(tabs[0].toObject());
        if (!window.contains(tab))
            throw job::Failure(QStringLiteral("the first tab (%1) lies outside the window on the screen (%2)")
                                   .arg(Shown(tab), Shown(window)));
        for (int frame = 0; frame < Rows; ++frame) {
            bool visible = false;
            const QRect cell = tall.CellRect(job::Action, 0, frame, 0, &visible);
            if (!visible || !window.contains(cell))
                throw job::Failure(QStringLiteral("grid frame %1 is not on the screen (cell %2, window %3)")
                                       .arg(frame + 1)
                                       .arg(Shown(cell), Shown(window)));
        }
        tall.Click(tall.CellRect(job::Action, 0, 0).center());
        tall.Type(QStringLiteral("8\n"));
        job::ExpectOnly(opened, tall.Save(),
                        {{{CellPath(job::Action, 0, 0), QStringLiteral("8")}}, {FramePattern(job::Action, 0, 0)}},
                        QStringLiteral("8 Return in A1 under the tall header memo"));
        tall.Stop();
    });
}

#include "tst_job_mends.moc"
