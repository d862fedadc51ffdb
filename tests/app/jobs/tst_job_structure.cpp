// The commands that change the shape of a sheet, in the real program with real keys and clicks:
// frames inserted and removed in one layer and in all of them, layers inserted and deleted from
// the cell menu, a layer moved by dragging its header, the length changed in the header, a
// combined cut added and a time table added by the "+" tab with each choice of what it takes
// over. The project each must give is built from the one before it (frames and tracks moved, a
// table copied, a new sheet as File > New makes one), so the whole saved document is compared
// exactly; where the command can be undone, one Undo gives back the project before it byte for
// byte.

#include "common/test_main.h"
#include "job.h"
#include "job_cells.h"

#include <QJsonArray>
#include <QRegularExpression>

using job::GridCell;
using job::Program;
using job::Snapshot;

namespace {

// The frames a table of six seconds holds after the head's dummy frames: its length and the
// foot's 24 dummy frames.
constexpr int TableEnd = 144 + 24;

QString NamePath(int field, int track, int table = 0) {
    return job::TablePath(0, table) + QStringLiteral("/timeTableHeaders/fieldId=%1/names/%2").arg(field).arg(track);
}

QStringList Names(const Snapshot& snapshot, int field, int table = 0) {
    QStringList names;
    for (int track = 0; snapshot.leaves.contains(NamePath(field, track, table)); ++track)
        names.append(snapshot.At(NamePath(field, track, table)).toString());
    return names;
}

// The project with the field's layer names replaced.
Snapshot WithNames(const Snapshot& project, int field, const QStringList& names, int table = 0) {
    Snapshot named = project;
    for (int track = 0; named.leaves.contains(NamePath(field, track, table)); ++track)
        named.leaves.remove(NamePath(field, track, table));
    for (int track = 0; track < names.size(); ++track)
        named.leaves.insert(NamePath(field, track, table), names[track]);
    return named;
}

QJsonArray Tabs(Program& app) {
    return app.Ask(QStringLiteral("tabs application::TimeTableTab *")).value("tabs").toArray();
}

// What the "+" tab's dialog takes over from the sheet's last table.
enum class Takeover { All, SheetData, SupportData, New };

// A table's leaves as the data kind leaves them: sheet data drops the memos, the marks and the
// books; support data drops every value and keeps the rest. An entry with no value, memo or mark
// left is not written.
QMap<QString, QJsonValue> TakenOver(const QMap<QString, QJsonValue>& source, Takeover kind) {
    static const QRegularExpression entryPath(QStringLiteral("^(/fields/.*/frames/frame=-?\\d+(#\\d+)?/data/0/)(.*)$"));
    QMap<QString, QJsonValue> kept;
    QMap<QString, bool> entryKept;
    for (auto it = source.cbegin(); it != source.cend(); ++it) {
        const QRegularExpressionMatch match = entryPath.match(it.key());
        if (!match.hasMatch()) {
            if (!(kind == Takeover::SheetData && it.key().startsWith(QLatin1String("/books/"))))
                kept.insert(it.key(), it.value());
            continue;
        }
        const QString entry = match.captured(1);
        const QString key = match.captured(3);
        const bool mark = key.startsWith(QLatin1String("memo/")) || key == QLatin1String("attention") ||
                          key == QLatin1String("cellReplace");
        if (kind == Takeover::SheetData && mark)
            continue;
        if (kind == Takeover::SupportData && !mark)
            continue;
        kept.insert(it.key(), it.value());
        entryKept[entry] = entryKept.value(entry) || mark || (key == QLatin1String("values/0"));
    }
    QMap<QString, QJsonValue> written;
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        const QRegularExpressionMatch match = entryPath.match(it.key());
        if (match.hasMatch() && !entryKept.value(match.captured(1)))
            continue;
        written.insert(it.key(), it.value());
    }
    if (kind == Takeover::SupportData) {
        // A kept entry says its id, which is 0 now, and no values.
        for (auto it = entryKept.cbegin(); it != entryKept.cend(); ++it) {
            if (it.value())
                written.insert(it.key() + QStringLiteral("id"), 0);
        }
    }
    return written;
}

} // namespace

class TestJobStructure : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void framesInsertedAndRemoved_data();
    void framesInsertedAndRemoved();
    void layersInsertedAndDeleted_data();
    void layersInsertedAndDeleted();
    void layerMovedByItsHeader_data();
    void layerMovedByItsHeader();
    void lengthChangedInTheHeader_data();
    void lengthChangedInTheHeader();
    void combinedCutAdded();
    void tableAddedByThePlusTab_data();
    void tableAddedByThePlusTab();

private:
    // Types the values down the ACTION track from the frame on.
    void TypeDown(int field, int track, int frame, const QStringList& values);

    Program app;
    // A project as File > New makes it: the sheet and the table a new one starts with.
    Snapshot fresh;
};

void TestJobStructure::initTestCase() {
    job::Step([&] {
        Program::Options options;
        // The start project's CELL layers are named in capitals, as a studio that keeps the setting
        // on names them; with it on they go on matching their ACTION layers.
        options.setUp = [this] {
            app.MenuBar(QStringLiteral("Tools(T)"), QStringLiteral("Upper-case layer names in CELL"));
        };
        app.Start(options);
        fresh = job::NewProject(app);
    });
}

// Each step starts from the project of the start, whatever the step before it left.
void TestJobStructure::init() {
    job::Step([&] { app.OpenClean(); });
}

void TestJobStructure::cleanupTestCase() {
    job::Step([&] {
        app.Save();
        app.Stop();
    });
}

void TestJobStructure::TypeDown(int field, int track, int frame, const QStringList& values) {
    app.ClickCell(field, track, frame);
    for (const QString& value : values)
        app.Type(value + QLatin1Char('\n'));
}

void TestJobStructure::framesInsertedAndRemoved_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("allLayers");
    QTest::addColumn<int>("count");
    QTest::newRow("Insert frames") << "Insert frames" << false << 2;
    QTest::newRow("Remove frames") << "Remove frames" << false << -2;
    QTest::newRow("Insert frames into all layers") << "Insert frames into all layers" << true << 2;
    QTest::newRow("Remove frames into all layers") << "Remove frames into all layers" << true << -2;
}

// B61-B62 selected: the cell menu's insert pushes B's frames from there down by two (or,
// removing, pulls them up), in all layers every track's; frames pushed past the table's end are
// lost. One Undo gives back the project before it.
void TestJobStructure::framesInsertedAndRemoved() {
    QFETCH(QString, entry);
    QFETCH(bool, allLayers);
    QFETCH(int, count);
    job::Step([&] {
        // Around frame 60, clear of the start project's blocks; the line written into S2 begins
        // there, so frames inserted in all layers come before it and it moves down whole.
        TypeDown(job::Action, 1, 58, {"1", "2", "3", "4"});
        TypeDown(job::Action, 2, 58, {"5", "6", "7", "8"});
        TypeDown(job::Action, 1, TableEnd - 1, {"9"});
        app.ClickCell(job::Sound, 1, 60);
        app.Tap(job::keys::Down, {job::keys::Shift});
        app.Tap(job::keys::Return);
        app.WaitForWindow(QStringLiteral("application::SoundDialog"));
        app.Type(QStringLiteral("hello\n"));
        app.WaitForWindowGone(QStringLiteral("application::SoundDialog"));
        const Snapshot before = app.Save();
        app.ClickCell(job::Action, 1, 60);
        app.Tap(job::keys::Down, {job::keys::Shift});
        job::CellMenu(app, GridCell{job::Action, 1, 60}, entry);
        const Snapshot after = app.Save();
        const Snapshot expected = allLayers ? job::WithTableFramesShifted(before, 0, 0, 60, count, TableEnd)
                                            : job::WithFramesShifted(before, 0, 0, job::Action, 1, 60, count, TableEnd);
        job::ExpectLeaves(expected, after, entry + QStringLiteral(" on B61-B62"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of ") + entry);
    });
}

void TestJobStructure::layersInsertedAndDeleted_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QVector<int>>("actionOrder");
    QTest::addColumn<QStringList>("actionNames");
    QTest::addColumn<QVector<int>>("cellOrder");
    QTest::addColumn<QStringList>("cellNames");
    // The tracks each field holds afterwards, by their place before (-1 a new, empty one), and
    // their names: renumbered, a default name moves on with its place; unchanged, a new layer
    // takes the name of the one above it. An inserted ACTION layer brings its CELL layer along.
    QTest::newRow("Insert layer") << "Insert layer" << QVector<int>{0, -1, 1, 2, 3, 4, 5, 6}
                                  << QStringList{"A", "B", "C", "D", "E", "F", "G", "H"}
                                  << QVector<int>{0, -1, 1, 2, 3, 4, 5, 6}
                                  << QStringList{"A", "B", "C", "D", "E", "F", "G", "H"};
    QTest::newRow("Insert layer name unchanged")
        << "Insert layer name unchanged" << QVector<int>{0, -1, 1, 2, 3, 4, 5, 6}
        << QStringList{"A", "A", "B", "C", "D", "E", "F", "G"} << QVector<int>{0, -1, 1, 2, 3, 4, 5, 6}
        << QStringList{"A", "A", "B", "C", "D", "E", "F", "G"};
    // A deleted ACTION layer leaves CELL as it is, after the question that the two no longer match.
    QTest::newRow("Delete layer") << "Delete layer" << QVector<int>{0, 2, 3, 4, 5, 6}
                                  << QStringList{"A", "B", "C", "D", "E", "F"} << QVector<int>{0, 1, 2, 3, 4, 5, 6}
                                  << QStringList{"A", "B", "C", "D", "E", "F", "G"};
    QTest::newRow("Delete layer name unchanged")
        << "Delete layer name unchanged" << QVector<int>{0, 2, 3, 4, 5, 6} << QStringList{"A", "C", "D", "E", "F", "G"}
        << QVector<int>{0, 1, 2, 3, 4, 5, 6} << QStringList{"A", "B", "C", "D", "E", "F", "G"};
}

// The cell menu on B inserts a layer there or deletes B: the layers after it move with their
// cells and books, and the names change as the row says; nothing else changes, and one Undo gives back the
// project before it.
void TestJobStructure::layersInsertedAndDeleted() {
    QFETCH(QString, entry);
    QFETCH(QVector<int>, actionOrder);
    QFETCH(QStringList, actionNames);
    QFETCH(QVector<int>, cellOrder);
    QFETCH(QStringList, cellNames);
    job::Step([&] {
        const Snapshot before = app.Save();
        const QStringList defaults = {"A", "B", "C", "D", "E", "F", "G"};
        if (Names(before, job::Action) != defaults)
            throw job::Failure(QStringLiteral("the step expects the layers A to G, not ") +
                               Names(before, job::Action).join(QStringLiteral(", ")));
        app.ClickCell(job::Action, 1, 4);
        job::CellMenu(app, GridCell{job::Action, 1, 4}, entry);
        const QStringList told = job::AnswerMessages(app);
        const bool deleting = entry.startsWith(QLatin1String("Delete"));
        if (told.size() != (deleting ? 1 : 0))
            throw job::Failure(entry + QStringLiteral(" told: ") + told.join(QStringLiteral(" | ")));
        const Snapshot after = app.Save();
        Snapshot expected = job::WithTracksReordered(before, 0, 0, job::Action, actionOrder);
        expected = job::WithTracksReordered(expected, 0, 0, job::Cell, cellOrder);
        expected = WithNames(WithNames(expected, job::Action, actionNames), job::Cell, cellNames);
        job::ExpectLeaves(expected, after, entry + QStringLiteral(" on B"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of ") + entry);
    });
}

void TestJobStructure::layerMovedByItsHeader_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QVector<int>>("order");
    QTest::addColumn<QStringList>("names");
    // ACTION and CELL layers take their names along; SOUND layers are named by their place.
    QTest::newRow("ACTION A onto C") << int(job::Action) << 0 << 2 << QVector<int>{1, 2, 0, 3, 4, 5, 6}
                                     << QStringList{"B", "C", "A", "D", "E", "F", "G"};
    QTest::newRow("ACTION F onto B") << int(job::Action) << 5 << 1 << QVector<int>{0, 5, 1, 2, 3, 4, 6}
                                     << QStringList{"A", "F", "B", "C", "D", "E", "G"};
    QTest::newRow("SOUND S1 onto S2") << int(job::Sound) << 0 << 1 << QVector<int>{1, 0} << QStringList{"S1", "S2"};
}

// A layer's header dragged onto another layer of its field moves the layer there with its cells,
// the layers between shifting by one; one Undo gives back the project before it.
void TestJobStructure::layerMovedByItsHeader() {
    QFETCH(int, field);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QVector<int>, order);
    QFETCH(QStringList, names);
    job::Step([&] {
        TypeDown(field == job::Sound ? job::Action : field, from, 3, {"1", "2"});
        if (field == job::Sound) {
            for (int track : {0, 1}) {
                app.ClickCell(job::Sound, track, 3 + 4 * track);
                app.Tap(job::keys::Down, {job::keys::Shift});
                app.Tap(job::keys::Return);
                app.WaitForWindow(QStringLiteral("application::SoundDialog"));
                app.Type(QStringLiteral("line%1\n").arg(track + 1));
                app.WaitForWindowGone(QStringLiteral("application::SoundDialog"));
            }
        } else {
            TypeDown(field, to, 3, {"5"});
        }
        const Snapshot before = app.Save();
        const QRect header = app.Widget(QStringLiteral("application::TimeTableHeader"));
        const QRect source = app.CellRect(field, from, 0);
        const QRect target = app.CellRect(field, to, 0);
        // Past the middle of the target's header, on the side away from the source, the moved
        // header takes the target's place.
        const int x = to > from ? target.right() - target.width() / 4 : target.left() + target.width() / 4;
        app.Drag(QPoint(source.center().x(), header.center().y()), QPoint(x, header.center().y()));
        const Snapshot after = app.Save();
        job::ExpectLeaves(WithNames(job::WithTracksReordered(before, 0, 0, field, order), field, names), after,
                          QTest::currentDataTag());
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of the move"));
    });
}

void TestJobStructure::lengthChangedInTheHeader_data() {
    QTest::addColumn<int>("seconds");
    QTest::newRow("6 to 3 seconds") << 3;
    QTest::newRow("6 to 8 seconds") << 8;
}

// The seconds typed into the header's length field change the table's length: a shorter table
// loses the frames past its new foot in every layer, a longer one gains empty frames. One Undo
// gives back the project before it, the lost frames too.
void TestJobStructure::lengthChangedInTheHeader() {
    QFETCH(int, seconds);
    job::Step([&] {
        const int end = seconds * 24 + 24;
        TypeDown(job::Action, 1, 95, {"1", "2"});
        TypeDown(job::Action, 3, 140, {"3"});
        TypeDown(job::Cell, 2, 100, {"4"});
        const Snapshot before = app.Save();
        if (before.At(job::TablePath(0, 0) + QStringLiteral("/duration")).toInt() != 144)
            throw job::Failure(QStringLiteral("the step expects a table of six seconds"));
        app.DoubleClick(app.Item(QStringLiteral("application::HeaderView"), QStringLiteral("*"), 1, 5).center());
        app.Tap('a', {job::keys::Control});
        app.Type(QString::number(seconds) + QLatin1Char('\n'));
        const Snapshot after = app.Save();
        Snapshot expected = before;
        expected.leaves.insert(job::TablePath(0, 0) + QStringLiteral("/duration"), seconds * 24);
        if (end < TableEnd)
            expected = job::WithTableFramesShifted(expected, 0, 0, end, end - TableEnd, TableEnd);
        job::ExpectLeaves(expected, after, QTest::currentDataTag());
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of ") + QTest::currentDataTag());
    });
}

// Exposure sheet > Add combined cut adds a sheet after the last, as a new project's sheet with one
// new table, taking over only the episode of the sheet it was added from. (A sheet is no step of a
// table's history: the grid's Undo leaves it.)
void TestJobStructure::combinedCutAdded() {
    job::Step([&] {
        const QString episode = job::SheetPath(0) + QStringLiteral("/header/episode");
        app.DoubleClick(app.Item(QStringLiteral("application::HeaderView"), QStringLiteral("*"), 1, 0).center());
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("ep7\n"));
        const Snapshot before = app.Save();
        int sheets = 0;
        while (before.leaves.lowerBound(job::SheetPath(sheets) + QLatin1Char('/')) != before.leaves.cend() &&
               before.leaves.lowerBound(job::SheetPath(sheets) + QLatin1Char('/'))
                   .key()
                   .startsWith(job::SheetPath(sheets) + QLatin1Char('/')))
            ++sheets;
        app.MenuBar(QStringLiteral("Exposure sheet(S)"), QStringLiteral("Add combined cut"));
        const Snapshot after = app.Save();
        QMap<QString, QJsonValue> sheet = job::SheetLeaves(fresh, 0);
        sheet.insert(QStringLiteral("/header/episode"), before.At(episode));
        job::ExpectLeaves(job::WithSheet(before, sheets, sheet), after, QStringLiteral("Add combined cut"));
        const QJsonArray tabs = Tabs(app);
        if (tabs.size() != 2 || tabs[0].toObject().value("text").toString() != QLatin1String("sheet1") ||
            !tabs[0].toObject().value("current").toBool())
            throw job::Failure(QStringLiteral("the added cut does not show its one table sheet1"));
    });
}

void TestJobStructure::tableAddedByThePlusTab_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("button");
    QTest::newRow("All") << int(Takeover::All) << "All";
    QTest::newRow("Sheet data") << int(Takeover::SheetData) << "Sheet data";
    QTest::newRow("Support data") << int(Takeover::SupportData) << "Support data";
    QTest::newRow("New") << int(Takeover::New) << "New";
}

// The "+" tab's dialog named take2 adds a table after the last one, current at once: with All a
// copy of the sheet's last table, with Sheet data its values alone, with Support data all but its
// values, with New a table as a new project's going on with the direction and Assigned Staff of the
// last; named take2, in the colour of the table that was current. Nothing else of the project
// changes. (Adding a table is no step of any table's history: no Undo takes it away.)
void TestJobStructure::tableAddedByThePlusTab() {
    QFETCH(int, kind);
    QFETCH(QString, button);
    job::Step([&] {
        // The last table is the one taken over; its cells get a value with an attention mark, a
        // value without one and a mark on no value.
        const int count = Tabs(app).size() - 1;
        app.Click(job::Centre(Tabs(app)[count - 1].toObject()));
        TypeDown(job::Action, 0, 2, {"1", "2"});
        app.ClickCell(job::Action, 0, 2);
        job::CellMenu(app, GridCell{job::Action, 0, 2}, QStringLiteral("Attention frame"));
        app.ClickCell(job::Action, 0, 9);
        job::CellMenu(app, GridCell{job::Action, 0, 9}, QStringLiteral("Attention frame"));
        const Snapshot before = app.Save();
        for (int frame : {2, 9}) {
            if (!before
                     .At(job::FramePath(GridCell{job::Action, 0, frame, count - 1}) +
                         QStringLiteral("/data/0/attention"))
                     .toBool())
                throw job::Failure(
                    QStringLiteral("no attention mark on A%1 after the cell menu's Attention frame").arg(frame + 1));
        }
        app.DoubleClick(job::Centre(Tabs(app).last().toObject()));
        const QString title =
            app.WaitForWindow(QStringLiteral("application::TimeTableNameDialog")).value("title").toString();
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("take2"));
        job::ClosePopup(app);
        job::ClickButton(app, title, button);
        job::ClickButton(app, title, QStringLiteral("OK"));
        app.WaitForWindowGone(QStringLiteral("application::TimeTableNameDialog"));
        const Snapshot after = app.Save();
        QMap<QString, QJsonValue> table = Takeover(kind) == Takeover::New
                                              ? job::TableLeaves(fresh, 0, 0)
                                              : TakenOver(job::TableLeaves(before, 0, count - 1), Takeover(kind));
        // A new table goes on with the direction and the Assigned Staff of the table before it.
        for (const char* key : {"/direction", "/operatorName"})
            table.insert(QLatin1String(key), before.At(job::TablePath(0, count - 1) + QLatin1String(key)));
        table.insert(QStringLiteral("/name"), QStringLiteral("take2"));
        table.insert(QStringLiteral("/color"), before.At(job::TablePath(0, count - 1) + QStringLiteral("/color")));
        job::ExpectLeaves(job::WithTable(before, 0, count, table), after, QStringLiteral("+ tab, take2, ") + button);
        const QJsonArray tabs = Tabs(app);
        if (tabs.size() != count + 2 || !tabs[count].toObject().value("current").toBool())
            throw job::Failure(QStringLiteral("the added table is not the current one"));
        // What the data kind dropped is the new table's one step: its Undo gives the whole of the
        // last table back; after All or New there is nothing to undo.
        app.Undo();
        QMap<QString, QJsonValue> whole = job::TableLeaves(before, 0, count - 1);
        for (const char* key : {"/name", "/color"})
            whole.insert(QLatin1String(key), table.value(QLatin1String(key)));
        const Takeover taken = Takeover(kind);
        job::ExpectLeaves(
            job::WithTable(before, 0, count,
                           taken == Takeover::SheetData || taken == Takeover::SupportData ? whole : table),
            app.Save(), QStringLiteral("Undo after the + tab's ") + button);
    });
}

LUMO_TEST_MAIN(TestJobStructure)
#include "tst_job_structure.moc"
