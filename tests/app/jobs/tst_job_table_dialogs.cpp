// The dialogs that edit a table, and the ten-key pad, in the real program with real keys and
// clicks: in each a cell (or box, or button) committed and a second one begun and given up with
// Escape, then OK. The first edit is kept, the second is not, the dialog stays open after that
// Escape, and nothing else of the project changes. What lives in the settings is read from app.ini
// and shortcut_key.ini after the program has quit, as the next start would read it.

#include "common/test_main.h"
#include "job.h"
#include "x11_input.h"
#include "x11_windows.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>

using job::Program;
using job::Snapshot;

namespace {

const QString TenKeyEditor = QStringLiteral("application::TenKeyEditDialog");
const QString ShortcutEditor = QStringLiteral("vask::PShortcutKeyEditDialog");
const QString HistoryEditor = QStringLiteral("vask::PInputHistoryEditDialog");
const QString FreeTextsEditor = QStringLiteral("application::FreeKeyTextsEditDialog");
const QString BookEditor = QStringLiteral("application::BookInfoEditDialog");
const QString CutSlip = QStringLiteral("application::CompositeSlipDialog");
const QString TextBox = QStringLiteral("application::PaintToolTextEdit");

bool IsUp(Program& app, const QString& className) {
    for (const QJsonValue& window : app.Windows()) {
        if (window.toObject().value("class").toString() == className)
            return true;
    }
    return false;
}

// The visible widgets of the class in the window of that title, left to right.
QVector<QJsonObject> WidgetsIn(Program& app, const QString& className, const QString& title) {
    QVector<QJsonObject> found;
    for (const QJsonValue& value : app.Widgets(className)) {
        if (value.toObject().value("window").toString() == title)
            found.append(value.toObject());
    }
    std::sort(found.begin(), found.end(),
              [](const QJsonObject& a, const QJsonObject& b) { return a.value("x").toInt() < b.value("x").toInt(); });
    return found;
}

QJsonObject WidgetIn(Program& app, const QString& className, const QString& title, const QString& text) {
    QStringList seen;
    for (const QJsonObject& widget : WidgetsIn(app, className, title)) {
        const QString shown = widget.value("text").toString().remove(QLatin1Char('&'));
        seen.append(shown);
        if (shown == text && widget.value("enabled").toBool())
            return widget;
    }
    throw job::Failure(QStringLiteral("no %1 %2 is shown in %3 (shown: %4)")
                           .arg(className, text, title, seen.join(QStringLiteral(", "))));
}

QPoint ButtonIn(Program& app, const QString& title, const QString& text) {
    return job::Centre(WidgetIn(app, QStringLiteral("QAbstractButton"), title, text));
}

QPoint OkIn(Program& app, const QString& title) {
    for (const QJsonObject& button : WidgetsIn(app, QStringLiteral("QAbstractButton"), title)) {
        const QString shown = button.value("text").toString().remove(QLatin1Char('&'));
        if (shown.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0)
            return job::Centre(button);
    }
    throw job::Failure(QStringLiteral("no OK button in ") + title);
}

QRect RectOf(const QJsonObject& rect) {
    return QRect(rect.value("x").toInt(), rect.value("y").toInt(), rect.value("w").toInt(), rect.value("h").toInt());
}

// The cell of the item view under the point; "error" when there is none.
QJsonObject ItemAt(Program& app, const QPoint& at, int row, int column) {
    return app.Ask(QStringLiteral("itemat %1 %2 %3 %4").arg(at.x()).arg(at.y()).arg(row).arg(column));
}

// The row of the view under the point whose column shows the text, scrolled into view with the
// wheel as a user scrolls to it; its cell, with its row.
QJsonObject RowShowing(Program& app, const QRect& view, int column, const QString& text) {
    int row = 0;
    for (;; ++row) {
        const QJsonObject item = ItemAt(app, view.center(), row, column);
        if (item.contains("error"))
            throw job::Failure(QStringLiteral("no row shows %1").arg(text));
        if (item.value("text").toString() == text)
            break;
    }
    for (int turn = 0; turn < 200; ++turn) {
        const QJsonObject item = ItemAt(app, view.center(), row, column);
        if (item.value("visible").toBool())
            return item;
        xinput::Click(view.center(), item.value("y").toInt() < view.center().y() ? 4 : 5);
        app.Idle();
    }
    throw job::Failure(QStringLiteral("the row %1 cannot be scrolled into view").arg(text));
}

void WaitForFocusClass(Program& app, const QString& className, const QString& what) {
    QString focus;
    try {
        app.WaitUntil(what, [&] {
            focus = app.Focus().value("focus").toObject().value("class").toString();
            return focus == className || (className == QLatin1String("QLineEdit") && focus.endsWith("LineEdit"));
        });
    } catch (const job::Failure& failure) {
        throw job::Failure(QString::fromStdString(failure.what()) + QStringLiteral(" (the focus is on ") + focus +
                           QLatin1Char(')'));
    }
}

// Escape must have ended the cell's edit only; fails saying what the project keeps otherwise.
void ExpectStillUp(Program& app, const QString& className, const Snapshot& before, const QString& step) {
    if (IsUp(app, className))
        return;
    const QVector<job::Change> kept = job::Diff(before, app.Save());
    throw job::Failure(step + QStringLiteral(": Escape closed the dialog; what the project keeps of it:\n") +
                       (kept.isEmpty() ? QStringLiteral("nothing") : job::Describe(kept)));
}

QString MainTitle(Program& app) {
    for (const QJsonValue& value : app.Windows()) {
        if (value.toObject().value("id").toString().toULongLong() == app.MainWindowId())
            return value.toObject().value("title").toString();
    }
    throw job::Failure(QStringLiteral("the main window is not shown"));
}

QString DataFolder(const Program& app) {
    return app.Home() + QStringLiteral("/.local/share/gavoAnim/GavoAnimationDigitalTimeSheet");
}

// A value of an ini file the program wrote, by its key in any group.
QVariant IniValue(const QString& path, const QString& key) {
    QSettings ini(path, QSettings::IniFormat);
    for (const QString& stored : ini.allKeys()) {
        if (stored == key || stored.endsWith(QLatin1Char('/') + key))
            return ini.value(stored);
    }
    return QVariant();
}

// The picture at the path, or, where it is stored as an object of its own, its one long string leaf.
QImage PictureUnder(const Snapshot& snapshot, const QString& path) {
    const QImage direct = job::PictureAt(snapshot, path);
    if (!direct.isNull())
        return direct;
    for (auto it = snapshot.leaves.cbegin(); it != snapshot.leaves.cend(); ++it) {
        if (it.key().startsWith(path + QLatin1Char('/')) && it.value().isString() && it.value().toString().size() > 64)
            return QImage::fromData(QByteArray::fromBase64(it.value().toString().toLatin1()));
    }
    return QImage();
}

// The rows of the picture that carry ink (alpha above none) where the one before has none: first
// and last; (-1, -1) for none.
QPair<int, int> InkRowsAdded(const QImage& before, const QImage& picture) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage old = before.isNull() ? QImage() : before.convertToFormat(QImage::Format_ARGB32);
    int first = -1;
    int last = -1;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const bool inked = !old.isNull() && old.valid(x, y) && qAlpha(old.pixel(x, y)) != 0;
            if (qAlpha(argb.pixel(x, y)) != 0 && !inked) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

QString Pattern(const QString& path) {
    return QRegularExpression::escape(path) + QStringLiteral("(/.*)?");
}

} // namespace

class TestJobTableDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void combinedCutSlipEscapeDropsTheOpenBoxOnly();
    void tenKeyPadTypesIntoTheCurrentCell();
    void tenKeyEditorEscapeWhileDragging();
    void shortcutEditorEscapeDropsTheCapturedKey();
    void listEditors_data();
    void listEditors();
    void settingsKeptAfterQuit();

private:
    Program app;
    // The cell the ten-key editor's button 0 was dragged to.
    QPoint zeroMovedTo{-1, -1};
    bool shortcutBound = false;
    bool historyEdited = false;
};

void TestJobTableDialogs::initTestCase() {
    job::Step([&] { app.Start(); });
}

// Each step starts from the project of the start, whatever the step before it left.
void TestJobTableDialogs::init() {
    job::Step([&] { app.OpenClean(); });
}

void TestJobTableDialogs::cleanupTestCase() {
    job::Step([&] {
        if (app.Running())
            app.Stop();
    });
}

// In the combined-cut slip a text box ended with Return is written on the slip; a second box
// given up with Escape goes without closing the slip, and a further Escape leaves it open too (its
// keys are its canvas's). OK stores the first text's ink alone.
void TestJobTableDialogs::combinedCutSlipEscapeDropsTheOpenBoxOnly() {
    job::Step([&] {
        const Snapshot before = app.Save();
        app.Tap('u', {job::keys::Control, job::keys::Shift});
        const QString title = app.WaitForWindow(CutSlip).value("title").toString();
        app.Click(ButtonIn(app, title, QStringLiteral("Text")));
        const QRect canvas = app.Widget(QStringLiteral("application::CompositeSlipMemo"));
        const auto box = [&](const QPoint& at, const QString& text) {
            app.Drag(canvas.topLeft() + at, canvas.topLeft() + at + QPoint(120, 30));
            app.WaitUntil(QStringLiteral("a text box on the slip"), [&] { return !app.Widgets(TextBox).isEmpty(); });
            app.Type(text);
        };
        box(QPoint(100, 120), QStringLiteral("kept1"));
        app.Tap(job::keys::Return);
        app.WaitUntil(QStringLiteral("Return to end the first box"), [&] { return app.Widgets(TextBox).isEmpty(); });
        box(QPoint(100, 400), QStringLiteral("x"));
        app.Tap(job::keys::Escape);
        ExpectStillUp(app, CutSlip, before, QStringLiteral("x Escape in the slip's second box"));
        app.WaitUntil(QStringLiteral("Escape to drop the second box"), [&] { return app.Widgets(TextBox).isEmpty(); });
        app.Tap(job::keys::Escape);
        ExpectStillUp(app, CutSlip, before, QStringLiteral("a second Escape in the slip"));
        app.Click(OkIn(app, title));
        app.WaitForWindowGone(CutSlip);
        const Snapshot after = app.Save();
        const QString picture = job::SheetPath(0) + QStringLiteral("/header/compositeSlipImageData");
        job::ExpectOnly(before, after, {{}, {Pattern(picture)}}, QStringLiteral("kept1 Return, x Escape, OK"));
        const QImage slip = PictureUnder(after, picture);
        if (slip.isNull())
            throw job::Failure(QStringLiteral("the saved project holds no slip picture after kept1 Return and OK"));
        // The boxes were 280 canvas px apart; the picture's rows map to the canvas's at its scale.
        const double scale = double(slip.height()) / canvas.height();
        const QPair<int, int> ink = InkRowsAdded(PictureUnder(before, picture), slip);
        if (ink.first < 0)
            throw job::Failure(QStringLiteral("the saved slip has no ink kept1 added: kept1 is lost"));
        if (ink.first < int(100 * scale) || ink.second > int(250 * scale))
            throw job::Failure(QStringLiteral("the saved slip has ink on rows %1-%2 of %3, not only where kept1 was "
                                              "typed (rows %4-%5): the Escaped x was kept")
                                   .arg(ink.first)
                                   .arg(ink.second)
                                   .arg(slip.height())
                                   .arg(int(100 * scale))
                                   .arg(int(250 * scale)));
    });
}

// The pad's buttons type into the grid's current cell as the keys do; Undo takes the value out.
void TestJobTableDialogs::tenKeyPadTypesIntoTheCurrentCell() {
    job::Step([&] {
        const Snapshot before = app.Save();
        app.ClickCell(job::Action, 0, 9);
        app.MenuBar(QStringLiteral("Tools(T)"), QStringLiteral("Ten key"));
        app.WaitUntil(QStringLiteral("the ten-key pad's buttons"), [&] {
            return !WidgetsIn(app, QStringLiteral("QAbstractButton"), QStringLiteral("Ten key")).isEmpty();
        });
        app.Click(ButtonIn(app, QStringLiteral("Ten key"), QStringLiteral("5")));
        app.Click(ButtonIn(app, QStringLiteral("Ten key"), QStringLiteral("Enter")));
        app.Activate(app.MainWindowId());
        const Snapshot after = app.Save();
        job::ExpectOnly(before, after,
                        {{{job::CellValuePath(after, 0, 0, job::Action, 0, 9), QStringLiteral("5")}},
                         {job::TypedEntryPattern(0, 0, job::Action, 0, 9)}},
                        QStringLiteral("A10 clicked, the pad's 5 and Enter"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of the pad's 5 Enter"));
        for (const QJsonValue& value : app.Windows()) {
            if (value.toObject().value("title").toString() == QLatin1String("Ten key"))
                xwindows::RequestClose(value.toObject().value("id").toString().toULongLong());
        }
        app.WaitUntil(QStringLiteral("the ten-key pad to close"), [&] {
            return WidgetsIn(app, QStringLiteral("QAbstractButton"), QStringLiteral("Ten key")).isEmpty();
        });
        app.Activate(app.MainWindowId());
    });
}

// In the ten-key editor a button dragged to a free cell moves there; Escape while a second one is
// held over another free cell puts that one back and leaves the editor open. OK keeps the first
// move (app.ini, read after the program quits); the project is not touched.
void TestJobTableDialogs::tenKeyEditorEscapeWhileDragging() {
    job::Step([&] {
        const Snapshot before = app.Save();
        app.MenuBar(QStringLiteral("Tools(T)"), QStringLiteral("Edit ten key"));
        const QString title = app.WaitForWindow(TenKeyEditor).value("title").toString();
        const auto button = [&](const QString& text) {
            return RectOf(WidgetIn(app, QStringLiteral("QAbstractButton"), title, text));
        };
        // Buttons 1, 2 and 4 stand on cells (0,1), (1,1) and (0,2): the grid's pitch; the board
        // shows a free column past the pad's four.
        const QRect one = button(QStringLiteral("1"));
        const QPoint pitch(button(QStringLiteral("2")).x() - one.x(), button(QStringLiteral("4")).y() - one.y());
        const auto cellCentre = [&](int column, int row) {
            return one.center() + QPoint(column * pitch.x(), (row - 1) * pitch.y());
        };
        app.Drag(button(QStringLiteral("0")).center(), cellCentre(4, 0));
        app.WaitUntil(QStringLiteral("button 0 on the free cell (4,0)"),
                      [&] { return button(QStringLiteral("0")).contains(cellCentre(4, 0)); });
        zeroMovedTo = QPoint(4, 0);
        xinput::Press(one.center());
        app.Idle();
        for (int i = 1; i <= 8; ++i) {
            xinput::MoveTo(one.center() + (cellCentre(4, 1) - one.center()) * i / 8);
            app.Idle();
        }
        app.WaitUntil(QStringLiteral("button 1 to follow the pointer"),
                      [&] { return button(QStringLiteral("1")).contains(cellCentre(4, 1)); });
        app.Tap(job::keys::Escape);
        xinput::Release();
        app.Idle();
        ExpectStillUp(app, TenKeyEditor, before, QStringLiteral("Escape with button 1 held"));
        if (button(QStringLiteral("1")) != one)
            throw job::Failure(QStringLiteral("after Escape with it held, button 1 stands at %1,%2, not back at %3,%4")
                                   .arg(button(QStringLiteral("1")).x())
                                   .arg(button(QStringLiteral("1")).y())
                                   .arg(one.x())
                                   .arg(one.y()));
        if (!button(QStringLiteral("0")).contains(cellCentre(4, 0)))
            throw job::Failure(QStringLiteral("Escape with button 1 held moved button 0 off its new cell"));
        app.Click(OkIn(app, title));
        app.WaitForWindowGone(TenKeyEditor);
        job::ExpectSame(before, app.Save(), QStringLiteral("the ten-key editor's OK"));
    });
}

// In the shortcut editor Ctrl+7 bound to "Edit ten key" stays bound when a key captured for
// another row and not bound is given up with Escape, which leaves the editor open with no key
// shown. After OK the bound key opens the ten-key editor.
void TestJobTableDialogs::shortcutEditorEscapeDropsTheCapturedKey() {
    job::Step([&] {
        const Snapshot before = app.Save();
        app.MenuBar(QStringLiteral("Tools(T)"), QStringLiteral("Edit shortcut key"));
        const QString title = app.WaitForWindow(ShortcutEditor).value("title").toString();
        const QRect table = RectOf(WidgetsIn(app, QStringLiteral("QTableWidget"), title).value(0));
        // The captured key's field stands above the field that names the key's present use.
        const auto keyShown = [&] {
            QJsonObject top;
            for (const QJsonObject& edit : WidgetsIn(app, QStringLiteral("QLineEdit"), title)) {
                if (top.isEmpty() || edit.value("y").toInt() < top.value("y").toInt())
                    top = edit;
            }
            return top.value("text").toString();
        };
        app.Click(job::Centre(RowShowing(app, table, 0, QStringLiteral("Edit ten key"))));
        app.Tap('7', {job::keys::Control});
        app.WaitUntil(QStringLiteral("Ctrl+7 captured"), [&] { return keyShown() == QLatin1String("Ctrl+7"); });
        app.Click(ButtonIn(app, title, QStringLiteral("Bind")));
        shortcutBound = true;
        app.Click(job::Centre(RowShowing(app, table, 0, QStringLiteral("Edit input history"))));
        app.Tap('8', {job::keys::Control});
        app.WaitUntil(QStringLiteral("Ctrl+8 captured"), [&] { return keyShown() == QLatin1String("Ctrl+8"); });
        app.Tap(job::keys::Escape);
        ExpectStillUp(app, ShortcutEditor, before, QStringLiteral("Escape with Ctrl+8 captured"));
        if (!keyShown().isEmpty())
            throw job::Failure(QStringLiteral("after Escape the key field still shows ") + keyShown());
        const int tenKeyRow = RowShowing(app, table, 0, QStringLiteral("Edit ten key")).value("row").toInt();
        const QString bound = ItemAt(app, table.center(), tenKeyRow, 1).value("text").toString();
        if (bound != QLatin1String("Ctrl+7"))
            throw job::Failure(
                QStringLiteral("after Escape the Edit ten key row shows %1, not the bound Ctrl+7").arg(bound));
        app.Click(OkIn(app, title));
        app.WaitForWindowGone(ShortcutEditor);
        job::ExpectSame(before, app.Save(), QStringLiteral("the shortcut editor's OK"));
        app.Tap('7', {job::keys::Control});
        app.WaitForWindow(TenKeyEditor);
        app.Tap(job::keys::Escape);
        app.WaitForWindowGone(TenKeyEditor);
        job::ExpectSame(before, app.Save(), QStringLiteral("Ctrl+7 and Escape in the ten-key editor"));
    });
}

void TestJobTableDialogs::listEditors_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("column");
    QTest::newRow("input history") << HistoryEditor << 0;
    QTest::newRow("free key texts") << FreeTextsEditor << 0;
    QTest::newRow("book lists") << BookEditor << 0;
}

// The list editors: a first row's cell typed into and ended with Return, a second one's given up
// with Escape, which leaves the editor open; OK keeps the first alone.
void TestJobTableDialogs::listEditors() {
    QFETCH(QString, dialog);
    QFETCH(int, column);
    job::Step([&] {
        Snapshot before = app.Save();
        if (dialog == HistoryEditor) {
            // Two episode texts typed into the header give its history two entries.
            for (const QString& text : {QStringLiteral("ep1"), QStringLiteral("ep2")}) {
                app.DoubleClick(
                    app.Item(QStringLiteral("application::HeaderView"), QStringLiteral("*"), 1, 0).center());
                WaitForFocusClass(app, QStringLiteral("vask::PFilteringComboBox"),
                                  QStringLiteral("the episode field's editor to have the keys"));
                app.Tap('a', {job::keys::Control});
                app.Type(text);
                app.Tap(job::keys::Return);
            }
            const Snapshot typed = app.Save();
            job::ExpectOnly(before, typed, {{{job::SheetPath(0) + QStringLiteral("/header/episode"), "ep2"}}, {}},
                            QStringLiteral("ep1 and ep2 typed into the episode field"));
            before = typed;
            app.MenuBar(QStringLiteral("Tools(T)"), QStringLiteral("Edit input history"));
        } else if (dialog == FreeTextsEditor) {
            app.MenuBar(QStringLiteral("Tools(T)"), QStringLiteral("Edit free items"));
        } else {
            app.Click(
                job::Centre(WidgetIn(app, QStringLiteral("QAbstractButton"), MainTitle(app), QStringLiteral("E"))));
        }
        const QString title = app.WaitForWindow(dialog).value("title").toString();
        if (dialog == HistoryEditor) {
            app.Click(job::Centre(WidgetsIn(app, QStringLiteral("QComboBox"), title).value(0)));
            app.WaitUntil(QStringLiteral("the history kinds' list"),
                          [&] { return !app.Widgets(QStringLiteral("QComboBoxListView")).isEmpty(); });
            const QRect list = RectOf(app.Widgets(QStringLiteral("QComboBoxListView")).first().toObject());
            app.Click(job::Centre(RowShowing(app, list, 0, QStringLiteral("Episode number / Subtitle"))));
            historyEdited = true;
        } else {
            const QPoint add =
                job::Centre(WidgetIn(app, QStringLiteral("QAbstractButton"), title, QStringLiteral("Add")));
            app.Click(add);
            app.Click(add);
        }
        const QRect table = RectOf(WidgetsIn(app, QStringLiteral("QTableWidget"), title).value(0));
        const auto cell = [&](int row) { return ItemAt(app, table.center(), row, column); };
        const QString second = cell(1).value("text").toString();
        app.DoubleClick(RectOf(cell(0)).center());
        WaitForFocusClass(app, QStringLiteral("QLineEdit"), QStringLiteral("the first row's editor to have the keys"));
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("kept1\n"));
        app.WaitUntil(QStringLiteral("kept1 in the first row"),
                      [&] { return cell(0).value("text").toString() == QLatin1String("kept1"); });
        app.DoubleClick(RectOf(cell(1)).center());
        WaitForFocusClass(app, QStringLiteral("QLineEdit"), QStringLiteral("the second row's editor to have the keys"));
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("x"));
        app.Tap(job::keys::Escape);
        ExpectStillUp(app, dialog, before, QStringLiteral("x Escape in the second row"));
        const QStringList shown{cell(0).value("text").toString(), cell(1).value("text").toString()};
        if (shown != QStringList{QStringLiteral("kept1"), second})
            throw job::Failure(QStringLiteral("after x Escape the rows show [%1], not [kept1, %2]")
                                   .arg(shown.join(QStringLiteral(", ")), second));
        app.Click(OkIn(app, title));
        app.WaitForWindowGone(dialog);
        const Snapshot after = app.Save();
        if (dialog == HistoryEditor) {
            // The history lives in app.ini, checked after the program quits.
            job::ExpectSame(before, after, QStringLiteral("the input-history editor's OK"));
            return;
        }
        // The list as a whole may be stored anew; of what it holds, kept1 is new and x is not there.
        const QString where = dialog == FreeTextsEditor ? job::SheetPath(0) + QStringLiteral("/free")
                                                        : job::TablePath(0, 0) + QStringLiteral("/books");
        job::ExpectOnly(before, after, {{}, {Pattern(where)}}, QStringLiteral("kept1 Return, x Escape, OK"));
        QStringList values;
        for (auto it = after.leaves.cbegin(); it != after.leaves.cend(); ++it) {
            if (it.key().startsWith(where) && it.value().isString())
                values.append(it.value().toString());
        }
        if (values.count(QStringLiteral("kept1")) != 1 || values.contains(QStringLiteral("x")))
            throw job::Failure(QStringLiteral("after kept1 Return, x Escape, OK the list holds [%1]")
                                   .arg(values.join(QStringLiteral(", "))));
    });
}

// What the editors keep in the settings is there when the program has quit.
void TestJobTableDialogs::settingsKeptAfterQuit() {
    job::Step([&] {
        app.Stop();
        const QString appIni = DataFolder(app) + QStringLiteral("/app.ini");
        const QString keyIni = DataFolder(app) + QStringLiteral("/shortcut_key.ini");
        QStringList wrong;
        // Each check holds for the steps that ran before, so the step runs alone too.
        const QVariantList positions = IniValue(appIni, QStringLiteral("AppTenKeyButtonPositions")).toList();
        if (zeroMovedTo.x() >= 0 &&
            (positions.value(0).toPoint() != zeroMovedTo || positions.value(1).toPoint() != QPoint(0, 1)))
            wrong.append(QStringLiteral("ten-key buttons 0 and 1 at %1,%2 and %3,%4, not 4,0 and 0,1")
                             .arg(positions.value(0).toPoint().x())
                             .arg(positions.value(0).toPoint().y())
                             .arg(positions.value(1).toPoint().x())
                             .arg(positions.value(1).toPoint().y()));
        const QVariant tenKey = IniValue(keyIni, QStringLiteral("ShortcutMenuEditTenKey"));
        if (shortcutBound && tenKey.toString() != QLatin1String("67108919"))
            wrong.append(QStringLiteral("ShortcutMenuEditTenKey=%1, not Ctrl+7 (67108919)").arg(tenKey.toString()));
        // The keys of the user's own that the home started with stay theirs.
        const int ctrlAlt = int(Qt::ControlModifier | Qt::AltModifier);
        const QPair<QString, int> remapped[] = {{QStringLiteral("ShortcutMenuWorkSlips"), ctrlAlt | Qt::Key_U},
                                                {QStringLiteral("ShortcutMenuUndoHeader"), ctrlAlt | Qt::Key_Z}};
        for (const auto& key : remapped) {
            if (IniValue(keyIni, key.first).toInt() != key.second)
                wrong.append(QStringLiteral("%1=%2, not %3 as the home started with")
                                 .arg(key.first, IniValue(keyIni, key.first).toString())
                                 .arg(key.second));
        }
        const QVariant history = IniValue(keyIni, QStringLiteral("ShortcutMenuEditInputHistory"));
        if (history.toString() != QLatin1String("0"))
            wrong.append(QStringLiteral("ShortcutMenuEditInputHistory=%1, not 0").arg(history.toString()));
        if (historyEdited) {
            const QStringList episodes = IniValue(appIni, QStringLiteral("InputHistorySubTitle")).toStringList();
            if (episodes.mid(0, 2) != QStringList{QStringLiteral("kept1"), QStringLiteral("ep1")})
                wrong.append(QStringLiteral("the episode history is [%1], not [kept1, ep1]")
                                 .arg(episodes.join(QStringLiteral(", "))));
        }
        if (!wrong.isEmpty())
            throw job::Failure(QStringLiteral("the settings after quitting: ") + wrong.join(QStringLiteral("; ")));
    });
}

LUMO_TEST_MAIN(TestJobTableDialogs)
#include "tst_job_table_dialogs.moc"
