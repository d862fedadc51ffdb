#pragma once

#include "core/widgets/pinput_history_dialog.h"
#include "model/lumo_column.h"

namespace application {

// Asks for a new layer name (at most 6 characters, no input method) among the names typed before;
// it remembers the column whose layer is renamed.
class LayerNameEditDialog : public vask::PInputHistoryDialog {
    Q_OBJECT
public:
    static constexpr int MaxNameLength = 6;

    LayerNameEditDialog(const QStringList& items, const QString& name, const vask::LumoColumn& column,
                        QWidget* parent = nullptr);

    const vask::LumoColumn& Column() const { return column; }

private:
    vask::LumoColumn column;
};

} // namespace application
