// The sheet header in a real window on a virtual X server, with a drawn memo over an opened
// direction area: its picture is written into the build tree (header_view.png) as the test's artefact.

#include "common/event_queue.h"
#include "common/test_main.h"
#include "header/header_memo.h"
#include "header_test_support.h"

#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The one layer is 768 by 390 pixels and transparent apart from the ink. The ellipse spans x 420
// to 580 with its top at y 20, and the test samples a pixel at that top, so moving the rectangle
// means moving the sample too.
vask::PLumoMemoInfo SampleMemo() {
    QImage image(768, 390, vask::PLumoMemoInfo::Layer::Format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(220, 0, 0), 4));
    painter.drawEllipse(QRect(420, 20, 160, 90));
    painter.drawLine(QPoint(400, 130), QPoint(600, 170));
    // Painting ends before the image is copied into the layer, so the memo gets a finished picture
    // with no painter still active on it.
    painter.end();
    vask::PLumoMemoInfo memo;
    memo.layers.append({image, true, 100});
    memo.color = 3;
    return memo;
}

} // namespace

class ShotHeaderView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { headertest::InitApplication(); }
    void headerWithMemoInAWindow();
};

void ShotHeaderView::headerWithMemoInAWindow() {
    // The picture is grabbed from a window on the X server, so another platform plugin fails here
    // at once.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    headertest::FreshSheet sheet(2);
    vask::LumoDocument& document = sheet.Document();
    document.SetEpisode(QStringLiteral("#12 The long walk"));
    document.SetScene(QStringLiteral("3"));
    document.SetCut(QStringLiteral("120"));
    document.SetDuration(4, 12);
    document.SetOperatorName(QStringLiteral("Sato"));
    document.SetDirection(
        QStringLiteral("*PAN up slowly\n*Hold on the sign\n*@url<https://example.org/ref>\n*Fade out"));
    document.SetHeaderMemo(SampleMemo());
    document.AppendTimeSheet();

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* header = new application::HeaderView(&window);
    layout->addWidget(header);
    header->SetMemoVisible(true);
    header->SetMemoAutoFillBackground(true);
    window.resize(960, header->PreferredSplitterHeight());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    header->Refresh();
    header->setCurrentIndex(header->Model()->index(1, 3));
    // grabWindow copies what the screen shows at that moment, so the painting has to come first.
    QVERIFY(lumotest::PaintNow(&window));

    const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    QVERIFY(!shot.isNull());
    const QString path = QDir(QStringLiteral(SHOT_DIR)).filePath(QStringLiteral("header_view.png"));
    QVERIFY2(shot.save(path), qPrintable(path));
    // The memo's circle lies over the direction area.
    auto* canvas = header->findChild<application::HeaderMemo*>();
    QVERIFY(canvas != nullptr);
    // The ellipse is 160 wide from x 420, so its topmost point is (500, 20) in the canvas. The 4
    // pixel pen covers about y 18 to 22, which keeps the sample at y 21 inside the stroke.
    const QPoint onCircle = canvas->mapTo(&window, QPoint(420 + 80, 20));
    const QColor ink = shot.pixelColor(onCircle.x(), onCircle.y() + 1);
    // White paper has equal red and blue and fails; the pen's 220 against 0 passes with room for
    // blending.
    QVERIFY2(ink.red() > ink.blue() + 60, qPrintable(ink.name()));
}

LUMO_TEST_MAIN(ShotHeaderView)
#include "shot_header_view.moc"
