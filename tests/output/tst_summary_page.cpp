// The combined-cut slip on the summary page: the empty form is ruled at its place below the sign-off
// tables whether or not the sheet carries handwriting, and the handwriting lies over it at the
// form's width; upside down on the back of a printed sheet, upright as the last page picture.

#include "common/test_main.h"
#include "output/composite_slip.h"
#include "output/output_image.h"
#include "output/sec3_print_drawer.h"
#include "print_test_support.h"

#include <QDir>
#include <QTemporaryDir>

using namespace printtest;
using application::CompositeSlip;
using application::NormalPrintDrawer;

namespace {

// Below the sign-off tables (601 at scale 1) and a gap of 60.
constexpr int SlipTopUnits = 661;
const QColor Ink(0, 0, 255);

// Handwriting as the slip dialog stores it: a layer of the scale-1 form's size with one blue square.
vask::PLumoMemoInfo Handwriting() {
    const CompositeSlip form(0, 0, 1.0f);
    QImage layer(form.Width(), form.Height(), vask::PLumoMemoInfo::Layer::Format);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.fillRect(QRect(300, 400, 40, 40), Ink);
    painter.end();
    vask::PLumoMemoInfo memo;
    memo.layers.append({layer, true, 100});
    return memo;
}

// The summary page as printed (the back of sheet 1) or as the last page picture.
QImage SummaryPage(bool printed, float scale) {
    if (printed) {
        application::Sec3LPrintDrawer drawer(PageWidth, PageHeight, scale, nullptr);
        const Geometry geometry(scale);
        PageRecorder recorder(QSize(geometry.pageWidth, geometry.pageHeight), NormalPrintDrawer::InputLayer);
        recorder.Print(drawer, application::CurrentDocument()->CurrentTimeTableIndex(), NormalPrintDrawer::InputLayer);
        return recorder.pages.value(1);
    }
    QTemporaryDir dir;
    application::Sec3LOutputImage images(scale, nullptr);
    if (!images.Output(dir.path(), QStringLiteral("b"), 0, 1.0f, application::NormalPrintDrawer::InputLayer))
        return QImage();
    const QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    return files.isEmpty() ? QImage() : QImage(dir.filePath(files.last()));
}

// Any ink within a pixel of a point of the upright page, wherever the page put it.
struct PageProbe {
    QImage image;
    bool printed;
    float scale;

    QPoint Place(int x, int y) const {
        if (!printed)
            return {x, y};
        // Turned about the page's bottom-right corner.
        const Geometry geometry(scale);
        return {geometry.margin + geometry.contentRight - x, geometry.margin + geometry.contentBottom - y};
    }
    bool InkAt(int x, int y) const {
        const QPoint p = Place(x, y);
        return HasInk(image, QRect(p - QPoint(1, 1), QSize(3, 3)), Qt::transparent);
    }
    bool HandwritingAt(int x, int y) const {
        const QColor c = image.pixelColor(Place(x, y));
        return c.blue() > 200 && c.red() < 60 && c.alpha() > 200;
    }
};

} // namespace

class TestSummaryPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        InitPreferences(QStringLiteral("tst_summary_page"));
        InitTexts();
    }

    void slipFormAndHandwriting_data();
    void slipFormAndHandwriting();
};

void TestSummaryPage::slipFormAndHandwriting_data() {
    QTest::addColumn<bool>("printed");
    QTest::addColumn<float>("scale");
    QTest::addColumn<bool>("handwriting");
    QTest::newRow("printed, no handwriting") << true << 1.0f << false;
    QTest::newRow("printed, handwriting") << true << 1.0f << true;
    QTest::newRow("picture, handwriting") << false << 1.0f << true;
    QTest::newRow("picture at scale 2, handwriting") << false << 2.0f << true;
}

void TestSummaryPage::slipFormAndHandwriting() {
    QFETCH(bool, printed);
    QFETCH(float, scale);
    QFETCH(bool, handwriting);
    PrintTable table(100);
    if (handwriting)
        PrintTable::Doc().SetCompositeSlipMemo(Handwriting());
    const PageProbe page{SummaryPage(printed, scale), printed, scale};
    QVERIFY(!page.image.isNull());

    const int s = static_cast<int>(scale);
    const CompositeSlip slip(90 * s, SlipTopUnits * s, scale);
    QVERIFY2(page.image.width() > slip.FormRight() && page.image.height() > slip.FormBottom(),
             qPrintable(QStringLiteral("%1 x %2").arg(page.image.width()).arg(page.image.height())));

    // Every rule of the table, left of the handwriting, and nothing between two rules.
    const int ruleX = slip.X2() + 10 * s;
    for (int i = 0; i < CompositeSlip::RowCount; ++i) {
        const int y = slip.Y2() + i * slip.RowHeight();
        QVERIFY2(page.InkAt(ruleX, y), qPrintable(QStringLiteral("rule %1").arg(i)));
        QVERIFY2(!page.InkAt(ruleX, y + slip.RowHeight() / 2), qPrintable(QStringLiteral("row %1").arg(i)));
    }
    for (int y : {slip.Y0(), slip.Y1(), slip.Y3()})
        QVERIFY(page.InkAt(ruleX, y));
    // The column lines through a row low in the table, and the memo box below it.
    const int rowMid = slip.Y2() + 18 * slip.RowHeight() + slip.RowHeight() / 2;
    for (int x : {slip.X0(), slip.X1(), slip.X2(), slip.X3(), slip.X4(), slip.X5()})
        QVERIFY2(page.InkAt(x, rowMid), qPrintable(QString::number(x)));
    QVERIFY(!page.InkAt(slip.X0() - 10 * s, rowMid));
    QVERIFY(page.InkAt(slip.MemoLeft(), (slip.Y4() + slip.Y5()) / 2));

    // The square of the handwriting, scaled with the form.
    QCOMPARE(page.HandwritingAt(slip.OriginX() + 320 * s, slip.OriginY() + 420 * s), handwriting);
    QVERIFY(!page.HandwritingAt(slip.OriginX() + 280 * s, slip.OriginY() + 420 * s));
    if (handwriting)
        QVERIFY(page.HandwritingAt(slip.OriginX() + 338 * s, slip.OriginY() + 438 * s));
}

LUMO_TEST_MAIN(TestSummaryPage)
#include "tst_summary_page.moc"
