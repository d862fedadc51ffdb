/*
 * Groups the names read by field, track and shortened form, and updates the merge counters as each
 * new name arrives, so the counts and the example are ready at any time.
 */
#include "cut_cell_names.h"

namespace vask {

void CutCellNames::Add(int fieldId, int track, const QString& read, const QString& kept) {
    if (read.size() != kept.size()) {
        if (cuts == 0) {
            firstCutRead = read;
            firstCutKept = kept;
        }
        ++cuts;
    }
    const QPair<QPair<int, int>, QString> key(qMakePair(fieldId, track), kept);
    const auto found = keptIndex.constFind(key);
    if (found == keptIndex.constEnd()) {
        keptIndex.insert(key, keptNames.size());
        keptNames.append(Kept{kept, {read}, {read}});
        return;
    }
    const int index = found.value();
    Kept& names = keptNames[index];
    if (names.distinct.contains(read))
        return;
    names.distinct.insert(read);
    if (names.firstRead.size() < ExampleNames)
        names.firstRead << read;
    // The second name turns a group into a merge, so both count at once; later ones add one each.
    // ABCDE1, ABCDE2 and ABCDE3 kept as ABCDE give three names merged into one.
    if (names.distinct.size() == 2) {
        mergedNames += 2;
        ++mergedInto;
        // Groups are numbered in reading order, so the lowest index is the one met first, even if
        // another merged earlier.
        if (firstMerged < 0 || index < firstMerged)
            firstMerged = index;
    } else {
        ++mergedNames;
    }
}

void CutCellNames::Clear() {
    *this = CutCellNames();
}

CutCellNames::Example CutCellNames::FirstExample() const {
    if (firstMerged >= 0) {
        const Kept& names = keptNames.at(firstMerged);
        return Example{names.firstRead, int(names.distinct.size()), names.kept};
    }
    if (cuts > 0)
        return Example{{firstCutRead}, 1, firstCutKept};
    return Example();
}

} // namespace vask
