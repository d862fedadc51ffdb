/*
 * Prints a time table on the default printer after showing it in a preview. Init stores the job
 * and Execute sets the printer up and opens the dialog, which calls back with a printer whenever
 * it needs the pages. Each callback maps the logical page onto the paper, creates a drawer for the
 * stored kind and lets it draw everything. The drawer asks for new sheets by a signal, which is
 * answered here by advancing the paged device.
 */
#include "printer_manager.h"

#include "model/lumo_constants.h"
#include "normal_print_drawer.h"
#include "sec3_print_drawer.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>

#include <algorithm>
#include <memory>

namespace application {

namespace {

constexpr int PreviewWidth = 1280;
constexpr int PreviewHeight = 800;

std::unique_ptr<NormalPrintDrawer> CreateDrawer(int kind, int width, int height, float scale, QWidget* parent) {
    switch (kind) {
    case PrinterManagerImpl::Sec3Auto:
        return std::make_unique<Sec3AutoPrintDrawer>(width, height, scale, parent);
    case PrinterManagerImpl::Sec3L:
        return std::make_unique<Sec3LPrintDrawer>(width, height, scale, parent);
    case PrinterManagerImpl::Sec3S:
        return std::make_unique<Sec3SPrintDrawer>(width, height, scale, parent);
    case PrinterManagerImpl::Sec6Auto:
        return std::make_unique<Sec6AutoPrintDrawer>(width, height, scale, parent);
    case PrinterManagerImpl::Sec6L:
        return std::make_unique<Sec6LPrintDrawer>(width, height, scale, parent);
    case PrinterManagerImpl::Sec6S:
        return std::make_unique<Sec6SPrintDrawer>(width, height, scale, parent);
    // Normal has no case of its own and arrives here, as would any unknown kind.
    default:
        return std::make_unique<NormalPrintDrawer>(width, height, scale, parent);
    }
}

} // namespace

PrinterManagerImpl::PrinterManagerImpl(QObject* parent)
    : QObject(parent)
    , logicalPageWidth(vask::PageSize.width())
    , logicalPageHeight(vask::PageSize.height()) {}

void PrinterManagerImpl::CreateDrawerAndPrint(QPainter& painter, int printKind, int index, float scale,
                                              QWidget* parent) {
    // The drawer lives for one run only, so its layout state and the signal connection below end
    // with it.
    const std::unique_ptr<NormalPrintDrawer> drawer =
        CreateDrawer(printKind, logicalPageWidth, logicalPageHeight, scale, parent);
    // Without this connection the drawer's page requests would not reach the device and the pages
    // would be drawn over each other.
    connect(drawer.get(), &NormalPrintDrawer::NextPageSignal, this, &PrinterManagerImpl::OnNextPage);
    drawer->Print(&painter, index, 0, NormalPrintDrawer::FullPage);
}

StandardPrinterManagerImpl::StandardPrinterManagerImpl(QObject* parent)
    : PrinterManagerImpl(parent) {}

void StandardPrinterManagerImpl::Init(int printKind, const QString& name, int index, QWidget* parent) {
    // Out-of-range kinds are pulled to the nearest valid one: -1 becomes Normal and 9 becomes
    // Sec6S.
    kind = std::clamp(printKind, 0, KindCount - 1);
    documentName = name;
    timeTableIndex = index;
    parentWidget = parent;
}

void StandardPrinterManagerImpl::SetupPrinter() {
    printer.setPrinterName(QPrinterInfo::defaultPrinter().printerName());
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(QPageSize(QPageSize::A3));
    printer.setColorMode(QPrinter::Color);
    printer.setDocName(documentName);
    printer.setDuplex(QPrinter::DuplexLongSide);
}

void StandardPrinterManagerImpl::Execute() {
    SetupPrinter();
    QPrintPreviewDialog dialog(&printer, parentWidget);
    dialog.resize(PreviewWidth, PreviewHeight);
    // The dialog emits this for the preview and again for the actual printing, so OnExecute must
    // be able to run several times on the same stored job.
    connect(&dialog, SIGNAL(paintRequested(QPrinter*)), this, SLOT(OnExecute(QPrinter*)));
    dialog.exec();
}

void StandardPrinterManagerImpl::OnExecute(QPrinter* target) {
    QPainter painter;
    if (!painter.begin(target))
        return;
    // The logical page fills the paintable area at one scale whatever the resolution and margins,
    // so the sheet is neither cropped nor distorted; the drawers keep drawing at scale 1.
    const double factor = std::min(static_cast<double>(target->width()) / logicalPageWidth,
                                   static_cast<double>(target->height()) / logicalPageHeight);
    // With a logical page of 1000 x 1500 and a target of 2500 x 3000 the ratios are 2.5 and 2.0.
    // The smaller wins, giving a viewport of 2000 x 3000 with the spare width left blank at the
    // right.
    painter.setViewport(0, 0, static_cast<int>(logicalPageWidth * factor),
                        static_cast<int>(logicalPageHeight * factor));
    painter.setWindow(0, 0, logicalPageWidth, logicalPageHeight);
    CreateDrawerAndPrint(painter, kind, timeTableIndex, 1.0f, parentWidget);
    painter.end();
    // The compact layouts put the summary on the back of sheet 1; the normal layout is one-sided.
    if (kind == Normal)
        target->setDuplex(QPrinter::DuplexNone);
}

void StandardPrinterManagerImpl::OnNextPage(QPainter& painter, bool firstPage) {
    // Beginning the painter has already opened the first page; another newPage would leave an
    // empty sheet in front.
    if (firstPage)
        return;
    if (auto* device = dynamic_cast<QPagedPaintDevice*>(painter.device()))
        device->newPage();
}

PrinterManager::PrinterManager(QObject* parent)
    : impl(new StandardPrinterManagerImpl(parent)) {}

// The implementation is deleted here, which also removes it from its QObject parent's children.
PrinterManager::~PrinterManager() {
    delete impl;
}

void PrinterManager::Init(int kind, const QString& documentName, int timeTableIndex, QWidget* parent) {
    impl->Init(kind, documentName, timeTableIndex, parent);
}

void PrinterManager::Execute() {
    impl->Execute();
}

} // namespace application
