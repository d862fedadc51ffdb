/*
 * Checks the undo history with two kinds of entry. Probe entries write each call they receive to a
 * log, so the tests can compare eviction, signal order and freeing with an exact list of events.
 * Memento entries hold before and after states of a small record, and show that undo and redo put
 * values back into the one live object and that neighbouring entries share a state. Positions in
 * the history are 1-based, with the oldest entry at 1.
 */
#include "common/test_main.h"
#include "model/pundo_manager.h"
#include "model/pundo_memento.h"

#include <QSignalSpy>

#include <memory>

namespace {

// An entry that logs what the history does to it. Ids are 1-based push numbers.
class ProbeEntry : public vask::PUndo {
public:
    // The log is borrowed, not owned, and the destructor still writes to it. The list must
    // therefore outlive the history that holds the entry, which is why the tests declare the log
    // first: locals are destroyed in reverse order.
    ProbeEntry(int id, QStringList* log, int bytes = 64)
        : id(id)
        , log(log)
        , bytes(bytes) {}
    ~ProbeEntry() override { log->append(QStringLiteral("destroy %1").arg(id)); }
    void Undo() override { log->append(QStringLiteral("undo %1").arg(id)); }
    void Redo() override { log->append(QStringLiteral("redo %1").arg(id)); }
    int Size() const override { return bytes; }
    void OnPushed() override { log->append(QStringLiteral("pushed %1").arg(id)); }
    int Id() const override { return id; }

private:
    int id;
    QStringList* log;
    int bytes;
};

QList<int> EntryIds(const vask::PUndoManager& history) {
    QList<int> ids;
    for (int i = 1; i <= history.Count(); ++i)
        ids.append(history.Entry(i)->Id());
    return ids;
}

QList<int> Range(int first, int last) {
    QList<int> ids;
    for (int i = first; i <= last; ++i)
        ids.append(i);
    return ids;
}

// A small implicitly shared record standing in for the document's records.
struct Sketch {
    QString title;
    QVector<int> cells;
    bool operator==(const Sketch& other) const { return title == other.title && cells == other.cells; }
};

using SketchMemento = vask::PUndoMemento<Sketch>;

// Pushes one entry for the live sketch the way the document's owners do.
void Commit(const QSharedPointer<vask::PUndoManager>& history, const QSharedPointer<Sketch>& live,
            const Sketch& baseline) {
    // Both pointers start null and are filled by SnapshotStates, which captures the live sketch as
    // it is now. Edits therefore have to be made before Commit is called, or they miss this entry.
    QSharedPointer<Sketch> before;
    QSharedPointer<Sketch> after;
    vask::SnapshotStates(history, *live, baseline, before, after);
    // The history takes over the new entry and deletes it later. A failing QVERIFY here returns
    // from this helper only, so the calling test runs on.
    QVERIFY(history->Push(new SketchMemento(live, before, after)));
}

// The cast gives null for a missing entry or one of another type. The callers use the result
// unchecked, so the index must name an existing memento.
SketchMemento* MementoAt(const vask::PUndoManager& history, int index) {
    return dynamic_cast<SketchMemento*>(history.Entry(index));
}

} // namespace

Q_DECLARE_METATYPE(QList<int>)

class TestUndoManager : public QObject {
    Q_OBJECT

private slots:
    void evictsByEntryCount_data();
    void evictsByEntryCount();
    void evictsByMemory_data();
    void evictsByMemory();
    void pushAfterUndoDropsRedoTail_data();
    void pushAfterUndoDropsRedoTail();
    void nothingToUndoOrRedo_data();
    void nothingToUndoOrRedo();
    void pushSignalsAroundOnPushed();
    void undoRedoMoveThePosition();
    void entryBounds_data();
    void entryBounds();
    void clearAndDestructionFreeEntries();
    void mementoRestoresIntoTheLiveObject();
    void mementoReportsItsType();
    void snapshotStatesChooseBefore_data();
    void snapshotStatesChooseBefore();
    void uncommittedEditFoldsIntoNextEntry();
    void liveEditAfterUndoLeavesSnapshot();
};

// The history holds one entry more than the limit: with limit 3, the fourth push evicts nothing
// and the fifth drops entry 1, leaving four. Limit 0 still leaves the newest entry, so the last
// step can be undone.
void TestUndoManager::evictsByEntryCount_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("pushes");
    QTest::addColumn<QList<int>>("kept");

    QTest::newRow("limit 3, five pushes keep 2-5") << 3 << 5 << Range(2, 5);
    QTest::newRow("limit 3, four pushes keep all") << 3 << 4 << Range(1, 4);
    QTest::newRow("limit 300, 302 pushes keep 301") << 300 << 302 << Range(2, 302);
    QTest::newRow("limit 0 keeps the newest") << 0 << 3 << QList<int>{3};
}

void TestUndoManager::evictsByEntryCount() {
    QFETCH(int, limit);
    QFETCH(int, pushes);
    QFETCH(QList<int>, kept);

    QStringList log;
    // The first argument is the memory limit in megabytes. Even 302 probes of 64 bytes come to
    // under 20 KB, so only the entry count can evict here.
    vask::PUndoManager history(100, limit);
    for (int id = 1; id <= pushes; ++id)
        QVERIFY(history.Push(new ProbeEntry(id, &log)));

    QCOMPARE(EntryIds(history), kept);
    QCOMPARE(history.Index(), history.Count());
    // Evicted entries must be deleted, not just unlinked: five pushes with four kept give one
    // destruction.
    QCOMPARE(log.filter(QStringLiteral("destroy")).size(), pushes - kept.size());
}

// Oldest entries go until the total is no more than 1024 KB. With 100, 100 and 1000 KB the total
// is 1200, then 1100 without entry 1, then 1000 without entry 2. The newest entry stays even when
// it is over the limit by itself.
void TestUndoManager::evictsByMemory_data() {
    QTest::addColumn<QList<int>>("kilobytes");
    QTest::addColumn<QList<int>>("kept");

    // The memory limit of these rows is 1 MB (1024 KB).
    QTest::newRow("three of 400 KB keep the last two") << QList<int>{400, 400, 400} << QList<int>{2, 3};
    QTest::newRow("exactly at the limit keeps all") << QList<int>{512, 512} << QList<int>{1, 2};
    QTest::newRow("a big entry pushes out all before it") << QList<int>{100, 100, 1000} << QList<int>{3};
    QTest::newRow("an entry over the limit alone is kept") << QList<int>{2000} << QList<int>{1};
    QTest::newRow("and is evicted by the next") << QList<int>{2000, 10} << QList<int>{2};
}

void TestUndoManager::evictsByMemory() {
    QFETCH(QList<int>, kilobytes);
    QFETCH(QList<int>, kept);

    QStringList log;
    vask::PUndoManager history(1, 300);
    for (int i = 0; i < kilobytes.size(); ++i)
        QVERIFY(history.Push(new ProbeEntry(i + 1, &log, kilobytes.at(i) * 1024)));
    QCOMPARE(EntryIds(history), kept);
}

// A push cuts off what was undone. With four entries and two undone, entries 3 and 4 are deleted
// and the new one, number 5, follows entry 2.
void TestUndoManager::pushAfterUndoDropsRedoTail_data() {
    QTest::addColumn<int>("pushes");
    QTest::addColumn<int>("undos");
    QTest::addColumn<QList<int>>("kept");

    QTest::newRow("two of four undone") << 4 << 2 << QList<int>{1, 2, 5};
    QTest::newRow("all undone") << 3 << 3 << QList<int>{4};
    QTest::newRow("nothing undone") << 2 << 0 << QList<int>{1, 2, 3};
}

void TestUndoManager::pushAfterUndoDropsRedoTail() {
    QFETCH(int, pushes);
    QFETCH(int, undos);
    QFETCH(QList<int>, kept);

    QStringList log;
    vask::PUndoManager history(100, 300);
    for (int id = 1; id <= pushes; ++id)
        history.Push(new ProbeEntry(id, &log));
    for (int i = 0; i < undos; ++i)
        QVERIFY(history.Undo());
    log.clear();

    QVERIFY(history.Push(new ProbeEntry(pushes + 1, &log)));
    QCOMPARE(EntryIds(history), kept);
    QVERIFY(!history.CanRedo());
    QVERIFY(history.CanUndo());
    QCOMPARE(log.filter(QStringLiteral("destroy")).size(), undos);
}

void TestUndoManager::nothingToUndoOrRedo_data() {
    QTest::addColumn<int>("pushes");
    QTest::addColumn<int>("undos");
    QTest::addColumn<bool>("tryUndo");

    QTest::newRow("undo on an empty history") << 0 << 0 << true;
    QTest::newRow("redo on an empty history") << 0 << 0 << false;
    QTest::newRow("redo right after a push") << 1 << 0 << false;
    QTest::newRow("undo after everything was undone") << 2 << 2 << true;
}

void TestUndoManager::nothingToUndoOrRedo() {
    QFETCH(int, pushes);
    QFETCH(int, undos);
    QFETCH(bool, tryUndo);

    QStringList log;
    vask::PUndoManager history(100, 300);
    for (int id = 1; id <= pushes; ++id)
        history.Push(new ProbeEntry(id, &log));
    for (int i = 0; i < undos; ++i)
        history.Undo();
    log.clear();

    // The spies are attached after the setup, so their counts cover only the one call that is
    // expected to fail.
    QSignalSpy historySpy(&history, &vask::PUndoManager::HistoryChanged);
    QSignalSpy somethingSpy(&history, &vask::PUndoManager::SomethingChanged);
    const int index = history.Index();
    QVERIFY(!(tryUndo ? history.Undo() : history.Redo()));
    QCOMPARE(history.Index(), index);
    QCOMPARE(historySpy.count(), 0);
    QCOMPARE(somethingSpy.count(), 0);
    QVERIFY(log.isEmpty());
}

void TestUndoManager::pushSignalsAroundOnPushed() {
    QStringList log;
    vask::PUndoManager history(100, 300);
    connect(&history, &vask::PUndoManager::HistoryChanged, this, [&log] { log.append(QStringLiteral("history")); });
    connect(&history, &vask::PUndoManager::SomethingChanged, this, [&log] { log.append(QStringLiteral("something")); });

    QVERIFY(!history.Push(nullptr));
    QVERIFY(log.isEmpty());
    QCOMPARE(history.Count(), 0);

    QVERIFY(history.Push(new ProbeEntry(1, &log)));
    // The order is fixed: HistoryChanged comes before the entry's OnPushed and SomethingChanged
    // after it. The connections are direct within one thread, so the log shows the true sequence.
    QCOMPARE(log, (QStringList{"history", "pushed 1", "something"}));
}

void TestUndoManager::undoRedoMoveThePosition() {
    QStringList log;
    vask::PUndoManager history(100, 300);
    for (int id = 1; id <= 3; ++id)
        history.Push(new ProbeEntry(id, &log));
    log.clear();
    QSignalSpy historySpy(&history, &vask::PUndoManager::HistoryChanged);
    QSignalSpy somethingSpy(&history, &vask::PUndoManager::SomethingChanged);

    QVERIFY(history.Undo());
    QVERIFY(history.Undo());
    // Two undos take the position from 3 to 1. The redo that follows replays entry 2, the first
    // one past the position, and not entry 3, the last one pushed.
    QCOMPARE(history.Index(), 1);
    QVERIFY(history.CanUndo());
    QVERIFY(history.CanRedo());
    QVERIFY(history.Redo());
    QCOMPARE(history.Index(), 2);
    QCOMPARE(log, (QStringList{"undo 3", "undo 2", "redo 2"}));
    QCOMPARE(historySpy.count(), 3);
    QCOMPARE(somethingSpy.count(), 0);
}

void TestUndoManager::entryBounds_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expectedId");

    // Three entries; an expected id of 0 means no entry.
    QTest::newRow("0 is no entry") << 0 << 0;
    QTest::newRow("negative is no entry") << -1 << 0;
    QTest::newRow("1 is the oldest") << 1 << 1;
    QTest::newRow("Count is the newest") << 3 << 3;
    QTest::newRow("Count + 1 is no entry") << 4 << 0;
}

void TestUndoManager::entryBounds() {
    QFETCH(int, index);
    QFETCH(int, expectedId);

    QStringList log;
    vask::PUndoManager history(100, 300);
    for (int id = 1; id <= 3; ++id)
        history.Push(new ProbeEntry(id, &log));
    const vask::PUndo* entry = history.Entry(index);
    // Probe ids start at 1, so 0 is free to stand for a null entry.
    QCOMPARE(entry == nullptr ? 0 : entry->Id(), expectedId);
}

void TestUndoManager::clearAndDestructionFreeEntries() {
    QStringList log;
    {
        vask::PUndoManager history(100, 300);
        for (int id = 1; id <= 3; ++id)
            history.Push(new ProbeEntry(id, &log));
        // Leaves entry 3 undone, so Clear has to free entries on both sides of the current
        // position.
        history.Undo();
        QSignalSpy historySpy(&history, &vask::PUndoManager::HistoryChanged);
        history.Clear();
        QCOMPARE(historySpy.count(), 1);
        QCOMPARE(history.Count(), 0);
        QCOMPARE(history.Index(), 0);
        QVERIFY(!history.CanUndo());
        QVERIFY(!history.CanRedo());
        QCOMPARE(log.filter(QStringLiteral("destroy")).size(), 3);

        history.Push(new ProbeEntry(4, &log));
        history.Push(new ProbeEntry(5, &log));
    }
    // Three entries were freed by Clear, and the last two by the history's destructor at the end
    // of the block.
    QCOMPARE(log.filter(QStringLiteral("destroy")).size(), 5);
}

void TestUndoManager::mementoRestoresIntoTheLiveObject() {
    auto live = QSharedPointer<Sketch>::create(Sketch{QStringLiteral("after"), {1, 2}});
    auto before = QSharedPointer<Sketch>::create(Sketch{QStringLiteral("before"), {1}});
    auto after = QSharedPointer<Sketch>::create(*live);
    // Remembers the address of the live object. Undo and redo must assign into that object,
    // because other holders of the pointer would not see a replacement.
    const Sketch* identity = live.data();

    vask::PUndoManager history(100, 300);
    QVERIFY(history.Push(new SketchMemento(live, before, after)));
    QVERIFY(history.Undo());
    QCOMPARE(*live, *before);
    QVERIFY(live.data() == identity);
    QVERIFY(history.Redo());
    QCOMPARE(*live, *after);
    QVERIFY(live.data() == identity);
}

void TestUndoManager::mementoReportsItsType() {
    auto live = QSharedPointer<Sketch>::create();
    const SketchMemento memento(live, QSharedPointer<Sketch>::create(), QSharedPointer<Sketch>::create());
    QCOMPARE(memento.TypeName(), QString::fromLatin1(typeid(Sketch).name()));
    QCOMPARE(memento.Id(), 0);
    // A value without an estimate of its own costs the entry's fixed size.
    QCOMPARE(memento.Size(), SketchMemento::EntryBytes);

    QStringList log;
    const ProbeEntry plain(1, &log);
    // The qualified call skips virtual dispatch and reaches the base class. This matters for Id,
    // which ProbeEntry overrides and which would otherwise return 1.
    QCOMPARE(plain.vask::PUndo::TypeName(), QStringLiteral("Unidentified"));
    QCOMPARE(plain.vask::PUndo::Id(), -1);
}

// The next entry starts where the history currently stands, not at its newest entry: with three
// commits and one undo the position is 2, so entry 2's after state is used.
void TestUndoManager::snapshotStatesChooseBefore_data() {
    QTest::addColumn<int>("commits");
    QTest::addColumn<int>("undos");
    // Which state the next entry starts from: "baseline" (a copy), "first before" or the after
    // state of the entry with this 1-based index.
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty history starts from the baseline") << 0 << 0 << "baseline";
    QTest::newRow("after one commit, that entry's after") << 1 << 0 << "1";
    QTest::newRow("one of three undone, entry 2's after") << 3 << 1 << "2";
    QTest::newRow("every entry undone, the first before") << 2 << 2 << "first before";
}

void TestUndoManager::snapshotStatesChooseBefore() {
    QFETCH(int, commits);
    QFETCH(int, undos);
    QFETCH(QString, expected);

    const Sketch baseline{QStringLiteral("baseline"), {0}};
    auto live = QSharedPointer<Sketch>::create(baseline);
    auto history = QSharedPointer<vask::PUndoManager>::create(100, 300);
    for (int i = 1; i <= commits; ++i) {
        live->cells.append(i);
        Commit(history, live, baseline);
    }
    for (int i = 0; i < undos; ++i)
        history->Undo();
    // This edit is made after the undos and is not committed, so the after snapshot has to contain
    // it while the before state must not.
    live->title = QStringLiteral("edited");

    QSharedPointer<Sketch> before;
    QSharedPointer<Sketch> after;
    vask::SnapshotStates(history, *live, baseline, before, after);

    QVERIFY(after && after != live);
    QCOMPARE(*after, *live);
    if (expected == QLatin1String("baseline")) {
        QCOMPARE(*before, baseline);
        // The snapshot must be a separate object, since the baseline is a local that the history
        // does not own.
        QVERIFY(before.data() != &baseline);
    } else if (expected == QLatin1String("first before")) {
        // Pointers are compared, not values: the stored state itself is reused, so neighbouring
        // entries share one object.
        QVERIFY(before == MementoAt(*history, 1)->Before());
    } else {
        QVERIFY(before == MementoAt(*history, expected.toInt())->After());
    }
}

void TestUndoManager::uncommittedEditFoldsIntoNextEntry() {
    const Sketch baseline{QStringLiteral("start"), {}};
    auto live = QSharedPointer<Sketch>::create(baseline);
    auto history = QSharedPointer<vask::PUndoManager>::create(100, 300);

    live->cells.append(1);
    Commit(history, live, baseline);
    // The title change gets no commit of its own, so entry 2 covers it together with the new cell.
    // Its before state is still entry 1's after, and one undo takes both back.
    live->title = QStringLiteral("not committed");
    live->cells.append(2);
    Commit(history, live, baseline);

    QVERIFY(MementoAt(*history, 2)->Before() == MementoAt(*history, 1)->After());
    QVERIFY(history->Undo());
    QCOMPARE(*live, (Sketch{QStringLiteral("start"), {1}}));
    QVERIFY(history->Undo());
    QCOMPARE(*live, baseline);
    QVERIFY(history->Redo());
    QVERIFY(history->Redo());
    QCOMPARE(*live, (Sketch{QStringLiteral("not committed"), {1, 2}}));
}

void TestUndoManager::liveEditAfterUndoLeavesSnapshot() {
    const Sketch baseline{QStringLiteral("start"), {7, 8}};
    auto live = QSharedPointer<Sketch>::create(baseline);
    auto history = QSharedPointer<vask::PUndoManager>::create(100, 300);
    live->cells[0] = 70;
    Commit(history, live, baseline);
    QVERIFY(history->Undo());

    const QSharedPointer<Sketch> before = MementoAt(*history, 1)->Before();
    QCOMPARE(*live, *before);
    // Undo has just copied the before state into the live sketch, so their cells may share
    // storage. Writing through the non-const operator[] detaches the live vector first, and the
    // stored state must still read {7, 8}.
    live->cells[1] = 80;
    live->title = QStringLiteral("changed");
    QCOMPARE(*before, baseline);
}

LUMO_TEST_MAIN(TestUndoManager)
#include "tst_undo_manager.moc"
