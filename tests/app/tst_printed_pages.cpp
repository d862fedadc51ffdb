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
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using printtest::Describe;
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

// Runs the print command and, in the preview it opens, prints into the PDF file as the preview's
// print button does once a file is chosen. Returns the preview's page count (0 when none opened).
int PrintThroughPreview(const QString& commandId, const QString& pdf) {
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

// The word that begins a line of those direction texts.
bool IsLineNumber(const QString& word) {
    static const QRegularExpression number(QStringLiteral("^line[0-9]{3}$"));
    return number.match(word).hasMatch();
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
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pages"); // of the PDF, the backs of the compact layouts included
    const QString normal = application::ShortcutMenuPrint;
    QTest::newRow("print, 1 line") << normal << 1 << 2;
    QTest::newRow("print, 23 lines") << normal << 23 << 2;
    QTest::newRow("print, 25 lines") << normal << 25 << 2;
    QTest::newRow("print, 30 lines") << normal << 30 << 2;
    QTest::newRow("print, 40 lines") << normal << 40 << 3;
    QTest::newRow("3 sec auto, 25 lines") << application::ShortcutMenuPrintSec3Auto << 25 << 4;
    QTest::newRow("6 sec auto, 1 line") << application::ShortcutMenuPrintSec6Auto << 1 << 2;
    QTest::newRow("6 sec auto, 30 lines") << application::ShortcutMenuPrintSec6Auto << 30 << 2;
}

void TestPrintedPages::directionBlockHoldsItsLines() {
    QFETCH(QString, command);
    QFETCH(int, lines);
    QFETCH(int, pages);
    Doc().SetDirection(DirectionLines(lines));
    const QString pdf = dir->filePath(QStringLiteral("sheet.pdf"));
    const int previewPages = PrintThroughPreview(command, pdf);
    QCOMPARE(previewPages, pages);
    QCOMPARE(printtest::PdfInfo(pdf, QStringLiteral("Pages")).toInt(), pages);

    const QList<PdfPage> read = printtest::PdfWords(pdf);
    QVERIFY(!read.isEmpty());
    const PdfPage& page = read.first();
    QList<PdfWord> numbers;
    for (const PdfWord& word : page.words) {
        if (IsLineNumber(word.text))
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
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("whole");
    using namespace application;
    // The 23 lines the header keeps fit the large block.
    QTest::newRow("3 sec L, 23 lines") << ShortcutMenuPrintSec3L << 23 << true;
    QTest::newRow("3 sec L, 40 lines") << ShortcutMenuPrintSec3L << 40 << false;
    QTest::newRow("3 sec S, 7 lines") << ShortcutMenuPrintSec3S << 7 << true;
    QTest::newRow("3 sec S, 12 lines") << ShortcutMenuPrintSec3S << 12 << false;
    QTest::newRow("6 sec L, 40 lines") << ShortcutMenuPrintSec6L << 40 << false;
    QTest::newRow("6 sec S, 23 lines") << ShortcutMenuPrintSec6S << 23 << false;
}

void TestPrintedPages::fixedBlockCutsATallDirection() {
    QFETCH(QString, command);
    QFETCH(int, lines);
    QFETCH(bool, whole);
    Doc().SetDirection(DirectionLines(lines));
    const QString pdf = dir->filePath(QStringLiteral("sheet.pdf"));
    QVERIFY(PrintThroughPreview(command, pdf) > 0);
    const QImage drawn = printtest::PdfPageImage(pdf, 1, PdfDpi, dir->filePath(QStringLiteral("page")));
    const SheetOutline outline = OutlineOf(drawn);
    QVERIFY2(outline.found, qPrintable(outline.why));
    const double blockBottom = (outline.headerBottom / outline.unitsPerPixel + outline.y0) * 72.0 / PdfDpi;

    const PdfPage page = printtest::PdfWords(pdf).first();
    QList<int> shown;
    double lowest = 0;
    for (const PdfWord& word : page.words) {
        if (!IsLineNumber(word.text) && word.text != QLatin1String("pan") && word.text != QLatin1String("left"))
            continue;
        lowest = std::max(lowest, word.box.bottom());
        if (IsLineNumber(word.text))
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

// A page picture of a compact layout is the printed page of that layout, drawn larger: the header as
// wide as on paper, the direction block and the grid where the print has them. The header memo and
// the direction text below are as tall as the Auto layouts' row height turns on.
void TestPrintedPages::pagePicturesShowThePrintedPage_data() {
    QTest::addColumn<QString>("print");
    QTest::addColumn<QString>("pictures");
    QTest::addColumn<int>("memoRows");       // the header memo's drawn rows, 0 for none
    QTest::addColumn<int>("directionLines"); // 0 for none
    using namespace application;
    QTest::newRow("3 sec L") << ShortcutMenuPrintSec3L << ShortcutMenuOutputJpegSec3L << 0 << 0;
    QTest::newRow("3 sec S") << ShortcutMenuPrintSec3S << ShortcutMenuOutputJpegSec3S << 0 << 0;
    QTest::newRow("3 sec auto, header memo") << ShortcutMenuPrintSec3Auto << ShortcutMenuOutputJpegSec3Auto << 250 << 0;
    QTest::newRow("3 sec auto, 15 lines") << ShortcutMenuPrintSec3Auto << ShortcutMenuOutputJpegSec3Auto << 0 << 15;
    QTest::newRow("6 sec L") << ShortcutMenuPrintSec6L << ShortcutMenuOutputJpegSec6L << 0 << 0;
    QTest::newRow("6 sec auto, header memo") << ShortcutMenuPrintSec6Auto << ShortcutMenuOutputJpegSec6Auto << 250 << 0;
}

void TestPrintedPages::pagePicturesShowThePrintedPage() {
    QFETCH(QString, print);
    QFETCH(QString, pictures);
    QFETCH(int, memoRows);
    QFETCH(int, directionLines);
    if (memoRows > 0)
        Doc().SetHeaderMemo(MemoOfRows(memoRows));
    if (directionLines > 0)
        Doc().SetDirection(DirectionLines(directionLines));
    Doc().SetModified(false);

    const QString pdf = dir->filePath(QStringLiteral("sheet.pdf"));
    QVERIFY(PrintThroughPreview(print, pdf) > 0);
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
