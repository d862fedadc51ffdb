/*
 * Passes the shared text dialog its translated captions, a width of 120 and a length limit of 6,
 * and keeps the index, selection and edit flag so the caller can fetch them again after the dialog
 * closes.
 */
#include "camera_text_edit_dialog.h"

#include "core/text/text_catalogue.h"

namespace application {

namespace {

constexpr int TextWidth = 120;
// What fits in the CAMERA column.
constexpr int MaxInstructionLength = 6;

} // namespace

CameraTextEditDialog::CameraTextEditDialog(const QString& text, const QModelIndex& index,
                                           const QList<QModelIndex>& selection, bool edit, QWidget* parent)
    : InputTextDialog(vask::Tr(QStringLiteral("InputCameraInstruction")), vask::Tr(QStringLiteral("CameraInstruction")),
                      text, TextWidth, MaxInstructionLength, true, parent)
    , index(index)
    , selection(selection)
    , edit(edit) {}

} // namespace application
