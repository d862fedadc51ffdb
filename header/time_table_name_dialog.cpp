#include "time_table_name_dialog.h"

#include "core/text/text_catalogue.h"

#include <QVBoxLayout>

namespace application {

namespace {

QString TitleKey(int mode) {
    switch (mode) {
    case TimeTableNameDialog::CopyMode:
        return QStringLiteral("CopySheet");
    case TimeTableNameDialog::AddMode:
        return QStringLiteral("AddSheet");
    case TimeTableNameDialog::RenameMode:
        return QStringLiteral("ChangeSheetName");
    default:
        return QStringLiteral("ImportSheet");
    }
}

} // namespace

TimeTableNameDialog::TimeTableNameDialog(int mode, QWidget* parent)
    : PTempModelessDialogBase(QString(), true, parent)
    , mode(mode) {
    setWindowTitle(vask::Tr(TitleKey(mode)));
    new QVBoxLayout(this);
}

// No form yet: no name, the first colour, no source and no data choice.
QString TimeTableNameDialog::SheetName() const {
    return QString();
}

int TimeTableNameDialog::SheetColorIndex() const {
    return 0;
}

int TimeTableNameDialog::TakeoverSheetIndex() const {
    return -1;
}

int TimeTableNameDialog::DataKind() const {
    return NoDataChoice;
}

} // namespace application
