#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace vask {

// One registered setting. A key that was never registered reads as the default-built entry:
// the int 0, type 0, not persisted.
struct PrefEntry {
    QVariant value{0};
    // QMetaType id of the registered default; informative only, it changes no conversion.
    int type = 0;
    // Written to app.ini when true.
    bool persist = false;
};

// The folder and file name last used for one kind of file.
struct LatestPath {
    // Absolute folder without a trailing slash.
    QString directory;
    // Empty when the path named a folder.
    QString fileName;
};

// The remembered texts of one kind of text field, and how its editors treat them.
struct InputHistory {
    // Newest first; none empty, no two equal, at most MaxHistoryEntries.
    QStringList entries;
    // Catalogue key of the name the input-history editor lists this kind under.
    QString labelKey;
    // Longest text, in characters, an editor of this history accepts (the store keeps longer ones whole).
    int maxLength = 0;
    // False switches input methods off in the editors of this history.
    bool inputMethod = false;
};

} // namespace vask
