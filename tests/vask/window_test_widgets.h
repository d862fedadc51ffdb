/*
 * Supplies small main, tool and temporary windows plus a tool-window handle for exercising the
 * window manager. The main and tool windows translate their titles through the catalogue and write
 * their hook calls to one shared log, prefixed with the window's name, and the handle logs its
 * finish there too. Initialize calls are also counted per object, which suits dialogs whose run is
 * checked individually. The title texts have to be added with AddTitleTexts before a window is
 * retranslated.
 */
#pragma once

#include "core/dialogs/pmodeless_dialog_base.h"
#include "core/dialogs/ptemp_modeless_dialog_base.h"
#include "core/text/text_catalogue.h"
#include "core/windows/pmain_window.h"
#include "core/windows/pmodeless_sub_window_handle_base.h"
#include "core/windows/psub_window_base.h"
#include "core/windows/pwindow_manager.h"

#include <QDockWidget>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

// Small real windows for the window-model tests. Every hook writes a line into one shared log,
// so a test sees which hooks ran and in what order.
namespace windowtest {

// An inline function with a static local gives one list for the whole program, even if several
// source files include this header. It is never emptied here; a test clears it before the calls it
// wants to observe.
inline QStringList& Log() {
    static QStringList log;
    return log;
}

// A catalogue text per window, so a language switch shows in the titles.
inline void AddTitleTexts() {
    vask::TextCatalogue& catalogue = vask::TextCatalogue::Instance();
    // The arguments are the key, the Japanese text and the English text.
    catalogue.Add(QStringLiteral("TstMainTitle"), QStringLiteral("メイン"), QStringLiteral("Main"));
    catalogue.Add(QStringLiteral("TstToolTitle"), QStringLiteral("ツール"), QStringLiteral("Tool"));
}

class MainWindow : public vask::PMainWindow {
public:
    explicit MainWindow(const QString& name = QStringLiteral("main"))
        : name(name) {
        // The label becomes the central widget and is owned by the main window from then on.
        setCentralWidget(new QLabel(QStringLiteral("sheet"), this));
    }

    void SetDefaultGeometry() override {
        Log() << name + QStringLiteral(" SetDefaultGeometry");
        setGeometry(40, 60, 500, 400);
    }
    void AfterRestoreState() override { Log() << name + QStringLiteral(" AfterRestoreState"); }
    void Retranslate() override {
        Log() << name + QStringLiteral(" Retranslate");
        setWindowTitle(vask::Tr(QStringLiteral("TstMainTitle")));
    }
    void UpdateShortcuts() override { Log() << name + QStringLiteral(" UpdateShortcuts"); }
    void Initialize() override {
        ++initializeCount;
        Log() << name + QStringLiteral(" Initialize");
    }

    QString name;
    int initializeCount = 0;
};

// A tool window with a button row; contentSize, when given, fixes the size its layout asks for.
class ToolDialog : public vask::PModelessDialogBase {
public:
    explicit ToolDialog(const QString& name, QWidget* parent = nullptr, const QSize& contentSize = QSize())
        : vask::PModelessDialogBase(parent)
        , name(name) {
        auto* layout = new QVBoxLayout(this);
        if (contentSize.isValid()) {
            layout->setContentsMargins(0, 0, 0, 0);
            auto* body = new QWidget(this);
            body->setFixedSize(contentSize);
            layout->addWidget(body);
        } else {
            okButton = new QPushButton(QStringLiteral("OK"), this);
            layout->addWidget(okButton);
            connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
        }
    }

    void Retranslate() override {
        Log() << name + QStringLiteral(" Retranslate");
        // The name follows the translated word, so "a" reads "ツール a" in Japanese and "Tool a" in
        // English, and several tools remain distinguishable.
        setWindowTitle(vask::Tr(QStringLiteral("TstToolTitle")) + QLatin1Char(' ') + name);
    }
    void UpdateShortcuts() override { Log() << name + QStringLiteral(" UpdateShortcuts"); }
    void SetEnabled(bool enabled) override { setEnabled(enabled); }

    QString name;
    // Stays null when a contentSize was given, since that form has no button.
    QPushButton* okButton = nullptr;
    int initializeCount = 0;

protected:
    void Initialize() override { ++initializeCount; }
};

// A minimal dialog for ExecModeless. It counts its Initialize calls so that a test can check that
// one run initialises it exactly once.
class TempDialog : public vask::PTempModelessDialogBase {
public:
    explicit TempDialog(QWidget* parent)
        : vask::PTempModelessDialogBase(QStringLiteral("Question"), false, parent) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Go on?"), this));
    }

    int initializeCount = 0;

protected:
    void Initialize() override { ++initializeCount; }
};

// The tool-window handle as the application writes one: a repeated show opens nothing.
class ToolHandle : public vask::PModelessSubWindowHandleBase {
public:
    explicit ToolHandle(QWidget* mainWindow, int dockArea = 0)
        : vask::PModelessSubWindowHandleBase(mainWindow)
        , dockArea(dockArea) {}

    void ShowTool() {
        // Counts the ignored requests as well, so it can be higher than the number of windows
        // opened.
        ++showRequests;
        // A record that is still set means the tool is open. It has to be cleared when the window
        // goes away, or the tool could never be shown again.
        if (currentSubWindow) {
            return;
        }
        auto* dialog = new ToolDialog(QStringLiteral("handled"), qobject_cast<QWidget*>(parent()));
        // The dialog is watched before it is handed to the manager, so its end is noticed from the
        // moment it has a record. Centring comes before Show, so the window appears at its final
        // place.
        WatchDialog(dialog);
        currentSubWindow = vask::PWindowManager::Instance().OpenSubWindow(
            dialog, QSize(220, 140), QStringLiteral("handledTool"), nullptr, dockArea);
        vask::PWindowManager::Instance().CenterSubWindow(currentSubWindow);
        currentSubWindow->Show();
    }

    vask::PSubWindowBase* Record() const { return currentSubWindow; }

    int dockArea;
    int showRequests = 0;
    int finishedCount = 0;
    // Takes the value of IsOpen at the moment DialogFinished runs. It starts as true, so false
    // proves that the hook ran and already saw the handle closed.
    bool openAtFinish = true;

protected:
    void DialogFinished() override {
        ++finishedCount;
        openAtFinish = IsOpen();
        Log() << QStringLiteral("handle DialogFinished");
    }
};

// The dock widget around a content in the dock area, or null.
inline QDockWidget* DockOf(QWidget* content) {
    // The search starts at the parent, so a dock widget passed as content does not find itself. It
    // climbs through any number of levels, because the content need not be a direct child of the
    // dock, and a null content gives null.
    for (QWidget* w = content ? content->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* dock = qobject_cast<QDockWidget*>(w)) {
            return dock;
        }
    }
    return nullptr;
}

} // namespace windowtest
