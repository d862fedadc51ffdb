#include "json_dom.h"
#include "model/plumo_header_info.h"
#include "model/plumo_memo_info.h"
#include "model/plumo_time_table_info.h"
#include "model/time_sheet_record.h"
#include "plumo_json_converter.h"
#include "plumo_json_converter_p.h"
#include "walked_blank_rows.h"

#include <QVector>

#include <utility>

namespace vask {

using namespace json_detail;

namespace {

// The entry objects of a time table's fields, in the layout of the file's version.
template <typename Object, typename Visit>
void ForEachEntry(const Object& table, const QString& fieldsKey, int version, Visit visit) {
    const QLatin1String tracksKey = version < 3 ? QLatin1String("data") : QLatin1String("tracks");
    const QLatin1String framesKey = version < 3 ? QLatin1String("data") : QLatin1String("frames");
    for (const auto& field : table.value(fieldsKey).toArray()) {
        for (const auto& track : field.toObject().value(tracksKey).toArray()) {
            for (const auto& frame : track.toObject().value(framesKey).toArray()) {
                for (const auto& entry : frame.toObject().value(QLatin1String("data")).toArray())
                    visit(entry.toObject());
            }
        }
    }
}

} // namespace

QVector<QByteArray> PLumoJsonConverter::PictureKeys() {
    return {"imageData",           "whiteBoardImageData", "whiteBoardData",
            "headerMemoImageData", "headerMemoData",      "compositeSlipImageData"};
}

template <typename Value>
void PLumoJsonConverter::TallyPicture(const Value& value, const QSize& maxSize, PictureBudget& budget,
                                      AdmittedPictures* admitted) const {
    if (budget.Exceeded())
        return;
    QByteArray bytes = ImageBytes(value, version);
    const QSize size = DeclaredImageSize(bytes);
    if (!size.isValid() || !budget.Admit(size, maxSize) || admitted == nullptr)
        return;
    const char* const source = PictureSource(value);
    if (source == nullptr)
        return;
    admitted->bySource.insert(source, {*admitted->distinct.insert(std::move(bytes)), size});
}

template <typename Object>
void PLumoJsonConverter::TallyTablePictures(const Object& table, bool withTableMemos, PictureBudget& budget,
                                            AdmittedPictures* admitted) const {
    if (withTableMemos) {
        for (const char* key : {"whiteBoardData", "whiteBoardImageData"})
            TallyPicture(table.value(QLatin1String(key)), MaxWhiteBoardPicture, budget, admitted);
        for (const char* key : {"headerMemoData", "headerMemoImageData"})
            TallyPicture(table.value(QLatin1String(key)), MaxHeaderMemoPicture, budget, admitted);
    }
    ForEachEntry(table, FieldsKey(table), version, [&](const auto& entry) {
        const auto memo = entry.value(QLatin1String("memo"));
        if (memo.isObject())
            TallyPicture(memo.toObject().value(QLatin1String("imageData")), MaxCellMemoPicture, budget, admitted);
    });
}

namespace {

// Calls visit(memo) for every memo of `rows` that a save writes: the first entry's of each row.
// Blank chunks share one storage, and so do blank groups of them: once one is seen blank the others
// are passed over whole, and so are other rows of a storage `walked` holds.
template <typename Visit>
void ForEachRowMemo(const PLumoKomaRows& rows, WalkedBlankRows& walked, const Visit& visit) {
    // Rows of a storage already found without memos, or still the blank storage a new table is made
    // of, hold no memo: the tracks of a long, nearly empty table are passed over without a look at
    // their chunks.
    if (walked.Contains(rows, rows.size(), 1))
        return;
    if (const PLumoKomaInfo* fill = rows.FillValue();
        fill != nullptr && (fill->EntryCount() == 0 || fill->Entry(0).memo.layers.isEmpty())) {
        walked.Add(rows, rows.size(), 1);
        return;
    }
    const PLumoKomaInfo* blankChunk = nullptr;
    const PLumoKomaRows::Chunk* blankGroup = nullptr;
    bool anyMemo = false;
    for (const PLumoKomaRows::Group& group : rows.Groups()) {
        if (group.constData() == blankGroup)
            continue;
        bool groupBlank = true;
        for (const PLumoKomaRows::Chunk& chunk : group) {
            if (chunk.constData() == blankChunk)
                continue;
            bool blank = true;
            for (const PLumoKomaInfo& koma : chunk) {
                if (koma.EntryCount() == 0 || koma.Entry(0).memo.layers.isEmpty())
                    continue;
                blank = false;
                visit(koma.Entry(0).memo);
            }
            if (blank)
                blankChunk = chunk.constData();
            groupBlank = groupBlank && blank;
        }
        if (groupBlank)
            blankGroup = group.constData();
        anyMemo = anyMemo || !groupBlank;
    }
    if (!anyMemo)
        walked.Add(rows, rows.size(), 1);
}

// A memo's picture when a save must encode it: it has pixels of its own, no kept encoding.
void AddPictureToEncode(const PLumoMemoInfo& memo, QVector<QImage>& pictures) {
    if (memo.layers.isEmpty())
        return;
    // A layer without a current encoding has pixels of its own: nothing is decoded here.
    const PLumoMemoInfo::Layer& layer = memo.layers.first();
    if (!layer.IsNull() && !layer.EncodedIsCurrent())
        pictures.append(layer.Pixmap());
}

// By field id, track, inline and row, as the writer goes.
void AddCellPicturesToEncode(const PLumoTimeTableInfo& table, WalkedBlankRows& walked, QVector<QImage>& pictures) {
    const auto add = [&pictures](const PLumoMemoInfo& memo) { AddPictureToEncode(memo, pictures); };
    for (const PLumoFieldInfo& field : table.fields) {
        for (const PLumoTrackInfo& track : field.tracks) {
            for (const PLumoInlineInfo& inlineInfo : track.inlines)
                ForEachRowMemo(inlineInfo.komas, walked, add);
        }
    }
}

} // namespace

QVector<QImage> PLumoJsonConverter::PicturesToEncode(const QVector<TimeSheetRecord>& sheets) {
    QVector<QImage> pictures;
    // The writer lays out everything but the cells first, then the cells of each table.
    for (const TimeSheetRecord& sheet : sheets) {
        if (const QSharedPointer<PLumoHeaderInfo> header = sheet.Header())
            AddPictureToEncode(std::as_const(*header).compositeSlipMemo, pictures);
        for (const QSharedPointer<PLumoTimeTableInfo>& table : sheet.TimeTables()) {
            AddPictureToEncode(std::as_const(*table).whiteBoard, pictures);
            AddPictureToEncode(std::as_const(*table).headerMemo, pictures);
        }
    }
    WalkedBlankRows walked;
    for (const TimeSheetRecord& sheet : sheets) {
        for (const QSharedPointer<PLumoTimeTableInfo>& table : sheet.TimeTables())
            AddCellPicturesToEncode(*table, walked, pictures);
    }
    return pictures;
}

QVector<QImage> PLumoJsonConverter::PicturesToEncode(const PLumoTimeTableInfo& table) {
    QVector<QImage> pictures;
    AddPictureToEncode(table.whiteBoard, pictures);
    AddPictureToEncode(table.headerMemo, pictures);
    WalkedBlankRows walked;
    AddCellPicturesToEncode(table, walked, pictures);
    return pictures;
}

QVector<QImage> PLumoJsonConverter::PicturesToEncode(const PLumoHeaderInfo& header) {
    QVector<QImage> pictures;
    AddPictureToEncode(header.compositeSlipMemo, pictures);
    return pictures;
}

template <typename Object>
bool PLumoJsonConverter::SheetPicturesFit(const Object& sheet, PictureBudget& budget,
                                          AdmittedPictures* admitted) const {
    // Walks the tables the reader reads; every memo of a table counts, also one the reader would
    // pass over, as no file this program writes has such a memo.
    TallyPicture(sheet.value(QLatin1String("header")).toObject().value(QLatin1String("compositeSlipImageData")),
                 MaxCompositeSlipPicture, budget, admitted);
    const auto tables = version < 3
                            ? sheet.value(QLatin1String("data")).toObject().value(QLatin1String("layers")).toArray()
                            : sheet.value(TimeTablesKey(sheet)).toArray();
    int i = 0;
    for (const auto& table : tables) {
        if (i++ == MaxTimeTablesPerSheet || budget.Exceeded())
            break;
        TallyTablePictures(table.toObject(), true, budget, admitted);
    }
    return !budget.Exceeded();
}

template <typename Object>
bool PLumoJsonConverter::XdtsPicturesFit(const Object& root) const {
    // The exchange file's one time table brings its time-table memos only.
    PictureBudget budget;
    TallyTablePictures(root.value(TimeTablesKey(root)).toArray().at(0).toObject(), false, budget, nullptr);
    return !budget.Exceeded();
}

// The checks the project and exchange readers make.
template bool PLumoJsonConverter::SheetPicturesFit(const JsonObjectView&, PictureBudget&, AdmittedPictures*) const;
template bool PLumoJsonConverter::XdtsPicturesFit(const JsonObjectView&) const;

} // namespace vask
