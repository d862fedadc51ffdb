/*
 * Exercises the header view on screen: the sheet list, the keyboard cycle, the opening of editors
 * and menus, the painting, the cell sizes and the upkeep of the widgets placed in cells. Tests
 * change the document through FreshSheet or the settings through PPrefInfo, let the view catch up
 * by a rebuild, a refresh or events, and read the outcome from cell widgets, signals and grabbed
 * pixels. Settings, text language and application font are shared by the process, so several tests
 * restore them through a scope guard. Index takes (row, column), while several data tables hold a
 * QPoint as (column, row).
 */
#include "common/popup_menu_watcher.h"
#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "core/widgets/common_button.h"
#include "header/header_color_button.h"
#include "header_test_support.h"
#include "settings/pref_keys.h"

#include <QContextMenuEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QListWidget>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>

#include <memory>

using headertest::FreshSheet;
using headertest::ShownHeader;
using headertest::UndoDepth;

namespace {

// Null if cell (1, 4) holds no list. The list is looked up through the view on each call, so a
// caller that asks again after a refresh gets the widget then in the cell.
QListWidget* SheetList(ShownHeader& header) {
    return qobject_cast<QListWidget*>(header.view.indexWidget(header.Index(1, 4)));
}

// Blends the colour over an opaque ground, as a painter does.
QColor Over(const QColor& top, const QColor& ground) {
    // The result is opaque. Example: the selection blue (51, 153, 255) at alpha 128 has a of about
    // 0.502, so over white it gives red 26 + 127 = 153, green 77 + 127 = 204 and blue 255.
    const double a = top.alphaF();
    return QColor(qRound(top.red() * a + ground.red() * (1 - a)), qRound(top.green() * a + ground.green() * (1 - a)),
                  qRound(top.blue() * a + ground.blue() * (1 - a)));
}

// The three channels are compared one by one and alpha is ignored. The default of 2 leaves room
// for the rounding of a painter that blends in whole numbers.
bool Near(const QColor& a, const QColor& b, int tolerance = 2) {
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// QIcon has no comparison operator, so icons are compared by their pixels, drawn at one fixed
// size.
QImage IconImage(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage();
}

// Every widget cell as the user meets it: kind, style sheet, enabled, text, fixed size, and what
// it shows. Two headers that agree here look and act alike.
QStringList WidgetCells(ShownHeader& header) {
    // In this list x() is the row and y() the column, the other way round than in the test data
    // further down. There are eleven cells, the number of widgets that
    // rebuildsLeaveOneWidgetPerCell counts.
    const QPoint cells[] = {{0, 11}, {1, 4},  {2, 9},  {2, 10}, {2, 11}, {2, 12},
                            {2, 13}, {4, 11}, {4, 12}, {4, 13}, {5, 11}};
    QStringList described;
    for (const QPoint& cell : cells) {
        QWidget* widget = header.view.indexWidget(header.Index(cell.x(), cell.y()));
        // An empty cell gets an entry too, so that the lists of two headers stay aligned and a
        // failed comparison points at the right cell.
        if (widget == nullptr) {
            described << QStringLiteral("none");
            continue;
        }
        // The state is written as one text per cell, so two headers compare as plain string lists.
        // A property that is not written here can differ unnoticed; add it if a rebuild has to
        // keep it right.
        QString text = QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('|') +
                       widget->styleSheet() + QLatin1Char('|') + QString::number(widget->isEnabled()) +
                       QLatin1Char('|') + QString::number(widget->isVisible()) + QLatin1Char('|') +
                       QString::number(widget->minimumHeight()) + QLatin1Char('x') +
                       QString::number(widget->maximumHeight());
        // The casts do not exclude one another: a widget that passes more than one of them adds a
        // part for each.
        if (auto* button = qobject_cast<QPushButton*>(widget))
            text += QLatin1Char('|') + button->text() + QLatin1Char('|') + QString::number(button->icon().isNull());
        if (auto* colour = qobject_cast<application::HeaderColorButton*>(widget))
            text += QLatin1Char('|') + colour->Color().name(QColor::HexArgb) + QString::number(colour->IsCurrent());
        if (auto* picture = qobject_cast<QGraphicsView*>(widget)) {
            // A view without a scene reads as 0x0 instead of being dereferenced.
            const QRectF rect = picture->scene() != nullptr ? picture->scene()->sceneRect() : QRectF();
            text += QStringLiteral("|%1x%2").arg(rect.width()).arg(rect.height());
        }
        if (auto* list = qobject_cast<QListWidget*>(widget)) {
            for (int i = 0; i < list->count(); ++i) {
                const QListWidgetItem* item = list->item(i);
                // Each item gives its text, its background, which marks the current sheet, the
                // sheet index from UserRole and its font family.
                text += QLatin1Char('|') + item->text() + QLatin1Char(' ') +
                        item->background().color().name(QColor::HexArgb) + QLatin1Char(' ') +
                        item->data(Qt::UserRole).toString() + QLatin1Char(' ') + item->font().family();
            }
            // Written once, behind the items; QListWidget gives -1 if no row is current.
            text += QStringLiteral("|current %1").arg(list->currentRow());
        }
        described << text;
    }
    return described;
}

} // namespace

// The sheet is made before the header, since a new ShownHeader shows the document that FreshSheet
// has put in place.
class TestHeaderView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { headertest::InitApplication(); }
    void sheetListTexts_data();
    void sheetListTexts();
    void sheetListScrollBar_data();
    void sheetListScrollBar();
    void clickingASheet();
    void currentSheetIsMarked();
    void cellCycle_data();
    void cellCycle();
    void appendToDirection_data();
    void appendToDirection();
    void openDirectionToggles();
    void sceneEditRefreshesTheListNextTurn();
    void rightAndDoubleClicksStartEditing_data();
    void rightAndDoubleClicksStartEditing();
    void onePressOpensOneMenu_data();
    void onePressOpensOneMenu();
    void withoutATableNoMenuAndNoWhiteBoard();
    void arrowShowsWhileDirectionIsHidden();
    void framesAndSelectionArePainted();
    void currentColourButtonHasABorder();
    void cellsKeepTheirSizesInAnyFont_data();
    void cellsKeepTheirSizesInAnyFont();
    void logoFitsItsCell_data();
    void logoFitsItsCell();
    void rebuildShowsWhatANewHeaderShows_data();
    void rebuildShowsWhatANewHeaderShows();
    void rebuildsLeaveOneWidgetPerCell();
};

void TestHeaderView::sheetListTexts_data() {
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QString>("cut");
    QTest::addColumn<QString>("text");
    // The text has nine characters: the last four of the scene, a hyphen and the first four of the
    // cut. "12345" loses its first digit, and "7" is filled up with three spaces on the right.
    QTest::newRow("scene 12345, cut 7") << "12345"
                                        << "7"
                                        << "2345-7   ";
    // A short scene is filled up on the left, so the hyphens of the rows stand below one another
    // in a font of fixed width.
    QTest::newRow("short scene right-aligned") << "1"
                                               << "23"
                                               << "   1-23  ";
    // The scene keeps its end, but the cut keeps its beginning: "123456" shows as "1234". An empty
    // scene still takes four spaces.
    QTest::newRow("long cut cut off") << ""
                                      << "123456"
                                      << "    -1234";
}

void TestHeaderView::sheetListTexts() {
    QFETCH(QString, scene);
    QFETCH(QString, cut);
    QFETCH(QString, text);
    FreshSheet sheet;
    sheet.Document().SetScene(scene);
    sheet.Document().SetCut(cut);
    ShownHeader header;
    QListWidget* list = SheetList(header);
    QVERIFY(list != nullptr);
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), text);
    // UserRole carries the index of the sheet, 0 for the first.
    QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), 0);
    // The only sheet is also the current one, so it has the marking colour, the same
    // half-transparent blue that framesAndSelectionArePainted expects over a selected cell.
    QCOMPARE(list->item(0)->background().color(), QColor(51, 153, 255, 128));
}

void TestHeaderView::sheetListScrollBar_data() {
    QTest::addColumn<int>("sheets");
    QTest::addColumn<bool>("scrollBarOff");
    // Three sheets are shown without a scroll bar; the fourth is the first to need one. The two
    // rows stand on either side of that limit.
    QTest::newRow("3 sheets") << 3 << true;
    QTest::newRow("4 sheets") << 4 << false;
}

void TestHeaderView::sheetListScrollBar() {
    QFETCH(int, sheets);
    QFETCH(bool, scrollBarOff);
    FreshSheet sheet;
    // A fresh sheet already has one time sheet, so the count starts at 1: for 4 sheets the loop
    // appends three.
    for (int i = 1; i < sheets; ++i)
        sheet.Document().AppendTimeSheet();
    sheet.Document().SetCurrentTimeSheetIndex(sheets - 1);
    ShownHeader header;
    QListWidget* list = SheetList(header);
    QCOMPARE(list->count(), sheets);
    QCOMPARE(list->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff, scrollBarOff);
    QCOMPARE(list->currentRow(), sheets - 1);
    // The last sheet is current, so a value above 0 shows that the list has scrolled towards it by
    // itself and did not stay at the top.
    if (!scrollBarOff)
        QVERIFY(list->verticalScrollBar()->value() > 0);
}

void TestHeaderView::clickingASheet() {
    FreshSheet sheet;
    sheet.Document().AppendTimeSheet();
    ShownHeader header;
    QSignalSpy selected(&header.view, &application::HeaderView::TimeSheetSelected);
    QListWidget* list = SheetList(header);
    // The first sheet is already current, so a click on it must not signal a selection. The click
    // on the second one signals once, with index 1.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCOMPARE(selected.size(), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().first().toInt(), 1);
}

void TestHeaderView::currentSheetIsMarked() {
    FreshSheet sheet;
    sheet.Document().AppendTimeSheet();
    ShownHeader header;
    QListWidget* list = SheetList(header);
    const QImage image = list->viewport()->grab().toImage();
    const QRect current = list->visualItemRect(list->item(0));
    const QRect other = list->visualItemRect(list->item(1));
    // Sampled 2 pixels from the left edge, where the text of a sheet without a scene starts with
    // four spaces, so no glyph gets in the way.
    const QColor marked = image.pixelColor(current.left() + 2, current.center().y());
    // The marking blue over white comes to about (153, 204, 255), where blue leads red by 102. The
    // threshold of 40 leaves room for other grounds.
    QVERIFY2(marked.blue() > marked.red() + 40, qPrintable(marked.name()));
    const QColor plain = image.pixelColor(other.left() + 2, other.center().y());
    // An unmarked row may have no background of its own, so a fully transparent pixel passes too.
    QVERIFY2(plain.alpha() == 0 || plain.blue() < plain.red() + 40, qPrintable(plain.name()));
    // Without focus it looks the same.
    QVERIFY(!list->hasFocus());
}

void TestHeaderView::cellCycle_data() {
    QTest::addColumn<int>("tables");
    QTest::addColumn<QPoint>("from"); // (column, row)
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("to");
    // The column is declared as int and newRow takes values of exactly that type, so the keys are
    // copied from Qt::Key first.
    const int tab = Qt::Key_Tab;
    const int back = Qt::Key_Backtab;
    // The cycle runs through the editable cells of row 1 from left to right, then to the
    // direction, and wraps round. Without a time table, columns 5, 7 and 8 drop out, so Tab goes
    // from the cut straight to the direction.
    QTest::newRow("Tab from the direction to the subtitle") << 1 << QPoint(0, 3) << tab << QPoint(0, 1);
    QTest::newRow("Backtab from the subtitle to the direction") << 1 << QPoint(0, 1) << back << QPoint(0, 3);
    QTest::newRow("Tab from the cut to the seconds") << 1 << QPoint(3, 1) << tab << QPoint(5, 1);
    QTest::newRow("no table: Tab skips the length") << 0 << QPoint(3, 1) << tab << QPoint(0, 3);
    QTest::newRow("no table: Backtab from the direction") << 0 << QPoint(0, 3) << back << QPoint(3, 1);
    // Both results match counting from position -1 in a ring of seven cells: -1 + 1 = 0 is the
    // subtitle, and -1 - 1 = -2 is the sixth cell, (8, 1), the one before the direction.
    QTest::newRow("from outside Tab takes the first") << 1 << QPoint(12, 0) << tab << QPoint(0, 1);
    QTest::newRow("from outside Backtab takes the last but one") << 1 << QPoint(12, 0) << back << QPoint(8, 1);
}

void TestHeaderView::cellCycle() {
    QFETCH(int, tables);
    QFETCH(QPoint, from);
    QFETCH(int, key);
    QFETCH(QPoint, to);
    FreshSheet sheet(tables);
    ShownHeader header;
    // The data holds (column, row) but Index takes the row first, hence y() before x().
    header.view.setCurrentIndex(header.Index(from.y(), from.x()));
    QTest::keyClick(&header.view, Qt::Key(key));
    QCOMPARE(header.view.currentIndex(), header.Index(to.y(), to.x()));
    // Tab moves the current cell without opening an editor in it.
    QVERIFY(headertest::OpenCellEditor(header.view) == nullptr);
}

void TestHeaderView::appendToDirection_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QStringList lines;
    for (int i = 1; i <= 23; ++i)
        lines << QString::number(i);
    const QString full = lines.join(QLatin1Char('\n'));
    // The direction holds at most 23 lines here: appending to a full one makes 24, so "1" goes and
    // the text runs from "2" to "23", followed by "*PAN".
    const QString shifted = lines.mid(1).join(QLatin1Char('\n')) + QStringLiteral("\n*PAN");
    QTest::newRow("empty: no leading break") << int(vask::TextCatalogue::English) << ""
                                             << "*PAN";
    QTest::newRow("Japanese bullet") << int(vask::TextCatalogue::Japanese) << "a"
                                     << "a\n◇PAN";
    QTest::newRow("23 lines drop the first") << int(vask::TextCatalogue::English) << full << shifted;
}

void TestHeaderView::appendToDirection() {
    QFETCH(int, language);
    QFETCH(QString, before);
    QFETCH(QString, after);
    FreshSheet sheet;
    sheet.Document().SetDirection(before);
    ShownHeader header;
    // The bullet depends on the language at the time of the append, so the language is switched
    // around that one call. It is set back before the checks, as a failed QCOMPARE leaves the
    // function at once.
    vask::TextCatalogue::Instance().SetLanguage(language);
    header.view.AppendTextToDirection(QStringLiteral("PAN"));
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
    QCOMPARE(sheet.Document().Direction(), after);
    // The append changes the document but adds no undo step; committing is left to the caller.
    QCOMPARE(UndoDepth(), 0);
}

void TestHeaderView::openDirectionToggles() {
    FreshSheet sheet;
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("*line");
    sheet.Document().SetDirection(lines.join(QLatin1Char('\n')));
    ShownHeader header(QSize(1000, 206));
    // Stands in for the height of the splitter pane. The lambda below captures it by reference, so
    // a later change is what the view gets on its next question.
    int pane = header.view.HeaderRowsHeight() + 10;
    // The view asks for the size by emitting a signal that returns a value. The slot has to run
    // inside the emit for its result to come back, which a direct connection guarantees.
    connect(
        &header.view, &application::HeaderView::GetHeaderSplitterSizeSignal, this, [&pane] { return pane; },
        Qt::DirectConnection);
    QSignalSpy sizes(&header.view, &application::HeaderView::ChangeSplitterSizeSignal);
    // The offset is what the pane has beyond the header's rows, here the 10 pixels added above.
    QCOMPARE(header.view.StoreSplitterOffset(), 10);
    header.view.RefreshForTimeTableChange();
    auto* button = dynamic_cast<vask::CommonButton*>(header.view.indexWidget(header.Index(2, 10)));
    QVERIFY(button != nullptr);
    // One pixel more than the starting height is enough to send a resize event. With 20 lines of
    // direction hidden, the icon after it is the one for unfolding.
    header.view.resize(1000, 207);
    QCOMPARE(IconImage(button->icon()), IconImage(header.view.style()->standardIcon(QStyle::SP_TitleBarUnshadeButton)));

    button->click();
    QCOMPARE(sizes.size(), 1);
    const int expanded = sizes.last().first().toInt();
    QVERIFY(expanded > header.view.HeaderRowsHeight() + 20);
    // The signal merely asks for a size. The test plays the splitter's part: it takes the size
    // over into pane and resizes the view, and so the icon turns into the one for folding before
    // the second click.
    pane = expanded;
    header.view.resize(1000, expanded - 10);
    QCOMPARE(IconImage(button->icon()), IconImage(header.view.style()->standardIcon(QStyle::SP_TitleBarShadeButton)));
    button->click();
    // Folding goes back to the rows' height plus 10, the offset from before the unfolding, not to
    // the bare rows.
    QCOMPARE(sizes.last().first().toInt(), header.view.HeaderRowsHeight() + 10);
}

void TestHeaderView::sceneEditRefreshesTheListNextTurn() {
    FreshSheet sheet;
    ShownHeader header;
    QWidget* editor = header.OpenEditor(1, 1);
    QTest::keyClicks(editor, QStringLiteral("12"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(sheet.Document().Scene(), QStringLiteral("12"));
    // Return has already written the scene to the document, but the list still shows the old text.
    // Its refresh waits for the event loop, and after processEvents it shows "12" filled up to
    // four characters.
    QCOMPARE(SheetList(header)->item(0)->text(), QStringLiteral("    -    "));
    QCoreApplication::processEvents();
    QCOMPARE(SheetList(header)->item(0)->text(), QStringLiteral("  12-    "));
}

void TestHeaderView::rightAndDoubleClicksStartEditing_data() {
    QTest::addColumn<QPoint>("cell"); // (column, row)
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("edits");
    QTest::newRow("right click on the cut") << QPoint(3, 1) << true << true;
    QTest::newRow("right click on the operator") << QPoint(8, 1) << true << true;
    // The hyphen and the titles are not editable cells, so neither kind of click may open an
    // editor on them.
    QTest::newRow("right click on the hyphen") << QPoint(2, 1) << true << false;
    QTest::newRow("double click on the seconds") << QPoint(5, 1) << false << true;
    QTest::newRow("double click on a title") << QPoint(5, 0) << false << false;
}

void TestHeaderView::rightAndDoubleClicksStartEditing() {
    QFETCH(QPoint, cell);
    QFETCH(bool, right);
    QFETCH(bool, edits);
    FreshSheet sheet;
    ShownHeader header;
    const QPoint pos = header.view.visualRect(header.Index(cell.y(), cell.x())).center();
    if (right) {
        // The right click is sent as the context menu event it leads to, straight to the viewport,
        // whose coordinates visualRect uses.
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, header.view.viewport()->mapToGlobal(pos));
        QApplication::sendEvent(header.view.viewport(), &event);
    } else {
        QTest::mouseDClick(header.view.viewport(), Qt::LeftButton, {}, pos);
    }
    QCOMPARE(headertest::OpenCellEditor(header.view) != nullptr, edits);
}

void TestHeaderView::onePressOpensOneMenu_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("inEditor");
    QTest::addColumn<QStringList>("entries");
    // The empty string stands for the separator, since the watcher's callback records the text of
    // every action. The texts come from the catalogue rather than being written out.
    const QStringList directionMenu = {vask::Tr(QStringLiteral("EditDirection")), QString(),
                                       vask::Tr(QStringLiteral("EditHeaderMemo")),
                                       vask::Tr(QStringLiteral("PasteHeaderMemo"))};
    QTest::newRow("right click on the direction") << int(Qt::RightButton) << false << directionMenu;
    QTest::newRow("long press on the direction") << int(Qt::LeftButton) << false << directionMenu;
    // The editor's own menu; the header's stays shut.
    QTest::newRow("right click in the direction editor") << int(Qt::RightButton) << true << QStringList();
}

void TestHeaderView::onePressOpensOneMenu() {
    QFETCH(int, button);
    QFETCH(bool, inEditor);
    QFETCH(QStringList, entries);
    FreshSheet sheet;
    ShownHeader header;
    header.view.move(0, 0);
    QWidget* target = header.view.viewport();
    if (inEditor) {
        target = header.OpenEditor(3, 0);
        // Guards the static_cast below: a QPlainTextEdit is a QAbstractScrollArea, and its mouse
        // events have to be sent to its viewport.
        QVERIFY(target != nullptr && target->inherits("QPlainTextEdit"));
        target = static_cast<QAbstractScrollArea*>(target)->viewport();
    }
    const QPoint at = inEditor ? QPoint(40, 10) : header.view.visualRect(header.Index(3, 0)).topLeft() + QPoint(40, 30);
    QStringList shown;
    // Set up before the press, so that a menu opened while the button is held is counted too. A
    // second menu from the same press would raise the count to 2.
    lumotest::PopupMenuWatcher watcher([&shown](QMenu* menu) {
        for (const QAction* action : menu->actions())
            shown.append(action->text());
    });
    lumotest::HoldButtonOn(target, at, Qt::MouseButton(button), watcher);
    QCOMPARE(watcher.Shown(), 1);
    // An empty list means that the entries are not compared. For the editor's own menu the count
    // alone matters, as its entries belong to the editor.
    if (!entries.isEmpty())
        QCOMPARE(shown, entries);
}

void TestHeaderView::withoutATableNoMenuAndNoWhiteBoard() {
    FreshSheet sheet(0);
    ShownHeader header;
    // With no time table there is no direction menu to offer, and the white board button is there
    // but disabled. Both come back below once a table exists.
    QCOMPARE(header.view.contextMenuPolicy(), Qt::NoContextMenu);
    QWidget* whiteBoard = header.view.indexWidget(header.Index(5, 11));
    QVERIFY(whiteBoard != nullptr);
    QVERIFY(!whiteBoard->isEnabled());
    // A second sheet is made while the header lives on. Rebuild is what brings the view up to date
    // with it, without a new header.
    FreshSheet withTable;
    header.view.Rebuild();
    QCOMPARE(header.view.contextMenuPolicy(), Qt::CustomContextMenu);
    QVERIFY(header.view.indexWidget(header.Index(5, 11))->isEnabled());
}

void TestHeaderView::arrowShowsWhileDirectionIsHidden() {
    FreshSheet sheet;
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("*line");
    sheet.Document().SetDirection(lines.join(QLatin1Char('\n')));
    ShownHeader header(QSize(1000, 220));
    header.view.RefreshForTimeTableChange();
    auto* arrow = qobject_cast<QGraphicsView*>(header.view.indexWidget(header.Index(2, 9)));
    QVERIFY(arrow != nullptr);
    // The direction does not fit, so the arrow takes its full 16 pixels, the height of its scene.
    QCOMPARE(arrow->scene()->sceneRect().height(), 16.0);
    QCOMPARE(arrow->height(), 16);
    // At the preferred height the whole direction shows. The arrow is then folded to a height of
    // 0, and its widget stays in the cell for the next time.
    header.view.resize(1000, header.view.PreferredSplitterHeight());
    QCOMPARE(arrow->height(), 0);
}

void TestHeaderView::framesAndSelectionArePainted() {
    FreshSheet sheet;
    ShownHeader header;
    const vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    const QColor frame1 = prefs.PenValue(application::AppStyleFrame1Pen).color();
    const QColor frame2 = prefs.PenValue(application::AppStyleFrame2Pen).color();
    // Without this, a selected cell would already carry the overlay in the pictures that serve as
    // the plain reference.
    header.view.clearSelection();
    QImage image = header.view.viewport()->grab().toImage();
    const QRect cut = header.view.visualRect(header.Index(1, 3));
    const QRect title = header.view.visualRect(header.Index(0, 5));
    // QRect::right() is the last column of pixels inside the cell, left + width - 1, so the line
    // is painted within the cell and not in the next one.
    QVERIFY(Near(image.pixelColor(cut.right(), cut.center().y()), frame1));
    QVERIFY(Near(image.pixelColor(title.center().x() + 30, title.top() + 1), frame2));
    QVERIFY(Near(image.pixelColor(1, cut.center().y()), frame2));
    const QPoint inside(cut.left() + 3, cut.top() + 3);
    const QColor plain = image.pixelColor(inside);
    const QColor plainLine = image.pixelColor(cut.right(), cut.center().y());

    header.view.setCurrentIndex(header.Index(1, 3));
    image = header.view.viewport()->grab().toImage();
    const QColor overlay(51, 153, 255, 128);
    // The expected colour is worked out from the plain pixel of the first picture, so the check
    // does not depend on the background the style paints.
    QVERIFY(Near(image.pixelColor(inside), Over(overlay, plain)));
    // The overlay lies above the frame line.
    QVERIFY(Near(image.pixelColor(cut.right(), cut.center().y()), Over(overlay, plainLine)));
}

void TestHeaderView::currentColourButtonHasABorder() {
    FreshSheet sheet;
    // Colour 0 belongs to the button at (2, 11), so that one is current and the one at (4, 11) is
    // not.
    vask::PPrefInfo::Instance().SetValue(vask::AppTimeTableFontColorId, 0);
    ShownHeader header;
    auto* current = qobject_cast<application::HeaderColorButton*>(header.view.indexWidget(header.Index(2, 11)));
    auto* other = qobject_cast<application::HeaderColorButton*>(header.view.indexWidget(header.Index(4, 11)));
    QVERIFY(current != nullptr && other != nullptr);
    const QImage currentImage = current->grab().toImage();
    const QImage otherImage = other->grab().toImage();
    // Just inside the left margin: the border on the current one, the colour on the other.
    const int x = 6 + 1;
    // The same place is sampled on both buttons. The wide tolerance of 20 is for the negative
    // check: the border has to stand out clearly from the button's colour, not just differ by
    // rounding.
    QVERIFY(!Near(currentImage.pixelColor(x, currentImage.height() / 2), current->Color(), 20));
    QVERIFY(Near(otherImage.pixelColor(x, otherImage.height() / 2), other->Color(), 2));
    // Away from the border, the current button still shows its own colour.
    QVERIFY(Near(currentImage.pixelColor(currentImage.width() / 2 - 8, currentImage.height() / 2 + 8), current->Color(),
                 2));
}

void TestHeaderView::cellsKeepTheirSizesInAnyFont_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    // An empty family and a size of 0 leave that part of the application's font unchanged.
    QTest::newRow("default font") << QString() << 0;
    // Japanese glyphs are wider than the narrow columns (18 and 25 px).
    QTest::newRow("Japanese font") << QStringLiteral("Noto Sans CJK JP") << 13;
    QTest::newRow("large font") << QString() << 30;
}

void TestHeaderView::cellsKeepTheirSizesInAnyFont() {
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    const QFont applicationFont = QApplication::font();
    QFont font = applicationFont;
    if (!family.isEmpty())
        font.setFamily(family);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    QApplication::setFont(font);
    // A failed check returns from the function, so the font is restored by a guard. The guard is
    // declared before the sheet and the header, so it runs after both are destroyed.
    const auto restore = qScopeGuard([&] { QApplication::setFont(applicationFont); });
    FreshSheet sheet;
    // The header at its designed size: the columns' widths and the six rows, inside its frame.
    int width = 0;
    int height = 0;
    {
        // The sizes are needed to create the header, before header.Model() can be asked, so a
        // model of its own supplies them and goes at the end of the block.
        application::HeaderModel model;
        for (int column = 0; column < model.columnCount(); ++column)
            width += model.headerData(column, Qt::Horizontal, Qt::SizeHintRole).toSize().width();
        for (int row = 0; row < model.rowCount(); ++row)
            height += model.headerData(row, Qt::Vertical, Qt::SizeHintRole).toSize().height();
    }
    QCOMPARE(width, 900);
    ShownHeader header(QSize(width, height));
    // The frame surrounds the viewport, so twice its width is added. That leaves exactly width x
    // height for the cells; without it the bars would get a range.
    const int frame = 2 * header.view.frameWidth();
    header.view.resize(width + frame, height + frame);
    for (int column = 0; column < header.Model().columnCount(); ++column)
        QCOMPARE(header.view.columnWidth(column),
                 header.Model().headerData(column, Qt::Horizontal, Qt::SizeHintRole).toSize().width());
    // The last row takes what the pane has left; the others keep their heights.
    for (int row = 0; row + 1 < header.Model().rowCount(); ++row)
        QCOMPARE(header.view.rowHeight(row),
                 header.Model().headerData(row, Qt::Vertical, Qt::SizeHintRole).toSize().height());
    // A maximum of 0 means that there is nothing to scroll: the sections fit the viewport to the
    // pixel, so one column grown by a single pixel fails here.
    QCOMPARE(header.view.horizontalScrollBar()->maximum(), 0);
    QCOMPARE(header.view.verticalScrollBar()->maximum(), 0);
}

void TestHeaderView::logoFitsItsCell_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    // The cell is 132 x 74 (columns 11 to 13, rows 0 and 1).
    QTest::newRow("small logo keeps its size") << QSize(100, 40) << QSize(100, 40);
    // Scaled down with its proportions kept: 132 / 240 = 0.55, and 64 x 0.55 = 35.2, which gives
    // 35. The width is the limit here; for the tall logo it is the height, 74 / 300.
    QTest::newRow("wide logo") << QSize(240, 64) << QSize(132, 35);
    QTest::newRow("tall logo") << QSize(300, 300) << QSize(74, 74);
}

void TestHeaderView::logoFitsItsCell() {
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    QTemporaryDir dir;
    QImage logo(picture, QImage::Format_ARGB32);
    logo.fill(QColor(250, 0, 0));
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    QVERIFY(logo.save(path));
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    // Read before it is overwritten, so that the guard can put back the path that was set before
    // the test.
    const QString before = prefs.LatestFilePath(QStringLiteral("LatestPathLogo"));
    prefs.SetLatestPath(QStringLiteral("LatestPathLogo"), path);
    const auto restore = qScopeGuard([&] { prefs.SetLatestPath(QStringLiteral("LatestPathLogo"), before); });
    FreshSheet sheet;
    ShownHeader header;
    header.view.LoadLogo();
    // LoadLogo has to come first, so that the rebuilt cell gets the new picture.
    header.view.Rebuild();
    auto* view = qobject_cast<QGraphicsView*>(header.view.indexWidget(header.Index(0, 11)));
    QVERIFY(view != nullptr);
    QCOMPARE(view->sceneRect().size().toSize(), shown);
    QTRY_VERIFY(view->isVisible());
    // No range on either bar means that the scene fits its view without being cut.
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(view->verticalScrollBar()->maximum(), 0);
    // The whole picture shows inside the cell.
    const QRect cell = header.view.visualRect(header.Index(0, 11));
    // geometry() is relative to the widget's parent, the viewport, and visualRect uses the same
    // coordinates, so the two can be compared directly.
    QVERIFY2(cell.contains(view->geometry()),
             qPrintable(QStringLiteral("%1 %2").arg(view->width()).arg(view->height())));
}

void TestHeaderView::rebuildShowsWhatANewHeaderShows_data() {
    QTest::addColumn<QString>("change");
    // The text in the column picks the branch in the test. "nothing" matches no branch and serves
    // as the control: a plain rebuild must not alter the cells either.
    QTest::newRow("colour of a button changed") << "colour";
    QTest::newRow("current colour chosen by a click") << "click";
    QTest::newRow("current colour set elsewhere") << "setting";
    QTest::newRow("white board got a drawing") << "white board";
    QTest::newRow("time table removed") << "no table";
    QTest::newRow("sheet added") << "sheet";
    QTest::newRow("other sheet current") << "other sheet";
    QTest::newRow("scene renamed") << "scene";
    QTest::newRow("nothing changed") << "nothing";
}

// The header keeps its widget cells from one rebuild to the next; after any change of the
// document or the settings, a rebuilt header must show what a header made afresh shows.
void TestHeaderView::rebuildShowsWhatANewHeaderShows() {
    QFETCH(QString, change);
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    const QVariantList colours = prefs.ListValue(vask::AppTimeTableFontColors);
    const int colourId = prefs.IntValue(vask::AppTimeTableFontColorId);
    // Both settings outlive the test, so they are put back even if a check fails and returns
    // early.
    const auto restore = qScopeGuard([&] {
        prefs.SetValue(vask::AppTimeTableFontColors, colours);
        prefs.SetValue(vask::AppTimeTableFontColorId, colourId);
    });
    prefs.SetValue(vask::AppTimeTableFontColorId, 0);
    // Held by a pointer because the "no table" case replaces the sheet while the header stays
    // alive.
    auto sheet = std::make_unique<FreshSheet>();
    ShownHeader header;
    // Gives the header a finished set of cells to carry over, so the rebuild after the change has
    // old state to bring up to date.
    header.view.Rebuild();

    if (change == QLatin1String("colour")) {
        prefs.SetListItem(vask::AppTimeTableFontColors, 4, QColor(10, 200, 30));
    } else if (change == QLatin1String("click")) {
        // The buttons count on from row 2 to row 4, columns 11 to 13: (2, 11) is colour 0 and (4,
        // 11) colour 3, so the click on (4, 12) chooses colour 4.
        QTest::mouseClick(header.view.indexWidget(header.Index(4, 12)), Qt::LeftButton);
        QCOMPARE(prefs.IntValue(vask::AppTimeTableFontColorId), 4);
    } else if (change == QLatin1String("setting")) {
        prefs.SetValue(vask::AppTimeTableFontColorId, 5);
    } else if (change == QLatin1String("white board")) {
        vask::PLumoMemoInfo memo;
        QImage drawing(20, 20, vask::PLumoMemoInfo::Layer::Format);
        drawing.fill(Qt::red);
        memo.layers.append({drawing, true, 100});
        sheet->Document().SetWhiteBoardMemo(memo);
    } else if (change == QLatin1String("no table")) {
        // The old sheet has to go first. With the assignment alone, the new sheet would be built
        // while the old one still existed, and the old one's destructor would run last.
        sheet.reset();
        sheet = std::make_unique<FreshSheet>(0);
    } else if (change == QLatin1String("sheet")) {
        sheet->Document().AppendTimeSheet();
    } else if (change == QLatin1String("other sheet")) {
        // The rebuild in the middle marks sheet 1 as current. The last rebuild then finds the same
        // sheets and just another current one, so a mark left on sheet 1 would show.
        sheet->Document().AppendTimeSheet();
        sheet->Document().SetCurrentTimeSheetIndex(1);
        header.view.Rebuild();
        sheet->Document().SetCurrentTimeSheetIndex(0);
    } else if (change == QLatin1String("scene")) {
        sheet->Document().SetScene(QStringLiteral("12"));
    }
    header.view.Rebuild();
    // Objects given to deleteLater go when their event is handled, and the test does not return to
    // the event loop here. Sending these events by hand removes the widgets on their way out
    // before the cells are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Read before the second header is made, so nothing that header does while it is being built
    // can alter the result.
    const QStringList rebuilt = WidgetCells(header);

    ShownHeader fresh;
    QCOMPARE(rebuilt, WidgetCells(fresh));
}

void TestHeaderView::rebuildsLeaveOneWidgetPerCell() {
    FreshSheet sheet;
    ShownHeader header;
    QWidget* editor = header.OpenEditor(1, 1);
    QVERIFY(editor != nullptr && editor != &header.view);
    // A QPointer turns null when its widget is destroyed, so it can still be asked after the
    // rebuilds, when the plain pointer would dangle.
    const QPointer<QWidget> openEditor = editor;
    for (int i = 0; i < 4; ++i)
        header.view.Rebuild();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The open editor went with the first rebuild; the cells' widgets, one each, stay shown.
    QVERIFY(openEditor.isNull());
    // Restricted to direct children, because lists and graphics views bring children of their own,
    // such as scroll bars, that are not cell widgets.
    const QList<QWidget*> children =
        header.view.viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    int cellWidgets = 0;
    for (QWidget* child : children) {
        // Push buttons, graphics views and lists are the kinds of widget that are counted; another
        // child of the viewport, such as an editor, is passed over.
        if (qobject_cast<QPushButton*>(child) || qobject_cast<QGraphicsView*>(child) ||
            qobject_cast<QListWidget*>(child)) {
            ++cellWidgets;
            QVERIFY2(child->isVisible(), child->metaObject()->className());
        }
    }
    // One widget for each of the eleven cells that WidgetCells lists. A header that added a new
    // set at each of the four rebuilds and kept the old ones would come to 11 + 4 x 11 = 55.
    QCOMPARE(cellWidgets, 11);
}

LUMO_TEST_MAIN(TestHeaderView)
#include "tst_header_view.moc"
