#pragma once

#include <QListView>

namespace vask {

// The completion popup of PFilteringComboBox; it highlights nothing until the user moves in it,
// so a list that only shows what matches never puts a guess into the line edit.
class PFilteringListView : public QListView {
    Q_OBJECT

public:
    explicit PFilteringListView(QWidget* parent = nullptr);

protected:
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void ClearCurrentIndex();

    // Depth of currentChanged calls under way.
    int changingCurrent = 0;
};

} // namespace vask
