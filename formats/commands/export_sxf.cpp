/*
 * Exports one field of the current time table as an SXF sheet file. The menu command asks for a
 * path, turns its ACTION or CELL choice into a mode and passes both to the writer, which builds
 * the whole file in memory before saving it. A missing time table is only logged, while open and
 * write failures bring up a message box.
 */
#include "core/base/pmessage_box.h"
#include "core/gui/pfile_dialogs.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "export.h"
#include "file_command_host.h"
#include "formats/sxf_file.h"
#include "import.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "settings/pref_keys.h"

#include <QSaveFile>
#include <QtDebug>

using namespace vask;

namespace application {

namespace {

// SXF export failures share the titles of the XDTS export.
QString FailureTitle(int mode) {
    // TitleKey asks whether the export is for CELL, hence the negation: SxfActionMode gives false
    // and so the ACTION title.
    return Tr(Export::TitleKey(!Import::IsSxfActionMode(mode)));
}

} // namespace

bool Export::ExportSxfFile(const QString& path, int mode, QWidget* parent) {
    FileCommandHost* host = CurrentFileCommandHost();
    // The null test must come first, as the last test reads through host. Rejecting other modes
    // here lets the field choice below treat "not ACTION" as CELL.
    if (host == nullptr || !Import::IsSxfMode(mode) || host->Document().CurrentTimeTableIndex() < 0) {
        qWarning() << "no time table to export";
        return false;
    }
    const QString failure =
        Tr(QStringLiteral("MsgFileOpenErr")) + QLatin1Char('\n') + Tr(QStringLiteral("MsgExportErr"));
    // Written to a temporary file first, so a failed write leaves an older file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ShowMessage(MessageIcon::Critical, FailureTitle(mode), failure, parent);
        return false;
    }
    // Stored once the file opens, so the next export dialog starts from this path even if the
    // write below fails.
    PPrefInfo::Instance().SetLatestPath(LatestPathImportSxf, path);
    const QByteArray bytes =
        WriteSxfFile(host->Document(), Import::IsSxfActionMode(mode) ? ActionFieldId : CellFieldId);
    // A short write skips commit(), and the temporary file is then discarded with the QSaveFile.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        ShowMessage(MessageIcon::Critical, FailureTitle(mode), failure, parent);
        return false;
    }
    return true;
}

bool Export::SelectAndExportSxfFile(bool fromAction, QWidget* parent) {
    const QString caption = Tr(fromAction ? QStringLiteral("MenuSelectAndExportSxfFromAction")
                                          : QStringLiteral("MenuSelectAndExportSxfFromCell"));
    const QString path = GetSaveFileNameInLatestDir(caption, PPrefInfo::Instance().LatestDir(LatestPathImportSxf),
                                                    QString(), {SxfSuffix}, 0, parent);
    if (path.isEmpty()) {
        return false;
    }
    ExportSxfFile(path, fromAction ? Import::SxfActionMode : Import::SxfCellMode, parent);
    return true;
}

} // namespace application
