// The ten-key pad beside a grid with its status row, in real windows on a virtual X server: digits
// clicked on the pad at full and at half size reach the grid, and the pictures of the pad and the
// status row are written into the build tree (ten_key_pad.png) as the test's artefact.

#include "common/event_queue.h"
#include "common/test_main.h"
#include "settings/application_texts.h"
#include "settings/pref_keys.h"
#include "settings/ten_key_defaults.h"
#include "timetable/ten_key_dialog.h"
#include "typing_test_support.h"

#include <QDir>
#include <QGraphicsView>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

using namespace application;

namespace {

// Pixels of the pad's pure green scene ground: none shows while the view fits the content.
int GreenPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(0, 255, 0))
                ++count;
        }
    }
    return count;
}

} // namespace

class ShotTenKeyPad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void padAndStatusRow();
};

void ShotTenKeyPad::initTestCase() {
    const QMap<QString, vask::PrefEntry> settings = {
        {AppTenKeyButtonPositions, {DefaultTenKeyButtonPositions(), QMetaType::QVariantList, true}},
        {AppTenKeyButtonTexts, {DefaultTenKeyButtonTexts(), QMetaType::QVariantList, false}},
        {QStringLiteral("AppIsAutoComplete"), {false, QMetaType::Bool, true}},
        {QStringLiteral("AppIsEnterToConfirmSpecificSymbol"), {false, QMetaType::Bool, true}},
        {QStringLiteral("AppAutosaveInterval"), {1000000, QMetaType::Int, true}},
    };
    gridtest::InitPreferences(QStringLiteral("ShotTenKeyPad"), gridtest::GridShortcuts(), settings);
    RegisterApplicationTexts();
    gridtest::InitTexts();
}

void ShotTenKeyPad::padAndStatusRow() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    gridtest::FreshTable table;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new TimeTableView(&window);
    view->AddToLayout(layout);
    view->AddStatusWidgets(layout);
    window.setGeometry(20, 20, 900, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    view->ReloadTimeTable();
    const int column = table.Column(vask::CellFieldId);
    view->SetCurrentCellAndScroll(column, 40);
    view->setFocus(Qt::OtherFocusReason);

    TenKeyDialog pad(view, nullptr);
    pad.move(window.frameGeometry().right() + 20, 20);
    pad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pad));
    // What the showing brought (an activation, a focus change) has been handled.
    QVERIFY(lumotest::PaintNow(&pad));
    // The pad takes neither the activation nor the focus: a value half typed on it stays open.
    QVERIFY(!pad.isActiveWindow());
    QVERIFY(view->hasFocus());
    const auto click = [&pad](int index) {
        QTest::mouseClick(pad.View()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          pad.ViewportPointOf(pad.KeyButton(index)));
    };
    click(1);
    click(2);
    QVERIFY(view->hasFocus());
    click(10);
    QCOMPARE(gridtest::ColumnText(table.Document(), column), QStringLiteral("40:12"));
    view->SetCurrentCellAndScroll(column, 40);
    QVERIFY(lumotest::PaintNow(&pad));

    const QImage full = pad.screen()->grabWindow(pad.winId()).toImage();
    QCOMPARE(full.size(), pad.size() * pad.devicePixelRatioF());
    QCOMPARE(GreenPixels(full), 0);

    pad.ScaleSlider()->setValue(50);
    QVERIFY(lumotest::WaitForQueuedEvents());
    click(3);
    click(10);
    QCOMPARE(gridtest::ColumnText(table.Document(), column), QStringLiteral("40:3"));
    view->SetCurrentCellAndScroll(column, 40);
    QVERIFY(lumotest::PaintNow(&pad));
    const QImage half = pad.screen()->grabWindow(pad.winId()).toImage();
    QCOMPARE(GreenPixels(half), 0);
    QVERIFY(half.width() < full.width() * 3 / 4);

    QVERIFY(lumotest::PaintNow(&window));
    const QRect row = layout->itemAt(layout->count() - 1)->geometry();
    const QImage status =
        window.screen()->grabWindow(window.winId(), row.x(), row.y(), row.width(), row.height()).toImage();
    QVERIFY(!status.isNull());

    QImage sheet(full.width() + half.width() + 20, full.height() + status.height() + 20, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.drawImage(0, 0, full);
    painter.drawImage(full.width() + 20, 0, half);
    painter.drawImage(0, full.height() + 20, status);
    painter.end();
    const QString path = QDir(QStringLiteral(SHOT_DIR)).filePath(QStringLiteral("ten_key_pad.png"));
    QVERIFY2(sheet.save(path), qPrintable(path));
}

LUMO_TEST_MAIN(ShotTenKeyPad)
#include "shot_ten_key_pad.moc"
