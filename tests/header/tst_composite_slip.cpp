/*
 * Checks the combined-cut slip from its computed geometry up to the dialog for writing on it. The
 * dialog works directly on the slip memo of the process's document: while it is open, the memo
 * holds the printed form as layer 0 and the handwriting as layer 1, and closing it leaves a single
 * handwriting layer. The dialog tests therefore start from a fresh sheet, draw with mouse events,
 * leave the dialog by OK, Cancel or close, and read the outcome from the document.
 */
#include "common/test_main.h"
#include "header/composite_slip_dialog.h"
#include "header/composite_slip_memo.h"
#include "output/composite_slip.h"
#include "sheet_dialog_test_support.h"

#include <QPainter>

using application::CompositeSlip;
using application::CompositeSlipDialog;

namespace {

// Looks the memo up again on each call, so a check after OK, Cancel or undo sees the document's
// present state.
const vask::PLumoMemoInfo& SlipMemo() {
    return *application::CurrentDocument()->CompositeSlipMemo();
}

// Opaque pixels of the image.
int InkCount(const QImage& image) {
    // Any alpha above zero counts, so the half-transparent edge pixels of a smoothed stroke are
    // included.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}

// A pen stroke across the canvas with real mouse events, in layer pixels (zoom 1).
void Stroke(QWidget* canvas, int y) {
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, y));
    for (int x = 110; x <= 300; x += 10) {
        // The move has no changed button but carries the left one as held, which makes it part of
        // a drag. sendEvent delivers it before returning, so the points arrive in order between
        // press and release.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), canvas->mapToGlobal(QPoint(x, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(300, y));
}

// A shown dialog over the process's document.
struct OpenDialog {
    // A QVERIFY here would only leave the constructor and let the test run on, so the result is
    // kept in a field for the test to check.
    OpenDialog() {
        dialog.show();
        exposed = QTest::qWaitForWindowExposed(&dialog);
    }
    CompositeSlipDialog dialog{nullptr};
    bool exposed = false;
};

} // namespace

class TestCompositeSlip : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { headertest::InitApplication(); }
    // Runs after each test function and data row, also after a failed one, so no slip memo carries
    // over to the next.
    void cleanup() { application::DocumentHolder::ResetDocument(); }

    void geometry_data();
    void geometry();
    void formRulesItsLines();
    void firstOpeningAddsFormAndEmptyLayer();
    void okKeepsStrokesAsOneHeaderStep();
    void cancelRestoresTheHandwriting_data();
    void cancelRestoresTheHandwriting();
    void resetThenOkStoresEmptyHandwriting();
    void escapeIsInertAndCloseIsCancel();
    void reopeningDrawsTheFormInTheCurrentLanguage();
};

void TestCompositeSlip::geometry_data() {
    QTest::addColumn<int>("originX");
    QTest::addColumn<int>("originY");
    QTest::addColumn<float>("scale");
    QTest::addColumn<QList<int>>("xs");
    QTest::addColumn<QList<int>>("ys");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("memoLeft");
    QTest::newRow("scale 1 at the origin") << 0 << 0 << 1.0f << QList<int>{90, 170, 200, 360, 390, 500}
                                           << QList<int>{60, 87, 90, 690, 700, 824} << QSize(590, 834) << 24;
    // Positions are origin plus scale times the first row's value: X0 is 10 + 2 * 90 = 190, Y0 is
    // 20 + 2 * 60 = 140, and the memo's left edge is 10 + 2 * 24 = 58. The size is scaled but not
    // shifted, 2 * 590 by 2 * 834.
    QTest::newRow("scale 2 at (10, 20)") << 10 << 20 << 2.0f << QList<int>{190, 350, 410, 730, 790, 1010}
                                         << QList<int>{140, 194, 200, 1400, 1420, 1668} << QSize(1180, 1668) << 58;
}

void TestCompositeSlip::geometry() {
    QFETCH(int, originX);
    QFETCH(int, originY);
    QFETCH(float, scale);
    QFETCH(QList<int>, xs);
    QFETCH(QList<int>, ys);
    QFETCH(QSize, size);
    QFETCH(int, memoLeft);
    const CompositeSlip slip(originX, originY, scale);
    // The outer parentheses keep the macro from splitting the braced list at its commas.
    QCOMPARE((QList<int>{slip.X0(), slip.X1(), slip.X2(), slip.X3(), slip.X4(), slip.X5()}), xs);
    QCOMPARE((QList<int>{slip.Y0(), slip.Y1(), slip.Y2(), slip.Y3(), slip.Y4(), slip.Y5()}), ys);
    QCOMPARE(QSize(slip.Width(), slip.Height()), size);
    QCOMPARE(slip.MemoLeft(), memoLeft);
}

void TestCompositeSlip::formRulesItsLines() {
    const CompositeSlip slip(0, 0, 1.0f);
    QImage image(slip.Width(), slip.Height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    slip.Draw(&painter, vask::TextCatalogue::English);
    painter.end();
    // The alpha test is needed because the image starts transparent: an untouched pixel has grey
    // value 0 and would otherwise pass as black.
    const auto dark = [&](int x, int y) { return qAlpha(image.pixel(x, y)) > 128 && qGray(image.pixel(x, y)) < 64; };
    // Ruled rows across the table, between the "+" and child columns where no text stands.
    for (int i = 0; i < CompositeSlip::RowCount; ++i)
        QVERIFY2(dark(280, slip.Y2() + i * slip.RowHeight()), qPrintable(QString::number(i)));
    QVERIFY(dark(280, slip.Y0()));
    QVERIFY(dark(280, slip.Y3()));
    // Column edges, midway down a row.
    const int y = slip.Y2() + slip.RowHeight() * 3 + 5;
    for (int x : {slip.X0(), slip.X1(), slip.X2(), slip.X3(), slip.X4(), slip.X5()})
        QVERIFY2(dark(x, y), qPrintable(QString::number(x)));
    QVERIFY(!dark(slip.X0() - 5, y));
    // The memo box's left edge and the open paper inside it.
    QVERIFY(dark(slip.MemoLeft(), (slip.Y4() + slip.Y5()) / 2));
    // At scale 1 the box is probed halfway between 700 and 824, at y 762: x 24 has to be its edge
    // and x 224 blank.
    QVERIFY(!dark(slip.MemoLeft() + 200, (slip.Y4() + slip.Y5()) / 2));
    // Some ink in the title band.
    int title = 0;
    // The title band lies above the table's top rule at y 60, so a scan along y 45 meets only
    // title ink.
    for (int x = slip.X0(); x < slip.X5(); ++x)
        title += dark(x, 45) ? 1 : 0;
    QVERIFY(title > 0);
}

void TestCompositeSlip::firstOpeningAddsFormAndEmptyLayer() {
    headertest::FreshSheet sheet;
    // Shows that the two layers found below come from opening the dialog, before anything is drawn
    // or confirmed.
    QVERIFY(SlipMemo().layers.isEmpty());
    OpenDialog open;
    QCOMPARE(SlipMemo().layers.size(), 2);
    QCOMPARE(SlipMemo().layers.at(0).Pixmap().size(), QSize(590, 834));
    QVERIFY(InkCount(SlipMemo().layers.at(0).Pixmap()) > 0);
    QCOMPARE(InkCount(SlipMemo().layers.at(1).Pixmap()), 0);
    // The width leaves room for the tool column; the tool column may make it taller than asked.
    QCOMPARE(open.dialog.width(), 780);
    // The canvas has the same size as the form layer, which is why mouse positions in these tests
    // can be read as layer pixels.
    QCOMPARE(open.dialog.Canvas()->size(), QSize(590, 834));
}

void TestCompositeSlip::okKeepsStrokesAsOneHeaderStep() {
    headertest::FreshSheet sheet;
    // Both depths are taken before the dialog opens, so everything it adds to either history shows
    // up as a difference.
    const int headerDepth = headertest::UndoDepth(true);
    const int tableDepth = headertest::UndoDepth(false);
    {
        OpenDialog open;
        QVERIFY(open.exposed);
        Stroke(open.dialog.Canvas(), 400);
        QVERIFY(InkCount(SlipMemo().layers.at(1).Pixmap()) > 0);
        headertest::ClickButton(&open.dialog, vask::Tr("Ok"));
        QCOMPARE(open.dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(SlipMemo().layers.size(), 1);
    const QImage stored = SlipMemo().layers.at(0).Pixmap();
    QCOMPARE(stored.size(), QSize(590, 834));
    QVERIFY(qAlpha(stored.pixel(200, 400)) > 0);
    // The form has its X2 column line at x 200, so a clear pixel here shows that the form was left
    // out of the stored layer, besides the stroke being only at y 400.
    QCOMPARE(qAlpha(stored.pixel(200, 300)), 0);
    QVERIFY(sheet.Document().IsModified());
    QCOMPARE(headertest::UndoDepth(true), headerDepth + 1);
    QCOMPARE(headertest::UndoDepth(false), tableDepth);
    // A single undo has to go back past the whole dialog session, to the memo without layers.
    QVERIFY(sheet.Document().UndoHeader());
    QVERIFY(SlipMemo().layers.isEmpty());
}

void TestCompositeSlip::cancelRestoresTheHandwriting_data() {
    QTest::addColumn<bool>("earlierHandwriting");
    QTest::newRow("first opening") << false;
    QTest::newRow("with earlier handwriting") << true;
}

void TestCompositeSlip::cancelRestoresTheHandwriting() {
    QFETCH(bool, earlierHandwriting);
    headertest::FreshSheet sheet;
    if (earlierHandwriting) {
        OpenDialog open;
        Stroke(open.dialog.Canvas(), 100);
        open.dialog.OnOkButtonClicked();
    }
    // Before a first opening the memo has no layer to count, so the expected ink is 0 without
    // touching at(0).
    const int inkBefore = earlierHandwriting ? InkCount(SlipMemo().layers.at(0).Pixmap()) : 0;
    const int headerDepth = headertest::UndoDepth(true);
    {
        OpenDialog open;
        Stroke(open.dialog.Canvas(), 500);
        headertest::ClickButton(&open.dialog, vask::Tr("Cancel"));
        QCOMPARE(open.dialog.result(), int(QDialog::Rejected));
    }
    // Cancelling a first opening does not bring back the memo without layers: an empty handwriting
    // layer stays, yet the header history gains no step.
    QCOMPARE(SlipMemo().layers.size(), 1);
    QCOMPARE(SlipMemo().layers.at(0).Pixmap().size(), QSize(590, 834));
    QCOMPARE(InkCount(SlipMemo().layers.at(0).Pixmap()), inkBefore);
    QCOMPARE(headertest::UndoDepth(true), headerDepth);
}

void TestCompositeSlip::resetThenOkStoresEmptyHandwriting() {
    headertest::FreshSheet sheet;
    {
        OpenDialog open;
        Stroke(open.dialog.Canvas(), 100);
        open.dialog.OnOkButtonClicked();
    }
    // Declared after the sheet, the dialog is destroyed first, while the document it works on is
    // still there.
    OpenDialog open;
    QTest::mouseClick(open.dialog.ResetButton(), Qt::LeftButton);
    // Reset clears the handwriting layer alone; the form below it keeps its ink.
    QCOMPARE(InkCount(SlipMemo().layers.at(1).Pixmap()), 0);
    QVERIFY(InkCount(SlipMemo().layers.at(0).Pixmap()) > 0);
    headertest::ClickButton(&open.dialog, vask::Tr("Ok"));
    QCOMPARE(SlipMemo().layers.size(), 1);
    QCOMPARE(InkCount(SlipMemo().layers.at(0).Pixmap()), 0);
}

void TestCompositeSlip::escapeIsInertAndCloseIsCancel() {
    headertest::FreshSheet sheet;
    OpenDialog open;
    Stroke(open.dialog.Canvas(), 300);
    QTest::keyClick(&open.dialog, Qt::Key_Escape);
    QVERIFY(open.dialog.isVisible());
    // Both working layers are still there, so Escape has neither closed the dialog nor folded the
    // memo.
    QCOMPARE(SlipMemo().layers.size(), 2);
    open.dialog.close();
    QVERIFY(!open.dialog.isVisible());
    QCOMPARE(open.dialog.result(), int(QDialog::Rejected));
    QCOMPARE(SlipMemo().layers.size(), 1);
    QCOMPARE(InkCount(SlipMemo().layers.at(0).Pixmap()), 0);
}

void TestCompositeSlip::reopeningDrawsTheFormInTheCurrentLanguage() {
    headertest::FreshSheet sheet;
    QImage english;
    {
        OpenDialog open;
        // The form has to be copied while the dialog is open, since OK keeps only the handwriting.
        english = SlipMemo().layers.at(0).Pixmap();
        open.dialog.OnOkButtonClicked();
    }
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::Japanese);
    QImage japanese;
    {
        OpenDialog open;
        japanese = SlipMemo().layers.at(0).Pixmap();
        open.dialog.OnCancelButtonClicked();
    }
    // English is set back before the comparison, because a failing QVERIFY returns at once and
    // would leave later tests in Japanese.
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
    QVERIFY(english != japanese);
    QCOMPARE(SlipMemo().layers.size(), 1);
}

LUMO_TEST_MAIN(TestCompositeSlip)
#include "tst_composite_slip.moc"
