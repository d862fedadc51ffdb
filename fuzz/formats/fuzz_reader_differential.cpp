// Any bytes as the body of a project file or of an XDTS file, read by the reader of Qt's tree and by
// the reader of simdjson's tape: both end alike and leave the same document.
//
// The first byte picks the reader and its switches (a letter from '@' on keeps a seed readable):
//   bit 0 clear: project; bit 1 "x" as null cell, bit 2 upper-case track names.
//   bit 0 set: XDTS; bit 1 into CELL, bit 2 "x" as null cell, bit 3 cut names converted to numbers,
//   bit 4 upper-case track names, bit 5 an empty cut-name format instead of "_".
#include "fuzz_support.h"
#include "reader_differential.h"

#include <QByteArray>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vaskfuzz::InitProcess(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const int switches = data[0];
    const QByteArray body(reinterpret_cast<const char*>(data + 1), int(size - 1));
    QString differences;
    if ((switches & 1) == 0) {
        differences = readerdiff::CompareProject(body, (switches & 2) != 0, (switches & 4) != 0);
    } else {
        vask::PLumoJsonConverter::XdtsReadSettings settings;
        settings.importXasNullCell = (switches & 4) != 0;
        settings.convertForCell = (switches & 8) != 0;
        settings.upperCaseTrackNames = (switches & 16) != 0;
        settings.cutNameFormat = (switches & 32) != 0 ? QString() : QStringLiteral("_");
        differences = readerdiff::CompareXdts(body, (switches & 2) != 0, settings);
    }
    vaskfuzz::Expect(differences.isEmpty(), qPrintable(differences));
    return 0;
}
