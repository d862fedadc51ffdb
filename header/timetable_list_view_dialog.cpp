/*
 * Builds the dialogs for a time table's pages and for the release note. The list view renders the
 * pages in its constructor, keeps their geometry in pages and sets the images out in a scene; a
 * reported double click goes back through that same geometry to a frame and a ratio. The geometry
 * has to be filled before BuildView, which places the pages by it.
 */
#include "header/timetable_list_view_dialog.h"

#include "core/files/pfolders.h"
#include "core/files/ptext_file.h"
#include "core/gui/pbutton_rows.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "header/timetable_list_view.h"
#include "model/lumo_document.h"
#include "output/sec3_timetable_image.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace application {

TimetableListViewDialog::TimetableListViewDialog(QWidget* parent)
    : PDialogBase(vask::Tr("MenuTimetableListView"), true, false, parent) {
    const vask::LumoDocument& document = *CurrentDocument();
    QList<QImage> images;
    // Without a current time table no page is drawn: the page count stays 0, the scene is empty
    // and OnDoubleClicked ignores the click.
    if (document.CurrentTimeTableIndex() >= 0) {
        Sec3TimetableImage renderer(1.0f, this);
        renderer.RenderPages(images, document.CurrentTimeTableIndex(), 0);
        pages.gridTop = renderer.GridTop();
        pages.gridLeft = renderer.GridLeft();
        pages.frameHeight = renderer.FrameHeight();
        pages.headDummyPageFirst = renderer.HeadDummyPageFirst();
        pages.headDummyKomas = DocumentHolder::HeadDummyKomas();
        pages.frameCount = document.RowCount();
    }
    pages.pageCount = images.size();
    pages.pageSize = images.isEmpty() ? QSize() : images.first().size();
    BuildView(images);
}

void TimetableListViewDialog::BuildView(const QList<QImage>& images) {
    auto* layout = new QVBoxLayout(this);
    view = new TimetableListView(this);
    view->setBackgroundBrush(Qt::gray);
    connect(view, &TimetableListView::DoubleClicked, this, &TimetableListViewDialog::OnDoubleClicked);
    // setScene does not take ownership, so the view is made the scene's parent and deletes it.
    auto* scene = new QGraphicsScene(view);
    for (int i = 0; i < images.size(); ++i) {
        auto* item = scene->addPixmap(QPixmap::fromImage(images.at(i)));
        // Pages fill a row from left to right and touch. With two per row, say, page 3 lands in
        // column 1 of row 1; rows are as high as the first page.
        item->setPos((i % ListViewPages::PagesPerRow) * images.at(i).width(),
                     (i / ListViewPages::PagesPerRow) * pages.pageSize.height());
    }
    view->setScene(scene);
    layout->addWidget(view);
    vask::AddCancelButton(this, layout, this, SLOT(reject()));
}

void TimetableListViewDialog::OnDoubleClicked(const QPointF& scenePos) {
    if (pages.pageCount == 0)
        return;
    const ListViewHit hit = MapListViewHit(scenePos, pages);
    // Stored before accept, so the caller finds the hit once the run ends.
    selectedRatio = hit.ratio;
    selectedFrame = hit.frame;
    accept();
}

ReleaseNoteDialog::ReleaseNoteDialog(QWidget* parent)
    : PDialogBase(vask::Tr("MenuReleaseNote"), true, true, parent) {
    auto* layout = new QVBoxLayout(this);
    QString text;
    // A missing note shows no message: the dialog keeps only its OK button.
    if (vask::LoadTextFile(vask::ResourcesDir() + QStringLiteral("/ReadMe.txt"), QString(), QString(), text, nullptr)) {
        auto* browser = new QTextBrowser(this);
        browser->setFixedSize(640, 480);
        browser->setText(text);
        layout->addWidget(browser);
    }
    vask::AddOkButton(this, layout, this, SLOT(accept()));
}

} // namespace application
