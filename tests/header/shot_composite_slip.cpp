// The open combined-cut slip dialog in a real window on a virtual X server, with a stroke drawn on
// its canvas: its picture is written into the build tree (composite_slip.png) as the test's artefact.

#include "common/event_queue.h"
#include "common/test_main.h"
#include "header/composite_slip_dialog.h"
#include "header/composite_slip_memo.h"
#include "header_test_support.h"

#include <QDir>
#include <QScreen>

class ShotCompositeSlip : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { headertest::InitApplication(); }
    void dialogWithAStroke();
};

void ShotCompositeSlip::dialogWithAStroke() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    headertest::FreshSheet sheet;
    application::CompositeSlipDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWidget* canvas = dialog.Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, 100));
    for (int x = 110; x <= 260; x += 10) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 100 + (x - 100) / 4), canvas->mapToGlobal(QPoint(x, 100)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(260, 140));
    QVERIFY(lumotest::PaintNow(&dialog));

    const QImage shot = dialog.screen()->grabWindow(dialog.winId()).toImage();
    QVERIFY(!shot.isNull());
    const QString path = QDir(QStringLiteral(SHOT_DIR)).filePath(QStringLiteral("composite_slip.png"));
    QVERIFY2(shot.save(path), qPrintable(path));
    // The form's title band and ruled lines are on screen, black on white.
    const QPoint onRule = canvas->mapTo(&dialog, QPoint(280, 90));
    const QColor rule = shot.pixelColor(onRule);
    QVERIFY2(rule.lightness() < 100, qPrintable(rule.name()));
    dialog.OnCancelButtonClicked();
}

LUMO_TEST_MAIN(ShotCompositeSlip)
#include "shot_composite_slip.moc"
