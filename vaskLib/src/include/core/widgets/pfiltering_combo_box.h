#pragma once

#include <QComboBox>

class QSortFilterProxyModel;

namespace vask {

// Editable combo box whose completion popup lists the items that contain the typed text
// (ignoring case) while the user types; its own drop-down list always shows every item.
class PFilteringComboBox : public QComboBox {
    Q_OBJECT

public:
    // fixedWidth sizes the box for maxLength characters: wide ones when inputMethodAllowed.
    PFilteringComboBox(const QStringList& items, const QString& text, int maxLength, bool inputMethodAllowed,
                       bool fixedWidth, QWidget* parent = nullptr);

    // The items of the completion popup after filtering.
    QSortFilterProxyModel* FilterModel() const { return proxy; }

public slots:
    void OnTextChanged(const QString& text);
    void OnCompleterChanged();
    void OnCompleterActivated(const QString& text);
    void OnTextEdited(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchItemChanges();
    void Filter(const QString& text);

    QSortFilterProxyModel* proxy = nullptr;
    // Set while the completer writes a picked entry into the line edit.
    bool skipNextFilter = false;
    // Changes of the item model under way, and the text to filter by once they are done.
    int itemChanges = 0;
    bool filterPending = false;
    QString pendingText;
};

} // namespace vask
