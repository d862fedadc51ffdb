// Any bytes as an XDTS file imported into ACTION or into CELL of a time table: the header line is
// checked as the import command checks it, the readers never fault and leave the table within its
// limits, text that is no JSON changes nothing, and a table they fill exports a file that imports
// into the same table again.
//
// The first byte picks the import switches (a letter from '@' on keeps a seed readable):
//   bit 0 into CELL, bit 1 "x" as null cell, bit 2 cut names converted to numbers, bit 3 upper-case
//   track names, bit 4 the target starts with 12 head and foot dummy frames, bit 5 an empty cut-name
//   format instead of "_".
#include "core/files/ptext_file.h"
#include "fuzz_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <memory>

namespace {

constexpr int DefaultDummy = 24;
// The export and second import of a long table take seconds under the sanitizers; the round trip is
// kept to smaller tables so that the readers get the run's time.
constexpr int RoundTripRows = 600;
constexpr int MaxDummyFrames = 72;

struct Switches {
    bool intoCell;
    bool importXasNullCell;
    bool convertForCell;
    bool upperCase;
    int startDummy;
    QString cutNameFormat;
};

std::unique_ptr<vask::LumoDocument> TargetDocument(const Switches& switches, int head, int foot) {
    auto document =
        std::make_unique<vask::LumoDocument>(100, 300, std::array<int, 6>{0, 1, 2, 3, 4, 5}, vask::FieldIdMap);
    document->AddTimeTable(QStringLiteral("t"), 0, -1, head, foot, switches.upperCase);
    document->SetCurrentTimeTableIndex(0);
    // Something for the import to replace or keep.
    document->SetFreeKeyTexts({{QStringLiteral("k"), QStringLiteral("v")}});
    document->SetCellValue(vask::CellFieldId, 0, 0, 1, 0, 0, QStringLiteral("1"), 0, 0);
    return document;
}

bool Import(vask::LumoDocument& document, const QString& text, const Switches& switches) {
    return switches.intoCell
               ? document.ImportXdts(text, DefaultDummy, DefaultDummy, switches.convertForCell, switches.cutNameFormat,
                                     switches.importXasNullCell, switches.upperCase)
               : document.LoadTimeTableJson(text, DefaultDummy, DefaultDummy, switches.importXasNullCell,
                                            switches.upperCase);
}

QString Export(vask::LumoDocument& document, const Switches& switches) {
    QString out;
    if (switches.intoCell)
        document.ExportXdtsForCell(out, false, false, switches.cutNameFormat, true, true);
    else
        document.ExportXdts(out, false, true);
    return out;
}

// What an import changes first: the table's name, length and tracks, the sheet's free texts and a
// cell. (The whole project text would cost most of the run's time.)
QString Fingerprint(const vask::LumoDocument& document) {
    QStringList parts{document.TimeTableName(), QString::number(document.RowCount()),
                      document.CellValue(vask::CellFieldId, 0, 0, 1, 0, 0)};
    for (int fieldId = 0; fieldId < 6; ++fieldId)
        parts << QString::number(document.TrackCount(fieldId));
    for (const auto& pair : document.FreeKeyTexts())
        parts << pair.first << pair.second;
    return parts.join(QLatin1Char('\n'));
}

bool IsJson(const QString& text) {
    QJsonParseError error;
    QJsonDocument::fromJson(text.toUtf8(), &error);
    return error.error == QJsonParseError::NoError;
}

void CheckLimits(const vask::LumoDocument& document) {
    const int head = document.HeadDummyKomas(-1);
    const int foot = document.FootDummyKomas(-1);
    vaskfuzz::Expect(head >= 0 && head <= MaxDummyFrames, "head dummy frames within the steps");
    vaskfuzz::Expect(foot >= 0 && foot <= MaxDummyFrames, "foot dummy frames within the steps");
    vaskfuzz::Expect(document.DurationFrames() >= 0 && document.DurationFrames() <= vask::MaxTimeTableFrames,
                     "duration within the longest table");
    vaskfuzz::Expect(document.RowCount() == head + document.DurationFrames() + foot, "rows are dummies and duration");
    for (int fieldId = 0; fieldId < 6; ++fieldId) {
        const int tracks = document.TrackCount(fieldId);
        vaskfuzz::Expect(tracks >= 0 && tracks <= vask::MaxTrackCounts[fieldId], "tracks within the field's limit");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vaskfuzz::InitProcess(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const Switches switches{(data[0] & 1) != 0,
                            (data[0] & 2) != 0,
                            (data[0] & 4) != 0,
                            (data[0] & 8) != 0,
                            (data[0] & 16) != 0 ? 12 : DefaultDummy,
                            (data[0] & 32) != 0 ? QString() : QStringLiteral("_")};

    const QString path = vaskfuzz::ScratchPath(QStringLiteral("input.xdts"));
    vaskfuzz::WriteFile(path, data + 1, size - 1);
    QString text;
    if (!vask::LoadTextFile(path, vask::XdtsHeaderLine, QString(), text, nullptr))
        return 0;

    auto document = TargetDocument(switches, switches.startDummy, switches.startDummy);
    if (!IsJson(text)) {
        const QString before = Fingerprint(*document);
        vaskfuzz::Expect(!Import(*document, text, switches), "text that is no JSON is refused");
        vaskfuzz::Expect(Fingerprint(*document) == before, "text that is no JSON changes nothing");
        return 0;
    }
    vaskfuzz::Expect(Import(*document, text, switches), "a JSON text is read");
    CheckLimits(*document);
    if (document->RowCount() > RoundTripRows)
        return 0;

    // The file does not carry the dummy counts: an import keeps the target's and only widens them,
    // so the second import starts from the counts the first one left.
    const QString exported = Export(*document, switches);
    auto again = TargetDocument(switches, document->HeadDummyKomas(0), document->FootDummyKomas(0));
    vaskfuzz::Expect(Import(*again, exported, switches), "an exported table imports");
    CheckLimits(*again);
    vaskfuzz::Expect(Export(*again, switches) == exported, "an imported table exports the same again");
    return 0;
}
