// The captions of a printed sheet in both interface languages, read back from a real PDF: each
// caption prints whole inside its box, and the sheet count reads right (the total in its box with
// the caption for "sheets in all", the page number in its box with "this sheet"). The pages are
// left as pictures in printed_captions/ of this build folder.

#include "common/test_main.h"
#include "model/plumo_work_slip_info.h"
#include "output/composite_slip.h"
#include "pdf_test_support.h"
#include "print_test_support.h"
#include "settings/application_texts.h"

#include <QDir>

using namespace printtest;

namespace {

// A caption of the header and the box the page gives it, in units of the logical page.
struct Caption {
    const char* key;
    QRect box;
};

// Every caption of the header at scale 1, in the boxes the header's layout gives them.
QList<Caption> HeaderCaptions() {
    const Geometry g(1.0f);
    const std::array<int, 12>& x = g.headerX;
    const std::array<int, 4>& y = g.headerY;
    const int titleTop = y[0] + 1;
    const int titleHeight = y[1] - y[0];
    const auto title = [&](int from, int to) { return QRect(x[from], titleTop, x[to] - x[from], titleHeight); };
    const auto mark = [&](int from) { return QRect(x[from], y[1], x[from + 1] - x[from], y[2] - y[1]); };
    return {
        {"HeaderTitleSubtitle", title(0, 1)},
        {"HeaderTitleScene", title(1, 2)},
        {"HeaderTitleCut", title(3, 4)},
        {"HeaderTitleSeconds", title(4, 7)},
        {"HeaderTitleOperator", title(7, 8)},
        {"HeaderTitleSheet", QRect(x[8] + 5, titleTop, x[9] - x[8], titleHeight)},
        // Just right of the total, and below the page number.
        {"HeaderTitleMai", QRect(x[9] - 10, y[1] + 10, x[10] - x[9], y[2] - y[1])},
        {"HeaderTitleMaiME", QRect(x[10], y[1], x[11] - x[10] - 5, y[2] - y[1] - 5)},
        {"HeaderTitleHyphen", mark(2)},
        {"HeaderTitlePlus", mark(5)},
        {"HeaderTitleSlash", mark(9)},
    };
}

// Every caption of the summary page at scale 1, upright, in the boxes the page gives them: the
// count tables of both sides, their totals, the brackets, the sign-off tables, the memo and the
// combined-cut slip below them (at 661).
QList<Caption> SummaryCaptions() {
    constexpr int r = 22;
    QList<Caption> captions = {
        {"PrintParenthesisS", QRect(220, 0, 10, 70)},      {"PrintParenthesisE", QRect(360, 0, 10, 70)},
        {"PrintParenthesisS", QRect(110, 374, 20, r)},     {"PrintParenthesisE", QRect(470, 374, 20, r)},
        {"PrintMemo", QRect(PageWidth - 510, 396, 80, r)},
    };
    for (int side = 0; side < 2; ++side) {
        const int left = side == 0 ? 90 : PageWidth - 510;
        captions.append({side == 0 ? "PrintAutoInput" : "PrintManualInput", QRect(left + 420 - 80, 60, 80, 15)});
        captions.append({"PrintTotal", QRect(left + 210, 320, 30, 2 * r)});
        for (int table = 0; table < 2; ++table) {
            const int x = left + 210 * table;
            captions.append({table == 0 ? "PrintKa" : "PrintIb", QRect(x, 80, 210, r)});
            captions.append({"PrintNumberOfSheet", QRect(x + 30, 80 + r, 80, r)});
            captions.append({"PrintCharge", QRect(x + 110, 80 + r, 100, r)});
            for (int row = 0; row < 7; ++row)
                captions.append({"PrintLots", QRect(x + 80, 80 + (2 + row) * r, 30, r)});
        }
    }
    const char* const processes[] = {"PrintProcessLayout", "PrintProcessKa", "PrintProcessIb"};
    const char* const heads[] = {"PrintDirector", "PrintAnimationDirector", "PrintAssistantDirector"};
    for (int process = 0; process < 3; ++process) {
        const int y = 396 + process * (55 + 20);
        captions.append({processes[process], QRect(90, y, 60, 55)});
        for (int column = 0; column < 3; ++column)
            captions.append({heads[column], QRect(150 + column * 75, y, 75, r)});
        captions.append({"PrintUpdate", QRect(450, y, 60, r)});
    }
    const application::CompositeSlip slip(90, 661, 1.0f);
    captions.append({"ConbinedCutSlipTitle", QRect(slip.X0(), slip.OriginY(), slip.X5() - slip.X0(), 55)});
    captions.append({"ConbinedCutSlipParent", QRect(slip.X0(), slip.Y0(), slip.ParentWidth(), slip.CaptionHeight())});
    captions.append({"ConbinedCutSlipChild", QRect(slip.X2(), slip.Y0(), slip.ChildWidth(), slip.CaptionHeight())});
    captions.append({"ConbinedCutSlipIb", QRect(slip.X4(), slip.Y0(), slip.InBetweenWidth(), slip.CaptionHeight())});
    return captions;
}

// The words of a caption as they read back (see WordText).
QStringList CaptionWords(const QString& text) {
    return text.normalized(QString::NormalizationForm_KC)
        .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The word of the page that is the text and lies nearest the box's centre.
const PdfWord* NearestWord(const PdfPage& page, const QString& text, const QRectF& box) {
    const PdfWord* best = nullptr;
    double bestDistance = 0;
    for (const PdfWord& word : page.words) {
        if (word.text != text)
            continue;
        const QPointF d = word.box.center() - box.center();
        const double distance = d.x() * d.x() + d.y() * d.y();
        if (best == nullptr || distance < bestDistance) {
            best = &word;
            bestDistance = distance;
        }
    }
    return best;
}

// The words whose middle lies in the box, left to right.
QStringList WordsIn(const PdfPage& page, const QRectF& box) {
    QList<PdfWord> inside;
    for (const PdfWord& word : page.words) {
        if (box.contains(word.box.center()))
            inside.append(word);
    }
    std::sort(inside.begin(), inside.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
    QStringList texts;
    for (const PdfWord& word : inside)
        texts.append(word.text);
    return texts;
}

// Points by which a word's box as pdftotext reads it (advance and line height) may stand past the
// box it was drawn in, from rounding the page units to points.
constexpr double Slack = 0.6;

// Fails unless every word of the caption is on the page whole and inside the caption's box.
bool CaptionWhole(const PdfPage& page, const QString& text, const QRectF& box, QString* fault) {
    for (const QString& word : CaptionWords(text)) {
        const PdfWord* found = NearestWord(page, word, box);
        if (found == nullptr) {
            *fault = QStringLiteral("no word \"%1\"").arg(word);
            return false;
        }
        if (!box.contains(found->box)) {
            *fault = QStringLiteral("\"%1\" at %2,%3 - %4,%5 runs out of %6,%7 - %8,%9")
                         .arg(word)
                         .arg(found->box.left())
                         .arg(found->box.top())
                         .arg(found->box.right())
                         .arg(found->box.bottom())
                         .arg(box.left())
                         .arg(box.top())
                         .arg(box.right())
                         .arg(box.bottom());
            return false;
        }
    }
    return true;
}

// Sets the interface language as the language menu does, and puts the former one back.
class InterfaceLanguage {
public:
    explicit InterfaceLanguage(int language)
        : previous(vask::TextCatalogue::Instance().Language()) {
        vask::TextCatalogue::Instance().SetLanguage(language);
    }
    ~InterfaceLanguage() { vask::TextCatalogue::Instance().SetLanguage(previous); }
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

private:
    int previous;
};

// Where the pages of a row go: printed_captions/ of this build folder, named for the test and row.
QString ShotBase() {
    const QString folder = QStringLiteral(PRINT_SHOT_DIR "/printed_captions");
    QDir().mkpath(folder);
    const QString name = QStringLiteral("%1 %2").arg(QLatin1String(QTest::currentTestFunction()),
                                                     QLatin1String(QTest::currentDataTag()));
    return folder + QLatin1Char('/') +
           QString(name).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
}

void AddLanguageRows(const std::function<void(int, const char*)>& add) {
    add(vask::TextCatalogue::English, "English");
    add(vask::TextCatalogue::Japanese, "Japanese");
}

} // namespace

class TestPrintedCaptions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        InitPreferences(QStringLiteral("tst_printed_captions"));
        // The texts as the application has them, not a copy.
        application::RegisterApplicationTexts(vask::TextCatalogue::Instance());
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("pdftotext is missing: tools/setup-debian.sh installs poppler-utils");
    }

    void headerCaptionsWholeAndSheetCountRight_data();
    void headerCaptionsWholeAndSheetCountRight();
    void summaryCaptionsWhole_data();
    void summaryCaptionsWhole();
};

void TestPrintedCaptions::headerCaptionsWholeAndSheetCountRight_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("pagesPerSheet"); // the compact layouts print each sheet's back too
    AddLanguageRows([](int language, const char* name) {
        QTest::addRow("%s, normal, four sheets", name) << language << 0 << 250 << 4 << 1;
        QTest::addRow("%s, 3 sec L, two sheets", name) << language << 2 << 100 << 2 << 2;
        QTest::addRow("%s, 6 sec S, one sheet", name) << language << 6 << 100 << 1 << 2;
    });
}

void TestPrintedCaptions::headerCaptionsWholeAndSheetCountRight() {
    QFETCH(int, language);
    QFETCH(int, kind);
    QFETCH(int, frames);
    QFETCH(int, sheets);
    QFETCH(int, pagesPerSheet);
    const InterfaceLanguage inLanguage(language);
    PrintTable table(frames);
    PrintTable::Doc().SetScene(QStringLiteral("12"));
    PrintTable::Doc().SetCut(QStringLiteral("345"));

    const QString base = ShotBase();
    const QString pdf = base + QStringLiteral(".pdf");
    const PdfPrint print(kind, pdf);
    const QList<PdfPage> pages = PdfWords(pdf);
    QCOMPARE(pages.size(), sheets * pagesPerSheet);
    QVERIFY(!PdfPageImage(pdf, 1, 100, base).isNull());

    const Geometry g(1.0f);
    const vask::TextCatalogue& catalogue = vask::TextCatalogue::Instance();
    for (int sheet = 1; sheet <= sheets; ++sheet) {
        const PdfPage& page = pages.at((sheet - 1) * pagesPerSheet);
        const QString where = QStringLiteral("sheet %1: ").arg(sheet);
        for (const Caption& caption : HeaderCaptions()) {
            const QRectF box = print.Points(caption.box).adjusted(-Slack, -Slack, Slack, Slack);
            QString fault;
            QVERIFY2(CaptionWhole(page, catalogue.Text(QLatin1String(caption.key)), box, &fault),
                     qPrintable(where + QLatin1String(caption.key) + QStringLiteral(": ") + fault));
        }
        // The total of the run in its box, this sheet's number in the other.
        const QRect totalBox(g.headerX[8], g.headerY[1], g.headerX[9] - g.headerX[8], g.headerY[2] - g.headerY[1]);
        const QRect pageBox(g.headerX[10], g.headerY[1], g.headerX[11] - g.headerX[10], g.headerY[2] - g.headerY[1]);
        const QStringList total = WordsIn(page, print.Points(totalBox));
        const QStringList number = WordsIn(page, print.Points(pageBox));
        QVERIFY2(total.contains(QString::number(sheets)), qPrintable(where + total.join(QLatin1Char(' '))));
        QVERIFY2(number.contains(QString::number(sheet)), qPrintable(where + number.join(QLatin1Char(' '))));
    }
}

void TestPrintedCaptions::summaryCaptionsWhole_data() {
    QTest::addColumn<int>("language");
    AddLanguageRows([](int language, const char* name) { QTest::addRow("%s", name) << language; });
}

// The summary page on the back of the first sheet, with both work tables in use so that every
// caption prints.
void TestPrintedCaptions::summaryCaptionsWhole() {
    QFETCH(int, language);
    const InterfaceLanguage inLanguage(language);
    PrintTable table(100);
    vask::PLumoWorkSlipInfo slip;
    for (vask::WorkSlipProcessTable& work : slip.works)
        work.enable = true;
    PrintTable::Doc().SetWorkSlip(slip);

    const QString base = ShotBase();
    const QString pdf = base + QStringLiteral(".pdf");
    const PdfPrint print(2, pdf);
    const QList<PdfPage> pages = PdfWords(pdf);
    QCOMPARE(pages.size(), 4);
    QVERIFY(!PdfPageImage(pdf, 2, 100, base).isNull());

    const vask::TextCatalogue& catalogue = vask::TextCatalogue::Instance();
    QStringList faults;
    for (const Caption& caption : SummaryCaptions()) {
        const QRectF box = print.TurnedPoints(caption.box).adjusted(-Slack, -Slack, Slack, Slack);
        QString fault;
        if (!CaptionWhole(pages.at(1), catalogue.Text(QLatin1String(caption.key)), box, &fault))
            faults.append(QLatin1String(caption.key) + QStringLiteral(": ") + fault);
    }
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

LUMO_TEST_MAIN(TestPrintedCaptions)
#include "tst_printed_captions.moc"
