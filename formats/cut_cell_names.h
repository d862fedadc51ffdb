#pragma once

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vask {

// The characters a drawing name read into ACTION or CELL keeps, as many as typing gives it.
constexpr int ReadCellNameLength = 5;

// The drawing names an import cut to the length a cell holds, and the different names of one
// track that the cut made alike: a user who picked the wrong field learns what was merged.
class CutCellNames {
public:
    // Names of the track that the sheet holds as `kept`, which the file held as `read` (longer
    // when it was cut). Only values as long as a cut leaves them need to be added.
    void Add(int fieldId, int track, const QString& read, const QString& kept);
    void Clear();

    // The values cut.
    int CutCount() const { return cuts; }
    // Different names read that became alike in their track, and the names they became.
    int MergedNameCount() const { return mergedNames; }
    int MergedIntoCount() const { return mergedInto; }

    // The first names that became one, in the order they were read, with what they became; with
    // no such names, the first name cut. `readCount` counts every name of the example, `read`
    // holds the first few.
    struct Example {
        QStringList read;
        int readCount = 0;
        QString kept;
    };
    Example FirstExample() const;

private:
    static constexpr int ExampleNames = 3;
    struct Kept {
        QString kept;
        QSet<QString> distinct;
        QStringList firstRead;
    };
    QHash<QPair<QPair<int, int>, QString>, int> keptIndex;
    QVector<Kept> keptNames;
    int cuts = 0;
    int mergedNames = 0;
    int mergedInto = 0;
    int firstMerged = -1;
    QString firstCutRead;
    QString firstCutKept;
};

} // namespace vask
