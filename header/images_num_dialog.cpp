/*
 * Builds two dialogs of drawing counts, each filled once in its constructor from the current
 * document. ColumnWidth measures the captions first, and the resulting widths go to every row, so
 * list and total rows line up although each row is a separate widget. The first dialog sets two
 * lists side by side for the current time table. The second has one list with a row per sheet and
 * merges the sheets' maps for its last row.
 */
#include "header/images_num_dialog.h"

#include "core/gui/pbutton_rows.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "model/drawing_counts.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace application {

namespace {

// The designed column widths; a caption that needs more widens its column in every row.
struct CountColumns {
    int name = 55;
    int colon = 5;
    int count = 45;
};
struct SheetColumns {
    int name = 60;
    int colon = 5;
    int count = 80;
};

// The width a label needs for the widest of the texts in the widget's font, or designWidth.
int ColumnWidth(const QWidget* widget, const QStringList& texts, int designWidth) {
    // A real label is measured, so the result includes the label's own margins. With a design
    // width of 55, texts needing 40 and 70 give 70; an empty text list gives 55.
    QLabel probe;
    probe.setFont(widget->font());
    int width = designWidth;
    for (const QString& text : texts) {
        probe.setText(text);
        width = std::max(width, probe.minimumSizeHint().width());
    }
    return width;
}

QLabel* RowLabel(const QString& text, int width, Qt::Alignment alignment) {
    auto* label = new QLabel(text);
    label->setFixedWidth(width);
    label->setAlignment(alignment);
    return label;
}

QWidget* CountRow(const QString& name, int count, const CountColumns& columns) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(RowLabel(name, columns.name, Qt::AlignLeft | Qt::AlignVCenter));
    layout->addWidget(RowLabel(QStringLiteral(":"), columns.colon, Qt::AlignCenter));
    layout->addWidget(RowLabel(QString::number(count), columns.count, Qt::AlignRight | Qt::AlignVCenter));
    layout->addStretch();
    row->setFixedSize(row->sizeHint().width(), ImagesNumDialog::RowHeight);
    return row;
}

QWidget* SheetRow(const QString& name, const QString& ka, const QString& ib, const SheetColumns& columns) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(RowLabel(name, columns.name, Qt::AlignLeft | Qt::AlignVCenter));
    // The heading row passes an empty name. Its colon is then blank, but the column keeps its
    // width, so the captions still stand over the numbers.
    layout->addWidget(RowLabel(name.isEmpty() ? QString() : QStringLiteral(":"), columns.colon, Qt::AlignCenter));
    layout->addWidget(RowLabel(ka, columns.count, Qt::AlignRight | Qt::AlignVCenter));
    layout->addWidget(RowLabel(ib, columns.count, Qt::AlignRight | Qt::AlignVCenter));
    layout->addStretch();
    row->setFixedSize(row->sizeHint().width(), ImagesNumDialog::RowHeight);
    return row;
}

// The item joins the list through its constructor, which has to happen before setItemWidget can
// attach a row to it. A null row leaves an empty item of normal height, used as filler.
void AddListRow(QListWidget* list, QWidget* row) {
    auto* item = new QListWidgetItem(list);
    item->setSizeHint(QSize(0, ImagesNumDialog::RowHeight));
    if (row != nullptr)
        list->setItemWidget(item, row);
}

} // namespace

ImagesNumDialog::ImagesNumDialog(QWidget* parent)
    : PDialogBase(vask::Tr("NumberOfSheet"), true, true, parent) {
    const vask::LumoDocument& document = *CurrentDocument();
    const int fieldIds[] = {vask::ActionFieldId, vask::CellFieldId};
    const char* captions[] = {"NumberOfKaSheets", "NumberOfIbSheets"};
    const vask::CellNameMap maps[] = {vask::CollectCellNamesOfSheet(document, fieldIds[0]),
                                      vask::CollectCellNamesOfSheet(document, fieldIds[1])};
    // Both lists take their height and filler rows from the larger map, so the two columns end
    // level. With maps of 3 and 5 entries rows is 5, and both lists are 5 * 30 + 2 = 152 pixels
    // tall; 25 entries stop at 20 rows, 602 pixels, and the rest scrolls.
    const int rows = std::max(maps[0].size(), maps[1].size());

    CountColumns widths;
    widths.name = ColumnWidth(this, {vask::Tr("Total")}, widths.name);
    widths.colon = ColumnWidth(this, {QStringLiteral(":")}, widths.colon);

    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    for (int column = 0; column < 2; ++column) {
        if (column > 0)
            columns->addSpacing(20);
        auto* box = new QVBoxLayout;
        auto* caption = new QLabel(vask::Tr(QLatin1String(captions[column])), this);
        QFont bold = caption->font();
        bold.setWeight(QFont::Bold);
        caption->setFont(bold);
        box->addWidget(caption);

        QListWidget* list = new QListWidget(this);
        list->setAlternatingRowColors(true);
        // A short parent or no layer at all still shows one row.
        list->setFixedSize(150, std::max(1, std::min(rows, VisibleRows)) * RowHeight + 2);
        lists[column] = list;
        QSet<QString> listed;
        const int fieldId = fieldIds[column];
        // Without a current time table the count is taken as 0, and the document is not asked for
        // tracks.
        const int trackCount = document.CurrentTimeTableIndex() >= 0 ? document.TrackCount(fieldId) : 0;
        for (int track = 0; track < trackCount; ++track) {
            const QString& name = document.TrackName(fieldId, track);
            // Tracks that share a name share one map entry. Showing the name once keeps its
            // drawings from being added to the total twice.
            if (listed.contains(name))
                continue;
            listed.insert(name);
            const int count = maps[column].value(name).size();
            totals[column] += count;
            AddListRow(list, CountRow(name, count, widths));
        }
        while (list->count() < rows)
            AddListRow(list, nullptr);
        box->addWidget(list);
        // The total row sits below the list, not in it, so it stays in view while the list
        // scrolls.
        box->addWidget(CountRow(vask::Tr("Total"), totals[column], widths));
        columns->addLayout(box);
    }
    layout->addLayout(columns);
    vask::AddOkButton(this, layout, this, SLOT(accept()));
}

// Integer division drops a partly fitting row. A parent 802 pixels tall fits (802 - 202) / 30 = 20
// rows, so 5 sheets show 5 and 40 show 20. With no parent the height is 0 and fitting is negative;
// the second minimum then raises the result to 1, or to 0 when there are no sheets.
int CombinedCutImagesNumDialog::VisibleRowCount(int parentHeight, int sheetCount) {
    // The dialog's frame, headings, total row and buttons take 202 pixels of the parent's height.
    const int fitting = (parentHeight - 202) / ImagesNumDialog::RowHeight;
    return std::max(std::min(fitting, sheetCount), std::min(1, sheetCount));
}

CombinedCutImagesNumDialog::CombinedCutImagesNumDialog(QWidget* parent)
    : PDialogBase(vask::Tr("NumberOfCombinedCut"), true, true, parent) {
    vask::LumoDocument& document = *CurrentDocument();
    const int parentHeight = parent != nullptr ? parent->height() : 0;
    const int visible = VisibleRowCount(parentHeight, document.TimeSheetCount());

    const SheetColumns designed;
    SheetColumns widths;
    widths.name = ColumnWidth(this, {vask::Tr("Whole")}, designed.name);
    widths.colon = ColumnWidth(this, {QStringLiteral(":")}, designed.colon);
    widths.count = ColumnWidth(this, {vask::Tr("NumberOfKaSheets"), vask::Tr("NumberOfIbSheets")}, designed.count);

    auto* layout = new QVBoxLayout(this);
    auto* outer = new QHBoxLayout;
    auto* box = new QVBoxLayout;
    box->addWidget(SheetRow(QString(), vask::Tr("NumberOfKaSheets"), vask::Tr("NumberOfIbSheets"), widths));
    list = new QListWidget(this);
    list->setAlternatingRowColors(true);
    // The list grows by what its columns grew.
    const int grown = widths.name - designed.name + widths.colon - designed.colon + 2 * (widths.count - designed.count);
    // The count column's growth is doubled because each row has two of them: 12 more for the name
    // and 15 more per count make 12 + 30 = 42, and a list 312 wide.
    list->setFixedSize(270 + grown, visible * ImagesNumDialog::RowHeight + 2);
    const QList<vask::CellNameMap> mapsKa = vask::CollectCellNamesAllSheets(document, vask::ActionFieldId);
    const QList<vask::CellNameMap> mapsIb = vask::CollectCellNamesAllSheets(document, vask::CellFieldId);
    for (int sheet = 0; sheet < document.TimeSheetCount(); ++sheet) {
        const QString name = document.SceneOfTimeSheet(sheet) + QStringLiteral("-") + document.CutOfTimeSheet(sheet);
        AddListRow(list, SheetRow(name, QString::number(vask::CountDistinctCells(mapsKa.value(sheet))),
                                  QString::number(vask::CountDistinctCells(mapsIb.value(sheet))), widths));
    }
    box->addWidget(list);
    // The maps are merged before counting, so this row need not equal the sum of the rows above:
    // sheets of 3 and 4 drawings on one layer with 2 in common give 5.
    box->addWidget(SheetRow(vask::Tr("Whole"),
                            QString::number(vask::CountDistinctCells(vask::MergeCellNameMaps(mapsKa))),
                            QString::number(vask::CountDistinctCells(vask::MergeCellNameMaps(mapsIb))), widths));
    outer->addLayout(box);
    layout->addLayout(outer);
    vask::AddOkButton(this, layout, this, SLOT(accept()));
}

} // namespace application
