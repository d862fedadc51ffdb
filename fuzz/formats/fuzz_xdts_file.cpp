// Any bytes as an XDTS file imported into ACTION or into CELL of a time table, read and parsed as
// the import command does it: the header line is checked, the readers never fault and leave the
// table within its limits, a body is refused only when it is no JSON (the syntax scan before the
// parser never refuses what the parser takes), lists no time table or holds pictures too large,
// a refused body changes nothing, the tracks left out are only those beyond a full field, the bytes
// read as their decoded text does, and a table they fill exports a file that imports into the same
// table again: for CELL both as the exchange format's field 0 (which brings back the drawing number
// alone) and with CELL kept as field 4. The same bytes also make CELL drawing names that go out for
// CELL and come back, exporting the same again.
//
// The first byte picks the import switches (a letter from '@' on keeps a seed readable):
//   bit 0 into CELL, bit 1 "x" as null cell, bit 2 cut names converted to numbers, bit 3 upper-case
//   track names, bit 4 the target starts with 12 head and foot dummy frames, bit 5 an empty cut-name
//   format instead of "_".
#include "core/files/ptext_file.h"
#include "formats/json_body.h"
#include "formats/plumo_json_converter.h"
#include "fuzz_support.h"
#include "json_scan_checks.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

// A table with something for the import to replace or keep, or, as the import command leaves it
// once it has emptied the fields it imports into, without it.
std::unique_ptr<vask::LumoDocument> TargetDocument(const Switches& switches, int head, int foot, bool withCell = true) {
    auto document =
        std::make_unique<vask::LumoDocument>(100, 300, std::array<int, 6>{0, 1, 2, 3, 4, 5}, vask::FieldIdMap);
    document->AddTimeTable(QStringLiteral("t"), 0, -1, head, foot, switches.upperCase);
    document->SetCurrentTimeTableIndex(0);
    document->SetFreeKeyTexts({{QStringLiteral("k"), QStringLiteral("v")}});
    if (withCell)
        document->SetCellValue(vask::CellFieldId, 0, 0, 1, 0, 0, QStringLiteral("1"), 0, 0);
    return document;
}

vask::PLumoJsonConverter::XdtsReadSettings SettingsOf(const Switches& switches) {
    vask::PLumoJsonConverter::XdtsReadSettings settings;
    settings.headDummyDefault = DefaultDummy;
    settings.footDummyDefault = DefaultDummy;
    settings.convertForCell = switches.convertForCell;
    settings.cutNameFormat = switches.cutNameFormat;
    settings.importXasNullCell = switches.importXasNullCell;
    settings.upperCaseTrackNames = switches.upperCase;
    return settings;
}

// The import command's two steps. `leftOut`, when given, receives the tracks left out.
vask::PLumoJsonConverter::ReadResult Import(vask::LumoDocument& document, const QByteArray& body,
                                            const Switches& switches, int* leftOut = nullptr) {
    vask::PLumoJsonConverter converter(document.FieldOrder().data(), document.FieldIdMap());
    vask::PLumoJsonConverter::XdtsBody root;
    const auto parsed = converter.ParseXdtsUtf8(body, root);
    if (parsed != vask::PLumoJsonConverter::ReadResult::Read)
        return parsed;
    const auto result = converter.ReadXdtsRoot(root, switches.intoCell, SettingsOf(switches), document);
    if (leftOut != nullptr)
        *leftOut = converter.LeftOutTrackCount();
    return result;
}

// The document's text entry points, as the body's decoded text.
bool ImportText(vask::LumoDocument& document, const QString& text, const Switches& switches) {
    return switches.intoCell
               ? document.ImportXdts(text, DefaultDummy, DefaultDummy, switches.convertForCell, switches.cutNameFormat,
                                     switches.importXasNullCell, switches.upperCase)
               : document.LoadTimeTableJson(text, DefaultDummy, DefaultDummy, switches.importXasNullCell,
                                            switches.upperCase);
}

// For CELL with the switches' cut names, as the import reads them back.
QString Export(vask::LumoDocument& document, const Switches& switches, bool cellAsField0 = true) {
    QString out;
    if (switches.intoCell)
        document.ExportXdtsForCell(out, false, switches.convertForCell, switches.cutNameFormat, true, cellAsField0);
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

// Values collected from field 0 keep their length, where every entry read into CELL, from field 4
// too, keeps at most five characters of a drawing number: such a table changes once on its way
// through field 4.
bool HasLongCellNumber(const vask::LumoDocument& document) {
    for (int track = 0; track < document.TrackCount(vask::CellFieldId); ++track) {
        for (int row = 0; row < document.RowCount(); ++row) {
            const QString& value = document.CellValue(vask::CellFieldId, track, 0, row, 0, 0);
            if (value.size() > 5 && vask::IsPlainCellValue(value))
                return true;
        }
    }
    return false;
}

// What an import of a CELL export written as the exchange format's field 0 exports again: each cell
// brings back its drawing number alone (the first value; a tick reads as drawing 0) in the first
// font colour.
QString CarriedBackThroughField0(const QString& exported, const Switches& switches) {
    QJsonObject root = QJsonDocument::fromJson(exported.toUtf8()).object();
    QJsonArray tables = root.value(QStringLiteral("timeTables")).toArray();
    QJsonObject table = tables.at(0).toObject();
    QStringList names;
    for (const QJsonValue& header : table.value(QStringLiteral("timeTableHeaders")).toArray()) {
        if (header.toObject().value(QStringLiteral("fieldId")).toInt(-1) == vask::ActionFieldId) {
            for (const QJsonValue& name : header.toObject().value(QStringLiteral("names")).toArray())
                names << name.toString();
        }
    }
    QJsonArray fields = table.value(QStringLiteral("fields")).toArray();
    for (QJsonValueRef fieldRef : fields) {
        QJsonObject field = fieldRef.toObject();
        if (field.value(QStringLiteral("fieldId")).toInt(-1) != vask::ActionFieldId)
            continue;
        QJsonArray tracks = field.value(QStringLiteral("tracks")).toArray();
        for (QJsonValueRef trackRef : tracks) {
            QJsonObject track = trackRef.toObject();
            const QString name = names.value(track.value(QStringLiteral("trackNo")).toInt(-1));
            QJsonArray frames = track.value(QStringLiteral("frames")).toArray();
            for (QJsonValueRef frameRef : frames) {
                QJsonObject frame = frameRef.toObject();
                QJsonArray data = frame.value(QStringLiteral("data")).toArray();
                for (QJsonValueRef entryRef : data) {
                    QJsonObject entry = entryRef.toObject();
                    if (!entry.value(QStringLiteral("values")).isArray())
                        continue;
                    QString first = entry.value(QStringLiteral("values")).toArray().at(0).toString();
                    if (vask::IsTickSymbol(first))
                        first = switches.convertForCell ? name + switches.cutNameFormat + QStringLiteral("0000")
                                                        : QStringLiteral("0");
                    entry.insert(QStringLiteral("values"), QJsonArray{first});
                    entry.insert(QStringLiteral("fontColorId"), 0);
                    entryRef = entry;
                }
                frame.insert(QStringLiteral("data"), data);
                frameRef = frame;
            }
            track.insert(QStringLiteral("frames"), frames);
            trackRef = track;
        }
        field.insert(QStringLiteral("tracks"), tracks);
        fieldRef = field;
    }
    if (table.contains(QStringLiteral("fields")))
        table.insert(QStringLiteral("fields"), fields);
    tables.replace(0, table);
    root.insert(QStringLiteral("timeTables"), tables);
    return QString::fromUtf8(QJsonDocument(root).toJson());
}

// The whole table, to compare what two ways of reading leave.
QString Everything(vask::LumoDocument& document) {
    QString out;
    document.SaveJson(out, {}, false, false);
    return out;
}

// An import of what the table exports, into a table with the dummy counts the first import left
// (the file does not carry them: an import keeps the target's and only widens them), exports the
// same again, as far as the exchange format's field 0 carries CELL.
void CheckRoundTrip(vask::LumoDocument& document, const Switches& switches, bool cellAsField0) {
    const bool throughField0 = switches.intoCell && cellAsField0;
    const QString exported = Export(document, switches, cellAsField0);
    auto again = TargetDocument(switches, document.HeadDummyKomas(0), document.FootDummyKomas(0), false);
    vaskfuzz::Expect(Import(*again, exported.toUtf8(), switches) == vask::PLumoJsonConverter::ReadResult::Read,
                     "an exported table imports");
    CheckLimits(*again);
    const QString expected = throughField0 ? CarriedBackThroughField0(exported, switches) : exported;
    vaskfuzz::Expect(Export(*again, switches, cellAsField0) == expected, "an imported table exports the same again");
}

bool IsDigitsOnly(const QString& value) {
    for (const QChar c : value) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !value.isEmpty();
}

// Drawing names of one to five characters made from the input (digits, letters, symbols and
// spaces, a kana), on CELL tracks named by a letter and by digits, exported for CELL as the
// exchange format's field 0 with the input's cut names, imported into CELL and exported again,
// give the same file. A name of digits comes back as its number, any name that is no cell name of
// its track as it is. (An "x" read as a null cell is what that switch is for: it is left off.)
void CheckDrawingNamesRoundTrip(const uint8_t* data, size_t size, Switches switches) {
    static const QString characters = QStringLiteral("0123456789ABCXabcx_-+.# \u3042");
    static const QString trackNames[] = {QStringLiteral("A"), QStringLiteral("12")};
    constexpr int MaxNames = 48;
    switches.intoCell = true;
    switches.importXasNullCell = false;
    auto document = TargetDocument(switches, DefaultDummy, DefaultDummy, false);
    for (int track = 0; track < 2; ++track)
        document->SetTrackName(vask::CellFieldId, track, trackNames[track]);
    QStringList names[2];
    size_t at = 0;
    for (int i = 0; i < MaxNames && at < size; ++i) {
        const int length = 1 + data[at++] % 5;
        QString name;
        for (int c = 0; c < length && at < size; ++c)
            name.append(characters.at(data[at++] % characters.size()));
        names[i % 2].append(name);
        document->SetCellValue(vask::CellFieldId, i % 2, 0, DefaultDummy + i / 2, 0, 0, name, 0, 0);
    }
    const QString exported = Export(*document, switches);
    auto again = TargetDocument(switches, DefaultDummy, DefaultDummy, false);
    vaskfuzz::Expect(Import(*again, exported.toUtf8(), switches) == vask::PLumoJsonConverter::ReadResult::Read,
                     "exported drawing names import");
    for (int track = 0; track < 2; ++track) {
        const QString prefix = trackNames[track] + switches.cutNameFormat;
        for (int i = 0; i < names[track].size(); ++i) {
            const QString& name = names[track].at(i);
            const QString back = again->CellValue(vask::CellFieldId, track, 0, DefaultDummy + i, 0, 0);
            if (switches.convertForCell && IsDigitsOnly(name))
                vaskfuzz::Expect(back.toULongLong() == name.toULongLong() &&
                                     !(back.size() > 1 && back.startsWith(QLatin1Char('0'))),
                                 "a drawing number comes back as its number");
            else if (!switches.convertForCell || !name.startsWith(prefix))
                vaskfuzz::Expect(back == name, "a drawing name comes back as it is");
        }
    }
    vaskfuzz::Expect(Export(*again, switches) == exported, "drawing names export the same again");
}

// Tracks are left out only where a field of the table is full.
void CheckLeftOutTracks(const vask::LumoDocument& document, int leftOut) {
    if (leftOut == 0)
        return;
    bool full = false;
    for (int fieldId = 0; fieldId < 6; ++fieldId)
        full = full || document.TrackCount(fieldId) == vask::MaxTrackCounts[fieldId];
    vaskfuzz::Expect(full, "tracks are left out only beyond a full field");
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

    CheckDrawingNamesRoundTrip(data + 1, size - 1, switches);

    const QString path = vaskfuzz::ScratchPath(QStringLiteral("input.xdts"));
    vaskfuzz::WriteFile(path, data + 1, size - 1);
    QByteArray body;
    if (!vask::LoadTextFileBytes(path, vask::XdtsHeaderLine, QString(), body, nullptr))
        return 0;
    using Result = vask::PLumoJsonConverter::ReadResult;

    const bool json = vaskfuzz::CheckJsonScans(body, body.isEmpty() ? 0 : int(data[0]) % body.size());

    auto document = TargetDocument(switches, switches.startDummy, switches.startDummy);
    const QString before = Fingerprint(*document);
    int leftOut = 0;
    const Result result = Import(*document, body, switches, &leftOut);
    if (result != Result::Read) {
        vaskfuzz::Expect(Fingerprint(*document) == before, "a refused file changes nothing");
        vaskfuzz::Expect((result == Result::NotJson) == !json, "only text that is no JSON is refused as such");
        vaskfuzz::Expect(result != Result::OutOfMemory, "a small file fits in memory");
        return 0;
    }
    vaskfuzz::Expect(json, "only JSON is read");
    CheckLimits(*document);
    CheckLeftOutTracks(*document, leftOut);

    if (document->RowCount() > RoundTripRows)
        return 0;
    // The bytes read exactly as their decoded text.
    auto fromText = TargetDocument(switches, switches.startDummy, switches.startDummy);
    vaskfuzz::Expect(ImportText(*fromText, QString::fromUtf8(body.constData(), body.size()), switches),
                     "the decoded text is read");
    vaskfuzz::Expect(Everything(*fromText) == Everything(*document), "the bytes read as their decoded text");

    CheckRoundTrip(*document, switches, true);
    if (switches.intoCell && !HasLongCellNumber(*document))
        CheckRoundTrip(*document, switches, false);
    return 0;
}
