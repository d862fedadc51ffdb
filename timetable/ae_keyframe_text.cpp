/*
 * Writes a display column as keyframe text, choosing the path by the column's field. A camera
 * column is gathered into AeCameraKey entries for AeCameraKeyframeText. A drawing column becomes a
 * list with one item per row, which AeHeldFrameList prepares before AeRemapKeyframeText reads it,
 * so that the first sheet frame is filled. Both writers walk the frames once, collect each section
 * in its own string and join them between Header and Footer.
 */
#include "ae_keyframe_text.h"

#include "camera_work_info.h"
#include "core/base/ptext_utils.h"
#include "model/drawing_numbers.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"

namespace application {

namespace {

using vask::HyphenToken;
using vask::IsPlainCellValue;
using vask::NullCellToken;

// The composition's centre in pixels at 200 dpi.
constexpr double CentreX200 = 2300.0;
constexpr double CentreY200 = 1400.0;
constexpr double Dpi200 = 200.0;
constexpr int SignificantDigits = 6;

const QString Tab = QStringLiteral("\t");
const QString Newline = QStringLiteral("\n");

QString Header() {
    return QStringLiteral("Adobe After Effects 8.0 Keyframe Data\n"
                          "\n"
                          "\tUnits Per Second\t%1\n"
                          "\tSource Width\t640\n"
                          "\tSource Height\t480\n"
                          "\tSource Pixel Aspect Ratio\t1\n"
                          "\tComp Pixel Aspect Ratio\t1\n")
        .arg(vask::FramesPerSecond);
}

QString Footer() {
    return QStringLiteral("\n\nEnd of Keyframe Data\n");
}

// General notation, at most six significant digits, no trailing zeros.
QString Number(double x) {
    return QString::number(x, 'g', SignificantDigits);
}

QString CameraNumber(double x) {
    return Number(vask::RoundToDecimals(x, 1));
}

// "\t" field "\t" field ... "\t"
QString KeyLine(const QStringList& fields) {
    return Tab + fields.join(Tab) + Tab + Newline;
}

// The leading newline makes an empty line before the title; AeKeyframeValues takes such a line as
// the end of the section before.
QString SectionStart(const QString& title, const QString& columns) {
    return Newline + title + Newline + columns + Newline;
}

} // namespace

// Works on its own copy of the list. With headDummy 2, the items "5", "", "", "6" first become
// "5", hyphen, hyphen, "6"; the first sheet frame at row 2 then takes "5" and firstFrameSource
// receives 0.
QStringList AeHeldFrameList(QStringList items, int headDummy, int* firstFrameSource) {
    bool holding = false;
    for (QString& item : items) {
        if (item == NullCellToken)
            holding = false;
        else if (item.isEmpty() && holding)
            item = HyphenToken;
        else if (IsPlainCellValue(item))
            holding = true;
    }
    if (firstFrameSource != nullptr)
        *firstFrameSource = headDummy;
    if (headDummy < 0 || headDummy >= items.size())
        return items;
    // A hyphen here means the drawing began in the head dummy rows, which the keyframes leave out,
    // so the nearest drawing or null cell above is copied down.
    if (items.at(headDummy) == HyphenToken) {
        for (int row = headDummy - 1; row >= 0; --row) {
            const QString& above = items.at(row);
            if (above == NullCellToken || IsPlainCellValue(above)) {
                items[headDummy] = above;
                if (firstFrameSource != nullptr)
                    *firstFrameSource = row;
                break;
            }
        }
    }
    // Without this, an empty first frame would give no keyframe at frame 0.
    if (items.at(headDummy).isEmpty())
        items[headDummy] = NullCellToken;
    return items;
}

// For the items "1", "3" and a null cell, Time Remap gets 0 seconds at frame 0 and 0.0833333 at
// frame 1, and Opacity gets 100 at frame 0 and 0 at frame 2. Items of other kinds write no
// keyframe, so the one before holds.
QString AeRemapKeyframeText(const QStringList& frameList, int headDummy, int durationFrames) {
    QString remap = SectionStart(QStringLiteral("Time Remap"), QStringLiteral("\tFrame\tseconds\t"));
    QString opacity = SectionStart(QStringLiteral("Transform\tOpacity"), QStringLiteral("\tFrame\tpercent\t"));
    const QString opaque = QStringLiteral("100");
    const QString transparent = QStringLiteral("0");
    bool visible = false;
    for (int i = 0; i < durationFrames && headDummy + i < frameList.size(); ++i) {
        const QString& item = frameList.at(headDummy + i);
        const QString frame = QString::number(i);
        if (item == NullCellToken) {
            // At frame 0 both sections need an opening key, and the text "0" serves as zero
            // seconds and as zero percent. Later null cells touch only the opacity.
            if (i == 0) {
                remap += KeyLine({frame, transparent});
                opacity += KeyLine({frame, transparent});
                visible = false;
            } else if (visible) {
                opacity += KeyLine({frame, transparent});
                visible = false;
            }
        } else if (IsPlainCellValue(item)) {
            const long drawing = item.toLong();
            // Drawings count from 1 and source time from 0: drawing 13 starts at 12/24, that is
            // 0.5 seconds.
            remap += KeyLine({frame, Number((drawing - 1) * (1.0 / vask::FramesPerSecond))});
            if (!visible) {
                opacity += KeyLine({frame, opaque});
                visible = true;
            }
        }
    }
    return Header() + remap + opacity + Footer();
}

QString AeCameraKeyframeText(const QList<AeCameraKey>& keys, const AeCameraSettings& settings) {
    const double k = settings.aeDpi / Dpi200;
    // The cast keeps the fraction that integer division would drop, and a workingDpi of 0 falls
    // back to 1 instead of dividing by zero. At aeDpi 100 and workingDpi 200, k and ratio are both
    // 0.5.
    const double ratio = settings.workingDpi != 0 ? double(settings.aeDpi) / settings.workingDpi : 1.0;
    const QString xyzPixels = QStringLiteral("\tFrame\tX pixels\tY pixels\tZ pixels\t");
    QString scale =
        SectionStart(QStringLiteral("Transform\tScale"), QStringLiteral("\tFrame\tX percent\tY percent\tZ percent\t"));
    QString position = SectionStart(QStringLiteral("Transform\tPosition"), xyzPixels);
    QString rotation = SectionStart(QStringLiteral("Transform\tRotation"), QStringLiteral("\tFrame\tdegrees\t"));
    QString anchor = SectionStart(QStringLiteral("Transform\tAnchor Point"), xyzPixels);
    for (const AeCameraKey& key : keys) {
        const QString frame = QString::number(key.frame);
        const std::optional<double>* c = key.values;
        if (c[2] && *c[2] != 0.0) {
            // The layer is scaled inversely to the camera: a camera scale of 200 percent writes
            // 50.
            const QString s = CameraNumber((100.0 / *c[2]) * 100.0);
            scale += KeyLine({frame, s, s, QStringLiteral("100")});
        }
        if (c[0] && c[1]) {
            // The coordinates change sign, so the layer moves against the camera. With the default
            // settings, X 100 and Y 50 put the layer at 2200 and 1350.
            const double px = -*c[0] * ratio + CentreX200 * k + settings.leftDiff * k;
            const double py = -*c[1] * ratio + CentreY200 * k + settings.topDiff * k;
            position += KeyLine({frame, CameraNumber(px), CameraNumber(py), QStringLiteral("0")});
        }
        if (c[3])
            rotation += KeyLine({frame, CameraNumber(-*c[3])});
        if (c[4] && c[5]) {
            const double ax = -*c[4] * ratio + settings.leftDiff * k;
            const double ay = -*c[5] * ratio + settings.topDiff * k;
            anchor += KeyLine({frame, CameraNumber(ax), CameraNumber(ay), QStringLiteral("0")});
        }
    }
    return Header() + scale + position + rotation + anchor + Footer();
}

QString AeKeyframeTextOfColumn(const vask::LumoDocument& document, int column, int headDummy,
                               const AeCameraSettings& settings) {
    const vask::LumoColumn& where = document.ColumnAt(column);
    const int rows = document.RowCount();
    const int duration = document.DurationFrames();
    if (where.fieldId == vask::CameraFieldId) {
        QList<AeCameraKey> keys;
        for (int i = 0; i < duration; ++i) {
            const int row = headDummy + i;
            if (document.CellValueAtColumnEntry(where, row, 0, 0).isEmpty() ||
                document.CellIdAtColumnEntry(where, row, 0) != CameraWorkCellId)
                continue;
            AeCameraKey key;
            key.frame = i;
            for (int v = 0; v < CameraWorkValueCount; ++v) {
                const QString& value = document.CellValueAtColumnEntry(where, row, 0, FirstCameraWorkValue + v);
                // An empty value stays absent rather than 0, so its section gets no keyframe.
                if (!value.isEmpty())
                    key.values[v] = value.toDouble();
            }
            keys.append(key);
        }
        return AeCameraKeyframeText(keys, settings);
    }
    QStringList items;
    if (where.fieldId == vask::CellFieldId) {
        // The head dummy rows are read too, because a drawing may be held from there into the
        // first sheet frame.
        for (int row = 0; row < rows; ++row)
            items.append(document.CellValueAtColumnEntry(where, row, 0, 0));
        return AeRemapKeyframeText(AeHeldFrameList(items, headDummy), headDummy, duration);
    }
    if (where.fieldId != vask::ActionFieldId || !vask::IsDrawingTrack(document, where.track))
        return QString();
    items = vask::TrackDrawingNames(document, document.CurrentTimeSheetIndex(), document.CurrentTimeTableIndex(),
                                    where.track);
    int firstFrameSource = headDummy;
    items = AeHeldFrameList(items, headDummy, &firstFrameSource);
    // A drawing held into the first frame is named by the cell it was written in.
    for (int row = 0; row < items.size(); ++row) {
        // Holding is worked out on the drawing names, which are then exchanged for cell texts. The
        // first sheet frame's own cell may be empty, so its text comes from the row
        // AeHeldFrameList reported.
        if (IsPlainCellValue(items.at(row)))
            items[row] = document.CellValueAtColumnEntry(where, row == headDummy ? firstFrameSource : row, 0, 0);
    }
    return AeRemapKeyframeText(items, headDummy, duration);
}

} // namespace application
