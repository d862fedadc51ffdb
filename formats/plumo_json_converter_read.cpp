/*
 * Reads the JSON of a project into a LumoDocument, and holds the table-reading steps that the
 * exchange reader shares. A project goes from the parse through ReadProjectRoot to ReadSheets,
 * which hands each sheet to ReadSheet for its free texts, header and time tables. The file's
 * version number must be read before the rest, since key names, layouts and conversions depend on
 * it. Within a table, dummy rows and duration come first, then the track headers, then the
 * entries, because each step places its data by what the step before set. Picture budgets,
 * per-table lists and caches of track names live in the converter and are shared by these steps.
 */
#include "json_body.h"
#include "json_dom.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_memo_info.h"
#include "model/plumo_work_slip_info.h"
#include "plumo_json_converter.h"
#include "plumo_json_converter_p.h"

#include <QScopeGuard>

#include <algorithm>
#include <bitset>
#include <new>
#include <string_view>
#include <utility>

namespace vask {

using namespace json_detail;

namespace {

// A member that is absent or of another type gives the fallback, so callers need no check of their
// own.
template <typename Value>
QString StringOr(const Value& value, const QString& fallback) {
    return value.isString() ? value.toString() : fallback;
}

// The first of `keys` that holds a picture, for files that used an older key beside the new one.
template <typename Object, typename Read>
PLumoMemoInfo::Layer FirstPicture(const Object& json, std::initializer_list<const char*> keys, const Read& read) {
    // The order of the keys is the order of preference: a key that yields a null layer passes the
    // turn to the next, and the first picture found ends the search.
    for (const char* key : keys) {
        PLumoMemoInfo::Layer layer = read(json, QString::fromLatin1(key));
        if (!layer.IsNull())
            return layer;
    }
    return PLumoMemoInfo::Layer();
}

// Picks the key under which a file stores an array when several spellings are in use. The first
// candidate holding an array wins, so a key of the right name but of another type is passed over.
template <typename Object>
QString FirstArrayKey(const Object& json, std::initializer_list<const char*> keys) {
    QString key;
    for (const char* candidate : keys) {
        key = QString::fromLatin1(candidate);
        if (json.value(key).isArray())
            return key;
    }
    // With no array under any candidate this is the last one. Callers look it up like a found key
    // and then walk an empty array.
    return key;
}

} // namespace

// Bundles the settings for reading a project file. Members not set here, such as the flag for a
// new table, keep the values ReadOptions starts with.
PLumoJsonConverter::ReadOptions PLumoJsonConverter::ProjectReadOptions(int headDummyDefault, int footDummyDefault,
                                                                       bool importXasNullCell,
                                                                       bool upperCaseTrackNames) {
    ReadOptions options;
    options.mode = ProjectMode;
    options.headDummyDefault = headDummyDefault;
    options.footDummyDefault = footDummyDefault;
    options.importXasNullCell = importXasNullCell;
    options.upperCaseTrackNames = upperCaseTrackNames;
    return options;
}

// Takes the version only when it is a number; otherwise the converter's current value stands.
// Nearly every later step branches on it, so this has to run before them.
template <typename Object>
void PLumoJsonConverter::ReadVersion(const Object& root) {
    const auto versionValue = root.value(QStringLiteral("version"));
    if (versionValue.isDouble())
        version = JsonInt(versionValue);
}

// Folds the detailed result into a bool: text that is not JSON, memory running out and pictures
// over the budget all come back as false. Callers who must tell these apart use
// ReadNativeJsonUtf8.
bool PLumoJsonConverter::ReadNativeJson(const QString& text, int headDummyDefault, int footDummyDefault,
                                        bool importXasNullCell, bool upperCaseTrackNames, QList<QColor>& fontColors,
                                        LumoDocument& document) {
    return ReadNativeJsonUtf8(text.toUtf8(), headDummyDefault, footDummyDefault, importXasNullCell, upperCaseTrackNames,
                              fontColors, document) == ReadResult::Read;
}

PLumoJsonConverter::ReadResult PLumoJsonConverter::ReadNativeJsonUtf8(QByteArray utf8, int headDummyDefault,
                                                                      int footDummyDefault, bool importXasNullCell,
                                                                      bool upperCaseTrackNames,
                                                                      QList<QColor>& fontColors,
                                                                      LumoDocument& document) {
    JsonDom json;
    // The watch is given the keys that can hold pictures. Its flag is handed on as picturesSeen,
    // which lets ReadSheet leave out the picture walk for a file without such keys.
    JsonStringWatch pictures{PictureKeys(), false};
    // Sheets::Apart lets ReadSheets parse one sheet at a time instead of building the tree of the
    // whole body at once.
    switch (json.Parse(std::move(utf8), &pictures, JsonDom::Sheets::Apart)) {
    case JsonBodyResult::NotJson:
        return ReadResult::NotJson;
    case JsonBodyResult::OutOfMemory:
        return ReadResult::OutOfMemory;
    case JsonBodyResult::Parsed:
        break;
    }
    return ReadProjectRoot(
        json, pictures.seen,
        ProjectReadOptions(headDummyDefault, footDummyDefault, importXasNullCell, upperCaseTrackNames), fontColors,
        document);
}

namespace {

// Meant for failed parses only: whatever is not OutOfMemory becomes NotJson, even Parsed. Callers
// therefore compare with Parsed first.
PLumoJsonConverter::ReadResult ReadResultOf(JsonBodyResult result) {
    return result == JsonBodyResult::OutOfMemory ? PLumoJsonConverter::ReadResult::OutOfMemory
                                                 : PLumoJsonConverter::ReadResult::NotJson;
}

} // namespace

PLumoJsonConverter::ReadResult PLumoJsonConverter::ReadProjectRoot(JsonDom& json, bool picturesSeen,
                                                                   const ReadOptions& options,
                                                                   QList<QColor>& fontColors, LumoDocument& document) {
    ReadVersion(json.Root());
    // Read beside the live document, which takes the result only when the whole file was read.
    try {
        // The new document takes over the undo limits, the field order and the field id map of the
        // live one, as these are settings of the program and not contents of the file.
        LumoDocument loaded(document.UndoMemoryMB(), document.UndoMaxEntries(), document.FieldOrder(),
                            document.FieldIdMap());
        // Starts as a copy, so a file without font colours keeps the present ones, and a read that
        // fails leaves the caller's list as it was.
        QList<QColor> loadedColors = fontColors;
        const ReadResult result = ReadSheets(json, picturesSeen, options, loadedColors, loaded);
        if (result != ReadResult::Read)
            return result;
        // Reached only after every step succeeded. An earlier return or a thrown bad_alloc drops
        // the loaded document and leaves the live one in place.
        document = std::move(loaded);
        fontColors = std::move(loadedColors);
        return ReadResult::Read;
    } catch (const std::bad_alloc&) {
        return ReadResult::OutOfMemory;
    }
}

// Reads one sheet into the document's current time sheet. False means that its pictures go over
// the budget, found either by the walk before reading or by the budget spent while reading.
template <typename Object>
bool PLumoJsonConverter::ReadSheet(const Object& sheet, bool picturesSeen, PictureBudget& tally,
                                   const ReadOptions& options, QList<QColor>& fontColors, LumoDocument& document) {
    // Most projects hold no picture at all, and the walk over every entry is not free. The
    // pictures it decodes the reader takes as they are.
    AdmittedPictures admitted;
    // The tally runs over the whole file and is passed in by ReadSheets, while the admitted
    // pictures belong to this one sheet. The check comes before any part of the sheet is written
    // to the document.
    if (picturesSeen && !SheetPicturesFit(sheet, tally, &admitted))
        return false;
    // The budget points at a local object for the length of this call. The guard is declared after
    // that object and so runs before it is destroyed, on each way out including an exception;
    // without it the pointer would dangle.
    pictureBudget.admitted = &admitted;
    const auto forget = qScopeGuard([this] { pictureBudget.admitted = nullptr; });
    // Before combined cuts the root object was the one sheet, without free texts.
    if (version >= 6)
        ReadFreeTexts(sheet, document);
    ReadHeader(sheet, fontColors, document);
    ReadTimeTables(sheet, options, document);
    // Tells of the pictures actually read, which are counted apart from the tally made beforehand.
    return !pictureBudget.Exceeded();
}

PLumoJsonConverter::ReadResult PLumoJsonConverter::ReadSheets(JsonDom& json, bool picturesSeen,
                                                              const ReadOptions& options, QList<QColor>& fontColors,
                                                              LumoDocument& document) {
    document.Reset();
    // Below version 6 the root object itself is the one sheet. If the parser set sheets apart
    // nonetheless, the body is parsed again as a whole, so that the root can be read like any
    // other sheet.
    if (version < 6 && json.SheetCount() > 0) {
        const JsonBodyResult whole = json.ParseWhole();
        if (whole != JsonBodyResult::Parsed)
            return ReadResultOf(whole);
    }
    // Taken after ParseWhole, so that the view looks into the tree which that call leaves.
    const JsonObjectView root = json.Root();
    // Every picture of the file counts against one budget, checked sheet by sheet before each is
    // read; the file is refused at the first sheet that overdraws it.
    PictureBudget tally;
    bool fits = true;
    if (version < 6) {
        fits = ReadSheet(root, picturesSeen, tally, options, fontColors, document);
    } else {
        const bool apart = json.SheetCount() > 0;
        const auto sheets = root.value(QLatin1String("timeSheets")).toArray();
        // Sheets past MaxTimeSheets are not read into the document. When they were set apart,
        // ParseRemainingSheets below still checks that they parse.
        const int sheetCount = std::min(apart ? json.SheetCount() : static_cast<int>(sheets.size()), MaxTimeSheets);
        // Used only when the sheets are part of the tree. It moves on together with i, and
        // sheetCount keeps it from passing the end.
        auto element = sheets.begin();
        for (int i = 0; i < sheetCount && fits; ++i) {
            JsonValueView sheet;
            if (apart) {
                const JsonBodyResult parsed = json.ParseSheet(i, sheet);
                if (parsed != JsonBodyResult::Parsed)
                    return ReadResultOf(parsed);
            } else {
                sheet = *element;
                ++element;
            }
            // The first sheet goes into the one the document has after Reset; each further sheet
            // is appended and made current before it is read, because the setters write to the
            // current sheet.
            if (i > 0) {
                document.AppendTimeSheet();
                document.SetCurrentTimeSheetIndex(i);
            }
            fits = ReadSheet(sheet.toObject(), picturesSeen, tally, options, fontColors, document);
        }
        // Reading left the last sheet current, so the first is chosen again for the user to start
        // on.
        document.SetCurrentTimeSheetIndex(0);
    }
    // A body refused in a sheet not read is refused as a whole one is, before its pictures count.
    const JsonBodyResult rest = json.ParseRemainingSheets();
    // A parse failure here wins over the picture result: a file with both too many pictures and a
    // broken later sheet is reported as not JSON, not as PicturesTooLarge.
    if (rest != JsonBodyResult::Parsed)
        return ReadResultOf(rest);
    return fits ? ReadResult::Read : ReadResult::PicturesTooLarge;
}

namespace {

// The root of an exchange file and a sheet of a project both go through this lookup, with
// timeSheets preferred to timeTables when both are arrays.
template <typename Object>
QString TimeTablesKeyOf(const Object& json) {
    return FirstArrayKey(json, {"timeSheets", "timeTables"});
}

template <typename Object>
QString TrackHeadersKeyOf(const Object& json) {
    return FirstArrayKey(json, {"timeLineHeaders", "tableHeader", "tableHeaders", "timeTableHeaders"});
}

template <typename Object>
QString FieldsKeyOf(const Object& json) {
    return FirstArrayKey(json, {"komas", "comas", "timeTableData", "fields"});
}

} // namespace

// The overloads for the two kinds of JSON object share one template each, so the preference among
// the spellings cannot drift apart between them.
QString PLumoJsonConverter::TrackHeadersKey(const QJsonObject& json) {
    return TrackHeadersKeyOf(json);
}

QString PLumoJsonConverter::FieldsKey(const QJsonObject& json) {
    return FieldsKeyOf(json);
}

QString PLumoJsonConverter::TimeTablesKey(const JsonObjectView& json) {
    return TimeTablesKeyOf(json);
}

QString PLumoJsonConverter::TrackHeadersKey(const JsonObjectView& json) {
    return TrackHeadersKeyOf(json);
}

QString PLumoJsonConverter::FieldsKey(const JsonObjectView& json) {
    return FieldsKeyOf(json);
}

namespace {

// Turns an object into key and text pairs, the member's name being the key. The length is passed
// with the data because a view need not end in a null character.
void AppendMembers(const JsonObjectView& object, QVector<QPair<QString, QString>>& pairs) {
    for (const auto& member : object.Members())
        pairs.append({QString::fromUtf8(member.first.data(), int(member.first.size())), member.second.toString()});
}

} // namespace

// Accepts two layouts: an array of objects with key and value members, or one object whose members
// are themselves the pairs.
template <typename Object>
void PLumoJsonConverter::ReadFreeTexts(const Object& sheet, LumoDocument& document) const {
    QVector<QPair<QString, QString>> pairs;
    const auto free = sheet.value(QStringLiteral("free"));
    if (free.isArray()) {
        for (const auto& element : free.toArray()) {
            const auto object = element.toObject();
            pairs.append(
                {object.value(QStringLiteral("key")).toString(), object.value(QStringLiteral("value")).toString()});
        }
    } else if (free.isObject()) {
        AppendMembers(free.toObject(), pairs);
    }
    // Called even when nothing was found, so a sheet without free texts gets an empty list and not
    // one left from before.
    document.SetFreeKeyTexts(pairs);
}

// Fills the header of the current sheet. It is reset first, and a member that is absent or of the
// wrong type leaves what the reset put there.
template <typename Object>
void PLumoJsonConverter::ReadHeader(const Object& sheet, QList<QColor>& fontColors, LumoDocument& document) {
    document.ResetHeader();
    const auto headerValue = sheet.value(QStringLiteral("header"));
    if (headerValue.isObject()) {
        const auto header = headerValue.toObject();

        const auto colorsValue = header.value(QStringLiteral("timeTableFontColors"));
        if (colorsValue.isArray()) {
            const auto colors = colorsValue.toArray();
            // Cleared only once the sheet is known to bring a list of its own. The colours are
            // shared by all sheets, so with several lists in a file the last one read stays.
            fontColors.clear();
            const int count = std::min(static_cast<int>(colors.size()), MaxFontColors);
            for (int i = 0; i < count; ++i) {
                const auto rgb = colors.at(i).toArray();
                // QColor accepts components from 0 to 255 only and turns invalid on others, hence
                // the bounds on each number from the file. Alpha is fixed at 255.
                fontColors.append(QColor(Bounded(JsonInt(rgb.at(0)), 0, 255), Bounded(JsonInt(rgb.at(1)), 0, 255),
                                         Bounded(JsonInt(rgb.at(2)), 0, 255), 255));
            }
        }

        const auto episode = header.value(QStringLiteral("episode"));
        if (episode.isString())
            document.SetEpisode(episode.toString());
        const auto scene = header.value(QStringLiteral("scene"));
        if (scene.isString())
            document.SetScene(scene.toString());
        const auto cut = header.value(QStringLiteral("cut"));
        if (cut.isString())
            document.SetCut(cut.toString());
        // spelling of older files
        const auto showHeadDummy =
            header.value(version < 10 ? QStringLiteral("showHeaderDummy") : QStringLiteral("showHeadDummy"));
        if (showHeadDummy.isBool())
            document.SetShowHeadDummy(showHeadDummy.toBool());

        const auto slipValue = header.value(QStringLiteral("workSlip"));
        if (slipValue.isObject()) {
            const auto slipObject = slipValue.toObject();
            PLumoWorkSlipInfo slip;
            const auto works = slipObject.value(QStringLiteral("works")).toArray();
            // The slip has a fixed number of works, rows and sign-offs. Longer arrays in the file
            // are cut to these counts, and shorter ones leave the remaining places at their
            // defaults.
            const int workCount = std::min(static_cast<int>(works.size()), WorkCount);
            for (int w = 0; w < workCount; ++w) {
                const auto work = works.at(w).toObject();
                const auto rows = work.value(QStringLiteral("tracks")).toArray();
                const int rowCount = std::min(static_cast<int>(rows.size()), WorkRowCount);
                for (int r = 0; r < rowCount; ++r) {
                    const auto row = rows.at(r).toObject();
                    slip.works[w].tracks[r].numberOfSheets = JsonInt(row.value(QStringLiteral("numberOfSheets")));
                    slip.works[w].tracks[r].artist = StringOr(row.value(QStringLiteral("artist")), QString(""));
                }
                slip.works[w].enable = work.value(QStringLiteral("enable")).toBool(false);
            }
            const auto processes = slipObject.value(QStringLiteral("processes")).toArray();
            const int processCount = std::min(static_cast<int>(processes.size()), SignOffCount);
            for (int p = 0; p < processCount; ++p) {
                const auto process = processes.at(p).toObject();
                WorkSlipSignOff& signOff = slip.processes[p];
                signOff.director = StringOr(process.value(QStringLiteral("director")), QString(""));
                signOff.chief = StringOr(process.value(QStringLiteral("chief")), QString(""));
                signOff.assistant = StringOr(process.value(QStringLiteral("assistant")), QString(""));
                signOff.free = StringOr(process.value(QStringLiteral("free")), QString(""));
                signOff.freeRole = StringOr(process.value(QStringLiteral("freeRole")), QString(""));
            }
            slip.memo = StringOr(slipObject.value(QStringLiteral("memo")), QString(""));
            // The slip is built up in full and set at one go, and only if the file has one.
            document.SetWorkSlip(slip);
        }

        // The version goes along because the way a picture is stored depends on it. The read
        // counts against the budget, and a picture that is refused or absent comes back null and
        // adds no layer.
        PLumoMemoInfo::Layer slipPicture = ReadPictureOf(header, QStringLiteral("compositeSlipImageData"), version,
                                                         &pictureBudget, MaxCompositeSlipPicture);
        if (!slipPicture.IsNull())
            document.MutableCompositeSlipMemo()->layers.append(std::move(slipPicture));
    }
    // Done last and also when the sheet has no header, so that undo starts from the header as read
    // and cannot step back into the middle of loading.
    document.ClearHeaderUndo();
}

// Replaces the tables of the current sheet by those of the file. Each table is added, made
// current, filled, converted if old, and then given a fresh undo baseline, in that order.
template <typename Object>
void PLumoJsonConverter::ReadTimeTables(const Object& sheet, const ReadOptions& options, LumoDocument& document) {
    document.ClearTimeTables();
    const auto tables = version < 3
                            ? sheet.value(QStringLiteral("data")).toObject().value(QStringLiteral("layers")).toArray()
                            : sheet.value(TimeTablesKey(sheet)).toArray();
    const int tableCount = std::min(static_cast<int>(tables.size()), MaxTimeTablesPerSheet);
    // Stops as soon as the pictures read go over the budget. ReadSheet looks at the same budget
    // afterwards and refuses the file, so a partly read sheet does not reach the live document.
    for (int i = 0; i < tableCount && !pictureBudget.Exceeded(); ++i) {
        const auto table = tables.at(i).toObject();
        const QString name = StringOr(table.value(QStringLiteral("name")), QString(""));
        const int colorId =
            IdWithin(JsonInt(table.value(QStringLiteral("color"))), static_cast<int>(SheetColors.size()));
        document.AddTimeTable(name, colorId, -1, options.headDummyDefault, options.footDummyDefault,
                              options.upperCaseTrackNames);
        // The setters used by ReadTimeTable work on the current table, so the new one must be
        // selected before it is filled.
        document.SetCurrentTimeTableIndex(i);
        ReadOptions newTable = options;
        // Tells ReadTrackHeaders that the tracks are still those AddTimeTable made, which allows
        // it to reuse the tracks of an earlier table of the same shape.
        newTable.newTable = true;
        ReadTimeTable(table, newTable, document);
        // In versions 3 to 6 the direction stands in the sheet's header and holds for all its
        // tables. From version 7 on each table has its own, which ReadTimeTable takes.
        if (version >= 3 && version <= 6) {
            const auto direction = sheet.value(QStringLiteral("header")).toObject().value(QStringLiteral("direction"));
            if (direction.isString())
                document.SetDirection(direction.toString());
        }
        // Old files wrote held CELL frames differently; converted before the table's undo
        // baseline is taken, so an undo never brings the old form back.
        if (version <= 7)
            FixOldCellSymbols(document);
        document.ClearTimeTableUndo();
    }
}

// Reads one table into the document's current one. Project files also bring dummy rows, operator,
// direction, pictures and books; in other modes only the duration, the tracks and the entries are
// taken.
template <typename Object>
void PLumoJsonConverter::ReadTimeTable(const Object& json, const ReadOptions& options, LumoDocument& document) {
    // Values kept before row 0 belong to this table only.
    pendingValues.clear();
    oldestPendingOfSlot.clear();
    // The converter outlives a table, so the notes on left-out tracks, hidden tracks and shortened
    // names must also start empty, or they would report names from the table before.
    leftOutTracks.clear();
    hiddenTracks.clear();
    cutNames.Clear();

    if (options.mode == ProjectMode) {
        int head = 24;
        int foot = 24;
        // Files before version 10 are read with 24 dummy rows at each end, whatever the options
        // say. From version 10 a number in the file counts, and the option's default stands in
        // when there is none.
        if (version >= 10) {
            const auto headValue = json.value(QStringLiteral("headDummykomas"));
            const auto footValue = json.value(QStringLiteral("footDummykomas"));
            head = headValue.isDouble() ? Bounded(JsonInt(headValue), 0, MaxDummyKomas) : options.headDummyDefault;
            foot = footValue.isDouble() ? Bounded(JsonInt(footValue), 0, MaxDummyKomas) : options.footDummyDefault;
        }
        // The dummy rows and the duration must be in place before headers and fields are read:
        // ReadTrackHeaders compares the row count, and ReadEntry turns frames into rows by these
        // numbers.
        document.SetHeadDummyKomas(head);
        document.SetFootDummyKomas(foot);
    }

    const auto durationValue = json.value(QStringLiteral("duration"));
    const int duration =
        durationValue.isDouble() ? Bounded(JsonInt(durationValue), MinDurationFrames, MaxDurationFrames) : 144;
    // The duration is split at 24 frames a second: the fallback of 144 becomes 6 seconds and 0
    // frames, and 150 becomes 6 seconds and 6 frames.
    document.SetDuration(duration / 24, duration % 24);

    if (options.mode == ProjectMode) {
        const auto operatorName = json.value(QStringLiteral("operatorName"));
        if (operatorName.isString())
            document.SetOperatorName(operatorName.toString());
        if (version >= 7) {
            const auto direction = json.value(QStringLiteral("direction"));
            if (direction.isString())
                document.SetDirection(direction.toString());
        }
        // whiteBoardData is tried before whiteBoardImageData, and one layer at most is added. The
        // header memo below is treated alike.
        PLumoMemoInfo::Layer whiteBoard = FirstPicture(
            json, {"whiteBoardData", "whiteBoardImageData"}, [&](const Object& source, const QString& key) {
                return ReadPictureOf(source, key, version, &pictureBudget, MaxWhiteBoardPicture);
            });
        if (!whiteBoard.IsNull())
            document.MutableWhiteBoardMemo()->layers.append(std::move(whiteBoard));
        PLumoMemoInfo::Layer headerMemo = FirstPicture(
            json, {"headerMemoData", "headerMemoImageData"}, [&](const Object& source, const QString& key) {
                return ReadPictureOf(source, key, version, &pictureBudget, MaxHeaderMemoPicture);
            });
        if (!headerMemo.IsNull())
            document.MutableHeaderMemo()->layers.append(std::move(headerMemo));
    }

    // Headers come before fields because they settle how many tracks there are, and the map
    // returned is what ReadFields needs to find the document track of a track number.
    const QMap<int, QList<int>> trackMap = ReadTrackHeaders(json, options, document);
    ReadFields(json, options, trackMap, document);
    if (options.mode == ProjectMode)
        ReadBooks(json, document);
}

namespace {

// Whether a track name is the text the value reads as. A table of every track compares hundreds
// of names of a letter or two: ASCII is compared where it lies, without a call per name.
template <typename Value>
bool NamedAsRead(const QString& name, const Value& value) {
    const std::string_view utf8 = value.Utf8();
    const auto ascii = [](char c) { return uchar(c) < 0x80; };
    // The name counts UTF-16 units and the value counts bytes, so the lengths can be compared only
    // for ASCII. "ABC" against the bytes "AB" is unequal at once, whereas a single accented letter
    // takes two bytes and has to be decoded.
    if (name.size() != int(utf8.size()))
        return !std::all_of(utf8.begin(), utf8.end(), ascii) && name == value.toString();
    const QChar* chars = name.constData();
    for (size_t i = 0; i < utf8.size(); ++i) {
        // Equal lengths prove nothing once a byte is outside ASCII, so the decoded text decides.
        if (!ascii(utf8[i]))
            return name == value.toString();
        // The text of an ASCII prefix is that prefix.
        if (chars[i].unicode() != uchar(utf8[i]))
            return false;
    }
    return true;
}

} // namespace

// Gives the text of a track name, reusing the string of the last name read at the same field and
// position. Tables that repeat their names so share one text instead of decoding it each time. The
// field id is an index here and must have passed IsReadableField; the position may be at most one
// past the names known, which holds because the caller counts up from 0.
template <typename Value>
QString PLumoJsonConverter::TrackNameOf(const Value& value, int fieldId, int position) {
    const std::string_view utf8 = value.Utf8();
    QVector<ReadTrackName>& known = lastTrackNames[size_t(fieldId)];
    if (position < known.size()) {
        const ReadTrackName& last = known.at(position);
        // The kind is compared with the bytes, because a value that is not a string can have the
        // same bytes and yet read as another text.
        if (last.isString == value.isString() && last.utf8 == utf8)
            return last.text;
    }
    // The bytes are copied, since a view does not keep alive the JSON it points into and the cache
    // outlasts the sheet.
    ReadTrackName name{std::string(utf8), value.isString(), value.toString()};
    if (position < known.size())
        known[position] = std::move(name);
    else
        known.append(std::move(name));
    return known.at(position).text;
}

// A field is read if it has tracks by default and the id map does not turn it off with -1; an id
// without an entry in the map stands for itself. An unknown id has a default count of 0 and is
// refused, which also guards the arrays indexed by field id.
bool PLumoJsonConverter::IsReadableField(int fieldId) const {
    return DefaultTrackCounts.value(fieldId, 0) > 0 && fieldIdMap.value(fieldId, fieldId) != -1;
}

// Shapes the tracks of each field after the file's headers and returns, by field id, the file
// positions of the tracks kept: entry k of a list is the position of document track k. In exchange
// mode the names A, _B, C give the list 0, 2, so track number 2 later lands on track 1, and the
// entries of number 1 are skipped.
template <typename Object>
QMap<int, QList<int>> PLumoJsonConverter::ReadTrackHeaders(const Object& json, const ReadOptions& options,
                                                           LumoDocument& document) {
    QMap<int, QList<int>> trackMap;
    const auto headers = json.value(TrackHeadersKey(json)).toArray();
    bool field0Renamed = false;
    const int rows = document.RowCount();
    // Fields whose default shape a header of this table has changed already.
    std::bitset<FieldCount> shaped;
    for (const auto& element : headers) {
        const auto header = element.toObject();
        int fieldId = JsonInt(header.value(QStringLiteral("fieldId")), -1);
        // Only the first action header is turned into the cell field; a second one keeps its own
        // id.
        if (options.field0AsCell && !field0Renamed && fieldId == ActionFieldId) {
            fieldId = CellFieldId;
            field0Renamed = true;
        }
        if (!IsReadableField(fieldId))
            continue;
        const auto names = header.value(FirstArrayKey(header, {"name", "names"})).toArray();

        const int maxTracks = MaxTrackCounts.value(fieldId);
        // A header that finds its field in the default shape, with as many rows as the last new
        // table's, makes the same tracks when it names them alike.
        const bool fromDefault = options.newTable && !shaped[size_t(fieldId)];
        // Marked even if the tracks turn out alike, so a second header for the same field no
        // longer counts as starting from the default shape.
        shaped.set(size_t(fieldId));
        ShapedTracks& last = lastShapedTracks[size_t(fieldId)];
        // Tracks carry their rows with them, so those of an earlier table fit only a table with
        // the same number of rows.
        bool namedAlike = fromDefault && last.rows == rows;
        QList<int> kept;
        kept.reserve(std::min(names.size(), maxTracks));
        LeftOutTracks leftOut;
        LeftOutTracks hidden;
        const auto leaveOut = [](LeftOutTracks& tracks, const auto& name) {
            // Only the first few names are kept for a report, while the count covers every track
            // left out.
            if (tracks.firstNames.size() < LeftOutTracks::KeptNames)
                tracks.firstNames << name.toString();
            ++tracks.count;
        };
        int position = -1;
        for (const auto& nameValue : names) {
            // Counts hidden and surplus names too, because the track numbers of the entries refer
            // to positions in the file's full list.
            ++position;
            // The exchange format hides a track by a leading underscore (IsHiddenTrackName).
            if (options.mode == XdtsFromActionMode && nameValue.Utf8().substr(0, 1) == "_") {
                leaveOut(hidden, nameValue);
                continue;
            }
            if (kept.size() == maxTracks) {
                leaveOut(leftOut, nameValue);
                continue;
            }
            // Compares before the position is added, when the size of kept is still the index of
            // this track. After one mismatch the flag stays false and no more names are compared.
            namedAlike = namedAlike && kept.size() < last.tracks.size() &&
                         NamedAsRead(last.tracks.at(kept.size()).name, nameValue);
            kept << position;
        }
        leftOutTracks.insert(fieldId, leftOut);
        hiddenTracks.insert(fieldId, hidden);

        const int n = kept.size();
        // The counts must agree as well: two names equal to the first two of three remembered
        // tracks are not the same shape. A header without kept names takes the long way below.
        if (namedAlike && n > 0 && n == last.tracks.size()) {
            document.SetTracks(fieldId, last.tracks);
            trackMap.insert(fieldId, kept);
            continue;
        }
        QVector<QString> keptNames;
        keptNames.reserve(n);
        position = -1;
        for (const auto& nameValue : names) {
            ++position;
            // The names were not decoded on the first walk, which the shortcut above may have made
            // needless. This second walk ends once all kept names are collected.
            if (keptNames.size() == n)
                break;
            if (position == kept.at(keptNames.size()))
                keptNames << TrackNameOf(nameValue, fieldId, keptNames.size());
        }
        const int c = document.TrackCount(fieldId);
        if (n > c)
            document.InsertTracks(fieldId, c, n - c, false, options.upperCaseTrackNames);
        if (c > 0) {
            // Removes from the back so that the remaining indices stay valid: with 5 tracks and 3
            // names, index 4 goes and then 3. With no names the field still keeps track 0.
            for (int index = c - 1; index >= std::max(n, 1); --index)
                document.RemoveTrack(fieldId, index, false, options.upperCaseTrackNames);
        }
        // In exchange mode camera tracks are numbered 1, 2 and so on, and sound tracks S1, S2,
        // whatever the file calls them. The other fields take the names from the file.
        for (int k = 0; k < n; ++k) {
            QString name = keptNames.at(k);
            if (options.mode == XdtsFromActionMode && fieldId == CameraFieldId)
                name = QString::number(k + 1);
            else if (options.mode == XdtsFromActionMode && fieldId == SoundFieldId)
                name = QStringLiteral("S") + QString::number(k + 1);
            document.SetTrackName(fieldId, k, name);
        }
        // Remembered only when the tracks grew out of the default shape; otherwise they could
        // carry something of the table they were in before.
        if (fromDefault) {
            last.rows = rows;
            last.tracks = document.Tracks(fieldId);
            // The next tables of this shape share it and copy it on their first write: at its own
            // size, not at the room the insertions of its tracks left.
            last.tracks.squeeze();
        }
        trackMap.insert(fieldId, kept);
    }
    return trackMap;
}

// Walks fields, tracks and frames and hands each entry to ReadEntry, with the track number already
// turned into a document track.
template <typename Object>
void PLumoJsonConverter::ReadFields(const Object& json, const ReadOptions& options,
                                    const QMap<int, QList<int>>& trackMap, LumoDocument& document) {
    const auto fields = json.value(FieldsKey(json)).toArray();
    for (const auto& fieldElement : fields) {
        const auto field = fieldElement.toObject();
        const int fieldId = JsonInt(field.value(QLatin1String("fieldId")), -1);
        if (!IsReadableField(fieldId))
            continue;
        if (version < 3) {
            for (const auto& trackElement : field.value(QLatin1String("data")).toArray()) {
                const auto trackObject = trackElement.toObject();
                const int track = JsonInt(trackObject.value(QLatin1String("trackNo")), -1);
                // The layout before version 3 uses track numbers as document indices, without the
                // map from the headers, so they are checked against the track count here.
                if (track < 0 || track >= document.TrackCount(fieldId))
                    continue;
                for (const auto& frameElement : trackObject.value(QLatin1String("data")).toArray()) {
                    const auto frameObject = frameElement.toObject();
                    const int frame = JsonInt(frameObject.value(QLatin1String("row")));
                    for (const auto& entry : frameObject.value(QLatin1String("data")).toArray())
                        ReadEntry(entry.toObject(), fieldId, track, frame, options, document);
                }
            }
            continue;
        }
        // Collected apart before the table was read.
        if (options.field0AsCell && fieldId == ActionFieldId)
            continue;
        // A field without a header has an empty list, so none of its tracks is found and all of
        // its entries are skipped.
        const QList<int> kept = trackMap.value(fieldId);
        for (const auto& trackElement : field.value(QLatin1String("tracks")).toArray()) {
            const auto trackObject = trackElement.toObject();
            // The index in the list is the document track. Hidden tracks, tracks beyond the limit
            // and entries without a track number are not found and give -1.
            const int track = kept.indexOf(JsonInt(trackObject.value(QLatin1String("trackNo")), -1));
            if (track < 0)
                continue;
            for (const auto& frameElement : trackObject.value(QLatin1String("frames")).toArray()) {
                const auto frameObject = frameElement.toObject();
                const int frame = JsonInt(frameObject.value(QLatin1String("frame")));
                // An exchange file does not state its dummy rows, so they are widened as frames
                // outside them turn up. This has to happen before ReadEntry, which drops frames
                // that lie past the last row.
                if (options.mode == XdtsFromActionMode)
                    ExtendDummyFrames(frame, document);
                for (const auto& entry : frameObject.value(QLatin1String("data")).toArray())
                    ReadEntry(entry.toObject(), fieldId, track, frame, options, document);
            }
        }
    }
}

// Widens the dummy rows at the head or foot to the smallest of 24, 48 and 72 that takes in the
// frame. Both the number and the rows themselves are changed, so the cells already read keep their
// frames.
void PLumoJsonConverter::ExtendDummyFrames(int frame, LumoDocument& document) const {
    static constexpr int Steps[] = {24, 48, 72};
    const int head = document.HeadDummyKomas(24);
    if (frame < -head) {
        int newHead = 72;
        for (int step : Steps) {
            // With 24 rows at the head, frame -30 does not fit 24 but fits 48. A frame before -72
            // fits no step, so the head becomes 72 and the frame stays outside it.
            if (-step <= frame) {
                newHead = step;
                break;
            }
        }
        document.SetHeadDummyKomas(newHead);
        document.ResizeDummyKomas(newHead, head, document.FootDummyKomas(24), document.FootDummyKomas(24));
    }
    const int currentHead = document.HeadDummyKomas(24);
    const int foot = document.FootDummyKomas(24);
    const int duration = document.DurationFrames();
    // With a duration of 144 and 24 rows at the foot, frame 190 lies past 168 but before 192, so
    // the foot becomes 48. Frames from 216 on change nothing and are dropped by ReadEntry.
    if (frame >= duration + foot && frame < duration + 72) {
        for (int step : Steps) {
            if (frame < duration + step) {
                document.SetFootDummyKomas(step);
                document.ResizeDummyKomas(currentHead, currentHead, step, foot);
                break;
            }
        }
    }
}

bool PLumoJsonConverter::FindEntrySlot(int fieldId, int id, int& inlineIndex, int& entry) {
    return FindEntryOfJsonId(fieldId, id, &inlineIndex, &entry);
}

// Writes one entry of a frame into the document: it finds the slot for the entry's id, reads the
// values, stores them by the rules of the field, and then takes the marks and the memo. Frames
// count from the first frame after the head dummies, rows from the first dummy row.
template <typename Object>
void PLumoJsonConverter::ReadEntry(const Object& object, int fieldId, int track, int frame, const ReadOptions& options,
                                   LumoDocument& document) {
    const int head = document.HeadDummyKomas(options.headDummyDefault);
    const bool beforeHead = frame < -head;
    if ((fieldId == ActionFieldId || fieldId == CellFieldId) && beforeHead)
        return;
    const int rowCount = document.RowCount();
    // The first frame past the foot dummies is already outside: with a duration of 144 and a foot
    // of 24 that is frame 168.
    if (frame >= document.FootDummyKomas(options.footDummyDefault) + document.DurationFrames())
        return;

    const auto idValue = object.value(QLatin1String("id"));
    const int id = JsonInt(idValue);
    // Two ids share a slot with another: cell id 2 goes where 1 goes, and camera id 1 where 0
    // goes. The id as read is still the one stored with the value, so saving can give it back.
    int slotId = id;
    if (fieldId == CellFieldId && id == 2)
        slotId = 1;
    else if (fieldId == CameraFieldId && id == 1)
        slotId = 0;
    int inlineIndex = 0;
    int entry = 0;
    if (!FindEntrySlot(fieldId, slotId, inlineIndex, entry))
        return;

    const auto valuesValue = object.value(QLatin1String("values"));
    const bool tellsCuts = options.mode == XdtsFromActionMode && (fieldId == ActionFieldId || fieldId == CellFieldId);
    CutTexts cutFrom;
    const QStringList values =
        ReadEntryValuesOf(object, valuesValue, fieldId, id, options.mode, tellsCuts ? &cutFrom : nullptr);
    if (tellsCuts) {
        // Only a name as long as a cut leaves it can be one, or meet one.
        for (int valueIndex = 0; valueIndex < values.size(); ++valueIndex) {
            const QString& kept = values.at(valueIndex);
            if (kept.size() != MaxCellNumberLength)
                continue;
            // The list of cuts holds the index and the full text of each shortened value. A name
            // of full length that was not cut is noted under itself, so that a cut name which
            // comes out the same can be recognised.
            QString read = kept;
            for (const auto& cut : qAsConst(cutFrom)) {
                if (cut.first == valueIndex)
                    read = cut.second;
            }
            cutNames.Add(fieldId, track, read, kept);
        }
    }
    // A camera work of a kind the sheet does not know reads as an empty value in its place.
    if (options.mode == XdtsFromActionMode && fieldId == CameraFieldId && id == 0 && !values.isEmpty() &&
        values.first().isEmpty())
        NoteEmptiedMark(track, frame, valuesValue.toArray().at(0).toString());
    const auto fontColorValue = object.value(QLatin1String("fontColorId"));
    const int fontColorId = IdWithin(JsonInt(fontColorValue), MaxFontColors);
    // With 24 dummy rows at the head, frame -24 is row 0 and frame 0 is row 24. Frames before the
    // head have no row and get -1.
    const int row = beforeHead ? -1 : frame + head;
    // An entry without values still gives the cell its id, so the cell saves again as it was read.
    if (values.isEmpty() && !beforeHead)
        document.SetCellValue(fieldId, track, inlineIndex, row, entry, 0, QString(""), id, fontColorId);

    const int valueCount = std::min(static_cast<int>(values.size()), MaxEntryValues);
    for (int valueIndex = 0; valueIndex < valueCount; ++valueIndex) {
        QString text = values.at(valueIndex);
        if (fieldId == SoundFieldId || fieldId == CameraFieldId) {
            if (fieldId == SoundFieldId && valueIndex == 0 && text.isEmpty())
                text = SpaceText;
            // The slot takes in the id and the font colour, so a hyphen on row 0 continues only a
            // value that agrees with it in those too.
            const PendingSlot slot{fieldId, track, inlineIndex, entry, valueIndex, id, fontColorId};
            if (beforeHead) {
                // A value before the first dummy row waits for a hyphen on row 0 that continues it.
                if (text != HyphenToken) {
                    pendingValues.append(
                        PendingCellValue{fieldId, track, inlineIndex, frame, entry, valueIndex, text, id, fontColorId});
                    // Only the first value read for a slot is noted, as an index into the pending
                    // list. The index stays valid because the list only grows until the next table
                    // clears it.
                    if (!oldestPendingOfSlot.contains(slot))
                        oldestPendingOfSlot.insert(slot, pendingValues.size() - 1);
                }
                continue;
            }
            // With a head of 24, a value A on frame -30 is kept aside; if frame -24 then holds a
            // hyphen, row 0 gets A. This relies on the earlier frame coming first in the file. A
            // hyphen with nothing waiting is not written at all.
            if (row == 0 && text == HyphenToken) {
                // The oldest match wins, so only that one is written.
                const auto oldest = oldestPendingOfSlot.constFind(slot);
                if (oldest != oldestPendingOfSlot.constEnd())
                    document.SetCellValue(fieldId, track, inlineIndex, 0, entry, valueIndex,
                                          pendingValues.at(oldest.value()).text, id, fontColorId);
                continue;
            }
            document.SetCellValue(fieldId, track, inlineIndex, row, entry, valueIndex, text, id, fontColorId);
        } else if (fieldId == ActionFieldId || fieldId == CellFieldId) {
            // Applies only to the first value of an entry and only if the user's option asks for
            // it; elsewhere an x stays a plain name.
            if (options.mode == XdtsFromActionMode && valueIndex == 0 && options.importXasNullCell &&
                text == QLatin1String("x"))
                text = NullCellToken;
            document.SetCellValue(fieldId, track, inlineIndex, row, entry, valueIndex, text, id, fontColorId);
        } else if (row >= 0 && row < rowCount) {
            // Also keeps out row -1, since fields other than action and cell are not turned away
            // at the top for frames before the head.
            document.SetCellValue(fieldId, track, inlineIndex, row, entry, valueIndex, text, id, fontColorId);
        }
    }
    // Marks and memos belong to a row, and a frame before the head has none.
    if (beforeHead)
        return;
    // Nearly every entry holds only these keys; then the marks and the memo need no lookup.
    const int knownKeys =
        int(!idValue.isUndefined()) + int(!valuesValue.isUndefined()) + int(!fontColorValue.isUndefined());
    // If the object has no more members than the known keys found in it, there can be no others.
    // An entry with id and values has size 2 and a count of 2 and is done; one with a memo besides
    // has size 3 and goes on.
    if (object.size() == knownKeys)
        return;

    const auto attention = object.value(QLatin1String("attention"));
    // An explicit false is written too, whereas the replace mark below is set only by true.
    if (attention.isBool())
        document.SetAttention(fieldId, track, inlineIndex, row, 0, attention.toBool());
    const auto cellReplace = object.value(QLatin1String("cellReplace"));
    if (cellReplace.isBool() && cellReplace.toBool())
        document.SetCellReplaceFrame(fieldId, track, row);
    if (object.value(QLatin1String("memo")).isObject())
        ReadMemoOf(object, *document.MutableCellMemo(fieldId, track, inlineIndex, row, 0), version, &pictureBudget,
                   MemoKind::CellMemo);
}

// Reads the book texts of each track. Track numbers are used as they stand: books are read in
// project mode only, where no track is hidden and positions in the file equal document tracks.
template <typename Object>
void PLumoJsonConverter::ReadBooks(const Object& json, LumoDocument& document) const {
    const auto books = json.value(FirstArrayKey(json, {"bookData", "books"})).toArray();
    for (const auto& element : books) {
        const auto field = element.toObject();
        const int fieldId = JsonInt(field.value(QStringLiteral("fieldId")), -1);
        if (!IsReadableField(fieldId))
            continue;
        if (version < 3) {
            for (const auto& trackElement : field.value(QStringLiteral("data")).toArray()) {
                const auto trackObject = trackElement.toObject();
                const int track = JsonInt(trackObject.value(QStringLiteral("trackNo")), -1);
                QStringList texts;
                // Before version 3 each text is wrapped in an object; later files hold plain
                // strings in texts.
                for (const auto& text : trackObject.value(QStringLiteral("data")).toArray())
                    texts << text.toObject().value(QStringLiteral("text")).toString();
                if (track >= 0)
                    document.SetBookTexts(fieldId, track, texts);
            }
            continue;
        }
        for (const auto& trackElement : field.value(QStringLiteral("tracks")).toArray()) {
            const auto trackObject = trackElement.toObject();
            const int track = JsonInt(trackObject.value(QStringLiteral("trackNo")), -1);
            QStringList texts;
            for (const auto& text : trackObject.value(QStringLiteral("texts")).toArray())
                texts << text.toString();
            if (track >= 0)
                document.SetBookTexts(fieldId, track, texts);
        }
    }
}

// Converts the cell field from the form in which a blank ends a drawing to the one in which a
// blank holds it. The column 1, hyphen, blank, blank becomes 1, blank, null cell, blank: the
// hyphen turns into a blank, and only the first blank after the drawing needs the null cell.
void PLumoJsonConverter::FixOldCellSymbols(LumoDocument& document) const {
    const int trackCount = document.TrackCount(CellFieldId);
    const int rowCount = document.RowCount();
    for (int track = 0; track < trackCount; ++track) {
        bool held = false;
        for (int row = 0; row < rowCount; ++row) {
            const QString value = document.CellValue(CellFieldId, track, 0, row, 0, 0);
            const int fontColorId = document.CellFontColorId(CellFieldId, track, 0, row, 0);
            // While nothing is held, blanks and null cells are left alone, and any other value
            // starts a hold, a hyphen included.
            if (!held) {
                if (!value.isEmpty() && value != NullCellToken)
                    held = true;
            } else if (value.isEmpty()) {
                // The old form ended a held drawing with a blank; it now takes an explicit null cell.
                document.SetCellValue(CellFieldId, track, 0, row, 0, 0, NullCellToken, 0, fontColorId);
                held = false;
            } else if (value == NullCellToken) {
                // The file already ends the hold itself, so nothing is written.
                held = false;
            }
            // Tests the value read at the top of the loop, not what was written since. It comes
            // after the hold logic, which must still see the hyphen as a value and not as an
            // ending blank.
            if (value == HyphenToken)
                document.SetCellValue(CellFieldId, track, 0, row, 0, 0, QString(""), 0, fontColorId);
        }
    }
}

// The steps the exchange reader shares.
template void PLumoJsonConverter::ReadVersion(const JsonObjectView&);
// The templates are defined in this source file, so others can link only against the instances
// named here. ReadTimeTable brings along the steps it calls.
template void PLumoJsonConverter::ReadFreeTexts(const JsonObjectView&, LumoDocument&) const;
template void PLumoJsonConverter::ReadTimeTable(const JsonObjectView&, const ReadOptions&, LumoDocument&);

} // namespace vask
