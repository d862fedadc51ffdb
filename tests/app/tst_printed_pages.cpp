// The Print menu's commands on the real main window: a print command's preview printed into a PDF
// file, read back with poppler-utils (the words with their boxes, the page drawn by pdftoppm), and
// the page-picture commands' pictures laid beside the printed page of the same layout.

#include "app/gavo_digital_time_sheet.h"
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "main_window_test_support.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "output/pdf_test_support.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"

#include <QAction>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

using printtest::Describe;
using printtest::JapaneseDirectionLines;
using printtest::OutlineOf;
using printtest::PdfPage;
using printtest::PdfWord;
using printtest::SheetOutline;

namespace {

vask::LumoDocument& Doc() {
    return *application::CurrentDocument();
}

void Trigger(const QString& id) {
    QAction* action = vask::PCommander::Instance().Action(application::CommandLevelMain, id);
    QVERIFY2(action != nullptr, qPrintable(id));
    action->trigger();
}

// The resolution of the preview's printer as the print command sets it up: the screen's.
constexpr int ScreenResolution = 0;
// A printer's own, as one chosen in the print dialog may have it.
constexpr int PrinterResolution = 1200;

// A row of the test at each resolution; fill appends the row's other columns.
void AtBothResolutions(const QString& name, const std::function<void(QTestData&)>& fill) {
    fill(QTest::newRow(qPrintable(name + QStringLiteral(", screen"))) << ScreenResolution);
    fill(QTest::newRow(qPrintable(name + QStringLiteral(", %1 dpi").arg(PrinterResolution))) << PrinterResolution);
}

// A print of so many direction lines with the command, and what the row expects of it.
template <typename Expected>
struct PrintRow {
    const char* name;
    QString command;
    int lines;
    Expected expected;
};

// The rows at each resolution, in the columns resolution, command, lines and the expected value.
template <typename Expected>
void AddPrintRows(const std::vector<PrintRow<Expected>>& rows) {
    for (const PrintRow<Expected>& row : rows)
        AtBothResolutions(row.name, [&](QTestData& data) { data << row.command << row.lines << row.expected; });
}

// Runs the print command and, in the preview it opens, prints into the PDF file as the preview's
// print button does once a file is chosen, at the printer's resolution when one is given. Returns the
// preview's page count (0 when none opened).
int PrintThroughPreview(const QString& commandId, const QString& pdf, int resolution = ScreenResolution) {
    int pages = 0;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QPrintPreviewDialog* dialog = printtest::ShownPrintPreview();
        if (dialog == nullptr)
            return;
        timer.stop();
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        if (preview != nullptr) {
            pages = preview->pageCount();
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(pdf);
            if (resolution != ScreenResolution)
                dialog->printer()->setResolution(resolution);
            preview->print();
        }
        dialog->reject();
    });
    timer.start();
    Trigger(commandId);
    return pages;
}

// A header memo whose first layer is drawn over so many rows.
vask::PLumoMemoInfo MemoOfRows(int rows) {
    vask::PLumoMemoInfo memo;
    QImage layer(300, rows, vask::PLumoMemoInfo::Layer::Format);
    layer.fill(QColor(255, 220, 0));
    memo.layers.append({layer, true, 100});
    return memo;
}

// Lines of direction text, each beginning with its number ("line007 ...").
QString DirectionLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("line%1 pan left").arg(i, 3, 10, QLatin1Char('0'));
    return lines.join(QLatin1Char('\n'));
}

// The resolution the PDF pages are drawn at for reading their lines.
constexpr int PdfDpi = 150;

// The bottom of the direction block on the first page of the PDF, in points; -1 and why when the
// page's frame lines are not found.
double DirectionBlockBottom(const QString& pdf, const QString& pngBase, QString* why) {
    const SheetOutline outline = OutlineOf(printtest::PdfPageImage(pdf, 1, PdfDpi, pngBase));
    *why = outline.why;
    return outline.found ? printtest::BlockBottomPoints(outline, PdfDpi) : -1;
}

} // namespace

class TestPrintedPages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void directionBlockHoldsItsLines_data();
    void directionBlockHoldsItsLines();
    void fixedBlockCutsATallDirection_data();
    void fixedBlockCutsATallDirection();
    void japaneseDirectionStaysInItsBlock_data();
    void japaneseDirectionStaysInItsBlock();
    void pagePicturesShowThePrintedPage_data();
    void pagePicturesShowThePrintedPage();

private:
    std::unique_ptr<application::GavoDigitalTimeSheet> window;
    std::unique_ptr<QTemporaryDir> dir;
};

void TestPrintedPages::initTestCase() {
    vask::RegisterSymbolTexts();
    application::RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QFAIL("pdftoppm is missing: tools/setup-debian.sh installs poppler-utils");
}

void TestPrintedPages::init() {
    ResetApplicationPreferencesForTest();
    // No logo: the header's right box keeps only its frame.
    vask::PPrefInfo::Instance().SetLatestPath(application::LatestPathLogo, QStringLiteral("/nonexistent/logo.png"));
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(ShowMainWindowForTest(window));
    // The new sheet's six-second cut.
    Doc().SetScene(QStringLiteral("01"));
    Doc().SetCut(QStringLiteral("002"));
    Doc().SetTimeTableName(QStringLiteral("t"));
    Doc().SetModified(false);
}

void TestPrintedPages::cleanup() {
    window.reset();
    application::DocumentHolder::ResetDocument();
    QDir(vask::PPrefInfo::Instance().DataDir()).removeRecursively();
}

// A printed direction text: every line on the page, and the direction block ends under its last
// line, less than a line below it; a short text keeps the block's least height. The six-second cut
// keeps its two sheets while the header leaves it 72 rows a page.
void TestPrintedPages::directionBlockHoldsItsLines_data() {
    QTest::addColumn<int>("resolution");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pages"); // of the PDF, the backs of the compact layouts included
    AddPrintRows<int>({
        {"print, 1 line", application::ShortcutMenuPrint, 1, 2},
        {"print, 23 lines", application::ShortcutMenuPrint, 23, 2},
        {"print, 25 lines", application::ShortcutMenuPrint, 25, 2},
        {"print, 30 lines", application::ShortcutMenuPrint, 30, 2},
        {"print, 40 lines", application::ShortcutMenuPrint, 40, 3},
        {"3 sec auto, 25 lines", application::ShortcutMenuPrintSec3Auto, 25, 4},
        {"6 sec auto, 1 line", application::ShortcutMenuPrintSec6Auto, 1, 2},
        {"6 sec auto, 30 lines", application::ShortcutMenuPrintSec6Auto, 30, 2},
    });
}

void TestPrintedPages::directionBlockHoldsItsLines() {
    QFETCH(int, resolution);
    QFETCH(QString, command);
    QFETCH(int, lines);
    QFETCH(int, pages);
    Doc().SetDirection(DirectionLines(lines));
    const QString pdf = dir->filePath(QStringLiteral("sheet.pdf"));
    const int previewPages = PrintThroughPreview(command, pdf, resolution);
    QCOMPARE(previewPages, pages);
    QCOMPARE(printtest::PdfInfo(pdf, QStringLiteral("Pages")).toInt(), pages);

    const QList<PdfPage> read = printtest::PdfWords(pdf);
    QVERIFY(!read.isEmpty());
    const PdfPage& page = read.first();
    QList<PdfWord> numbers;
    for (const PdfWord& word : page.words) {
        if (printtest::IsDirectionLineNumber(word.text))
            numbers << word;
    }
    QCOMPARE(numbers.size(), lines);
    for (int i = 0; i < lines; ++i)
        QCOMPARE(numbers.at(i).text, QStringLiteral("line%1").arg(i + 1, 3, 10, QLatin1Char('0')));

    const QImage drawn = printtest::PdfPageImage(pdf, 1, PdfDpi, dir->filePath(QStringLiteral("page")));
    QVERIFY(!drawn.isNull());
    const SheetOutline outline = OutlineOf(drawn);
    QVERIFY2(outline.found, qPrintable(outline.why));
    const double pointsPerPixel = 72.0 / PdfDpi;
    const double blockBottom = (outline.headerBottom / outline.unitsPerPixel + outline.y0) * pointsPerPixel;
    const double lastBottom = numbers.last().box.bottom();
    const double lineHeight = numbers.last().box.height();
    QVERIFY2(
        lastBottom < blockBottom,
        qPrintable(QStringLiteral("last line ends at %1 pt, the block at %2 pt").arg(lastBottom).arg(blockBottom)));
    // A short text: the least block, 100 units below the direction caption.
    if (lines == 1) {
        QVERIFY2(qAbs(outline.headerBottom - 189) < 1.5, qPrintable(Describe(outline)));
    } else {
        QVERIFY2(blockBottom - lastBottom < lineHeight,
                 qPrintable(QStringLiteral("%1 pt blank under the last line, a line is %2 pt")
                                .arg(blockBottom - lastBottom)
                                .arg(lineHeight)));
    }
}

// The large and small header blocks keep their height: a direction text that does not fit is cut
// at whole lines, its last printed line says how many were left out, and nothing of it reaches
// below the block.
void TestPrintedPages::fixedBlockCutsATallDirection_data() {
    QTest::addColumn<int>("resolution");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("whole");
    using namespace application;
    AddPrintRows<bool>({
        // The 23 lines the header keeps fit the large block.
        {"3 sec L, 23 lines", ShortcutMenuPrintSec3L, 23, true},
        {"3 sec L, 40 lines", ShortcutMenuPrintSec3L, 40, false},
        {"3 sec S, 7 lines", ShortcutMenuPrintSec3S, 7, true},
        {"3 sec S, 12 lines", ShortcutMenuPrintSec3S, 12, false},
        {"6 sec L, 40 lines", ShortcutMenuPrintSec6L, 40, false},
        {"6 sec S, 23 lines", ShortcutMenuPrintSec6S, 23, false},
    });
}

void TestPrintedPages::fixedBlockCutsATallDirection() {
    QFETCH(int, resolution);
    QFETCH(QString, command);
    QFETCH(int, lines);
    QFETCH(bool, whole);
    Doc().SetDirection(DirectionLines(lines));
    const QString pdf = dir->filePath(QStringLiteral("sheet.pdf"));
    QVERIFY(PrintThroughPreview(command, pdf, resolution) > 0);
    QString why;
    const double blockBottom = DirectionBlockBottom(pdf, dir->filePath(QStringLiteral("page")), &why);
    QVERIFY2(blockBottom > 0, qPrintable(why));

    const PdfPage page = printtest::PdfWords(pdf).first();
    QList<int> shown;
    double lowest = 0;
    for (const PdfWord& word : page.words) {
        if (!printtest::IsDirectionLineNumber(word.text) && word.text != QLatin1String("pan") &&
            word.text != QLatin1String("left"))
            continue;
        lowest = std::max(lowest, word.box.bottom());
        if (printtest::IsDirectionLineNumber(word.text))
            shown << word.text.mid(4).toInt();
    }
    QVERIFY2(lowest < blockBottom,
             qPrintable(
                 QStringLiteral("direction text down to %1 pt, the block ends at %2 pt").arg(lowest).arg(blockBottom)));
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(shown.at(i), i + 1);
    const QString text =
        printtest::Run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                     QStringLiteral("1"), pdf, QStringLiteral("-")})
            .simplified();
    if (whole) {
        QCOMPARE(shown.size(), lines);
        QVERIFY(!text.contains(QLatin1String("more lines not printed")));
    } else {
        QVERIFY2(shown.size() > 1 && shown.size() < lines, qPrintable(QString::number(shown.size())));
        QVERIFY2(text.contains(QStringLiteral("... (%1 more lines not printed)").arg(lines - shown.size())),
                 qPrintable(text.left(1500)));
    }
}

// A direction with Japanese words, whose glyphs may come from a fallback font with taller lines than
// the header font's: every printed line up to the cut mark lies inside the direction block, the mark
// is printed whole below the last line shown, and nothing of the text reaches below the block.
void TestPrintedPages::japaneseDirectionStaysInItsBlock_data() {
    QTest::addColumn<int>("resolution");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("cut");
    using namespace application;
    AddPrintRows<bool>({
        {"print, 40 lines", ShortcutMenuPrint, 40, false},
        {"print, 80 lines", ShortcutMenuPrint, 80, true},
        {"3 sec auto, 30 lines", ShortcutMenuPrintSec3Auto, 30, false},
        {"3 sec auto, 40 lines", ShortcutMenuPrintSec3Auto, 40, true},
        {"6 sec auto, 40 lines", ShortcutMenuPrintSec6Auto, 40, true},
        {"3 sec L, 40 lines", ShortcutMenuPrintSec3L, 40, true},
        {"6 sec S, 12 lines", ShortcutMenuPrintSec6S, 12, true},
    });
}

void TestPrintedPages::japaneseDirectionStaysInItsBlock() {
    QFETCH(int, resolution);
    QFETCH(QString, command);
    QFETCH(int, lines);
    QFETCH(bool, cut);
    Doc().SetDirection(JapaneseDirectionLines(lines));
    const QString pdf = dir->filePath(QStringLiteral("sheet.pdf"));
    QVERIFY(PrintThroughPreview(command, pdf, resolution) > 0);
    QString why;
    const double blockBottom = DirectionBlockBottom(pdf, dir->filePath(QStringLiteral("page")), &why);
    QVERIFY2(blockBottom > 0, qPrintable(why));

    bool shownCut = false;
    const QString fault = printtest::DirectionFault(printtest::PdfWords(pdf).first(), lines, blockBottom, &shownCut);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(shownCut, cut);
}

// A page picture of a compact layout is the printed page of that layout, drawn larger: the header as
// wide as on paper, the direction block and the grid where the print has them. The header memo and
// the direction text below are as tall as the Auto layouts' row height turns on.
void TestPrintedPages::pagePicturesShowThePrintedPage_data() {
    QTest::addColumn<int>("resolution");
    QTest::addColumn<QString>("print");
    QTest::addColumn<QString>("pictures");
    QTest::addColumn<int>("memoRows");      // the header memo's drawn rows, 0 for none
    QTest::addColumn<QString>("direction"); // empty for none
    using namespace application;
    const struct {
        const char* name;
        QString print;
        QString pictures;
        int memoRows;
        QString direction;
    } rows[] = {
        {"3 sec L", ShortcutMenuPrintSec3L, ShortcutMenuOutputJpegSec3L, 0, QString()},
        {"3 sec S", ShortcutMenuPrintSec3S, ShortcutMenuOutputJpegSec3S, 0, QString()},
        {"3 sec auto, header memo", ShortcutMenuPrintSec3Auto, ShortcutMenuOutputJpegSec3Auto, 250, QString()},
        {"3 sec auto, 15 lines", ShortcutMenuPrintSec3Auto, ShortcutMenuOutputJpegSec3Auto, 0, DirectionLines(15)},
        {"3 sec auto, 40 Japanese lines", ShortcutMenuPrintSec3Auto, ShortcutMenuOutputJpegSec3Auto, 0,
         JapaneseDirectionLines(40)},
        {"6 sec L", ShortcutMenuPrintSec6L, ShortcutMenuOutputJpegSec6L, 0, QString()},
        {"6 sec auto, header memo", ShortcutMenuPrintSec6Auto, ShortcutMenuOutputJpegSec6Auto, 250, QString()},
        {"6 sec auto, 25 Japanese lines", ShortcutMenuPrintSec6Auto, ShortcutMenuOutputJpegSec6Auto, 0,
         JapaneseDirectionLines(25)},
    };
    for (const auto& row : rows) {
        AtBothResolutions(row.name,
                          [&](QTestData& data) { data << row.print << row.pictures << row.memoRows << row.direction; });
    }
}

void TestPrintedPages::pagePicturesShowThePrintedPage() {
    QFETCH(int, resolution);
    QFETCH(QString, print);
    QFETCH(QString, pictures);
    QFETCH(int, memoRows);
    QFETCH(QString, direction);
    if (memoRows > 0)
        Doc().SetHeaderMemo(MemoOfRows(memoRows));
    if (!direction.isEmpty())
        Doc().SetDirection(direction);
    Doc().SetModified(false);

    const QString pdf = dir->filePath(QStringLiteral("sheet.pdf"));
    QVERIFY(PrintThroughPreview(print, pdf, resolution) > 0);
    const QImage printed = printtest::PdfPageImage(pdf, 1, PdfDpi, dir->filePath(QStringLiteral("page")));
    QVERIFY(!printed.isNull());

    lumotest::FileDialogAnswers folder({{dir->path()}});
    Trigger(pictures);
    const QImage picture(dir->filePath(QStringLiteral("s01c002_t_JPEG/s01c002_t_0001.jpg")));
    QVERIFY(!picture.isNull());

    const SheetOutline onPaper = OutlineOf(printed);
    const SheetOutline inPicture = OutlineOf(picture);
    QVERIFY2(onPaper.found, qPrintable(onPaper.why));
    QVERIFY2(inPicture.found, qPrintable(inPicture.why));
    const QString both = QStringLiteral("printed: %1\npicture: %2").arg(Describe(onPaper), Describe(inPicture));
    const double units[][2] = {
        {onPaper.headerRight, inPicture.headerRight}, {onPaper.headerBottom, inPicture.headerBottom},
        {onPaper.gridTop, inPicture.gridTop},         {onPaper.gridBottom, inPicture.gridBottom},
        {onPaper.gridLeft, inPicture.gridLeft},       {onPaper.gridRight, inPicture.gridRight},
    };
    for (const auto& pair : units)
        QVERIFY2(qAbs(pair[0] - pair[1]) <= 3, qPrintable(both));
}

LUMO_TEST_MAIN(TestPrintedPages)
#include "tst_printed_pages.moc"
