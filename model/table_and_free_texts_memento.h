#pragma once

#include "plumo_time_table_info.h"
#include "pundo_memento.h"

#include <QPair>
#include <QString>
#include <QVector>

namespace vask {

// The snapshot entry of a time-table edit that also replaced its sheet's free key/value texts (an
// import reads them from the file): one step for the user, so its undo gives both back and its
// redo replaces both again. The texts belong to the sheet, which an entry cannot reach; the sheet
// record sets them when it steps over the entry.
class TableAndFreeTextsMemento : public PUndoMemento<PLumoTimeTableInfo> {
public:
    using FreeTexts = QVector<QPair<QString, QString>>;

    TableAndFreeTextsMemento(QSharedPointer<PLumoTimeTableInfo> target, QSharedPointer<PLumoTimeTableInfo> before,
                             QSharedPointer<PLumoTimeTableInfo> after, FreeTexts freeTextsBefore,
                             FreeTexts freeTextsAfter);

    // The table's bytes and those of the texts before, which the sheet no longer holds.
    int Size() const override { return size; }

    const FreeTexts& FreeTextsBefore() const { return freeTextsBefore; }
    const FreeTexts& FreeTextsAfter() const { return freeTextsAfter; }

private:
    FreeTexts freeTextsBefore;
    FreeTexts freeTextsAfter;
    int size = EntryBytes;
};

} // namespace vask
