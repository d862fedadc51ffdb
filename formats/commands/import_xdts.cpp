/*
 * Imports XDTS files and holds the frame that the SXF import uses too. Data goes from the file's
 * bytes to a parsed body, then through the converter into the document. ImportXdts parses first,
 * lets PrepareImportTarget empty the fields, reads the body in, and calls FinishImport to reload
 * the views and commit. The converter also collects what it could not take over, which is told to
 * the user at the end. The other entries only choose path, mode and whether the path is
 * remembered.
 */
#include "core/base/pmessage_box.h"
#include "core/files/ptext_file.h"
#include "core/gui/pfile_dialogs.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "file_command_host.h"
#include "formats/json_body.h"
#include "formats/plumo_json_converter.h"
#include "import.h"
#include "model/exchange_path.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_time_table_info.h"
#include "name_list.h"
#include "settings/pref_keys.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QSharedPointer>
#include <QtDebug>

#include <utility>

using namespace vask;
using ReadResult = vask::PLumoJsonConverter::ReadResult;

namespace application {

namespace {

const QString XdtsFilterTitle = QStringLiteral("XDTS");
// The name of a first time table; the text reads "sheet" in both languages.
const QString FirstTableNameKey = QStringLiteral("Sheet");

// The fields an import of the mode replaces, in the order they are cleared.
QVector<int> FieldsOfImportMode(int mode) {
    // SOUND and CAMERA are replaced by both XDTS modes, while an SXF import touches a single
    // field. An unknown mode gives an empty list, so nothing is cleared.
    switch (mode) {
    case Import::XdtsActionMode:
        return {SoundFieldId, CameraFieldId, ActionFieldId};
    case Import::XdtsCellMode:
        return {SoundFieldId, CameraFieldId, CellFieldId};
    case Import::SxfActionMode:
        return {ActionFieldId};
    case Import::SxfCellMode:
        return {CellFieldId};
    default:
        return {};
    }
}

// Shows the absolute path, so the user can find a file that was not picked in a dialog, such as
// the exchange file.
void WarnAboutFile(const QString& title, const QString& messageKey, const QString& path, QWidget* parent) {
    ShowMessage(MessageIcon::Warning, title,
                Tr(messageKey) + QStringLiteral("\n\n") + QFileInfo(path).absoluteFilePath(), parent);
}

// The import went through; the user learns, in one box, what of the file is not in the sheet (the
// time tables after the first, hidden layers, layers beyond the limit, camera marks of unknown
// kinds) and which drawings lost their names.
void TellWhatWasLeftOut(const PLumoJsonConverter& converter, int mode, const QString& path, QWidget* parent) {
    // Each kind of loss adds a paragraph, and all of them go into a single box.
    QStringList paragraphs;
    const PLumoJsonConverter::FileTimeTables& tables = converter.TimeTablesOfFile();
    // The count takes in the imported table: a file with 3 tables reports 3, though 2 were left
    // out.
    if (tables.count > 1) {
        paragraphs
            << (tables.firstName.isEmpty()
                    ? Tr(QStringLiteral("MsgUnnamedTimeTablesLeftOut")).arg(QString::number(tables.count))
                    : Tr(QStringLiteral("MsgTimeTablesLeftOut")).arg(QString::number(tables.count), tables.firstName));
    }
    const PLumoJsonConverter::LeftOutTracks hidden = converter.HiddenTracks();
    if (hidden.count > 0) {
        // The list holds only the first names, so the full count goes along with it.
        paragraphs << Tr(QStringLiteral("MsgHiddenTracksLeftOut"))
                          .arg(QString::number(hidden.count), NameList(hidden.firstNames, hidden.count));
    }
    const PLumoJsonConverter::LeftOutTracks beyond = converter.TracksBeyondLimit();
    if (beyond.count > 0) {
        paragraphs << Tr(QStringLiteral("MsgTracksLeftOut"))
                          .arg(QString::number(beyond.count), NameList(beyond.firstNames, beyond.count),
                               QString::number(MaxTrackCounts.value(ActionFieldId)),
                               QString::number(MaxTrackCounts.value(SoundFieldId)));
    }
    const PLumoJsonConverter::EmptiedMarks& marks = converter.EmptiedCameraMarks();
    if (marks.count > 0) {
        QStringList named;
        // marks.first is the list of the first marks, each a name with its frame counted from 0: a
        // stored 0 is shown as frame 1.
        for (const auto& mark : marks.first) {
            // The frame as the grid counts it, from 1 at the first frame.
            named << Tr(QStringLiteral("MsgNameAtFrame")).arg(mark.first, QString::number(mark.second + 1));
        }
        paragraphs << Tr(QStringLiteral("MsgCameraMarksLeftEmpty"))
                          .arg(QString::number(marks.count), NameList(named, marks.count));
    }
    // Names are cut to ReadCellNameLength. If that were 3, "abcd" alone would become "abc", a
    // plain cut; with "abce" beside it both become "abc", a merge.
    const CutCellNames& cut = converter.CutNames();
    if (cut.CutCount() > 0) {
        const CutCellNames::Example example = cut.FirstExample();
        const QString length = QString::number(ReadCellNameLength);
        // A merge is the graver loss, as different drawings then share a name, so its message is
        // chosen as soon as one merge is found.
        QString text = cut.MergedNameCount() > 0
                           ? Tr(QStringLiteral("MsgCellNamesMerged"))
                                 .arg(length, QString::number(cut.CutCount()), QString::number(cut.MergedNameCount()),
                                      QString::number(cut.MergedIntoCount()), NameList(example.read, example.readCount),
                                      example.kept)
                           : Tr(QStringLiteral("MsgCellNamesCut"))
                                 .arg(length, QString::number(cut.CutCount()), example.read.value(0), example.kept);
        // Names cut on the way into ACTION are, most often, a file meant for CELL.
        if (mode == Import::XdtsActionMode)
            text += QLatin1Char('\n') + Tr(QStringLiteral("MsgImportIntoCellHint"));
        paragraphs << text;
    }
    // Tested before the path is added; after that the list would never be empty.
    if (paragraphs.isEmpty())
        return;
    paragraphs << QFileInfo(path).absoluteFilePath();
    ShowMessage(MessageIcon::Warning, Import::ImportTitle(mode), paragraphs.join(QStringLiteral("\n\n")), parent);
}

} // namespace

// Used both as a key, by the file loader, and as text through ImportTitle. An unknown mode gives
// an empty key.
QString Import::ImportTitleKey(int mode) {
    switch (mode) {
    case XdtsActionMode:
        return QStringLiteral("MenuSelectAndImportInAction");
    case XdtsCellMode:
        return QStringLiteral("MenuSelectAndImportInCell");
    case SxfActionMode:
        return QStringLiteral("MenuSelectAndImportSxfInAction");
    case SxfCellMode:
        return QStringLiteral("MenuSelectAndImportSxfInCell");
    default:
        return QString();
    }
}

QString Import::ImportTitle(int mode) {
    return Tr(ImportTitleKey(mode));
}

// Must follow the checks on the file, since it empties the fields. It does not commit: the
// clearing becomes part of the edit that FinishImport commits.
void Import::PrepareImportTarget(int mode, bool& asNewDocument, int& column, int& frame) {
    FileCommandHost* host = CurrentFileCommandHost();
    if (host == nullptr)
        return;
    LumoDocument& document = host->Document();
    const PPrefInfo& prefs = PPrefInfo::Instance();
    if (document.TimeTableCount() > 0) {
        // Only inline 0, entry 0 is the imported content; other inlines and entries keep theirs.
        const int rowCount = document.RowCount();
        // Only values are emptied here; no track or row is removed.
        for (int fieldId : FieldsOfImportMode(mode)) {
            const int trackCount = document.TrackCount(fieldId);
            for (int track = 0; track < trackCount; ++track) {
                for (int row = 0; row < rowCount; ++row) {
                    // A cell keeps several values by index, and each is emptied so that none of
                    // the old ones stays beside an imported one.
                    for (int valueIndex = 0; valueIndex < 10; ++valueIndex)
                        document.SetCellValue(fieldId, track, 0, row, 0, valueIndex, QString(""), 0, 0);
                }
            }
        }
    } else {
        // No table exists yet: the shell is switched on, the table added and made current, and
        // only then does its tab appear. Table and tab are both the first, hence index 0 for each.
        host->SetTimeTableEnabled(true);
        const QString name = Tr(FirstTableNameKey) + QLatin1Char('1');
        document.AddTimeTable(name, 0, -1, prefs.IntValue(AppDefaultHeadDummyKomasNum),
                              prefs.IntValue(AppDefaultFootDummyKomasNum),
                              prefs.BoolValue(AppIsUppercaseTrackNamesInCell));
        document.SetCurrentTimeTableIndex(0);
        host->AppendSheetTab(name);
        host->SetCurrentTab(0);
        // Set only here. With a table present the caller's own value stays, so a caller may ask
        // for a new document itself.
        asNewDocument = true;
    }
    column = 0;
    frame = 0;
    // Taken before the new content goes in, so that FinishImport can return to the same place.
    host->TopLeftCell(column, frame);
}

// Call it once the content is in the document, with the values PrepareImportTarget gave. A failed
// import must not reach it, as it commits.
void Import::FinishImport(bool asNewDocument, int column, int frame, const LumoDocument::FreeTexts& freeTextsBefore) {
    FileCommandHost* host = CurrentFileCommandHost();
    if (host == nullptr)
        return;
    LumoDocument& document = host->Document();
    // Set before the reload, so the document already holds the position when the grid is rebuilt.
    document.SetViewPosition(column, frame);
    host->ReloadTimeTable();
    host->RefreshWhiteBoard();
    // The tab takes its text from the document again, in case the import changed the table's name.
    host->SetCurrentTabText(document.TimeTableName());
    if (asNewDocument) {
        // freeTextsBefore goes unused on this path: there is no edit to undo.
        document.ClearTimeTableUndo();
        document.SetModified(false);
    } else {
        // This one commit covers the clearing and the imported values together.
        host->CommitImport(freeTextsBefore);
        document.SetModified(true);
    }
    host->RebuildHeader();
}

// Has two stages. Up to PrepareImportTarget a plain return leaves the document as it was; after
// it, a failure has to put the old table and free texts back. asNewDocument is a copy, so the
// caller does not learn if it was turned on here.
bool Import::ImportXdts(const QString& path, bool asNewDocument, bool intoCell, QWidget* parent) {
    FileCommandHost* host = CurrentFileCommandHost();
    if (host == nullptr) {
        qWarning() << "no import host installed";
        return false;
    }
    const int mode = intoCell ? XdtsCellMode : XdtsActionMode;
    QByteArray bytes;
    // JsonBodyPieceCheck lets the loader refuse a body while still reading it. Failed and Refused
    // are kept apart: Failed returns at once, Refused goes on to the warning below.
    const TextFileBytes read =
        LoadTextFileBytesChecked(path, XdtsHeaderLine, ImportTitleKey(mode), bytes, JsonBodyPieceCheck(), parent);
    if (read == TextFileBytes::Failed)
        return false;
    LumoDocument& document = host->Document();
    // Lives until the end of the import, because TellWhatWasLeftOut asks this same object what was
    // lost.
    PLumoJsonConverter converter(document.FieldOrder().data(), document.FieldIdMap());
    // Carries the parsed content to ReadXdtsRoot. The parser takes bytes over by move, so bytes
    // must not be used after that call.
    PLumoJsonConverter::XdtsBody body;
    // Parsed and checked before the target is prepared: a refused file must not empty the fields.
    // A body refused while it was read is refused as the parser refuses it.
    const ReadResult parsed =
        read == TextFileBytes::Refused ? ReadResult::NotJson : converter.ParseXdtsUtf8(std::move(bytes), body);
    // A file without a time table gets the format message; any other failure, a refused body
    // included, gets the import message.
    if (parsed != ReadResult::Read) {
        WarnAboutFile(ImportTitle(mode),
                      parsed == ReadResult::NoTimeTable ? QStringLiteral("MsgFormatErr")
                                                        : QStringLiteral("MsgImportErr"),
                      path, parent);
        return false;
    }

    // What a failed allocation while reading puts back: the table as it was before it was
    // prepared, and the sheet's free texts, which the import's undo gives back too.
    const int tableIndex = document.CurrentTimeTableIndex();
    // Copies the table itself, not the pointer to it, since the next steps empty the live one.
    // With no current table it stays null.
    const QSharedPointer<PLumoTimeTableInfo> before =
        tableIndex >= 0 ? QSharedPointer<PLumoTimeTableInfo>::create(*document.TimeTableAt(tableIndex))
                        : QSharedPointer<PLumoTimeTableInfo>();
    // Has to be taken before ReadXdtsRoot, which may replace the free texts.
    const LumoDocument::FreeTexts freeTextsBefore = document.FreeKeyTexts();

    int column = 0;
    int frame = 0;
    PrepareImportTarget(mode, asNewDocument, column, frame);
    const PPrefInfo& prefs = PPrefInfo::Instance();
    PLumoJsonConverter::XdtsReadSettings settings;
    // These are the same two defaults a newly added first table is made with.
    settings.headDummyDefault = prefs.IntValue(AppDefaultHeadDummyKomasNum);
    settings.footDummyDefault = prefs.IntValue(AppDefaultFootDummyKomasNum);
    // The CELL export uses the same two preferences, so a file written with them is read back
    // under the same settings as long as they are unchanged.
    settings.convertForCell = prefs.BoolValue(AppIsXdtsForCellConvert);
    settings.cutNameFormat = prefs.StringValue(AppXdtsForCellCutNameFormat);
    settings.importXasNullCell = prefs.BoolValue(AppIsImportXasNullCell);
    settings.upperCaseTrackNames = prefs.BoolValue(AppIsUppercaseTrackNamesInCell);
    if (converter.ReadXdtsRoot(body, intoCell, settings, document) != ReadResult::Read) {
        // Restored before the box opens, so the document is whole again while the user reads it.
        document.ReplaceCurrentTimeTable(before);
        document.SetFreeKeyTexts(freeTextsBefore);
        WarnAboutFile(ImportTitle(mode), QStringLiteral("MsgImportErr"), path, parent);
        return false;
    }
    FinishImport(asNewDocument, column, frame, freeTextsBefore);
    // Told after the commit: the losses are a notice, and the import still returns true.
    TellWhatWasLeftOut(converter, mode, path, parent);
    return true;
}

// Turns inAction into intoCell, its opposite, and remembers the path only after a successful
// import.
bool Import::ImportXdtsFile(const QString& path, bool asNewDocument, bool inAction, bool rememberPath,
                            QWidget* parent) {
    const bool imported = ImportXdts(path, asNewDocument, !inAction, parent);
    if (imported && rememberPath)
        PPrefInfo::Instance().SetLatestPath(LatestPathImport, path);
    return imported;
}

// Starts in the folder last used by an XDTS import or export, as both store LatestPathImport.
bool Import::SelectAndImportXdtsFile(bool inAction, QWidget* parent) {
    const QString path = GetOpenFileNameInLatestDir(ImportTitle(inAction ? XdtsActionMode : XdtsCellMode),
                                                    PPrefInfo::Instance().LatestDir(LatestPathImport), QString(),
                                                    XdtsFilterTitle, {XdtsSuffix}, -1, parent);
    if (path.isEmpty())
        return false;
    // Passes false for asNewDocument; PrepareImportTarget still turns it on when the sheet has no
    // table.
    return ImportXdtsFile(path, false, inAction, true, parent);
}

// The exchange path is not remembered, so the folder offered in the dialogs stays the one the user
// chose. The field is decided by the preference at the time of this call, not by what was
// exported.
bool Import::ImportFromClipStudio(QWidget* parent) {
    return ImportXdtsFile(ExchangeXdtsPath(), false, PPrefInfo::Instance().BoolValue(AppIsImportAction), false, parent);
}

} // namespace application
