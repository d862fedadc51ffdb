#pragma once

#include "camera_work_info.h"
#include "core/dialogs/ptemp_modeless_dialog_base.h"

#include <QList>
#include <QModelIndex>
#include <QStringList>

class QLabel;

namespace vask {
class PDoubleSliderSpin;
class PFilteringComboBox;
class PSliderSpin;
} // namespace vask

namespace application {

// Asks for a camera work: its kind, its length in frames, how often it repeats and the start and
// end values of position, scale, rotation and anchor. Created on the heap and run with
// PWindowManager::ExecModeless; it only hands back what it was opened with and what was chosen,
// the caller writes it.
class CameraWorkDialog : public vask::PTempModelessDialogBase {
    Q_OBJECT
public:
    // maxKomas: the frames from the selection's first one to the table's end (at least 2);
    // komas: the frame count to start with.
    CameraWorkDialog(const QModelIndex& index, const QList<QModelIndex>& selection, const CameraWorkInfo& info,
                     int maxKomas, int komas, bool edit, QWidget* parent);

    // The code whose label the kind box shows; 0 when none does.
    int SelectedCode() const;
    CameraWorkInfo Info() const;
    int Komas() const;
    int RepeatCount() const;
    const QModelIndex& Index() const { return index; }
    const QList<QModelIndex>& Selection() const { return selection; }
    bool IsEdit() const { return edit; }

    // The kind box's items: the label of every offered code (code 23 is not offered), with the
    // Japanese description when asked.
    static QStringList KindLabels(bool withDescription);
    // The first offered code whose label equals the text; -1 when none does.
    static int CodeOfKindLabel(const QString& text, bool withDescription);

public slots:
    void OnKomasNumChanged(int value);
    // Accepts only a kind box text that names an offered kind; anything else closes as cancelled.
    void OnOkButtonClicked();

protected:
    void Initialize() override;

private:
    vask::PDoubleSliderSpin* AddValueBox(double value, double range);

    QModelIndex index;
    QList<QModelIndex> selection;
    bool edit;
    bool withDescription;
    vask::PFilteringComboBox* kindBox = nullptr;
    vask::PSliderSpin* komasBox = nullptr;
    QLabel* durationLabel = nullptr;
    vask::PSliderSpin* repeatBox = nullptr;
    // Start and end box of each quantity, in the order of CameraWorkInfo.
    QList<vask::PDoubleSliderSpin*> valueBoxes;
};

} // namespace application
