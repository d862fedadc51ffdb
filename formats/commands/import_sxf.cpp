/*
 * Imports one field of an SXF file into the current time table. The public entries only choose the
 * mode and path; ImportSxfFile does the work. It reads and checks the whole file, has
 * PrepareImportTarget empty the field or add a first table, applies the field and ends with
 * FinishImport, both shared with the XDTS import.
 */
#include "core/base/pmessage_box.h"
#include "core/gui/pfile_dialogs.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "file_command_host.h"
#include "formats/sxf_file.h"
#include "import.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "settings/pref_keys.h"

#include <QFile>
#include <QtDebug>

using namespace vask;

namespace application {

namespace {

const QString SxfFilterTitle = QStringLiteral("STYLOS");

// Any mode but SxfActionMode gives CELL, so the mode has to be checked with IsSxfMode first, as
// ImportSxfFile does.
int SxfFieldOfMode(int mode) {
    return Import::IsSxfActionMode(mode) ? ActionFieldId : CellFieldId;
}

QString SxfImportTitle(int mode) {
    return Import::ImportTitle(mode);
}

} // namespace

bool Import::ImportSxfFile(const QString& path, int mode, QWidget* parent) {
    FileCommandHost* host = CurrentFileCommandHost();
    if (host == nullptr || !Import::IsSxfMode(mode)) {
        qWarning() << "no import host installed";
        return false;
    }
    // One text serves both a file that does not open and one that does not parse.
    const QString failure =
        Tr(QStringLiteral("MsgFileOpenErr")) + QLatin1Char('\n') + Tr(QStringLiteral("MsgImportErr"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(MessageIcon::Critical, SxfImportTitle(mode), failure, parent);
        return false;
    }
    // Remembered as soon as the file opens, even if its content is then refused.
    PPrefInfo::Instance().SetLatestPath(LatestPathImportSxf, path);
    const QByteArray bytes = file.readAll();
    file.close();

    // The whole file is checked before the target is touched.
    const int fieldId = SxfFieldOfMode(mode);
    SxfField field;
    // Last point at which the import can stop with the document unchanged.
    if (!ReadSxfFile(bytes, fieldId, field)) {
        ShowMessage(MessageIcon::Critical, SxfImportTitle(mode), failure, parent);
        return false;
    }
    bool asNewDocument = false;
    int column = 0;
    int frame = 0;
    // Sets asNewDocument when it had to add the table, and notes the view position; FinishImport
    // needs all three.
    PrepareImportTarget(mode, asNewDocument, column, frame);
    // The field is empty by now, so old values do not show through where the file has none.
    ApplySxfField(field, fieldId, PPrefInfo::Instance().BoolValue(AppIsUppercaseTrackNamesInCell), host->Document());
    // The file holds no free texts: the sheet's stay.
    FinishImport(asNewDocument, column, frame, host->Document().FreeKeyTexts());
    // Only a finished import changes the remembered direction.
    PPrefInfo::Instance().SetValue(AppIsImportSxfAction, Import::IsSxfActionMode(mode));
    return true;
}

bool Import::ImportSxfInActionFromOutside(const QString& path, QWidget* parent) {
    return ImportSxfFile(path, SxfActionMode, parent);
}

bool Import::ImportSxfInCellFromOutside(const QString& path, QWidget* parent) {
    return ImportSxfFile(path, SxfCellMode, parent);
}

// Returns true once a path is chosen; a failed import has shown its own box and does not change
// that.
bool Import::SelectAndImportSxfFile(bool inAction, QWidget* parent) {
    const QString caption = Tr(inAction ? QStringLiteral("MenuSelectAndImportSxfInAction")
                                        : QStringLiteral("MenuSelectAndImportSxfInCell"));
    const QString path = GetOpenFileNameInLatestDir(caption, PPrefInfo::Instance().LatestDir(LatestPathImportSxf),
                                                    QString(), SxfFilterTitle, {SxfSuffix}, -1, parent);
    if (path.isEmpty()) {
        return false;
    }
    ImportSxfFile(path, inAction ? SxfActionMode : SxfCellMode, parent);
    return true;
}

} // namespace application
