#pragma once

#include "cut_cell_names.h"
#include "model/plumo_memo_info.h"
#include "model/plumo_track_info.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QIODevice;

namespace vask {

class JsonDom;
class JsonObjectView;
class LumoDocument;
class PLumoHeaderInfo;
class PLumoKomaInfo;
struct LumoCellEntry;
class PLumoTimeTableInfo;
class PictureEncodingQueue;
class TimeSheetRecord;
class WalkedBlankRows;

// Turns the document into JSON text and back: project files, XDTS exchange files and, through the
// static entry operations, the cell and memo objects of the clipboard. One instance serves one
// conversion; it never shows a message, it only reports whether the text was JSON.
class PLumoJsonConverter {
public:
    // The conversion modes shared by the writers, the readers and the entry operations.
    enum Mode {
        ProjectMode = 0,        // project file and clipboard
        XdtsFromActionMode = 1, // XDTS written from or read into the ACTION field
        XdtsForCellMode = 2,    // XDTS written for the CELL field
    };

    // How a reader ended. Every refusal leaves the document and the caller's lists as they were.
    enum class ReadResult {
        Read,
        NotJson,
        // An exchange file whose list of time tables is empty.
        NoTimeTable,
        // A memo picture larger than this program makes that kind of memo, or pictures that
        // would take more memory together than a document may.
        PicturesTooLarge,
        // The text, or what it holds, does not fit in memory.
        OutOfMemory,
    };

    // The settings an XDTS import reads with.
    struct XdtsReadSettings {
        int headDummyDefault = 24;
        int footDummyDefault = 24;
        // CELL only: full cell names back to drawing numbers, with this format between track name
        // and number.
        bool convertForCell = false;
        QString cutNameFormat;
        bool importXasNullCell = false;
        bool upperCaseTrackNames = false;
    };

    // Pictures the check of a file decoded and admitted: by where their text lies in the parsed
    // body (valid while that body is), and each distinct picture once, so that a picture the file
    // holds several times is held once.
    struct AdmittedPictures {
        struct Picture {
            QByteArray bytes;
            QSize size;
        };
        QHash<const char*, Picture> bySource;
        QSet<QByteArray> distinct;
    };

    // The kinds of memo, each of whose pictures is bounded by the largest one this program makes
    // for it.
    enum class MemoKind { CellMemo, WhiteBoard, HeaderMemo, CompositeSlip };
    static QSize LargestPicture(MemoKind kind);

    // What the pictures of one file, or of one paste, may take: each by the largest picture this
    // program makes for its kind of memo, all of them together by a budget of decoded pixels. A
    // picture that is refused leaves the budget exceeded; no later one is admitted.
    class PictureBudget {
    public:
        // Whether a picture of this size may be decoded; an invalid maxSize bounds by area only.
        bool Admit(const QSize& size, const QSize& maxSize);
        bool Exceeded() const { return exceeded; }

        // What the check of the file decoded and admitted for the part being read: ReadPicture
        // takes a picture from here rather than decoding it again.
        const AdmittedPictures* admitted = nullptr;

    private:
        qint64 pixels = 0;
        bool exceeded = false;
    };

    static constexpr int NativeVersion = 11;
    // Version handed to the memo and image readers by the clipboard paste.
    static constexpr int ClipboardVersion = 99;

    // A SOUND or CAMERA value found before the first head dummy row, kept until a hyphen on row 0
    // claims it.
    struct PendingCellValue {
        int fieldId = 0;
        int track = 0;
        int inlineIndex = 0;
        int frame = 0;
        int entry = 0;
        int valueIndex = 0;
        QString text;
        int id = 0;
        int fontColorId = 0;
    };

    PLumoJsonConverter(const int fieldOrder[6], const QMap<int, int>& fieldIdMap);
    virtual ~PLumoJsonConverter();

    PLumoJsonConverter(const PLumoJsonConverter&) = delete;
    PLumoJsonConverter& operator=(const PLumoJsonConverter&) = delete;

    // The project JSON (version 11) of `sheets` into `out`. Reads the sheets through const access
    // only, so the live tables keep sharing their storage with their undo snapshots.
    void WriteNativeJson(QString& out, const QList<QColor>& fontColors, bool notSaveCameraCoord,
                         bool notApplyNullCellToClip, const QVector<TimeSheetRecord>& sheets);
    // The same as UTF-8 bytes, as they go to the file.
    void WriteNativeJsonUtf8(QByteArray& out, const QList<QColor>& fontColors, bool notSaveCameraCoord,
                             bool notApplyNullCellToClip, const QVector<TimeSheetRecord>& sheets);
    // The same bytes written to `device` one track at a time, so that neither the whole tree nor the
    // whole text is held at once. False when the device refused a write.
    bool WriteNativeJsonTo(QIODevice& device, const QList<QColor>& fontColors, bool notSaveCameraCoord,
                           bool notApplyNullCellToClip, const QVector<TimeSheetRecord>& sheets);

    // Replaces the whole document with the project JSON `text` of any version. False when the
    // text is no JSON; then neither the document nor `fontColors` is touched. `fontColors` receives
    // the file's font colours when it has them.
    bool ReadNativeJson(const QString& text, int headDummyDefault, int footDummyDefault, bool importXasNullCell,
                        bool upperCaseTrackNames, QList<QColor>& fontColors, LumoDocument& document);
    // The same from the file's bytes, read as UTF-8 the way QString::fromUtf8 reads them (a bad
    // sequence stands for U+FFFD), parsed straight into a flat tape (JsonDom) that the reader walks:
    // no tree is built beside the document. Taken by value and dropped once parsed, so a large file
    // is not held twice. The document is replaced only when the whole file was read; any refusal
    // leaves it and `fontColors` as they were.
    ReadResult ReadNativeJsonUtf8(QByteArray utf8, int headDummyDefault, int footDummyDefault, bool importXasNullCell,
                                  bool upperCaseTrackNames, QList<QColor>& fontColors, LumoDocument& document);

    // For tests: a project's tracks go through the values an exchange file's go through, which
    // must give the same bytes. true restores the writer's own text.
    static void SetProjectTrackTextForTesting(bool straight);

    // --- XDTS exchange files (plumo_json_converter_xdts_write.cpp, _xdts_read.cpp) ---------------
    // One time table with the sheet's free texts: fields 0, 3 and 5.
    void WriteXdtsJson(QString& out, bool notSaveCameraCoord, bool notApplyNullCellToClip,
                       const PLumoTimeTableInfo& table, const QVector<QPair<QString, QString>>& freeTexts);
    // Fields 3, 4 and 5; writeCellAsField0 writes the CELL data as the exchange format's field 0,
    // with full cell names when convertForCell is on.
    void WriteXdtsJsonForCell(QString& out, bool notSaveCameraCoord, bool convertForCell, const QString& cutNameFormat,
                              bool notApplyNullCellToClip, const PLumoTimeTableInfo& table, bool writeCellAsField0,
                              const QVector<QPair<QString, QString>>& freeTexts);
    // The same UTF-8 text written into `device` a track at a time, so that the text of a large
    // table is never held whole; false when a write failed.
    bool WriteXdtsJsonTo(QIODevice& device, bool notSaveCameraCoord, bool notApplyNullCellToClip,
                         const PLumoTimeTableInfo& table, const QVector<QPair<QString, QString>>& freeTexts);
    bool WriteXdtsJsonForCellTo(QIODevice& device, bool notSaveCameraCoord, bool convertForCell,
                                const QString& cutNameFormat, bool notApplyNullCellToClip,
                                const PLumoTimeTableInfo& table, bool writeCellAsField0,
                                const QVector<QPair<QString, QString>>& freeTexts);
    // All six fields, each under its own id, with the entries of the CELL variant
    // (plumo_json_converter_xdts_all_fields.cpp). writeCellAsField0 as above; the CELL data then
    // stands as field 0 in place of ACTION's, which is left out.
    void WriteXdtsJsonAllFields(QString& out, bool notSaveCameraCoord, bool convertForCell,
                                const QString& cutNameFormat, bool notApplyNullCellToClip,
                                const PLumoTimeTableInfo& table, bool writeCellAsField0,
                                const QVector<QPair<QString, QString>>& freeTexts);
    // Read the first time table of an XDTS body into the current time table (which must exist),
    // the file's field 0 into ACTION or into CELL. False when the body is refused (ParseXdtsUtf8);
    // then nothing changes.
    bool ReadTimeTableJson(const QString& text, int headDummyDefault, int footDummyDefault, bool importXasNullCell,
                           bool upperCaseTrackNames, LumoDocument& document);
    bool ReadXdtsJson(const QString& text, int headDummyDefault, int footDummyDefault, bool convertForCell,
                      const QString& cutNameFormat, bool importXasNullCell, bool upperCaseTrackNames,
                      LumoDocument& document);
    // A parsed exchange body; copies share it.
    class XdtsBody {
    public:
        XdtsBody();
        ~XdtsBody();
        XdtsBody(const XdtsBody&);
        XdtsBody& operator=(const XdtsBody&);

    private:
        friend class PLumoJsonConverter;
        std::shared_ptr<const JsonDom> dom;
    };
    // The two steps of an import, so that the command can refuse a file before it prepares the
    // target: the body is parsed straight from its bytes (JsonDom) and checked without touching any
    // document (the bytes are dropped once parsed), then the checked body is read into the current
    // time table. A failed allocation while reading (or pictures beyond the budget in a body that was
    // not checked) puts the table and the sheet's free texts back as they were.
    ReadResult ParseXdtsUtf8(QByteArray utf8, XdtsBody& body);
    ReadResult ReadXdtsRoot(const XdtsBody& body, bool intoCell, const XdtsReadSettings& settings,
                            LumoDocument& document);
    // Tracks of the last time table read that are not in the sheet: how many, and the names of
    // the first ones, in the order of the fields and of the file.
    struct LeftOutTracks {
        static constexpr int KeptNames = 10;
        int count = 0;
        QStringList firstNames;
    };
    // Named beyond the fields' limits (MaxTrackCounts); hidden tracks are not counted.
    LeftOutTracks TracksBeyondLimit() const;
    int LeftOutTrackCount() const;
    // Hidden by their names (IsHiddenTrackName) in the exchange file read last.
    LeftOutTracks HiddenTracks() const;
    // The ACTION and CELL values of the exchange file read last that were cut to the length a cell
    // holds.
    const CutCellNames& CutNames() const { return cutNames; }
    // The time tables the exchange file read last holds, of which the first alone is read, and the
    // name that one gives itself (empty when it gives none).
    struct FileTimeTables {
        int count = 0;
        QString firstName;
    };
    const FileTimeTables& TimeTablesOfFile() const { return fileTimeTables; }
    // The camera marks of the exchange file read last whose kind the sheet does not know, each read
    // as an empty mark: how many, and the names and first frames (the file's numbers, from 0 at the
    // first frame) of the first ones. A name repeated on the frames right after it is one mark.
    struct EmptiedMarks {
        static constexpr int KeptMarks = 10;
        int count = 0;
        QVector<QPair<QString, int>> first;
    };
    const EmptiedMarks& EmptiedCameraMarks() const { return emptiedMarks; }
    // The exchange format hides a track whose name begins with an underscore; an import leaves it
    // out.
    static bool IsHiddenTrackName(const QString& name);

    // --- Entry, memo and image objects (also used by the clipboard) -----------------------------
    static void WriteEntryValues(QJsonObject& entry, int fieldId, int id, const QStringList& values, int fontColorId,
                                 int mode, bool notSaveCameraCoord);
    static QStringList ReadEntryValues(const QJsonObject& entry, int fieldId, int id, int mode);
    // `encodings` as for WriteMemoPicture.
    static void WriteMemo(QJsonObject& target, const PLumoMemoInfo& memo, PictureEncodingQueue* encodings = nullptr);
    // The memo's first layer under `key`: the encoding the layer keeps while its pixels are
    // unchanged, else the pixels encoded. With `encodings` the key holds a stand-in number of it
    // instead, which the project writer replaces by the picture (and `encodings` reports a picture
    // that could not be encoded). Nothing for a memo without layers or a null image.
    static void WriteMemoPicture(QJsonObject& target, const QString& key, const PLumoMemoInfo& memo,
                                 PictureEncodingQueue* encodings = nullptr);
    // The stand-in WriteMemoPicture gives the picture of a memo with layers, or -1 where it writes
    // none.
    static int PictureStandIn(const PLumoMemoInfo& memo, PictureEncodingQueue& encodings);
    // The memo's picture is read only when the budget admits it at the largest size of its kind;
    // without a budget it is a budget of its own. Offsets are bounded by MaxMemoOffset.
    static void ReadMemo(const QJsonObject& source, PLumoMemoInfo& memo, int version, PictureBudget* budget = nullptr,
                         MemoKind kind = MemoKind::CellMemo);
    // Nothing for a null image.
    static void WriteImage(QJsonObject& target, const QString& key, const QImage& image);
    // A layer showing the picture under `key`, decoded when its pixels are first asked for; a null
    // layer for anything that is no PNG, and for a picture the budget does not admit at maxSize
    // (without a budget, one a budget of its own would not admit).
    static PLumoMemoInfo::Layer ReadPicture(const QJsonObject& source, const QString& key, int version,
                                            PictureBudget* budget = nullptr, const QSize& maxSize = QSize());
    // Every memo picture of `sheets` that a save must encode (no kept encoding), in the order the
    // project writer meets them: the sheets' and tables' own memos, then the cell memos table by
    // table. A picture several memos share comes as often as they do.
    static QVector<QImage> PicturesToEncode(const QVector<TimeSheetRecord>& sheets);
    // The same of one time table (its white board, header memo and cells) and of a sheet's header.
    static QVector<QImage> PicturesToEncode(const PLumoTimeTableInfo& table);
    static QVector<QImage> PicturesToEncode(const PLumoHeaderInfo& header);

private:
    // The CELL data written as the exchange format's field 0 (ConvertCellForOutput, a track at a time).
    struct CellAsField0 {
        bool convertForCell = false;
        QString cutNameFormat;
        // The CELL track names of the file's header, by track.
        QVector<QString> names;
    };

    struct WriteOptions {
        int mode = ProjectMode;
        bool notSaveCameraCoord = false;
        bool notApplyNullCellToClip = false;
        // A time table's "fields" holds a stand-in, replaced while the text is written out.
        bool fieldsLater = false;
        // So does its "timeTableHeaders": hundreds of short names are cheaper to write as text than
        // to build as values.
        bool headersLater = false;
        // Set when the CELL field is written as field 0.
        const CellAsField0* cellAsField0 = nullptr;
        // The blank rows the write has walked, when it keeps them (VisitTrackRows).
        WalkedBlankRows* walkedBlankRows = nullptr;
    };

    struct ReadOptions {
        int mode = ProjectMode;
        int headDummyDefault = 24;
        int footDummyDefault = 24;
        bool importXasNullCell = false;
        bool upperCaseTrackNames = false;
        // An exchange file read into CELL: its first field-0 track header names the CELL tracks,
        // and its field-0 tracks, whose values were collected apart, bring no data.
        bool field0AsCell = false;
        // The time table was just added, so its fields have their default shape.
        bool newTable = false;
    };

    static ReadOptions ProjectReadOptions(int headDummyDefault, int footDummyDefault, bool importXasNullCell,
                                          bool upperCaseTrackNames);

    // --- Writer (plumo_json_converter_write.cpp) ----------------------------------------------
    static QVector<int> FieldsOfMode(int mode);
    void WriteFreeTexts(QJsonObject& target, const QVector<QPair<QString, QString>>& texts) const;
    void WriteHeader(QJsonObject& sheet, const PLumoHeaderInfo& header, const QList<QColor>& fontColors) const;
    // A value of a time table that the skeleton holds a stand-in for.
    struct LaterValue {
        const PLumoTimeTableInfo* table = nullptr;
        // Its "timeTableHeaders", else its "fields".
        bool headers = false;
        // For "fields": the first track that may write frames (every one before writes none), as an
        // index into FieldsOfMode and a track.
        int firstFieldIndex = 0;
        int firstTrack = 0;
    };
    // Adds the stand-ins of the record's tables to `later`, in the order the skeleton holds them.
    void WriteTimeTables(QJsonObject& sheet, const TimeSheetRecord& record, const WriteOptions& options,
                         QVector<LaterValue>* later = nullptr) const;
    QJsonObject WriteTimeTable(const PLumoTimeTableInfo& table, const WriteOptions& options) const;
    QJsonObject WriteTimeTable(const PLumoTimeTableInfo& table, const WriteOptions& options, bool writesFields) const;
    void WriteTrackHeaders(QJsonObject& target, const PLumoTimeTableInfo& table, int mode) const;
    void WriteBooks(QJsonObject& target, const PLumoTimeTableInfo& table) const;
    void WriteFields(QJsonObject& target, const PLumoTimeTableInfo& table, const WriteOptions& options) const;
    QJsonObject WriteField(const PLumoTimeTableInfo& table, int fieldId, const WriteOptions& options) const;
    QJsonObject WriteTrack(const PLumoTimeTableInfo& table, int fieldId, int track, const WriteOptions& options) const;
    // Hands every non-empty frame object of the track to `visit` in file order, until it returns
    // false; false when it was stopped.
    bool VisitTrackFrames(const PLumoTimeTableInfo& table, int fieldId, int track, const WriteOptions& options,
                          const std::function<bool(QJsonObject&&)>& visit) const;
    // A row of a track that holds something to write, as VisitTrackRows hands it on.
    struct RowToWrite {
        const PLumoKomaInfo& koma;
        int inlineIndex;
        int entryCount;
        int row;
        int cellReplaceFrame;
    };
    // Hands every row of the track that may write a frame to `visit` in file order, until it returns
    // false; false when it was stopped. Rows found blank go to the options' walkedBlankRows.
    bool VisitTrackRows(const PLumoTimeTableInfo& table, int fieldId, int track, const WriteOptions& options,
                        const std::function<bool(const RowToWrite&)>& visit) const;
    // Appends the project track's object as QJsonDocument::toJson writes it nested `level` times,
    // without the indentation of its first line, straight from its rows; false, and nothing
    // appended, when the track writes no frame.
    bool AppendProjectTrackText(QByteArray& out, const PLumoTimeTableInfo& table, int fieldId, int track,
                                const WriteOptions& options, int level) const;
    // The same for one entry of a frame, its first line indented; false, and nothing appended, when
    // the entry writes nothing.
    struct EntryMarks;
    bool AppendProjectEntryText(QByteArray& out, int fieldId, const LumoCellEntry& cell, const EntryMarks& marks,
                                const WriteOptions& options, int level) const;
    bool TrackWritesFrames(const PLumoTimeTableInfo& table, int fieldId, int track, const WriteOptions& options) const;
    // Whether the table has a "fields" key: some track writes a frame.
    bool TableWritesFields(const PLumoTimeTableInfo& table, const WriteOptions& options) const;
    // Sets `fields` to the first track that writes a frame; false when none does.
    bool FirstTrackWithFrames(const PLumoTimeTableInfo& table, const WriteOptions& options, LaterValue& fields) const;
    // The "fields" array of the table as QJsonDocument::toJson writes it under a key indented
    // `level` times, track by track, from the track `fields` names.
    bool WriteFieldsTo(QIODevice& device, const LaterValue& fields, const WriteOptions& options, int level) const;
    // The project's "timeTableHeaders" array of the table as QJsonDocument::toJson writes it under a
    // key indented `level` times.
    bool WriteTrackHeadersTo(QIODevice& device, const PLumoTimeTableInfo& table, int level) const;
    // Writes `size` bytes of the project's text, each picture stand-in among them replaced by its
    // picture.
    bool WriteWithPictures(QIODevice& device, const char* data, qsizetype size) const;
    QJsonObject WriteFrame(const PLumoTimeTableInfo& table, int fieldId, const RowToWrite& row,
                           const WriteOptions& options) const;
    // The marks an entry of the row writes: they belong to its inline's first entry, and only the
    // project keeps them.
    struct EntryMarks {
        bool attention = false;
        bool cellReplace = false;
        const PLumoMemoInfo* memo = nullptr;
    };
    static EntryMarks MarksOfEntry(const RowToWrite& row, int entry, const WriteOptions& options);
    // The second ACTION entry marks a repeat edit in progress; it is no content of its own.
    static bool IsRepeatEditMark(int fieldId, int id, const QString& first);
    // Whether an entry with this first value and these marks is written at all.
    static bool HasEntryContent(const QString& first, bool attention, bool cellReplace, const PLumoMemoInfo* memo,
                                const WriteOptions& options);
    void WriteEntry(QJsonObject& target, int fieldId, const QStringList& values, int id, int fontColorId,
                    bool attention, bool cellReplace, const PLumoMemoInfo* memo, const WriteOptions& options) const;

    // The reader's steps take the views of a body parsed by JsonDom (JsonObjectView); the entry,
    // memo and picture steps also take the objects of Qt's tree (QJsonObject), which the copy data
    // of the clipboard reads, and which answer alike. The steps are instantiated in the files that
    // define them.

    // The bytes of an image text (base64, hexadecimal for version 1, or an array of numbers).
    template <typename Value>
    static QByteArray ImageBytes(const Value& value, int version);
    template <typename Object>
    static QStringList ReadEntryValuesOf(const Object& entry, int fieldId, int id, int mode);
    template <typename Object>
    static void ReadMemoOf(const Object& source, PLumoMemoInfo& memo, int version, PictureBudget* budget,
                           MemoKind kind);
    template <typename Object>
    static PLumoMemoInfo::Layer ReadPictureOf(const Object& source, const QString& key, int version,
                                              PictureBudget* budget, const QSize& maxSize);
    // The size the picture's header states; invalid when the bytes are no PNG.
    static QSize DeclaredImageSize(const QByteArray& bytes);
    // Whether every memo picture of a project's sheet, or of an exchange file's time table, fits
    // a budget, from the sizes their headers state: a file is refused before any picture is
    // decoded and before anything of the sheet is read (plumo_json_converter_pictures.cpp). The
    // budget goes on from sheet to sheet. `admitted`, when given, receives every picture the budget
    // admitted.
    template <typename Object>
    bool SheetPicturesFit(const Object& sheet, PictureBudget& budget, AdmittedPictures* admitted) const;
    template <typename Object>
    bool XdtsPicturesFit(const Object& root) const;
    // The keys under which a file keeps pictures: a body without them needs no walk.
    static QVector<QByteArray> PictureKeys();
    template <typename Object>
    void TallyTablePictures(const Object& table, bool withTableMemos, PictureBudget& budget,
                            AdmittedPictures* admitted) const;
    template <typename Value>
    void TallyPicture(const Value& value, const QSize& maxSize, PictureBudget& budget,
                      AdmittedPictures* admitted) const;

    // --- Reader (plumo_json_converter_read.cpp) -----------------------------------------------
    // ReadEntryValues with the entry's "values" already looked up. `cutFrom`, when given, receives
    // the value index and the text as read of every ACTION or CELL value that was cut.
    using CutTexts = QVector<QPair<int, QString>>;
    template <typename Object, typename Value>
    static QStringList ReadEntryValuesOf(const Object& entry, const Value& valuesValue, int fieldId, int id, int mode,
                                         CutTexts* cutFrom = nullptr);
    // Takes the file's format version from its root, when it states one.
    template <typename Object>
    void ReadVersion(const Object& root);
    // Everything of a parsed project into a document, which is reset first; each sheet's pictures
    // are checked before it is read.
    ReadResult ReadSheets(JsonDom& json, bool picturesSeen, const ReadOptions& options, QList<QColor>& fontColors,
                          LumoDocument& document);
    // One sheet (or the root of a file from before combined cuts), its pictures checked first.
    template <typename Object>
    bool ReadSheet(const Object& sheet, bool picturesSeen, PictureBudget& tally, const ReadOptions& options,
                   QList<QColor>& fontColors, LumoDocument& document);
    // A parsed project into the document, read beside it and handed over only when the whole file
    // was read.
    ReadResult ReadProjectRoot(JsonDom& json, bool picturesSeen, const ReadOptions& options, QList<QColor>& fontColors,
                               LumoDocument& document);
    template <typename Object>
    void ReadFreeTexts(const Object& sheet, LumoDocument& document) const;
    template <typename Object>
    void ReadHeader(const Object& sheet, QList<QColor>& fontColors, LumoDocument& document);
    template <typename Object>
    void ReadTimeTables(const Object& sheet, const ReadOptions& options, LumoDocument& document);
    template <typename Object>
    void ReadTimeTable(const Object& json, const ReadOptions& options, LumoDocument& document);
    template <typename Object>
    QMap<int, QList<int>> ReadTrackHeaders(const Object& json, const ReadOptions& options, LumoDocument& document);
    template <typename Object>
    void ReadFields(const Object& json, const ReadOptions& options, const QMap<int, QList<int>>& trackMap,
                    LumoDocument& document);
    void ExtendDummyFrames(int frame, LumoDocument& document) const;
    template <typename Object>
    void ReadEntry(const Object& entry, int fieldId, int track, int frame, const ReadOptions& options,
                   LumoDocument& document);
    static bool FindEntrySlot(int fieldId, int id, int& inlineIndex, int& entry);
    template <typename Object>
    void ReadBooks(const Object& json, LumoDocument& document) const;
    void FixOldCellSymbols(LumoDocument& document) const;
    bool IsReadableField(int fieldId) const;

    // --- XDTS (plumo_json_converter_xdts_*.cpp) -------------------------------------------------
    // The CELL values of an XDTS file, one map from frame to value per name of its CELL header.
    struct CollectedCellValues {
        QVector<QString> names;
        QVector<QMap<int, QString>> framesByName;
    };
    void ConvertCellForOutput(QJsonObject& timeTable, bool convertForCell, const QString& cutNameFormat) const;
    // One CELL track object as ConvertCellForOutput rewrites it under field 0; empty when none of its
    // frames is left.
    static QJsonObject CellTrackAsField0(QJsonObject track, const QString& name, bool convertForCell,
                                         const QString& cutNameFormat);
    // Whether the track writes a frame into the file, after the conversion to field 0 when it is on.
    bool TrackWritesXdtsFrames(const PLumoTimeTableInfo& table, int fieldId, int track,
                               const WriteOptions& options) const;
    // The track's object as the file holds it, after the conversion to field 0 when it is on; empty
    // when the track writes nothing.
    QJsonObject WriteFileTrack(const PLumoTimeTableInfo& table, int fieldId, int track,
                               const WriteOptions& options) const;
    // The file of one variant; `cellAsField0`, when given, receives the CELL names of the header.
    bool WriteXdtsTo(QIODevice& device, const PLumoTimeTableInfo& table, WriteOptions options,
                     CellAsField0* cellAsField0, const QVector<QPair<QString, QString>>& freeTexts);
    // Writes `skeleton` with each value of `later` in place of its stand-in, in order; false when a
    // write failed.
    bool WriteSkeletonTo(QIODevice& device, const QByteArray& skeleton, const QVector<LaterValue>& later,
                         const WriteOptions& options) const;
    static QVector<QString> HeaderNames(const QJsonObject& timeTable, int fieldId);
    template <typename Object>
    void ReadXdtsTimeTable(const Object& root, const ReadOptions& options, LumoDocument& document);
    template <typename Object>
    void CollectCellValues(const Object& root, CollectedCellValues& collected, const ReadOptions& options,
                           bool convertForCell, const QString& cutNameFormat, const LumoDocument& document) const;
    // The refusals of a parsed exchange body that need no document.
    template <typename Object>
    ReadResult CheckXdtsRoot(const Object& root, bool picturesSeen);
    template <typename Object>
    ReadResult ReadXdtsObject(const Object& root, bool intoCell, const XdtsReadSettings& settings,
                              LumoDocument& document);
    void WriteCollectedCellValues(const CollectedCellValues& collected, LumoDocument& document) const;

    // The key under which an object keeps its time tables, track headers or fields, older
    // spellings first.
    static QString TrackHeadersKey(const QJsonObject& json);
    static QString FieldsKey(const QJsonObject& json);
    static QString TimeTablesKey(const JsonObjectView& json);
    static QString TrackHeadersKey(const JsonObjectView& json);
    static QString FieldsKey(const JsonObjectView& json);

    // Format version of the text being read; 0 until its "version" is seen.
    int version = 0;
    // Kept as the document handed it over; no conversion consults it.
    int fieldOrder[6];
    QMap<int, int> fieldIdMap;
    QList<PendingCellValue> pendingValues;
    // By field, the tracks the last time table read named beyond the field's limit, and those it
    // hid by their names.
    QMap<int, LeftOutTracks> leftOutTracks;
    QMap<int, LeftOutTracks> hiddenTracks;
    CutCellNames cutNames;
    FileTimeTables fileTimeTables;
    EmptiedMarks emptiedMarks;
    // By CAMERA track, the last mark left empty and the frame it was last seen on.
    QHash<int, QPair<QString, int>> lastEmptiedMark;
    void NoteEmptiedMark(int track, int frame, const QString& name);
    // The track names of the time table read last, by field and position, with the bytes they were
    // read from: the tables of a file mostly repeat them, and then share one string.
    struct ReadTrackName {
        std::string utf8;
        bool isString = false;
        QString text;
    };
    std::array<QVector<ReadTrackName>, 6> lastTrackNames;
    // By field, the blank tracks the track headers of the last new time table made, and its row
    // count: a new table of the same rows and names takes them as they are, sharing their storage.
    struct ShapedTracks {
        int rows = -1;
        QVector<PLumoTrackInfo> tracks;
    };
    std::array<ShapedTracks, 6> lastShapedTracks;
    // A track name of the file, shared with the one read at the same place before when equal.
    template <typename Value>
    QString TrackNameOf(const Value& value, int fieldId, int position);
    // The pictures of the file being read.
    PictureBudget pictureBudget;
    // Where a hyphen on row 0 looks for its value: the slot's oldest kept value, by its index in
    // pendingValues, so that a file of many kept values and many hyphens reads in linear time.
    struct PendingSlot {
        int fieldId;
        int track;
        int inlineIndex;
        int entry;
        int valueIndex;
        int id;
        int fontColorId;
        bool operator==(const PendingSlot& other) const;
    };
    friend uint qHash(const PendingSlot& slot, uint seed);
    QHash<PendingSlot, int> oldestPendingOfSlot;
    // The pictures of the project being written, encoded beside the writer.
    std::unique_ptr<PictureEncodingQueue> encodings;
};

} // namespace vask
