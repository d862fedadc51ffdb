// Printing: the manager's own printer set-up pointed at a PDF file, read back with pdfinfo and
// pdftotext (page count, A3, job name, texts per page), the duplex reset after the normal layout,
// and the preview dialog opened offscreen.

#include "common/test_main.h"
#include "output/printer_manager.h"
#include "pdf_test_support.h"
#include "print_test_support.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

using namespace printtest;
using application::StandardPrinterManagerImpl;

namespace {

// A word that begins a line of the direction text in the tests below.
const QRegularExpression& LineNumberWord() {
    static const QRegularExpression word(QStringLiteral("^line[0-9]{3}$"));
    return word;
}

void FillHeader(const PrintTable&) {
    vask::LumoDocument& document = PrintTable::Doc();
    document.SetScene(QStringLiteral("31"));
    document.SetCut(QStringLiteral("452"));
    document.SetOperatorName(QStringLiteral("Hanako"));
}

} // namespace

class TestPrinterManager : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        InitPreferences(QStringLiteral("tst_printer_manager"));
        InitTexts();
        // The summary page's texts, in the application's English wording.
        vask::TextCatalogue& catalogue = vask::TextCatalogue::Instance();
        for (const auto& [key, text] :
             std::initializer_list<std::pair<const char*, const char*>>{{"PrintMemo", "MEMO"},
                                                                        {"PrintKa", "K          A"},
                                                                        {"PrintIb", "I          B"},
                                                                        {"PrintParenthesisS", "["},
                                                                        {"PrintParenthesisE", "]"},
                                                                        {"PrintTotal", "Total"}})
            catalogue.Add(QString::fromLatin1(key), QString::fromLatin1(text), QString::fromLatin1(text));
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QFAIL("pdfinfo is missing: tools/setup-debian.sh installs poppler-utils");
    }

    // Every kind prints the time table on A3 under the table's name; the normal layout leaves a
    // one-sided printer, the compact ones follow each page with its back.
    void printsToPdf_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("actionTracks");
        QTest::addColumn<bool>("whiteBoard");
        QTest::newRow("normal") << 0 << 2 << 7 << false;
        QTest::newRow("3 sec auto") << 1 << 4 << 7 << false;
        QTest::newRow("3 sec L") << 2 << 4 << 7 << false;
        QTest::newRow("3 sec S") << 3 << 4 << 7 << false;
        QTest::newRow("6 sec auto") << 4 << 2 << 7 << false;
        QTest::newRow("6 sec L") << 5 << 2 << 7 << false;
        QTest::newRow("6 sec S") << 6 << 2 << 7 << false;
        // Two slices of two pages, each with its back, then the white board.
        QTest::newRow("3 sec L, 13 tracks, white board") << 2 << 9 << 13 << true;
    }
    void printsToPdf() {
        QFETCH(int, kind);
        QFETCH(int, pages);
        QFETCH(int, actionTracks);
        QFETCH(bool, whiteBoard);
        PrintTable table(100);
        FillHeader(table);
        table.Tracks(vask::ActionFieldId, actionTracks);
        if (whiteBoard)
            PrintTable::Doc().SetWhiteBoardMemo(BlockMemo(100, 50));
        PrintTable::Doc().SetTimeTableName(QStringLiteral("Layer A"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));

        StandardPrinterManagerImpl manager(nullptr);
        manager.Init(kind, QStringLiteral("Layer A"), 0, nullptr);
        manager.SetupPrinter();
        manager.Printer().setOutputFormat(QPrinter::PdfFormat);
        manager.Printer().setOutputFileName(pdf);
        // Qt keeps long-side duplex only for a printer that offers it; a PDF file reads back none.
        const QPrinter::DuplexMode asSetUp = manager.Printer().duplex();
        manager.OnExecute(&manager.Printer());

        QCOMPARE(PdfInfo(pdf, QStringLiteral("Pages")).toInt(), pages);
        QVERIFY2(PdfInfo(pdf, QStringLiteral("Page size")).contains(QStringLiteral("A3")),
                 qPrintable(PdfInfo(pdf, QStringLiteral("Page size"))));
        QCOMPARE(PdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("Layer A"));
        QCOMPARE(manager.Printer().duplex(), kind == 0 ? QPrinter::DuplexNone : asSetUp);

        const QString first = PageText(pdf, 1);
        for (const char* word : {"ACTION", "31", "452", "Hanako"})
            QVERIFY2(HasWord(first, QString::fromLatin1(word)), word);
        if (kind == 0) {
            QVERIFY(HasWord(first, QStringLiteral("72")));
            QVERIFY(!HasWord(first, QStringLiteral("74")));
            QVERIFY(HasWord(PageText(pdf, 2), QStringLiteral("100")));
        } else {
            // The summary on the back of sheet 1.
            const QString summary = PageText(pdf, 2);
            QVERIFY2(summary.contains(QStringLiteral("MEMO")), qPrintable(summary));
            QVERIFY(summary.contains(QStringLiteral("Layer A")));
            // The back of the last sheet stays empty.
            const int lastBack = whiteBoard ? pages - 1 : pages;
            if (lastBack > 2)
                QVERIFY(PageText(pdf, lastBack).trimmed().isEmpty());
        }
    }

    // A direction text or header memo taller than the page is cut to the header block, which leaves
    // the grid its rows: a second a page in the normal layout, three seconds in the compact ones,
    // every frame number on one of them, and nothing of the header reaches the headings.
    void tallHeaderLeavesTheGridItsPage_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("directionLines");
        QTest::addColumn<int>("memoHeight");
        QTest::addColumn<int>("pages");
        QTest::newRow("normal, 200 lines of direction text") << 0 << 200 << 0 << 5;
        QTest::newRow("normal, a header memo taller than the page") << 0 << 1 << 2000 << 5;
        QTest::newRow("normal, both") << 0 << 200 << 2000 << 5;
        // Four sheets: two pages, each with its back.
        QTest::newRow("3 sec auto, 200 lines of direction text") << 1 << 200 << 0 << 4;
        QTest::newRow("6 sec auto, 200 lines of direction text") << 4 << 200 << 0 << 2;
    }
    void tallHeaderLeavesTheGridItsPage() {
        QFETCH(int, kind);
        QFETCH(int, directionLines);
        QFETCH(int, memoHeight);
        QFETCH(int, pages);
        const int frames = 100;
        PrintTable table(frames);
        QStringList lines;
        for (int i = 0; i < directionLines; ++i)
            lines << QStringLiteral("note");
        PrintTable::Doc().SetDirection(lines.join(QLatin1Char('\n')));
        if (memoHeight > 0)
            PrintTable::Doc().SetHeaderMemo(BlockMemo(300, memoHeight, Qt::darkGreen));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        StandardPrinterManagerImpl manager(nullptr);
        manager.Init(kind, QStringLiteral("t"), 0, nullptr);
        manager.SetupPrinter();
        manager.Printer().setOutputFormat(QPrinter::PdfFormat);
        manager.Printer().setOutputFileName(pdf);
        manager.OnExecute(&manager.Printer());

        QCOMPARE(PdfInfo(pdf, QStringLiteral("Pages")).toInt(), pages);
        const QList<PdfPage> read = PdfWords(pdf);
        QCOMPARE(read.size(), pages);
        QSet<int> numbers;
        int notes = 0;
        for (int i = 0; i < read.size(); ++i) {
            const PdfPage& page = read.at(i);
            if (kind != 0 && i % 2 == 1)
                continue; // the backs: the summary, then empty
            const auto heading = std::find_if(page.words.begin(), page.words.end(),
                                              [](const PdfWord& word) { return word.text == QLatin1String("ACTION"); });
            QVERIFY2(heading != page.words.end(), qPrintable(QStringLiteral("page %1 has a grid").arg(i + 1)));
            for (const PdfWord& word : page.words) {
                QVERIFY2(word.box.bottom() <= page.size.height(), qPrintable(word.text));
                if (word.text == QLatin1String("note")) {
                    ++notes;
                    QVERIFY2(word.box.bottom() < heading->box.top(), "the direction text stays above the grid");
                }
                bool number = false;
                const int n = word.text.toInt(&number);
                if (number && word.box.top() > heading->box.bottom())
                    numbers.insert(n);
            }
        }
        if (directionLines > 1)
            QVERIFY2(notes >= 20, "as many lines of the direction text as the block holds");
        for (int frame = 2; frame <= frames; frame += 2)
            QVERIFY2(numbers.contains(frame), qPrintable(QStringLiteral("frame %1").arg(frame)));
    }

    // The direction text prints whole while the header block it needs still leaves every page a second
    // of rows; a taller one is cut at whole lines and its last printed line says how many were left
    // out. Every frame prints either way.
    void directionTextWholeOrMarkedAsCut_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("directionLines");
        QTest::addColumn<int>("lineLength"); // characters of each line
        QTest::addColumn<bool>("whole");
        QTest::newRow("normal, 1 line") << 0 << 1 << 8 << true;
        QTest::newRow("normal, 27 lines") << 0 << 27 << 8 << true;
        QTest::newRow("normal, 28 lines") << 0 << 28 << 8 << true;
        QTest::newRow("normal, 40 lines") << 0 << 40 << 8 << true;
        QTest::newRow("normal, 73 lines") << 0 << 73 << 8 << false;
        QTest::newRow("normal, 74 lines") << 0 << 74 << 8 << false;
        QTest::newRow("normal, 200 lines") << 0 << 200 << 8 << false;
        // Where the block stops growing and where the lines begin to be left out.
        const Geometry geometry(1.0f);
        QTest::newRow("normal, the most lines that leave a second") << 0 << geometry.MostWholeLines() << 8 << true;
        QTest::newRow("normal, the most lines the cut block shows") << 0 << geometry.MostLinesShown() << 8 << true;
        QTest::newRow("normal, one line more") << 0 << geometry.MostLinesShown() + 1 << 8 << false;
        // Longer than the box is wide: still one line of the block.
        QTest::newRow("normal, one long line") << 0 << 1 << 150 << true;
        // The compact layouts keep their block of three seconds below the header.
        QTest::newRow("3 sec auto, 27 lines") << 1 << 27 << 8 << true;
        QTest::newRow("3 sec auto, 200 lines") << 1 << 200 << 8 << false;
    }
    void directionTextWholeOrMarkedAsCut() {
        QFETCH(int, kind);
        QFETCH(int, directionLines);
        QFETCH(int, lineLength);
        QFETCH(bool, whole);
        const int frames = 100;
        PrintTable table(frames);
        // Each line starts with its number; the long line goes on in words of its own.
        QStringList lines;
        for (int i = 1; i <= directionLines; ++i) {
            QString line = QStringLiteral("line%1").arg(i, 3, 10, QLatin1Char('0'));
            for (int w = 0; line.size() + 5 <= lineLength; ++w)
                line += QStringLiteral(" w%1").arg(w, 3, 10, QLatin1Char('0'));
            lines << line;
        }
        PrintTable::Doc().SetDirection(lines.join(QLatin1Char('\n')));
        for (int frame = 1; frame <= frames; ++frame)
            table.Set(vask::ActionFieldId, 0, frame, QStringLiteral("k%1").arg(frame));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        StandardPrinterManagerImpl manager(nullptr);
        manager.Init(kind, QStringLiteral("t"), 0, nullptr);
        manager.SetupPrinter();
        manager.Printer().setOutputFormat(QPrinter::PdfFormat);
        manager.Printer().setOutputFileName(pdf);
        manager.OnExecute(&manager.Printer());

        const QList<PdfPage> read = PdfWords(pdf);
        QVERIFY(!read.isEmpty());
        QSet<int> printedFrames;
        for (int i = 0; i < read.size(); ++i) {
            const PdfPage& page = read.at(i);
            if (kind != 0 && i % 2 == 1)
                continue; // the backs: the summary, then empty
            const auto heading = std::find_if(page.words.begin(), page.words.end(),
                                              [](const PdfWord& word) { return word.text == QLatin1String("ACTION"); });
            QVERIFY2(heading != page.words.end(), qPrintable(QStringLiteral("page %1 has a grid").arg(i + 1)));
            int framesHere = 0;
            QList<int> shownLines;
            for (const PdfWord& word : page.words) {
                if (LineNumberWord().match(word.text).hasMatch()) {
                    shownLines.append(word.text.mid(4).toInt());
                    QVERIFY2(word.box.bottom() < heading->box.top(), "the direction text stays above the grid");
                }
                if (word.text.startsWith(QLatin1Char('k')) && word.box.top() > heading->box.bottom()) {
                    printedFrames.insert(word.text.mid(1).toInt());
                    ++framesHere;
                }
            }
            QVERIFY2(framesHere >= 24 || i + 1 >= read.size() - (kind != 0 ? 1 : 0),
                     qPrintable(QStringLiteral("page %1 holds %2 frames").arg(i + 1).arg(framesHere)));
            // Every page repeats the header block with the same lines, in order from the first.
            QVERIFY(!shownLines.isEmpty());
            for (int n = 0; n < shownLines.size(); ++n)
                QCOMPARE(shownLines.at(n), n + 1);
            const QString text =
                Run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(i + 1), QStringLiteral("-l"),
                                                  QString::number(i + 1), pdf, QStringLiteral("-")})
                    .simplified();
            const QString marker =
                QStringLiteral("... (%1 more lines not printed)").arg(directionLines - shownLines.size());
            if (whole) {
                QCOMPARE(shownLines.size(), directionLines);
                QVERIFY2(!text.contains(QLatin1String("more lines not printed")), qPrintable(text));
                if (lineLength > 8)
                    QVERIFY(text.contains(lines.first().left(60)));
            } else {
                QVERIFY2(shownLines.size() < directionLines - 1, qPrintable(QString::number(shownLines.size())));
                QVERIFY2(text.contains(
                             QStringLiteral("line%1 %2").arg(shownLines.size(), 3, 10, QLatin1Char('0')).arg(marker)),
                         qPrintable(text.left(2000)));
            }
        }
        for (int frame = 1; frame <= frames; ++frame)
            QVERIFY2(printedFrames.contains(frame), qPrintable(QStringLiteral("frame %1").arg(frame)));
    }

    // The preview opens at 1280 x 800 with the pages of the print; a refresh draws them again.
    void previewOffscreen() {
        PrintTable table(100);
        StandardPrinterManagerImpl manager(nullptr);
        manager.Init(2, QStringLiteral("t"), 0, nullptr);
        QSize size;
        int previewPages = 0;
        int repaints = 0;
        int pagesAfterRefresh = 0;
        bool found = false;
        QTimer timer;
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QPrintPreviewDialog* dialog = printtest::ShownPrintPreview();
            if (dialog == nullptr)
                return;
            timer.stop();
            found = true;
            size = dialog->size();
            auto* preview = dialog->findChild<QPrintPreviewWidget*>();
            QVERIFY(preview != nullptr);
            previewPages = preview->pageCount();
            QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, [&] { ++repaints; });
            preview->updatePreview();
            QCoreApplication::processEvents();
            pagesAfterRefresh = preview->pageCount();
            dialog->reject();
        });
        timer.start();
        manager.Execute();
        QVERIFY(found);
        QCOMPARE(size, QSize(1280, 800));
        QCOMPARE(previewPages, 4);
        QCOMPARE(repaints, 1);
        QCOMPARE(pagesAfterRefresh, 4);
    }
};

LUMO_TEST_MAIN(TestPrinterManager)
#include "tst_printer_manager.moc"
