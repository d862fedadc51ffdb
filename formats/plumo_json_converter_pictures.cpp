#include "plumo_json_converter.h"
#include "plumo_json_converter_p.h"

#include <QJsonArray>
#include <QVector>

#include <algorithm>
#include <utility>

namespace vask {

using namespace json_detail;

namespace {

// The entry objects of a time table's fields, in the layout of the file's version.
template <typename Visit>
void ForEachEntry(const QJsonObject& table, const QString& fieldsKey, int version, Visit visit) {
    const QString tracksKey = version < 3 ? QStringLiteral("data") : QStringLiteral("tracks");
    const QString framesKey = version < 3 ? QStringLiteral("data") : QStringLiteral("frames");
    for (const QJsonValue& field : table.value(fieldsKey).toArray()) {
        for (const QJsonValue& track : field.toObject().value(tracksKey).toArray()) {
            for (const QJsonValue& frame : track.toObject().value(framesKey).toArray()) {
                for (const QJsonValue& entry : frame.toObject().value(QLatin1String("data")).toArray())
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

void PLumoJsonConverter::TallyPicture(const QJsonValue& value, const QSize& maxSize, PictureBudget& budget) const {
    if (budget.Exceeded())
        return;
    const QSize size = DeclaredImageSize(ImageBytes(value, version));
    if (size.isValid())
        budget.Admit(size, maxSize);
}

void PLumoJsonConverter::TallyTablePictures(const QJsonObject& table, bool withTableMemos,
                                            PictureBudget& budget) const {
    if (withTableMemos) {
        for (const char* key : {"whiteBoardData", "whiteBoardImageData"})
            TallyPicture(table.value(QLatin1String(key)), MaxWhiteBoardPicture, budget);
        for (const char* key : {"headerMemoData", "headerMemoImageData"})
            TallyPicture(table.value(QLatin1String(key)), MaxHeaderMemoPicture, budget);
    }
    ForEachEntry(table, FieldsKey(table), version, [&](const QJsonObject& entry) {
        const QJsonValue memo = entry.value(QLatin1String("memo"));
        if (memo.isObject())
            TallyPicture(memo.toObject().value(QLatin1String("imageData")), MaxCellMemoPicture, budget);
    });
}

bool PLumoJsonConverter::ProjectPicturesFit(const QJsonObject& root) const {
    // Walks the sheets and tables the reader reads; every memo of a table counts, also one the
    // reader would pass over, as no file this program writes has such a memo.
    PictureBudget budget;
    QVector<QJsonObject> sheets;
    if (version < 6) {
        sheets << root;
    } else {
        const QJsonArray array = root.value(QLatin1String("timeSheets")).toArray();
        for (int i = 0; i < std::min(int(array.size()), MaxTimeSheets); ++i)
            sheets << array.at(i).toObject();
    }
    for (const QJsonObject& sheet : std::as_const(sheets)) {
        TallyPicture(sheet.value(QLatin1String("header")).toObject().value(QLatin1String("compositeSlipImageData")),
                     MaxCompositeSlipPicture, budget);
        const QJsonArray tables =
            version < 3 ? sheet.value(QLatin1String("data")).toObject().value(QLatin1String("layers")).toArray()
                        : sheet.value(TimeTablesKey(sheet)).toArray();
        for (int i = 0; i < std::min(int(tables.size()), MaxTimeTablesPerSheet) && !budget.Exceeded(); ++i)
            TallyTablePictures(tables.at(i).toObject(), true, budget);
    }
    return !budget.Exceeded();
}

bool PLumoJsonConverter::XdtsPicturesFit(const QJsonObject& root) const {
    // The exchange file's one time table brings its time-table memos only.
    PictureBudget budget;
    TallyTablePictures(root.value(TimeTablesKey(root)).toArray().at(0).toObject(), false, budget);
    return !budget.Exceeded();
}

} // namespace vask
