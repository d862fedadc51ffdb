// Any text as the grid's copy data read from the clipboard, against a target cell of a small time
// table: the reader never faults, what it lands stays inside the table and in the target's field,
// every memo it brings is bounded as a project file's are, and only Layers leaves anything to
// paste. The same text as memo copy data: a text that is no memo, or whose picture is too large,
// leaves the memo alone, and a memo that was read writes back as copy data that reads the same.
#include "formats/time_table_copy_data.h"
#include "fuzz_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_memo_info.h"

#include <array>
#include <memory>

namespace {

using application::TimeTablePasteData;

// One time table of 6 seconds with 24 head and foot frames: 192 rows, every field.
vask::LumoDocument& Table() {
    static const std::unique_ptr<vask::LumoDocument> document = [] {
        auto made =
            std::make_unique<vask::LumoDocument>(100, 300, std::array<int, 6>{0, 1, 2, 3, 4, 5}, vask::FieldIdMap);
        made->AddTimeTable(QStringLiteral("t"), 0, -1, 24, 24, false);
        made->SetCurrentTimeTableIndex(0);
        return made;
    }();
    return *document;
}

// Bounded as a project file bounds a time-table memo.
bool IsBoundedCellMemo(const vask::PLumoMemoInfo& memo) {
    const QSize largest = vask::PLumoJsonConverter::LargestPicture(vask::PLumoJsonConverter::MemoKind::CellMemo);
    for (const auto& layer : memo.layers) {
        if (layer.Size().width() > largest.width() || layer.Size().height() > largest.height())
            return false;
    }
    return qAbs(memo.offsetX) <= vask::MaxMemoOffset && qAbs(memo.offsetY) <= vask::MaxMemoOffset;
}

bool IsDrawingField(int fieldId) {
    return fieldId == vask::ActionFieldId || fieldId == vask::CellFieldId;
}

// Only what a memo keeps of its pictures: a later read may hold different bytes for the same pixels.
QString MemoShape(const vask::PLumoMemoInfo& memo) {
    QString shape = QStringLiteral("%1,%2,%3:").arg(memo.offsetX).arg(memo.offsetY).arg(memo.color);
    for (const auto& layer : memo.layers) {
        shape += QStringLiteral("%1x%2;").arg(layer.Pixmap().width()).arg(layer.Pixmap().height());
    }
    return shape;
}

void CheckCells(const QString& text, int columnPick, int framePick, int skipColumns, int skipFrames) {
    vask::LumoDocument& document = Table();
    const int columns = document.ColumnCount();
    const int rows = document.RowCount();
    const int targetColumn = columnPick % columns;
    const int targetFrame = framePick % rows;
    const int targetField = document.ColumnAt(targetColumn).fieldId;

    TimeTablePasteData data;
    const TimeTablePasteData::Result result =
        data.Read(document, text, targetColumn, targetFrame, skipColumns, skipFrames);
    if (result != TimeTablePasteData::Result::Layers) {
        vaskfuzz::Expect(data.layers.isEmpty(), "nothing to paste unless layers were read");
        return;
    }
    for (const application::PastedLayer& layer : data.layers) {
        vaskfuzz::Expect(!layer.komas.isEmpty(), "no empty layer is pasted");
        vaskfuzz::Expect(layer.columnOffset >= 0 && targetColumn + layer.columnOffset < columns,
                         "a layer lands on a column of the table");
        vaskfuzz::Expect(layer.frameOffset >= 0, "a layer starts at or below the target frame");
        vaskfuzz::Expect(qint64(targetFrame) + layer.frameOffset + layer.komas.size() <= rows,
                         "a layer ends inside the table");
        const int landingField = document.ColumnAt(targetColumn + layer.columnOffset).fieldId;
        vaskfuzz::Expect(landingField == targetField || (IsDrawingField(landingField) && IsDrawingField(targetField)),
                         "a layer lands in the target's field");
        for (const vask::PLumoKomaInfo& koma : layer.komas)
            vaskfuzz::Expect(IsBoundedCellMemo(koma.Entry(0).memo), "a pasted memo is bounded");
    }
}

void CheckMemo(const QString& text) {
    vask::PLumoMemoInfo memo;
    memo.offsetX = 7;
    const QString before = MemoShape(memo);
    if (TimeTablePasteData::MemoFromJsonText(text, memo) != TimeTablePasteData::MemoResult::Read) {
        vaskfuzz::Expect(MemoShape(memo) == before, "a text without a readable memo leaves the memo alone");
        return;
    }
    vaskfuzz::Expect(!memo.layers.isEmpty() && IsBoundedCellMemo(memo), "a pasted memo is bounded");
    vask::PLumoMemoInfo again;
    TimeTablePasteData::MemoFromJsonText(application::TimeTableCopyData::MemoToJsonText(memo), again);
    vaskfuzz::Expect(MemoShape(again) == MemoShape(memo), "a pasted memo copies back the same");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vaskfuzz::InitProcess(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first four bytes pick the target cell and how much of the block a drop cuts off.
    if (size < 4) {
        return 0;
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 4), int(size - 4));
    CheckCells(text, data[0], data[1] * 3, data[2] % 8 - 1, data[3] % 32 - 1);
    CheckMemo(text);
    return 0;
}
