/*
 * Reads a remap file and puts its values into the grid's current track by way of the system
 * clipboard. SelectAndImportRemapFile checks the selection and asks for a path; ImportRemapFile
 * then loads, parses, sets the length if asked, pastes and commits. The text is parsed before the
 * document is touched, so a bad line changes nothing in it. PasteValuesViaClipboard leaves the
 * commit to its caller.
 */
#include "core/base/pmessage_box.h"
#include "core/files/ptext_file.h"
#include "core/gui/pfile_dialogs.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "file_command_host.h"
#include "formats/remap_file.h"
#include "import.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "settings/pref_keys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtDebug>

using namespace vask;

namespace application {

namespace {

const QString RemapTitleKey = QStringLiteral("MenuSelectAndImportRemap");
const QString RemapFilterTitle = QStringLiteral("REMAP");

} // namespace

Import::~Import() = default;

// Shows the box itself when the selection does not fit, so callers just return.
bool Import::CheckSelectionInActionOrCell(QWidget* parent) {
    FileCommandHost* host = CurrentFileCommandHost();
    if (host == nullptr) {
        qWarning() << "no import host installed";
        return false;
    }
    if (host->IsSingleMainColumnSelection()) {
        return true;
    }
    ShowMessage(MessageIcon::Warning, Tr(RemapTitleKey), Tr(QStringLiteral("MsgSelectActionOrCel")), parent);
    return false;
}

bool Import::SelectAndImportRemapFile(bool withDuration, QWidget* parent) {
    // Asked before the file dialog, so the user does not choose a file that has no track to go to.
    if (!CheckSelectionInActionOrCell(parent)) {
        return false;
    }
    const QString path =
        GetOpenFileNameInLatestDir(Tr(RemapTitleKey), PPrefInfo::Instance().LatestDir(LatestPathImportRemap), QString(),
                                   RemapFilterTitle, {RemapSuffix}, -1, parent);
    if (path.isEmpty()) {
        return false;
    }
    // The result is dropped on purpose of the return value: true stands for a chosen path even if
    // the import then fails.
    ImportRemapFile(path, withDuration, parent);
    return true;
}

bool Import::ImportRemapFile(const QString& path, bool withDuration, QWidget* parent) {
    FileCommandHost* host = CurrentFileCommandHost();
    if (host == nullptr) {
        qWarning() << "no import host installed";
        return false;
    }
    QString text;
    if (!LoadTextFile(path, QString(), RemapTitleKey, text, parent)) {
        return false;
    }
    // Remembered once the file has loaded, even if its content is refused below.
    PPrefInfo::Instance().SetLatestPath(LatestPathImportRemap, path);

    LumoDocument& document = host->Document();
    int column = 0;
    int frame = 0;
    // CurrentCell fills column and frame. Only column is used: the paste starts at the first
    // frame, wherever the current cell is.
    if (document.CurrentTimeTableIndex() < 0 || !host->CurrentCell(column, frame) || column < 0 ||
        column >= document.ColumnCount()) {
        return false;
    }
    // The field of the target column goes to the parser, so the same text is read for the field it
    // will land in.
    const RemapParseResult result = ParseRemapText(text, document.ColumnAt(column).fieldId);
    if (result.status == RemapParseResult::BadLine) {
        ShowRemapLineError(result.lineNumber, result.line, parent);
        return false;
    }
    if (result.status == RemapParseResult::NoEntries) {
        return false;
    }
    const int count = result.frameValues.size();
    // The length comes first, so values past the old end are not dropped by the paste.
    if (withDuration) {
        // Splits the count into seconds and leftover frames: at 24 frames per second, 100 values
        // would give 4 and 4.
        document.SetDuration(count / FramesPerSecond, count % FramesPerSecond);
    }
    // The head dummy rows come before the first frame, so with 2 of them the paste starts at row
    // 2.
    const int head = document.HeadDummyKomas(PPrefInfo::Instance().IntValue(AppDefaultHeadDummyKomasNum));
    PasteValuesViaClipboard(result.frameValues, column, head);
    // Commits once, after both the new length and the pasted values.
    host->CommitEdit();
    return true;
}

void Import::ShowRemapLineError(int lineNumber, const QString& line, QWidget* parent) {
    const QString text = Tr(QStringLiteral("MsgIllegalData")) + QLatin1Char('\n') + Tr(QStringLiteral("MsgImportErr")) +
                         QStringLiteral("\n\nLine ") + QString::number(lineNumber) + QStringLiteral(" : ") + line;
    ShowMessage(MessageIcon::Critical, Tr(RemapTitleKey), text, parent);
}

// Returns false before the clipboard is touched when there is no host or the column is out of
// range.
bool Import::PasteValuesViaClipboard(const QStringList& values, int column, int row) {
    FileCommandHost* host = CurrentFileCommandHost();
    if (host == nullptr || column < 0 || column >= host->Document().ColumnCount()) {
        return false;
    }
    const PPrefInfo& prefs = PPrefInfo::Instance();
    const QString text =
        ValuesCopyDataText(values, host->Document().ColumnAt(column), prefs.IntValue(AppTimeTableFontColorId),
                           prefs.BoolValue(AppIsNotSaveCameraCoord));
    // Must come before PasteAt, which takes its data from the clipboard.
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    host->PasteAt(column, row);
    return true;
}

} // namespace application
