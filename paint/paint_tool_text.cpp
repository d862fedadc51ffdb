#include "paint_tool_text.h"

#include "paint_core.h"
#include "paint_tool_text_edit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

namespace application {

namespace {

// A side of the box the pointer moved along by no more screen pixels than this was clicked, not
// dragged out.
constexpr int ClickSlack = 4;
// The width of a clicked box, in average characters of the text font.
constexpr int ClickedBoxCharacters = 10;

// The span [start, start + length) with a new length, pulled back from the far end of [0, limit)
// and cut to it where the range is shorter.
void FitSpan(int& start, int& length, int newLength, int limit) {
    length = qMin(newLength, qMax(0, limit));
    start = qBound(0, start, qMax(0, limit - length));
}

} // namespace

PaintToolText::PaintToolText() = default;

PaintToolText::~PaintToolText() {
    DeleteEditor(nullptr);
}

void PaintToolText::Reset(PaintCore* core) {
    pressPoints.clear();
    state = Idle;
    DeleteEditor(core->Widget());
}

// Moving on keeps the text as Return does; an empty box is left without a trace.
void PaintToolText::Finish(PaintCore* core) {
    if (state == Typing && editor && !editor->TextEdit()->document()->isEmpty())
        Commit(core);
}

void PaintToolText::SetScale(double zoom) {
    PaintToolRectBase::SetScale(zoom);
    scale = zoom;
    if (editor) {
        const bool followed = selection == target;
        // The editor goes back over the box first dragged.
        editor->SetGeometry(Scaled(selection));
        editor->SetScale(zoom);
        if (followed)
            FitBox();
    }
}

void PaintToolText::SetPenColor(const QColor& color) {
    PaintToolRectBase::SetPenColor(color);
    if (editor)
        editor->SetTextColor(color);
}

void PaintToolText::SetFontSize(int pixels) {
    PaintToolRectBase::SetFontSize(pixels);
    if (editor) {
        editor->SetTextFont(font);
        FitBox();
    }
}

void PaintToolText::MousePress(QMouseEvent* /*event*/, const QPoint& position, PaintCore* core) {
    if (!IsLeftButton())
        return;
    // A press away from the box and its handles ends that text and starts the next box there.
    if (state == Typing && HitTest(target, position) == HandleNone) {
        Finish(core);
        Reset(core);
        core->Update();
    }
    if (state == Idle) {
        BeginBand(position);
        state = Dragging;
    } else if (state == Typing) {
        pressPoints = {position};
        boxAtPress = target;
    }
}

void PaintToolText::MouseMove(QMouseEvent* /*event*/, const QPoint& position, PaintCore* core) {
    if (MoveBandOrTarget(position, core, state == Dragging, state == Typing, EdgeHandles))
        ReportShown(core, Shown());
}

void PaintToolText::MouseRelease(QMouseEvent* /*event*/, const QPoint& /*position*/, PaintCore* core) {
    if (!IsLeftButton())
        return;
    if (state == Dragging) {
        EndBand(core);
        state = Typing;
        DeleteEditor(nullptr);
        editor = new PaintToolTextEdit(core->Widget());
        // The canvas takes the focus when the pointer comes back over it; the typing goes on in
        // the text.
        core->Widget()->setFocusProxy(editor);
        editor->SetScale(scale);
        editor->SetTextFont(font);
        editor->SetTextColor(pen.color());
        owner = core;
        KeepBoxAsMade(SizeClickedSides(core));
        editor->SetGeometry(Scaled(selection));
        QObject::connect(editor->TextEdit()->document(), &QTextDocument::contentsChanged, editor, [this] { FitBox(); });
        ReportShown(core, Shown());
    } else if (state == Typing && editor) {
        // A box resized by its handles keeps the size given, and still grows to hold the text.
        editor->SetGeometry(Scaled(Normalise(target)));
        if (target != boxAtPress) {
            target = Normalise(target);
            KeepBoxAsMade(false);
            FitBox();
        }
    }
}

void PaintToolText::MouseDoubleClick(QMouseEvent* event, const QPoint& /*position*/, PaintCore* core) {
    CommitOnDoubleClick(event, core, state == Typing);
}

void PaintToolText::KeyPress(QKeyEvent* event, PaintCore* core) {
    const int key = event->key();
    if (key == Qt::Key_Escape && (state == Dragging || state == Typing))
        Cancel(core);
    else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && state == Typing) {
        ChangeCursor();
        Commit(core);
    }
}

void PaintToolText::Paint(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core) {
    if (state == Dragging) {
        PaintWithPreview(memo, painter, layerIndex, core, [&](QPainter& preview, const QRect& /*area*/) {
            Band(preview, Normalise(selection), bandPens);
        });
    } else if (state == Typing) {
        PaintWithPreview(memo, painter, layerIndex, core, [&](QPainter& preview, const QRect& /*area*/) {
            preview.setRenderHint(QPainter::Antialiasing, true);
            Band(preview, Normalise(target), framePens);
        });
    } else
        PaintPlain(memo, painter, layerIndex, core);
}

QRect PaintToolText::Scaled(const QRect& rect) const {
    return QRect(QPoint(qRound(rect.left() * scale), qRound(rect.top() * scale)),
                 QPoint(qRound(rect.right() * scale), qRound(rect.bottom() * scale)));
}

void PaintToolText::DeleteEditor(QWidget* canvas) {
    if (!editor)
        return;
    const bool typing = editor->hasFocus();
    if (QWidget* parent = editor->parentWidget(); parent != nullptr && parent->focusProxy() == editor)
        parent->setFocusProxy(nullptr);
    // The keys go on to the canvas, not to whatever widget of the window comes next.
    if (typing && canvas != nullptr)
        canvas->setFocus(Qt::OtherFocusReason);
    QObject::disconnect(editor->TextEdit()->document(), nullptr, editor, nullptr);
    // Later: the editor may be on the stack of the event that ends the text.
    editor->hide();
    editor->deleteLater();
    editor.clear();
}

// A click leaves a band of one pixel, whose editor would take the typed letters and show none.
bool PaintToolText::SizeClickedSides(PaintCore* core) {
    const QRect dragged = Scaled(selection);
    const bool clickedAcross = dragged.width() - 1 <= ClickSlack;
    const bool clickedDown = dragged.height() - 1 <= ClickSlack;
    if (!clickedAcross && !clickedDown)
        return false;
    const QSize line = editor->OneLineSize(ClickedBoxCharacters);
    const QWidget* widget = core->Widget();
    const QPoint limit = core->MapToLayer(QPoint(widget->width(), widget->height()));
    int left = selection.left();
    int top = selection.top();
    int width = selection.width();
    int height = selection.height();
    if (clickedAcross)
        FitSpan(left, width, line.width(), limit.x());
    if (clickedDown)
        FitSpan(top, height, line.height(), limit.y());
    selection = QRect(left, top, width, height);
    target = selection;
    return clickedAcross;
}

void PaintToolText::KeepBoxAsMade(bool widthFollows) {
    madeBox = target;
    widthFollowsText = widthFollows;
}

void PaintToolText::FitBox() {
    if (!editor || owner == nullptr || state != Typing)
        return;
    const QWidget* canvas = owner->Widget();
    const QPoint limit = owner->MapToLayer(QPoint(canvas->width(), canvas->height()));
    int width = madeBox.width();
    if (widthFollowsText)
        width = qMax(width, qMin(editor->FittingSize(-1).width(), limit.x() - madeBox.left()));
    const int height = qMax(madeBox.height(), editor->FittingSize(width).height());
    // Lines that would run past the canvas's bottom push the box up, as far as the canvas's top.
    const int top = qMin(madeBox.top(), qMax(0, limit.y() - height));
    const bool followed = selection == target;
    const QRect fitted(madeBox.left(), top, width, height);
    if (fitted == target && editor->geometry() == Scaled(target))
        return;
    target = fitted;
    if (followed)
        selection = target;
    editor->SetGeometry(Scaled(target));
    ReportShown(owner, Shown());
}

// At once, not at the next repaint: the edit may end, or the canvas be hidden, before one comes.
void PaintToolText::Commit(PaintCore* core) {
    const QImage* layer = ReadLayer(core);
    if (layer == nullptr || !editor) {
        Reset(core);
        core->Update();
        return;
    }
    const QImage text = editor->RenderText();
    QImage committed = *layer;
    {
        QPainter painter(&committed);
        painter.drawImage(Normalise(target).topLeft(), text);
    }
    core->ReplaceCurrentLayer(committed);
}

QRect PaintToolText::Shown() const {
    if (state == Dragging)
        return Normalise(selection);
    return Normalise(selection) | Normalise(target);
}

} // namespace application
