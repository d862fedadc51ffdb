#pragma once

class QPainter;

namespace application {

// The empty combined-cut slip form (title, a ruled table of 20 rows of parent "+" child "=" in-
// between number, and a MEMO box) at any scale. Lengths are scaled and truncated one by one, so the
// dialog, the summary page and the printout all rule the same lines.
class CompositeSlip {
public:
    static constexpr int RowCount = 20;

    CompositeSlip(int originX, int originY, float scale);
    virtual ~CompositeSlip();

    // Draws the form with its texts in the given language (TextCatalogue::Language).
    void Draw(QPainter* painter, int language) const;

    float Scale() const { return scale; }
    int ParentWidth() const { return parentWidth; }
    int PlusWidth() const { return plusWidth; }
    int ChildWidth() const { return childWidth; }
    int EqualWidth() const { return equalWidth; }
    int InBetweenWidth() const { return inBetweenWidth; }
    // Column edges left to right: table left, ends of the parent, "+", child and "=" columns, table
    // right.
    int X0() const { return x0; }
    int X1() const { return x1; }
    int X2() const { return x2; }
    int X3() const { return x3; }
    int X4() const { return x4; }
    int X5() const { return x5; }
    int FormRight() const { return formRight; }
    int CaptionHeight() const { return captionHeight; }
    int CaptionGap() const { return captionGap; }
    int RowHeight() const { return rowHeight; }
    int OriginX() const { return originX; }
    int OriginY() const { return originY; }
    // Table top, caption bottom, first row top, table bottom, memo box top and bottom.
    int Y0() const { return y0; }
    int Y1() const { return y1; }
    int Y2() const { return y2; }
    int Y3() const { return y3; }
    int Y4() const { return y4; }
    int Y5() const { return y5; }
    int FormBottom() const { return formBottom; }
    int MemoLeft() const;
    int MemoRight() const;
    int Width() const { return formRight - originX; }
    int Height() const { return formBottom - originY; }

private:
    float scale;
    int parentWidth;
    int plusWidth;
    int childWidth;
    int equalWidth;
    int inBetweenWidth;
    int originX;
    int x0;
    int x1;
    int x2;
    int x3;
    int x4;
    int x5;
    int formRight;
    int captionHeight;
    int captionGap;
    int rowHeight;
    int originY;
    int y0;
    int y1;
    int y2;
    int y3;
    int y4;
    int y5;
    int formBottom;
};

} // namespace application
