// A test-only driver compiled into the sanitizer build of the program (never into a build without
// tests and sanitizers) and started only when LUMO_APP_DRIVE names a folder for its output. Once the
// main window shows, it goes through a user's session with input sent through the window system's
// entry points (keys and mouse on the main window's QWindow): it types into the grid, draws a
// header memo stroke, prints the current time table to a PDF file in the folder, and saves the
// project. It prints "app-drive: done" on standard output and leaves closing the window to the test;
// on a failure it prints "app-drive: FAILED <what>" and ends the program with exit code 3.

#include "app/defaults/command_ids.h"
#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "core/commands/pcommander.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "header/header_memo.h"
#include "header/header_model.h"
#include "header/header_view.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "paint/paint_core.h"
#include "timetable/time_table_view.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <cstdio>
#include <functional>

namespace {

constexpr char DriveVariable[] = "LUMO_APP_DRIVE";
// Start-up, load and printing under the sanitizers on a loaded machine take long.
constexpr int StepTimeoutMs = 240000;
constexpr int PollMs = 100;
// The cell the driver types into, counted from the table's first row.
constexpr int TypedFrame = 40;
const QString TypedValue = QStringLiteral("37");

class AppDrive : public QObject {
public:
    explicit AppDrive(const QString& outputDir)
        : QObject(qApp)
        , outputDir(outputDir) {
        Next(&AppDrive::WaitForWindow);
    }

private:
    using Step = void (AppDrive::*)();

    // Runs the step on a later turn of the event loop, so every step starts from a settled window.
    void Next(Step step) {
        QTimer::singleShot(PollMs, this, [this, step] { (this->*step)(); });
    }

    // Calls the check every PollMs until it is true, then runs the step.
    void WaitFor(const char* what, std::function<bool()> check, Step step) {
        if (!waitTimer.isValid())
            waitTimer.start();
        if (check()) {
            waitTimer.invalidate();
            Next(step);
            return;
        }
        if (waitTimer.hasExpired(StepTimeoutMs)) {
            QWidget* modal = QApplication::activeModalWidget();
            Fail(QStringLiteral("timed out waiting for ") + QLatin1String(what) + QStringLiteral(" (open: ") +
                 (modal ? QLatin1String(modal->metaObject()->className()) : QStringLiteral("no dialog")) +
                 QLatin1Char(')'));
            return;
        }
        QTimer::singleShot(PollMs, this, [this, what, check, step] { WaitFor(what, check, step); });
    }

    void Say(const QString& text) {
        std::fprintf(stdout, "app-drive: %s\n", qPrintable(text));
        std::fflush(stdout);
    }

    void Fail(const QString& what) {
        Say(QStringLiteral("FAILED ") + what);
        QCoreApplication::exit(3);
    }

    QWindow* Window() const { return mainWindow ? mainWindow->windowHandle() : nullptr; }

    QPoint InWindow(QWidget* widget, const QPoint& point) const { return widget->mapTo(mainWindow, point); }

    // The command's action when it can run now; otherwise the drive fails.
    QAction* Command(const QString& id) {
        QAction* action = vask::PCommander::Instance().Action(application::CommandLevelMain, id);
        if (action == nullptr || !action->isEnabled()) {
            Fail(id + QStringLiteral(" cannot run"));
            return nullptr;
        }
        return action;
    }

    void WaitForWindow() {
        WaitFor(
            "the main window",
            [this] {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    auto* window = qobject_cast<application::GavoDigitalTimeSheet*>(widget);
                    if (window && window->isVisible() && window->windowHandle() &&
                        window->windowHandle()->isExposed() && QApplication::activeModalWidget() == nullptr) {
                        mainWindow = window;
                        return true;
                    }
                }
                return false;
            },
            &AppDrive::TypeIntoGrid);
    }

    void TypeIntoGrid() {
        Say(QStringLiteral("typing into the grid"));
        mainWindow->activateWindow();
        application::TimeTableView* grid = application::LumoApp::Instance().TimeTableViewWidget();
        vask::LumoDocument& document = *application::CurrentDocument();
        typedColumn = document.ColumnOf(vask::ActionFieldId, 0, 0);
        if (typedColumn < 0 || document.RowCount() <= TypedFrame) {
            Fail(QStringLiteral("the project has no ACTION track to type into"));
            return;
        }
        grid->SetCurrentCellAndScroll(typedColumn, TypedFrame);
        QCoreApplication::processEvents();
        const QRect cell = grid->visualRect(grid->CellIndex(typedColumn, TypedFrame));
        QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow(grid->viewport(), cell.center()));
        for (const QChar digit : TypedValue)
            QTest::keyClick(Window(), digit.toLatin1());
        QTest::keyClick(Window(), Qt::Key_Return);
        WaitFor(
            "the typed value in the document",
            [this] {
                return application::CurrentDocument()->CellValueAtColumn(typedColumn, TypedFrame, 0, 0) == TypedValue;
            },
            &AppDrive::DrawHeaderMemo);
    }

    // A right click on the direction area opens the header's menu; "Edit header memo" makes the
    // memo's canvas.
    void DrawHeaderMemo() {
        Say(QStringLiteral("drawing a header memo stroke"));
        application::HeaderView* header = application::LumoApp::Instance().HeaderViewWidget();
        header->SetMemoVisible(true);
        const QString entry = vask::Tr(QStringLiteral("EditHeaderMemo"));
        WaitFor(
            "the header's menu",
            [entry] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (menu == nullptr)
                    return false;
                for (QAction* action : menu->actions()) {
                    if (action->text() == entry) {
                        action->activate(QAction::Trigger);
                        menu->close();
                        return true;
                    }
                }
                return false;
            },
            &AppDrive::DrawStroke);
        const QModelIndex direction =
            header->model()->index(application::HeaderModel::DirectionRow, application::HeaderModel::DirectionColumn);
        const QPoint at = InWindow(header->viewport(), header->visualRect(direction).center());
        // The menu runs its own event loop inside the click; the wait above answers it.
        QTest::mouseClick(Window(), Qt::RightButton, {}, at);
    }

    void DrawStroke() {
        application::HeaderView* header = application::LumoApp::Instance().HeaderViewWidget();
        // The memo tool window starts the editing once it exists; until then the driver does.
        if (!header->IsMemoEditing())
            header->StartMemoEditing();
        auto* canvas = header->findChild<application::HeaderMemo*>();
        if (canvas == nullptr || !canvas->isVisible() || !header->IsMemoEditing()) {
            Fail(QStringLiteral("no header memo canvas to draw on"));
            return;
        }
        canvas->SetPenType(application::PaintCore::PenTypePen);
        canvas->SetPenSize(6);
        canvas->SetPenColor(QColor(200, 0, 0));
        const QPoint from = InWindow(canvas, QPoint(40, 40));
        QTest::mousePress(Window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(Window(), from + QPoint(step * 8, step * 3));
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, from + QPoint(160, 60));
        header->FinishMemoEditing();
        const vask::PLumoMemoInfo* memo = application::CurrentDocument()->HeaderMemo();
        if (memo == nullptr || memo->layers.isEmpty()) {
            Fail(QStringLiteral("the stroke left no header memo"));
            return;
        }
        Next(&AppDrive::Print);
    }

    void Print() {
        Say(QStringLiteral("printing to PDF"));
        pdfPath = QDir(outputDir).filePath(QStringLiteral("print.pdf"));
        QFile::remove(pdfPath);
        // The preview is modal: the rest of the printing runs from timers inside its event loop.
        QAction* print = Command(application::ShortcutMenuPrint);
        if (print == nullptr)
            return;
        WaitFor(
            "the print preview", [] { return qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget()); },
            &AppDrive::PrintFromPreview);
        print->trigger();
    }

    void PrintFromPreview() {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (preview == nullptr || preview->printer()->outputFormat() != QPrinter::PdfFormat) {
            Fail(QStringLiteral("the preview does not print to a PDF file (a printer is set up here)"));
            return;
        }
        QAction* print = nullptr;
        for (QAction* action : preview->findChildren<QAction*>()) {
            if (action->text() == QLatin1String("Print"))
                print = action;
        }
        if (print == nullptr) {
            Fail(QStringLiteral("the preview has no Print action"));
            return;
        }
        // The print dialog offers the PDF file where no printer is set up.
        WaitFor(
            "the print dialog", [] { return qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()); },
            &AppDrive::ChoosePdfFile);
        print->trigger();
    }

    void ChoosePdfFile() {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        QLineEdit* fileName = nullptr;
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            if (edit->objectName() == QLatin1String("filename"))
                fileName = edit;
        }
        if (fileName == nullptr || !fileName->isEnabled()) {
            Fail(QStringLiteral("the print dialog has no PDF file name to fill in"));
            return;
        }
        fileName->setText(pdfPath);
        // QDialog's accept is public; the print dialog's override checks its fields as its Print
        // button would.
        static_cast<QDialog*>(dialog)->accept();
        WaitFor(
            "the PDF file",
            [this] { return QApplication::activeModalWidget() == nullptr && QFileInfo(pdfPath).size() > 0; },
            &AppDrive::Save);
    }

    void Save() {
        Say(QStringLiteral("saving"));
        QAction* save = Command(application::ShortcutMenuSaveProject);
        if (save == nullptr)
            return;
        save->trigger();
        WaitFor(
            "the save",
            [] {
                return QApplication::activeModalWidget() == nullptr && !application::CurrentDocument()->IsModified();
            },
            &AppDrive::Done);
    }

    void Done() { Say(QStringLiteral("done")); }

    QString outputDir;
    QString pdfPath;
    QPointer<application::GavoDigitalTimeSheet> mainWindow;
    QElapsedTimer waitTimer;
    int typedColumn = -1;
};

void StartAppDrive() {
    const QString outputDir = qEnvironmentVariable(DriveVariable);
    if (!outputDir.isEmpty() && qobject_cast<QApplication*>(QCoreApplication::instance()))
        new AppDrive(outputDir);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartAppDrive)
