/*
 * Declares the window area that holds one optional main record and a list of tool window records.
 * The protected part lets a derived area such as PDockWindowArea build its own creation and
 * closing order on the same two stores.
 */
#pragma once

#include "pwindow_manager_area_base.h"

#include <QVector>

namespace vask {

// Tool windows as separate top-level windows beside the main window.
class PSingleWindowArea : public PWindowManagerAreaBase {
public:
    PSingleWindowArea();
    ~PSingleWindowArea() override;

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
    // Sets the caller's pointer to null once the record is deleted; a record that is not a listed
    // tool window leaves it unchanged.
    void RemoveSubWindow(PSubWindowBase*& record) override;
    void RemoveSubWindowOf(QObject* widget) override;

protected:
    // Lets a derived area report its own type while sharing this implementation.
    explicit PSingleWindowArea(int type);

    // Takes ownership of the record and deletes the one it replaces.
    void SetMainSubWindow(PSubWindowBase* record);
    // Deletes every tool window's content with its signals blocked, then the records.
    void DeleteToolWindows();
    // Deletes the record but not the main window it describes.
    void DeleteMainRecord();

    // Owned; null until a main window is created and again after CloseAll.
    PSubWindowBase* mainSubWindow = nullptr;
    // Owned; holds tool windows only, never the main record.
    QVector<PSubWindowBase*> subWindows;
};

} // namespace vask
