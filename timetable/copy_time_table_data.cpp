#include "copy_time_table_data.h"

namespace application {

CopyTimeTableData::CopyTimeTableData(EditTimeTable* engine)
    : engine(engine) {}

CopyTimeTableData::~CopyTimeTableData() = default;

void CopyTimeTableData::Copy(const QList<QModelIndex>&, bool) {}

void CopyTimeTableData::CopyTimeTableMemo() {}

void CopyTimeTableData::Paste(const QModelIndex&, int, int) {}

void CopyTimeTableData::PasteOverSelection(const QList<QModelIndex>&) {}

} // namespace application
