#pragma once

#include "model/plumo_koma_info.h"
#include "plumo_json_converter.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vask {
class LumoDocument;
class PLumoMemoInfo;
} // namespace vask

namespace application {

// The grid's copy data: cells of one field, or one memo, as the text that goes on the system
// clipboard after its marker line (the caller adds the marker). Any instance of the program
// pastes it back unchanged; the entry and memo objects are the project file's own.
//
// Cell JSON: root {"fieldId", "layers"}; a layer {"frames", "trackNo", "inlineNo"} per run of
// consecutive frames of one display column; a frame {"data": [entry 0], "frame"}; an entry as the
// project file writes it plus "memo" and "attention". Each key is written only when it has
// something to say, so an empty root object is valid copy data of nothing.
class TimeTableCopyData {
public:
    // runs: the selected cells of one field, each a run of consecutive frames of one display
    // column, by column and then by frame (as the grid's engine groups a selection). Runs of
    // another field than the first run's are left out. The JSON text is kept in JsonText().
    void Write(const vask::LumoDocument& document, const QVector<QList<QModelIndex>>& runs, bool notSaveCameraCoord);
    const QString& JsonText() const { return jsonText; }

    // {"memo": {...}} of one memo, indented; used for time-table memos and the header memo.
    static QString MemoToJsonText(const vask::PLumoMemoInfo& memo);

    // The pieces every writer of cell copy data puts together; each writes its keys only when the
    // list below it is not empty.
    static void PutRoot(QJsonObject& root, const QJsonArray& layers, int fieldId);
    static void PutLayer(QJsonObject& layer, const QJsonArray& frames, int track, int inlineIndex);
    static void PutFrame(QJsonObject& frame, const QJsonArray& data, int frameNumber);
    // One entry object: the project file's "id", "values" and "fontColorId" (mode 0), then
    // "memo" when the memo has a layer and "attention" when set.
    static QJsonObject WriteEntry(int fieldId, int id, const QStringList& values, int fontColorId, bool attention,
                                  const vask::PLumoMemoInfo& memo, bool notSaveCameraCoord);

private:
    QJsonObject WriteLayer(const vask::LumoDocument& document, int column, int first, int last,
                           bool notSaveCameraCoord) const;
    QJsonObject WriteFrame(const vask::LumoDocument& document, int column, int frame, int first, int last,
                           bool notSaveCameraCoord) const;

    QString jsonText;
};

// One copied run as a paste writes it: its frame rows (only entry 0 filled), the display column
// relative to the paste's target column and the first row relative to the target frame.
struct PastedLayer {
    QVector<vask::PLumoKomaInfo> komas;
    int columnOffset = 0;
    int frameOffset = 0;
};

// Reads cell copy data against a target cell: which layers land where, clipped to the time table.
// The clipboard is outside input: numbers that do not fit, unknown fields and layers or frames
// that fall outside the table are dropped rather than trusted.
class TimeTablePasteData {
public:
    enum class Result {
        Layers,         // layers holds what to paste (it may still be empty)
        Nothing,        // not copy data for this target: no JSON, no layers, another field or inline
        NotCellNumbers, // ACTION values pasted into CELL that are no drawing numbers
        // Memo pictures larger than this program makes them, or more of them than a project may
        // hold: the same limits as a project file's.
        PicturesTooLarge,
    };
    enum class MemoResult {
        Read,
        NoMemo,          // no JSON, or no memo with a readable picture
        PictureTooLarge, // larger than this program makes a memo of its kind
    };

    // text: the cell JSON without the marker line. skipColumns and skipFrames cut the first
    // layers and frames off the copied block (a block dropped partly left of its field or above
    // the first row). Only Layers leaves anything in layers.
    Result Read(const vask::LumoDocument& document, const QString& text, int targetColumn, int targetFrame,
                int skipColumns, int skipFrames);
    // The memo of memo JSON, its picture bounded as a project file bounds one of its kind;
    // anything but Read leaves memo as it was.
    static MemoResult
    MemoFromJsonText(const QString& text, vask::PLumoMemoInfo& memo,
                     vask::PLumoJsonConverter::MemoKind kind = vask::PLumoJsonConverter::MemoKind::CellMemo);

    QVector<PastedLayer> layers;
};

// Cell copy data of one layer of plain values (track 0, inline 0, every "frame" 0), one frame per
// value; the font colour ids go with the values (the lists are as long as each other).
class CutNoJsonCreator {
public:
    static QString Create(const QStringList& values, const QList<int>& fontColorIds, int fieldId);
};

} // namespace application
