#pragma once

#include "pwindow_manager_area_base.h"

#include <QPointer>
#include <QVector>

class QMdiArea;

namespace vask {

class PMultiSubWindow;

// Every window, the main window included, as a sub-window of one QMdiArea.
class PMultiWindowArea : public PWindowManagerAreaBase {
public:
    PMultiWindowArea();
    // Deletes the QMdiArea with its frames and the tool windows they hold; a main window still
    // registered is taken out first, as it belongs to its creator.
    ~PMultiWindowArea() override;

    void RetranslateSubWindow(QWidget* content, QWidget* frame) override;
    void RetranslateMainWindow(QWidget* main) override;
    void RetranslateAll() override;
    void UpdateShortcutsAll() override;
    void SetMainWindowEnabled(bool enabled) override;
    bool MainWindowEnabled() const override;
    void SetSubWindowEnabled(bool enabled, PSubWindowBase* record) override;
    void ShowMainWindow() override;
    void CloseAll() override;
    void CenterSubWindow(PSubWindowBase* record) override;
    int WindowCount() const override;
    PSubWindowBase* CreateSubWindow(int kind, QWidget* widget, const QString& name, PMenuBarBase* menuBar,
                                    int dockArea) override;
    void RemoveSubWindow(PSubWindowBase*& record) override;
    void RemoveSubWindowOf(QObject* widget) override;

    QMdiArea* MdiArea() const { return mdiArea; }

private:
    // Deletes a frame on the next event-loop turn, once nothing on the stack uses it and when it
    // holds no content any more.
    void DeleteFrameLater(QWidget* frame);

    QMdiArea* mdiArea;
    QPointer<QWidget> mainWidget;
    PSubWindowBase* mainRecord = nullptr;
    QVector<PSubWindowBase*> subWindows;
};

} // namespace vask
