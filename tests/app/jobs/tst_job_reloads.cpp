// Where the next key lands after the grid is built again, in the real program with real keys and
// clicks: a table added while another was scrolled far down, a table's tab clicked again after
// the grid was scrolled in another table, a table or cut shown for the first time after the
// project was opened, and the outside programs picked in their file dialogs by a click in the
// list, as a user picks them.

#include "common/test_main.h"
#include "job.h"
#include "job_standins.h"
#include "x11_windows.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <climits>

using job::Program;
using job::Snapshot;

namespace {

QString CellPath(int track, int frame, int table, int sheet) {
    return job::CellValuePath(Snapshot(), sheet, table, job::Action, track, frame);
}

// A typed value's frame entry carries more than the value; the entry may change as a whole.
job::Allowed Typed(int track, int frame, const QString& value, int table, int sheet = 0) {
    return {{{CellPath(track, frame, table, sheet), value}},
            {QRegularExpression::escape(job::FramePath(sheet, table, job::Action, track, frame)) +
             QStringLiteral("(/.*)?")}};
}

// Every path of the first sheet's table at index.
QString TablePattern(int index) {
    return QRegularExpression::escape(job::TablePath(0, index)) + QStringLiteral("(/.*)?");
}

// A completion list a name box left up goes first, as a user sends it away with Escape: a click
// elsewhere would only close it.
void SendPopupAway(Program& app) {
    for (const QJsonValue& window : app.Windows()) {
        if (window.toObject().value("popup").toBool()) {
            app.Tap(job::keys::Escape);
            return;
        }
    }
}

// A radio button takes a click on its mark or its text only, not on the rest of its width.
void ClickRadioButton(Program& app, const QString& text) {
    const auto find = [&] {
        for (const QJsonValue& value : app.Widgets(QStringLiteral("QRadioButton"))) {
            if (value.toObject().value("text").toString().remove(QLatin1Char('&')) == text)
                return value.toObject();
        }
        throw job::Failure(QStringLiteral("no radio button %1 is shown").arg(text));
    };
    const QJsonObject button = find();
    const int half = button.value("h").toInt() / 2;
    app.Click(QPoint(button.value("x").toInt() + half, button.value("y").toInt() + half));
    if (!find().value("checked").toBool())
        throw job::Failure(QStringLiteral("the radio button %1 is not chosen after a click on it").arg(text));
}

// The path typed over the file dialog's name and Return: a folder is gone into, a file taken.
void TypeIntoFileDialog(Program& app, const QString& path) {
    app.WaitForWindow(QStringLiteral("QFileDialog"));
    app.TypeIntoFileDialog(path);
}

QJsonArray Tabs(Program& app) {
    return app.Ask(QStringLiteral("tabs application::TimeTableTab *")).value("tabs").toArray();
}

// A double click on the "+" tab, the name typed over the proposed one, New chosen for its data
// (a default table of six seconds) and OK; the new table is current and its index returned. Only
// the new table is in the project afterwards.
int AddTable(Program& app, const QString& name) {
    const Snapshot before = app.Save();
    const int index = Tabs(app).size() - 1;
    app.DoubleClick(job::Centre(Tabs(app).last().toObject()));
    app.WaitForWindow(QStringLiteral("application::TimeTableNameDialog"));
    app.Tap('a', {job::keys::Control});
    app.Type(name);
    SendPopupAway(app);
    ClickRadioButton(app, QStringLiteral("New"));
    app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("OK")));
    app.WaitForWindowGone(QStringLiteral("application::TimeTableNameDialog"));
    job::ExpectOnly(before, app.Save(),
                    {{{job::TablePath(0, index) + QStringLiteral("/name"), name}}, {TablePattern(index)}},
                    QStringLiteral("the table %1 added by the + tab").arg(name));
    return index;
}

// The wheel over the grid until the frame's row is at the top of the grid or above it.
void ScrollDownTo(Program& app, int frame) {
    const QRect grid = app.Widget(QStringLiteral("application::TimeTableView"));
    int last = INT_MIN;
    for (int turn = 0; turn < 400; ++turn) {
        bool visible = false;
        const QRect above = app.CellRect(job::Action, 0, frame - 1, 0, &visible);
        if (!visible && above.center().y() < grid.center().y())
            return;
        if (above.top() == last)
            break;
        last = above.top();
        app.Click(grid.center(), 5);
    }
    throw job::Failure(QStringLiteral("the wheel does not scroll the grid down to frame %1").arg(frame + 1));
}

// The wheel over the grid until the first head dummy frame is shown.
void ScrollUpToTop(Program& app, int head) {
    const QRect grid = app.Widget(QStringLiteral("application::TimeTableView"));
    for (int turn = 0; turn < 400; ++turn) {
        bool visible = false;
        app.CellRect(job::Action, 0, -head, 0, &visible);
        if (visible)
            return;
        app.Click(grid.center(), 4);
    }
    throw job::Failure(QStringLiteral("the wheel does not scroll the grid up to its first head dummy frame"));
}

// The frame of the first layer shown at the top of the grid, looked for from one at or above it.
int TopFrame(Program& app, int from) {
    for (int frame = from; frame < from + 400; ++frame) {
        bool visible = false;
        app.CellRect(job::Action, 0, frame, 0, &visible);
        if (visible)
            return frame;
    }
    throw job::Failure(QStringLiteral("no frame from %1 on is shown in the grid").arg(from + 1));
}

const QString TenKeyPad = QStringLiteral("application::TenKeyDialog");

// The centre of the ten-key pad's button that shows the text.
QPoint PadButton(Program& app, const QJsonObject& pad, const QString& text) {
    for (const QJsonValue& value : app.Ask(QStringLiteral("proxied QPushButton *")).value("widgets").toArray()) {
        const QJsonObject button = value.toObject();
        if (button.value("text").toString() == text &&
            button.value("window").toString() == pad.value("title").toString())
            return job::Centre(button);
    }
    throw job::Failure(QStringLiteral("the ten-key pad shows no button %1").arg(text));
}

// Where the first table is scrolled before the second's tab is clicked.
enum Scrolled { HeadShownAtTop, InsideShorter, InFootDummies, PastAllRows };

} // namespace

Q_DECLARE_METATYPE(Scrolled)

class TestJobReloads : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void tableAddedAfterScrollingTakesKeysInItsFirstFrame();
    void typedCellOnScreenAfterTabSwitch();
    void tableShownFirstTakesKeysInsideItsFrames_data();
    void tableShownFirstTakesKeysInsideItsFrames();
    void cutShownFirstTakesKeysInsideItsFrames();
    void programPickedByClickInItsDialog_data();
    void programPickedByClickInItsDialog();

private:
    Program app;
};

void TestJobReloads::initTestCase() {
    job::Step([&] { app.Start(); });
}

// Each step starts from the project of the start, whatever the step before it left.
void TestJobReloads::init() {
    job::Step([&] { app.OpenClean(); });
}

void TestJobReloads::cleanupTestCase() {
    job::Step([&] {
        app.Save();
        app.Stop();
    });
}

// A twelve-second table scrolled down to its frame 145, then another table added by the + tab:
// 5 Return lands in the new table's first frame, which is on screen, not in a frame past the
// end of its six seconds where the first table was scrolled to.
void TestJobReloads::tableAddedAfterScrollingTakesKeysInItsFirstFrame() {
    job::Step([&] {
        const int longTable = AddTable(app, QStringLiteral("long"));
        const Snapshot added = app.Save();
        app.DoubleClick(app.Item(QStringLiteral("application::HeaderView"), QStringLiteral("*"), 1, 5).center());
        app.WaitUntil(QStringLiteral("the seconds editor to have the keys"), [&] {
            const QString focus = app.Focus().value("focus").toObject().value("class").toString();
            return focus == QLatin1String("QSpinBox") || focus == QLatin1String("QLineEdit");
        });
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("12\n"));
        const Snapshot lengthened = app.Save();
        job::ExpectOnly(
            added, lengthened,
            {{{job::TablePath(0, longTable) + QStringLiteral("/duration"), 12 * 24}}, {TablePattern(longTable)}},
            QStringLiteral("12 seconds typed into the header"));
        ScrollDownTo(app, 144);
        job::ExpectSame(lengthened, app.Save(), QStringLiteral("the wheel down to frame 145"));
        const int next = AddTable(app, QStringLiteral("next"));
        const Snapshot before = app.Save();
        if (before.At(job::TablePath(0, next) + QStringLiteral("/duration")).toInt() != 6 * 24)
            throw job::Failure(QStringLiteral("the table added with New is not six seconds long"));
        app.Type(QStringLiteral("5\n"));
        const Snapshot typed = app.Save();
        job::ExpectOnly(before, typed, Typed(0, 0, QStringLiteral("5"), next),
                        QStringLiteral("5 Return in the table added after scrolling to frame 145"));
        bool visible = false;
        app.CellRect(job::Action, 0, 0, 0, &visible);
        app.Screenshot(QStringLiteral("reloads-table-added-after-scrolling"));
        if (!visible)
            throw job::Failure(QStringLiteral("the new table's first frame, which took the 5, is not on screen"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of 5 Return"));
    });
}

// G6 of a table chosen, another table's tab clicked and its grid scrolled far down with the
// wheel, the first table's tab clicked again: G6 is current and on screen, and 3 Return goes
// there.
void TestJobReloads::typedCellOnScreenAfterTabSwitch() {
    job::Step([&] {
        const int table = AddTable(app, QStringLiteral("typed"));
        const int other = AddTable(app, QStringLiteral("scrolled"));
        app.Click(job::Centre(Tabs(app)[table].toObject()));
        const Snapshot before = app.Save();
        app.ClickCell(job::Action, 6, 5);
        app.Click(job::Centre(Tabs(app)[other].toObject()));
        ScrollDownTo(app, 100);
        app.Click(job::Centre(Tabs(app)[table].toObject()));
        app.Type(QStringLiteral("3"));
        bool visible = false;
        app.CellRect(job::Action, 6, 5, 0, &visible);
        app.Screenshot(QStringLiteral("reloads-typed-after-tab-switch"));
        if (!visible)
            throw job::Failure(QStringLiteral("G6, being typed into after its table's tab was clicked again, is not on "
                                              "screen"));
        app.Tap(job::keys::Return);
        const Snapshot typed = app.Save();
        job::ExpectOnly(before, typed, Typed(6, 5, QStringLiteral("3"), table),
                        QStringLiteral("3 Return in G6 after the tab switch"));
        app.CellRect(job::Action, 6, 5, 0, &visible);
        if (!visible)
            throw job::Failure(QStringLiteral("G6, which took the 3, is not on screen after Return"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of 3 Return"));
    });
}

void TestJobReloads::tableShownFirstTakesKeysInsideItsFrames_data() {
    QTest::addColumn<Scrolled>("scrolled");
    QTest::newRow("the head's dummy frames shown and scrolled to the top") << HeadShownAtTop;
    QTest::newRow("scrolled to a frame the second table holds") << InsideShorter;
    QTest::newRow("scrolled to the second table's foot dummy frames") << InFootDummies;
    QTest::newRow("scrolled past the second table's last row") << PastAllRows;
}

// The project opened, its first table scrolled with the wheel, then the tab of the second, shorter
// table clicked, which the grid shows for the first time: 5 Return lands in the frame the first
// table showed at the top where the second's sheet holds that frame, else in the second's first
// frame, never in a dummy frame, and the cell that took it is on screen.
void TestJobReloads::tableShownFirstTakesKeysInsideItsFrames() {
    QFETCH(Scrolled, scrolled);
    job::Step([&] {
        Snapshot before = app.Save();
        const auto length = [&](int table, const char* key) {
            return before.At(job::TablePath(0, table) + QLatin1Char('/') + QLatin1String(key)).toInt();
        };
        const int frames = length(1, "duration");
        const int foot = length(1, "footDummykomas");
        if (length(0, "duration") <= frames + foot)
            throw job::Failure(QStringLiteral("the start project's first table reaches no further than its second"));
        int top = 0;
        if (scrolled == HeadShownAtTop) {
            const QString path = job::SheetPath(0) + QStringLiteral("/header/showHeadDummy");
            if (!before.At(path).toBool()) {
                app.MenuBar(QStringLiteral("Display(D)"), QStringLiteral("Show head dummy frames"));
                const Snapshot shown = app.Save();
                job::ExpectOnly(before, shown, {{{path, true}}, {}}, QStringLiteral("the head's dummy frames shown"));
                before = shown;
            }
            top = -length(0, "headDummykomas");
            ScrollUpToTop(app, -top);
        } else {
            const int target = scrolled == InsideShorter   ? frames / 2
                               : scrolled == InFootDummies ? frames + 1
                                                           : frames + foot + 2;
            ScrollDownTo(app, target);
            top = TopFrame(app, target);
            if ((scrolled == InsideShorter && top >= frames) || (scrolled == InFootDummies && top >= frames + foot))
                throw job::Failure(
                    QStringLiteral("the wheel scrolled the first table to its frame %1, too far for the case")
                        .arg(top + 1));
        }
        job::ExpectSame(before, app.Save(), QStringLiteral("the wheel over the first table"));
        app.ShowTimeTable(0, 1);
        const int frame = scrolled == InsideShorter ? top : 0;
        app.Type(QStringLiteral("5\n"));
        const Snapshot typed = app.Save();
        job::ExpectOnly(before, typed, Typed(0, frame, QStringLiteral("5"), 1),
                        QStringLiteral("5 Return in the second table shown first after the first was scrolled to "
                                       "its frame %1")
                            .arg(top < 0 ? top : top + 1));
        bool visible = false;
        app.CellRect(job::Action, 0, frame, 0, &visible);
        app.Screenshot(QStringLiteral("reloads-table-shown-first-%1").arg(int(scrolled)));
        if (!visible)
            throw job::Failure(
                QStringLiteral("frame %1 of the second table, which took the 5, is not on screen").arg(frame + 1));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of 5 Return"));
    });
}

// The project opened, which shows its last cut's table first, then its first cut's, and the ten-key
// pad up; the second cut clicked in the header's list: 5 and Enter on the pad, which hands them to
// the grid's current cell while the header keeps the keyboard, land in the table's first frame, on
// screen, also where the cut shows the head's dummy frames, as the start project's second cut does.
void TestJobReloads::cutShownFirstTakesKeysInsideItsFrames() {
    job::Step([&] {
        const Snapshot before = app.Save();
        app.MenuBar(QStringLiteral("Tools(T)"), QStringLiteral("Ten key"));
        const QJsonObject pad = app.WaitForWindow(TenKeyPad);
        app.ShowTimeTable(1, 0);
        app.Click(PadButton(app, pad, QStringLiteral("5")));
        app.Click(PadButton(app, pad, QStringLiteral("Enter")));
        bool visible = false;
        app.CellRect(job::Action, 0, 0, 0, &visible);
        app.Screenshot(QStringLiteral("reloads-cut-shown-first"));
        // The pad keeps the keyboard, and Ctrl+S is the main window's.
        xwindows::RequestClose(pad.value("id").toString().toULongLong());
        app.WaitForWindowGone(TenKeyPad);
        const Snapshot typed = app.Save();
        job::ExpectOnly(before, typed, Typed(0, 0, QStringLiteral("5"), 0, 1),
                        QStringLiteral("5 Enter on the ten-key pad in the second cut shown first"));
        if (!visible)
            throw job::Failure(QStringLiteral("the second cut's first frame, which took the 5, is not on screen"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of 5 Enter"));
    });
}

void TestJobReloads::programPickedByClickInItsDialog_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("program");
    QTest::newRow("the painting program")
        << QStringLiteral("Clip Studio(C)") << QStringLiteral("Set CLIP STUDIO PAINT location")
        << QStringLiteral("CLIPStudioPaint");
    QTest::newRow("After Effects") << QStringLiteral("Tools(T)") << QStringLiteral("Set After Effects location")
                                   << QStringLiteral("AfterFX");
}

// The program's location set through its menu entry: the folder typed into the dialog's name box,
// the program (no suffix, as programs have here) clicked in the dialog's list and Open clicked.
// The command that starts the program then starts that one.
void TestJobReloads::programPickedByClickInItsDialog() {
    QFETCH(QString, menu);
    QFETCH(QString, entry);
    QFETCH(QString, program);
    job::Step([&] {
        const QString folder = app.WorkPath(QStringLiteral("programs ") + program);
        const QString standIn = job::WriteStandIn(folder, program);
        const Snapshot before = app.Save();
        app.MenuBar(menu, entry);
        TypeIntoFileDialog(app, folder);
        QString view;
        QRect item;
        QStringList listed;
        try {
            app.WaitUntil(
                QStringLiteral("%1 to be listed in the dialog's folder").arg(program),
                [&] {
                    listed.clear();
                    for (const QString& name : {QStringLiteral("listView"), QStringLiteral("treeView")}) {
                        if (!app.Widgets(QStringLiteral("QAbstractItemView"), name).isEmpty())
                            view = name;
                    }
                    for (int row = 0;; ++row) {
                        const QJsonObject reply = app.Ask(
                            QStringLiteral("item QAbstractItemView %1 %2 0").arg(view.isEmpty() ? "*" : view).arg(row));
                        if (reply.contains("error"))
                            return false;
                        listed.append(reply.value("text").toString());
                        if (listed.last() == program) {
                            item = QRect(reply.value("x").toInt(), reply.value("y").toInt(), reply.value("w").toInt(),
                                         reply.value("h").toInt());
                            return reply.value("visible").toBool();
                        }
                    }
                },
                15000);
        } catch (const job::Failure& failure) {
            throw job::Failure(QString::fromStdString(failure.what()) + QStringLiteral(" (it lists: ") +
                               listed.join(QStringLiteral(", ")) + QLatin1Char(')'));
        }
        SendPopupAway(app);
        app.Click(item.center());
        app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("Open")));
        app.WaitForWindowGone(QStringLiteral("QFileDialog"));
        if (program == QLatin1String("AfterFX")) {
            app.MenuBar(QStringLiteral("Tools(T)"), QStringLiteral("After Effects Assembly(New)"));
            app.WaitForWindow(QStringLiteral("QMessageBox"));
            app.Click(app.ButtonCentre(QStringLiteral("QPushButton"), QStringLiteral("Yes")));
            const QString output = app.WorkPath(QStringLiteral("ae"));
            QDir().mkpath(output);
            TypeIntoFileDialog(app, output);
        } else {
            app.Tap('e', {job::keys::Control});
        }
        app.WaitUntil(QStringLiteral("the program picked, %1, to be started").arg(standIn),
                      [&] { return QFileInfo::exists(standIn + QStringLiteral(".args")); });
        const QStringList arguments = job::RecordedArguments(standIn);
        const QString expected = program == QLatin1String("AfterFX") ? QStringLiteral(".jsx") : QStringLiteral(".xdts");
        if (arguments.isEmpty() || !arguments.last().endsWith(expected))
            throw job::Failure(QStringLiteral("%1 was started with [%2], not with its %3 file")
                                   .arg(program, arguments.join(QStringLiteral(", ")), expected));
        app.WaitForWindowGone(QStringLiteral("vask::PProgressDialog"));
        job::ExpectSame(before, app.Save(), QStringLiteral("the program's location set and the program started"));
    });
}

LUMO_TEST_MAIN(TestJobReloads)
#include "tst_job_reloads.moc"
