#include "gavo_digital_time_sheet.h"

#include "advertisement_widget.h"
#include "core/commands/pcommand_handler.h"
#include "core/commands/pcommander.h"
#include "core/commands/pshortcut_manager.h"
#include "core/dialogs/pdialog_base.h"
#include "core/platform/pinstance_channel.h"
#include "core/platform/pversion.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/commands/import.h"
#include "formats/commands/lumo_load.h"
#include "formats/document_holder.h"
#include "header/header_view.h"
#include "lumo_app.h"
#include "main_window_geometry.h"
#include "menu_bar.h"
#include "model/lumo_document.h"
#include "outside_files.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "shortcut_buttons_widget.h"
#include "start_up.h"
#include "time_table_tab.h"
#include "timetable/time_table_view.h"
#include "working_lumo_filename_disp_widget.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

namespace application {

using vask::PPrefInfo;
using vask::Tr;

namespace {

constexpr int SplitterHandleWidth = 10;
// Taken off the primary screen's available height on a first start.
constexpr int DefaultHeightMargin = 120;
// Added to the header rows' height for the header pane, with the style's frame width.
constexpr int HeaderPaneMargin = 76;
// However tall the header asks to be, the grid keeps this many rows in view below its tab bar.
constexpr int GridRowsKept = 5;

// Keys bound to the last handler of their command.
const QString* const HandlerBoundCommands[] = {&ShortcutFindPrev, &ShortcutFindNext, &ShortcutActivateTimetableMemo,
                                               &ShortcutAddTimetable};
// Keys that trigger their command's action.
const QString* const ActionCommands[] = {&ShortcutDeleteTimetableMemo,
                                         &ShortcutInsertFrames,
                                         &ShortcutRemoveFrames,
                                         &ShortcutInsertFramesIntoAllLayers,
                                         &ShortcutRemoveFramesIntoAllLayers,
                                         &ShortcutChangeTimetableFontColorId,
                                         &ShortcutRepeatEditOn,
                                         &ShortcutReleaseRepeat};

} // namespace

class GavoDigitalTimeSheetPrivate {
public:
    explicit GavoDigitalTimeSheetPrivate(GavoDigitalTimeSheet* window)
        : window(window) {}

    void MakePanes();
    void LayOut();
    void BindKeys();
    void SetStartChecks();
    void OpenStartFile(const QString& path);
    void RunDeferredInitialisation();
    // The least height of the grid's pane: what it holds above and below the grid's rows (status row,
    // file row, tab bar, book strip, track header, scroll bar), as laid out now, and GridRowsKept rows.
    int LeastSheetPaneHeight() const;

    GavoDigitalTimeSheet* window;
    QSplitter* splitter = nullptr;
    QWidget* headerPane = nullptr;
    QWidget* sheetPane = nullptr;
    // The base class posts the first deferred-initialisation event, the constructor the second;
    // only the second runs the initialisation, after the whole construction.
    int deferredInitEvents = 0;
    vask::PInstanceServer* handOverServer = nullptr;
};

void GavoDigitalTimeSheetPrivate::MakePanes() {
    // Made inside the window, and the parts made inside the panes: a widget moved to another parent
    // is restyled once more, with all it holds.
    splitter = new QSplitter(Qt::Vertical, window);
    splitter->setHandleWidth(SplitterHandleWidth);
    // The window's width is the user's: a status text or label that grows during use would otherwise
    // raise the window's minimum width and widen it by itself (and that width would be saved).
    splitter->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    headerPane = new QWidget(splitter);
    sheetPane = new QWidget(splitter);
}

void GavoDigitalTimeSheetPrivate::LayOut() {
    LumoApp& app = LumoApp::Instance();
    auto* headerLayout = new QVBoxLayout(headerPane);
    headerLayout->addWidget(app.HeaderViewWidget());
    headerPane->setMaximumHeight(app.HeaderViewWidget()->PreferredSplitterHeight());
    splitter->addWidget(headerPane);

    auto* sheetLayout = new QVBoxLayout(sheetPane);
    sheetLayout->setSpacing(0);
    app.TimeTableViewWidget()->AddStatusWidgets(sheetLayout);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(app.WorkingFileNameLabel());
    fileRow->addStretch();
    fileRow->addWidget(app.ShortcutButtons());
    sheetLayout->addLayout(fileRow);
    auto* tabRow = new QHBoxLayout;
    tabRow->addWidget(app.TimeTableTabWidget());
    tabRow->addStretch();
    sheetLayout->addLayout(tabRow);
    app.TimeTableViewWidget()->AddToLayout(sheetLayout);
    splitter->addWidget(sheetPane);

    app.NewsLine()->FollowMenuBar(window->menuBar());

    window->setCentralWidget(splitter);
    vask::RestoreMainWindowState(window);
}

void GavoDigitalTimeSheetPrivate::BindKeys() {
    vask::PShortcutManager& shortcuts = vask::PShortcutManager::Instance();
    for (const QString* command : HandlerBoundCommands) {
        const auto handlers = vask::PCommander::Instance().Handlers(CommandLevelMain, *command);
        // A command whose handler has not arrived yet gets its key; the key runs nothing.
        QObject* receiver = handlers.isEmpty() ? nullptr : handlers.last();
        shortcuts.Bind(CommandLevelMain, *command, receiver, window);
    }
    for (const QString* command : ActionCommands) {
        shortcuts.AddShortcut(CommandLevelMain, *command, window);
    }
}

void GavoDigitalTimeSheetPrivate::SetStartChecks() {
    LumoApp& app = LumoApp::Instance();
    app.RefreshHeadDummyCommand();
    if (MenuBar* menuBar = app.MenuBarObject()) {
        const PPrefInfo& prefs = PPrefInfo::Instance();
        menuBar->SetCheckedAndNotify(ShortcutMenuDisplayMemo, true);
        menuBar->SetCheckedAndNotify(ShortcutMenuHideCellField, prefs.BoolValue(AppIsHideCellField));
        menuBar->SetCheckedAndNotify(ShortcutMenuOnionSkin, prefs.BoolValue(AppIsOnionSkin));
    }
    app.TimeTableViewWidget()->SetScale(PPrefInfo::Instance().IntValue(AppTimeTablePerScale));
}

void GavoDigitalTimeSheetPrivate::OpenStartFile(const QString& path) {
    LumoApp& app = LumoApp::Instance();
    // Every start begins with a time table, so a file that cannot be read (or is of no kind this
    // window opens) still leaves a sheet to work on.
    app.NewSheet();
    switch (path.isEmpty() ? OutsideFileKind::None : OutsideFileKindOf(path)) {
    case OutsideFileKind::Project:
        LumoLoad().Load(path, true, window);
        break;
    case OutsideFileKind::ClipStudioData:
        Import().ImportXdtsFile(path, true, PPrefInfo::Instance().BoolValue(AppIsImportAction), true, window);
        break;
    default:
        break;
    }
}

void GavoDigitalTimeSheetPrivate::RunDeferredInitialisation() {
    LumoApp& app = LumoApp::Instance();
    CurrentDocument()->SetHeaderLayoutPending(true);
    app.HeaderViewWidget()->Refresh();
    app.NewsLine()->Retrieve();
}

int GavoDigitalTimeSheetPrivate::LeastSheetPaneHeight() const {
    const TimeTableView* view = LumoApp::Instance().TimeTableViewWidget();
    const QAbstractItemModel* grid = view != nullptr ? view->model() : nullptr;
    if (grid == nullptr)
        return 0;
    const int rowHeight = grid->headerData(0, Qt::Vertical, Qt::SizeHintRole).toSize().height();
    return sheetPane->height() - view->viewport()->height() + GridRowsKept * rowHeight;
}

GavoDigitalTimeSheet::GavoDigitalTimeSheet(const QString& path, QWidget* parent, Qt::WindowFlags flags)
    : PMainWindow(parent, flags)
    , d(new GavoDigitalTimeSheetPrivate(this)) {
    setAcceptDrops(true);
    InitApplicationResources();
    d->MakePanes();
    LumoApp::Instance().SetUp(this, d->headerPane, d->sheetPane);

    d->LayOut();
    d->BindKeys();
    d->SetStartChecks();
    d->OpenStartFile(path);
    QCoreApplication::postEvent(this, new QEvent(vask::DeferredInitEvent));
}

GavoDigitalTimeSheet::~GavoDigitalTimeSheet() = default;

bool GavoDigitalTimeSheet::ListenForHandOvers(const QString& channelName) {
    if (!d->handOverServer) {
        d->handOverServer = new vask::PInstanceServer(this);
        connect(d->handOverServer, &vask::PInstanceServer::MessageReceived, this,
                &GavoDigitalTimeSheet::OnPathHandedOver);
    }
    return d->handOverServer->Listen(channelName);
}

void GavoDigitalTimeSheet::SetDefaultGeometry() {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    ResizeToStandardWidth(this, available.height() - DefaultHeightMargin);
    setGeometry(DefaultMainWindowGeometry(available, size()));
}

void GavoDigitalTimeSheet::AfterRestoreState() {
    HeaderView* header = LumoApp::Instance().HeaderViewWidget();
    const int margin = HeaderPaneMargin + style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    d->splitter->setSizes({header->HeaderRowsHeight() + margin, height() - margin});
    header->StoreSplitterOffset();
}

void GavoDigitalTimeSheet::Retranslate() {
    setWindowTitle(Tr(QStringLiteral("Title")) + QStringLiteral(" v") +
                   vask::ProductVersion(Tr(QStringLiteral("DefVersion"))));
    LumoApp::Instance().TimeTableViewWidget()->RefreshStatusWidgets();
}

// The window binds its keys once, in its constructor; the shortcut manager re-keys them.
void GavoDigitalTimeSheet::UpdateShortcuts() {}

// The deferred initialisation runs from event(); the base class's path is not taken.
void GavoDigitalTimeSheet::Initialize() {}

void GavoDigitalTimeSheet::OnChangeSplitterSize(int headerHeight) {
    // The panes share the splitter's whole length, not the sum of their sizes: that falls short of it
    // while a pane is collapsed, as the grid's is after sizes set before the first layout (the
    // splitter is then a new child's 100 x 30 pixels), and a collapsed pane given 0 stays collapsed.
    const int length = qMax(0, d->splitter->height() - d->splitter->handleWidth());
    // A header taller than the window has room for gives way to the grid, and scrolls.
    const int header = qBound(0, headerHeight, qMax(0, length - d->LeastSheetPaneHeight()));
    d->splitter->setSizes({header, length - header});
}

int GavoDigitalTimeSheet::OnGetHeaderSplitterSize() {
    const int size = d->splitter->sizes().value(0);
    if (d->splitter->isVisible())
        return size;
    // Not laid out yet, the splitter gives sizes no pane can take. The header measures the height it
    // folds to here, once, before the window shows: its pane's least height, rows 0 to 2.
    return qMax(size, d->headerPane->minimumSizeHint().height());
}

void GavoDigitalTimeSheet::OnAdvertismentRetrieved() {
    QCoreApplication::postEvent(this, new QEvent(GavoDigitalTimeSheet::NewsReadyEvent));
}

void GavoDigitalTimeSheet::OnGavoAnimationInformationBrowsed() {
    vask::SaveMainWindowState(this);
}

void GavoDigitalTimeSheet::OnPathHandedOver(const QByteArray& utf8Path) {
    if (!PPrefInfo::Instance().BoolValue(AppIsReceiveClipStudioUpdate)) {
        return;
    }
    LumoApp::Instance().OnImportClipStudioDataFromOutside(QString::fromUtf8(utf8Path));
}

bool GavoDigitalTimeSheet::event(QEvent* event) {
    if (event->type() == vask::DeferredInitEvent) {
        if (++d->deferredInitEvents == 2) {
            d->RunDeferredInitialisation();
        }
        return true;
    }
    if (event->type() == GavoDigitalTimeSheet::NewsReadyEvent) {
        LumoApp::Instance().NewsLine()->ShowNews();
        return true;
    }
    return PMainWindow::event(event);
}

void GavoDigitalTimeSheet::closeEvent(QCloseEvent* event) {
    if (LumoApp::Instance().ConfirmSaveChanges()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void GavoDigitalTimeSheet::dragEnterEvent(QDragEnterEvent* event) {
    if (AcceptsFileDrag(*event->mimeData(), LumoApp::Instance().IsMemoEditing())) {
        event->acceptProposedAction();
    }
}

void GavoDigitalTimeSheet::dropEvent(QDropEvent* event) {
    const QString path = DroppedFilePath(*event->mimeData());
    if (path.isEmpty()) {
        return;
    }
    LumoApp& app = LumoApp::Instance();
    switch (OutsideFileKindOf(path)) {
    case OutsideFileKind::Project:
        app.OnLoadFromOutside(path);
        break;
    case OutsideFileKind::ClipStudioData:
        app.OnImportClipStudioDataFromOutside(path);
        break;
    case OutsideFileKind::Sxf:
        app.OnImportSxfFromOutside(path);
        break;
    case OutsideFileKind::Remap:
        app.OnImportRemapFromOutside(path);
        break;
    case OutsideFileKind::None:
        break;
    }
}

} // namespace application
