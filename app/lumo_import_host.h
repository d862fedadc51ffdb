#pragma once

#include "formats/commands/import_host.h"

namespace application {

// The import commands' way into the running application: the held document and its commit, the
// controller's tabs, grid and header. LumoApp installs it when it builds the main window's parts.
// The grid's selection and paste answer "nothing selected" and do nothing until the grid's
// editing engine stands.
class LumoImportHost : public ImportHost {
public:
    vask::LumoDocument& Document() override;
    void CommitEdit() override;

    void SetTimeTableEnabled(bool on) override;
    void AppendSheetTab(const QString& name) override;
    void SetCurrentTab(int index) override;
    void SetCurrentTabText(const QString& text) override;
    void RefreshWhiteBoard() override;

    bool IsSingleMainColumnSelection() override;
    bool CurrentCell(int& column, int& frame) override;
    void TopLeftCell(int& column, int& frame) override;
    void PasteAt(int column, int row) override;
    void ReloadTimeTable() override;

    void RebuildHeader() override;
};

} // namespace application
