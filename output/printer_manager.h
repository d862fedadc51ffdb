#pragma once

#include <QObject>
#include <QPrinter>
#include <QString>

class QPainter;
class QWidget;

namespace application {

// The printing interface and its state: what to print (kind, time table), the job's name and the
// parent of the dialogs.
class PrinterManagerImpl : public QObject {
    Q_OBJECT

public:
    // The print kinds, one per print command.
    enum Kind { Normal = 0, Sec3Auto, Sec3L, Sec3S, Sec6Auto, Sec6L, Sec6S, KindCount };

    explicit PrinterManagerImpl(QObject* parent);

    virtual void Init(int kind, const QString& documentName, int timeTableIndex, QWidget* parent) = 0;
    virtual void Execute() = 0;

    // Draws every page of the time table with a fresh drawer of the kind.
    void CreateDrawerAndPrint(QPainter& painter, int kind, int timeTableIndex, float scale, QWidget* parent);

public slots:
    virtual void OnNextPage(QPainter& painter, bool firstPage) = 0;

protected:
    QString documentName;
    int timeTableIndex = 0;
    QWidget* parentWidget = nullptr;
    int kind = Normal;
    int logicalPageWidth = 0;
    int logicalPageHeight = 0;
};

// Prints through the system's default printer, on A3, behind a print preview.
class StandardPrinterManagerImpl : public PrinterManagerImpl {
    Q_OBJECT

public:
    explicit StandardPrinterManagerImpl(QObject* parent);

    void Init(int kind, const QString& documentName, int timeTableIndex, QWidget* parent) override;
    // Sets the printer up and shows the preview; returns when the preview closes.
    void Execute() override;
    // The printer set-up Execute runs before the preview.
    void SetupPrinter();
    QPrinter& Printer() { return printer; }

public slots:
    void OnExecute(QPrinter* printer);
    void OnNextPage(QPainter& painter, bool firstPage) override;

private:
    QPrinter printer{QPrinter::ScreenResolution};
};

// What a print command sees: construct, Init, Execute, destroy.
class PrinterManager {
public:
    explicit PrinterManager(QObject* parent);
    virtual ~PrinterManager();
    PrinterManager(const PrinterManager&) = delete;
    PrinterManager& operator=(const PrinterManager&) = delete;

    void Init(int kind, const QString& documentName, int timeTableIndex, QWidget* parent);
    void Execute();

private:
    PrinterManagerImpl* impl;
};

} // namespace application
