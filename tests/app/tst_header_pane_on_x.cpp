// The split between the sheet header and the grid in the real main window on a virtual X server,
// styled as the program styles it: where the first window puts it, what the Direction fold button
// does with real clicks (XTEST), and a project whose header asks for more room than the window has.

#include "app/application_style.h"
#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/time_table_tab.h"
#include "common/event_queue.h"
#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "formats/document_holder.h"
#include "header/header_view.h"
#include "main_window_test_support.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "settings/application_texts.h"
#include "timetable/time_table_view.h"
#include "x11_clicks.h"
#include "x11_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QMimeData>
#include <QRegularExpression>
#include <QSplitter>
#include <QStyle>
#include <QTemporaryDir>

#include <memory>

using application::GavoDigitalTimeSheet;
using application::HeaderView;
using application::LumoApp;

namespace {

// The header memo's whole area, as the header and the project file have it.
constexpr int MemoWidth = 768;
constexpr int MemoHeight = 390;
// Rows 0 to 2 of the header, above the direction area, and the room the direction area keeps below
// what it shows.
constexpr int HeaderTopRowsHeight = 96;
constexpr int DirectionAreaMargin = 30;
// The pane a new sheet's header opens at: its six rows and 20 px.
constexpr int SixRowsExtra = 20;
// However tall the header, the grid keeps at least this many rows in view below its tab bar.
constexpr int GridRowsKept = 5;

HeaderView* Header() {
    return LumoApp::Instance().HeaderViewWidget();
}

QWidget* HeaderPane() {
    return Header()->parentWidget();
}

QAbstractButton* FoldButton() {
    HeaderView* header = Header();
    return qobject_cast<QAbstractButton*>(header->indexWidget(header->model()->index(2, 10)));
}

// The triangle the button shows, by the style's picture it carries.
QString Triangle(const QAbstractButton* button) {
    const QImage shown = button->icon().pixmap(16).toImage();
    const QStyle* style = button->style();
    if (shown == style->standardIcon(QStyle::SP_TitleBarUnshadeButton).pixmap(16).toImage())
        return QStringLiteral("unfold");
    if (shown == style->standardIcon(QStyle::SP_TitleBarShadeButton).pixmap(16).toImage())
        return QStringLiteral("fold");
    return QStringLiteral("other");
}

int GridRowHeight() {
    const application::TimeTableView* grid = LumoApp::Instance().TimeTableViewWidget();
    return grid->model()->headerData(0, Qt::Vertical, Qt::SizeHintRole).toSize().height();
}

// Whole grid rows the user sees: the grid's viewport inside the window.
int VisibleGridRows(const QWidget* window) {
    const QWidget* viewport = LumoApp::Instance().TimeTableViewWidget()->viewport();
    if (!viewport->isVisible())
        return 0;
    const int top = viewport->mapTo(window, QPoint(0, 0)).y();
    const int bottom = qMin(top + viewport->height(), window->height());
    return qMax(0, bottom - top) / GridRowHeight();
}

void ClickFoldButton() {
    QAbstractButton* button = FoldButton();
    QVERIFY(button != nullptr);
    xinput::ClickAt(button, button->rect().center());
}

QString WhitePngBase64() {
    QImage white(MemoWidth, MemoHeight, QImage::Format_ARGB32);
    white.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    white.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64());
}

// A project of one time table, written by hand: a direction of the given number of lines and, with
// memo, a white header memo layer of the memo's whole area.
QString WriteProject(const QTemporaryDir& dir, bool memo, int directionLines) {
    QStringList lines;
    for (int i = 1; i <= directionLines; ++i)
        lines << QStringLiteral("line %1").arg(i);
    QString table = QStringLiteral("{\"name\":\"tall\"");
    if (directionLines > 0)
        table += QStringLiteral(",\"direction\":\"%1\"").arg(lines.join(QStringLiteral("\\n")));
    if (memo)
        table += QStringLiteral(",\"headerMemoImageData\":\"%1\"").arg(WhitePngBase64());
    table += QLatin1Char('}');
    const QString path = dir.filePath(QStringLiteral("tall.lumo"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("gavoDigitalTimeSheet Save Data\n");
    file.write(QStringLiteral("{\"version\":11,\"timeSheets\":[{\"header\":{\"cut\":\"1\"},\"timeTables\":[%1]}]}")
                   .arg(table)
                   .toUtf8());
    return path;
}

} // namespace

class TestHeaderPaneOnX : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstWindowSplit_data();
    void firstWindowSplit();
    void foldButtonFoldsAndUnfolds_data();
    void foldButtonFoldsAndUnfolds();
    void triangleFollowsTheHeaderAcrossReloads_data();
    void triangleFollowsTheHeaderAcrossReloads();
    void tallHeaderLeavesTheSheetInView_data();
    void tallHeaderLeavesTheSheetInView();

private:
    // Opens the main window as a start does, with the file, and waits for its deferred step.
    bool Open(const QString& path = QString());

    std::unique_ptr<GavoDigitalTimeSheet> window;
};

void TestHeaderPaneOnX::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    vask::RegisterSymbolTexts();
    application::RegisterApplicationTexts();
    // Styled as the program is: the panes' margins and the header's frame come from the style.
    ResetApplicationPreferencesForTest();
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    QVERIFY(app);
    application::ApplyApplicationStyleSheet(app, application::ReadPlatformStyleColors());
    application::ApplyApplicationStyle(app);
}

void TestHeaderPaneOnX::init() {
    ResetApplicationPreferencesForTest();
}

void TestHeaderPaneOnX::cleanup() {
    window.reset();
    application::DocumentHolder::ResetDocument();
    QDir(vask::PPrefInfo::Instance().DataDir()).removeRecursively();
}

bool TestHeaderPaneOnX::Open(const QString& path) {
    window = std::make_unique<GavoDigitalTimeSheet>(path);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return false;
    // The deferred start-up step lays the header out.
    return lumotest::WaitForQueuedEvents();
}

void TestHeaderPaneOnX::firstWindowSplit_data() {
    QTest::addColumn<bool>("savedSettings");
    QTest::newRow("empty home") << false;
    QTest::newRow("settings saved by the start before") << true;
}

// The first window opens the header at its six rows and 20 px, the rest of the window the grid's.
void TestHeaderPaneOnX::firstWindowSplit() {
    QFETCH(bool, savedSettings);
    if (savedSettings) {
        QVERIFY(Open());
        window.reset();
        application::DocumentHolder::ResetDocument();
        QVERIFY(QFile::exists(QDir(vask::PPrefInfo::Instance().DataDir()).filePath(QStringLiteral("app.ini"))));
        // The next start reads the settings the window wrote.
        application::InitApplicationPreferences(QColor(Qt::gray));
    }
    QVERIFY(Open());
    const int rows = Header()->HeaderRowsHeight();
    const int gridRows = VisibleGridRows(window.get());
    QVERIFY(QDir().mkpath(ARTIFACT_DIR));
    window->grab().save(QStringLiteral(ARTIFACT_DIR "/header_pane_first_window_%1.png").arg(savedSettings));
    QCOMPARE(HeaderPane()->height(), rows + SixRowsExtra);
    QCOMPARE(HeaderPane()->y(), 0);
    // The rest of the splitter is the grid's pane: no pane lost, none collapsed.
    auto* splitter = qobject_cast<QSplitter*>(window->centralWidget());
    QVERIFY(splitter);
    QCOMPARE(splitter->sizes().value(0) + splitter->sizes().value(1) + splitter->handleWidth(), splitter->height());
    qInfo("grid rows in view: %d", gridRows);
}

void TestHeaderPaneOnX::foldButtonFoldsAndUnfolds_data() {
    QTest::addColumn<int>("directionLines");
    QTest::newRow("new sheet") << 0;
    QTest::newRow("project with a twelve-line direction") << 12;
}

// Two rounds of fold and unfold, clicked as a user clicks: folded, the header shows rows 0 to 2 and
// its button the triangle that unfolds; unfolded, the header is as it opened and its button the
// triangle that folds.
void TestHeaderPaneOnX::foldButtonFoldsAndUnfolds() {
    QFETCH(int, directionLines);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = directionLines > 0 ? WriteProject(dir, false, directionLines) : QString();
    QVERIFY(directionLines == 0 || !path.isEmpty());
    QVERIFY(Open(path));
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
    QCOMPARE(application::CurrentDocument()->Direction().count(QLatin1Char('\n')) + 1, qMax(1, directionLines));

    const int unfolded = HeaderPane()->height();
    if (directionLines > 0)
        QVERIFY2(unfolded > Header()->HeaderRowsHeight() + SixRowsExtra, qPrintable(QString::number(unfolded)));
    QVERIFY(FoldButton() != nullptr);
    QCOMPARE(Triangle(FoldButton()), QStringLiteral("fold"));

    for (int round = 1; round <= 2; ++round) {
        ClickFoldButton();
        QTRY_COMPARE(Header()->height(), Header()->minimumHeight());
        QTRY_COMPARE(Triangle(FoldButton()), QStringLiteral("unfold"));
        ClickFoldButton();
        QTRY_COMPARE(HeaderPane()->height(), unfolded);
        QTRY_COMPARE(Triangle(FoldButton()), QStringLiteral("fold"));
    }
}

void TestHeaderPaneOnX::triangleFollowsTheHeaderAcrossReloads_data() {
    QTest::addColumn<bool>("folded");
    QTest::addColumn<unsigned long>("key");
    QTest::newRow("unfolded, Ctrl+Z") << false << (unsigned long)('z');
    QTest::newRow("unfolded, Ctrl+Y") << false << (unsigned long)('y');
    QTest::newRow("folded, Ctrl+Z") << true << (unsigned long)('z');
}

// Undo and redo build the header again; its button still shows the triangle of the header's state.
void TestHeaderPaneOnX::triangleFollowsTheHeaderAcrossReloads() {
    QFETCH(bool, folded);
    QFETCH(unsigned long, key);
    QVERIFY(Open());
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
    if (folded) {
        ClickFoldButton();
        QTRY_COMPARE(Header()->height(), Header()->minimumHeight());
    }
    const QString triangle = folded ? QStringLiteral("unfold") : QStringLiteral("fold");
    QTRY_COMPARE(Triangle(FoldButton()), triangle);
    const int height = HeaderPane()->height();

    application::TimeTableView* grid = LumoApp::Instance().TimeTableViewWidget();
    const QRect cell = grid->visualRect(grid->model()->index(30, 0));
    xinput::WaitOutDoubleClick();
    xinput::Click(grid->viewport()->mapToGlobal(cell.center()));
    xinput::TapKey('3');
    xinput::TapKey(0xff0d);
    QTRY_VERIFY(application::CurrentDocument()->CanUndo());
    if (key == 'y')
        xinput::TapKey('z', 0xffe3);
    xinput::TapKey(key, 0xffe3);
    QVERIFY(lumotest::WaitForQueuedEvents());
    QCOMPARE(HeaderPane()->height(), height);
    QCOMPARE(Triangle(FoldButton()), triangle);
}

void TestHeaderPaneOnX::tallHeaderLeavesTheSheetInView_data() {
    QTest::addColumn<int>("directionLines");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<int>("windowHeight");
    QTest::newRow("white memo, at the start") << 0 << false << 0;
    QTest::newRow("white memo, dropped on the window") << 0 << true << 0;
    QTest::newRow("white memo and 40 direction lines, at the start") << 40 << false << 0;
    QTest::newRow("white memo, dropped on a 560 px window") << 0 << true << 560;
    QTest::newRow("white memo and 40 direction lines, dropped on a 560 px window") << 40 << true << 560;
}

// A header memo of the memo's whole area: the header opens with the memo in view where the window
// has room for it, and gives way where not; the tab bar and some grid rows stay on screen.
void TestHeaderPaneOnX::tallHeaderLeavesTheSheetInView() {
    QFETCH(int, directionLines);
    QFETCH(bool, dropped);
    QFETCH(int, windowHeight);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = WriteProject(dir, true, directionLines);
    QVERIFY(!path.isEmpty());
    QVERIFY(Open(dropped ? QString() : path));
    if (windowHeight > 0) {
        window->resize(window->width(), windowHeight);
        QTRY_COMPARE(window->height(), windowHeight);
    }
    if (dropped) {
        DropFiles(window.get(), {path});
        QVERIFY(lumotest::WaitForQueuedEvents());
    }
    QCOMPARE(application::CurrentDocument()->HeaderMemo()->layers.size(), 1);
    QVERIFY(lumotest::WaitForQueuedEvents());
    QVERIFY(QDir().mkpath(ARTIFACT_DIR));
    const QString tag = QString::fromUtf8(QTest::currentDataTag())
                            .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_"));
    window->grab().save(QStringLiteral(ARTIFACT_DIR "/header_pane_%1.png").arg(tag));

    QCOMPARE(HeaderPane()->y(), 0);
    const application::TimeTableTab* tabs = LumoApp::Instance().TimeTableTabWidget();
    QVERIFY(tabs->isVisible());
    QVERIFY(tabs->height() > 0);
    QVERIFY2(tabs->mapTo(window.get(), QPoint(0, tabs->height())).y() <= window->height(),
             qPrintable(QString::number(tabs->mapTo(window.get(), QPoint(0, 0)).y())));
    const int gridRows = VisibleGridRows(window.get());
    QVERIFY2(gridRows >= GridRowsKept, qPrintable(QString::number(gridRows)));
    // Where the window has room, the whole memo is in view and the header no taller than that.
    if (windowHeight == 0 && directionLines == 0)
        QCOMPARE(HeaderPane()->height(), HeaderTopRowsHeight + MemoHeight + DirectionAreaMargin);
}

LUMO_TEST_MAIN(TestHeaderPaneOnX)
#include "tst_header_pane_on_x.moc"
