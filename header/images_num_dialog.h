#pragma once

#include "core/dialogs/pdialog_base.h"

class QListWidget;

namespace application {

// How many distinct drawings each layer of the current time table needs: key animation from the
// ACTION field, in-betweens from the CELL field, with a total under each column. Read-only.
class ImagesNumDialog : public vask::PDialogBase {
    Q_OBJECT

public:
    static constexpr int RowHeight = 30;
    static constexpr int VisibleRows = 20;

    explicit ImagesNumDialog(QWidget* parent);

    // 0 the key-animation column, 1 the in-between column.
    QListWidget* List(int column) const { return lists[column]; }
    int Total(int column) const { return totals[column]; }

protected:
    void Initialize() override {}

private:
    QListWidget* lists[2] = {nullptr, nullptr};
    int totals[2] = {0, 0};
};

// The drawings each sheet of the combined cut needs, one row per sheet, and the whole cut counted
// once per drawing name and layer. The list is as tall as the parent window allows.
class CombinedCutImagesNumDialog : public vask::PDialogBase {
    Q_OBJECT

public:
    explicit CombinedCutImagesNumDialog(QWidget* parent);

    // The rows shown without scrolling: as many as fit the parent's height, at least one while
    // the document has a sheet.
    static int VisibleRowCount(int parentHeight, int sheetCount);

    QListWidget* List() const { return list; }

protected:
    void Initialize() override {}

private:
    QListWidget* list = nullptr;
};

} // namespace application
