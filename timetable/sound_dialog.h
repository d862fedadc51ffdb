#pragma once

#include "core/dialogs/ptemp_modeless_dialog_base.h"

#include <QList>
#include <QModelIndex>

class QLabel;
class QLineEdit;

namespace vask {
class PFilteringComboBox;
class PSliderSpin;
} // namespace vask

namespace application {

// Asks for one line of dialogue of the SOUND field: the speaking character (offered from the name
// history and the loaded character list), the line and its length in frames. Created on the heap
// and run with PWindowManager::ExecModeless; the caller reads the answers right after the run.
// Nothing is written to the document here; OK only remembers the name in the history.
class SoundDialog : public vask::PTempModelessDialogBase {
    Q_OBJECT
public:
    // maximumLength: the frames from the entry's first frame to the end of the table (at least 1).
    // anchor and selection are only kept for the caller.
    SoundDialog(const QString& name, const QString& dialogue, int maximumLength, int length, const QModelIndex& anchor,
                const QList<QModelIndex>& selection, QWidget* parent);

    int KomasNum() const;
    QString SerifText() const;
    // As typed: an empty name stays empty here.
    QString CharaName() const;
    const QModelIndex& Anchor() const { return anchor; }
    const QList<QModelIndex>& Selection() const { return selection; }

public slots:
    void OnKomasNumChanged(int komas);
    void OnOkButtonClicked();

protected:
    void Initialize() override;

private:
    QModelIndex anchor;
    QList<QModelIndex> selection;
    vask::PFilteringComboBox* nameBox;
    QLineEdit* serifEdit;
    vask::PSliderSpin* komasSpin;
    QLabel* komasLabel;
};

} // namespace application
