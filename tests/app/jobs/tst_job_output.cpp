// What the sheet puts out, made through the real program's menus and dialogs: prints from the
// preview into a PDF file, page pictures of the compact layouts beside their print, XDTS and SXF
// exports imported again, the notices of the XDTS import and export, and the storyboard movie's
// question. None of it may change the project but the imports, which the grid's undo takes back.

#include "common/test_main.h"
#include "job.h"
#include "job_output.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <memory>

using job::Program;
using job::Snapshot;
using joboutput::PdfPage;
using joboutput::PdfWord;
using joboutput::ReadFile;
using joboutput::WriteFile;

namespace {

// A new sheet's cut: six seconds.
constexpr int Frames = 144;
constexpr int PdfDpi = 150;

QString Lines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("line%1").arg(i, 3, 10, QLatin1Char('0'));
    return lines.join(QLatin1Char('\n'));
}

// The machines the print steps print on: this set-up's fonts and screen, and a desktop whose Japanese
// falls back to a font with taller lines than the header font's (Noto Sans CJK JP) and whose screen
// has 192 dpi, so the print command's printer, set up at the screen's resolution, has them too.
constexpr int ThisMachine = 0;
constexpr int OtherMachine = 1;

QString MachineName(int machine) {
    return machine == OtherMachine ? QStringLiteral(", other machine") : QString();
}

// For the other machine a program of its own, started for one step and ended with it (two programs
// on one screen would take each other's clicks); none for this one.
std::unique_ptr<Program> StartMachine(int machine) {
    if (machine == ThisMachine)
        return nullptr;
    auto program = std::make_unique<Program>();
    Program::Options options;
    options.set.insert(QStringLiteral("FONTCONFIG_FILE"), QStringLiteral(TALL_JAPANESE_FONTS));
    // The screen's own resolution, not scaled back to 96 dpi.
    options.set.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
    options.set.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("192"));
    program->Start(options);
    return program;
}

QString PageText(const PdfPage& page) {
    QStringList words;
    for (const PdfWord& word : page.words)
        words << word.text;
    return words.join(QLatin1Char(' '));
}

// The grid's heading on a page, or none.
const PdfWord* Heading(const PdfPage& page) {
    for (const PdfWord& word : page.words) {
        if (word.text == QLatin1String("ACTION"))
            return &word;
    }
    return nullptr;
}

// The probe's request for the sheet tabs.
QString TabsRequest() {
    return QStringLiteral("tabs application::TimeTableTab *");
}

// The leaves of one field of a table, keyed by their path below the table.
QMap<QString, QJsonValue> FieldLeaves(const Snapshot& snapshot, int table, int field) {
    const QString prefix = job::TablePath(0, table) + QStringLiteral("/fields/fieldId=%1").arg(field);
    QMap<QString, QJsonValue> leaves;
    for (auto it = snapshot.leaves.begin(); it != snapshot.leaves.end(); ++it) {
        if (it.key().startsWith(prefix + QLatin1Char('/')))
            leaves.insert(it.key().mid(prefix.size()), it.value());
    }
    return leaves;
}

void WritePicture(const QString& path) {
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    if (!picture.save(path, "JPG"))
        throw job::Failure(QStringLiteral("cannot write the picture ") + path);
}

} // namespace

class TestJobOutput : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void headerMemoStroke();
    void printHoldsEveryLineAndFrame_data();
    void printHoldsEveryLineAndFrame();
    void pagePicturesShowThePrint_data();
    void pagePicturesShowThePrint();
    void exportImportIntoANewTable_data();
    void exportImportIntoANewTable();
    void cellExportKeepsLetterNames();
    void hiddenTrackIsToldOnExportAndImport();
    void cutNamesAreTold();
    void storyboardMovieAsksWithoutPictures();

private:
    // Writes the change into the time table of the saved project and opens it again with File >
    // Open lumo file, as a direction longer than the editor keeps reaches a sheet; the project as
    // the program saves it, with that table shown.
    Snapshot Reopen(const std::function<void(QJsonObject& table)>& change, int index = 0) {
        return Reopen(app, change, index);
    }
    Snapshot Reopen(Program& program, const std::function<void(QJsonObject& table)>& change, int index = 0);
    // A new empty time table added at the end by the "+" tab (its name typed, "New" chosen); its index.
    int AddTable(const QString& name);
    // A new table whose ACTION A and B hold cells the exports carry (A1-A3 1, 2, 3; B1 4); its index.
    int SourceTable();
    void ShowTable(int index);
    // Chooses the File menu's entry and answers its file dialog.
    void FileCommand(const QString& entry, const QString& path);
    // Clicks OK in the message box that is up and waits for it to go.
    void DismissMessage(const QString& button = QStringLiteral("OK"));

    Program app;
};

void TestJobOutput::initTestCase() {
    job::Step([&] { app.Start(); });
}

// Each step starts from the project of the start, whatever the step before it left.
void TestJobOutput::init() {
    job::Step([&] { app.OpenClean(); });
}

void TestJobOutput::cleanupTestCase() {
    job::Step([&] {
        app.Save();
        app.Stop();
    });
}

Snapshot TestJobOutput::Reopen(Program& app, const std::function<void(QJsonObject& table)>& change, int index) {
    const Snapshot saved = app.Save();
    const int body = saved.bytes.indexOf('\n');
    QJsonObject root = QJsonDocument::fromJson(saved.bytes.mid(body + 1)).object();
    QJsonArray sheets = root.value("timeSheets").toArray();
    QJsonObject sheet = sheets[0].toObject();
    QJsonArray tables = sheet.value("timeTables").toArray();
    QJsonObject table = tables[index].toObject();
    change(table);
    tables[index] = table;
    sheet.insert("timeTables", tables);
    sheets[0] = sheet;
    root.insert("timeSheets", sheets);
    WriteFile(app.ProjectPath(), saved.bytes.left(body + 1) + QJsonDocument(root).toJson());
    app.MenuBar(QStringLiteral("File(F)"), QStringLiteral("Open lumo file"));
    joboutput::AnswerFileDialog(app, app.ProjectPath());
    // The project opens on its last cut's last table; the change is in the first cut.
    app.ShowTimeTable(0, index);
    return app.Save();
}

int TestJobOutput::AddTable(const QString& name) {
    // A double click on the tab bar's last tab adds a table.
    const QJsonArray tabs = app.Ask(TabsRequest()).value("tabs").toArray();
    const int index = tabs.size() - 1;
    app.DoubleClick(job::Centre(tabs.last().toObject()));
    joboutput::WaitForTitle(app, QStringLiteral("Add sheet"));
    app.Tap('a', {job::keys::Control});
    app.Type(name);
    // The name's history list, when the typing dropped it, would take the next click.
    for (const QJsonValue& window : app.Windows()) {
        if (window.toObject().value("popup").toBool()) {
            app.Tap(job::keys::Escape);
            break;
        }
    }
    // A radio button takes a click on its circle or its text, not on the free width beside them.
    bool chosen = false;
    for (const QJsonValue& value : app.Widgets(QStringLiteral("QRadioButton"))) {
        const QJsonObject button = value.toObject();
        if (button.value("window").toString() == QLatin1String("Add sheet") &&
            button.value("text").toString() == QLatin1String("New")) {
            app.Click(QPoint(button.value("x").toInt() + 8, job::Centre(button).y()));
            chosen = true;
        }
    }
    if (!chosen)
        throw job::Failure(QStringLiteral("the Add sheet dialog offers no New"));
    joboutput::ClickButton(app, QStringLiteral("Add sheet"), QStringLiteral("OK"));
    app.WaitUntil(QStringLiteral("the Add sheet dialog to close"),
                  [&] { return !joboutput::IsTitleUp(app, QStringLiteral("Add sheet")); });
    if (app.Save().At(job::TablePath(0, index) + QStringLiteral("/name")).toString() != name)
        throw job::Failure(QStringLiteral("Add sheet added no table %1 at %2").arg(name).arg(index + 1));
    return index;
}

int TestJobOutput::SourceTable() {
    const int index = AddTable(QStringLiteral("src"));
    ShowTable(index);
    const Snapshot now = app.Save();
    app.ClickCell(job::Action, 0, 0);
    app.Type(QStringLiteral("1\n2\n3\n"));
    app.ClickCell(job::Action, 1, 0);
    app.Type(QStringLiteral("4\n"));
    const Snapshot after = app.Save();
    for (int frame = 0; frame < 3; ++frame) {
        if (job::CellValue(after, 0, index, job::Action, 0, frame) != QString::number(frame + 1))
            throw job::Failure(QStringLiteral("typing the source cells did not reach A:\n") +
                               job::Describe(job::Diff(now, after)));
    }
    return index;
}

void TestJobOutput::ShowTable(int index) {
    const QJsonArray tabs = app.Ask(TabsRequest()).value("tabs").toArray();
    if (index >= tabs.size())
        throw job::Failure(QStringLiteral("the tab bar has no tab %1").arg(index));
    if (!tabs[index].toObject().value("current").toBool())
        app.Click(job::Centre(tabs[index].toObject()));
    app.WaitUntil(
        QStringLiteral("tab %1 to be current (tabs: %2)")
            .arg(index)
            .arg(QString::fromUtf8(QJsonDocument(tabs).toJson(QJsonDocument::Compact))),
        [&] { return app.Ask(TabsRequest()).value("tabs").toArray()[index].toObject().value("current").toBool(); });
}

void TestJobOutput::FileCommand(const QString& entry, const QString& path) {
    app.MenuBar(QStringLiteral("File(F)"), entry);
    joboutput::AnswerFileDialog(app, path);
}

void TestJobOutput::DismissMessage(const QString& button) {
    const joboutput::MessageBox box = joboutput::MessageBoxUp(app);
    joboutput::ClickButton(app, box.title, button);
    app.WaitForWindowGone(QStringLiteral("QMessageBox"));
}

// A pen stroke on the header memo, which every print below carries in its header.
void TestJobOutput::headerMemoStroke() {
    job::Step([&] {
        const Snapshot before = app.Save();
        const QString header = QStringLiteral("application::HeaderView");
        app.Click(app.Item(header, QStringLiteral("*"), 3, 2).center(), 3);
        app.ChooseMenuEntry(QStringLiteral("Edit header memo"));
        const QString palette = QStringLiteral("application::MemoToolDialog");
        app.WaitForWindow(palette);
        const QRect canvas = app.Widget(QStringLiteral("application::HeaderMemo"));
        for (const QJsonValue& value : app.Widgets(QStringLiteral("QRadioButton"))) {
            if (value.toObject().value("text").toString().remove(QLatin1Char('&')) == QLatin1String("Pen"))
                app.Click(job::Centre(value.toObject()));
        }
        app.Drag(canvas.topLeft() + QPoint(20, 12), canvas.topLeft() + QPoint(160, 30));
        for (const QJsonValue& value : app.Widgets(QStringLiteral("QPushButton"))) {
            if (value.toObject().value("text").toString().remove(QLatin1Char('&')) == QLatin1String("Finish"))
                app.Click(job::Centre(value.toObject()));
        }
        app.WaitForWindowGone(palette);
        const Snapshot after = app.Save();
        job::ExpectOnly(
            before, after,
            {{}, {QRegularExpression::escape(job::TablePath(0, 0) + QStringLiteral("/headerMemoImageData"))}},
            QStringLiteral("a pen stroke on the header memo"));
        if (after.At(job::TablePath(0, 0) + QStringLiteral("/headerMemoImageData")).toString().isEmpty())
            throw job::Failure(QStringLiteral("the pen stroke left no header memo in the project"));
    });
}

void TestJobOutput::printHoldsEveryLineAndFrame_data() {
    QTest::addColumn<int>("machine");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("japanese"); // Japanese words on every line
    QTest::addColumn<int>("pages");
    QTest::newRow("1 line") << ThisMachine << 1 << false << 2;
    QTest::newRow("23 lines") << ThisMachine << 23 << false << 2;
    QTest::newRow("25 lines") << ThisMachine << 25 << false << 2;
    // More than the editor keeps and more than the old cut at 27 lines.
    QTest::newRow("40 lines") << ThisMachine << 40 << false << 3;
    QTest::newRow("40 Japanese lines") << ThisMachine << 40 << true << 3;
    QTest::newRow("40 Japanese lines, other machine") << OtherMachine << 40 << true << 3;
}

// Print > Print, printed from the preview: every page carries the whole direction in order and no
// cut mark, every frame's number is on a page, and the direction block ends less than a line below
// its last line (or keeps its least height for one line), whatever font the Japanese comes from.
// Printing changes nothing of the project.
void TestJobOutput::printHoldsEveryLineAndFrame() {
    QFETCH(int, machine);
    QFETCH(int, lines);
    QFETCH(bool, japanese);
    QFETCH(int, pages);
    job::Step([&] {
        const std::unique_ptr<Program> other = StartMachine(machine);
        Program& app = other ? *other : this->app;
        const QString direction = japanese ? joboutput::JapaneseDirectionLines(lines) : Lines(lines);
        const Snapshot before = Reopen(app, [&](QJsonObject& table) { table.insert("direction", direction); });
        if (before.At(job::TablePath(0, 0) + QStringLiteral("/direction")).toString() != direction)
            throw job::Failure(QStringLiteral("the opened project does not hold the direction written into it"));
        const QString pdf = app.WorkPath(QStringLiteral("print.pdf"));
        joboutput::PrintToPdf(app, QStringLiteral("Print"), pdf);
        app.ExpectUnmodified(QStringLiteral("printing"));
        job::ExpectSame(before, app.Save(), QStringLiteral("printing"));

        // The table's white board is printed on a page of its own after the sheet's.
        const QList<PdfPage> read = joboutput::PdfWords(pdf);
        if (joboutput::PdfPageCount(pdf) != pages + 1 || read.size() != pages + 1)
            throw job::Failure(
                QStringLiteral("%1 pages printed, %2 and the white board's expected").arg(read.size()).arg(pages));
        if (Heading(read.last()) != nullptr)
            throw job::Failure(QStringLiteral("the last page, the white board's, prints a grid"));
        QSet<int> numbers;
        for (int i = 0; i < read.size(); ++i) {
            const PdfPage& page = read.at(i);
            const PdfWord* heading = Heading(page);
            if (heading == nullptr && i < pages)
                throw job::Failure(QStringLiteral("page %1 has no grid").arg(i + 1));
            QStringList shown;
            for (const PdfWord& word : page.words) {
                if (heading != nullptr && joboutput::IsDirectionWord(word.text) &&
                    word.box.bottom() > heading->box.top())
                    throw job::Failure(QStringLiteral("%1 is printed over the grid").arg(word.text));
                if (joboutput::IsDirectionLineNumber(word.text))
                    shown << word.text;
                bool number = false;
                const int n = word.text.toInt(&number);
                if (number && heading != nullptr && word.box.top() > heading->box.bottom())
                    numbers.insert(n);
            }
            if (shown.join(QLatin1Char('\n')) != Lines(lines))
                throw job::Failure(
                    QStringLiteral("page %1 prints the direction lines %2").arg(i + 1).arg(shown.join(' ')));
            if (PageText(page).contains(QLatin1String("more lines not printed")))
                throw job::Failure(QStringLiteral("page %1 says lines were left out").arg(i + 1));
        }
        // The grid numbers every second frame.
        QStringList missing;
        for (int frame = 2; frame <= Frames; frame += 2) {
            if (!numbers.contains(frame))
                missing << QString::number(frame);
        }
        if (!missing.isEmpty())
            throw job::Failure(QStringLiteral("frame numbers not printed: ") + missing.join(' '));

        const QImage drawn = joboutput::PdfPageImage(pdf, 1, PdfDpi, app.WorkPath(QStringLiteral("page")));
        const joboutput::SheetOutline outline = joboutput::OutlineOf(drawn);
        if (!outline.found)
            throw job::Failure(QStringLiteral("the printed page's frame lines are not found: ") + outline.why);
        const double blockBottom = joboutput::BlockBottomPoints(outline, PdfDpi);
        const QString fault = joboutput::DirectionFault(read.first(), lines, blockBottom);
        if (!fault.isEmpty())
            throw job::Failure(fault);
        PdfWord last;
        for (const PdfWord& word : read.first().words) {
            if (joboutput::IsDirectionLineNumber(word.text))
                last = word;
        }
        if (lines == 1) {
            // The least block: 100 units below the direction caption.
            if (qAbs(outline.headerBottom - 189) > 1.5)
                throw job::Failure(QStringLiteral("a one-line block is not at its least height: ") +
                                   joboutput::Describe(outline));
        } else if (blockBottom - last.box.bottom() >= last.box.height()) {
            throw job::Failure(QStringLiteral("%1 pt blank under the last direction line, a line is %2 pt")
                                   .arg(blockBottom - last.box.bottom())
                                   .arg(last.box.height()));
        }
        if (other)
            other->Stop();
    });
}

void TestJobOutput::pagePicturesShowThePrint_data() {
    QTest::addColumn<int>("machine");
    QTest::addColumn<QString>("print");
    QTest::addColumn<QString>("pictures");
    QTest::addColumn<int>("memoRows");       // the header memo drawn down to that row, 0 for as it is
    QTest::addColumn<int>("directionLines"); // of Japanese words, 0 for the direction as it is
    const QString sec3Auto = QStringLiteral("3 sec print(Auto adjust)");
    const QString sec3AutoPictures = QStringLiteral("Output 3 sec JPEG(Auto adjust)");
    const QString sec6Auto = QStringLiteral("6 sec print(Auto adjust)");
    const QString sec6AutoPictures = QStringLiteral("Output 6 sec JPEG(Auto adjust)");
    const QString sec3L = QStringLiteral("3 sec print(L)");
    const QString sec3LPictures = QStringLiteral("Output 3 sec JPEG(L)");
    QTest::newRow("3 sec L") << ThisMachine << sec3L << sec3LPictures << 0 << 0;
    QTest::newRow("3 sec auto") << ThisMachine << sec3Auto << sec3AutoPictures << 0 << 0;
    QTest::newRow("6 sec L") << ThisMachine << QStringLiteral("6 sec print(L)")
                             << QStringLiteral("Output 6 sec JPEG(L)") << 0 << 0;
    QTest::newRow("6 sec auto") << ThisMachine << sec6Auto << sec6AutoPictures << 0 << 0;
    // The Auto layouts' rows turn on the header block's height, which a tall memo sets.
    QTest::newRow("3 sec auto, tall header memo") << ThisMachine << sec3Auto << sec3AutoPictures << 250 << 0;
    QTest::newRow("6 sec auto, tall header memo") << ThisMachine << sec6Auto << sec6AutoPictures << 250 << 0;
    // A direction the Auto block holds whole, one it cuts, and one the large block cuts.
    QTest::newRow("6 sec auto, 25 Japanese lines") << ThisMachine << sec6Auto << sec6AutoPictures << 0 << 25;
    for (const int machine : {ThisMachine, OtherMachine}) {
        QTest::newRow(qPrintable(QStringLiteral("3 sec auto, 40 Japanese lines") + MachineName(machine)))
            << machine << sec3Auto << sec3AutoPictures << 0 << 40;
        QTest::newRow(qPrintable(QStringLiteral("3 sec L, 40 Japanese lines") + MachineName(machine)))
            << machine << sec3L << sec3LPictures << 0 << 40;
    }
}

// The page pictures of a compact layout are its printed pages: one picture for each printed front,
// the header as wide as the grid where the print has it, and the grid right under the header's
// block, no band of white paper between them. A direction printed on a sheet stays inside its block,
// cut with a line that says how many lines were left out.
void TestJobOutput::pagePicturesShowThePrint() {
    QFETCH(int, machine);
    QFETCH(QString, print);
    QFETCH(QString, pictures);
    QFETCH(int, memoRows);
    QFETCH(int, directionLines);
    job::Step([&] {
        const std::unique_ptr<Program> other = StartMachine(machine);
        Program& app = other ? *other : this->app;
        if (directionLines > 0) {
            Reopen(app, [&](QJsonObject& table) {
                table.insert("direction", joboutput::JapaneseDirectionLines(directionLines));
            });
        }
        if (memoRows > 0) {
            Reopen(app, [&](QJsonObject& table) {
                QImage memo =
                    QImage::fromData(QByteArray::fromBase64(table.value("headerMemoImageData").toString().toLatin1()));
                if (memo.height() < memoRows)
                    throw job::Failure(QStringLiteral("the header memo is %1 rows tall").arg(memo.height()));
                QPainter painter(&memo);
                painter.fillRect(QRect(0, 0, 300, memoRows), QColor(255, 220, 0));
                painter.end();
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                memo.save(&buffer, "PNG");
                table.insert("headerMemoImageData", QString::fromLatin1(buffer.data().toBase64()));
            });
        }
        const Snapshot before = app.Save();
        const QString pdf = app.WorkPath(QStringLiteral("layout.pdf"));
        joboutput::PrintToPdf(app, print, pdf);
        const QString folder =
            app.WorkPath(QStringLiteral("pictures-") + QString(QTest::currentDataTag()).replace(' ', '_'));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        joboutput::MenuBarSubmenu(app, QStringLiteral("Print(P)"), QStringLiteral("Output JPEG"), pictures);
        joboutput::AnswerFileDialog(app, folder);
        QStringList written;
        app.WaitUntil(QStringLiteral("the page pictures to be written into ") + folder, [&] {
            written.clear();
            for (const QFileInfo& sub : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                for (const QFileInfo& file : QDir(sub.filePath()).entryInfoList({QStringLiteral("*.jpg")}, QDir::Files))
                    written << file.filePath();
            }
            return !written.isEmpty() && app.Windows().size() == 1;
        });
        written.sort();
        app.ExpectUnmodified(QStringLiteral("printing and writing page pictures"));
        job::ExpectSame(before, app.Save(), QStringLiteral("printing and writing page pictures"));

        const QList<PdfPage> read = joboutput::PdfWords(pdf);
        // A picture for every printed page but the blank backs.
        QList<int> printed;
        for (int i = 0; i < read.size(); ++i) {
            if (!read.at(i).words.isEmpty())
                printed << i + 1;
        }
        if (printed.size() != written.size())
            throw job::Failure(QStringLiteral("%1 pages printed on, of %2, and %3 page pictures written (%4)")
                                   .arg(printed.size())
                                   .arg(read.size())
                                   .arg(written.size())
                                   .arg(written.join(QStringLiteral(", "))));
        // The sheets in their order on paper and among the pictures; the summary pages beside them.
        QList<joboutput::SheetOutline> onPaperSheets;
        QList<joboutput::SheetOutline> inPictureSheets;
        for (int i = 0; i < printed.size(); ++i) {
            const joboutput::SheetOutline onPaper = joboutput::OutlineOf(
                joboutput::PdfPageImage(pdf, printed.at(i), PdfDpi, app.WorkPath(QStringLiteral("layout-page"))));
            const joboutput::SheetOutline inPicture = joboutput::OutlineOf(QImage(written.at(i)));
            if (onPaper.found && directionLines > 0) {
                const QString fault = joboutput::DirectionFault(read.at(printed.at(i) - 1), directionLines,
                                                                joboutput::BlockBottomPoints(onPaper, PdfDpi));
                if (!fault.isEmpty())
                    throw job::Failure(QStringLiteral("page %1: ").arg(printed.at(i)) + fault);
            }
            if (onPaper.found)
                onPaperSheets << onPaper;
            if (inPicture.found)
                inPictureSheets << inPicture;
        }
        if (onPaperSheets.isEmpty() || onPaperSheets.size() != inPictureSheets.size())
            throw job::Failure(QStringLiteral("%1 sheets printed, %2 among the page pictures")
                                   .arg(onPaperSheets.size())
                                   .arg(inPictureSheets.size()));
        for (int i = 0; i < onPaperSheets.size(); ++i) {
            const joboutput::SheetOutline& onPaper = onPaperSheets.at(i);
            const joboutput::SheetOutline& inPicture = inPictureSheets.at(i);
            const QString both = QStringLiteral("sheet %1\nprinted: %2\npicture: %3")
                                     .arg(i + 1)
                                     .arg(joboutput::Describe(onPaper), joboutput::Describe(inPicture));
            const struct {
                const char* what;
                double paper;
                double picture;
            } places[] = {
                {"the header's right edge", onPaper.headerRight, inPicture.headerRight},
                {"the header's bottom", onPaper.headerBottom, inPicture.headerBottom},
                {"the grid's top (no band between header and grid)", onPaper.gridTop, inPicture.gridTop},
                {"the grid's bottom", onPaper.gridBottom, inPicture.gridBottom},
                {"the grid's right edge", onPaper.gridRight, inPicture.gridRight},
            };
            for (const auto& place : places) {
                if (qAbs(place.paper - place.picture) > 3)
                    throw job::Failure(QStringLiteral("%1 differs: ").arg(QLatin1String(place.what)) + both);
            }
            if (qAbs(inPicture.headerRight - inPicture.gridRight) > qAbs(onPaper.headerRight - onPaper.gridRight) + 3)
                throw job::Failure(QStringLiteral("the picture's header does not reach the grid's right edge: ") +
                                   both);
        }
        if (other)
            other->Stop();
    });
}

void TestJobOutput::exportImportIntoANewTable_data() {
    QTest::addColumn<QString>("exportEntry");
    QTest::addColumn<QString>("importEntry");
    QTest::addColumn<QString>("file");
    // An XDTS file carries the table's name, which its import gives the table; an SXF file does not.
    QTest::addColumn<bool>("named");
    QTest::newRow("xdts") << QStringLiteral("Export xdts file as(ACTION)")
                          << QStringLiteral("Select and import xdts file(ACTION)") << QStringLiteral("source.xdts")
                          << true;
    QTest::newRow("sxf") << QStringLiteral("Export sxf file as(ACTION)") << QStringLiteral("Import sxf file(ACTION)")
                         << QStringLiteral("source.sxf") << false;
}

// A new table's ACTION exported and imported into another new table gives it the same cells;
// the export changes nothing, and Undo takes the import back.
void TestJobOutput::exportImportIntoANewTable() {
    QFETCH(QString, exportEntry);
    QFETCH(QString, importEntry);
    QFETCH(QString, file);
    QFETCH(bool, named);
    job::Step([&] {
        const int source = SourceTable();
        const int target = AddTable(QStringLiteral("dst"));
        ShowTable(source);
        const Snapshot before = app.Save();
        const QString path = app.WorkPath(file);
        QFile::remove(path);
        FileCommand(exportEntry, path);
        app.WaitUntil(QStringLiteral("the export to be written"), [&] { return QFileInfo(path).size() > 0; });
        job::ExpectSame(before, app.Save(), exportEntry);

        ShowTable(target);
        const Snapshot beforeImport = app.Save();
        FileCommand(importEntry, path);
        const joboutput::MessageBox box = joboutput::MessageBoxUp(app);
        if (!box.title.isEmpty())
            throw job::Failure(QStringLiteral("the import said: %1: %2").arg(box.title, box.text));
        const Snapshot after = app.Save();
        job::Allowed allowed;
        const QString field = job::TablePath(0, target) + QStringLiteral("/fields/fieldId=0");
        const QMap<QString, QJsonValue> cells = FieldLeaves(before, source, job::Action);
        for (auto it = cells.begin(); it != cells.end(); ++it)
            allowed.expected.insert(field + it.key(), it.value());
        if (named)
            allowed.expected.insert(job::TablePath(0, target) + QStringLiteral("/name"), QStringLiteral("src"));
        job::ExpectOnly(beforeImport, after, allowed, importEntry + QStringLiteral(" into the second table"));
        app.Undo();
        job::ExpectSame(beforeImport, app.Save(), QStringLiteral("Undo after ") + importEntry);
    });
}

// Letter names reach CELL through an XDTS file and go out and in again unchanged: ACTION's A1
// exported, imported into CELL, exported from CELL, imported again and exported again gives the
// same file; a plain number beside it goes out as a cell name and comes back a number.
void TestJobOutput::cellExportKeepsLetterNames() {
    job::Step([&] {
        const int source = SourceTable();
        ShowTable(source);
        const Snapshot start = app.Save();
        app.ClickCell(job::Action, 2, 0);
        app.Type(QStringLiteral("A1\n3\n"));
        const Snapshot typed = app.Save();
        if (job::CellValue(typed, 0, source, job::Action, 2, 0) != QLatin1String("A1"))
            throw job::Failure(QStringLiteral("typing A1 into ACTION C gave:\n") +
                               job::Describe(job::Diff(start, typed)));
        const QString action = app.WorkPath(QStringLiteral("a.xdts"));
        FileCommand(QStringLiteral("Export xdts file as(ACTION)"), action);
        FileCommand(QStringLiteral("Select and import xdts file(CELL)"), action);
        const Snapshot first = app.Save();
        const QString cTrack =
            first.At(job::TablePath(0, source) + QStringLiteral("/timeTableHeaders/fieldId=4/names/2")).toString();
        QVector<QPair<int, QString>> expected = {{0, QStringLiteral("1")}, {1, QStringLiteral("4")}};
        for (const auto& cell : expected) {
            if (job::CellValue(first, 0, source, job::Cell, cell.first, 0) != cell.second)
                throw job::Failure(QStringLiteral("CELL track %1 frame 1 holds \"%2\" after the import, not %3")
                                       .arg(cell.first)
                                       .arg(job::CellValue(first, 0, source, job::Cell, cell.first, 0), cell.second));
        }
        if (job::CellValue(first, 0, source, job::Cell, 2, 0) != QLatin1String("A1") ||
            job::CellValue(first, 0, source, job::Cell, 2, 1) != QLatin1String("3"))
            throw job::Failure(QStringLiteral("CELL track 2 holds %1, %2 after the first import, not A1, 3")
                                   .arg(job::CellValue(first, 0, source, job::Cell, 2, 0),
                                        job::CellValue(first, 0, source, job::Cell, 2, 1)));

        const QString c1 = app.WorkPath(QStringLiteral("c1.xdts"));
        const QString c2 = app.WorkPath(QStringLiteral("c2.xdts"));
        FileCommand(QStringLiteral("Export xdts file as(CELL)"), c1);
        const QByteArray once = ReadFile(c1);
        if (!once.contains("\"A1\"") || once.contains("00A1"))
            throw job::Failure(QStringLiteral("the CELL export does not carry A1 as it stands:\n") +
                               QString::fromUtf8(once.left(3000)));
        const QString number = cTrack + QStringLiteral("0003");
        if (!once.contains(QStringLiteral("\"%1\"").arg(number).toUtf8()))
            throw job::Failure(QStringLiteral("the CELL export does not carry 3 as the cell name ") + number);
        FileCommand(QStringLiteral("Select and import xdts file(CELL)"), c1);
        const Snapshot second = app.Save();
        job::ExpectSame(first, second, QStringLiteral("the CELL export imported into CELL again"));
        FileCommand(QStringLiteral("Export xdts file as(CELL)"), c2);
        if (ReadFile(c2) != once)
            throw job::Failure(QStringLiteral("the second CELL export differs from the first:\n") +
                               QString::fromUtf8(ReadFile(c2).left(3000)));
        // Two imports and two typed values.
        for (int i = 0; i < 4; ++i)
            app.Undo();
        job::ExpectSame(start, app.Save(), QStringLiteral("Undo of the imports and the typing"));
    });
}

// A layer named with a leading "_" is exported with a notice that it will read as hidden, and the
// import of that file leaves it out saying so; Undo takes the import back.
void TestJobOutput::hiddenTrackIsToldOnExportAndImport() {
    job::Step([&] {
        const int source = SourceTable();
        ShowTable(source);
        const Snapshot start = app.Save();
        const auto rename = [](const QString& name) {
            return [name](QJsonObject& table) {
                QJsonArray headers = table.value("timeTableHeaders").toArray();
                for (int i = 0; i < headers.size(); ++i) {
                    QJsonObject header = headers[i].toObject();
                    if (header.value("fieldId").toInt() != job::Action)
                        continue;
                    QJsonArray names = header.value("names").toArray();
                    names[0] = name;
                    header.insert("names", names);
                    headers[i] = header;
                }
                table.insert("timeTableHeaders", headers);
            };
        };
        const Snapshot before = Reopen(rename(QStringLiteral("_BG")), source);
        const QString path = app.WorkPath(QStringLiteral("bg.xdts"));
        FileCommand(QStringLiteral("Export xdts file as(ACTION)"), path);
        joboutput::MessageBox box =
            joboutput::WaitForMessageBox(app, QStringLiteral("the export's notice of the layer _BG"));
        if (box.title != QLatin1String("Export xdts file as(ACTION)") ||
            !box.text.contains(QStringLiteral("Layers whose names begin with \"_\", 1 in all: _BG")))
            throw job::Failure(QStringLiteral("the export's notice reads: %1: %2").arg(box.title, box.text));
        DismissMessage();
        if (!ReadFile(path).contains("\"_BG\""))
            throw job::Failure(QStringLiteral("the export left out the layer _BG"));
        job::ExpectSame(before, app.Save(), QStringLiteral("the export"));

        FileCommand(QStringLiteral("Select and import xdts file(ACTION)"), path);
        box = joboutput::WaitForMessageBox(app, QStringLiteral("the import's notice of the hidden layer _BG"));
        if (box.title != QLatin1String("Select and import xdts file(ACTION)") ||
            !box.text.contains(QStringLiteral(
                "Layers whose names begin with \"_\" were read as hidden and not imported, 1 in all: _BG")) ||
            !box.text.contains(QFileInfo(path).absoluteFilePath()))
            throw job::Failure(QStringLiteral("the import's notice reads: %1: %2").arg(box.title, box.text));
        DismissMessage();
        const Snapshot after = app.Save();
        const QString names = job::TablePath(0, source) + QStringLiteral("/timeTableHeaders/fieldId=0/names/");
        if (after.At(names + QLatin1Char('0')).toString() != QLatin1String("B") ||
            job::CellValue(after, 0, source, job::Action, 0, 0) != QLatin1String("4"))
            throw job::Failure(QStringLiteral("after the import the first layer is not B with 4:\n") +
                               job::Describe(job::Diff(before, after)));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of the import"));
        job::ExpectSame(start, Reopen(rename(QStringLiteral("A")), source), QStringLiteral("the layer named A again"));
    });
}

// Drawing names cut to five characters on the way into ACTION are told with their counts and an
// example; the same file imported into CELL keeps them whole and tells nothing.
void TestJobOutput::cutNamesAreTold() {
    job::Step([&] {
        // Into the start's second table, whose layers hold drawings of their own.
        ShowTable(1);
        const QString path = app.WorkPath(QStringLiteral("names.xdts"));
        WriteFile(path, "exchangeDigitalTimeSheet Save Data\n"
                        "{\"timeTables\": [{\"duration\": 6, \"fields\": [{\"fieldId\": 0, \"tracks\": ["
                        "{\"frames\": [{\"data\": [{\"id\": 0, \"values\": [\"A_0010\"]}], \"frame\": 0},"
                        " {\"data\": [{\"id\": 0, \"values\": [\"A_0011\"]}], \"frame\": 1}], \"trackNo\": 0},"
                        "{\"frames\": [{\"data\": [{\"id\": 0, \"values\": [\"layer_0002\"]}], \"frame\": 0}],"
                        " \"trackNo\": 1}]}],"
                        " \"name\": \"cut\", \"timeTableHeaders\": [{\"fieldId\": 0, \"names\": [\"A\", \"layer\"]}]}],"
                        " \"version\": 5}\n");
        const Snapshot before = app.Save();
        FileCommand(QStringLiteral("Select and import xdts file(ACTION)"), path);
        const joboutput::MessageBox box =
            joboutput::WaitForMessageBox(app, QStringLiteral("the import's notice of cut drawing names"));
        const QString told = QStringLiteral("Drawing names longer than 5 characters were cut to their first 5 "
                                            "characters, 3 in all; 2 different names became 1 (for example "
                                            "A_0010, A_0011 \u2192 A_001).");
        if (box.title != QLatin1String("Select and import xdts file(ACTION)") || !box.text.contains(told) ||
            !box.text.contains(QLatin1String("CELL")))
            throw job::Failure(QStringLiteral("the import's notice reads: %1: %2").arg(box.title, box.text));
        DismissMessage();
        const Snapshot cut = app.Save();
        const QStringList found = {job::CellValue(cut, 0, 1, job::Action, 0, 0),
                                   job::CellValue(cut, 0, 1, job::Action, 0, 1),
                                   job::CellValue(cut, 0, 1, job::Action, 1, 0)};
        if (found != QStringList{QStringLiteral("A_001"), QStringLiteral("A_001"), QStringLiteral("layer")})
            throw job::Failure(
                QStringLiteral("ACTION holds %1 after the import").arg(found.join(QStringLiteral(", "))));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of the import into ACTION"));

        FileCommand(QStringLiteral("Select and import xdts file(CELL)"), path);
        const joboutput::MessageBox none = joboutput::MessageBoxUp(app);
        if (!none.title.isEmpty())
            throw job::Failure(QStringLiteral("the import into CELL said: %1: %2").arg(none.title, none.text));
        const Snapshot whole = app.Save();
        const QStringList kept = {job::CellValue(whole, 0, 1, job::Cell, 0, 0),
                                  job::CellValue(whole, 0, 1, job::Cell, 0, 1),
                                  job::CellValue(whole, 0, 1, job::Cell, 1, 0)};
        if (kept != QStringList{QStringLiteral("A_0010"), QStringLiteral("A_0011"), QStringLiteral("layer_0002")})
            throw job::Failure(QStringLiteral("CELL holds %1 after the import").arg(kept.join(QStringLiteral(", "))));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of the import into CELL"));
    });
}

// With no picture named as the layers' cells are, the storyboard movie asks first, naming the
// files it looked for; No writes nothing. With the pictures named so, it asks nothing and writes.
void TestJobOutput::storyboardMovieAsksWithoutPictures() {
    job::Step([&] {
        const int source = SourceTable();
        ShowTable(source);
        const Snapshot before = app.Save();
        const QString folder = app.WorkPath(QStringLiteral("board"));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (const QString& name : {QStringLiteral("0001.jpg"), QStringLiteral("0002.jpg"), QStringLiteral("0003.jpg")})
            WritePicture(folder + QLatin1Char('/') + name);
        const QString movie = app.WorkPath(QStringLiteral("board.mov"));
        const auto startMovie = [&](const QString& picked) {
            app.MenuBar(QStringLiteral("Tools(T)"), QStringLiteral("Create storyboard video"));
            joboutput::AnswerFileDialog(app, folder + QLatin1Char('/') + picked);
            joboutput::AnswerFileDialog(app, movie);
            const QString settings = QStringLiteral("Storyboard video creation setting");
            joboutput::WaitForTitle(app, settings);
            joboutput::ClickButton(app, settings, QStringLiteral("OK"));
        };
        startMovie(QStringLiteral("0001.jpg"));
        const joboutput::MessageBox box =
            joboutput::WaitForMessageBox(app, QStringLiteral("the storyboard movie's question"));
        for (const QString& part :
             {QStringLiteral("The folder holds none of the files the ACTION layers name"),
              QStringLiteral("Folder: ") + folder, QStringLiteral("A: A.0001.jpg, A.0002.jpg, A.0003.jpg"),
              QStringLiteral("B: B.0004.jpg"), QStringLiteral("Make the movie anyway?")}) {
            if (!box.text.contains(part))
                throw job::Failure(
                    QStringLiteral("the question does not say \"%1\": %2: %3").arg(part, box.title, box.text));
        }
        DismissMessage(QStringLiteral("No"));
        app.WaitUntil(QStringLiteral("the storyboard movie's dialogs to close"),
                      [&] { return app.Windows().size() == 1; });
        if (QFileInfo::exists(movie))
            throw job::Failure(QStringLiteral("No to the question still wrote ") + movie);

        for (int i = 1; i <= 3; ++i)
            QFile::rename(folder + QStringLiteral("/%1.jpg").arg(i, 4, 10, QLatin1Char('0')),
                          folder + QStringLiteral("/A.%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        WritePicture(folder + QStringLiteral("/B.0004.jpg"));
        startMovie(QStringLiteral("A.0001.jpg"));
        app.WaitUntil(
            QStringLiteral("the storyboard movie to be written with no question"),
            [&] {
                const joboutput::MessageBox up = joboutput::MessageBoxUp(app);
                if (!up.title.isEmpty() && up.text.contains(QLatin1String("anyway")))
                    throw job::Failure(QStringLiteral("the movie asked with every picture there: ") + up.text);
                return app.Windows().size() == 1 && QFileInfo(movie).size() > 0;
            },
            300000);
        job::ExpectSame(before, app.Save(), QStringLiteral("the storyboard movie"));
    });
}

LUMO_TEST_MAIN(TestJobOutput)
#include "tst_job_output.moc"
