#pragma once

#include "core/windows/pmain_window.h"

#include <QEvent>
#include <QSharedPointer>

namespace application {

class GavoDigitalTimeSheetPrivate;

// The application's only main window: the sheet header above the grid in a splitter, the status
// row, the working-file label with the command buttons and the time-table tabs. LumoApp builds
// the parts. It opens the file it was started with, accepts dropped files, receives the files a
// later start hands over, and asks about unsaved changes before it closes.
class GavoDigitalTimeSheet : public vask::PMainWindow {
    Q_OBJECT
public:
    // Posted to itself for the news line once an item has come.
    static constexpr QEvent::Type NewsReadyEvent = static_cast<QEvent::Type>(QEvent::User + 1001);

    // path: the file named on the command line, or "".
    GavoDigitalTimeSheet(const QString& path, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~GavoDigitalTimeSheet() override;

    // Receives the files later starts hand over under the channel name. Only the process holding
    // the instance lock of that name listens.
    bool ListenForHandOvers(const QString& channelName);

    void SetDefaultGeometry() override;
    void AfterRestoreState() override;
    void Retranslate() override;
    void UpdateShortcuts() override;
    void Initialize() override;

public slots:
    void OnChangeSplitterSize(int headerHeight);
    int OnGetHeaderSplitterSize();
    void OnAdvertismentRetrieved();
    void OnGavoAnimationInformationBrowsed();
    // A later start handed over a file path (UTF-8). Imported as the painting program's data while
    // AppIsReceiveClipStudioUpdate is on; otherwise taken and ignored.
    void OnPathHandedOver(const QByteArray& utf8Path);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QSharedPointer<GavoDigitalTimeSheetPrivate> d;
};

} // namespace application
