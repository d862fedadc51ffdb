#include "edit_time_table.h"

#include "core/prefs/pprefinfo.h"
#include "formats/document_holder.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "time_table_view.h"

namespace application {

EditTimeTable::EditTimeTable(TimeTableView* view)
    : view(view) {}

EditTimeTable::~EditTimeTable() = default;

int EditTimeTable::CurrentFontColorId() {
    return vask::PPrefInfo::Instance().IntValue(QStringLiteral("AppTimeTableFontColorId"));
}

void EditTimeTable::SetValue(int column, int frame, int entry, int valueIndex, const QString& text, int id,
                             int fontColorId) {
    CurrentDocument()->SetCellValueAtColumn(column, frame, entry, valueIndex, text, id, fontColorId);
    view->RefreshCell(column, frame);
}

void EditTimeTable::SetValueWithCurrentColor(int column, int frame, int entry, int valueIndex, const QString& text,
                                             int id) {
    SetValue(column, frame, entry, valueIndex, text, id, CurrentFontColorId());
}

void EditTimeTable::SetValueRange(int column, int from, int to, int entry, int valueIndex, const QString& text,
                                  int id) {
    const int fontColorId = CurrentFontColorId();
    for (int frame = from; frame <= to; ++frame)
        SetValue(column, frame, entry, valueIndex, text, id, fontColorId);
}

void EditTimeTable::ClearRange(int column, int from, int to, int entry, int valueIndex, int id) {
    SetValueRange(column, from, to, entry, valueIndex, QString(""), id);
}

void EditTimeTable::SetHyphenRange(int column, int from, int to, int entry, int valueIndex, int id) {
    SetValueRange(column, from, to, entry, valueIndex, vask::HyphenToken, id);
}

void EditTimeTable::AppendNumber(int column, int frame, int entry, int valueIndex, int number, int limit, int id) {
    AppendText(column, frame, entry, valueIndex, QString::number(number), limit, id);
}

void EditTimeTable::AppendText(int column, int frame, int entry, int valueIndex, const QString& text, int limit,
                               int id) {
    const QString present = CurrentDocument()->CellValueAtColumn(column, frame, entry, valueIndex);
    if (present.size() >= limit)
        return;
    SetValueWithCurrentColor(column, frame, entry, valueIndex, present + text, id);
}

void EditTimeTable::RemoveLastCharacter(const QModelIndex& index, int entry, int valueIndex, int id) {
    const QString present = CurrentDocument()->CellValueAtColumn(index.column(), index.row(), entry, valueIndex);
    const QString shortened = vask::IsTickOrNullCell(present) ? QString("") : present.left(present.size() - 1);
    SetValueWithCurrentColor(index.column(), index.row(), entry, valueIndex, shortened, id);
}

void EditTimeTable::PasteAt(const QModelIndex&, int, int) {}

} // namespace application
