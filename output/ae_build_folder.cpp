/*
 * Supplies the file-level steps of an After Effects build: a cut name fit for the file system, the
 * number, paths and images of the dummy drawings, and the removal of an earlier cut folder. The
 * functions keep no state and show no messages, so reporting failures is left to the caller.
 */
#include "ae_build_folder.h"

#include "core/base/ptext_utils.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/sheet_names.h"
#include "model/symbol_tokens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace application {

namespace {

constexpr int DummyDigits = 6;
constexpr int DummySize = 320;
constexpr int DummyFontPixelSize = 72;

bool IsForbiddenInFileName(QChar c) {
    static const QString forbidden = QStringLiteral("/\\<>:\"|?*");
    return c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c);
}

} // namespace

QString AeCutName(const QString& scene, const QString& cut) {
    QString name = vask::PaddedSceneCutName(scene, cut);
    // A padded name "a/b. " first becomes "a_b. " and then, from the end backwards, "a_b__".
    for (QChar& c : name) {
        if (IsForbiddenInFileName(c))
            c = QLatin1Char('_');
    }
    // Windows drops a trailing dot or space, which would give two names for one folder.
    for (int i = name.size() - 1; i >= 0 && (name.at(i) == QLatin1Char('.') || name.at(i) == QLatin1Char(' ')); --i)
        name[i] = QLatin1Char('_');
    return name;
}

int DummyDrawingCount(const vask::LumoDocument& document, int headDummyKomas) {
    int count = 1;
    // The end is exclusive: with 24 head komas and a duration of 48 frames, frames 24 to 71 are
    // read.
    const int end = headDummyKomas + document.DurationFrames();
    for (int track = 0; track < document.TrackCount(vask::CellFieldId); ++track) {
        for (int frame = headDummyKomas; frame < end; ++frame) {
            const QString& value = document.CellValue(vask::CellFieldId, track, 0, frame, 0, 0);
            if (!vask::IsPlainCellValue(value))
                continue;
            // Text that does not parse in full, such as "12a", leaves ok false and is passed over.
            // Zero and negative numbers cannot lower the count, which starts at 1.
            bool ok = false;
            const int number = value.toInt(&ok, 10);
            if (ok)
                count = std::max(count, number);
        }
    }
    return count;
}

QString DummyDrawingPath(const QString& footageFolder, int number) {
    return footageFolder + QStringLiteral("/dummy") + vask::ZeroPaddedNumber(number, DummyDigits) +
           QStringLiteral(".png");
}

bool WriteDummyDrawing(const QString& path, int number) {
    QImage image(DummySize, DummySize, QImage::Format_RGB888);
    image.fill(Qt::black);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        QFont font;
        font.setBold(true);
        // A pixel size keeps the digits in proportion to the fixed image size, whatever the
        // screen's resolution.
        font.setPixelSize(DummyFontPixelSize);
        painter.setFont(font);
        painter.setPen(Qt::red);
        painter.drawText(image.rect(), Qt::AlignCenter, vask::ZeroPaddedNumber(number, DummyDigits));
    }
    return image.save(path, "PNG");
}

void RemoveCutFolder(const QString& path) {
    const QFileInfo info(path);
    // The link test must come first, because isDir() follows links and would send a linked folder
    // to the recursive removal.
    if (info.isSymLink())
        QFile::remove(path);
    else if (info.isDir())
        QDir(path).removeRecursively();
}

} // namespace application
