#pragma once

#include "core/dialogs/pdialog_base.h"

#include <QStringList>
#include <QVector>

#include <array>

class QBoxLayout;
class QComboBox;
class QPushButton;

namespace application {

class BookInfoTableWidget;

// The book list editor: two panes side by side, each showing one list chosen from the tracks of
// ACTION field 0 and of CELL and their two end lists. The panes never show the same list; what a
// pane shows is kept on every switch, and OK writes every list back to the document (the caller
// commits). Cancel changes nothing.
class BookInfoEditDialog : public vask::PDialogBase {
    Q_OBJECT
public:
    explicit BookInfoEditDialog(QWidget* parent);
    ~BookInfoEditDialog() override;

    // The lists as edited so far, in the combo boxes' item order.
    const QVector<QStringList>& BookLists() const { return bookLists; }

public slots:
    void OnTrackInFieldCurrentIndexChanged(int index);
    void OnOkButtonClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Puts the keyboard focus into the first pane's list choice.
    void Initialize() override;

private:
    struct Pane {
        BookInfoTableWidget* table = nullptr;
        QComboBox* lists = nullptr;
        QPushButton* addButton = nullptr;
        QPushButton* insertButton = nullptr;
        QPushButton* deleteButton = nullptr;
        // The list the table shows, -1 for none.
        int listIndex = -1;
    };

    void BuildPane(Pane& pane, QBoxLayout* layout);
    // Every row's text, in row order, replaces the list the pane shows.
    void StoreTable(const Pane& pane);
    void LoadTable(Pane& pane, int listIndex);

    QVector<QStringList> bookLists;
    std::array<Pane, 2> panes;
};

} // namespace application
