#include "common/test_main.h"
#include "formats/layer_picture_png.h"
#include "formats/picture_encoding_queue.h"
#include "formats/prepared_pictures.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_memo_info.h"

#include <QPainter>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <random>
#include <thread>

using vask::LayerPicturePng;
using vask::PictureEncodingQueue;

namespace {

// Enough for the queue to start workers, which take a few dozen pictures each.
constexpr int Many = 400;

QImage Drawing(int seed) {
    QImage image(24 + seed % 13, 16 + seed % 7, vask::PLumoMemoInfo::Layer::Format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(QColor::fromHsv(seed * 37 % 360, 200, 200), 2));
    painter.drawLine(seed % 5, 0, image.width() - 1, image.height() - 1 - seed % 3);
    return image;
}

QVector<QImage> Drawings(int count) {
    QVector<QImage> images;
    for (int i = 0; i < count; ++i)
        images.append(Drawing(i));
    return images;
}

QByteArray TextAlone(const QImage& image) {
    return LayerPicturePng(image).toBase64();
}

enum class Order { AsQueued, Reversed, Shuffled };

std::thread::id writerThread;
std::atomic<int> workerCalls{0};

QByteArray FailsEverywhere(const QImage&) {
    return QByteArray();
}

// Fails on every thread but the writer's, which then tries again.
QByteArray FailsOnWorkers(const QImage& image) {
    if (std::this_thread::get_id() == writerThread)
        return LayerPicturePng(image);
    ++workerCalls;
    return QByteArray();
}

// Fails for the images marked so, wherever they are encoded.
QByteArray FailsForMarked(const QImage& image) {
    return image.text(QStringLiteral("fails")).isEmpty() ? LayerPicturePng(image) : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(Order)
Q_DECLARE_METATYPE(PictureEncodingQueue::Encoder)

class TestPictureEncodingQueue : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void takesEachPictureAsEncodedAlone_data();
    void takesEachPictureAsEncodedAlone();
    void pictureQueuedTwiceOrNotAtAll();
    void failedPictureIsReported_data();
    void failedPictureIsReported();
    void workersFailureIsTriedAgainByTheWriter();
    void endsWithPicturesLeftUntaken();
    void preparedPicturesAreTakenAsKept();
};

void TestPictureEncodingQueue::initTestCase() {
    writerThread = std::this_thread::get_id();
}

void TestPictureEncodingQueue::takesEachPictureAsEncodedAlone_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<Order>("order");
    QTest::newRow("few, the writer encodes them") << 10 << Order::AsQueued;
    QTest::newRow("many, in the order queued") << Many << Order::AsQueued;
    // The writer reaches pictures no worker has begun, and ones a worker is still encoding.
    QTest::newRow("many, the last first") << Many << Order::Reversed;
    QTest::newRow("many, in no order") << Many << Order::Shuffled;
}

void TestPictureEncodingQueue::takesEachPictureAsEncodedAlone() {
    QFETCH(int, count);
    QFETCH(Order, order);
    const QVector<QImage> images = Drawings(count);
    QVector<int> taken(count);
    std::iota(taken.begin(), taken.end(), 0);
    if (order == Order::Reversed)
        std::reverse(taken.begin(), taken.end());
    if (order == Order::Shuffled)
        std::shuffle(taken.begin(), taken.end(), std::mt19937(5));

    PictureEncodingQueue queue(images);
    for (int i : taken)
        QCOMPARE(queue.Take(images.at(i)), TextAlone(images.at(i)));
    QVERIFY(!queue.Failed());
}

// A picture two memos share is queued twice and taken twice; one the queue was not given is
// encoded when taken.
void TestPictureEncodingQueue::pictureQueuedTwiceOrNotAtAll() {
    QVector<QImage> images = Drawings(Many);
    images.insert(100, images.at(7));
    const QImage stranger = Drawing(Many + 1);
    PictureEncodingQueue queue(images);
    QCOMPARE(queue.Take(images.at(7)), TextAlone(images.at(7)));
    QCOMPARE(queue.Take(stranger), TextAlone(stranger));
    QCOMPARE(queue.Take(images.at(100)), TextAlone(images.at(7)));
    QVERIFY(!queue.Failed());
}

void TestPictureEncodingQueue::failedPictureIsReported_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<PictureEncodingQueue::Encoder>("encoder");
    QTest::addColumn<bool>("failed");
    QTest::newRow("few, every encoding fails") << 10 << &FailsEverywhere << true;
    QTest::newRow("many, every encoding fails") << Many << &FailsEverywhere << true;
    QTest::newRow("many, one picture fails") << Many << &FailsForMarked << true;
    QTest::newRow("many, none fails") << Many << &LayerPicturePng << false;
}

void TestPictureEncodingQueue::failedPictureIsReported() {
    QFETCH(int, count);
    QFETCH(PictureEncodingQueue::Encoder, encoder);
    QFETCH(bool, failed);
    QVector<QImage> images = Drawings(count);
    const int marked = count * 3 / 4;
    images[marked].setText(QStringLiteral("fails"), QStringLiteral("yes"));
    PictureEncodingQueue queue(images, encoder);
    for (int i = 0; i < count; ++i) {
        const bool fails = encoder == &FailsEverywhere || (encoder == &FailsForMarked && i == marked);
        QCOMPARE(queue.Take(images.at(i)), fails ? QByteArray() : TextAlone(images.at(i)));
        QCOMPARE(queue.Failed(), failed && i >= (encoder == &FailsForMarked ? marked : 0));
    }
}

// A worker short of memory leaves its picture to the writer, which encodes it itself.
void TestPictureEncodingQueue::workersFailureIsTriedAgainByTheWriter() {
    if (QThread::idealThreadCount() < 2)
        QSKIP("the queue starts no worker on one processor");
    workerCalls = 0;
    const QVector<QImage> images = Drawings(Many);
    PictureEncodingQueue queue(images, &FailsOnWorkers);
    QTRY_VERIFY(workerCalls > 0);
    for (const QImage& image : images)
        QCOMPARE(queue.Take(image), TextAlone(image));
    QVERIFY(!queue.Failed());
}

// A save that stops early (a failed write) ends its queue while the workers are busy.
void TestPictureEncodingQueue::endsWithPicturesLeftUntaken() {
    QVector<QImage> images = Drawings(Many * 4);
    {
        PictureEncodingQueue queue(images);
        QCOMPARE(queue.Take(images.at(1)), TextAlone(images.at(1)));
    }
    // The queue let go of its copies: the images are this test's own again.
    for (QImage& image : images)
        QVERIFY(image.isDetached());
}

// Pictures encoded ahead of the save are written as kept, without an encoder; the others are
// encoded here, and one neither kept nor encodable still fails the save.
void TestPictureEncodingQueue::preparedPicturesAreTakenAsKept() {
    QVector<QImage> images = Drawings(Many);
    vask::LumoDocument document(100, 300, {0, 1, 2, 3, 4, 5}, vask::FieldIdMap);
    document.Reset();
    document.AddTimeTable(QStringLiteral("t"), 0, -1, 24, 24, false);
    document.SetCurrentTimeTableIndex(0);
    document.SetDuration(30, 0);
    auto table = QSharedPointer<vask::PLumoTimeTableInfo>::create(*document.TimeTableAt(0));
    // Every other picture is drawn in a memo and prepared.
    for (int i = 0; i < Many; i += 2) {
        vask::PLumoMemoInfo memo;
        memo.layers.append(vask::PLumoMemoInfo::Layer(images.at(i)));
        *table->MutableCellMemo(vask::CellFieldId, 0, 0, 24 + i, 0) = memo;
    }
    vask::PreparedPictures prepared;
    prepared.Prepare(table.data(), table.constCast<const vask::PLumoTimeTableInfo>());
    prepared.WaitUntilIdle();
    const int marked = 101;
    images[marked].setText(QStringLiteral("fails"), QStringLiteral("yes"));
    PictureEncodingQueue queue(images, &FailsEverywhere, &prepared);
    for (int i = 0; i < Many; ++i)
        QCOMPARE(queue.Take(images.at(i)), i % 2 == 0 ? TextAlone(images.at(i)) : QByteArray());
    QVERIFY(queue.Failed());
    PictureEncodingQueue some(images, &FailsForMarked, &prepared);
    for (int i = 0; i < Many; ++i)
        QCOMPARE(some.Take(images.at(i)), i == marked ? QByteArray() : TextAlone(images.at(i)));
    QVERIFY(some.Failed());
}

LUMO_TEST_MAIN(TestPictureEncodingQueue)
#include "tst_picture_encoding_queue.moc"
