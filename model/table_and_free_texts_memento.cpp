/*
 * Adds the cost of the replaced free texts to the table snapshot's size, once, when the entry is
 * built.
 */
#include "table_and_free_texts_memento.h"

#include <limits>
#include <utility>

namespace vask {

TableAndFreeTextsMemento::TableAndFreeTextsMemento(QSharedPointer<PLumoTimeTableInfo> target,
                                                   QSharedPointer<PLumoTimeTableInfo> before,
                                                   QSharedPointer<PLumoTimeTableInfo> after, FreeTexts freeTextsBefore,
                                                   FreeTexts freeTextsAfter)
    : PUndoMemento<PLumoTimeTableInfo>(std::move(target), std::move(before), std::move(after))
    , freeTextsBefore(std::move(freeTextsBefore))
    , freeTextsAfter(std::move(freeTextsAfter)) {
    // The base Size is named explicitly: a plain Size() call would reach this class's override and
    // return the initial 64. The members need this-> because the parameters of the same name have
    // been moved from.
    const qint64 bytes = qint64(PUndoMemento<PLumoTimeTableInfo>::Size()) +
                         UndoDetachedBytes(this->freeTextsBefore, this->freeTextsAfter);
    size = int(qMin<qint64>(bytes, std::numeric_limits<int>::max()));
}

} // namespace vask
