// The bound of bench_key_to_pixels: a bare QTableView as large as the program's window, with as
// many rows and columns as the time table typed into, rows 15 pixels high as the grid's. A digit
// opens the cell's editor with it, Return commits the value and steps to the cell below, as the
// grid does. Arguments: width height rows columns firstRow (the row current and at the top).

#include <QAbstractTableModel>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QTableView>

namespace {

// Every 48th row holds a number, as the filled tables of the benchmark do; typed values are kept.
class ValuesModel : public QAbstractTableModel {
public:
    ValuesModel(int rows, int columns)
        : rows(rows)
        , columns(columns) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : columns; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        const auto typed = values.constFind(Key(index));
        if (typed != values.constEnd())
            return *typed;
        return index.row() % 48 == 0 ? QVariant(QString::number((index.row() / 48 + index.column()) % 120 + 1))
                                     : QVariant();
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole)
            return false;
        values.insert(Key(index), value.toString());
        emit dataChanged(index, index, {role});
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }

private:
    static qint64 Key(const QModelIndex& index) { return qint64(index.row()) << 16 | index.column(); }

    int rows;
    int columns;
    QHash<qint64, QString> values;
};

class SteppingTableView : public QTableView {
protected:
    // Return commits the value; the cursor then steps down, as the grid's does.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (hint == QAbstractItemDelegate::SubmitModelCache) {
            const QModelIndex current = currentIndex();
            setCurrentIndex(current.sibling(std::min(current.row() + 1, model()->rowCount() - 1), current.column()));
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 6)
        return 2;
    const int width = arguments.at(1).toInt();
    const int height = arguments.at(2).toInt();
    const int firstRow = arguments.at(5).toInt();
    ValuesModel model(arguments.at(3).toInt(), arguments.at(4).toInt());
    SteppingTableView view;
    view.setModel(&model);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(15);
    view.horizontalHeader()->setDefaultSectionSize(45);
    view.setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    view.setCurrentIndex(model.index(firstRow, 0));
    view.scrollTo(model.index(firstRow, 0), QAbstractItemView::PositionAtTop);
    view.resize(width, height);
    view.move(0, 0);
    view.show();
    return QApplication::exec();
}
