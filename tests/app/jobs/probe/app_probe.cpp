// A test-only probe compiled into the sanitizer build of the program and on only when LUMO_APP_PROBE
// is set. It reads one request a line on standard input and answers each with one line on standard
// output, "probe: " and a JSON object. It only reports what the program shows (where a widget, a
// cell or a menu entry is on the screen, which windows are up, where the focus is, whether the
// program is idle); it never acts on a widget. The input comes from outside, through the X server.
//
// Requests:
//   hello                         {"window": X id of the main window} once it is shown and exposed
//   idle N                        {"idle": N} once the program is idle after the driver's N-th mark
//   widgets CLASS NAME            {"widgets": [...]} visible widgets inheriting CLASS named NAME
//                                 ("*" for either: any), with root rectangle, text, enabled, checked
//   item CLASS NAME ROW COLUMN    {"x","y","w","h","visible","text"} the cell of the first visible
//                                 item view of that class and name, in root coordinates; rows and
//                                 columns count under the view's root (a file dialog's folder);
//                                 "current" and "selected" as the view holds the cell
//   itemat X Y ROW COLUMN         the same for the item view under the root point
//   cell FIELD TRACK SUB FRAME    the same for the grid's cell of a field (numeric id), track,
//                                 sub-column and frame (as the project numbers it, from 0 at
//                                 the first frame after the head's dummy frames) of the current
//                                 time table
//   current                       {"field","track","sub","frame"} the grid's current cell, numbered
//                                 as the cell request numbers it
//   tabs CLASS NAME               {"tabs": [...]} the tabs of a tab bar: text, rectangle, current
//   windows                       {"windows": [...]} visible top-level windows and pop-ups, with
//                                 rectangle, class, title, popup, noInput, modal, active, id
//   menu                          {"menu": [...]} the actions of the open pop-up menu: text, rect
//   menubar                       {"menu": [...]} the same for the main window's menu bar
//   at X Y                        {"at": ...} the widget at the root point (class, name, window)
//   busy                          {"busy": why the last idle request is not answered yet}
//   focus                         {"focus": ..., "active": ..., "modal": ..., "popup": ...,
//                                 "editing": whether the focus is in a text box}
//   drag                          {"drag": whether a drag and drop of the program is under way}
//   proxied CLASS NAME            {"widgets": [...]} as widgets, for the visible widgets shown
//                                 through a graphics view's proxy, rectangles where the view shows
//                                 them on the screen
//   painted CLASS NAME            {"painted": [...]} the texts the first visible widget of that
//                                 class and name draws when it paints now (a scroll area: its
//                                 viewport), each with the root rectangle of its line: its own
//                                 paint, run into a device that keeps the texts drawn; and
//                                 "onScreen", whether the screen shows the pixels that paint gives
//                                 (false when a repaint the widget needs has not reached it)
//
// Idle: the driver sends its input through its own connection, calls XSync (so the server has
// processed every fake event and queued what it caused for this program), then replaces a
// property on the main window and writes "idle N". The server queues the PropertyNotify on this
// program's connection after those input events, and Qt handles the events of its connection in
// order, so once the native event filter has counted the N-th PropertyNotify every earlier input
// event has been handled. The probe then answers only from a turn of the event loop on which the
// dispatcher has nothing pending and every visible top-level window is exposed, so posted events,
// repaints and newly mapped pop-ups are settled as well.

#include "app/lumo_app.h"
#include "formats/document_holder.h"
#include "model/lumo_document.h"
#include "timetable/time_table_view.h"
#include <unistd.h>
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEngine>
#include <QPixmap>
#include <QScreen>
#include <QSocketNotifier>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr char ProbeVariable[] = "LUMO_APP_PROBE";
constexpr char MarkAtom[] = "_LUMO_PROBE_MARK";

QJsonObject RectObject(const QRect& rect) {
    return QJsonObject{{"x", rect.x()}, {"y", rect.y()}, {"w", rect.width()}, {"h", rect.height()}};
}

// The view that shows a widget embedded in a graphics scene, or none.
const QGraphicsView* ProxyView(const QWidget* widget) {
    const QGraphicsProxyWidget* proxy = widget->window()->graphicsProxyWidget();
    if (proxy == nullptr || proxy->scene() == nullptr || proxy->scene()->views().isEmpty())
        return nullptr;
    return proxy->scene()->views().first();
}

QRect RootRect(const QWidget* widget) {
    // A widget in a graphics scene is on screen where its view shows it, at the view's scale.
    if (const QGraphicsView* view = ProxyView(widget)) {
        const QWidget* top = widget->window();
        const QRectF inTop(QPointF(widget->mapTo(top, QPoint(0, 0))), QSizeF(widget->size()));
        const QRect shown = view->mapFromScene(top->graphicsProxyWidget()->mapToScene(inTop)).boundingRect();
        return QRect(view->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// Visible on screen: a widget in a graphics scene only while its view is.
bool Shown(const QWidget* widget) {
    const QGraphicsView* view = ProxyView(widget);
    return widget->isVisible() && (view == nullptr || view->isVisible());
}

bool Matches(const QObject* object, const QString& className, const QString& name) {
    return (className == QLatin1String("*") || object->inherits(className.toLatin1().constData())) &&
           (name == QLatin1String("*") || object->objectName() == name);
}

QString TextOf(const QWidget* widget) {
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    return QString();
}

QJsonObject Describe(const QWidget* widget) {
    QJsonObject object = RectObject(RootRect(widget));
    object.insert("class", QLatin1String(widget->metaObject()->className()));
    object.insert("name", widget->objectName());
    object.insert("text", TextOf(widget));
    object.insert("tip", widget->toolTip());
    object.insert("enabled", widget->isEnabled());
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        object.insert("checked", button->isChecked());
    const QGraphicsView* view = ProxyView(widget);
    object.insert("window", (view ? view->window() : widget->window())->windowTitle());
    return object;
}

// A paint engine that draws nothing and keeps each text drawn with it, as the rectangle of its
// line in device coordinates. It claims every feature, so the painter hands it the texts whole
// instead of their outlines.
class TextRecordingEngine : public QPaintEngine {
public:
    TextRecordingEngine()
        : QPaintEngine(AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // Everything else that is not text ends in these.
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    Type type() const override { return User; }

    // p is the start of the text's base line.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QRectF line(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        texts.append({item.text(), state->transform().mapRect(line).toAlignedRect()});
    }

    QVector<QPair<QString, QRect>> texts;
};

// A device the size and resolution of the widget it stands in for, so its texts are laid out as
// on the screen.
class TextRecordingDevice : public QPaintDevice {
public:
    explicit TextRecordingDevice(const QWidget* widget)
        : widget(widget) {}

    QPaintEngine* paintEngine() const override { return &engine; }
    const QVector<QPair<QString, QRect>>& Texts() const { return engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return widget->width();
        case PdmHeight:
            return widget->height();
        case PdmWidthMM:
            return widget->widthMM();
        case PdmHeightMM:
            return widget->heightMM();
        case PdmNumColors:
            return widget->colorCount();
        case PdmDepth:
            return widget->depth();
        case PdmDpiX:
            return widget->logicalDpiX();
        case PdmDpiY:
            return widget->logicalDpiY();
        case PdmPhysicalDpiX:
            return widget->physicalDpiX();
        case PdmPhysicalDpiY:
            return widget->physicalDpiY();
        case PdmDevicePixelRatio:
            return widget->devicePixelRatio();
        case PdmDevicePixelRatioScaled:
            return int(widget->devicePixelRatioF() * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget* widget;
    mutable TextRecordingEngine engine;
};

class Probe : public QObject, public QAbstractNativeEventFilter {
public:
    Probe()
        : QObject(qApp)
        , input(STDIN_FILENO, QSocketNotifier::Read, this) {
        connect(&input, &QSocketNotifier::activated, this, [this] { ReadInput(); });
        qApp->installNativeEventFilter(this);
        qApp->installEventFilter(this);
        round.setSingleShot(true);
        connect(&round, &QTimer::timeout, this, [this] {
            QMetaObject::invokeMethod(
                this, [this] { EndRound(); }, Qt::QueuedConnection);
        });
    }

    bool nativeEventFilter(const QByteArray& type, void* message, long*) override {
        if (type != "xcb_generic_event_t")
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (markAtom != 0 && notify->atom == markAtom) {
                ++marksSeen;
                // Answered from the event loop, not from inside the event's handling.
                QMetaObject::invokeMethod(
                    this, [this] { TryIdle(); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    void ReadInput() {
        char buffer[4096];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(buffer, int(count));
        int end = 0;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            Handle(line.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        }
    }

    void Reply(const QJsonObject& object) {
        const QByteArray text = "probe: " + QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        std::fflush(stdout);
    }

    void Handle(const QStringList& words) {
        const QString request = words.value(0);
        if (request == QLatin1String("hello"))
            Hello();
        else if (request == QLatin1String("idle")) {
            idleWanted = words.value(1).toLongLong();
            TryIdle();
        } else if (request == QLatin1String("busy"))
            Reply({{"busy", busyReason}});
        else if (request == QLatin1String("widgets") && words.size() == 3)
            Widgets(words[1], words[2]);
        else if (request == QLatin1String("item") && words.size() == 5)
            Item(words[1], words[2], words[3].toInt(), words[4].toInt());
        else if (request == QLatin1String("itemat") && words.size() == 5)
            ItemAt(QPoint(words[1].toInt(), words[2].toInt()), words[3].toInt(), words[4].toInt());
        else if (request == QLatin1String("cell") && words.size() == 5)
            Cell(words[1].toInt(), words[2].toInt(), words[3].toInt(), words[4].toInt());
        else if (request == QLatin1String("current"))
            Current();
        else if (request == QLatin1String("tabs") && words.size() == 3)
            Tabs(words[1], words[2]);
        else if (request == QLatin1String("windows"))
            Windows();
        else if (request == QLatin1String("menu"))
            Menu();
        else if (request == QLatin1String("menubar"))
            MenuBar();
        else if (request == QLatin1String("focus"))
            Focus();
        else if (request == QLatin1String("drag"))
            Reply({{"drag", Dragging()}});
        else if (request == QLatin1String("proxied") && words.size() == 3)
            Proxied(words[1], words[2]);
        else if (request == QLatin1String("painted") && words.size() == 3)
            Painted(words[1], words[2]);
        else if (request == QLatin1String("at") && words.size() == 3)
            Reply({{"at", Named(QApplication::widgetAt(words[1].toInt(), words[2].toInt()))}});
        else
            Reply({{"error", QStringLiteral("unknown request: ") + words.join(QLatin1Char(' '))}});
    }

    QMainWindow* MainWindow() const { return application::LumoApp::Instance().MainWindow(); }

    void Hello() {
        QMainWindow* window = MainWindow();
        if (window == nullptr || !window->isVisible() || window->windowHandle() == nullptr ||
            !window->windowHandle()->isExposed()) {
            QTimer::singleShot(20, this, [this] { Hello(); });
            return;
        }
        if (markAtom == 0) {
            // Atoms are the server's: a connection of the probe's own names the same one Qt sees.
            xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
                connection, xcb_intern_atom(connection, 0, sizeof MarkAtom - 1, MarkAtom), nullptr);
            if (reply) {
                markAtom = reply->atom;
                free(reply);
            }
            xcb_disconnect(connection);
        }
        Reply({{"window", QString::number(window->winId())}});
    }

    // A widget shown inside a graphics scene (the text tool's editor) is top-level without being a
    // window; asking for its window id would give it a native window that is never exposed.
    static bool Embedded(const QWidget* widget) { return widget->graphicsProxyWidget() != nullptr; }

    // The first visible top-level window that is not exposed yet, or none.
    static QWidget* Unexposed() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // A window shown through a graphics view's proxy, or never on the screen, is never exposed
            // of its own.
            if (widget->isVisible() && !Embedded(widget) && !widget->testAttribute(Qt::WA_DontShowOnScreen) &&
                widget->windowHandle() && !widget->windowHandle()->isExposed())
                return widget;
        }
        return nullptr;
    }

    void TryIdle() {
        if (idleWanted <= idleAnswered || draining)
            return;
        if (marksSeen < idleWanted) {
            busyReason = QStringLiteral("the mark is not seen yet (%1 of %2)").arg(marksSeen).arg(idleWanted);
            return;
        }
        draining = true;
        activity = 0;
        quietRounds = 0;
        round.start(0);
    }

    // A round is a zero timer and then a posted call, so it passes both the timers and the posted
    // events that were due when it began; events of the program seen meanwhile start the count of
    // quiet rounds again.
    void EndRound() {
        QWidget* unexposed = Unexposed();
        if (activity == 0 && unexposed == nullptr)
            ++quietRounds;
        else
            quietRounds = 0;
        busyReason = unexposed ? QStringLiteral("the window %1 is not exposed")
                                     .arg(QLatin1String(unexposed->metaObject()->className()))
                               : QStringLiteral("%1 events in the last round").arg(activity);
        activity = 0;
        if (quietRounds < QuietRounds) {
            round.start(unexposed ? 5 : 0);
            return;
        }
        draining = false;
        idleAnswered = idleWanted;
        Reply({{"idle", idleWanted}});
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        Q_UNUSED(event)
        if (draining && receiver != this && receiver != &round && receiver != &input)
            ++activity;
        return false;
    }

    void Widgets(const QString& className, const QString& name) {
        QJsonArray list;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (Shown(widget) && Matches(widget, className, name))
                list.append(Describe(widget));
        }
        Reply({{"widgets", list}});
    }

    // A widget inside a proxy has coordinates of its own hidden window; the view that shows the
    // proxy's scene says where it is on the screen.
    void Proxied(const QString& className, const QString& name) {
        QJsonArray list;
        for (QWidget* widget : QApplication::allWidgets()) {
            QGraphicsProxyWidget* proxy = widget->window()->graphicsProxyWidget();
            if (proxy == nullptr || proxy->scene() == nullptr || proxy->scene()->views().isEmpty() ||
                !widget->isVisible() || !Matches(widget, className, name))
                continue;
            QGraphicsView* view = proxy->scene()->views().first();
            const QRectF inProxy(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
            const QRect inView = view->mapFromScene(proxy->mapRectToScene(inProxy)).boundingRect();
            QJsonObject object = Describe(widget);
            const QJsonObject rect = RectObject(QRect(view->viewport()->mapToGlobal(inView.topLeft()), inView.size()));
            for (auto it = rect.begin(); it != rect.end(); ++it)
                object.insert(it.key(), it.value());
            object.insert("window", view->window()->windowTitle());
            list.append(object);
        }
        Reply({{"widgets", list}});
    }

    // The pixels of the surface on the screen, as the X server holds them, against those the widget
    // and the children over the surface paint there now.
    static bool ShownAsPainted(QWidget* widget, QWidget* surface) {
        QWidget* top = widget->window();
        if (top->windowHandle() == nullptr || top->windowHandle()->screen() == nullptr)
            return false;
        const QPoint at = surface->mapTo(top, QPoint(0, 0));
        const QImage screen = top->windowHandle()
                                  ->screen()
                                  ->grabWindow(top->winId(), at.x(), at.y(), surface->width(), surface->height())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        const QRect place(surface->mapTo(widget, QPoint(0, 0)), surface->size());
        return screen == widget->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    }

    void Painted(const QString& className, const QString& name) {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (!Shown(widget) || !Matches(widget, className, name))
                continue;
            auto* area = qobject_cast<QAbstractScrollArea*>(widget);
            QWidget* surface = area ? area->viewport() : widget;
            TextRecordingDevice device(surface);
            // Only the widget's own paint: no ground filled for it, no child widget over it.
            surface->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
            QJsonArray texts;
            for (const auto& text : device.Texts()) {
                QJsonObject object = RectObject(QRect(surface->mapToGlobal(text.second.topLeft()), text.second.size()));
                object.insert("text", text.first);
                texts.append(object);
            }
            Reply({{"painted", texts}, {"onScreen", ShownAsPainted(widget, surface)}});
            return;
        }
        Reply({{"error", QStringLiteral("no visible widget ") + className + QLatin1Char(' ') + name}});
    }

    void ReplyIndex(QAbstractItemView* view, const QModelIndex& index) {
        if (view == nullptr || !index.isValid()) {
            Reply({{"error", QStringLiteral("no such cell")}});
            return;
        }
        const QRect local = view->visualRect(index);
        QJsonObject object = RectObject(QRect(view->viewport()->mapToGlobal(local.topLeft()), local.size()));
        object.insert("visible", !local.isEmpty() && view->viewport()->rect().contains(local.center()));
        object.insert("row", index.row());
        object.insert("column", index.column());
        object.insert("text", index.data().toString());
        object.insert("current", view->currentIndex() == index);
        object.insert("selected", view->selectionModel() != nullptr && view->selectionModel()->isSelected(index));
        Reply(object);
    }

    void Item(const QString& className, const QString& name, int row, int column) {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* view = qobject_cast<QAbstractItemView*>(widget);
            if (view && view->isVisible() && Matches(view, className, name) && view->model()) {
                ReplyIndex(view, view->model()->index(row, column, view->rootIndex()));
                return;
            }
        }
        Reply({{"error", QStringLiteral("no visible item view ") + className + QLatin1Char(' ') + name}});
    }

    void ItemAt(const QPoint& at, int row, int column) {
        for (QWidget* widget = QApplication::widgetAt(at); widget != nullptr; widget = widget->parentWidget()) {
            if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
                ReplyIndex(view, view->model()->index(row, column));
                return;
            }
        }
        Reply({{"error", QStringLiteral("no item view at the point")}});
    }

    void Cell(int field, int track, int sub, int frame) {
        application::TimeTableView* grid = application::LumoApp::Instance().TimeTableViewWidget();
        const int column = application::CurrentDocument()->ColumnOf(field, track, sub);
        if (grid == nullptr || column < 0) {
            Reply({{"error", QStringLiteral("no such column")}});
            return;
        }
        // The saved project counts frames from the first after the head's dummy frames.
        ReplyIndex(grid, grid->CellIndex(column, frame + application::DocumentHolder::HeadDummyKomas()));
    }

    void Current() {
        application::TimeTableView* grid = application::LumoApp::Instance().TimeTableViewWidget();
        const QModelIndex index = grid ? grid->currentIndex() : QModelIndex();
        if (!index.isValid()) {
            Reply({{"error", QStringLiteral("no current cell")}});
            return;
        }
        const vask::LumoColumn& at = application::CurrentDocument()->ColumnAt(index.column());
        Reply({{"field", at.fieldId},
               {"track", at.track},
               {"sub", at.inlineIndex},
               {"frame", index.row() - application::DocumentHolder::HeadDummyKomas()}});
    }

    void Tabs(const QString& className, const QString& name) {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* bar = qobject_cast<QTabBar*>(widget);
            if (bar && bar->isVisible() && Matches(bar, className, name)) {
                QJsonArray tabs;
                for (int i = 0; i < bar->count(); ++i) {
                    // What the user sees of the tab: with large fonts a tab is taller than its bar.
                    const QRect local = bar->tabRect(i) & bar->rect();
                    QJsonObject tab = RectObject(QRect(bar->mapToGlobal(local.topLeft()), local.size()));
                    tab.insert("text", bar->tabText(i));
                    tab.insert("current", i == bar->currentIndex());
                    tabs.append(tab);
                }
                Reply({{"tabs", tabs}});
                return;
            }
        }
        Reply({{"error", QStringLiteral("no visible tab bar")}});
    }

    void Windows() {
        QJsonArray list;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // A widget shown in a graphics scene is no window; asking its id would make it one.
            if (!widget->isVisible() || Embedded(widget))
                continue;
            QJsonObject object = RectObject(widget->frameGeometry());
            object.insert("class", QLatin1String(widget->metaObject()->className()));
            object.insert("name", widget->objectName());
            object.insert("title", widget->windowTitle());
            object.insert("popup", widget->windowType() == Qt::Popup);
            // A window keys and clicks pass through, such as a flash message.
            object.insert("noInput", widget->windowFlags().testFlag(Qt::WindowTransparentForInput));
            object.insert("modal", widget->isModal());
            object.insert("active", widget->isActiveWindow());
            object.insert("id", QString::number(widget->winId()));
            list.append(object);
        }
        Reply({{"windows", list}});
    }

    void Menu() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            Reply({{"error", QStringLiteral("no menu is open")}});
            return;
        }
        ReplyActions(menu, [menu](QAction* action) { return menu->actionGeometry(action); });
    }

    void MenuBar() {
        QMainWindow* window = MainWindow();
        if (window == nullptr || window->menuBar() == nullptr) {
            Reply({{"error", QStringLiteral("no menu bar")}});
            return;
        }
        QMenuBar* bar = window->menuBar();
        ReplyActions(bar, [bar](QAction* action) { return bar->actionGeometry(action); });
    }

    template <typename Geometry>
    void ReplyActions(QWidget* menu, Geometry geometry) {
        QJsonArray actions;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            const QRect local = geometry(action);
            QJsonObject object = RectObject(QRect(menu->mapToGlobal(local.topLeft()), local.size()));
            object.insert("text", action->text());
            object.insert("enabled", action->isEnabled());
            object.insert("checked", action->isChecked());
            object.insert("submenu", action->menu() != nullptr);
            actions.append(object);
        }
        Reply({{"menu", actions}});
    }

    static QJsonValue Named(const QWidget* widget) {
        if (widget == nullptr)
            return QJsonValue();
        return QJsonObject{{"class", QLatin1String(widget->metaObject()->className())},
                           {"name", widget->objectName()},
                           {"title", widget->window()->windowTitle()}};
    }

    void Focus() {
        Reply({{"focus", Named(QApplication::focusWidget())},
               {"active", Named(QApplication::activeWindow())},
               {"modal", Named(QApplication::activeModalWidget())},
               {"popup", Named(QApplication::activePopupWidget())},
               {"editing", Editing(QApplication::focusWidget())}});
    }

    static bool Editing(const QWidget* widget) {
        const auto* combo = qobject_cast<const QComboBox*>(widget);
        return (combo && combo->isEditable()) ||
               (widget && (widget->inherits("QLineEdit") || widget->inherits("QAbstractSpinBox") ||
                           widget->inherits("QTextEdit") || widget->inherits("QPlainTextEdit")));
    }

    // A drag shows its picture in a window of its own under the pointer while it lasts.
    static bool Dragging() {
        for (QWindow* window : QGuiApplication::allWindows()) {
            if (window->isVisible() && window->inherits("QShapedPixmapWindow"))
                return true;
        }
        return false;
    }

    QSocketNotifier input;
    QByteArray pending;
    quint32 markAtom = 0;
    qint64 marksSeen = 0;
    qint64 idleWanted = 0;
    qint64 idleAnswered = 0;
    // Rounds of the event loop in a row in which nothing but the probe's own events went by.
    static constexpr int QuietRounds = 2;
    QTimer round;
    bool draining = false;
    int activity = 0;
    int quietRounds = 0;
    QString busyReason;
};

void StartAppProbe() {
    if (qEnvironmentVariableIsSet(ProbeVariable) && qobject_cast<QApplication*>(QCoreApplication::instance()))
        new Probe;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartAppProbe)
