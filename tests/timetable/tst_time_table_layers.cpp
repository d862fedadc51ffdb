// The layer commands of the grid on a real view: hiding and showing layers, sub-columns and the
// CELL field, renaming a layer through its dialog, selecting a layer, and the memo editing hooks
// that freeze the grid.

#include "clipboard_test_support.h"
#include "common/event_queue.h"
#include "common/test_main.h"
#include "core/windows/pwindow_manager.h"
#include "dialog_answer.h"
#include "paint/time_table_memo_manager.h"
#include "timetable/layer_name_edit_dialog.h"
#include "timetable/time_table_header.h"
#include "timetable/time_table_model.h"

#include <QComboBox>
#include <QLineEdit>

using namespace application;
using gridtest::ClipboardGrid;
using gridtest::CommitCount;
using gridtest::DialogAnswer;
using gridtest::ScopedSetting;

namespace {

// The cast gives null for another header class. The tests emit signals through the result without
// a check, so the view must carry a TimeTableHeader.
TimeTableHeader* Header(const ClipboardGrid& grid) {
    return qobject_cast<TimeTableHeader*>(grid.view->horizontalHeader());
}

// "t<track>" for every shown main column of the field and "t<track>.<inline>" for shown sub-columns.
QString ShownColumns(const ClipboardGrid& grid, int fieldId) {
    // Goes through the tracks, then the sub-columns of each, so the text is in track order no
    // matter in which order columns were hidden.
    const vask::LumoDocument& document = grid.Document();
    QStringList shown;
    for (int track = 0; track < document.TrackCount(fieldId); ++track) {
        for (int inlineIndex = 0; inlineIndex < vask::InlineCounts.value(fieldId); ++inlineIndex) {
            const int column = document.ColumnOf(fieldId, track, inlineIndex);
            // A mismatch comes back as a message in place of the list. Compared with an expected
            // list it fails, and the test output then names the track and sub-column.
            const bool hidden = grid.view->isColumnHidden(column);
            // The view and the document keep the flag together.
            if (hidden != document.IsInlineHidden(fieldId, track, inlineIndex))
                return QStringLiteral("view and document differ at %1.%2").arg(track).arg(inlineIndex);
            // Sub-column 0 is the main column and gets no suffix. Track 1 of CELL adds "t1" and
            // "t1.1" while both its columns are shown, and "t1" alone once the sub-column is
            // hidden.
            if (!hidden)
                shown.append(QStringLiteral("t%1").arg(track) +
                             (inlineIndex ? QStringLiteral(".%1").arg(inlineIndex) : QString()));
        }
    }
    return shown.join(QLatin1Char(' '));
}

// Answers the rename dialog by typing the keys into its box and pressing OK (or cancelling).
DialogAnswer<LayerNameEditDialog>* AnswerRename(const QString& keys, bool accept = true) {
    // The lambda copies keys and accept because the dialog opens after this function has returned.
    // The caller owns the returned object and must keep it until the dialog has been answered.
    return new DialogAnswer<LayerNameEditDialog>([keys, accept](LayerNameEditDialog* dialog) {
        auto* box = dialog->findChild<QComboBox*>();
        QVERIFY(box && box->lineEdit());
        // The present text is deleted first so that the keys make up the whole name. They are sent
        // as key events, so they pass through the line edit's input handling as a user's typing
        // does.
        box->lineEdit()->selectAll();
        box->lineEdit()->del();
        QTest::keyClicks(box->lineEdit(), keys);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}

} // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so each row
// works on its own ClipboardGrid. Preferences and texts are set up once for the whole class; a
// test that needs another setting holds a ScopedSetting while it runs.
class TestTimeTableLayers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hideAllKeepsFirstAndLastTracks_data();
    void hideAllKeepsFirstAndLastTracks();
    void hideSelectedSkipsEndTracks();
    void showSelected_data();
    void showSelected();
    void showAllWhileCellFieldHidden();
    void subColumnToggle_data();
    void subColumnToggle();
    void visibilitySurvivesReload();
    void selectLayerKeepsFrame();
    void rename_data();
    void rename();
    void renameOnlyForActionAndCell();
    void memoEditingFreezesGrid();

private:
    // Filled by init() and emptied by cleanup(), so it is null outside a running test.
    QScopedPointer<ClipboardGrid> grid;
};

void TestTimeTableLayers::initTestCase() {
    QMap<QString, vask::PrefEntry> settings = gridtest::TypingSettings();
    // The typing settings do not have to carry this key, so it is added here before the
    // preferences are set up. rename() switches it for each row.
    settings.insert(QStringLiteral("AppIsUppercaseTrackNamesInCell"), {true, QMetaType::Bool, true});
    gridtest::InitPreferences(QStringLiteral("TimeTableLayersTest"), gridtest::GridShortcuts(), settings);
    gridtest::InitTypingTexts();
    vask::PWindowManager::Instance().SetAreaType(vask::PWindowManager::SingleWindowArea);
    // Each key gets a Japanese and an English text.
    vask::TextCatalogue& catalogue = vask::TextCatalogue::Instance();
    catalogue.Add(QStringLiteral("ChangeLayerName"), QStringLiteral("レイヤー名変更"), QStringLiteral("Rename layer"));
    catalogue.Add(QStringLiteral("LayerName"), QStringLiteral("レイヤー名"), QStringLiteral("Layer name"));
}

void TestTimeTableLayers::init() {
    grid.reset(new ClipboardGrid);
}

void TestTimeTableLayers::cleanup() {
    // Destroyed here and not left to the next init(): reset(new ClipboardGrid) builds the new grid
    // before it deletes the old one, so two grids would exist at once.
    grid.reset();
}

// The tracks column is the number of tracks left before the command runs. With three, track 1 is
// the only one between the ends; with two, each track is an end and nothing is left to hide.
void TestTimeTableLayers::hideAllKeepsFirstAndLastTracks_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<int>("tracks");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ACTION A, B, C: B hidden") << int(vask::ActionFieldId) << 3 << "t0 t2";
    // The expected text has no "t0.1" or "t2.1": the end tracks keep their main column but lose
    // the sub-column.
    QTest::newRow("CELL: the sub-columns of A and C hidden") << int(vask::CellFieldId) << 3 << "t0 t2";
    QTest::newRow("SOUND with two tracks: both stay") << int(vask::SoundFieldId) << 2 << "t0 t1";
}

void TestTimeTableLayers::hideAllKeepsFirstAndLastTracks() {
    QFETCH(int, fieldId);
    QFETCH(int, tracks);
    QFETCH(QString, shown);
    // Removes from the end and reads the count again each time, since the last index moves down.
    // ACTION goes from seven tracks to three by removing 6, 5, 4 and 3. The loop can only shrink a
    // field, so a row must not ask for more tracks than the fixture has.
    while (grid->Document().TrackCount(fieldId) > tracks)
        grid->view->RemoveTrack(fieldId, grid->Document().TrackCount(fieldId) - 1, false);
    // Brings the view in line with the shortened document before anything is hidden.
    grid->view->ReloadTimeTable();
    grid->view->HideAllLayers();
    QCOMPARE(ShownColumns(*grid, fieldId), shown);
    // The cursor ends at the same cell in every row, whichever field is being checked.
    QCOMPARE(grid->view->currentIndex().column(), 0);
    QCOMPARE(grid->view->currentIndex().row(), 24);
}

void TestTimeTableLayers::hideSelectedSkipsEndTracks() {
    // Only first-track main columns selected: nothing hides, the cursor still moves to the first
    // shown column at or after the last selected one, at the first selected frame.
    const int action = grid->Column(vask::ActionFieldId, 0);
    const int cell = grid->Column(vask::CellFieldId, 0);
    // The two cells lie on different frames so that the checks can tell the sources apart: the
    // column must come from the last selected column, CELL, and the row from the first selected
    // frame, 30 and not 31.
    grid->view->SelectIndexes(grid->view->CellIndex(action, 30),
                              {grid->view->CellIndex(action, 30), grid->view->CellIndex(cell, 31)});
    const QString before = ShownColumns(*grid, vask::CellFieldId);
    grid->view->HideSelectedLayers();
    QCOMPARE(ShownColumns(*grid, vask::CellFieldId), before);
    QCOMPARE(grid->view->currentIndex().column(), cell);
    QCOMPARE(grid->view->currentIndex().row(), 30);

    // A middle track hides, and the cursor goes on to the next shown column.
    const int middle = grid->Column(vask::ActionFieldId, 2);
    // Continues on the same grid. Track 2 lies between the end tracks, so this time the command
    // has something to hide.
    grid->view->SelectIndexes(grid->view->CellIndex(middle, 28), {grid->view->CellIndex(middle, 28)});
    grid->view->HideSelectedLayers();
    QVERIFY(grid->view->isColumnHidden(middle));
    // ACTION has one column per track, so the next shown column is the main column of track 3.
    QCOMPARE(grid->view->currentIndex().column(), grid->Column(vask::ActionFieldId, 3));
}

// A selection reaches from its first to its last column. Selecting tracks 1 and 4 spans 1 to 4, so
// hidden tracks 2 and 3 come back while 5, outside the span, stays hidden.
void TestTimeTableLayers::showSelected_data() {
    QTest::addColumn<QList<int>>("hide");
    QTest::addColumn<QList<int>>("select");
    QTest::addColumn<QString>("shown");
    // ACTION tracks (seven); hidden and selected main columns are given by track.
    QTest::newRow("hidden inside a selection revealed")
        << QList<int>{2, 3, 5} << QList<int>{1, 4} << "t0 t1 t2 t3 t4 t6";
    // The span is 2 to 4; tracks 1 and 5 lie just outside it on either side.
    QTest::newRow("hidden outside a selection stay") << QList<int>{1, 5} << QList<int>{2, 4} << "t0 t2 t3 t4 t6";
    // A single column spans nothing but itself, so track 2 stays hidden although it is directly
    // left of the selected track 3.
    QTest::newRow("one column with a shown one left of it: nothing")
        << QList<int>{2} << QList<int>{3} << "t0 t1 t3 t4 t5 t6";
}

void TestTimeTableLayers::showSelected() {
    QFETCH(QList<int>, hide);
    QFETCH(QList<int>, select);
    QFETCH(QString, shown);
    // Hides through the real command, one track at a time. The rows may only list tracks 1 to 5,
    // because the command skips the end tracks 0 and 6.
    for (int track : hide) {
        const int column = grid->Column(vask::ActionFieldId, track);
        grid->view->SelectIndexes(grid->view->CellIndex(column, 30), {grid->view->CellIndex(column, 30)});
        grid->view->HideSelectedLayers();
    }
    QList<QModelIndex> indexes;
    for (int track : select)
        indexes.append(grid->view->CellIndex(grid->Column(vask::ActionFieldId, track), 30));
    // The first index also becomes the current cell, so the select list of a row must not be
    // empty.
    grid->view->SelectIndexes(indexes.first(), indexes);
    grid->view->ShowSelectedLayers();
    QCOMPARE(ShownColumns(*grid, vask::ActionFieldId), shown);
}

void TestTimeTableLayers::showAllWhileCellFieldHidden() {
    // Stays in force until the end of the function, so the setting is on for HideCellFields() and
    // still on when ShowAllLayers() runs.
    ScopedSetting hideCell(QStringLiteral("AppIsHideCellField"), true);
    grid->view->HideCellFields();
    grid->view->ShowAllLayers();
    // Show all must not bring the CELL field back. With no column shown, ShownColumns joins an
    // empty list, and QString compares an empty and a null string as equal.
    QCOMPARE(ShownColumns(*grid, vask::CellFieldId), QString());
    QCOMPARE(ShownColumns(*grid, vask::ActionFieldId), QStringLiteral("t0 t1 t2 t3 t4 t5 t6"));
}

// afterOne and afterTwo are what is shown of track 1 after the first and the second signal, both
// sent for the same column.
void TestTimeTableLayers::subColumnToggle_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<int>("clickedInline");
    QTest::addColumn<QString>("afterOne");
    QTest::addColumn<QString>("afterTwo");
    // The fixture shows every CELL sub-column; track 1 is clicked.
    QTest::newRow("CELL main column toggles") << int(vask::CellFieldId) << 0 << "t1"
                                              << "t1 t1.1";
    // By the second signal the named column is already hidden, and it stays so. In these rows it
    // is the main column that brings a sub-column back.
    QTest::newRow("CELL sub-column hides") << int(vask::CellFieldId) << 1 << "t1"
                                           << "t1";
    QTest::newRow("ACTION has no sub-columns") << int(vask::ActionFieldId) << 0 << "t1"
                                               << "t1";
}

void TestTimeTableLayers::subColumnToggle() {
    QFETCH(int, fieldId);
    QFETCH(int, clickedInline);
    QFETCH(QString, afterOne);
    QFETCH(QString, afterTwo);
    // Cuts the list down to track 1. The dot in "t1." keeps a track such as "t10" out. A mismatch
    // message from ShownColumns contains no such item, so it becomes an empty string and fails
    // against every row.
    auto trackOne = [&] {
        QStringList items;
        for (const QString& item : ShownColumns(*grid, fieldId).split(QLatin1Char(' '))) {
            if (item == QLatin1String("t1") || item.startsWith(QLatin1String("t1.")))
                items.append(item);
        }
        return items.join(QLatin1Char(' '));
    };
    // Hiding a column does not renumber the others, so one lookup serves both signals.
    const int column = grid->Column(fieldId, 1, clickedInline);
    emit Header(*grid)->ShowHideAfterFirstInlineSignal(column);
    QCOMPARE(trackOne(), afterOne);
    emit Header(*grid)->ShowHideAfterFirstInlineSignal(column);
    QCOMPARE(trackOne(), afterTwo);
}

// Hides in two ways, an ACTION track by the layer command and a CELL sub-column by the header
// signal, and expects the same columns after a reload.
void TestTimeTableLayers::visibilitySurvivesReload() {
    const int middle = grid->Column(vask::ActionFieldId, 3);
    grid->view->SelectIndexes(grid->view->CellIndex(middle, 30), {grid->view->CellIndex(middle, 30)});
    grid->view->HideSelectedLayers();
    emit Header(*grid)->ShowHideAfterFirstInlineSignal(grid->Column(vask::CellFieldId, 2, 1));
    const QString action = ShownColumns(*grid, vask::ActionFieldId);
    const QString cell = ShownColumns(*grid, vask::CellFieldId);
    // The view is rebuilt from the document, which holds the flags.
    grid->view->ReloadTimeTable();
    QCOMPARE(ShownColumns(*grid, vask::ActionFieldId), action);
    QCOMPARE(ShownColumns(*grid, vask::CellFieldId), cell);
    // Equal lists alone would also result if nothing had been hidden, so this makes sure the track
    // really was.
    QVERIFY(!action.contains(QLatin1String("t3")));
}

void TestTimeTableLayers::selectLayerKeepsFrame() {
    const int cell = grid->Column(vask::CellFieldId, 1);
    grid->view->SelectRange(grid->view->CellIndex(cell, 40), cell, cell, 40, 40);
    // No "Ret" follows the digit, so the entry is still open when the layer is selected. The
    // signal has to finish it before the selection changes.
    grid->Type("5");
    emit Header(*grid)->SelectLayerKomasSignal(cell);
    const QItemSelectionModel* selection = grid->view->selectionModel();
    // The first and last row stand for the whole height of the column, and the unselected
    // neighbour on the left shows that the selection did not spread. The cursor stays on frame 40
    // and does not jump to the top.
    QVERIFY(selection->isSelected(grid->view->CellIndex(cell, 0)));
    QVERIFY(selection->isSelected(grid->view->CellIndex(cell, grid->Document().RowCount() - 1)));
    QVERIFY(!selection->isSelected(grid->view->CellIndex(cell - 1, 40)));
    QCOMPARE(grid->view->currentIndex().row(), 40);
    // The typed value was finished first.
    QCOMPARE(grid->Document().CellValueAtColumn(cell, 40, 0, 0), QStringLiteral("5"));
}

// actionName and cellName are the names of track 2 in both fields after the dialog has closed,
// whichever of the two was renamed.
void TestTimeTableLayers::rename_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("cellName");
    QTest::addColumn<bool>("upperCaseCell");
    // Track 2 of both fields starts as "C" and "C". The CELL twin takes the name as CELL shows an
    // ACTION name: upper-case names in lower case unless CELL names are upper case.
    QTest::newRow("ACTION B, lower-case CELL: twin b") << int(vask::ActionFieldId) << "B" << true << "B"
                                                       << "b" << false;
    QTest::newRow("ACTION B, upper-case CELL: twin B") << int(vask::ActionFieldId) << "B" << true << "B"
                                                       << "B" << true;
    // The setting only leaves upper-case names as they are; it does not raise a lower-case one, so
    // "b" stays "b" in CELL.
    QTest::newRow("ACTION b: twin b") << int(vask::ActionFieldId) << "b" << true << "b"
                                      << "b" << true;
    // The twin is updated in one direction, from ACTION to CELL.
    QTest::newRow("CELL leaves ACTION alone") << int(vask::CellFieldId) << "x" << true << "C"
                                              << "x" << false;
    // Eight keys are typed and the last two, "GH", are dropped. The twin gets the shortened name
    // as well.
    QTest::newRow("at most six characters") << int(vask::ActionFieldId) << "ABCDEFGH" << true << "ABCDEF"
                                            << "ABCDEF" << true;
    QTest::newRow("cancelled: nothing changes") << int(vask::ActionFieldId) << "q" << false << "C"
                                                << "C" << true;
}

void TestTimeTableLayers::rename() {
    QFETCH(int, fieldId);
    QFETCH(QString, keys);
    QFETCH(bool, accept);
    QFETCH(QString, actionName);
    QFETCH(QString, cellName);
    QFETCH(bool, upperCaseCell);
    ScopedSetting upper(QStringLiteral("AppIsUppercaseTrackNamesInCell"), upperCaseCell);
    vask::LumoDocument& document = grid->Document();
    // Both names are set directly and committed as a step of their own. Without that commit, the
    // Undo() further down could take these names back together with the rename.
    document.SetTrackName(vask::ActionFieldId, 2, QStringLiteral("C"));
    document.SetTrackName(vask::CellFieldId, 2, QStringLiteral("C"));
    DocumentHolder::CommitEdit();
    // Read after the commit above, so that the difference counts the rename alone.
    const int commits = CommitCount();
    // Must exist before the signal is sent: the dialog is opened, answered and closed while the
    // emit runs, which is why Seen() can be checked on the next line.
    QScopedPointer<DialogAnswer<LayerNameEditDialog>> answer(AnswerRename(keys, accept));
    emit Header(*grid)->ChangeLayerNameSignal(grid->Column(fieldId, 2));
    QCOMPARE(answer->Seen(), 1);
    QCOMPARE(document.TrackName(vask::ActionFieldId, 2), actionName);
    QCOMPARE(document.TrackName(vask::CellFieldId, 2), cellName);
    // Renaming an ACTION track changes two names but is still one commit. A cancelled dialog makes
    // none.
    QCOMPARE(CommitCount() - commits, accept ? 1 : 0);
    if (accept) {
        // The history takes the name given to the renamed field, not the twin's: for ACTION "B"
        // with lower-case CELL names it holds "B" and not "b".
        const QString given = fieldId == vask::ActionFieldId ? actionName : cellName;
        QCOMPARE(vask::PPrefInfo::Instance().InputHistory(QStringLiteral("InputHistoryLayerName")).value(0), given);
        // The name is an undo step of the time table.
        document.Undo();
        QCOMPARE(document.TrackName(fieldId, 2), QStringLiteral("C"));
    }
}

void TestTimeTableLayers::renameOnlyForActionAndCell() {
    for (int fieldId : {vask::SoundFieldId, vask::CameraFieldId}) {
        QScopedPointer<DialogAnswer<LayerNameEditDialog>> answer(AnswerRename(QStringLiteral("z")));
        emit Header(*grid)->ChangeLayerNameSignal(grid->Column(fieldId, 0));
        // Lets queued events run, so that a dialog opened with a delay would be seen too. Checking
        // straight after the emit could pass too early.
        QVERIFY(lumotest::WaitForQueuedEvents());
        QCOMPARE(answer->Seen(), 0);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
}

// While a memo is edited the grid is frozen; afterwards the cell that was current is current
// again, even after scrolling, and the drawing is one undo step of the table.
void TestTimeTableLayers::memoEditingFreezesGrid() {
    const int cell = grid->Column(vask::CellFieldId, 1);
    // This cell, CELL track 1 at frame 50, gets the memo and must be current again at the end.
    grid->view->SetCurrentCellAndScroll(cell, 50);
    auto* model = qobject_cast<TimeTableModel*>(grid->view->model());
    QVERIFY(model != nullptr);
    // With nothing edited, the memo commands do nothing.
    QVERIFY(!grid->view->UndoMemo());
    QVERIFY(!grid->view->RedoMemo());

    // A cell without a memo has nothing to draw on: the grid stays as it is.
    grid->view->StartMemoEditing();
    QVERIFY(!grid->view->IsMemoEditing());
    QVERIFY(!model->IsLocked());
    // Puts a memo on the current cell: field, track 1, sub-column 0, frame 50. Without it the next
    // StartMemoEditing() would do nothing, like the one before.
    grid->view->MemoManager()->CreateMemoPixmap(vask::CellFieldId, 1, 0, 50, 80, 15, 0, 0);

    grid->view->StartMemoEditing();
    QVERIFY(grid->view->IsMemoEditing());
    QVERIFY(model->IsLocked());
    QVERIFY(!grid->view->currentIndex().isValid());
    QCOMPARE(grid->view->contextMenuPolicy(), Qt::NoContextMenu);
    // The model's index() takes the row first, while the view's CellIndex() takes the column
    // first.
    QCOMPARE(model->flags(model->index(50, cell)), Qt::NoItemFlags);
    // The background colour is the edited memo's own.
    QCOMPARE(grid->view->ActiveMemoColorType(), 0);
    grid->view->OnSetTimeTableMemoColorType(3);
    QCOMPARE(grid->view->ActiveMemoColorType(), 3);
    // Keys go to the memo, not the grid.
    grid->Type("7 Ret");
    // The same keys enter "7" at the end of the test, so it is the freeze that keeps the cell
    // empty here.
    QCOMPARE(grid->Document().CellValueAtColumn(cell, 50, 0, 0), QString());

    // Moves far from frame 50, so the cell has to be restored from what was remembered and not
    // from what is in view.
    grid->view->verticalScrollBar()->setValue(grid->view->verticalScrollBar()->maximum());
    // Read just before finishing, so the one commit expected below belongs to FinishMemoEditing().
    const int commits = CommitCount();
    grid->view->FinishMemoEditing();
    QVERIFY(!grid->view->IsMemoEditing());
    QVERIFY(!model->IsLocked());
    QCOMPARE(grid->view->contextMenuPolicy(), Qt::CustomContextMenu);
    QCOMPARE(grid->view->currentIndex(), grid->view->CellIndex(cell, 50));
    QCOMPARE(CommitCount() - commits, 1);
    // -1 means that no memo is being edited.
    QCOMPARE(grid->view->ActiveMemoColorType(), -1);
    // The colour chosen during editing has reached the document's memo.
    QCOMPARE(grid->Document().CellMemo(vask::CellFieldId, 1, 0, 50, 0)->color, 3);
    // Typing reaches the grid again.
    grid->Type("7 Ret");
    // No cell is selected in between: the keys land here because finishing made this cell current
    // again.
    QCOMPARE(grid->Document().CellValueAtColumn(cell, 50, 0, 0), QStringLiteral("7"));
}

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included after it for
// the test to link.
LUMO_TEST_MAIN(TestTimeTableLayers)
#include "tst_time_table_layers.moc"
