#pragma once

#include "core/dialogs/pdialog_base.h"
#include "header/list_view_hit.h"

#include <QImage>
#include <QList>

namespace application {

class TimetableListView;

// Every page of the current time table side by side, as the three-second layout prints them; a
// double click (or a long press) on a page closes the dialog with the frame and the horizontal
// position that were hit. The pages are rendered once, when the dialog is built.
class TimetableListViewDialog : public vask::PDialogBase {
    Q_OBJECT

public:
    explicit TimetableListViewDialog(QWidget* parent);

    // Results, read after an accepted run.
    float SelectedRatio() const { return selectedRatio; }
    int SelectedFrame() const { return selectedFrame; }

    TimetableListView* View() const { return view; }
    const ListViewPages& Pages() const { return pages; }

public slots:
    void OnDoubleClicked(const QPointF& scenePos);

protected:
    void Initialize() override {}

private:
    void BuildView(const QList<QImage>& images);

    ListViewPages pages;
    TimetableListView* view = nullptr;
    float selectedRatio = 0.0f;
    int selectedFrame = 0;
};

// The release note: ReadMe.txt of the resources folder, or only the OK button when it is missing.
class ReleaseNoteDialog : public vask::PDialogBase {
    Q_OBJECT

public:
    explicit ReleaseNoteDialog(QWidget* parent);

protected:
    void Initialize() override {}
};

} // namespace application
