#pragma once

#include <QCompleter>

namespace vask {

// Completer of PFilteringComboBox. It tells its combo box when it is about to write an entry
// into the line edit, so that text does not filter the list again.
class PFilteringCompleter : public QCompleter {
    Q_OBJECT

public:
    // The popup is a PFilteringListView; the completer owns it.
    PFilteringCompleter(QAbstractItemModel* model, bool inputMethodAllowed, QWidget* parent);

    QString pathFromIndex(const QModelIndex& index) const override;

signals:
    void CurrentIndexChanged() const;
};

} // namespace vask
