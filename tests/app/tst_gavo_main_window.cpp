/*
 * Runs the application's main window through its start, title, geometry, drag and drop, closing,
 * hand-over from a second start, deferred initialisation, splitter and menu row. Most tests build
 * a window on the stack, with or without a start path, act on it by calls or events, and then read
 * the outcome from the current document, the LumoApp widgets or the recorded message boxes.
 * Document, preferences and widgets are reached through global accessors, so one test could leak
 * into the next: init resets the preferences before each data row, and cleanup resets the document
 * after it. Fixtures come from the data folder; files that need another name are copied into a
 * temporary directory first.
 */
#include "app/advertisement_widget.h"
#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/main_window_geometry.h"
#include "app/outside_files.h"
#include "app/time_table_tab.h"
#include "common/event_queue.h"
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/dialogs/pdialog_base.h"
#include "core/platform/pinstance_channel.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "header/header_view.h"
#include "main_window_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_memo_info.h"
#include "model/symbol_tokens.h"
#include "paint/time_table_memo.h"
#include "settings/application_preferences.h"
#include "settings/application_texts.h"
#include "settings/pref_keys.h"
#include "timetable/time_table_view.h"

#include <QAction>
#include <QDir>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTemporaryDir>
#include <QUrl>

#include <atomic>
#include <memory>
#include <thread>

using application::GavoDigitalTimeSheet;
using application::LumoApp;
using application::OutsideFileKind;
using vask::PPrefInfo;

namespace {

// QFINDTESTDATA returns an empty string, with a warning, when the file is not found. An empty path
// means a new sheet to the window, so a lost fixture shows up as wrong table names and not as a
// load error.
QString Fixture(const QString& name) {
    return QFINDTESTDATA(QStringLiteral("data/") + name);
}

// Asks for the current document afresh at each call, so the names are right also after a load or a
// drop has changed the document.
QStringList TableNames() {
    return application::CurrentDocument()->TimeTableNames();
}

} // namespace

// QTest calls the private slots by name: a slot ending in _data fills the rows for the test of the
// same name, and init and cleanup run around every row, not just once for each test.
class TestGavoMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstStartGeometry();
    void titleFollowsTheLanguage();
    void startFile_data();
    void startFile();
    void memoFarOffItsCellOpens();
    void outsideFileKinds_data();
    void outsideFileKinds();
    void dragAcceptance_data();
    void dragAcceptance();
    void dropsOpenTheFirstFileOnly();
    void droppedFileOfNoKindChangesNothing();
    void droppedRemapWithoutSelectionIsRefused();
    void closeAsksAboutChanges_data();
    void closeAsksAboutChanges();
    void handedOverFile_data();
    void handedOverFile();
    void deferredInitialisationRunsOnce();
    void splitterKeepsItsTotal();
    void widthChangesOnlyByTheUser_data();
    void widthChangesOnlyByTheUser();
    void newsLineLeavesTheMenuTitlesFree_data();
    void newsLineLeavesTheMenuTitlesFree();

private:
    // Replaced in init for every row; replacing it deletes the former directory with its files, so
    // a copy made under one name cannot meet a copy from an earlier row.
    std::unique_ptr<QTemporaryDir> dir;
};

// Runs once before the first test. The texts have to be registered before a window is built or
// vask::Tr is compared with what a box shows.
void TestGavoMainWindow::initTestCase() {
    vask::RegisterSymbolTexts();
    application::RegisterApplicationTexts();
}

void TestGavoMainWindow::init() {
    // A first start every time: no app.ini, so no saved geometry.
    ResetApplicationPreferencesForTest();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

// Runs after the test function has returned, also when a check made it return early. A window that
// is local to the test is therefore already destroyed when the document is reset, and the data
// directory is removed last, so that settings saved by this row are not found by the next.
void TestGavoMainWindow::cleanup() {
    application::DocumentHolder::ResetDocument();
    QDir(PPrefInfo::Instance().DataDir()).removeRecursively();
}

// The expected width is the 900 pixels of content plus what the style adds around it. With a
// scroll bar of 16, margins of 9 and frames of 1, it is 900 + 16 + 18 + 2 = 936. The height leaves
// 120 pixels of the available screen free, so 1080 gives 960, starting at 60.
void TestGavoMainWindow::firstStartGeometry() {
    GavoDigitalTimeSheet window{QString()};
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QStyle* style = window.style();
    const int width = 900 + style->pixelMetric(QStyle::PM_ScrollBarExtent) +
                      2 * style->pixelMetric(QStyle::PM_LayoutLeftMargin) +
                      2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    QCOMPARE(application::StandardWindowWidth(style), width);
    QCOMPARE(window.geometry().width(), width);
    QCOMPARE(window.geometry().height(), available.height() - 120);
    QCOMPARE(window.geometry().top(), 60);
    // QRect centres are whole numbers, so an odd difference between screen and window width may
    // shift the centre by one pixel.
    QVERIFY(qAbs(window.geometry().center().x() - available.center().x()) <= 1);
}

// Each title is checked after Retranslate, which applies the new language to a window that already
// exists; the second switch shows that it works more than once.
void TestGavoMainWindow::titleFollowsTheLanguage() {
    GavoDigitalTimeSheet window{QString()};
    vask::TextCatalogue& catalogue = vask::TextCatalogue::Instance();
    catalogue.SetLanguage(vask::TextCatalogue::Japanese);
    window.Retranslate();
    QCOMPARE(window.windowTitle(), QStringLiteral("ガボアニメーション デジタルタイムシート v3.8.0"));
    catalogue.SetLanguage(vask::TextCatalogue::English);
    window.Retranslate();
    QCOMPARE(window.windowTitle(), QStringLiteral("Gavo Animation Digital Exposure Sheet v3.8.0"));
}

void TestGavoMainWindow::startFile_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<bool>("modified");
    QTest::newRow("no path: a new sheet") << QString() << QStringList{"sheet1"} << false;
    QTest::newRow("native project") << Fixture("cut_dropped.lumo") << QStringList{"dropped"} << false;
    QTest::newRow("painting program's data") << Fixture("handed_over.xdts") << QStringList{"Painted"} << false;
    // Only the ending of this path is used: startFile replaces it with a real copy in the
    // temporary directory.
    QTest::newRow("other suffix: a new sheet, the file unread")
        << Fixture("cut_dropped.lumo") + ".bak" << QStringList{"sheet1"} << false;
}

void TestGavoMainWindow::startFile() {
    QFETCH(QString, path);
    QFETCH(QStringList, tables);
    QFETCH(bool, modified);
    // The copy holds a good project, the same one that opens as "dropped" under its own name.
    // Getting "sheet1" here therefore shows that the suffix alone kept it from being read.
    if (path.endsWith(QLatin1String(".bak"))) {
        QVERIFY(QFile::copy(Fixture("cut_dropped.lumo"), dir->filePath("cut.lumo.bak")));
        path = dir->filePath("cut.lumo.bak");
    }
    GavoDigitalTimeSheet window(path);
    QCOMPARE(TableNames(), tables);
    QCOMPARE(application::CurrentDocument()->IsModified(), modified);
    QVERIFY(LumoApp::Instance().TimeTableViewWidget()->isEnabled());
}

// A project whose cell memo lies past any int from its cell opens; the offset reads as far as a
// grid reaches, and the memo is placed off the grid without overflow.
void TestGavoMainWindow::memoFarOffItsCellOpens() {
    GavoDigitalTimeSheet window(Fixture("memo_far_off_its_cell.lumo"));
    QCOMPARE(TableNames(), QStringList{"far"});
    const vask::PLumoMemoInfo* memo = application::CurrentDocument()->CellMemo(vask::CellFieldId, 0, 0, 24, 0);
    QVERIFY(memo != nullptr);
    QCOMPARE(memo->layers.size(), 1);
    // The stored offset is larger than the limit, and reading brings it down to exactly
    // MaxMemoOffset instead of refusing the memo or the project.
    QCOMPARE(memo->offsetY, vask::MaxMemoOffset);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The deferred start-up rebuilds the memos: the canvas is looked for once it has run.
    application::TimeTableView* grid = LumoApp::Instance().TimeTableViewWidget();
    const auto* canvas = grid->findChild<application::TimeTableMemo*>();
    QVERIFY(canvas != nullptr);
    QVERIFY(!canvas->geometry().intersects(grid->rect()));
}

// The rows fix two rules: the suffix is compared with its case, so "LUMO" is of no kind, and only
// the part after the last dot of the file name counts. A dot in a folder name does no harm, and
// "cut.lumo.bak" is no project. The kinds travel as int, so the enum needs no metatype.
void TestGavoMainWindow::outsideFileKinds_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    QTest::newRow("lumo") << "/a/cut.lumo" << int(OutsideFileKind::Project);
    QTest::newRow("LUMO") << "/a/cut.LUMO" << int(OutsideFileKind::None);
    QTest::newRow("xdts") << "/a/b.c/animation.xdts" << int(OutsideFileKind::ClipStudioData);
    QTest::newRow("Xdts") << "/a/animation.Xdts" << int(OutsideFileKind::None);
    QTest::newRow("sxf") << "/a/sheet.sxf" << int(OutsideFileKind::Sxf);
    QTest::newRow("txt") << "/a/remap.txt" << int(OutsideFileKind::Remap);
    QTest::newRow("png") << "/a/image.png" << int(OutsideFileKind::None);
    QTest::newRow("no suffix") << "/a/lumo" << int(OutsideFileKind::None);
    QTest::newRow("double suffix") << "/a/cut.lumo.bak" << int(OutsideFileKind::None);
}

void TestGavoMainWindow::outsideFileKinds() {
    QFETCH(QString, path);
    QFETCH(int, kind);
    QCOMPARE(int(application::OutsideFileKindOf(path)), kind);
}

void TestGavoMainWindow::dragAcceptance_data() {
    QTest::addColumn<bool>("files");
    QTest::addColumn<bool>("memoEditing");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("files") << true << false << true;
    QTest::newRow("files while a memo is drawn on") << true << true << false;
    QTest::newRow("text only") << false << false << false;
}

// Both kinds of data name the same file, but only a URL makes it a file drag; the bare text
// "cut.lumo" must be refused. An open memo refuses even real files.
void TestGavoMainWindow::dragAcceptance() {
    QFETCH(bool, files);
    QFETCH(bool, memoEditing);
    QFETCH(bool, accepted);
    QMimeData data;
    if (files) {
        data.setUrls({QUrl::fromLocalFile("/a/cut.lumo")});
    } else {
        data.setText("cut.lumo");
    }
    QCOMPARE(application::AcceptsFileDrag(data, memoEditing), accepted);
}

// The names expected are those of the tables inside the first file. Had a later file been opened
// too, or instead, "dropped" or "Painted" would be among them.
void TestGavoMainWindow::dropsOpenTheFirstFileOnly() {
    GavoDigitalTimeSheet window{QString()};
    DropFiles(&window, {Fixture("cut_second.lumo"), Fixture("cut_dropped.lumo"), Fixture("handed_over.xdts")});
    QCOMPARE(TableNames(), (QStringList{"second", "third"}));
    const application::TimeTableTab* tabs = LumoApp::Instance().TimeTableTabWidget();
    // Two tables give three tabs: the table tabs come first, in the document's order, so index 1
    // is the second table, and one more tab follows them.
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(1), QStringLiteral("third"));
}

void TestGavoMainWindow::droppedFileOfNoKindChangesNothing() {
    GavoDigitalTimeSheet window{QString()};
    // The content is a valid project, so only the upper-case suffix can be the reason that nothing
    // opens.
    QVERIFY(QFile::copy(Fixture("cut_dropped.lumo"), dir->filePath("CUT.LUMO")));
    DropFiles(&window, {dir->filePath("CUT.LUMO")});
    QCOMPARE(TableNames(), QStringList{"sheet1"});
    QVERIFY(!application::CurrentDocument()->IsModified());

    QMimeData noFiles;
    noFiles.setText("cut.lumo");
    // Sent straight to the window with no drag enter before it, so the drop handler itself has to
    // cope with data that holds no URLs. The event does not own the mime data, which must outlive
    // it.
    QDropEvent drop(QPoint(10, 10), Qt::CopyAction, &noFiles, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    QCOMPARE(TableNames(), QStringList{"sheet1"});
}

// The file holds no remap data at all, yet the one box expected is about the selection: that check
// comes before any complaint about the content.
void TestGavoMainWindow::droppedRemapWithoutSelectionIsRefused() {
    GavoDigitalTimeSheet window{QString()};
    QVERIFY(QFile::copy(Fixture("cut_dropped.lumo"), dir->filePath("remap.txt")));
    // A new sheet starts on an ACTION cell; the dialogue is no layer a remap file can fill.
    application::TimeTableView* view = LumoApp::Instance().TimeTableViewWidget();
    view->SetCurrentCell(application::CurrentDocument()->FirstColumnOfField(vask::SoundFieldId), 30);
    lumotest::MessageBoxRecorder boxes;
    DropFiles(&window, {dir->filePath("remap.txt")});
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastText(), vask::Tr("MsgSelectActionOrCel"));
    QVERIFY(!application::CurrentDocument()->IsModified());
}

// An empty savePath leaves the file dialog without an answer, which stands for cancelling it. The
// first row answers Cancel although no box is expected: if the window did ask, it would stay open
// and the row would fail. A failed save counts two boxes, the question and one more after it.
void TestGavoMainWindow::closeAsksAboutChanges_data() {
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("savePath");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("boxes");
    QTest::newRow("nothing modified") << false << int(vask::CancelButton) << QString() << true << 0;
    QTest::newRow("no: closes unsaved") << true << int(vask::NoButtonAnswer) << QString() << true << 1;
    QTest::newRow("cancel: stays") << true << int(vask::CancelButton) << QString() << false << 1;
    QTest::newRow("yes, saved: closes") << true << int(vask::YesButton) << "saved.lumo" << true << 1;
    QTest::newRow("yes, dialog cancelled: stays") << true << int(vask::YesButton) << QString() << false << 1;
    QTest::newRow("yes, save failed: stays")
        << true << int(vask::YesButton) << "no such folder/saved.lumo" << false << 2;
}

void TestGavoMainWindow::closeAsksAboutChanges() {
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(QString, savePath);
    QFETCH(bool, closes);
    QFETCH(int, boxes);
    GavoDigitalTimeSheet window{QString()};
    window.show();
    // The document counts as modified once the edit is committed; the new name also serves as the
    // mark by which the kept work is recognised at the end.
    if (modified) {
        application::CurrentDocument()->SetTimeTableName(QStringLiteral("edited"));
        application::DocumentHolder::CommitEdit();
    }
    QCOMPARE(application::CurrentDocument()->IsModified(), modified);
    lumotest::MessageBoxRecorder recorder(answer);
    lumotest::FileDialogAnswers dialogs;
    if (!savePath.isEmpty()) {
        dialogs.Push({dir->filePath(savePath)});
    }
    QCOMPARE(window.close(), closes);
    QCOMPARE(window.isVisible(), !closes);
    QCOMPARE(recorder.Count(), boxes);
    if (boxes > 0) {
        QCOMPARE(recorder.Requests().first().title, vask::Tr("SaveChanges"));
        QCOMPARE(recorder.Requests().first().text, vask::Tr("MsgSaveChanges"));
    }
    // The file must exist exactly when a path was chosen and the window closed: "saved.lumo" gives
    // true on both sides, the missing folder false on both. The test for an empty path is needed
    // because filePath would then give the temporary directory itself, which does exist.
    QCOMPARE(!savePath.isEmpty() && QFile::exists(dir->filePath(savePath)), closes && !savePath.isEmpty());
    // The work is still there whenever the window stayed.
    if (!closes) {
        QCOMPARE(TableNames(), QStringList{"edited"});
    }
}

void TestGavoMainWindow::handedOverFile_data() {
    QTest::addColumn<bool>("receiving");
    QTest::newRow("receiving on: imported") << true;
    QTest::newRow("receiving off: taken and ignored") << false;
}

// Plays both sides of a second program start: the window listens on a channel while a thread
// forwards a path to it.
void TestGavoMainWindow::handedOverFile() {
    QFETCH(bool, receiving);
    // Set before the window is built, so the window has the setting from its start.
    PPrefInfo::Instance().SetValue(application::AppIsReceiveClipStudioUpdate, receiving);
    GavoDigitalTimeSheet window{QString()};
    const QString channel = QStringLiteral("MainWindowHandOver");
    QVERIFY(window.ListenForHandOvers(channel));
    std::atomic<int> acknowledged{-1};
    const QByteArray path = Fixture("handed_over.xdts").toUtf8();
    // The forward blocks until it is answered, and the answer needs this thread's event loop;
    // called from here it would wait for itself. The value goes from -1 to 0 or 1 once the call is
    // over. The wait of 5000 ms is longer than the 2000 given to the forward, because a failed
    // check returns at once and a std::thread destroyed before its join ends the program.
    std::thread later([&] { acknowledged = vask::ForwardToRunningInstance(channel, path, 2000) ? 1 : 0; });
    QVERIFY(QTest::qWaitFor([&] { return acknowledged != -1; }, 5000));
    later.join();
    // Taken in both cases: the later start ends, whatever the setting.
    QCOMPARE(acknowledged.load(), 1);
    // The channel hands the path to the window through the event queue, after acknowledging it.
    QVERIFY(lumotest::WaitForQueuedEvents());
    // An import counts as a change to the document, unlike the same file given as the start path,
    // which startFile expects to be unmodified. With receiving off, neither the document nor the
    // latest import path may change.
    QCOMPARE(application::CurrentDocument()->IsModified(), receiving);
    QCOMPARE(PPrefInfo::Instance().LatestFilePath(application::LatestPathImport) == Fixture("handed_over.xdts"),
             receiving);
}

void TestGavoMainWindow::deferredInitialisationRunsOnce() {
    GavoDigitalTimeSheet window{QString()};
    vask::LumoDocument* document = application::CurrentDocument();
    // Cleared first, so that a layout counted below comes from the initialisation and not from a
    // request left by the constructor.
    document->SetHeaderLayoutPending(false);
    QSignalSpy layouts(application::LumoApp::Instance().HeaderViewWidget(),
                       &application::HeaderView::ChangeSplitterSizeSignal);
    // Two events are posted: the base class's comes first and changes nothing, the constructor's
    // runs the initialisation, which has the header lay its pane out (and clear the request).
    QEvent first(vask::DeferredInitEvent);
    // sendEvent delivers at once, and no event loop has run since the constructor, so these two
    // events overtake the posted ones and are counted in their place. The two really posted are
    // still in the queue, and sendPostedEvents below delivers them as the late ones.
    QCoreApplication::sendEvent(&window, &first);
    QCOMPARE(layouts.size(), 0);
    QEvent second(vask::DeferredInitEvent);
    QCoreApplication::sendEvent(&window, &second);
    QCOMPARE(layouts.size(), 1);
    QVERIFY(!document->IsHeaderLayoutPending());
    // Any later one is ignored.
    QCoreApplication::sendPostedEvents(&window, vask::DeferredInitEvent);
    QCOMPARE(layouts.size(), 1);
}

void TestGavoMainWindow::splitterKeepsItsTotal() {
    GavoDigitalTimeSheet window{QString()};
    window.show();
    auto* splitter = qobject_cast<QSplitter*>(window.centralWidget());
    QVERIFY(splitter);
    QCOMPARE(splitter->handleWidth(), 10);
    const QList<int> before = splitter->sizes();
    // Whatever height the header gets, the other pane must make up the difference: panes of 300
    // and 500 may become 200 and 600, but still add up to 800. The handle is not part of sizes().
    window.OnChangeSplitterSize(0);
    const QList<int> after = splitter->sizes();
    QCOMPARE(after.at(0) + after.at(1), before.at(0) + before.at(1));
    QCOMPARE(window.OnGetHeaderSplitterSize(), after.at(0));
}

void TestGavoMainWindow::widthChangesOnlyByTheUser_data() {
    QTest::addColumn<bool>("japanese");
    QTest::newRow("English") << false;
    QTest::newRow("Japanese") << true;
}

// Texts of another length change the size hints, and the resulting layout requests are handled
// only in the event loop. That is why processEvents comes before each width check; without it a
// window about to grow would still pass.
void TestGavoMainWindow::widthChangesOnlyByTheUser() {
    QFETCH(bool, japanese);
    vask::TextCatalogue& catalogue = vask::TextCatalogue::Instance();
    if (japanese)
        catalogue.SetLanguage(vask::TextCatalogue::Japanese);
    GavoDigitalTimeSheet window{QString()};
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.Retranslate();
    QCoreApplication::processEvents();
    const int standard = application::StandardWindowWidth(window.style());
    QCOMPARE(window.width(), standard);
    // The status texts of the other language, and a narrower window the user chose, stay as they are.
    catalogue.SetLanguage(japanese ? vask::TextCatalogue::English : vask::TextCatalogue::Japanese);
    window.Retranslate();
    QCoreApplication::processEvents();
    QCOMPARE(window.width(), standard);
    // Also checks the minimum width: resize cannot go below it, so a status text that demanded
    // more room would keep the window wider than asked.
    window.resize(standard - 200, window.height());
    QCoreApplication::processEvents();
    QCOMPARE(window.width(), standard - 200);
}

void TestGavoMainWindow::newsLineLeavesTheMenuTitlesFree_data() {
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("news");
    // Two languages, three widths and two news states make 12 rows. Width 0 stands for the
    // window's own first width, which the test then leaves alone.
    for (const bool japanese : {false, true}) {
        const char* language = japanese ? "Japanese" : "English";
        for (const int width : {0, 640, 1600}) {
            for (const bool news : {false, true}) {
                QTest::addRow("%s, width %d, %s", language, width, news ? "news" : "nothing to show")
                    << japanese << width << news;
            }
        }
    }
}

void TestGavoMainWindow::newsLineLeavesTheMenuTitlesFree() {
    QFETCH(bool, japanese);
    QFETCH(int, width);
    QFETCH(bool, news);
    if (japanese)
        vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::Japanese);
    GavoDigitalTimeSheet window{QString()};
    if (width > 0)
        window.resize(width, window.height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.Retranslate();
    application::AdvertisementWidget* newsLine = LumoApp::Instance().NewsLine();
    if (news) {
        newsLine->OnGavoAnimInfoRetrieved(QStringLiteral("A new version with a rather long line of news to show"),
                                          QStringLiteral("https://example.com/news"), QStringLiteral("Read more"),
                                          QStringLiteral("2999/01/01 00:00:00"));
        // The strip has to be showing news before the titles are examined, or the rows with news
        // would pass without anything that could cover a title.
        newsLine->ShowNews();
        QVERIFY(newsLine->IsNewsShown());
    }
    QMenuBar* menuBar = window.menuBar();
    // The strip follows the titles on the next turn of the event loop.
    QCoreApplication::processEvents();
    for (QAction* action : menuBar->actions()) {
        const QRect title = menuBar->actionGeometry(action);
        // Titles without room in the row wait behind the bar's extension button.
        if (!action->isVisible() || title.isEmpty() || title.right() >= menuBar->width())
            continue;
        const QPoint centre = menuBar->mapTo(&window, title.center());
        // childAt returns the topmost child at the point, so a strip lying over the title would be
        // returned in place of the menu bar. It takes window coordinates, hence the mapping from
        // the menu bar's own.
        QCOMPARE(window.childAt(centre), menuBar);
    }
    // Nothing to show hides the strip; with news and room in the row it shows beside the titles.
    if (!news || width > 1000)
        QCOMPARE(newsLine->isVisible(), news);
}

LUMO_TEST_MAIN(TestGavoMainWindow)
#include "tst_gavo_main_window.moc"
