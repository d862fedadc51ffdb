#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class QDataStream;

namespace vask {

class LumoDocument;

// SXF sheet files: a big-endian chunked format that carries the track names and the first cell of
// every frame of one field (ACTION or CELL). These functions convert between the bytes and the
// records; they open no file and show no message.

// Chunk tags, in file order.
enum SxfTag : quint16 {
    SxfHeaderTag = 0xFF01,
    SxfSecondTag = 0xFF02,
    SxfActionTracksTag = 0xFF03,
    SxfCellTracksTag = 0xFF04,
    SxfFifthTag = 0xFF05,
    SxfSixthTag = 0xFF06,
    SxfSeventhTag = 0xFF07,
};

// Cell codes of a track record.
enum SxfCellCode : qint16 {
    SxfEmptyCode = 0,
    SxfTextCode = 1,
    SxfTick1Code = 2,
    SxfTick2Code = 4,
    SxfNullCellCode = 8,
};

// Bytes of text in a cell record.
constexpr int SxfCellTextBytes = 8;
// Characters a read cell text keeps, as a typed cell does.
constexpr int SxfCellTextChars = 5;

// Text in SXF files is Shift_JIS (code page 932), the 8-bit code of the Japanese systems the format
// comes from; ASCII is unchanged. Always this code, whatever the machine's locale, so a file reads
// the same everywhere. Characters Shift_JIS lacks are written as "?".
QByteArray EncodeSxfText(const QString& text);
QString DecodeSxfText(const QByteArray& bytes);
// The encoding of the longest head of text that fits in maxBytes; never splits a character.
QByteArray EncodeSxfTextWithin(const QString& text, int maxBytes);

// One track as read from a file: its name and one cell value per frame (symbol tokens for marks,
// the empty text for an empty cell).
struct SxfTrack {
    QString name;
    QStringList values;
};

// The field read from a file: the frame count and the tracks.
struct SxfField {
    int frameCount = 0;
    QVector<SxfTrack> tracks;
};

// The whole file for field 0 (ACTION) or 4 (CELL) of the document's current time table: that
// field's values go into its own track chunk, the other track chunk gets the same names with empty
// cells. The frames are the table's length (seconds and extra frames) after its head dummy frames;
// each cell is inline 0, entry 0, value 0.
QByteArray WriteSxfFile(const LumoDocument& document, int fieldId);
void WriteSxfHeaderChunk(QDataStream& stream, int frameCount, int trackCount);
void WriteSxfTrackChunk(QDataStream& stream, SxfTag tag, const LumoDocument& document, int fieldId, int frameCount,
                        bool emptyCells);

// Reads the track chunk of field 0 (0xFF03) or 4 (0xFF04) of a whole file. Checks the magic, every
// chunk tag and every length and count against the size of the data, the field's track limit
// (MaxTrackCounts) and the longest time table (MaxTimeTableFrames) before anything is returned.
// False for a damaged or truncated file; field is then left as it was.
bool ReadSxfFile(const QByteArray& bytes, int fieldId, SxfField& field);

// Puts a read field into the document's current time table: its length becomes the file's frame
// count, the field gets exactly the file's tracks (tracks are appended or removed at the end, without renumbering;
// appended ones start with default names in the case of upperCaseCellNames), with the file's names
// and values in inline 0, entry 0, value 0 (cell id 0, font colour 0).
void ApplySxfField(const SxfField& field, int fieldId, bool upperCaseCellNames, LumoDocument& document);

} // namespace vask
