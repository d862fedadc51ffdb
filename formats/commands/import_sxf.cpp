#include "core/base/pmessage_box.h"
#include "core/gui/pfile_dialogs.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "file_command_host.h"
#include "formats/sxf_file.h"
#include "import.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QFile>
#include <QSaveFile>
#include <QtDebug>

using namespace vask;

namespace application {

namespace {

const QString LatestPathImportSxf = QStringLiteral("LatestPathImportSxf");
const QString IsImportSxfActionKey = QStringLiteral("AppIsImportSxfAction");
const QString UppercaseTrackNamesKey = QStringLiteral("AppIsUppercaseTrackNamesInCell");
const QString SxfFilterTitle = QStringLiteral("STYLOS");

bool IsActionMode(int mode) {
    return mode == Import::SxfActionMode;
}

int SxfFieldOfMode(int mode) {
    return IsActionMode(mode) ? ActionFieldId : CellFieldId;
}

QString SxfImportTitle(int mode) {
    return Import::ImportTitle(mode);
}

// SXF export failures share the titles of the XDTS export.
QString SxfExportFailureTitle(int mode) {
    return Tr(Import::ExportTitleKey(!IsActionMode(mode)));
}

bool IsSxfMode(int mode) {
    return mode == Import::SxfActionMode || mode == Import::SxfCellMode;
}

} // namespace

bool Import::ExportSxfFile(const QString& path, int mode, QWidget* parent) {
    FileCommandHost* host = CurrentFileCommandHost();
    if (host == nullptr || !IsSxfMode(mode) || host->Document().CurrentTimeTableIndex() < 0) {
        qWarning() << "no time table to export";
        return false;
    }
    const QString failure =
        Tr(QStringLiteral("MsgFileOpenErr")) + QLatin1Char('\n') + Tr(QStringLiteral("MsgExportErr"));
    // Written to a temporary file first, so a failed write leaves an older file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ShowMessage(MessageIcon::Critical, SxfExportFailureTitle(mode), failure, parent);
        return false;
    }
    PPrefInfo::Instance().SetLatestPath(LatestPathImportSxf, path);
    const QByteArray bytes = WriteSxfFile(host->Document(), SxfFieldOfMode(mode));
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        ShowMessage(MessageIcon::Critical, SxfExportFailureTitle(mode), failure, parent);
        return false;
    }
    return true;
}

bool Import::ImportSxfFile(const QString& path, int mode, QWidget* parent) {
    FileCommandHost* host = CurrentFileCommandHost();
    if (host == nullptr || !IsSxfMode(mode)) {
        qWarning() << "no import host installed";
        return false;
    }
    const QString failure =
        Tr(QStringLiteral("MsgFileOpenErr")) + QLatin1Char('\n') + Tr(QStringLiteral("MsgImportErr"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(MessageIcon::Critical, SxfImportTitle(mode), failure, parent);
        return false;
    }
    PPrefInfo::Instance().SetLatestPath(LatestPathImportSxf, path);
    const QByteArray bytes = file.readAll();
    file.close();

    // The whole file is checked before the target is touched.
    const int fieldId = SxfFieldOfMode(mode);
    SxfField field;
    if (!ReadSxfFile(bytes, fieldId, field)) {
        ShowMessage(MessageIcon::Critical, SxfImportTitle(mode), failure, parent);
        return false;
    }
    bool asNewDocument = false;
    int column = 0;
    int frame = 0;
    PrepareImportTarget(mode, asNewDocument, column, frame);
    ApplySxfField(field, fieldId, PPrefInfo::Instance().BoolValue(UppercaseTrackNamesKey), host->Document());
    FinishImport(asNewDocument, column, frame);
    PPrefInfo::Instance().SetValue(IsImportSxfActionKey, IsActionMode(mode));
    return true;
}

bool Import::ImportSxfInActionFromOutside(const QString& path, QWidget* parent) {
    return ImportSxfFile(path, SxfActionMode, parent);
}

bool Import::ImportSxfInCellFromOutside(const QString& path, QWidget* parent) {
    return ImportSxfFile(path, SxfCellMode, parent);
}

bool Import::SelectAndExportSxfFile(bool fromAction, QWidget* parent) {
    const QString caption = Tr(fromAction ? QStringLiteral("MenuSelectAndExportSxfFromAction")
                                          : QStringLiteral("MenuSelectAndExportSxfFromCell"));
    const QString path = GetSaveFileNameInLatestDir(caption, PPrefInfo::Instance().LatestDir(LatestPathImportSxf),
                                                    QString(), {SxfSuffix}, 0, parent);
    if (path.isEmpty()) {
        return false;
    }
    ExportSxfFile(path, fromAction ? SxfActionMode : SxfCellMode, parent);
    return true;
}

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
