/*
 * Exercises the track, inline and field records and the table that holds them: row inserts and
 * removals, resizes, the cell-replace mark, spare book texts, track moves and copies that share
 * storage. Helpers fill rows with their own number and tracks with labels, so a value read later
 * shows where its row or track came from. Some expected results are written out as data rows;
 * others come from a second route, such as single inserts set against one group insert. Equality
 * checks cover the values, and isSharedWith checks cover whether storage is still shared.
 */
#include "common/test_main.h"
#include "model/plumo_field_info.h"
#include "model/plumo_time_table_info.h"

#include <functional>

using namespace vask;

namespace {

// Returns a reference into the inline's own storage, good only while that inline lives and stays
// unchanged. The frame must be an existing row.
const QString& ValueAt(const PLumoInlineInfo& inlineInfo, int frame) {
    return inlineInfo.komas.at(frame).Entry(0).values[0];
}

// An inline whose rows carry their own frame number, so moved rows can be recognised.
PLumoInlineInfo NumberedInline(int rows) {
    PLumoInlineInfo inlineInfo(1, rows);
    for (int f = 0; f < rows; ++f) {
        inlineInfo.SetCellValue(f, 0, 0, QString::number(f), 0, 0);
    }
    return inlineInfo;
}

PLumoTrackInfo NumberedTrack(int inlineCount, int rows) {
    PLumoTrackInfo track(inlineCount, {1, 1}, rows);
    for (int i = 0; i < inlineCount; ++i) {
        // Assigning replaces the whole inline, its hidden flag included, so the next line sets the
        // flag again by the constructor's rule: first inline shown, later ones hidden.
        track.inlines[i] = NumberedInline(rows);
        track.inlines[i].hidden = i > 0;
    }
    return track;
}

// Four ACTION-shaped tracks named t0..t3, each with its own book text, mark and coordinate kind.
PLumoFieldInfo LabelledField() {
    PLumoFieldInfo field;
    // Four tracks of one inline and ten rows. Two entries per row are needed because the loop
    // writes its value to entry 1.
    field.Build(4, 1, 10, {2, 0});
    for (int t = 0; t < 4; ++t) {
        field.SetTrackName(t, QStringLiteral("t%1").arg(t));
        field.SetBookTexts(t, {QStringLiteral("b%1").arg(t)});
        field.SetCellReplaceFrame(t, t);
        field.SetCameraCoordKind(t, t + 1);
        field.SetCellValue(t, 0, 5, 1, 0, QStringLiteral("v%1").arg(t), 0, 0);
    }
    return field;
}

// Names one change for each case of Write. A new value needs a case there and a row in
// fieldCopyIsIndependent_data, or it is not tried.
enum class FieldWrite {
    CellValue,
    Attention,
    Memo,
    TrackName,
    BookTexts,
    SpareBookTexts,
    Hidden,
    Mark,
    InsertTrack,
    RemoveTrack,
    MoveTrack,
    InsertKomas,
    RemoveKomas,
    RowCount,
    DummyResize,
};

// Applies one change to a field made by LabelledField. Each case must leave the field unequal to a
// new LabelledField, since fieldCopyIsIndependent checks that the written side did change.
void Write(PLumoFieldInfo& field, FieldWrite write) {
    switch (write) {
    case FieldWrite::CellValue:
        field.SetCellValue(2, 0, 3, 0, 0, QStringLiteral("7"), 0, 1);
        break;
    case FieldWrite::Attention:
        field.SetAttention(0, 0, 9, 1, true);
        break;
    case FieldWrite::Memo:
        // The memo is changed through the returned pointer, so storage shared with a copy must
        // already be separated when MutableMemo returns.
        field.MutableMemo(1, 0, 0, 0)->color = 4;
        break;
    case FieldWrite::TrackName:
        field.SetTrackName(3, QStringLiteral("X"));
        break;
    case FieldWrite::BookTexts:
        field.SetBookTexts(1, {QStringLiteral("new")});
        break;
    case FieldWrite::SpareBookTexts:
        // Index 4 equals the track count, so the texts go to the field's spare book texts and not
        // to a track.
        field.SetBookTexts(4, {QStringLiteral("spare")});
        break;
    case FieldWrite::Hidden:
        field.SetInlineHidden(0, 0, true);
        break;
    case FieldWrite::Mark:
        field.ClearCellReplaceFrame(2);
        break;
    case FieldWrite::InsertTrack:
        field.InsertTrack(1, 10);
        break;
    case FieldWrite::RemoveTrack:
        field.RemoveTrack(3);
        break;
    case FieldWrite::MoveTrack:
        field.MoveTrack(0, 2);
        break;
    case FieldWrite::InsertKomas:
        field.InsertKomas(2, 0, 0, 2);
        break;
    case FieldWrite::RemoveKomas:
        field.RemoveKomas(1, 0, 0, 1);
        break;
    case FieldWrite::RowCount:
        field.SetRowCount(12);
        break;
    case FieldWrite::DummyResize:
        field.ResizeDummyKomas(3, 2, 2, 2);
        break;
    }
}

} // namespace

// Lets the type be a column of test data. The macro has to stand outside any namespace, hence its
// place after the unnamed one.
Q_DECLARE_METATYPE(FieldWrite)
Q_DECLARE_METATYPE(std::function<void(PLumoFieldInfo&)>)

class TestTracksAndFields : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs these private slots in order, and runs a slot once for each row added by the
    // slot of the same name plus _data. The pair is matched by name, so rename both together.
    void trackConstructorHidesLaterInlines();
    void buildSharesEmptyRows();
    void insertKomasKeepLength();
    void removeKomasKeepLength();
    void setRowCountWorksAtTheEnd();
    void markAfterRemove_data();
    void markAfterRemove();
    void markAfterInsert_data();
    void markAfterInsert();
    void dummyResize_data();
    void dummyResize();
    void setRowCountClearsMarkPastTheEnd();
    void spareBookTexts();
    void moveTrack_data();
    void moveTrack();
    void fieldCopyIsIndependent_data();
    void fieldCopyIsIndependent();
    void inlineAndTrackCopiesAreIndependent();
    void readingACopyDoesNotDetach();
    void writeDetachesOnlyItsPath();
    void sharedTracksResizeAsEachAlone_data();
    void sharedTracksResizeAsEachAlone();
    void insertedTracksMatchSingleInserts_data();
    void insertedTracksMatchSingleInserts();
    void tracksTakenFromAnotherTableStayApart();
};

void TestTracksAndFields::trackConstructorHidesLaterInlines() {
    const PLumoTrackInfo track(2, {1, 1}, 192);
    QCOMPARE(track.inlines.size(), 2);
    QCOMPARE(track.inlines.at(0).hidden, false);
    QCOMPARE(track.inlines.at(1).hidden, true);
    QCOMPARE(track.inlines.at(1).RowCount(), 192);
    QCOMPARE(track.cellReplaceFrame, -1);
    QCOMPARE(track.cameraCoordKind, 0);
    QVERIFY(track.name.isEmpty());
    QVERIFY(track.bookTexts.isEmpty());
}

void TestTracksAndFields::buildSharesEmptyRows() {
    PLumoFieldInfo field;
    field.spareBookTexts = QStringList{QStringLiteral("old")};
    // The capacity list has two items but one inline is asked for, so the field keeps only the
    // first: {2, 0} becomes {2}.
    field.Build(7, 1, 192, {2, 0});
    QCOMPARE(field.TrackCount(), 7);
    QCOMPARE(field.inlineCount, 1);
    QCOMPARE(field.entryCapacities, QList<int>{2});
    QVERIFY(field.spareBookTexts.isEmpty());
    const PLumoInlineInfo& first = field.tracks.at(0).inlines.at(0);
    QCOMPARE(first.RowCount(), 192);
    QCOMPARE(first.komas.at(191).EntryCount(), 2);
    // A new field costs one row of entries, however many tracks and rows it has.
    QVERIFY(first.komas.isSharedWith(field.tracks.at(6).inlines.at(0).komas));
    // isSharedWith compares storage, not content: two separate but equal rows would fail here.
    QVERIFY(first.komas.at(0).entries.isSharedWith(first.komas.at(191).entries));
}

void TestTracksAndFields::insertKomasKeepLength() {
    PLumoInlineInfo inlineInfo = NumberedInline(150);
    // The row count is fixed, so a row r from 10 on lands on r + 3 only while that is below 150:
    // old row 146 lands on 149.
    inlineInfo.InsertKomasKeepLength(10, 3, 1);
    QCOMPARE(inlineInfo.RowCount(), 150);
    QCOMPARE(ValueAt(inlineInfo, 9), QStringLiteral("9"));
    for (int f = 10; f <= 12; ++f) {
        QVERIFY(ValueAt(inlineInfo, f).isEmpty());
    }
    QCOMPARE(ValueAt(inlineInfo, 13), QStringLiteral("10"));
    QCOMPARE(ValueAt(inlineInfo, 149), QStringLiteral("146")); // 147 to 149 are gone
}

void TestTracksAndFields::removeKomasKeepLength() {
    PLumoInlineInfo inlineInfo = NumberedInline(20);
    // Rows 5 to 7 go and later ones move up by three, so old row 8 becomes row 5 and old row 19
    // becomes row 16. Blank rows 17 to 19 keep the length at 20.
    inlineInfo.RemoveKomasKeepLength(5, 3, 1);
    QCOMPARE(inlineInfo.RowCount(), 20);
    QCOMPARE(ValueAt(inlineInfo, 4), QStringLiteral("4"));
    QCOMPARE(ValueAt(inlineInfo, 5), QStringLiteral("8"));
    QCOMPARE(ValueAt(inlineInfo, 16), QStringLiteral("19"));
    QVERIFY(ValueAt(inlineInfo, 17).isEmpty());
    QCOMPARE(inlineInfo.komas.at(19).EntryCount(), 1);
}

void TestTracksAndFields::setRowCountWorksAtTheEnd() {
    PLumoInlineInfo inlineInfo = NumberedInline(10);
    // Growing from 10 to 12 adds rows 10 and 11 with the entry count given first, here 2. The
    // later shrink cuts from the end.
    inlineInfo.SetRowCount(2, 12);
    QCOMPARE(inlineInfo.RowCount(), 12);
    QCOMPARE(ValueAt(inlineInfo, 9), QStringLiteral("9"));
    QCOMPARE(inlineInfo.komas.at(11).EntryCount(), 2);
    inlineInfo.SetRowCount(1, 4);
    QCOMPARE(inlineInfo.RowCount(), 4);
    QCOMPARE(ValueAt(inlineInfo, 3), QStringLiteral("3"));
}

// The mark is a row index that follows its row: 20 becomes 20 - 3 = 17, and a mark whose own row
// goes becomes -1. Both ends of the removed range have a case, as has the row right after it.
void TestTracksAndFields::markAfterRemove_data() {
    QTest::addColumn<int>("mark");
    QTest::addColumn<int>("expected");

    // Rows 5 to 7 are removed.
    QTest::newRow("mark inside the removed rows is cleared") << 6 << -1;
    QTest::newRow("mark on the last removed row is cleared") << 7 << -1;
    QTest::newRow("mark on the first removed row is cleared") << 5 << -1;
    QTest::newRow("mark after the rows moves up") << 20 << 17;
    QTest::newRow("mark right after the rows moves up") << 8 << 5;
    QTest::newRow("mark before the rows stays") << 3 << 3;
    QTest::newRow("no mark stays none") << -1 << -1;
}

void TestTracksAndFields::markAfterRemove() {
    QFETCH(int, mark);
    QFETCH(int, expected);

    PLumoTrackInfo track = NumberedTrack(1, 150);
    track.cellReplaceFrame = mark;
    track.RemoveKomas(0, 5, 3, 1);
    QCOMPARE(track.cellReplaceFrame, expected);
    QCOMPARE(track.inlines.at(0).RowCount(), 150);
    if (expected >= 0) {
        // Rows carry their original number, so when the mark goes from 20 to 17, row 17 must read
        // "20". This ties the mark to the moved content.
        QCOMPARE(ValueAt(track.inlines.at(0), expected), QString::number(mark));
    }
}

// An insertion at the mark's own row pushes the mark down with it: 10 becomes 13. Row 150 does not
// exist, so 146 + 3 = 149 is the last mark that survives.
void TestTracksAndFields::markAfterInsert_data() {
    QTest::addColumn<int>("mark");
    QTest::addColumn<int>("expected");

    // Three rows are inserted at row 10 of 150.
    QTest::newRow("mark before the insertion stays") << 9 << 9;
    QTest::newRow("mark at the insertion moves down") << 10 << 13;
    QTest::newRow("mark moves to the last row") << 146 << 149;
    QTest::newRow("mark pushed to the row count is cleared") << 147 << -1;
    QTest::newRow("mark pushed past the row count is cleared") << 149 << -1;
    QTest::newRow("no mark stays none") << -1 << -1;
}

void TestTracksAndFields::markAfterInsert() {
    QFETCH(int, mark);
    QFETCH(int, expected);

    PLumoTrackInfo track = NumberedTrack(1, 150);
    track.cellReplaceFrame = mark;
    track.InsertKomas(0, 10, 3, 1);
    QCOMPARE(track.cellReplaceFrame, expected);
    if (expected >= 0) {
        QCOMPARE(ValueAt(track.inlines.at(0), expected), QString::number(mark));
    }
}

// The mark shifts by the change in head rows: raising 24 to 30 turns 40 into 46, lowering it to 20
// gives 36. A change in foot rows does not shift it, but clears a mark past the new end.
void TestTracksAndFields::dummyResize_data() {
    QTest::addColumn<int>("inlineCount");
    QTest::addColumn<int>("newHead");
    QTest::addColumn<int>("newFoot");
    QTest::addColumn<int>("mark");
    QTest::addColumn<int>("expectedMark");

    // Every row starts with head 24, 144 frames and foot 24: 192 rows.
    QTest::newRow("head raised 24 to 30 moves the mark") << 1 << 30 << 24 << 40 << 46;
    // The mark belongs to the track, not to an inline. Shifting it once per inline would give 52
    // here.
    QTest::newRow("two inlines move the mark once") << 2 << 30 << 24 << 40 << 46;
    QTest::newRow("head lowered moves the mark up") << 1 << 20 << 24 << 40 << 36;
    QTest::newRow("two inlines, head lowered, moved once") << 2 << 20 << 24 << 40 << 36;
    QTest::newRow("mark in the cut head rows is cleared") << 1 << 20 << 24 << 2 << -1;
    QTest::newRow("mark on the first kept head row") << 2 << 20 << 24 << 4 << 0;
    QTest::newRow("foot lowered past the mark clears it") << 1 << 24 << 10 << 180 << -1;
    // 24 + 144 + 10 leaves 178 rows, so 177 is the last valid row and the 180 of the case above is
    // out of range.
    QTest::newRow("foot lowered before the mark keeps it") << 2 << 24 << 10 << 177 << 177;
    QTest::newRow("foot raised keeps the mark") << 1 << 24 << 30 << 191 << 191;
    QTest::newRow("both changed") << 2 << 30 << 0 << 100 << 106;
    QTest::newRow("no mark") << 2 << 30 << 0 << -1 << -1;
}

void TestTracksAndFields::dummyResize() {
    QFETCH(int, inlineCount);
    QFETCH(int, newHead);
    QFETCH(int, newFoot);
    QFETCH(int, mark);
    QFETCH(int, expectedMark);

    PLumoFieldInfo field;
    field.Build(1, inlineCount, 192, {1, 1});
    // The blank track is replaced by a numbered one of the same shape. The mark has to be set
    // after this, because the new track brings its own, which is -1.
    field.tracks[0] = NumberedTrack(inlineCount, 192);
    field.SetCellReplaceFrame(0, mark);
    // The order is new head, old head, new foot, old foot.
    field.ResizeDummyKomas(newHead, 24, newFoot, 24);

    const PLumoTrackInfo& track = field.tracks.at(0);
    QCOMPARE(track.cellReplaceFrame, expectedMark);
    for (const PLumoInlineInfo& inlineInfo : track.inlines) {
        QCOMPARE(inlineInfo.RowCount(), newHead + 144 + newFoot);
        // Frame 24 (the first frame of the cut) stays the first frame after the head rows.
        QCOMPARE(ValueAt(inlineInfo, newHead), QStringLiteral("24"));
    }
    if (expectedMark >= 0) {
        QCOMPARE(ValueAt(track.inlines.at(0), expectedMark), QString::number(mark));
    }
}

void TestTracksAndFields::setRowCountClearsMarkPastTheEnd() {
    PLumoTrackInfo track = NumberedTrack(2, 192);
    track.cellReplaceFrame = 185;
    track.SetRowCount(2, {1, 1}, 180);
    QCOMPARE(track.cellReplaceFrame, -1);
    QCOMPARE(track.inlines.at(1).RowCount(), 180);
    track.cellReplaceFrame = 179;
    track.SetRowCount(2, {1, 1}, 200);
    QCOMPARE(track.cellReplaceFrame, 179);
}

void TestTracksAndFields::spareBookTexts() {
    PLumoFieldInfo field = LabelledField();
    // Removing the last track keeps its book texts as the field's spare ones. BookTexts answers
    // with them for an index at or past the track count, so 3 and 10 give the same.
    field.RemoveTrack(3);
    QCOMPARE(field.TrackCount(), 3);
    QCOMPARE(field.BookTexts(3), QStringList{QStringLiteral("b3")});
    QCOMPARE(field.BookTexts(10), QStringList{QStringLiteral("b3")});

    PLumoFieldInfo elsewhere = field;
    elsewhere.InsertTrack(1, 10);
    QVERIFY(elsewhere.tracks.at(1).bookTexts.isEmpty());
    QCOMPARE(elsewhere.spareBookTexts, QStringList{QStringLiteral("b3")});

    // With three tracks, index 3 is the end. A track added there takes over the spare texts and
    // leaves them empty, while the one added at index 1 above got none.
    field.InsertTrack(3, 10);
    QCOMPARE(field.tracks.at(3).bookTexts, QStringList{QStringLiteral("b3")});
    QVERIFY(field.spareBookTexts.isEmpty());

    // Removing a track that is not the last keeps the spare texts as they are.
    field.SetBookTexts(4, {QStringLiteral("s")});
    field.RemoveTrack(0);
    QCOMPARE(field.spareBookTexts, QStringList{QStringLiteral("s")});
}

// The order column lists, by final position, the index each track had before. The target is the
// position after the move, so moving 1 to 2 swaps the two middle tracks.
void TestTracksAndFields::moveTrack_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("order");

    QTest::newRow("0 to 3") << 0 << 3 << QList<int>{1, 2, 3, 0};
    QTest::newRow("3 to 0") << 3 << 0 << QList<int>{3, 0, 1, 2};
    QTest::newRow("1 to 2") << 1 << 2 << QList<int>{0, 2, 1, 3};
    QTest::newRow("same place") << 2 << 2 << QList<int>{0, 1, 2, 3};
}

void TestTracksAndFields::moveTrack() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, order);

    PLumoFieldInfo field = LabelledField();
    field.MoveTrack(from, to);
    for (int position = 0; position < 4; ++position) {
        const int t = order.at(position);
        const PLumoTrackInfo& track = field.tracks.at(position);
        QCOMPARE(track.name, QStringLiteral("t%1").arg(t));
        QCOMPARE(track.bookTexts, QStringList{QStringLiteral("b%1").arg(t)});
        QCOMPARE(track.cellReplaceFrame, t);
        QCOMPARE(track.cameraCoordKind, t + 1);
        QCOMPARE(track.inlines.at(0).komas.at(5).Entry(1).values[0], QStringLiteral("v%1").arg(t));
    }
}

void TestTracksAndFields::fieldCopyIsIndependent_data() {
    QTest::addColumn<FieldWrite>("write");
    QTest::addColumn<bool>("writeCopy");

    const QList<QPair<const char*, FieldWrite>> writes = {
        {"cell value", FieldWrite::CellValue},
        {"attention", FieldWrite::Attention},
        {"memo", FieldWrite::Memo},
        {"track name", FieldWrite::TrackName},
        {"book texts", FieldWrite::BookTexts},
        {"spare book texts", FieldWrite::SpareBookTexts},
        {"inline hidden", FieldWrite::Hidden},
        {"cell-replace mark", FieldWrite::Mark},
        {"insert track", FieldWrite::InsertTrack},
        {"remove track", FieldWrite::RemoveTrack},
        {"move track", FieldWrite::MoveTrack},
        {"insert rows", FieldWrite::InsertKomas},
        {"remove rows", FieldWrite::RemoveKomas},
        {"row count", FieldWrite::RowCount},
        {"dummy resize", FieldWrite::DummyResize},
    };
    for (const auto& write : writes) {
        QTest::addRow("%s, copy written", write.first) << write.second << true;
        QTest::addRow("%s, original written", write.first) << write.second << false;
    }
}

void TestTracksAndFields::fieldCopyIsIndependent() {
    QFETCH(FieldWrite, write);
    QFETCH(bool, writeCopy);

    PLumoFieldInfo original = LabelledField();
    PLumoFieldInfo copy = original;
    PLumoFieldInfo& written = writeCopy ? copy : original;
    const PLumoFieldInfo& untouched = writeCopy ? original : copy;
    Write(written, write);

    // Compares with a field built anew, not with the other one of the pair: a write leaking
    // through shared storage could change both alike, and they would still be equal.
    QCOMPARE(untouched, LabelledField());
    // Guards against a write that did nothing, which would let the check above pass without proof.
    QVERIFY(written != LabelledField());
}

void TestTracksAndFields::inlineAndTrackCopiesAreIndependent() {
    const PLumoInlineInfo inlineOriginal = NumberedInline(5);
    PLumoInlineInfo inlineCopy = inlineOriginal;
    inlineCopy.SetCellValue(2, 0, 0, QStringLiteral("x"), 0, 0);
    inlineCopy.InsertKomasKeepLength(0, 1, 1);
    QCOMPARE(inlineOriginal, NumberedInline(5));

    PLumoTrackInfo trackOriginal = NumberedTrack(2, 5);
    const PLumoTrackInfo trackCopy = trackOriginal;
    trackOriginal.SetCellValue(1, 4, 0, 0, QStringLiteral("y"), 0, 0);
    trackOriginal.SetInlineHidden(1, false);
    QCOMPARE(trackCopy, NumberedTrack(2, 5));

    PLumoTrackInfo a = NumberedTrack(1, 3);
    PLumoTrackInfo b = a;
    PLumoTrackInfo c;
    c.name = QStringLiteral("c");
    // Before the swap b shares its storage with a. Exchanging b with c must hand the rows to c and
    // leave a alone.
    b.Swap(c);
    QCOMPARE(a, NumberedTrack(1, 3));
    QCOMPARE(b.name, QStringLiteral("c"));
    QCOMPARE(c, NumberedTrack(1, 3));
}

void TestTracksAndFields::readingACopyDoesNotDetach() {
    // Both fields are const, so the reads use const access. A non-const operator[] on a shared Qt
    // container would detach it and break the sharing checked at the end.
    const PLumoFieldInfo original = LabelledField();
    const PLumoFieldInfo copy = original;
    QCOMPARE(copy.tracks.at(2).inlines.at(0).komas.at(5).Entry(1).values[0], QStringLiteral("v2"));
    QCOMPARE(copy.BookTexts(1), QStringList{QStringLiteral("b1")});
    QVERIFY(copy.tracks.isSharedWith(original.tracks));
    QVERIFY(copy.tracks.at(2).inlines.isSharedWith(original.tracks.at(2).inlines));
}

void TestTracksAndFields::writeDetachesOnlyItsPath() {
    const PLumoFieldInfo original = LabelledField();
    PLumoFieldInfo copy = original;
    // Writing one cell of track 2, row 7 has to separate the track list, the rows of that track
    // and the entries of row 7, while track 1 and row 6 must stay shared.
    copy.SetCellValue(2, 0, 7, 0, 0, QStringLiteral("z"), 0, 0);

    QVERIFY(!copy.tracks.isSharedWith(original.tracks));
    // Tracks and rows off the written path still share their storage with the original.
    QVERIFY(copy.tracks.at(1).inlines.isSharedWith(original.tracks.at(1).inlines));
    const PLumoKomaRows& copyRows = copy.tracks.at(2).inlines.at(0).komas;
    const PLumoKomaRows& originalRows = original.tracks.at(2).inlines.at(0).komas;
    QVERIFY(!copyRows.isSharedWith(originalRows));
    QVERIFY(copyRows.at(6).entries.isSharedWith(originalRows.at(6).entries));
    QVERIFY(!copyRows.at(7).entries.isSharedWith(originalRows.at(7).entries));
}

void TestTracksAndFields::sharedTracksResizeAsEachAlone_data() {
    QTest::addColumn<std::function<void(PLumoFieldInfo&)>>("change");
    QTest::newRow("rows grow past a chunk")
        << std::function<void(PLumoFieldInfo&)>([](PLumoFieldInfo& field) { field.SetRowCount(700); });
    // Only rows 0 to 2 remain, so the marks on 4 and 260 lose their rows, while the value in row 2
    // sits in the last row kept.
    QTest::newRow("rows shrink below the mark")
        << std::function<void(PLumoFieldInfo&)>([](PLumoFieldInfo& field) { field.SetRowCount(3); });
    // The head grows by 3 and the foot loses 2, so 300 rows become 301 and the marks on 4 and 260
    // move to 7 and 263.
    QTest::newRow("head grows, foot shrinks")
        << std::function<void(PLumoFieldInfo&)>([](PLumoFieldInfo& field) { field.ResizeDummyKomas(27, 24, 22, 24); });
    QTest::newRow("head shrinks past the mark")
        << std::function<void(PLumoFieldInfo&)>([](PLumoFieldInfo& field) { field.ResizeDummyKomas(20, 24, 24, 24); });
}

// Tracks built as copies of one share their rows; a change of every track must still leave each
// track as the same change leaves it alone: a mark set without a write shares the rows but moves
// with its own track, and a written track keeps its values.
void TestTracksAndFields::sharedTracksResizeAsEachAlone() {
    QFETCH(std::function<void(PLumoFieldInfo&)>, change);
    PLumoFieldInfo field;
    field.Build(5, 2, 300, {1, 1});
    // Tracks 1 and 4 come to differ from the blank ones by their mark, and track 2 by a value in
    // its second inline. Tracks 0 and 3 stay blank.
    field.SetCellReplaceFrame(1, 4);
    field.SetCellValue(2, 1, 2, 0, 0, QStringLiteral("7"), 0, 0);
    field.SetCellReplaceFrame(4, 260);
    QVector<PLumoTrackInfo> alone;
    for (const PLumoTrackInfo& track : std::as_const(field.tracks)) {
        // Copying the field keeps its other settings, and only the track list is cut down to one
        // track. These results must be taken before the whole field is changed below.
        PLumoFieldInfo single = field;
        single.tracks = {track};
        change(single);
        alone.append(single.tracks.at(0));
    }
    change(field);
    for (int t = 0; t < 5; ++t)
        QVERIFY2(field.tracks.at(t) == alone.at(t), qPrintable(QStringLiteral("track %1").arg(t)));
    // The blank tracks still share one storage after the change.
    QVERIFY(field.tracks.at(0).inlines.isSharedWith(field.tracks.at(3).inlines));
}

// The table starts with 7 tracks in this field, so 7 is the end and 20 lies past it. The expected
// result is whatever four single inserts give, so none is listed here.
void TestTracksAndFields::insertedTracksMatchSingleInserts_data() {
    QTest::addColumn<int>("at");
    QTest::addColumn<bool>("renumber");
    QTest::newRow("at the end, taking the spare book texts") << 7 << false;
    QTest::newRow("past the end") << 20 << false;
    QTest::newRow("in the middle") << 3 << false;
    QTest::newRow("first") << 0 << false;
    QTest::newRow("in the middle, renumbered") << 3 << true;
}

void TestTracksAndFields::insertedTracksMatchSingleInserts() {
    QFETCH(int, at);
    QFETCH(bool, renumber);
    PLumoTimeTableInfo together(QStringLiteral("t"), 0, 24, 24, false);
    together.SetDuration(20, 0);
    together.fields[ActionFieldId].SetTrackName(2, QStringLiteral("own"));
    together.fields[ActionFieldId].SetBookTexts(together.TrackCount(ActionFieldId), {QStringLiteral("spare")});
    together.fields[ActionFieldId].SetCellValue(6, 0, 30, 0, 0, QStringLiteral("5"), 0, 0);
    PLumoTimeTableInfo oneByOne = together;
    const int rows = together.RowCount();
    together.InsertTracks(ActionFieldId, at, 4, rows, renumber, false);
    // The index rises by one each time so the new tracks follow one another: single inserts at 3,
    // 4, 5 and 6 fill the same places as a group of four at 3.
    for (int i = 0; i < 4; ++i)
        oneByOne.InsertTrack(ActionFieldId, at + i, rows, renumber, false);
    QCOMPARE(together.TrackCount(ActionFieldId), 11);
    // Runs to 11, one past the last track, so the final pass compares the spare book texts, which
    // have no track name beside them.
    for (int track = 0; track <= 11; ++track) {
        if (track < 11)
            QCOMPARE(together.TrackName(ActionFieldId, track), oneByOne.TrackName(ActionFieldId, track));
        QCOMPARE(together.BookTexts(ActionFieldId, track), oneByOne.BookTexts(ActionFieldId, track));
    }
    QVERIFY(together == oneByOne);
    QCOMPARE(together.layout.ColumnCount(), oneByOne.layout.ColumnCount());
}

// A table given another's tracks shares their storage: its layout follows the new tracks, and a
// write to either table leaves the other as it was.
void TestTracksAndFields::tracksTakenFromAnotherTableStayApart() {
    PLumoTimeTableInfo source(QStringLiteral("s"), 0, 24, 24, false);
    source.InsertTracks(CellFieldId, 7, 3, source.RowCount(), false, false);
    source.fields[CellFieldId].SetTrackName(9, QStringLiteral("last"));
    source.fields[CellFieldId].SetCellValue(8, 1, 30, 0, 0, QStringLiteral("5"), 0, 0);
    const PLumoTimeTableInfo sourceBefore = source;
    PLumoTimeTableInfo target(QStringLiteral("t"), 0, 24, 24, false);

    target.SetTracks(CellFieldId, source.Field(CellFieldId).tracks);
    QCOMPARE(target.TrackCount(CellFieldId), 10);
    QCOMPARE(target.layout.ColumnCount(), source.layout.ColumnCount());
    QVERIFY(target.Field(CellFieldId).tracks.isSharedWith(source.Field(CellFieldId).tracks));

    // This is the cell that holds "5" in source, so a write into the shared storage would change
    // just that value there.
    target.fields[CellFieldId].SetCellValue(8, 1, 30, 0, 0, QStringLiteral("6"), 0, 0);
    target.fields[CellFieldId].SetTrackName(9, QStringLiteral("own"));
    QVERIFY(source == sourceBefore);
    QCOMPARE(target.CellValue(CellFieldId, 8, 1, 30, 0, 0), QStringLiteral("6"));

    const PLumoTimeTableInfo targetBefore = target;
    source.fields[CellFieldId].SetCellValue(0, 0, 40, 0, 0, QStringLiteral("7"), 0, 0);
    QVERIFY(target == targetBefore);
}

// The class carries Q_OBJECT inside a .cpp file, so its moc output is included after the class
// definition. Without that include the meta-object code would be missing at link time.
LUMO_TEST_MAIN(TestTracksAndFields)
#include "tst_tracks_and_fields.moc"
