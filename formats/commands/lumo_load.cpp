#include "lumo_load.h"

#include "core/base/pmessage_box.h"
#include "core/files/ptext_file.h"
#include "core/gui/pfile_dialogs.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "file_command_host.h"
#include "formats/document_holder.h"
#include "formats/json_body.h"
#include "formats/plumo_json_converter.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "settings/pref_keys.h"

#include <QColor>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <utility>

namespace application {

using vask::PPrefInfo;
using vask::Tr;
using Result = vask::PLumoJsonConverter::ReadResult;

namespace {

const QString TitleKey = QStringLiteral("MenuLoadProject");
constexpr int FontColorCount = 6;

} // namespace

bool LumoLoad::Load(const QString& path, bool rememberPath, QWidget* parent) {
    QByteArray bytes;
    const vask::TextFileBytes read = vask::LoadTextFileBytesChecked(path, vask::NativeHeaderLine, TitleKey, bytes,
                                                                    vask::JsonBodyPieceCheck(), parent);
    if (read == vask::TextFileBytes::Failed)
        return false;

    PPrefInfo& prefs = PPrefInfo::Instance();
    vask::LumoDocument* document = CurrentDocument();
    QList<QColor> fontColors;
    vask::PLumoJsonConverter converter(document->FieldOrder().data(), document->FieldIdMap());
    // A body refused while it was read is refused as the parser refuses it.
    const Result result =
        read == vask::TextFileBytes::Refused
            ? Result::NotJson
            : converter.ReadNativeJsonUtf8(
                  std::move(bytes), prefs.IntValue(QStringLiteral("AppDefaultHeadDummyKomasNum")),
                  prefs.IntValue(QStringLiteral("AppDefaultFootDummyKomasNum")),
                  prefs.BoolValue(QStringLiteral("AppIsImportXasNullCell")),
                  prefs.BoolValue(QStringLiteral("AppIsUppercaseTrackNamesInCell")), fontColors, *document);
    if (result != Result::Read) {
        vask::ShowMessage(
            vask::MessageIcon::Warning, Tr(TitleKey),
            Tr(QStringLiteral("MsgLoadErr")) + QStringLiteral("\n\n") + QFileInfo(path).absoluteFilePath(), parent);
        // A body that is no JSON ends in a new document; a file that is too large for memory,
        // or whose pictures are, leaves the open one as it was.
        if (result == Result::NotJson) {
            if (FileCommandHost* host = CurrentFileCommandHost())
                host->NewSheet();
        }
        return false;
    }

    const int delivered = std::min(static_cast<int>(fontColors.size()), FontColorCount);
    for (int i = 0; i < delivered; ++i)
        prefs.SetListItem(QStringLiteral("AppTimeTableFontColors"), i, fontColors.at(i));

    document->SetCurrentTimeSheetIndex(document->TimeSheetCount() - 1);
    document->SetCurrentTimeTableIndex(document->TimeTableCount() - 1);

    FileCommandHost* host = CurrentFileCommandHost();
    if (host != nullptr) {
        // The grid's reload starts the table, new to it, at its first cell: the first sheet frame
        // also where the sheet shows the head's dummy frames, so the first key lands inside.
        host->RefreshHeader();
        host->ShowWorkingFileName(QFileInfo(path).fileName());
    }
    document->SetAllModified(false);

    if (rememberPath) {
        prefs.SetLatestPath(LatestPathLumo, path);
        prefs.AddRecentProject(path);
    }
    return true;
}

void LumoLoad::SelectAndLoad(QWidget* parent) {
    PPrefInfo& prefs = PPrefInfo::Instance();
    const QString path =
        vask::GetOpenFileNameInLatestDir(Tr(TitleKey), prefs.LatestDir(LatestPathLumo), QString(),
                                         Tr(QStringLiteral("Title")), {vask::NativeSuffix}, -1, parent);
    if (!path.isEmpty())
        Load(path, true, parent);
}

} // namespace application
