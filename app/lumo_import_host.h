#pragma once

#include "formats/commands/file_command_host.h"

namespace application {

// The file commands' way into the running application: the held document and its commit, the
// controller's new sheet, tabs, label and header, and the grid's cells and selection. LumoApp
// installs it when it builds the main window's parts; before that, and after the window is gone,
// the grid answers "no current cell, nothing selected".
class LumoImportHost : public FileCommandHost {
public:
    vask::LumoDocument& Document() override;
    void CommitEdit() override;
    void CommitImport(const QVector<QPair<QString, QString>>& freeTextsBefore) override;

    void NewSheet() override;
    void SetTimeTableEnabled(bool on) override;
    void AppendSheetTab(const QString& name) override;
    void SetCurrentTab(int index) override;
    void SetCurrentTabText(const QString& text) override;
    void RefreshWhiteBoard() override;
    void ShowWorkingFileName(const QString& fileName) override;

    bool IsSingleMainColumnSelection() override;
    bool CurrentCell(int& column, int& frame) override;
    void TopLeftCell(int& column, int& frame) override;
    void SetCurrentCell(int column, int frame) override;
    void PasteAt(int column, int row) override;
    void ReloadTimeTable() override;

    void RefreshHeader() override;
    void RebuildHeader() override;
};

} // namespace application
