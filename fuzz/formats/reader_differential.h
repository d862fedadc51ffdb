#pragma once

// Reads one body with the reader of Qt's tree and with the reader of simdjson's tape, each into a
// document of its own, and says how the two differ: in how they end, or in the document they leave
// (compared through the native writer's text, the font colours and the current sheet and tables).
// Shared by the differential test and fuzz target.

#include "formats/plumo_json_converter.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace readerdiff {

using vask::LumoDocument;
using vask::PLumoJsonConverter;
using Result = PLumoJsonConverter::ReadResult;

// A document with something for a reader to replace or keep.
inline std::unique_ptr<LumoDocument> StartDocument(bool upperCase) {
    auto document = std::make_unique<LumoDocument>(100, 300, std::array<int, 6>{0, 1, 2, 3, 4, 5}, vask::FieldIdMap);
    document->AddTimeTable(QStringLiteral("t"), 0, -1, 24, 24, upperCase);
    document->SetCurrentTimeTableIndex(0);
    document->SetFreeKeyTexts({{QStringLiteral("k"), QStringLiteral("v")}});
    document->SetCellValue(vask::CellFieldId, 0, 0, 30, 0, 0, QStringLiteral("1"), 0, 0);
    document->SetCellValue(vask::ActionFieldId, 0, 0, 30, 0, 0, QStringLiteral("2"), 0, 0);
    return document;
}

// The code unit of the "\\uXXXX" escape at `at` of the writer's text, or -1.
inline int EscapedUnit(const QString& text, int at) {
    if (at + 6 > text.size() || text.at(at) != QLatin1Char('\\') || text.at(at + 1) != QLatin1Char('u'))
        return -1;
    bool ok = false;
    const int unit = text.mid(at + 2, 4).toInt(&ok, 16);
    return ok ? unit : -1;
}

// A surrogate without its partner reads as U+FFFD from the tape, where Qt's tree kept it and the
// writer spells it as an escape: the old reader's text is compared with such escapes replaced.
inline QString WithoutLoneSurrogates(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size();) {
        if (text.at(i) != QLatin1Char('\\') || i + 1 == text.size()) {
            out += text.at(i++);
            continue;
        }
        const int unit = EscapedUnit(text, i);
        if (unit < 0xD800 || unit > 0xDFFF) {
            out += text.mid(i, 2);
            i += 2;
            continue;
        }
        const int next = unit <= 0xDBFF ? EscapedUnit(text, i + 6) : -1;
        if (next >= 0xDC00 && next <= 0xDFFF) {
            out += text.mid(i, 12);
            i += 12;
            continue;
        }
        out += QChar(QChar::ReplacementCharacter);
        i += 6;
    }
    return out;
}

// Everything a reader leaves that the comparison looks at.
inline QString State(LumoDocument& document, const QList<QColor>& colors, bool oldReader) {
    QString saved;
    document.SaveJson(saved, colors, false, false);
    QStringList parts{oldReader ? WithoutLoneSurrogates(saved) : saved};
    for (const QColor& color : colors)
        parts << color.name();
    parts << QString::number(document.CurrentTimeSheetIndex());
    const int current = document.CurrentTimeSheetIndex();
    for (int sheet = 0; sheet < document.TimeSheetCount(); ++sheet) {
        document.SetCurrentTimeSheetIndex(sheet);
        parts << QString::number(document.CurrentTimeTableIndex());
    }
    document.SetCurrentTimeSheetIndex(current);
    return parts.join(QLatin1Char('\n'));
}

inline QString Differences(Result oldResult, Result newResult, const QString& oldState, const QString& newState) {
    if (oldResult != newResult)
        return QStringLiteral("the readers end differently: %1 and %2").arg(int(oldResult)).arg(int(newResult));
    if (oldState != newState) {
        int at = 0;
        while (at < oldState.size() && at < newState.size() && oldState.at(at) == newState.at(at))
            ++at;
        return QStringLiteral("the documents differ from character %1: ...%2... and ...%3...")
            .arg(at)
            .arg(oldState.mid(at, 60), newState.mid(at, 60));
    }
    return QString();
}

// Empty when both readers leave the same; otherwise what differs.
inline QString CompareProject(const QByteArray& body, bool importXasNullCell, bool upperCase) {
    const QList<QColor> start{Qt::blue};
    auto oldDocument = StartDocument(upperCase);
    QList<QColor> oldColors = start;
    PLumoJsonConverter oldConverter(oldDocument->FieldOrder().data(), oldDocument->FieldIdMap());
    const Result oldResult =
        oldConverter.ReadNativeJsonUtf8FromTree(body, 24, 24, importXasNullCell, upperCase, oldColors, *oldDocument);

    auto newDocument = StartDocument(upperCase);
    QList<QColor> newColors = start;
    PLumoJsonConverter newConverter(newDocument->FieldOrder().data(), newDocument->FieldIdMap());
    const Result newResult =
        newConverter.ReadNativeJsonUtf8(body, 24, 24, importXasNullCell, upperCase, newColors, *newDocument);

    return Differences(oldResult, newResult, State(*oldDocument, oldColors, true),
                       State(*newDocument, newColors, false));
}

// The import command's two steps with either reader, for the same settings.
inline QString CompareXdts(const QByteArray& body, bool intoCell,
                           const PLumoJsonConverter::XdtsReadSettings& settings) {
    auto oldDocument = StartDocument(settings.upperCaseTrackNames);
    PLumoJsonConverter oldConverter(oldDocument->FieldOrder().data(), oldDocument->FieldIdMap());
    QJsonObject root;
    Result oldResult = oldConverter.ParseXdtsUtf8(body, root);
    if (oldResult == Result::Read)
        oldResult = oldConverter.ReadXdtsRoot(root, intoCell, settings, *oldDocument);

    auto newDocument = StartDocument(settings.upperCaseTrackNames);
    PLumoJsonConverter newConverter(newDocument->FieldOrder().data(), newDocument->FieldIdMap());
    PLumoJsonConverter::XdtsBody parsed;
    Result newResult = newConverter.ParseXdtsUtf8(body, parsed);
    if (newResult == Result::Read)
        newResult = newConverter.ReadXdtsRoot(parsed, intoCell, settings, *newDocument);

    QString oldState = State(*oldDocument, {}, true);
    QString newState = State(*newDocument, {}, false);
    if (oldResult == Result::Read) {
        oldState += QStringLiteral("\nleft out %1").arg(oldConverter.LeftOutTrackCount());
        newState += QStringLiteral("\nleft out %1").arg(newConverter.LeftOutTrackCount());
    }
    return Differences(oldResult, newResult, oldState, newState);
}

} // namespace readerdiff
