/*
 * Builds a dialog whose fields depend on the mode: name and colour for adding or renaming, a
 * source table and a choice of data for copying or adding, and neither for importing. Fields left
 * out stay null, and the result getters turn that into neutral values such as an empty name or -1.
 * The current table and the listed sources are held by shared pointer from construction on, so the
 * answers still mean the same tables if the document's list changes while the dialog is open.
 */
#include "header/time_table_name_dialog.h"

#include "core/gui/pbutton_rows.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pcolor_combo_box.h"
#include "core/widgets/pfiltering_combo_box.h"
#include "core/widgets/pgrid_layout_label.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_time_table_info.h"
#include "settings/pref_keys.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace application {

namespace {

constexpr int FieldWidth = 180;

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

// Adding proposes the last table's name unchanged. Only a document without names gets the numbered
// caption, and the number is then 0 + 1 = 1.
QString DefaultName(int mode, const vask::LumoDocument& document) {
    if (mode == TimeTableNameDialog::RenameMode)
        return document.TimeTableName();
    const QStringList names = document.TimeTableNames();
    if (!names.isEmpty())
        return names.last();
    return vask::Tr("Sheet") + QString::number(names.size() + 1);
}

} // namespace

TimeTableNameDialog::TimeTableNameDialog(int mode, QWidget* parent)
    : PTempModelessDialogBase(QString(), true, parent)
    , mode(mode) {
    setWindowTitle(vask::Tr(TitleKey(mode)));
    const vask::LumoDocument& document = *CurrentDocument();
    if (document.CurrentTimeTableIndex() >= 0)
        target = document.TimeTableAt(document.CurrentTimeTableIndex());
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;

    if (mode == AddMode || mode == RenameMode) {
        const QString name = DefaultName(mode, document);
        QStringList items = vask::PPrefInfo::Instance().InputHistory(InputHistorySheetName);
        // The proposed name goes to the front when the history lacks it, so the initial text is
        // also one of the choices.
        if (!items.contains(name))
            items.prepend(name);
        nameField = new vask::PFilteringComboBox(items, name, NameLength, true, false, this);
        nameField->setFixedWidth(FieldWidth);
        grid->addWidget(new vask::PGridLayoutLabel(vask::Tr("TimetableName"), this), row, 0);
        grid->addWidget(nameField, row++, 1);

        QList<QColor> colours;
        // Each colour is copied, so making it opaque leaves the shared table untouched. The order
        // is kept, which lets the combo box index serve as the colour id.
        for (QColor colour : vask::SheetColors) {
            colour.setAlpha(255);
            colours.append(colour);
        }
        colorField = new vask::PColorComboBox(colours, this);
        colorField->setFixedWidth(FieldWidth);
        const int colorId = document.CurrentTimeTableIndex() >= 0 ? document.TimeTableColor() : 0;
        colorField->setCurrentIndex(colorId >= 0 && colorId < colours.size() ? colorId : 0);
        grid->addWidget(new vask::PGridLayoutLabel(vask::Tr("SheetColor"), this), row, 0);
        grid->addWidget(colorField, row++, 1);
    }

    if ((mode == CopyMode || mode == AddMode) && document.TimeTableCount() > 0) {
        QStringList names;
        for (int i = 0; i < document.TimeTableCount(); ++i) {
            // A table cannot be copied into itself.
            if (mode == CopyMode && i == document.CurrentTimeTableIndex())
                continue;
            // Both lists grow together, so an entry's index finds its table in sources. It is not
            // the table's index in the document: when copying into table 1 of 3, entries 0 and 1
            // stand for tables 0 and 2.
            sources.append(document.TimeTableAt(i));
            names.append(sources.last()->name);
        }
        sourceField = new QComboBox(this);
        sourceField->setFixedWidth(FieldWidth);
        sourceField->addItems(names);
        // The last entry is preselected. If the current table is the only one, copying leaves no
        // entries, the index becomes -1 and SourceTimeTable returns null.
        sourceField->setCurrentIndex(sourceField->count() - 1);
        grid->addWidget(new vask::PGridLayoutLabel(vask::Tr(mode == AddMode ? "TakeoverSheet" : "CopySheet"), this),
                        row, 0);
        grid->addWidget(sourceField, row++, 1);

        auto* group = new QGroupBox(this);
        auto* groupLayout = new QVBoxLayout(group);
        const char* keys[] = {"All", "SheetData", "SupportData", "New"};
        // The first three buttons stand at the positions of AllData, SheetData and SupportData,
        // which DataKind relies on. Only adding offers the fourth, New.
        const int buttonCount = mode == AddMode ? 4 : 3;
        for (int i = 0; i < buttonCount; ++i) {
            dataButtons[i] = new QRadioButton(vask::Tr(QLatin1String(keys[i])), group);
            groupLayout->addWidget(dataButtons[i]);
        }
        dataButtons[0]->setChecked(true);
        grid->addWidget(new vask::PGridLayoutLabel(vask::Tr("Data"), this), row, 0);
        grid->addWidget(group, row++, 1);
    }

    layout->addLayout(grid);
    vask::AddOkCancelButtons(this, layout, this, SLOT(OnOkButtonClicked()), SLOT(reject()));
}

QString TimeTableNameDialog::SheetName() const {
    return nameField != nullptr ? nameField->currentText() : QString();
}

int TimeTableNameDialog::SheetColorIndex() const {
    return colorField != nullptr ? colorField->currentIndex() : 0;
}

int TimeTableNameDialog::TakeoverSheetIndex() const {
    const QSharedPointer<vask::PLumoTimeTableInfo> source = SourceTimeTable();
    if (source.isNull())
        return -1;
    const vask::LumoDocument& document = *CurrentDocument();
    // The chosen table is found again by pointer identity, so tables moved, added or renamed since
    // the dialog opened do not mislead the search.
    for (int i = 0; i < document.TimeTableCount(); ++i) {
        if (document.TimeTableAt(i) == source)
            return i;
    }
    return -1;
}

QSharedPointer<vask::PLumoTimeTableInfo> TimeTableNameDialog::SourceTimeTable() const {
    if (sourceField == nullptr)
        return {};
    return sources.value(sourceField->currentIndex());
}

int TimeTableNameDialog::DataKind() const {
    if (dataButtons[0] == nullptr)
        return NoDataChoice;
    for (int kind : {AllData, SheetData, SupportData}) {
        if (dataButtons[kind]->isChecked())
            return kind;
    }
    // New lands here: it has no kind of its own and reads the same as a dialog without the
    // buttons.
    return NoDataChoice;
}

void TimeTableNameDialog::OnOkButtonClicked() {
    // Only a confirmed name enters the history; cancelling goes straight to reject.
    if (mode != CopyMode && nameField != nullptr)
        vask::PPrefInfo::Instance().AddInputHistory(InputHistorySheetName, nameField->currentText());
    accept();
}

void TimeTableNameDialog::Initialize() {
    // Focus goes to the first field present: the name when adding or renaming, the source when
    // copying. An import dialog has none of them.
    if (nameField != nullptr)
        nameField->setFocus(Qt::OtherFocusReason);
    else if (colorField != nullptr)
        colorField->setFocus(Qt::OtherFocusReason);
    else if (sourceField != nullptr)
        sourceField->setFocus(Qt::OtherFocusReason);
}

} // namespace application
