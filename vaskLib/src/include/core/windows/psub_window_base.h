#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace vask {

// The window manager's record of one window. The subclass depends on the area: the widget is its
// own window, sits in a QMdiSubWindow, or sits in a QDockWidget. A record owns neither the
// content nor its frame.
class PSubWindowBase : public QObject {
    Q_OBJECT
public:
    enum Kind { MainWindowKind = 0, ToolWindowKind = 1 };

    // content is the widget the record stands for; it is kept as a QObject as well so the record
    // can still be matched while that widget is being destroyed.
    PSubWindowBase(int kind, QWidget* window, QObject* content);

    int Kind() const { return kind; }
    bool Holds(const QObject* object) const { return object != nullptr && object == contentObject; }
    QObject* ContentObject() const { return contentObject; }

    // The content widget.
    virtual QWidget* Widget() const = 0;
    // The top-level piece that holds the content.
    virtual QWidget* FrameWidget() const = 0;
    virtual void Move(const QPoint& position) = 0;
    virtual void Show() = 0;
    // Qt::DockWidgetAreas; only a dock sub-window uses it.
    virtual void SetAllowedAreas(int areas);

protected:
    int kind;
    QWidget* window;

private:
    QObject* contentObject;
};

} // namespace vask
