/*
 * Presets the history input dialog with the title, label and length limit for a layer name, and
 * keeps its own copy of the column.
 */
#include "layer_name_edit_dialog.h"

#include "core/text/text_catalogue.h"

namespace application {

LayerNameEditDialog::LayerNameEditDialog(const QStringList& items, const QString& name, const vask::LumoColumn& column,
                                         QWidget* parent)
    : PInputHistoryDialog(vask::Tr(QStringLiteral("ChangeLayerName")), vask::Tr(QStringLiteral("LayerName")), items,
                          name, MaxNameLength, false, parent)
    , column(column) {}

} // namespace application
