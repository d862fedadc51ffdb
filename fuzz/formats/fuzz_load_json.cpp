// Any bytes as the body of a project file, read as the open command reads them: the reader never
// faults, neither the syntax scan before the parser nor the check while reading refuses what the
// parser takes, a body is refused only when it is no JSON or holds pictures too large, a refused
// body changes nothing, every memo picture it brings decodes to the size its header states, the
// bytes read as their decoded text does, and a project it accepts saves as JSON that loads again
// and saves the same, its tracks written as text exactly as their values would be.
#include "formats/json_body.h"
#include "formats/json_dom.h"
#include "formats/plumo_json_converter.h"
#include "fuzz_support.h"
#include "json_scan_checks.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_header_info.h"
#include "model/plumo_time_table_info.h"
#include "model/time_sheet_record.h"

#include <QColor>
#include <QJsonDocument>
#include <QJsonParseError>

#include <memory>
#include <utility>

namespace {

std::unique_ptr<vask::LumoDocument> NewDocument() {
    return std::make_unique<vask::LumoDocument>(100, 300, std::array<int, 6>{0, 1, 2, 3, 4, 5}, vask::FieldIdMap);
}

// Rows of every time table of every sheet. A 600-second table takes seconds to write under the
// sanitizers; the round trip is kept to smaller documents so that the load gets the run's time.
int TotalRows(vask::LumoDocument& document) {
    const int current = document.CurrentTimeSheetIndex();
    int rows = 0;
    for (int sheet = 0; sheet < document.TimeSheetCount(); ++sheet) {
        document.SetCurrentTimeSheetIndex(sheet);
        for (int table = 0; table < document.TimeTableCount(); ++table) {
            rows += document.RowCountOfTimeTable(table);
        }
    }
    document.SetCurrentTimeSheetIndex(current);
    return rows;
}

constexpr int RoundTripRows = 2000;

// The load leaves memo pictures encoded; asking each layer for its pixels runs the PNG decoder on
// every picture the file brought; and no memo lies further off than a grid reaches.
void DecodeLayers(const vask::PLumoMemoInfo& memo) {
    vaskfuzz::Expect(qAbs(memo.offsetX) <= vask::MaxMemoOffset && qAbs(memo.offsetY) <= vask::MaxMemoOffset,
                     "a memo lies no further off than a grid reaches");
    for (const vask::PLumoMemoInfo::Layer& layer : memo.layers) {
        const QImage& pixels = layer.Pixmap();
        vaskfuzz::Expect(pixels.size() == layer.Size(), "a picture decodes to the size its header states");
    }
}

void DecodePictures(const vask::LumoDocument& document) {
    for (int s = 0; s < document.TimeSheetCount(); ++s) {
        const vask::TimeSheetRecord& sheet = document.TimeSheetAt(s);
        if (const QSharedPointer<vask::PLumoHeaderInfo> header = sheet.Header())
            DecodeLayers(std::as_const(*header).compositeSlipMemo);
        for (const QSharedPointer<vask::PLumoTimeTableInfo>& tablePointer : sheet.TimeTables()) {
            const vask::PLumoTimeTableInfo& table = *tablePointer;
            DecodeLayers(table.whiteBoard);
            DecodeLayers(table.headerMemo);
            for (const vask::PLumoFieldInfo& field : table.fields) {
                for (const vask::PLumoTrackInfo& track : field.tracks) {
                    for (const vask::PLumoInlineInfo& inlineInfo : track.inlines) {
                        for (const vask::PLumoKomaInfo& koma : inlineInfo.komas) {
                            for (int e = 0; e < koma.EntryCount(); ++e)
                                DecodeLayers(koma.Entry(e).memo);
                        }
                    }
                }
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vaskfuzz::InitProcess(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    // The first byte picks the load switches; the rest is the body.
    const bool importXasNullCell = data[0] & 1;
    const bool upperCase = data[0] & 2;
    const QByteArray body(reinterpret_cast<const char*>(data + 1), int(size - 1));
    using Result = vask::PLumoJsonConverter::ReadResult;

    const bool json = vaskfuzz::CheckJsonScans(body, body.isEmpty() ? 0 : int(data[0]) % body.size());

    auto document = NewDocument();
    document->SetCut(QStringLiteral("before"));
    QList<QColor> fontColors{Qt::red};
    vask::PLumoJsonConverter converter(document->FieldOrder().data(), document->FieldIdMap());
    const Result result =
        converter.ReadNativeJsonUtf8(body, 24, 24, importXasNullCell, upperCase, fontColors, *document);

    // Half the bodies also take the path of a large one, which is scanned first and may have its
    // sheets parsed one by one: it reads them as the path of a small one does.
    if (data[0] & 4) {
        vask::JsonDom::SetLargeBodyBytesForTesting(1);
        auto large = NewDocument();
        QList<QColor> largeColors{Qt::red};
        vask::PLumoJsonConverter largeConverter(large->FieldOrder().data(), large->FieldIdMap());
        const Result largeResult =
            largeConverter.ReadNativeJsonUtf8(body, 24, 24, importXasNullCell, upperCase, largeColors, *large);
        vask::JsonDom::SetLargeBodyBytesForTesting(0);
        vaskfuzz::Expect(largeResult == result, "a large body is read or refused as a small one");
        if (result == Result::Read && TotalRows(*document) <= RoundTripRows) {
            QString smallSaved;
            QString largeSaved;
            document->SaveJson(smallSaved, fontColors, false, false);
            large->SaveJson(largeSaved, largeColors, false, false);
            vaskfuzz::Expect(largeSaved == smallSaved, "a large body reads as a small one");
        }
    }
    if (result != Result::Read) {
        vaskfuzz::Expect(document->Cut() == QStringLiteral("before") && document->TimeTableCount() == 0 &&
                             fontColors == QList<QColor>{Qt::red},
                         "a refused body changes nothing");
        vaskfuzz::Expect((result == Result::NotJson) == !json, "only text that is no JSON is refused as such");
        vaskfuzz::Expect(result == Result::NotJson || result == Result::PicturesTooLarge, "a small body fits");
        return 0;
    }
    vaskfuzz::Expect(json, "only JSON is read");
    DecodePictures(*document);
    if (TotalRows(*document) > RoundTripRows) {
        return 0;
    }
    QString saved;
    document->SaveJson(saved, fontColors, false, false);

    // The tracks the project writer lays out as text are the bytes their values laid out by Qt give.
    const bool notSaveCameraCoord = data[0] & 8;
    const bool notApplyNullCellToClip = data[0] & 16;
    QString straight;
    document->SaveJson(straight, fontColors, notSaveCameraCoord, notApplyNullCellToClip);
    vask::PLumoJsonConverter::SetProjectTrackTextForTesting(false);
    QString throughValues;
    document->SaveJson(throughValues, fontColors, notSaveCameraCoord, notApplyNullCellToClip);
    vask::PLumoJsonConverter::SetProjectTrackTextForTesting(true);
    vaskfuzz::Expect(straight == throughValues, "tracks written as text match their values");

    // The bytes read exactly as their decoded text.
    auto fromText = NewDocument();
    QList<QColor> textColors{Qt::red};
    vaskfuzz::Expect(fromText->LoadJson(QString::fromUtf8(body.constData(), body.size()), 24, 24, importXasNullCell,
                                        upperCase, textColors),
                     "the decoded text loads");
    QString savedFromText;
    fromText->SaveJson(savedFromText, textColors, false, false);
    vaskfuzz::Expect(savedFromText == saved, "the bytes read as their decoded text");

    auto reloaded = NewDocument();
    QList<QColor> reloadedColors;
    vaskfuzz::Expect(reloaded->LoadJson(saved, 24, 24, importXasNullCell, upperCase, reloadedColors),
                     "a loaded project saves as JSON that loads");
    QString savedAgain;
    reloaded->SaveJson(savedAgain, reloadedColors, false, false);
    vaskfuzz::Expect(savedAgain == saved, "a saved project loads and saves the same");
    return 0;
}
