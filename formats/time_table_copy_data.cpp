#include "time_table_copy_data.h"

#include "core/base/ptext_utils.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_memo_info.h"
#include "model/symbol_tokens.h"
#include "plumo_json_converter_p.h"

#include <QJsonDocument>

#include <algorithm>

namespace application {

using vask::LumoColumn;
using vask::LumoDocument;
using vask::PLumoJsonConverter;
using vask::PLumoKomaInfo;
using vask::PLumoMemoInfo;
using namespace vask::json_detail;

namespace {

// Keys of the cell copy data.
const QString FieldIdKey = QStringLiteral("fieldId");
const QString LayersKey = QStringLiteral("layers");
const QString FramesKey = QStringLiteral("frames");
const QString TrackNoKey = QStringLiteral("trackNo");
const QString InlineNoKey = QStringLiteral("inlineNo");
const QString DataKey = QStringLiteral("data");
const QString FrameKey = QStringLiteral("frame");
const QString IdKey = QStringLiteral("id");
const QString FontColorIdKey = QStringLiteral("fontColorId");
const QString AttentionKey = QStringLiteral("attention");
const QString MemoKey = QStringLiteral("memo");

constexpr int ValueCount = vask::LumoCellEntry::ValueCount;

// The ids that make an entry of the field a start cell continued by hyphen cells.
const QList<int> SoundRangedIds = {0};
const QList<int> CellMoveRangedIds = {1};
const QList<int> CameraRangedIds = {0, 1};

int InlinesPerTrack(int fieldId) {
    return vask::InlineCounts.value(fieldId, 1);
}

int KomaEntryCount(int fieldId) {
    return vask::EntryCapacities.value(fieldId)[0];
}

bool IsDrawingField(int fieldId) {
    return fieldId == vask::ActionFieldId || fieldId == vask::CellFieldId;
}

bool IsRangedField(int fieldId) {
    return fieldId == vask::SoundFieldId || fieldId == vask::CameraFieldId;
}

// A value that starts a ranged entry (or holds a drawing): neither empty nor the hyphen.
bool IsStartValue(const QString& value) {
    return !value.isEmpty() && value != vask::HyphenToken;
}

// What CELL can hold of an ACTION value: a drawing number without a leading zero, the null cell
// or nothing.
bool FitsCell(const QString& value) {
    if (value.isEmpty() || value == vask::NullCellToken)
        return true;
    return vask::MatchesDigitPattern(value) && !value.startsWith(QLatin1Char('0'));
}

// A run that starts inside a held value (text: empty for a held drawing, the hyphen for a ranged
// entry) begins with the value it continues: the non-empty values and the id of that cell replace
// the frame's. Only at the run's first frame. Returns the frame the memo is taken from.
int TakeHeldValues(const LumoDocument& document, int column, int frame, int first, const QString& text,
                   QStringList& values, int& id) {
    if (frame != first || values.at(0) != text)
        return frame;
    const int held = vask::FindRunStart(document, column, frame - 1, 0, text);
    if (held < 0)
        return frame;
    for (int i = 0; i < ValueCount; ++i) {
        const QString& value = document.CellValueAtColumn(column, held, 0, i);
        if (!value.isEmpty())
            values[i] = value;
    }
    id = document.CellIdAtColumn(column, held, 0);
    return held;
}

// A start cell travels only with at least one of its hyphen cells; alone it is copied empty.
// Returns the frame the memo is taken from, -1 for none.
int TakeRangedValues(const LumoDocument& document, int column, int frame, int first, int last,
                     const QList<int>& rangedIds, QStringList& values, int& id) {
    if (!rangedIds.contains(id))
        return frame;
    const int memoFrame = TakeHeldValues(document, column, frame, first, vask::HyphenToken, values, id);
    bool alone = false;
    if (vask::IsPlainCellValue(values.at(0))) {
        if (frame == last) {
            alone = true;
        } else {
            const QString& next = document.CellValueAtColumn(column, frame + 1, 0, 0);
            alone = vask::IsPlainCellValue(next) || next.isEmpty();
        }
    }
    if (!alone)
        return memoFrame;
    for (QString& value : values)
        value = vask::SpaceToken;
    id = 0;
    return -1;
}

PLumoKomaInfo ReadFrame(const QJsonObject& frame, int fieldId, PLumoJsonConverter::PictureBudget* budget) {
    PLumoKomaInfo koma(KomaEntryCount(fieldId));
    for (const QJsonValue& value : frame.value(DataKey).toArray()) {
        const QJsonObject entry = value.toObject();
        const int id = JsonInt(entry.value(IdKey));
        const QStringList values =
            PLumoJsonConverter::ReadEntryValues(entry, fieldId, id, PLumoJsonConverter::ProjectMode);
        const int fontColorId = IdWithin(JsonInt(entry.value(FontColorIdKey)), MaxFontColors);
        // An entry holds ten values; more in the text are not ours.
        const int count = std::min(int(values.size()), ValueCount);
        if (count == 0)
            koma.SetValue(0, 0, QString(""), id, fontColorId);
        for (int i = 0; i < count; ++i)
            koma.SetValue(0, i, values.at(i), id, fontColorId);
        if (entry.value(MemoKey).isObject())
            PLumoJsonConverter::ReadMemo(entry, *koma.MutableMemo(0), PLumoJsonConverter::ClipboardVersion, budget);
        const QJsonValue attention = entry.value(AttentionKey);
        if (attention.isBool())
            koma.SetAttention(0, attention.toBool());
    }
    return koma;
}

// A layer while it is read: 64-bit offsets, so no track, inline or frame number of the text can
// overflow before the layer is found to lie outside the table.
struct ReadLayer {
    QVector<PLumoKomaInfo> komas;
    qint64 columnOffset = 0;
    qint64 frameOffset = 0;
    // Its frames hold ranged entries: a SOUND or CAMERA layer, or a CELL track's move points.
    bool ranged = false;
    bool movePoints = false;
};

template <typename Predicate>
void RemoveLayersIf(QVector<ReadLayer>& layers, Predicate predicate) {
    layers.erase(std::remove_if(layers.begin(), layers.end(), predicate), layers.end());
}

const QString& FirstValue(const PLumoKomaInfo& koma) {
    return koma.Entry(0).values.at(0);
}

// A frame that starts a ranged entry of the layer: any start value in SOUND and CAMERA, a move
// among the move points (a typed number there stands alone).
bool StartsRange(const ReadLayer& layer, const PLumoKomaInfo& koma) {
    return layer.ranged && IsStartValue(FirstValue(koma)) &&
           (!layer.movePoints || CellMoveRangedIds.contains(koma.Entry(0).id));
}

} // namespace

// --- Writing ---------------------------------------------------------------------------------------------

void TimeTableCopyData::PutRoot(QJsonObject& root, const QJsonArray& layers, int fieldId) {
    if (layers.isEmpty())
        return;
    root.insert(LayersKey, layers);
    root.insert(FieldIdKey, fieldId);
}

void TimeTableCopyData::PutLayer(QJsonObject& layer, const QJsonArray& frames, int track, int inlineIndex) {
    if (frames.isEmpty())
        return;
    layer.insert(FramesKey, frames);
    layer.insert(TrackNoKey, track);
    layer.insert(InlineNoKey, inlineIndex);
}

void TimeTableCopyData::PutFrame(QJsonObject& frame, const QJsonArray& data, int frameNumber) {
    if (data.isEmpty())
        return;
    frame.insert(DataKey, data);
    frame.insert(FrameKey, frameNumber);
}

QJsonObject TimeTableCopyData::WriteEntry(int fieldId, int id, const QStringList& values, int fontColorId,
                                          bool attention, const PLumoMemoInfo& memo, bool notSaveCameraCoord) {
    QJsonObject entry;
    PLumoJsonConverter::WriteEntryValues(entry, fieldId, id, values, fontColorId, PLumoJsonConverter::ProjectMode,
                                         notSaveCameraCoord);
    PLumoJsonConverter::WriteMemo(entry, memo);
    if (attention)
        entry.insert(AttentionKey, true);
    return entry;
}

void TimeTableCopyData::Write(const LumoDocument& document, const QVector<QList<QModelIndex>>& runs,
                              bool notSaveCameraCoord) {
    QJsonArray layers;
    int fieldId = 0;
    const int columns = document.ColumnCount();
    if (!runs.isEmpty() && !runs.first().isEmpty()) {
        const int firstColumn = runs.first().first().column();
        fieldId = firstColumn >= 0 && firstColumn < columns ? document.ColumnAt(firstColumn).fieldId : -1;
    }
    for (const QList<QModelIndex>& run : runs) {
        if (run.isEmpty())
            continue;
        int column = 0;
        int first = 0;
        int last = 0;
        vask::AnchorColumnRowRange(document, run.first(), run, &column, &first, &last);
        first = std::max(first, 0);
        last = std::min(last, document.RowCount() - 1);
        if (column < 0 || column >= columns || first > last || document.ColumnAt(column).fieldId != fieldId)
            continue;
        const QJsonObject layer = WriteLayer(document, column, first, last, notSaveCameraCoord);
        if (!layer.isEmpty())
            layers.append(layer);
    }
    QJsonObject root;
    PutRoot(root, layers, fieldId);
    jsonText = QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

QJsonObject TimeTableCopyData::WriteLayer(const LumoDocument& document, int column, int first, int last,
                                          bool notSaveCameraCoord) const {
    QJsonArray frames;
    for (int frame = first; frame <= last; ++frame) {
        const QJsonObject object = WriteFrame(document, column, frame, first, last, notSaveCameraCoord);
        if (!object.isEmpty())
            frames.append(object);
    }
    const LumoColumn& at = document.ColumnAt(column);
    QJsonObject layer;
    PutLayer(layer, frames, at.track, at.inlineIndex);
    return layer;
}

QJsonObject TimeTableCopyData::WriteFrame(const LumoDocument& document, int column, int frame, int first, int last,
                                          bool notSaveCameraCoord) const {
    const LumoColumn& at = document.ColumnAt(column);
    QStringList values;
    values.reserve(ValueCount);
    for (int i = 0; i < ValueCount; ++i)
        values.append(document.CellValueAtColumnEntry(at, frame, 0, i));
    int id = document.CellIdAtColumnEntry(at, frame, 0);
    const bool attention = document.IsAttention(at.fieldId, at.track, at.inlineIndex, frame, 0);

    int memoFrame = frame;
    switch (at.fieldId) {
    case vask::ActionFieldId:
        memoFrame = TakeHeldValues(document, column, frame, first, vask::SpaceToken, values, id);
        break;
    case vask::CellFieldId:
        memoFrame = at.inlineIndex == 0
                        ? TakeHeldValues(document, column, frame, first, vask::SpaceToken, values, id)
                        : TakeRangedValues(document, column, frame, first, last, CellMoveRangedIds, values, id);
        break;
    case vask::SoundFieldId:
        memoFrame = TakeRangedValues(document, column, frame, first, last, SoundRangedIds, values, id);
        break;
    case vask::CameraFieldId:
        memoFrame = TakeRangedValues(document, column, frame, first, last, CameraRangedIds, values, id);
        break;
    default:
        break;
    }
    // The colour is the frame's own, even where the value comes from a held cell above.
    const int fontColorId = document.CellFontColorIdAtColumn(column, frame, 0);
    const PLumoMemoInfo* memo =
        memoFrame >= 0 ? document.CellMemo(at.fieldId, at.track, at.inlineIndex, memoFrame, 0) : nullptr;
    const QJsonObject entry =
        WriteEntry(at.fieldId, id, values, fontColorId, attention, memo ? *memo : PLumoMemoInfo(), notSaveCameraCoord);
    QJsonObject object;
    if (!entry.isEmpty())
        PutFrame(object, QJsonArray{entry}, frame);
    return object;
}

QString TimeTableCopyData::MemoToJsonText(const PLumoMemoInfo& memo) {
    QJsonObject root;
    PLumoJsonConverter::WriteMemo(root, memo);
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

// --- Reading ---------------------------------------------------------------------------------------------

TimeTablePasteData::Result TimeTablePasteData::Read(const LumoDocument& document, const QString& text, int targetColumn,
                                                    int targetFrame, int skipColumns, int skipFrames) {
    layers.clear();
    const int columns = document.ColumnCount();
    const int rows = document.RowCount();
    if (targetColumn < 0 || targetColumn >= columns || targetFrame < 0 || targetFrame >= rows)
        return Result::Nothing;
    skipColumns = std::max(skipColumns, 0);
    skipFrames = std::max(skipFrames, 0);

    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return Result::Nothing;
    const QJsonObject root = json.object();
    const QJsonArray layerArray = root.value(LayersKey).toArray();
    if (layerArray.isEmpty())
        return Result::Nothing;
    const LumoColumn& target = document.ColumnAt(targetColumn);
    const int source = JsonInt(root.value(FieldIdKey));
    if (source < 0 || source >= vask::FieldCount)
        return Result::Nothing;

    // ACTION and CELL hold the same drawings and take each other's data; other fields only their own.
    bool convert = false;
    if (IsDrawingField(source)) {
        if (!IsDrawingField(target.fieldId))
            return Result::Nothing;
        convert = source != target.fieldId;
    } else if (target.fieldId != source) {
        return Result::Nothing;
    }
    const int firstInline = JsonInt(layerArray.at(0).toObject().value(InlineNoKey));
    if (target.inlineIndex != firstInline || (convert && firstInline != 0))
        return Result::Nothing;

    // No frame past these can land in the table, however the skipped frames fall.
    const qint64 komaLimit = qint64(skipFrames) + rows;
    PLumoJsonConverter::PictureBudget budget;
    QVector<ReadLayer> read;
    read.reserve(layerArray.size());
    for (const QJsonValue& value : layerArray) {
        const QJsonObject object = value.toObject();
        const QJsonArray frames = object.value(FramesKey).toArray();
        ReadLayer layer;
        layer.columnOffset = qint64(JsonInt(object.value(InlineNoKey))) +
                             qint64(JsonInt(object.value(TrackNoKey))) * InlinesPerTrack(source);
        layer.frameOffset = frames.isEmpty() ? 0 : JsonInt(frames.at(0).toObject().value(FrameKey));
        layer.movePoints = source == vask::CellFieldId && JsonInt(object.value(InlineNoKey)) > 0;
        layer.ranged = IsRangedField(source) || layer.movePoints;
        const int count = int(std::min<qint64>(frames.size(), komaLimit));
        layer.komas.reserve(count);
        for (int i = 0; i < count; ++i)
            layer.komas.append(ReadFrame(frames.at(i).toObject(), source, &budget));
        // As a project file with such pictures is refused whole, so is the paste.
        if (budget.Exceeded())
            return Result::PicturesTooLarge;
        read.append(std::move(layer));
    }

    // The leftmost copied layer lands on the target column, whatever its track.
    qint64 leftmost = read.first().columnOffset;
    for (const ReadLayer& layer : std::as_const(read))
        leftmost = std::min(leftmost, layer.columnOffset);
    const qint64 columnBase = leftmost + skipColumns;
    RemoveLayersIf(read, [&](const ReadLayer& layer) { return layer.columnOffset < columnBase; });
    for (ReadLayer& layer : read)
        layer.columnOffset -= columnBase;

    if (convert) {
        if (source == vask::ActionFieldId) {
            for (const ReadLayer& layer : std::as_const(read)) {
                for (const PLumoKomaInfo& koma : layer.komas) {
                    if (!FitsCell(FirstValue(koma))) {
                        read.clear();
                        return Result::NotCellNumbers;
                    }
                }
            }
        }
        // Track distances carry over; CELL's move points have no place in ACTION.
        const int from = InlinesPerTrack(source);
        const int to = InlinesPerTrack(target.fieldId);
        RemoveLayersIf(read, [&](const ReadLayer& layer) { return layer.columnOffset % from != 0; });
        for (ReadLayer& layer : read)
            layer.columnOffset = layer.columnOffset / from * to;
    }

    const int landingField = convert ? target.fieldId : source;
    RemoveLayersIf(read, [&](const ReadLayer& layer) {
        const qint64 column = targetColumn + layer.columnOffset;
        return column >= columns || document.ColumnAt(int(column)).fieldId != landingField;
    });
    if (read.isEmpty())
        return Result::Layers;

    // The topmost copied frame lands on the target frame, however far down it was copied.
    qint64 top = read.first().frameOffset;
    for (const ReadLayer& layer : std::as_const(read))
        top = std::min(top, layer.frameOffset);
    // A range whose start cell is skipped starts at its first kept frame.
    for (ReadLayer& layer : read) {
        const qint64 from = std::max<qint64>(top - layer.frameOffset, 0);
        const qint64 to = std::min<qint64>(top + skipFrames - layer.frameOffset, layer.komas.size() - 1);
        for (qint64 i = from; i < to; ++i) {
            PLumoKomaInfo& next = layer.komas[int(i + 1)];
            if (StartsRange(layer, layer.komas.at(int(i))) && FirstValue(next) == vask::HyphenToken)
                next.entries = layer.komas.at(int(i)).entries;
        }
    }
    const qint64 frameBase = top + skipFrames;
    for (ReadLayer& layer : read) {
        const qint64 skipped = std::clamp<qint64>(frameBase - layer.frameOffset, 0, layer.komas.size());
        layer.komas.remove(0, int(skipped));
        layer.frameOffset = std::max<qint64>(layer.frameOffset - frameBase, 0);
        const qint64 room = std::clamp<qint64>(rows - targetFrame - layer.frameOffset, 0, layer.komas.size());
        layer.komas.resize(int(room));
    }
    RemoveLayersIf(read, [](const ReadLayer& layer) { return layer.komas.isEmpty(); });

    // A start cell needs a hyphen cell below it in the pasted block, or it is no range.
    for (ReadLayer& layer : read) {
        for (int i = layer.komas.size() - 1; i >= 0; --i) {
            PLumoKomaInfo& koma = layer.komas[i];
            const bool continued = i + 1 < layer.komas.size() && FirstValue(layer.komas.at(i + 1)) == vask::HyphenToken;
            if (StartsRange(layer, koma) && !continued)
                koma.SetValue(0, 0, vask::SpaceToken, 0, 0);
        }
    }

    layers.reserve(read.size());
    for (ReadLayer& layer : read)
        layers.append(PastedLayer{std::move(layer.komas), int(layer.columnOffset), int(layer.frameOffset)});
    return Result::Layers;
}

TimeTablePasteData::MemoResult TimeTablePasteData::MemoFromJsonText(const QString& text, PLumoMemoInfo& memo,
                                                                    PLumoJsonConverter::MemoKind kind) {
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return MemoResult::NoMemo;
    PLumoJsonConverter::PictureBudget budget;
    PLumoMemoInfo read;
    PLumoJsonConverter::ReadMemo(json.object(), read, PLumoJsonConverter::ClipboardVersion, &budget, kind);
    if (budget.Exceeded())
        return MemoResult::PictureTooLarge;
    if (read.layers.isEmpty())
        return MemoResult::NoMemo;
    memo.layers = std::move(read.layers);
    memo.offsetX = read.offsetX;
    memo.offsetY = read.offsetY;
    memo.color = read.color;
    return MemoResult::Read;
}

// --- Plain value lists -------------------------------------------------------------------------------------

QString CutNoJsonCreator::Create(const QStringList& values, const QList<int>& fontColorIds, int fieldId) {
    QJsonArray frames;
    const PLumoMemoInfo noMemo;
    for (int i = 0; i < values.size(); ++i) {
        const QJsonObject entry =
            TimeTableCopyData::WriteEntry(fieldId, 0, {values.at(i)}, fontColorIds.value(i), false, noMemo, false);
        QJsonObject frame;
        TimeTableCopyData::PutFrame(frame, QJsonArray{entry}, 0);
        frames.append(frame);
    }
    QJsonObject root;
    if (!frames.isEmpty()) {
        QJsonObject layer;
        TimeTableCopyData::PutLayer(layer, frames, 0, 0);
        TimeTableCopyData::PutRoot(root, QJsonArray{layer}, fieldId);
    }
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

} // namespace application
