// The memo pictures of committed edits, encoded ahead of the save: every picture a save would
// encode is kept as the file holds it and none that keeps an encoding of its own, only while a
// table's or header's last state shows it and within the budget, a commit hands the edited table
// and the sheet's header over, and a save that finds its pictures kept writes the file a save
// encoding them writes.

#include "common/test_main.h"
#include "formats/document_holder.h"
#include "formats/layer_picture_png.h"
#include "formats/prepared_pictures.h"
#include "holder_test_support.h"
#include "model/lumo_document.h"
#include "model/plumo_header_info.h"
#include "model/plumo_time_table_info.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

using application::CurrentDocument;
using application::DocumentHolder;
using vask::PLumoMemoInfo;
using vask::PreparedPictures;

namespace {

constexpr int CellField = 4;

QImage Drawing(int width, int height, int seed) {
    QImage image(width, height, PLumoMemoInfo::Layer::Format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(QColor::fromHsv(seed * 53 % 360, 220, 180), 3));
    painter.drawLine(seed % 7, 1, width - 2, height - 1 - seed % 5);
    painter.drawEllipse(width / 4, height / 4, width / 2, height / 3);
    return image;
}

PLumoMemoInfo MemoOf(const QImage& image) {
    PLumoMemoInfo memo;
    memo.layers.append(PLumoMemoInfo::Layer(image));
    return memo;
}

QByteArray TextAlone(const QImage& image) {
    return vask::LayerPicturePng(image).toBase64();
}

// A time table of the process document whose white board, header memo and two cells hold new
// drawings; the images are returned in that order.
QVector<QImage> DrawOnCurrentTable(int seed) {
    vask::LumoDocument& document = *CurrentDocument();
    const QVector<QImage> images{Drawing(120, 80, seed), Drawing(90, 40, seed + 1), Drawing(40, 30, seed + 2),
                                 Drawing(48, 32, seed + 3)};
    *document.MutableWhiteBoardMemo() = MemoOf(images.at(0));
    *document.MutableHeaderMemo() = MemoOf(images.at(1));
    *document.MutableCellMemo(CellField, 0, 0, 30, 0) = MemoOf(images.at(2));
    *document.MutableCellMemo(CellField, 1, 0, 33, 0) = MemoOf(images.at(3));
    return images;
}

// Set in the child that workEndsWithTheApplication starts.
bool IsExitingChild() {
    return qEnvironmentVariableIsSet("LUMO_PREPARED_PICTURES_EXITING_CHILD");
}

// Noise, which takes long to encode.
QImage Noise(int width, int height) {
    QImage image(width, height, PLumoMemoInfo::Layer::Format);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y)
        random.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), width);
    return image;
}

// The process's threads by their ids.
QSet<QString> Threads() {
    const QStringList ids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QSet<QString>(ids.begin(), ids.end());
}

QSet<QString> threadsOfThePictures;

// Registered before the encoding thread starts, so it runs after the routines registered since.
void FailWhenAThreadOutlivesTheApplication() {
    const QSet<QString> left = Threads() & threadsOfThePictures;
    if (!left.isEmpty()) {
        std::fprintf(stderr, "threads started by the commit outlive the application: %s\n",
                     qPrintable(QStringList(left.begin(), left.end()).join(QLatin1Char(' '))));
        std::fflush(stderr);
        std::_Exit(3);
    }
}

QByteArray Saved() {
    QByteArray bytes;
    CurrentDocument()->SaveJsonUtf8(bytes, {Qt::black, Qt::red, Qt::blue}, false, false);
    return bytes;
}

} // namespace

class TestPreparedPictures : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void picturesASaveEncodesAreKept();
    void keptWhileALastStateShowsThem();
    void budgetLeavesTheRestToTheSave();
    void commitsHandTheirPicturesOver();
    void saveWithKeptPicturesWritesTheSameFile();
    void workEndsWithTheApplication_data();
    void workEndsWithTheApplication();

private:
    int testCount = 0;
};

void TestPreparedPictures::init() {
    holdertest::InitPreferences(QStringLiteral("PreparedPicturesTest%1").arg(++testCount), false);
    DocumentHolder::ResetDocument();
    holdertest::AddTable(QStringLiteral("t"));
}

void TestPreparedPictures::cleanup() {
    // The exiting child leaves its pictures being encoded.
    if (IsExitingChild())
        return;
    PreparedPictures::Instance().WaitUntilIdle();
    DocumentHolder::ResetDocument();
}

// A layer read from a file keeps writing its own bytes: it is not encoded, not even decoded.
void TestPreparedPictures::picturesASaveEncodesAreKept() {
    const QVector<QImage> images = DrawOnCurrentTable(1);
    vask::LumoDocument& document = *CurrentDocument();
    const QImage read = Drawing(30, 20, 9);
    PLumoMemoInfo fromFile;
    fromFile.layers.append(PLumoMemoInfo::Layer::FromEncoded(vask::LayerPicturePng(read), read.size()));
    *document.MutableCellMemo(CellField, 2, 0, 40, 0) = fromFile;
    vask::PLumoHeaderInfo header;
    header.compositeSlipMemo = MemoOf(Drawing(200, 100, 5));

    PreparedPictures prepared;
    prepared.Prepare(&document, QSharedPointer<const vask::PLumoTimeTableInfo>::create(
                                    *document.TimeTableAt(document.CurrentTimeTableIndex())));
    prepared.Prepare(&header, QSharedPointer<const vask::PLumoHeaderInfo>::create(header));
    prepared.WaitUntilIdle();
    for (const QImage& image : images)
        QCOMPARE(prepared.Text(image), TextAlone(image));
    QCOMPARE(prepared.Text(header.compositeSlipMemo.layers.first().Pixmap()),
             TextAlone(header.compositeSlipMemo.layers.first().Pixmap()));
    const PLumoMemoInfo::Layer& kept = document.CellMemo(CellField, 2, 0, 40, 0)->layers.first();
    QVERIFY(!kept.IsDecoded());
    QVERIFY(prepared.Text(kept.Pixmap()).isEmpty());

    // Drawn on again, the picture is another one: nothing is kept for it yet.
    QImage changed = images.at(2);
    changed.setPixel(0, 0, qRgba(1, 2, 3, 255));
    QVERIFY(prepared.Text(changed).isEmpty());
}

// A table's newer state lets go of the pictures it no longer shows, unless another table shows
// them; a new document lets every picture go.
void TestPreparedPictures::keptWhileALastStateShowsThem() {
    const QImage shared = Drawing(40, 30, 1);
    const QImage first = Drawing(40, 30, 2);
    const QImage second = Drawing(40, 30, 3);
    const auto state = [](const QVector<QImage>& images) {
        auto table = QSharedPointer<vask::PLumoTimeTableInfo>::create(*CurrentDocument()->TimeTableAt(0));
        for (int i = 0; i < images.size(); ++i)
            *table->MutableCellMemo(CellField, i, 0, 30, 0) = MemoOf(images.at(i));
        return table.constCast<const vask::PLumoTimeTableInfo>();
    };
    const int one = 1;
    const int other = 2;
    PreparedPictures prepared;
    prepared.Prepare(&one, state({shared, first}));
    prepared.Prepare(&other, state({shared}));
    prepared.WaitUntilIdle();
    QCOMPARE(prepared.Text(first), TextAlone(first));
    prepared.Prepare(&one, state({second}));
    prepared.WaitUntilIdle();
    QVERIFY(prepared.Text(first).isEmpty());
    QCOMPARE(prepared.Text(second), TextAlone(second));
    QCOMPARE(prepared.Text(shared), TextAlone(shared));
    prepared.Prepare(&other, state({}));
    prepared.WaitUntilIdle();
    QVERIFY(prepared.Text(shared).isEmpty());
    prepared.Forget();
    QVERIFY(prepared.Text(second).isEmpty());
}

// Past the budget the pictures are left to the save.
void TestPreparedPictures::budgetLeavesTheRestToTheSave() {
    const QImage first = Drawing(40, 30, 4);
    const QImage next = Drawing(40, 30, 5);
    auto table = QSharedPointer<vask::PLumoTimeTableInfo>::create(*CurrentDocument()->TimeTableAt(0));
    *table->MutableCellMemo(CellField, 0, 0, 30, 0) = MemoOf(first);
    *table->MutableCellMemo(CellField, 0, 0, 31, 0) = MemoOf(next);
    PreparedPictures prepared(1);
    prepared.Prepare(table.data(), table.constCast<const vask::PLumoTimeTableInfo>());
    prepared.WaitUntilIdle();
    QCOMPARE(prepared.Text(first), TextAlone(first));
    QVERIFY(prepared.Text(next).isEmpty());
}

// The header memo and the white board lie in the time table, the slip in the sheet's header:
// either commit hands both over.
void TestPreparedPictures::commitsHandTheirPicturesOver() {
    PreparedPictures& prepared = PreparedPictures::Instance();
    const QVector<QImage> images = DrawOnCurrentTable(20);
    DocumentHolder::CommitEdit();
    prepared.WaitUntilIdle();
    for (const QImage& image : images)
        QCOMPARE(prepared.Text(image), TextAlone(image));

    const QImage slip = Drawing(160, 90, 30);
    *CurrentDocument()->MutableCompositeSlipMemo() = MemoOf(slip);
    const QImage board = Drawing(100, 60, 31);
    *CurrentDocument()->MutableWhiteBoardMemo() = MemoOf(board);
    DocumentHolder::CommitHeaderEdit();
    prepared.WaitUntilIdle();
    QCOMPARE(prepared.Text(slip), TextAlone(slip));
    QCOMPARE(prepared.Text(board), TextAlone(board));
}

void TestPreparedPictures::saveWithKeptPicturesWritesTheSameFile() {
    DrawOnCurrentTable(40);
    const QByteArray encodedBySave = Saved();
    // The same drawings as new pictures, encoded ahead of the save this time.
    const QVector<QImage> images = DrawOnCurrentTable(40);
    DocumentHolder::CommitEdit();
    PreparedPictures::Instance().WaitUntilIdle();
    QVERIFY(!PreparedPictures::Instance().Text(images.at(3)).isEmpty());
    QCOMPARE(Saved(), encodedBySave);
}

// The encoding thread ends with the application, idle or in the middle of a picture, not among
// the statics at the process's exit, where it outlived what Qt tears down first.
void TestPreparedPictures::workEndsWithTheApplication_data() {
    QTest::addColumn<bool>("encoding");
    QTest::newRow("idle") << false;
    QTest::newRow("encoding a picture") << true;
}

void TestPreparedPictures::workEndsWithTheApplication() {
    QFETCH(bool, encoding);
    if (IsExitingChild()) {
        const QSet<QString> before = Threads();
        qAddPostRoutine(&FailWhenAThreadOutlivesTheApplication);
        *CurrentDocument()->MutableCellMemo(CellField, 0, 0, 30, 0) = MemoOf(Drawing(40, 30, 1));
        if (encoding)
            *CurrentDocument()->MutableCellMemo(CellField, 0, 0, 31, 0) = MemoOf(Noise(2000, 2000));
        DocumentHolder::CommitEdit();
        if (!encoding)
            PreparedPictures::Instance().WaitUntilIdle();
        threadsOfThePictures = Threads() - before;
        QVERIFY(!threadsOfThePictures.isEmpty());
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LUMO_PREPARED_PICTURES_EXITING_CHILD"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {lumotest::RunningTestName(),
                 QStringLiteral("workEndsWithTheApplication:") + QLatin1String(QTest::currentDataTag())});
    QVERIFY(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
    QVERIFY2(output.contains(QLatin1String("PASS   : TestPreparedPictures::workEndsWithTheApplication(")),
             qPrintable(output));
}

LUMO_TEST_MAIN(TestPreparedPictures)
#include "tst_prepared_pictures.moc"
