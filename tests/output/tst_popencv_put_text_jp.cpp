/*
 * Draws text into black or plain-coloured OpenCV images through PCvPutTextJp and checks the pixels
 * that result: where the box lies, how it is cut at the image border, which channel order is
 * stored and which error other matrix types raise. Most tests paint with the test font on the
 * Ground colour, reduce the image to a rectangle with Painted and compare it with a box computed
 * from QFontMetrics of TestFont. That comparison holds only while PutText is given the same
 * family, pixel size and weight as TestFont.
 */
#include "common/test_main.h"
#include "core/opencv/popencv_put_text_jp.h"

#include <QFontMetrics>

using vask::PCvPutTextJp;

// QTest::addColumn and QFETCH need cv::Point and cv::Rect as metatypes; the declarations must
// stand outside any namespace.
Q_DECLARE_METATYPE(cv::Point)
Q_DECLARE_METATYPE(cv::Rect)

namespace {

const QString Family = QStringLiteral("MS UI Gothic");
constexpr int PixelSize = 16;
constexpr int Weight = 63;
// Three different, non-zero channels: a swap of red and blue shows, as the matrix must hold (30,
// 20, 10), and the gray value, about 18, is not lost to Painted.
const QColor Ground(10, 20, 30);

QFont TestFont() {
    QFont font(Family);
    font.setPixelSize(PixelSize);
    font.setWeight(Weight);
    return font;
}

// The smallest rectangle holding every pixel that differs from a black image.
cv::Rect Painted(const cv::Mat& image) {
    cv::Mat gray;
    // findNonZero takes one channel only. Very dark colours can round to gray 0 and would count as
    // unpainted.
    cv::cvtColor(image, gray, cv::COLOR_BGR2GRAY);
    std::vector<cv::Point> points;
    cv::findNonZero(gray, points);
    return points.empty() ? cv::Rect() : cv::boundingRect(points);
}

// A text of the test font whose width is odd, so centring has a pixel to spare.
QString OddWidthText() {
    // Advances depend on the font the machine resolves, so several texts are tried. An empty
    // result makes the caller fail instead of passing without an odd width.
    const QFontMetrics metrics(TestFont());
    for (const QString& text : {QStringLiteral("A"), QStringLiteral("AB"), QStringLiteral("i"), QStringLiteral("Ai"),
                                QStringLiteral("ABC"), QStringLiteral("mi")}) {
        if (metrics.horizontalAdvance(text) % 2 == 1)
            return text;
    }
    return QString();
}

} // namespace

class TestPCvPutTextJp : public QObject {
    Q_OBJECT

private slots:
    void boxPlacedByAlignment_data();
    void boxPlacedByAlignment();
    void emptyTextDrawsMarginBox();
    void coloursInBlueGreenRedOrder();
    void otherTypesRaiseTheTypeError_data();
    void otherTypesRaiseTheTypeError();
    void boxClippedToTheImage_data();
    void boxClippedToTheImage();
    void withoutFillTheImageShowsThrough();
};

void TestPCvPutTextJp::boxPlacedByAlignment_data() {
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("margin");
    QTest::newRow("left edge") << 0 << 5;
    QTest::newRow("centred") << 1 << 3;
    QTest::newRow("right edge") << 2 << 4;
}

void TestPCvPutTextJp::boxPlacedByAlignment() {
    QFETCH(int, alignment);
    QFETCH(int, margin);
    const QString text = OddWidthText();
    QVERIFY(!text.isEmpty());
    const QFontMetrics metrics(TestFont());
    // The margin counts on both sides, so it adds an even number and the width stays odd like the
    // advance.
    const int width = metrics.horizontalAdvance(text) + 2 * margin;
    const int height = metrics.height() + 2 * margin;
    QVERIFY(width % 2 == 1);

    cv::Mat image = cv::Mat::zeros(200, 300, CV_8UC3);
    PCvPutTextJp(Family, PixelSize, Weight)
        .PutText(image, text, cv::Point(150, 40), Qt::white, alignment, true, margin, Ground);
    // With an advance of 11 and margin 3 the width is 17: centred, the box starts at 150 - 8 =
    // 142, leaving 8 columns left of x and 9 from x on. Right-aligned, the box ends at column 149.
    const int left = alignment == 1 ? 150 - width / 2 : (alignment == 2 ? 150 - width : 150);
    QCOMPARE(Painted(image), cv::Rect(left, 40, width, height));
    if (alignment == 1) {
        // The odd pixel lies right of x.
        QCOMPARE(150 - left, width / 2);
        QCOMPARE(left + width - 150, width / 2 + 1);
    }
}

void TestPCvPutTextJp::emptyTextDrawsMarginBox() {
    cv::Mat image = cv::Mat::zeros(100, 100, CV_8UC3);
    PCvPutTextJp(Family, PixelSize, Weight).PutText(image, QString(), cv::Point(20, 10), Qt::white, 0, true, 4, Ground);
    // No advance remains, so the box is twice the margin wide, 8, and one text line plus 8 high.
    const int height = QFontMetrics(TestFont()).height() + 8;
    QCOMPARE(Painted(image), cv::Rect(20, 10, 8, height));
    QCOMPARE(image.at<cv::Vec3b>(10 + height / 2, 23), cv::Vec3b(30, 20, 10));
}

void TestPCvPutTextJp::coloursInBlueGreenRedOrder() {
    cv::Mat image = cv::Mat::zeros(100, 200, CV_8UC3);
    // Large strokes leave pixels untouched by edge smoothing, which the exact match with pure red
    // needs.
    PCvPutTextJp(Family, 40, Weight)
        .PutText(image, QStringLiteral("HH"), cv::Point(10, 10), QColor(255, 0, 0), 0, true, 5, QColor(0, 0, 255));
    // Margin: the background, blue, stored first.
    QCOMPARE(image.at<cv::Vec3b>(12, 12), cv::Vec3b(255, 0, 0));
    // The text, red, stored last: some pixel is pure red.
    bool red = false;
    for (int y = 0; y < image.rows && !red; ++y) {
        for (int x = 0; x < image.cols && !red; ++x)
            red = image.at<cv::Vec3b>(y, x) == cv::Vec3b(0, 0, 255);
    }
    QVERIFY(red);
}

void TestPCvPutTextJp::otherTypesRaiseTheTypeError_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("one channel") << int(CV_8UC1);
    QTest::newRow("four channels") << int(CV_8UC4);
    QTest::newRow("16 bits") << int(CV_16UC3);
}

void TestPCvPutTextJp::otherTypesRaiseTheTypeError() {
    QFETCH(int, type);
    cv::Mat image = cv::Mat::zeros(50, 50, type);
    const cv::Mat before = image.clone();
    try {
        PCvPutTextJp(Family, PixelSize, Weight)
            .PutText(image, QStringLiteral("x"), cv::Point(0, 0), Qt::white, 0, true, 2, Ground);
        QFAIL("no error raised");
    } catch (const cv::Exception& error) {
        // -215 is OpenCV's code for a failed assertion; err holds the text of the asserted
        // condition.
        QCOMPARE(error.code, -215);
        QCOMPARE(QString::fromStdString(error.err), QStringLiteral("mat.type() == CV_8UC3"));
        QCOMPARE(QString::fromStdString(error.func), QStringLiteral("vask::PCvPutTextJp::PutText"));
    }
    // The largest channel difference is zero, so the image was not touched before the throw.
    QCOMPARE(cv::norm(image, before, cv::NORM_INF), 0.0);
}

void TestPCvPutTextJp::boxClippedToTheImage_data() {
    QTest::addColumn<cv::Point>("point");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<cv::Rect>("expected");
    QTest::newRow("past the bottom right") << cv::Point(1270, 710) << 0 << cv::Rect(1270, 710, 10, 10);
    // The right edge is at x = 3, so columns 0 to 2 remain, all of them margin. Height 0 is filled
    // in by the test, since it depends on the font.
    QTest::newRow("past the top left") << cv::Point(3, -4) << 2 << cv::Rect(0, 0, 3, 0);
    QTest::newRow("wholly outside") << cv::Point(2000, 30) << 0 << cv::Rect();
    QTest::newRow("wholly above") << cv::Point(100, -500) << 1 << cv::Rect();
}

void TestPCvPutTextJp::boxClippedToTheImage() {
    QFETCH(cv::Point, point);
    QFETCH(int, alignment);
    QFETCH(cv::Rect, expected);
    const int height = QFontMetrics(TestFont()).height() + 6;
    // The box starts at y = -4 and loses four rows: a font height of 16 gives a box of 22 and 18
    // visible rows. Wholly clipped rows have width 0 and stay empty.
    if (expected.height == 0 && expected.width > 0)
        expected.height = height - 4;
    cv::Mat image = cv::Mat::zeros(720, 1280, CV_8UC3);
    PCvPutTextJp(Family, PixelSize, Weight)
        .PutText(image, QStringLiteral("a long operator name"), point, Qt::white, alignment, true, 3, Ground);
    QCOMPARE(Painted(image), expected);
    // The visible corner lies in the margin: the background colour.
    if (!expected.empty())
        QCOMPARE(image.at<cv::Vec3b>(expected.y, expected.x), cv::Vec3b(30, 20, 10));
}

void TestPCvPutTextJp::withoutFillTheImageShowsThrough() {
    cv::Mat image(60, 200, CV_8UC3, cv::Scalar(70, 60, 50));
    PCvPutTextJp(Family, 30, Weight)
        .PutText(image, QStringLiteral("HH"), cv::Point(5, 5), QColor(255, 255, 255), 0, false, 5, Ground);
    // The margin keeps the image's own colour, not the unused background colour or black.
    QCOMPARE(image.at<cv::Vec3b>(6, 6), cv::Vec3b(70, 60, 50));
    // The text is still drawn.
    cv::Mat mask;
    // The image's own channels reach 70 at most, so whatever passes 200 in all three comes from
    // the text.
    cv::inRange(image, cv::Scalar(200, 200, 200), cv::Scalar(255, 255, 255), mask);
    QVERIFY(cv::countNonZero(mask) > 0);
}

LUMO_TEST_MAIN(TestPCvPutTextJp)
#include "tst_popencv_put_text_jp.moc"
