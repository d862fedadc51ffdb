// Any text as the JSON body of a project file: the reader never faults, and a project it accepts
// saves as JSON that loads again and saves the same.
#include "fuzz_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QColor>

#include <memory>

namespace {

std::unique_ptr<vask::LumoDocument> NewDocument() {
    return std::make_unique<vask::LumoDocument>(100, 300, std::array<int, 6>{0, 1, 2, 3, 4, 5}, vask::FieldIdMap);
}

// Rows of every time table of every sheet. A 600-second table takes seconds to write under the
// sanitizers; the round trip is kept to smaller documents so that the load gets the run's time.
int TotalRows(vask::LumoDocument& document) {
    const int current = document.CurrentTimeSheetIndex();
    int rows = 0;
    for (int sheet = 0; sheet < document.TimeSheetCount(); ++sheet) {
        document.SetCurrentTimeSheetIndex(sheet);
        for (int table = 0; table < document.TimeTableCount(); ++table) {
            rows += document.RowCountOfTimeTable(table);
        }
    }
    document.SetCurrentTimeSheetIndex(current);
    return rows;
}

constexpr int RoundTripRows = 2000;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vaskfuzz::InitProcess(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    // The first byte picks the load switches; the rest is the text.
    const bool importXasNullCell = data[0] & 1;
    const bool upperCase = data[0] & 2;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));

    auto document = NewDocument();
    QList<QColor> fontColors;
    if (!document->LoadJson(text, 24, 24, importXasNullCell, upperCase, fontColors)) {
        return 0;
    }
    if (TotalRows(*document) > RoundTripRows) {
        return 0;
    }
    QString saved;
    document->SaveJson(saved, fontColors, false, false);

    auto reloaded = NewDocument();
    QList<QColor> reloadedColors;
    vaskfuzz::Expect(reloaded->LoadJson(saved, 24, 24, importXasNullCell, upperCase, reloadedColors),
                     "a loaded project saves as JSON that loads");
    QString savedAgain;
    reloaded->SaveJson(savedAgain, reloadedColors, false, false);
    vaskfuzz::Expect(savedAgain == saved, "a saved project loads and saves the same");
    return 0;
}
