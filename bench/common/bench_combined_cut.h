#pragma once

#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"

#include <QString>

// The combined cut the drawing counts are measured on: 10 sheets of one time table each, 26 ACTION
// layers (A to Z) of 60 seconds with 24 head and foot dummy frames. Key drawings every eight
// frames, in-betweens on twos between them, now and then a second tick; the keys come back (so runs
// recur, also backwards) and differ a little from layer to layer and sheet to sheet.
namespace benchcut {

constexpr int Sheets = 10;
constexpr int Layers = 26;
constexpr int Seconds = 60;
constexpr int Head = 24;

inline QString CellAt(int sheet, int layer, int frame) {
    if (frame % 8 == 0) {
        const int key = frame / 8 % 12;
        return QString::number((key < 6 ? key : 12 - key) + 1 + (sheet + layer) % 3);
    }
    if (frame % 2 == 1)
        return QString();
    return frame % 48 == 22 ? vask::Tick2Token : vask::Tick1Token;
}

// Replaces the document's sheets with the cut; the first sheet is current.
inline void FillCombinedCut(vask::LumoDocument& document) {
    document.Reset();
    for (int sheet = 0; sheet < Sheets; ++sheet) {
        if (sheet > 0)
            document.AppendTimeSheet();
        document.SetCurrentTimeSheetIndex(sheet);
        document.AddTimeTable(QStringLiteral("t"), 0, -1, Head, Head, false);
        document.SetCurrentTimeTableIndex(0);
        document.SetDuration(Seconds, 0);
        while (document.TrackCount(vask::ActionFieldId) < Layers)
            document.InsertTrack(vask::ActionFieldId, document.TrackCount(vask::ActionFieldId), false, false);
        for (int layer = 0; layer < Layers; ++layer) {
            document.SetTrackName(vask::ActionFieldId, layer, QString(QChar('A' + layer)));
            for (int frame = 0; frame < Seconds * vask::FramesPerSecond; ++frame) {
                const QString value = CellAt(sheet, layer, frame);
                if (!value.isEmpty())
                    document.SetCellValue(vask::ActionFieldId, layer, 0, Head + frame, 0, 0, value, 0, 0);
            }
        }
    }
    document.SetCurrentTimeSheetIndex(0);
}

} // namespace benchcut
