#include "json_body.h"
#include "json_dom.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_time_table_info.h"
#include "model/symbol_tokens.h"
#include "plumo_json_converter.h"
#include "plumo_json_converter_p.h"

#include <QSharedPointer>

#include <new>
#include <utility>

namespace vask {

using namespace json_detail;

bool json_detail::IsDigitsOnly(const QStringRef& text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString json_detail::WithoutLeadingZeros(const QStringRef& digits) {
    // Read as text, so a number of any length comes back whole.
    int zeros = 0;
    while (zeros < digits.size() - 1 && digits.at(zeros) == QLatin1Char('0'))
        ++zeros;
    return digits.mid(zeros).toString();
}

QString json_detail::DrawingNumberOfCellName(const QString& value, const QString& prefix) {
    if (!value.startsWith(prefix))
        return QString();
    const QStringRef digits = value.midRef(prefix.size());
    if (digits.size() < CellNameDigits || !IsDigitsOnly(digits))
        return QString();
    return WithoutLeadingZeros(digits);
}

bool PLumoJsonConverter::ReadTimeTableJson(const QString& text, int headDummyDefault, int footDummyDefault,
                                           bool importXasNullCell, bool upperCaseTrackNames, LumoDocument& document) {
    XdtsBody body;
    if (ParseXdtsUtf8(text.toUtf8(), body) != ReadResult::Read)
        return false;
    XdtsReadSettings settings;
    settings.headDummyDefault = headDummyDefault;
    settings.footDummyDefault = footDummyDefault;
    settings.importXasNullCell = importXasNullCell;
    settings.upperCaseTrackNames = upperCaseTrackNames;
    return ReadXdtsRoot(body, false, settings, document) == ReadResult::Read;
}

bool PLumoJsonConverter::ReadXdtsJson(const QString& text, int headDummyDefault, int footDummyDefault,
                                      bool convertForCell, const QString& cutNameFormat, bool importXasNullCell,
                                      bool upperCaseTrackNames, LumoDocument& document) {
    XdtsBody body;
    if (ParseXdtsUtf8(text.toUtf8(), body) != ReadResult::Read)
        return false;
    const XdtsReadSettings settings{headDummyDefault, footDummyDefault,  convertForCell,
                                    cutNameFormat,    importXasNullCell, upperCaseTrackNames};
    return ReadXdtsRoot(body, true, settings, document) == ReadResult::Read;
}

PLumoJsonConverter::XdtsBody::XdtsBody() = default;
PLumoJsonConverter::XdtsBody::~XdtsBody() = default;
PLumoJsonConverter::XdtsBody::XdtsBody(const XdtsBody&) = default;
PLumoJsonConverter::XdtsBody& PLumoJsonConverter::XdtsBody::operator=(const XdtsBody&) = default;

PLumoJsonConverter::ReadResult PLumoJsonConverter::ParseXdtsUtf8(QByteArray utf8, XdtsBody& body) {
    body.dom.reset();
    auto dom = std::make_shared<JsonDom>();
    JsonStringWatch pictures{PictureKeys(), false};
    switch (dom->Parse(std::move(utf8), &pictures)) {
    case JsonBodyResult::NotJson:
        return ReadResult::NotJson;
    case JsonBodyResult::OutOfMemory:
        return ReadResult::OutOfMemory;
    case JsonBodyResult::Parsed:
        break;
    }
    const ReadResult result = CheckXdtsRoot(dom->Root(), pictures.seen);
    if (result == ReadResult::Read)
        body.dom = std::move(dom);
    return result;
}

template <typename Object>
PLumoJsonConverter::ReadResult PLumoJsonConverter::CheckXdtsRoot(const Object& root, bool picturesSeen) {
    // A list that holds no time table leaves nothing to import; a file without the list only
    // brings its free texts.
    const auto tables = root.value(TimeTablesKey(root));
    if (tables.isArray() && tables.toArray().isEmpty())
        return ReadResult::NoTimeTable;
    ReadVersion(root);
    if (picturesSeen && !XdtsPicturesFit(root))
        return ReadResult::PicturesTooLarge;
    return ReadResult::Read;
}

PLumoJsonConverter::ReadResult PLumoJsonConverter::ReadXdtsRoot(const XdtsBody& body, bool intoCell,
                                                                const XdtsReadSettings& settings,
                                                                LumoDocument& document) {
    return ReadXdtsObject(body.dom ? body.dom->Root() : JsonObjectView(), intoCell, settings, document);
}

template <typename Object>
PLumoJsonConverter::ReadResult PLumoJsonConverter::ReadXdtsObject(const Object& root, bool intoCell,
                                                                  const XdtsReadSettings& settings,
                                                                  LumoDocument& document) {
    ReadVersion(root);
    leftOutTracks.clear();
    hiddenTracks.clear();
    cutNames.Clear();
    fileTimeTables = FileTimeTables();
    emptiedMarks = EmptiedMarks();
    lastEmptiedMark.clear();
    ReadOptions options{XdtsFromActionMode, settings.headDummyDefault, settings.footDummyDefault,
                        settings.importXasNullCell, settings.upperCaseTrackNames};
    // Shared copies: taking them costs nothing, and they put everything the reader may change back.
    const int tableIndex = document.CurrentTimeTableIndex();
    const QSharedPointer<PLumoTimeTableInfo> before =
        tableIndex >= 0 ? QSharedPointer<PLumoTimeTableInfo>::create(*document.TimeTableAt(tableIndex))
                        : QSharedPointer<PLumoTimeTableInfo>();
    const LumoDocument::FreeTexts freeTextsBefore = document.FreeKeyTexts();
    ReadResult result = ReadResult::Read;
    try {
        // The painting program's files carry no free texts: the cut keeps its own.
        if (!root.value(QStringLiteral("free")).isUndefined())
            ReadFreeTexts(root, document);
        if (intoCell) {
            CollectedCellValues collected;
            CollectCellValues(root, collected, options, settings.convertForCell, settings.cutNameFormat, document);
            // The table reader creates the CELL tracks from the file's field-0 header and reads no
            // ACTION data.
            options.field0AsCell = true;
            ReadXdtsTimeTable(root, options, document);
            WriteCollectedCellValues(collected, document);
        } else {
            ReadXdtsTimeTable(root, options, document);
        }
        // Checked before by ParseXdtsUtf8, unless the root came from elsewhere.
        if (pictureBudget.Exceeded())
            result = ReadResult::PicturesTooLarge;
    } catch (const std::bad_alloc&) {
        result = ReadResult::OutOfMemory;
    }
    if (result != ReadResult::Read) {
        document.ReplaceCurrentTimeTable(before);
        document.SetFreeKeyTexts(freeTextsBefore);
    }
    return result;
}

namespace {

PLumoJsonConverter::LeftOutTracks AllFields(const QMap<int, PLumoJsonConverter::LeftOutTracks>& byField) {
    PLumoJsonConverter::LeftOutTracks all;
    for (const auto& tracks : byField) {
        all.count += tracks.count;
        for (const QString& name : tracks.firstNames) {
            if (all.firstNames.size() < PLumoJsonConverter::LeftOutTracks::KeptNames)
                all.firstNames << name;
        }
    }
    return all;
}

} // namespace

bool PLumoJsonConverter::IsHiddenTrackName(const QString& name) {
    return name.startsWith(QLatin1Char('_'));
}

PLumoJsonConverter::LeftOutTracks PLumoJsonConverter::TracksBeyondLimit() const {
    return AllFields(leftOutTracks);
}

int PLumoJsonConverter::LeftOutTrackCount() const {
    return TracksBeyondLimit().count;
}

PLumoJsonConverter::LeftOutTracks PLumoJsonConverter::HiddenTracks() const {
    return AllFields(hiddenTracks);
}

template <typename Object>
void PLumoJsonConverter::ReadXdtsTimeTable(const Object& root, const ReadOptions& options, LumoDocument& document) {
    const auto tables = root.value(TimeTablesKey(root)).toArray();
    if (tables.isEmpty())
        return;
    const auto table = tables.at(0).toObject();
    ReadTimeTable(table, options, document);
    const auto name = table.value(QStringLiteral("name"));
    fileTimeTables.count = tables.size();
    if (name.isString()) {
        fileTimeTables.firstName = name.toString();
        document.SetTimeTableName(fileTimeTables.firstName);
    }
}

void PLumoJsonConverter::NoteEmptiedMark(int track, int frame, const QString& name) {
    if (name.isEmpty())
        return;
    const auto last = lastEmptiedMark.find(track);
    if (last != lastEmptiedMark.end() && last->first == name && last->second == frame - 1) {
        last->second = frame;
        return;
    }
    lastEmptiedMark.insert(track, qMakePair(name, frame));
    ++emptiedMarks.count;
    if (emptiedMarks.first.size() < EmptiedMarks::KeptMarks)
        emptiedMarks.first.append(qMakePair(name, frame));
}

template <typename Object>
void PLumoJsonConverter::CollectCellValues(const Object& root, CollectedCellValues& collected,
                                           const ReadOptions& options, bool convertForCell,
                                           const QString& cutNameFormat, const LumoDocument& document) const {
    const auto tables = root.value(TimeTablesKey(root)).toArray();
    if (tables.isEmpty())
        return;
    const auto table = tables.at(0).toObject();

    for (const auto& element : table.value(TrackHeadersKey(table)).toArray()) {
        const auto header = element.toObject();
        if (JsonInt(header.value(QStringLiteral("fieldId")), -1) == ActionFieldId) {
            // The lists belong to the field-0 names only. A file that keeps CELL as field 4 brings its
            // values through the table reader; lists made from its names would write them all empty.
            for (const auto& name : header.value(QStringLiteral("names")).toArray())
                collected.names.append(name.toString());
            break;
        }
    }

    // Without a length the lists cover the dummy frames only; a length is bounded as the table's is.
    const auto durationValue = table.value(QStringLiteral("duration"));
    const int duration =
        durationValue.isDouble() ? Bounded(JsonInt(durationValue), MinDurationFrames, MaxDurationFrames) : 0;
    collected.framesByName.resize(collected.names.size());
    const int head = document.HeadDummyKomas(options.headDummyDefault);
    const int foot = document.FootDummyKomas(options.footDummyDefault);

    for (const auto& fieldElement : table.value(FieldsKey(table)).toArray()) {
        const auto field = fieldElement.toObject();
        if (JsonInt(field.value(QStringLiteral("fieldId")), -1) != ActionFieldId)
            continue;
        for (const auto& trackElement : field.value(QStringLiteral("tracks")).toArray()) {
            const auto track = trackElement.toObject();
            const int t = JsonInt(track.value(QStringLiteral("trackNo")), -1);
            if (t < 0 || t >= collected.names.size())
                continue;
            const QString prefix = collected.names.at(t) + cutNameFormat;
            for (const auto& frameElement : track.value(QStringLiteral("frames")).toArray()) {
                const auto frameObject = frameElement.toObject();
                const int frame = JsonInt(frameObject.value(QStringLiteral("frame")));
                // The rows the table had when the values were collected; they are placed later, with
                // the head count the whole file leaves behind.
                if (frame < -head || frame >= duration + foot)
                    continue;
                for (const auto& entryElement : frameObject.value(QStringLiteral("data")).toArray()) {
                    const auto entry = entryElement.toObject();
                    const auto values = entry.value(QStringLiteral("values"));
                    // Only the main entry is a cell; a second ACTION entry holds its run marks.
                    if (!values.isArray() || JsonInt(entry.value(QStringLiteral("id"))) != 0)
                        continue;
                    QString value = values.toArray().at(0).toString();
                    if (options.importXasNullCell && value == QLatin1String("x")) {
                        value = NullCellToken;
                    } else if (convertForCell && IsPlainCellValue(value)) {
                        const QString number = DrawingNumberOfCellName(value, prefix);
                        if (!number.isEmpty())
                            value = number;
                    }
                    collected.framesByName[t].insert(frame, value);
                }
            }
        }
    }
}

void PLumoJsonConverter::WriteCollectedCellValues(const CollectedCellValues& collected, LumoDocument& document) const {
    const int head = document.HeadDummyKomas(0);
    const int rowCount = document.RowCount();
    const int trackCount = document.TrackCount(CellFieldId);
    int track = 0;
    for (int i = 0; i < collected.names.size() && track < trackCount; ++i) {
        if (IsHiddenTrackName(collected.names.at(i)))
            continue;
        const QMap<int, QString>& frames = collected.framesByName.at(i);
        for (int row = 0; row < rowCount; ++row) {
            QString value = frames.value(row - head, QString(""));
            if (IsTickSymbol(value) || value == HyphenToken)
                value = QStringLiteral("0");
            document.SetCellValue(CellFieldId, track, 0, row, 0, 0, value, 0, 0);
        }
        ++track;
    }
}

} // namespace vask
