// ACTION timing copied into the empty CELL tracks of the same names, on a real grid.

#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/text/text_catalogue.h"
#include "model/time_sheet_settings.h"
#include "settings/application_texts.h"
#include "timetable/conv_action_to_cell.h"
#include "typing_test_support.h"

using namespace application;
using gridtest::ScopedSetting;
using gridtest::TypingGrid;

namespace {

// Cells from frame 30 on as space-separated tokens: "." empty, "o" and "*" the ticks, "x" the
// null cell; anything else is a drawing name.
QString Token(const QString& text) {
    // clang-format off
    static const QHash<QString, QString> tokens = {
        {".", QString()}, {"o", vask::Tick1Token}, {"*", vask::Tick2Token}, {"x", vask::NullCellToken},
    };
    // clang-format on
    return tokens.value(text, text);
}

constexpr int FirstFrame = 30;

// A "." writes an empty cell, but an empty text has no tokens and writes nothing at all, so a
// track given as "" keeps what it holds.
void Write(vask::LumoDocument& document, int fieldId, int track, const QString& cells) {
    const QStringList tokens = cells.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < tokens.size(); ++i)
        document.SetCellValue(fieldId, track, 0, FirstFrame + i, 0, 0, Token(tokens.at(i)), 0, 0);
}

// The drawing column of CELL track `track` from frame 30 in the same form, up to its last value;
// a value before frame 30 shows as "!".
QString CellTrack(const vask::LumoDocument& document, int track) {
    QStringList cells;
    // Stays -1 when the track has no value, and the result is then the empty string.
    int last = -1;
    for (int frame = 0; frame < document.RowCount(); ++frame) {
        QString value = document.CellValue(vask::CellFieldId, track, 0, frame, 0, 0);
        if (frame < FirstFrame) {
            if (!value.isEmpty())
                return QStringLiteral("!");
            continue;
        }
        if (value == vask::NullCellToken)
            value = QStringLiteral("x");
        // The size before the append is the index of this cell. For values in frames 30 and 32 it
        // ends at 2, so three cells are kept, "1 . 2", and the empty rest of the column is
        // dropped.
        if (!value.isEmpty())
            last = cells.size();
        cells.append(value.isEmpty() ? QStringLiteral(".") : value);
    }
    return QStringList(cells.mid(0, last + 1)).join(QLatin1Char(' '));
}

// Tracks beyond the given names become other2, other3 and so on in both fields, so they match each
// other by name. The tests write nothing into those ACTION tracks, and the CELL tracks beside them
// must therefore stay empty.
void NameTracks(vask::LumoDocument& document, int fieldId, const QStringList& names) {
    for (int track = 0; track < document.TrackCount(fieldId); ++track)
        document.SetTrackName(fieldId, track, names.value(track, QStringLiteral("other%1").arg(track)));
}

} // namespace

// Three ways in are tested: the editor's conversion of all tracks, its conversion of the selected
// ones, and the view's commands, which also report what was left. Each data row gets a grid of its
// own through init and cleanup.
class TestConvActionToCell : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void convertAll_data();
    void convertAll();
    void convertSelected_data();
    void convertSelected();
    void commandNamesTheLayersItLeft_data();
    void commandNamesTheLayersItLeft();

private:
    QScopedPointer<TypingGrid> grid;
};

// The application texts are registered and the language set to English because the last test
// compares whole messages with English literals.
void TestConvActionToCell::initTestCase() {
    gridtest::InitPreferences(QStringLiteral("ConvActionToCellTest"), gridtest::GridShortcuts(),
                              gridtest::TypingSettings());
    gridtest::InitTypingTexts();
    RegisterApplicationTexts();
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
}

void TestConvActionToCell::init() {
    grid.reset(new TypingGrid);
}

void TestConvActionToCell::cleanup() {
    grid.reset();
}

// Two ACTION tracks with their timing, the CELL track names and what the CELL tracks hold before;
// the CELL tracks afterwards, separated by "|".
void TestConvActionToCell::convertAll_data() {
    QTest::addColumn<QStringList>("actionNames");
    QTest::addColumn<QStringList>("cellNames");
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<QString>("cellBefore");
    QTest::addColumn<QString>("cells");
    const QStringList actions = {"A", "B"};
    // Track A holds "1 . o o 5 . * 5 x". Drawings are numbered in order of first appearance: 1
    // becomes 1, the two ticks become 2 and 3, 5 becomes 4, the other tick 5. The second 5 is the
    // same drawing and gets 4 again, and the null cell stays. In track B, 5 and 7 become 1 and 2.
    QTest::newRow("numbers with the ticks resolved") << actions << QStringList{"a", "b"} << false << ""
                                                     << "1 . 2 3 4 . 5 4 x|1 . 2";
    // The CELL names are swapped, and so are the results: the name decides where a track goes, not
    // its position.
    QTest::newRow("matched in another order") << actions << QStringList{"b", "a"} << false << ""
                                              << "1 . 2|1 . 2 3 4 . 5 4 x";
    QTest::newRow("upper-case CELL names") << actions << QStringList{"A", "B"} << true << ""
                                           << "1 . 2 3 4 . 5 4 x|1 . 2";
    // The same names as in the case before with the setting off: the ACTION name A then looks for
    // a lower-case a, and CELL has none.
    QTest::newRow("case folding matches A with a only when CELL shows lower case")
        << actions << QStringList{"A", "B"} << false << ""
        << "|";
    // One value anywhere keeps the whole CELL track as it was, while the other track is still
    // converted.
    QTest::newRow("a CELL track holding one value is kept") << actions << QStringList{"a", "b"} << false << "9"
                                                            << "9|1 . 2";
    QTest::newRow("without a CELL track of the name") << actions << QStringList{"c", "b"} << false << ""
                                                      << "|1 . 2";
    // One layer read row by row across both tracks: the 7 of the second closes the run 5 o 7,
    // whose reverse gives the in-between of 7 o 5 on the first track its number 3 again.
    QTest::newRow("the second A goes to the second a") << QStringList{"A", "A"} << QStringList{"a", "a"} << false << ""
                                                       << "1 . 3 3 2 . 5 2 x|2 . 4";
    // The names do have their counterparts in CELL, so it is the ACTION name itself that keeps
    // these tracks out.
    QTest::newRow("acting notes are no drawings")
        << QStringList{"ACT", "B_ACT"} << QStringList{"act", "b_act"} << false << ""
        << "|";
}

void TestConvActionToCell::convertAll() {
    QFETCH(QStringList, actionNames);
    QFETCH(QStringList, cellNames);
    QFETCH(bool, upperCase);
    QFETCH(QString, cellBefore);
    QFETCH(QString, cells);
    // Declared before the names and cells are written and in force until the function returns, so
    // the conversion runs under it.
    ScopedSetting setting(vask::AppIsUppercaseTrackNamesInCell, upperCase);
    vask::LumoDocument& document = grid->Document();
    NameTracks(document, vask::ActionFieldId, actionNames);
    NameTracks(document, vask::CellFieldId, cellNames);
    Write(document, vask::ActionFieldId, 0, QStringLiteral("1 . o o 5 . * 5 x"));
    // With both tracks named A, frame 30 gives 1 and 5 the numbers 1 and 2, frame 32 gives the
    // tick 3 and the 7 number 4, and the later "*" gets 5. That is why the second track reads "2 .
    // 4" there and "1 . 2" when it is numbered alone.
    Write(document, vask::ActionFieldId, 1, QStringLiteral("5 . 7"));
    Write(document, vask::CellFieldId, 0, cellBefore);
    // The current sheet and table are noted so that the test can show the conversion leaves the
    // user where they were.
    const int sheet = document.CurrentTimeSheetIndex();
    const int table = document.CurrentTimeTableIndex();
    // Called on the editor, which is the conversion without the message; the last test goes
    // through the view to get both.
    grid->view->Editor()->ConvertAllActionToCell();
    QCOMPARE(CellTrack(document, 0) + QLatin1Char('|') + CellTrack(document, 1), cells);
    // The CELL tracks past the two named ones must not have received anything.
    for (int track = 2; track < document.TrackCount(vask::CellFieldId); ++track)
        QCOMPARE(CellTrack(document, track), QString());
    QCOMPARE(document.CurrentTimeSheetIndex(), sheet);
    QCOMPARE(document.CurrentTimeTableIndex(), table);
}

// ACTION tracks A, B and C with CELL tracks a, b and c; the selection by (ACTION track, frame).
void TestConvActionToCell::convertSelected_data() {
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("cells");
    // Frame 40 is empty in track B, yet its whole timing from frame 30 is converted: a selected
    // cell picks its track and does not limit the frames.
    QTest::newRow("one track") << "1:40"
                               << "|1 . 2|";
    // Two cells of the same track count as that track once.
    QTest::newRow("two frames of one track") << "0:35 0:40"
                                             << "1 . 2||";
    // Track B lies between the two selected ones and has timing and a matching CELL track, but
    // stays unconverted because it is not selected itself.
    QTest::newRow("two tracks") << "0:31 2:31"
                                << "1 . 2||1";
    QTest::newRow("no ACTION column") << "-1:31"
                                      << "||";
    QTest::newRow("nothing selected") << ""
                                      << "||";
}

void TestConvActionToCell::convertSelected() {
    QFETCH(QString, selection);
    QFETCH(QString, cells);
    vask::LumoDocument& document = grid->Document();
    NameTracks(document, vask::ActionFieldId, {"A", "B", "C"});
    NameTracks(document, vask::CellFieldId, {"a", "b", "c"});
    Write(document, vask::ActionFieldId, 0, QStringLiteral("1 . 2"));
    Write(document, vask::ActionFieldId, 1, QStringLiteral("5 . 7"));
    Write(document, vask::ActionFieldId, 2, QStringLiteral("8"));
    // Names and cells were written straight into the document, so the view is reloaded before it
    // is asked for indexes.
    grid->view->ReloadTimeTable();
    grid->view->clearSelection();
    QItemSelection selected;
    for (const QString& item : selection.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int track = item.section(QLatin1Char(':'), 0, 0).toInt();
        const int frame = item.section(QLatin1Char(':'), 1, 1).toInt();
        // Track -1: the CAMERA column.
        const int column = track < 0 ? grid->Column(vask::CameraFieldId) : grid->Column(vask::ActionFieldId, track);
        const QModelIndex index = grid->view->CellIndex(column, frame);
        selected.select(index, index);
    }
    // The selection was cleared above, so adding leaves exactly the cells of this case, or none
    // when its text is empty.
    grid->view->selectionModel()->select(selected, QItemSelectionModel::Select);
    grid->view->Editor()->ConvertActionToCell();
    QCOMPARE(CellTrack(document, 0) + QLatin1Char('|') + CellTrack(document, 1) + QLatin1Char('|') +
                 CellTrack(document, 2),
             cells);
}

// The grid's two commands, as the Tools menu runs them, on ACTION tracks A to D and CELL tracks of
// the given names and contents (each "|"-separated); the CELL tracks afterwards and the message
// that names the layers left ("" for none). The selection is of ACTION tracks, -1 the CAMERA column.
void TestConvActionToCell::commandNamesTheLayersItLeft_data() {
    // Four tracks are described per case, with "|" between them, so an empty part is an empty
    // track. "9||x|" fills the first and third CELL tracks and leaves the second and fourth empty.
    QTest::addColumn<bool>("selectionOnly");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("actionCells");
    QTest::addColumn<QString>("cellNames");
    QTest::addColumn<QString>("cellBefore");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("message");
    // Layers A, B and C have drawings and D has none. Converted, they read "1 . 2", "1 . 2" and
    // "1", since each layer is numbered from 1.
    const QString timing = QStringLiteral("1 . 2|5 . 7|8|");
    // A message is a heading and then one line for each reason, with the layer names listed before
    // the reason. The heading depends on whether at least one layer was converted.
    const QString some = QStringLiteral("Some layers were not converted.\n");
    const QString nothing = QStringLiteral("Nothing was converted.\n");
    const QString filled = QStringLiteral(": the CELL layer already holds cells");
    const QString unmatched = QStringLiteral(": no CELL layer of that name");
    // clang-format off
    QTest::newRow("all converted, an empty ACTION layer is not named")
        << false << "" << timing << "a|b|c|x" << "|||" << "1 . 2|1 . 2|1|" << "";
    // D has no drawings, so nothing was lost by leaving its CELL layer alone, and no message
    // appears.
    QTest::newRow("an empty ACTION layer beside a filled CELL layer is not named")
        << false << "" << timing << "a|b|c|d" << "|||. 4" << "1 . 2|1 . 2|1|. 4" << "";
    // The third CELL layer holds a single null cell, and that already counts as filled.
    QTest::newRow("some left as filled")
        << false << "" << timing << "a|b|c|d" << "9||x|" << "9|1 . 2|x|" << some + "A, C" + filled;
    QTest::newRow("some left for want of a CELL layer of the name")
        << false << "" << "1 . 2|5 . 7|8|3" << "a|b|x|y" << "|||" << "1 . 2|1 . 2||" << some + "C, D" + unmatched;
    // With both reasons present the filled layers come first, so D is listed before C despite the
    // track order.
    QTest::newRow("some left for each reason")
        << false << "" << "1 . 2|5 . 7|8|3" << "a|b|x|d" << "|||9" << "1 . 2|1 . 2||9"
        << some + "D" + filled + "\nC" + unmatched;
    // The value in the second CELL layer is in frame 31, where B has no drawing. The layer is kept
    // all the same, as any cell in it counts and not just an overlap.
    QTest::newRow("nothing converted")
        << false << "" << "1 . 2|5 . 7|8|3" << "a|b|x|y" << "9|. 9||" << "9|. 9||"
        << nothing + "A, B" + filled + "\nC, D" + unmatched;
    // The filled CELL layer is not given as the reason here, because there were no drawings to put
    // into it.
    QTest::newRow("nothing to convert")
        << false << "" << "|||" << "a|b|x|d" << "|||9" << "|||9"
        << nothing + "The ACTION layers hold no drawings to convert.";
    // The CELL layer of A is filled, but A is not selected, so it is not reported.
    QTest::newRow("selected layer converted")
        << true << "1" << timing << "a|b|c|d" << "9|||" << "9|1 . 2||" << "";
    QTest::newRow("selected layer left as filled")
        << true << "0" << timing << "a|b|c|d" << "9|||" << "9|||" << nothing + "A" + filled;
    QTest::newRow("one of two selected layers without its CELL layer")
        << true << "0 2" << timing << "a|b|x|d" << "|||" << "1 . 2|||" << some + "C" + unmatched;
    // An empty layer is passed over silently when others are converted; when it is all there is,
    // the command says that there was nothing to convert.
    QTest::newRow("selected empty layer")
        << true << "3" << timing << "a|b|c|d" << "|||" << "|||" << nothing + "The ACTION layers hold no drawings to convert.";
    // The selected cell is in the CAMERA column. This gets its own text, different from that for a
    // selected ACTION layer without drawings.
    QTest::newRow("no ACTION layer selected")
        << true << "-1" << timing << "a|b|c|d" << "|||" << "|||" << nothing + "No ACTION layer is selected.";
    // clang-format on
}

void TestConvActionToCell::commandNamesTheLayersItLeft() {
    QFETCH(bool, selectionOnly);
    QFETCH(QString, selection);
    QFETCH(QString, actionCells);
    QFETCH(QString, cellNames);
    QFETCH(QString, cellBefore);
    QFETCH(QString, cells);
    QFETCH(QString, message);
    vask::LumoDocument& document = grid->Document();
    NameTracks(document, vask::ActionFieldId, {"A", "B", "C", "D"});
    NameTracks(document, vask::CellFieldId, cellNames.split(QLatin1Char('|')));
    for (int track = 0; track < 4; ++track) {
        // Takes the part with the number of the track. Empty parts are kept in the count, so
        // "||x|" gives the x to track 2.
        Write(document, vask::ActionFieldId, track, actionCells.section(QLatin1Char('|'), track, track));
        Write(document, vask::CellFieldId, track, cellBefore.section(QLatin1Char('|'), track, track));
    }
    grid->view->ReloadTimeTable();
    grid->view->clearSelection();
    QItemSelection selected;
    for (const QString& item : selection.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int track = item.toInt();
        const int column = track < 0 ? grid->Column(vask::CameraFieldId) : grid->Column(vask::ActionFieldId, track);
        const QModelIndex index = grid->view->CellIndex(column, FirstFrame);
        selected.select(index, index);
    }
    grid->view->selectionModel()->select(selected, QItemSelectionModel::Select);

    // Has to exist before the command runs, as it can record just the boxes shown while it is
    // there.
    lumotest::MessageBoxRecorder boxes;
    if (selectionOnly)
        grid->view->ConvertActionToCell();
    else
        grid->view->ConvertAllActionToCell();
    QStringList after;
    for (int track = 0; track < 4; ++track)
        after.append(CellTrack(document, track));
    QCOMPARE(after.join(QLatin1Char('|')), cells);
    for (int track = 4; track < document.TrackCount(vask::CellFieldId); ++track)
        QCOMPARE(CellTrack(document, track), QString());
    // A case without a message demands that no box was shown at all, and the checks on the last
    // box are left out because there is none.
    if (message.isEmpty()) {
        QCOMPARE(boxes.Count(), 0);
        return;
    }
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastText(), message);
    // The title is the menu text of the command that was run, so the two commands can be told
    // apart in their messages.
    QCOMPARE(boxes.LastTitle(), vask::Tr(selectionOnly ? QStringLiteral("MenuConvertActionToCell")
                                                       : QStringLiteral("MenuConvertAllActionToCell")));
    QCOMPARE(boxes.Requests().last().icon, vask::MessageIcon::Information);
}

LUMO_TEST_MAIN(TestConvActionToCell)
#include "tst_conv_action_to_cell.moc"
