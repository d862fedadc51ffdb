#pragma once

#include "model/plumo_memo_info.h"
#include "typing_test_support.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>

namespace gridtest {

// The grid with the Edit menu's three keys bound as the menu bar binds them (window-wide
// shortcuts running the view's copy, cut and paste).
class ClipboardGrid : public TypingGrid {
public:
    explicit ClipboardGrid(int seconds = 6)
        : TypingGrid(seconds) {
        // The move points of CELL are shown, so they can be selected.
        for (int track = 0; track < vask::DefaultTrackCounts.value(vask::CellFieldId); ++track)
            Document().SetInlineHidden(vask::CellFieldId, track, 1, false);
        view->ReloadTimeTable();
        Bind(QKeySequence(Qt::CTRL | Qt::Key_C), [this] { view->CopySelection(); });
        Bind(QKeySequence(Qt::CTRL | Qt::Key_X), [this] { view->CutSelection(); });
        Bind(QKeySequence(Qt::CTRL | Qt::Key_V), [this] { view->PasteAtSelection(); });
    }

    // Puts the cursor on (column, from) and extends the selection to `to` with Shift and the
    // arrow keys, as a user selects.
    void SelectByKeys(int column, int from, int to) const {
        view->SelectRange(view->CellIndex(column, from), column, column, from, from);
        for (int frame = from; frame < to; ++frame)
            SendKey(view, QStringLiteral("S-Down"));
        for (int frame = from; frame > to; --frame)
            SendKey(view, QStringLiteral("S-Up"));
    }
    void Copy() const { QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier); }
    void Cut() const { QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier); }
    void Paste() const { QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier); }
    // Pastes at one cell, as a user does after a click on it.
    void PasteAt(int column, int frame) const {
        view->SelectRange(view->CellIndex(column, frame), column, column, frame, frame);
        Paste();
    }
    // Whether the grid shows the flash message now.
    bool ShowsFlash(const QString& text) const {
        for (const QLabel* label : view->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == text)
                return true;
        }
        return false;
    }

private:
    template <typename Slot>
    void Bind(const QKeySequence& keys, Slot slot) {
        auto* action = new QAction(&window);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
        QObject::connect(action, &QAction::triggered, action, slot);
    }
};

inline QString ClipboardText() {
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

inline void SetClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

// The JSON of the cell copy data on the clipboard (after its marker line); empty when the
// clipboard holds no cell copy data.
inline QJsonObject ClipboardCellJson() {
    const QString marker = vask::CellCopyMarker + QLatin1Char('\n');
    const QString text = ClipboardText();
    if (!text.startsWith(marker))
        return {};
    return QJsonDocument::fromJson(text.mid(marker.size()).toUtf8()).object();
}

// A memo with one layer: a picture that tells its origin by its colour and size.
inline vask::PLumoMemoInfo MemoPicture(const QColor& colour, int width = 40, int color = 2, int offsetX = 3) {
    vask::PLumoMemoInfo memo;
    QImage image(width, 20, vask::PLumoMemoInfo::Layer::Format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(2, 2, width - 4, 8, colour);
    painter.end();
    memo.layers.append({image, true, 100});
    memo.color = color;
    memo.offsetX = offsetX;
    memo.offsetY = -5;
    return memo;
}

// One entry 0 as the tests compare it.
struct Cell {
    QStringList values;
    int id = 0;
    int fontColorId = 0;
    bool attention = false;
    QImage memo; // first layer, null for none
    int memoColor = 0;
    int memoOffsetX = 0;
};

inline Cell CellAt(const vask::LumoDocument& document, int column, int frame) {
    const vask::LumoColumn& at = document.ColumnAt(column);
    Cell cell;
    for (int i = 0; i < vask::LumoCellEntry::ValueCount; ++i)
        cell.values.append(document.CellValueAtColumn(column, frame, 0, i));
    cell.id = document.CellIdAtColumn(column, frame, 0);
    cell.fontColorId = document.CellFontColorIdAtColumn(column, frame, 0);
    cell.attention = document.IsAttention(at.fieldId, at.track, at.inlineIndex, frame, 0);
    const vask::PLumoMemoInfo* memo = document.CellMemo(at.fieldId, at.track, at.inlineIndex, frame, 0);
    if (memo != nullptr && !memo->layers.isEmpty()) {
        cell.memo = memo->layers.first().Pixmap();
        cell.memoColor = memo->color;
        cell.memoOffsetX = memo->offsetX;
    }
    return cell;
}

inline void SetMemo(vask::LumoDocument& document, int column, int frame, const vask::PLumoMemoInfo& memo) {
    const vask::LumoColumn& at = document.ColumnAt(column);
    document.SetCellMemo(at.fieldId, at.track, at.inlineIndex, frame, 0, memo);
}

inline void SetAttention(vask::LumoDocument& document, int column, int frame) {
    const vask::LumoColumn& at = document.ColumnAt(column);
    document.SetAttention(at.fieldId, at.track, at.inlineIndex, frame, 0, true);
}

inline bool HasMemo(const vask::LumoDocument& document, int column, int frame) {
    const vask::LumoColumn& at = document.ColumnAt(column);
    const vask::PLumoMemoInfo* memo = document.CellMemo(at.fieldId, at.track, at.inlineIndex, frame, 0);
    return memo != nullptr && !memo->layers.isEmpty();
}

// "frame:value:id:colour" per cell; values 1.. of a cell are "c<frame>-<i>" when coords is set.
inline void FillCells(vask::LumoDocument& document, int column, const QString& spec, int coords = 0) {
    for (const QString& item : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char(':'));
        const int frame = parts.at(0).toInt();
        const int id = parts.at(2).toInt();
        const int colour = parts.at(3).toInt();
        document.SetCellValueAtColumn(column, frame, 0, 0, gridtest::TokenOf(parts.at(1)), id, colour);
        for (int i = 1; i <= coords; ++i)
            document.SetCellValueAtColumn(column, frame, 0, i, QStringLiteral("c%1-%2").arg(frame).arg(i), id, colour);
    }
}

} // namespace gridtest
