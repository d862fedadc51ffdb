#pragma once

#include <QGraphicsView>
#include <QImage>

class QGraphicsProxyWidget;
class QGraphicsScene;
class QTextEdit;

namespace application {

// The in-place editor of the text tool: a transparent text edit shown through a graphics view, so
// it is typed at the canvas's zoom while its text stays at layer scale. Its parent is the canvas.
class PaintToolTextEdit : public QGraphicsView {
    Q_OBJECT

public:
    explicit PaintToolTextEdit(QWidget* parent);
    ~PaintToolTextEdit() override;

    // The typed text on a transparent image at layer scale, 2 pixels larger than the text area and
    // drawn 2 pixels in.
    QImage RenderText();
    // Widget pixels of the canvas.
    void SetGeometry(const QRect& rect);
    void SetScale(double zoom);
    void SetTextFont(const QFont& font);
    void SetTextColor(const QColor& color);
    // Layer pixels a box needs to show one line of that many average characters of the text font,
    // frames and margins included.
    QSize OneLineSize(int characters) const;
    // Layer pixels a box needs to show the whole text: as wide as its longest line when the width is
    // negative, else the given width with the text broken into as many lines as that takes.
    QSize FittingSize(int width) const;

    QTextEdit* TextEdit() const { return textEdit; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layer pixels the frames of the view and of the text edit take across (or down) the box.
    int Frames() const;

    QGraphicsScene* scene;
    QGraphicsProxyWidget* proxy = nullptr;
    QTextEdit* textEdit;
};

} // namespace application
