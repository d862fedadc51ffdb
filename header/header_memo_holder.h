#pragma once

#include <QImage>

class QKeyEvent;
class QTableView;

namespace application {

class HeaderMemo;

// Creates, places, shows and deletes the header memo's canvas for the header view. The memo
// itself lives in the document; the canvas only shows it and draws on it.
class HeaderMemoHolder {
public:
    // The direction area the canvas lies in, and its distance from the area's top-left corner,
    // in pixels.
    HeaderMemoHolder(int areaWidth, int areaHeight, int offsetX, int offsetY);
    ~HeaderMemoHolder();
    HeaderMemoHolder(const HeaderMemoHolder&) = delete;
    HeaderMemoHolder& operator=(const HeaderMemoHolder&) = delete;

    // Gives a memo without a layer one transparent layer of the area's size, then makes the
    // canvas over the view's direction area.
    void CreateMemo(QTableView* view);
    // The canvas goes; the document keeps the memo.
    void DropMemo();
    // The memo loses its layers and the canvas goes.
    void DeleteMemo(QTableView* view);
    void PlaceMemo(QTableView* view);
    void SetMemoVisible(bool visible);
    bool IsMemoVisible() const { return visible; }
    void SetAutoFillBackground(bool on);
    bool IsEditing() const;
    void StartEditing();
    void FinishEditing();
    // The first layer of the canvas's memo; a null image without a canvas.
    QImage FirstLayerPixmap() const;
    void KeyPress(QKeyEvent* event);

    HeaderMemo* Canvas() const { return canvas; }

private:
    HeaderMemo* canvas = nullptr;
    int areaWidth = 0;
    int areaHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    bool visible = false;
    bool autoFillBackground = false;
    QImage emptyPixmap;
};

} // namespace application
