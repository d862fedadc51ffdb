/*
 * Checks ready-made dialogs for a radio choice, a number, a text with history and version
 * information, mostly by acting as the user would and reading back the result. Modal runs go
 * through a helper that queues the user's actions before exec() blocks and closes the dialog if
 * they left it open. One history dialog runs through the window manager instead, which disposes of
 * it afterwards. Expected texts are English, so the shared text catalogue is set to that language
 * before each test. The version texts are also tested as plain functions, without a dialog.
 */
#include "common/test_main.h"
#include "core/platform/pversion.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pfiltering_combo_box.h"
#include "core/widgets/pgrid_layout_label.h"
#include "core/widgets/pinput_history_dialog.h"
#include "core/widgets/pselect_radio_dialog.h"
#include "core/widgets/pslider_spin.h"
#include "core/widgets/pspin_value_dialog.h"
#include "core/widgets/pversion_dialog.h"
#include "core/windows/pwindow_manager.h"

#include <functional>

namespace {

// Compares the whole button text, so the caller must pass the caption in the current language.
// Returns the first match, or null when no button carries the text.
QPushButton* ButtonNamed(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// Runs the dialog modally and lets `user` act on it once it is up; returns exec()'s result.
int ExecWith(QDialog& dialog, const std::function<void()>& user) {
    // The timer is queued before exec() and fires inside its event loop, since exec() does not
    // return until the dialog closes. With the dialog as context object, the call is dropped if
    // the dialog dies first.
    QTimer::singleShot(0, &dialog, [&dialog, user] {
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        user();
        if (dialog.isVisible()) {
            // Ends a dialog that the actions left open, so that exec() returns. -1 differs from
            // both Accepted (1) and Rejected (0), so a caller can tell this forced end from a real
            // answer.
            dialog.done(-1);
        }
    });
    return dialog.exec();
}

QPixmap Filled(int width, int height, QColor colour) {
    QPixmap pixmap(width, height);
    // A new QPixmap holds undefined pixels until it is filled.
    pixmap.fill(colour);
    return pixmap;
}

} // namespace

class TestStockDialogs : public QObject {
    Q_OBJECT

private slots:
    void init();

    void radioChoice_data();
    void radioChoice();

    void spinClampsValue_data();
    void spinClampsValue();
    void spinTakesFocusAndReturn_data();
    void spinTakesFocusAndReturn();

    void historyLabelOptional();
    void historyIgnoresEscape();
    void historyRunsThroughWindowManager();
    void historyCurrentTextFilters();

    void versionBoxShowsBuildVersion();
    void versionFallbackText();
    void versionLinkShownAsAddressed_data();
    void versionLinkShownAsAddressed();
    void versionLinkAndLicences();
};

// Qt Test runs this before each test. The catalogue is a shared instance, and captions such as
// "OK", "Cancel" and "Version information" are matched literally below.
void TestStockDialogs::init() {
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
}

void TestStockDialogs::radioChoice_data() {
    QTest::addColumn<int>("checkedIndex");
    QTest::addColumn<int>("click");
    QTest::addColumn<QString>("closeWith");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("chosen");
    // A click of -1 means that no radio button is clicked, so the index given to the constructor
    // must come back.
    QTest::newRow("third checked, accepted unchanged") << 2 << -1 << "OK" << int(QDialog::Accepted) << 2;
    QTest::newRow("first clicked, accepted") << 2 << 0 << "OK" << int(QDialog::Accepted) << 0;
    // Cancelling changes the result code but does not restore the old choice: the clicked index 1
    // is still reported, not the initial 0. Callers have to look at the result before they use the
    // index.
    QTest::newRow("second clicked, cancelled") << 0 << 1 << "Cancel" << int(QDialog::Rejected) << 1;
}

void TestStockDialogs::radioChoice() {
    QFETCH(int, checkedIndex);
    QFETCH(int, click);
    QFETCH(QString, closeWith);
    QFETCH(int, result);
    QFETCH(int, chosen);
    vask::PSelectRadioDialog dialog(QStringLiteral("Order"), {"Frames", "Seconds", "Pages"}, checkedIndex);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Order"));
    const QList<QRadioButton*> buttons = dialog.findChildren<QRadioButton*>();
    QCOMPARE(buttons.size(), 3);
    QCOMPARE(buttons.at(2)->text(), QStringLiteral("Pages"));
    QVERIFY(buttons.at(checkedIndex)->isChecked());
    const int outcome = ExecWith(dialog, [&] {
        if (click >= 0) {
            // Clicks near the left edge, where the indicator sits. A radio button can be stretched
            // wider than its text, and its centre may then not react to the mouse.
            QTest::mouseClick(buttons.at(click), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        }
        QTest::mouseClick(ButtonNamed(&dialog, closeWith), Qt::LeftButton);
    });
    QCOMPARE(outcome, result);
    QCOMPARE(dialog.CheckedIndex(), chosen);
    // Guards the exclusive choice: the button checked at first must have been released when
    // another was clicked.
    QCOMPARE(int(std::count_if(buttons.begin(), buttons.end(), [](QRadioButton* b) { return b->isChecked(); })), 1);
}

void TestStockDialogs::spinClampsValue_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("shown");
    // The range in the test is 1 to 100, so 500 comes back as 100 and -3 as 1.
    QTest::newRow("inside the range") << 24 << 24;
    QTest::newRow("above the maximum") << 500 << 100;
    QTest::newRow("below the minimum") << -3 << 1;
}

void TestStockDialogs::spinClampsValue() {
    QFETCH(int, value);
    QFETCH(int, shown);
    vask::PSpinValueDialog dialog(QStringLiteral("Frames"), false, QStringLiteral("Count"), value, 1, 100, 1);
    // The value is already cut to the range when the constructor returns; the dialog is never
    // shown here.
    QCOMPARE(dialog.Value(), shown);
    auto* label = dialog.findChild<vask::PGridLayoutLabel*>();
    QVERIFY(label != nullptr);
    // The dialog adds the " : " itself, so callers pass the bare caption.
    QCOMPARE(label->text(), QStringLiteral("Count : "));
    QCOMPARE(dialog.findChild<vask::PSliderSpin*>()->width(), 60);
}

void TestStockDialogs::spinTakesFocusAndReturn_data() {
    QTest::addColumn<bool>("enterKeyPasses");
    QTest::addColumn<bool>("closedByReturn");
    // The flag decides whether Return in the number field reaches the dialog and accepts it. Held
    // back, it leaves the dialog open, and the helper then ends the run with -1.
    QTest::newRow("Return passes: accepts") << true << true;
    QTest::newRow("Return held back: stays open") << false << false;
}

void TestStockDialogs::spinTakesFocusAndReturn() {
    QFETCH(bool, enterKeyPasses);
    QFETCH(bool, closedByReturn);
    vask::PSpinValueDialog dialog(QStringLiteral("Frames"), enterKeyPasses, QStringLiteral("Count"), 5, 1, 100, 1);
    auto* spin = dialog.findChild<vask::PSliderSpin*>();
    bool stillOpen = false;
    const int outcome = ExecWith(dialog, [&] {
        // Waits for the number field to get the focus by itself. The keys then go to whatever
        // widget has the focus, so the test fails if the user would have to click first.
        QTRY_VERIFY(spin->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Has to be read in here: by the time exec() returns, the dialog is closed in either case.
        stillOpen = dialog.isVisible();
    });
    QCOMPARE(stillOpen, !closedByReturn);
    QCOMPARE(outcome, closedByReturn ? int(QDialog::Accepted) : -1);
    // Up raised 5 to 6 before Return was pressed, and the new value holds whether or not Return
    // was let through.
    QCOMPARE(dialog.Value(), 6);
}

void TestStockDialogs::historyLabelOptional() {
    auto* withLabel =
        new vask::PInputHistoryDialog(QStringLiteral("Name"), QStringLiteral("Layer"), {"A"}, "A", 8, false);
    auto* withoutLabel = new vask::PInputHistoryDialog(QStringLiteral("Name"), QString(), {"A"}, "A", 8, false);
    QCOMPARE(withLabel->findChildren<QLabel*>().size(), 1);
    QCOMPARE(withLabel->findChild<QLabel*>()->text(), QStringLiteral("Layer : "));
    // With an empty caption no label is created at all, rather than one with only the " : ".
    QCOMPARE(withoutLabel->findChildren<QLabel*>().size(), 0);
    delete withLabel;
    delete withoutLabel;
}

void TestStockDialogs::historyIgnoresEscape() {
    auto* dialog = new vask::PInputHistoryDialog(QStringLiteral("Name"), QString(), {"A"}, "A", 8, false);
    // Becomes null if the dialog deletes itself, which a plain pointer could not show.
    QPointer<vask::PInputHistoryDialog> guard(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QSignalSpy rejected(dialog, &QDialog::rejected);
    QTest::keyClick(dialog, Qt::Key_Escape);
    // Escape is sent to the dialog and also to the combo box's line edit, because a key press can
    // arrive by either way and neither may close the dialog.
    QTest::keyClick(dialog->findChild<vask::PFilteringComboBox*>()->lineEdit(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(guard);
    QVERIFY(dialog->isVisible());
    QCOMPARE(rejected.count(), 0);
    // The dialog was not ended, so the test has to delete it.
    delete dialog;
}

void TestStockDialogs::historyRunsThroughWindowManager() {
    vask::PWindowManager& manager = vask::PWindowManager::Instance();
    manager.SetAreaType(vask::PWindowManager::SingleWindowArea);
    auto* dialog = new vask::PInputHistoryDialog(QStringLiteral("Cut"), QStringLiteral("Cut"),
                                                 {"C-012", "C-003", "B-100"}, QString(), 10, false);
    QPointer<vask::PInputHistoryDialog> guard(dialog);
    // Queued before ExecModeless(), which returns only after the dialog has ended; the typing and
    // the click happen while it waits.
    QTimer::singleShot(0, dialog, [dialog] {
        auto* combo = dialog->findChild<vask::PFilteringComboBox*>();
        QTRY_VERIFY(combo->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("c-0"));
        // The filter ignores case and matches "C-012" and "C-003" but not "B-100".
        QCOMPARE(combo->FilterModel()->rowCount(), 2);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
        QTest::mouseClick(ButtonNamed(dialog, QStringLiteral("OK")), Qt::LeftButton);
    });
    manager.ExecModeless(dialog);
    // Still valid right after the run, gone after the next turn of the event loop.
    QVERIFY(guard);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // The text stays as typed, in lower case, although the history entry is "C-012".
    QCOMPARE(dialog->Text(), QStringLiteral("c-012"));
    // The deletion is deferred, which leaves the caller time to read the result and the text. The
    // dialog pointer must not be used after this.
    QTRY_VERIFY(!guard);
}

void TestStockDialogs::historyCurrentTextFilters() {
    auto* dialog = new vask::PInputHistoryDialog(QStringLiteral("Find"), QString(), {"12", "123", "45"}, "", 10, false);
    auto* combo = dialog->findChild<vask::PFilteringComboBox*>();
    QCOMPARE(dialog->CurrentText(), QString());
    dialog->SetCurrentText(QStringLiteral("12"));
    QCOMPARE(dialog->CurrentText(), QStringLiteral("12"));
    QCOMPARE(dialog->Text(), QStringLiteral("12"));
    // "12" is found in "12" and "123", which leaves two rows in the filter model. The combo box
    // still counts its three entries, so filtering does not remove history.
    QCOMPARE(combo->FilterModel()->rowCount(), 2);
    QCOMPARE(combo->count(), 3);
    delete dialog;
}

void TestStockDialogs::versionBoxShowsBuildVersion() {
    // The version passed in, 9.9.9, is only a fallback. The build carries its own version, so
    // 9.9.9 must not appear in the text.
    vask::PVersionDialog dialog(QStringLiteral("Time Sheet"), QStringLiteral("9.9.9"), QStringLiteral("(c) Maker"),
                                QStringLiteral("https://example.org"), QString(), Filled(256, 64, Qt::blue),
                                Filled(100, 30, Qt::red));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Version information"));
    QLabel* info = nullptr;
    // The dialog holds several labels, so the right one is found by the product name it contains.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text().contains(QStringLiteral("Time Sheet"))) {
            info = label;
        }
    }
    QVERIFY(info != nullptr);
    // The build stamps 3.8.0.0; the box drops the last part.
    QVERIFY2(info->text().contains(QStringLiteral("<BR>Version 3.8.0<br>")), qPrintable(info->text()));
    QVERIFY(!info->text().contains(QStringLiteral("9.9.9")));
    QCOMPARE(info->font().pixelSize(), 14);

    const QList<QGraphicsView*> views = dialog.findChildren<QGraphicsView*>();
    QCOMPARE(views.size(), 2);
    QCOMPARE(views.at(0)->height(), 32 + 4); // 256 x 64 scaled to width 128
    // A picture 100 wide is below the width of 128 and keeps its height of 30. Both views are 4
    // higher than their picture.
    QCOMPARE(views.at(1)->height(), 30 + 4);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage shot = views.at(0)->grab().toImage();
    // The middle of the view is compared, well away from its border, to prove that the picture is
    // really drawn.
    QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::blue));

    const int outcome = ExecWith(dialog, [&] { QTest::mouseClick(ButtonNamed(&dialog, "OK"), Qt::LeftButton); });
    QCOMPARE(outcome, int(QDialog::Accepted));
}

void TestStockDialogs::versionFallbackText() {
    const QString version = vask::ShortenedProductVersion(std::nullopt, QStringLiteral("DefVer"));
    QCOMPARE(vask::VersionInformationText(QStringLiteral("Sheet"), version, QStringLiteral("(c) Maker")),
             QStringLiteral("<BR>Sheet<BR>Version DefVer<br><br>(c) Maker"));
    QCOMPARE(vask::VersionInformationText(QStringLiteral("Sheet"),
                                          vask::ShortenedProductVersion(QStringLiteral("3.8.0.0"), "x"), QString()),
             QStringLiteral("<BR>Sheet<BR>Version 3.8.0<br><br>"));
}

void TestStockDialogs::versionLinkShownAsAddressed_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("shown");
    // Only an address with nothing after the host gets a closing slash. Links that already have a
    // path, web or file, are shown unchanged.
    QTest::newRow("bare web address gets its root") << "https://example.org"
                                                    << "https://example.org/";
    QTest::newRow("web root kept as is") << "https://example.org/"
                                         << "https://example.org/";
    QTest::newRow("page keeps its name") << "https://example.org/about.html"
                                         << "https://example.org/about.html";
    QTest::newRow("local manual keeps its file name") << "file:///opt/sheet/resources/manual/index.html"
                                                      << "file:///opt/sheet/resources/manual/index.html";
}

void TestStockDialogs::versionLinkShownAsAddressed() {
    QFETCH(QString, link);
    QFETCH(QString, shown);
    // The href keeps the link exactly as given; the added slash appears only in the visible text.
    QCOMPARE(vask::VersionLinkText(link), QStringLiteral("<a href=\"") + link +
                                              QStringLiteral("\" target=\"_blank\">") + shown +
                                              QStringLiteral("\n</a><br>"));
}

void TestStockDialogs::versionLinkAndLicences() {

    // Null pictures and empty texts must not keep the dialog from being built.
    vask::PVersionDialog dialog(QStringLiteral("Sheet"), QString(), QString(), QStringLiteral("https://example.org"),
                                QStringLiteral("[Extra]\nextra terms"), QPixmap(), QPixmap());
    auto* browser = dialog.findChild<QTextBrowser*>();
    QVERIFY(browser != nullptr);
    QCOMPARE(browser->size(), QSize(540, 300));
    QVERIFY(browser->isReadOnly());
    const QString text = browser->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("[Qt]\n")));
    const int qt = text.indexOf(QStringLiteral("GNU LESSER GENERAL PUBLIC LICENSE"));
    const int opencv = text.indexOf(QStringLiteral("\n\n[OpenCV]\n"));
    const int apache = text.indexOf(QStringLiteral("Apache License"));
    // indexOf() gives -1 for a missing text. Each position must exceed the one before and the
    // first must be above 0, so these checks prove both presence and order.
    QVERIFY(qt > 0);
    QVERIFY(opencv > qt);
    QVERIFY(apache > opencv);
    // The full texts, not just their titles: the last section of each licence is there.
    QVERIFY(text.indexOf(QStringLiteral("permanent authorization for you to choose that version for the")) > qt);
    QVERIFY(text.indexOf(QStringLiteral("END OF TERMS AND CONDITIONS")) > apache);
    // Angle-bracketed addresses survive: the texts are shown as plain text.
    QVERIFY(text.contains(QStringLiteral("<https://fsf.org/>")));
    // The caller's own terms come last, after a blank line, and follow the built-in licences
    // instead of replacing them.
    QVERIFY(text.endsWith(QStringLiteral("\n\n[Extra]\nextra terms")));

    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        labels << label->text();
    }
    QVERIFY(labels.contains(QStringLiteral("License:")));
}

// The moc include after this line supplies the meta-object code of the test class, which lives in
// this source file.
LUMO_TEST_MAIN(TestStockDialogs)
#include "tst_stock_dialogs.moc"
