/*
 * Walks the visible widgets under a root and turns what they show into lists a test can check. One
 * path gathers texts with the place they were found, from widgets and from menus, and compares
 * them with a catalogue to find those belonging to its other language. The other path measures
 * texts against the room their widget or its style leaves them and reports what does not fit. Both
 * paths take their widgets from VisibleWidgets, choose the handling by the widget's class and name
 * places through Where.
 */
#include "common/shown_texts.h"

#include "core/base/ptext_utils.h"
#include "core/text/text_catalogue.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextDocumentFragment>

#include <algorithm>

namespace lumotest {

namespace {

// Item views show documents, not captions; their first cells are enough to catch a caption kept in
// a model.
constexpr int ViewRowsRead = 60;
constexpr int ViewColumnsRead = 40;

// Gives the class name, the object name if there is one, and the class of the enclosing window, as
// in "QPushButton 'okButton' in QDialog". A window gets no "in" part for itself. The class name
// comes from the meta object, so a subclass without Q_OBJECT appears under its nearest base that
// has one.
QString Where(const QWidget* widget) {
    const QString name = widget->objectName();
    QString where = QString::fromLatin1(widget->metaObject()->className());
    if (!name.isEmpty())
        where += QStringLiteral(" '") + name + QLatin1Char('\'');
    if (const QWidget* window = widget->window(); window != widget)
        where += QStringLiteral(" in ") + QString::fromLatin1(window->metaObject()->className());
    return where;
}

// isVisible also needs the ancestors up to the window to be shown, so widgets on a hidden tab page
// drop out. findChildren searches the whole tree but leaves out root, which is why root is tested
// on its own.
QList<QWidget*> VisibleWidgets(QWidget* root) {
    QList<QWidget*> widgets;
    if (root->isVisible())
        widgets.append(root);
    for (QWidget* child : root->findChildren<QWidget*>()) {
        if (child->isVisible())
            widgets.append(child);
    }
    return widgets;
}

QString LabelText(const QLabel* label) {
    // With AutoText the label itself guesses the format from the text, so the same guess is made
    // here; "<b>Open</b>" is then read as "Open".
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    return rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
}

// Hidden sections are skipped, and the place named is the header, not the view it belongs to.
void AddHeaderTexts(const QHeaderView* header, QList<ShownText>& texts) {
    const QAbstractItemModel* model = header->model();
    if (model == nullptr)
        return;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QString text = model->headerData(section, header->orientation(), Qt::DisplayRole).toString();
        if (!text.isEmpty())
            texts.append({Where(header), text});
    }
}

void AddViewTexts(const QAbstractItemView* view, QList<ShownText>& texts) {
    const QAbstractItemModel* model = view->model();
    if (model == nullptr)
        return;
    // Cells are read from the model directly below the view's root index, so the child rows of a
    // tree are not visited. A model of 200 rows and 3 columns gives 60 * 3 = 180 cells to read.
    const int rows = qMin(model->rowCount(view->rootIndex()), ViewRowsRead);
    const int columns = qMin(model->columnCount(view->rootIndex()), ViewColumnsRead);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QString text = model->index(row, column, view->rootIndex()).data(Qt::DisplayRole).toString();
            if (!text.isEmpty())
                texts.append({Where(view), text});
        }
    }
}

// Recurses into submenus and extends the place on the way down, as in "menu File > Recent". An
// entry that opens a submenu is listed under its parent's place first; skipping an invisible entry
// skips its submenu too.
void AddMenuTexts(const QMenu* menu, const QString& where, QList<ShownText>& texts) {
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        texts.append({where, action->text()});
        if (const QMenu* sub = action->menu())
            AddMenuTexts(sub, where + QStringLiteral(" > ") + sub->title(), texts);
    }
}

// A caption as compared with the catalogue: without the colon a caption may carry.
QString Bare(QString text) {
    // Trimming first lets a colon followed by spaces be found, and trimming again removes a space
    // before it: "Name : " becomes "Name". One colon at most is removed, either the ASCII or the
    // full-width one.
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text.trimmed();
}

// Starts with a space because callers append it straight after the closing quote.
QString Widths(int needed, int room) {
    return QStringLiteral(" needs %1 px, has %2").arg(needed).arg(room);
}

void CheckButton(QAbstractButton* button, QStringList& clipped) {
    if (button->text().isEmpty())
        return;
    // The style sees this option rather than the button's own state, so the text, icon and
    // flatness that may affect the contents rectangle have to be copied into it.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // The style has a separate contents rectangle for each of these three kinds; other buttons,
    // such as tool buttons, return unmeasured.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<QPushButton*>(button))
        return;
    if (auto* push = qobject_cast<QPushButton*>(button); push != nullptr && push->isFlat())
        option.features |= QStyleOptionButton::Flat;
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const QFontMetrics metrics(button->font());
    int needed = metrics.horizontalAdvance(vask::TextWithoutMnemonic(button->text()));
    // The icon counts with 4 pixels besides its width: a text of 50 with a 16 pixel icon needs 70.
    if (!button->icon().isNull())
        needed += button->iconSize().width() + 4;
    // The width must fit exactly, but the height may exceed the room by one pixel: a font height
    // of 17 passes in 16, and 18 is reported.
    if (needed > room.width() || metrics.height() > room.height() + 1)
        clipped.append(Where(button) + QStringLiteral(" \"") + button->text() + QLatin1Char('"') +
                       Widths(needed, room.width()) +
                       QStringLiteral(" (height %1 in %2)").arg(metrics.height()).arg(room.height()));
}

void CheckLabel(QLabel* label, QStringList& clipped) {
    if (label->text().isEmpty())
        return;
    // A wrapped label breaks its lines to suit its width, so what can run out is the height at
    // that width.
    if (label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height())
            clipped.append(Where(label) + QStringLiteral(" \"") + LabelText(label) + QLatin1Char('"') +
                           QStringLiteral(" needs %1 px high, has %2").arg(needed).arg(label->height()));
        return;
    }
    // Without wrapping, the size hint takes in the whole text with the label's margin and indent,
    // so it is compared with the full widget size and not with the contents rectangle.
    const QSize needed = label->minimumSizeHint();
    if (needed.width() > label->width() || needed.height() > label->height())
        clipped.append(Where(label) + QStringLiteral(" \"") + LabelText(label) + QLatin1Char('"') +
                       Widths(needed.width(), label->width()) +
                       QStringLiteral(" (height %1 in %2)").arg(needed.height()).arg(label->height()));
}

// Measures the current item; the other entries of the list are not looked at.
void CheckComboBox(QComboBox* combo, QStringList& clipped) {
    if (combo->isEditable() || combo->currentText().isEmpty())
        return;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    option.currentIcon = combo->itemIcon(combo->currentIndex());
    option.iconSize = combo->iconSize();
    // The edit field is what remains for the text once the style has taken its frame and arrow, so
    // those do not count as room.
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    // A text of 60 with a 16 pixel icon needs 60 + 2 + 16 + 4 = 82.
    int needed = QFontMetrics(combo->font()).horizontalAdvance(combo->currentText()) + 2;
    if (!option.currentIcon.isNull())
        needed += option.iconSize.width() + 4;
    if (needed > field.width())
        clipped.append(Where(combo) + QStringLiteral(" \"") + combo->currentText() + QLatin1Char('"') +
                       Widths(needed, field.width()));
}

// The text a spin box shows for a value, as QSpinBox and QDoubleSpinBox write it.
QString SpinText(const QAbstractSpinBox* spin, const QString& prefix, const QString& number, const QString& suffix) {
    // QLocale::toString inserts group separators, so 10000 arrives as "10,000" in an English
    // locale and is reduced to "10000" unless the box shows them. Prefix and suffix are joined
    // afterwards, so a comma in them survives.
    QString text = number;
    if (!spin->isGroupSeparatorShown())
        text.remove(spin->locale().groupSeparator());
    return prefix + text + suffix;
}

// Every value a spin box can hold must fit its field, not only the one it shows now: the ends of
// its range are the widest.
void CheckSpinBox(QAbstractSpinBox* spin, QStringList& clipped) {
    // The text is drawn by the line edit inside the spin box, so its rectangle, margins and font
    // are the ones that count.
    const QLineEdit* edit = spin->findChild<QLineEdit*>();
    if (edit == nullptr || !edit->isVisible())
        return;
    QStringList texts;
    if (auto* whole = qobject_cast<QSpinBox*>(spin)) {
        // The texts below are built in decimal and would not match what a box with another base
        // shows.
        if (whole->displayIntegerBase() != 10)
            return;
        // Both ends are needed, since the minimum can be the wider one: a range of -100 to 5 gives
        // "-100" and "5".
        for (const int value : {whole->minimum(), whole->maximum()})
            texts.append(SpinText(spin, whole->prefix(), spin->locale().toString(value), whole->suffix()));
    } else if (auto* decimal = qobject_cast<QDoubleSpinBox*>(spin)) {
        for (const double value : {decimal->minimum(), decimal->maximum()})
            texts.append(SpinText(spin, decimal->prefix(), spin->locale().toString(value, 'f', decimal->decimals()),
                                  decimal->suffix()));
    }
    // This text is shown in place of the minimum and can be wider than any number. For a box that
    // is neither of the two classes above, it is the one text measured.
    if (!spin->specialValueText().isEmpty())
        texts.append(spin->specialValueText());
    const QMargins margins = edit->textMargins();
    // QLineEdit keeps two pixels on either side of its text.
    const int room = edit->contentsRect().width() - margins.left() - margins.right() - 4;
    const QFontMetrics metrics(edit->font());
    for (const QString& text : qAsConst(texts)) {
        // One more pixel for the cursor after the last digit.
        const int needed = metrics.horizontalAdvance(text) + 1;
        if (needed > room)
            clipped.append(Where(spin) + QStringLiteral(" value \"") + text + QLatin1Char('"') + Widths(needed, room));
    }
}

void CheckHeader(QHeaderView* header, QStringList& clipped) {
    const QAbstractItemModel* model = header->model();
    if (model == nullptr)
        return;
    // The style keeps this margin on both sides of a caption, hence the doubling below: a line of
    // 50 with a margin of 4 needs 58.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) <= 0)
            continue;
        const QString text = model->headerData(section, header->orientation(), Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        // A font supplied by the model for a section takes precedence over the header's own.
        const QVariant font = model->headerData(section, header->orientation(), Qt::FontRole);
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : header->font());
        // A caption may have several lines, and the longest decides the width.
        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = qMax(widest, metrics.horizontalAdvance(line));
        const int needed = widest + 2 * margin;
        // Sections of a horizontal header have their own widths, while those of a vertical header
        // share the header's width and their section size is a height.
        const int room = header->orientation() == Qt::Horizontal ? header->sectionSize(section) : header->width();
        if (needed > room)
            clipped.append(Where(header) + QStringLiteral(" section \"") + text + QLatin1Char('"') +
                           Widths(needed, room));
    }
}

void CheckTabBar(QTabBar* tabs, QStringList& clipped) {
    const QFontMetrics metrics(tabs->font());
    // The horizontal space the style adds around a tab's text; it is added once, since tabRect
    // below covers the whole tab.
    const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
    for (int i = 0; i < tabs->count(); ++i) {
        const QString text = tabs->tabText(i);
        if (text.isEmpty())
            continue;
        int needed = metrics.horizontalAdvance(vask::TextWithoutMnemonic(text)) + space;
        if (!tabs->tabIcon(i).isNull())
            needed += tabs->iconSize().width() + 4;
        const int room = tabs->tabRect(i).width();
        if (needed > room)
            clipped.append(Where(tabs) + QStringLiteral(" tab \"") + text + QLatin1Char('"') + Widths(needed, room));
    }
}

} // namespace

QList<ShownText> VisibleTexts(QWidget* root, const QList<const QWidget*>& documentShown) {
    QList<ShownText> texts;
    for (QWidget* widget : VisibleWidgets(root)) {
        // isAncestorOf is false for the widget itself, hence the separate comparison. It also
        // stops at window borders, so a dialog whose parent is a listed widget is still read. The
        // list must not hold null pointers.
        const bool ofDocument =
            std::any_of(documentShown.cbegin(), documentShown.cend(),
                        [widget](const QWidget* shown) { return shown == widget || shown->isAncestorOf(widget); });
        if (ofDocument)
            continue;
        // Stands outside the chain below, so a window adds its title as well as any text its class
        // gives.
        if (widget->isWindow() && !widget->windowTitle().isEmpty())
            texts.append({Where(widget), widget->windowTitle()});
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (!button->text().isEmpty())
                texts.append({Where(button), button->text()});
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            const QString text = LabelText(label);
            if (!text.isEmpty())
                texts.append({Where(label), text});
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            if (!combo->isEditable() && !combo->currentText().isEmpty())
                texts.append({Where(combo), combo->currentText()});
        } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
            // The number itself is not collected. Trimming serves the emptiness test alone; the
            // text is kept with its spaces, as in " px".
            for (const QString& text : {spin->prefix(), spin->suffix()}) {
                if (!text.trimmed().isEmpty())
                    texts.append({Where(spin), text});
            }
        } else if (auto* spin = qobject_cast<QDoubleSpinBox*>(widget)) {
            for (const QString& text : {spin->prefix(), spin->suffix()}) {
                if (!text.trimmed().isEmpty())
                    texts.append({Where(spin), text});
            }
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->tabText(i).isEmpty())
                    texts.append({Where(tabs), tabs->tabText(i)});
            }
        } else if (auto* header = qobject_cast<QHeaderView*>(widget)) {
            // Has to be tested before QAbstractItemView, from which QHeaderView derives; otherwise
            // a header would be read as a table of cells.
            AddHeaderTexts(header, texts);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            AddViewTexts(view, texts);
        }
    }
    return texts;
}

QList<ShownText> MenuTexts(QMenuBar* menuBar) {
    QList<ShownText> texts;
    for (const QAction* action : menuBar->actions()) {
        // Top-level titles get the place "menu bar", and the entries beneath them start from "menu
        // " and the title.
        texts.append({QStringLiteral("menu bar"), action->text()});
        if (const QMenu* menu = action->menu())
            AddMenuTexts(menu, QStringLiteral("menu ") + menu->title(), texts);
    }
    return texts;
}

QStringList TextsInTheOtherLanguage(const QList<ShownText>& texts, const vask::TextCatalogue& catalogue) {
    const int current = catalogue.Language();
    // Any current language other than Japanese makes Japanese the other one.
    const quint8 other =
        current == vask::TextCatalogue::Japanese ? vask::TextCatalogue::English : vask::TextCatalogue::Japanese;
    QSet<QString> currentTexts;
    QSet<QString> otherTexts;
    const QStringList keys = catalogue.Keys();
    // The current texts of all keys are gathered before the other language is looked at, because a
    // text may be shared between different keys. If "OK" is used in both languages, it proves
    // nothing and stays out of otherTexts.
    for (const QString& key : keys)
        currentTexts.insert(Bare(catalogue.TextIn(key, quint8(current))));
    for (const QString& key : keys) {
        const QString text = Bare(catalogue.TextIn(key, other));
        if (!text.isEmpty() && !currentTexts.contains(text))
            otherTexts.insert(text);
    }
    QStringList found;
    for (const ShownText& shown : texts) {
        // A text of several lines is tried whole and then line by line, so a caption that forms
        // one line of a longer text is found. Empty lines cannot match, as otherTexts holds no
        // empty string.
        QStringList candidates{Bare(shown.text)};
        if (shown.text.contains(QLatin1Char('\n'))) {
            for (const QString& line : shown.text.split(QLatin1Char('\n')))
                candidates.append(Bare(line));
        }
        for (const QString& candidate : qAsConst(candidates)) {
            if (otherTexts.contains(candidate)) {
                found.append(shown.where + QStringLiteral(": \"") + shown.text + QLatin1Char('"'));
                // One match is enough; a text with several matching lines is reported once.
                break;
            }
        }
    }
    return found;
}

QStringList ClippedTexts(QWidget* root) {
    QStringList clipped;
    for (QWidget* widget : VisibleWidgets(root)) {
        // A widget without any area has no room to measure against, so it is passed over instead
        // of being reported.
        if (widget->width() <= 0 || widget->height() <= 0)
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            CheckButton(button, clipped);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            CheckLabel(label, clipped);
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            CheckComboBox(combo, clipped);
        else if (auto* header = qobject_cast<QHeaderView*>(widget))
            CheckHeader(header, clipped);
        else if (auto* tabs = qobject_cast<QTabBar*>(widget))
            CheckTabBar(tabs, clipped);
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
            CheckSpinBox(spin, clipped);
    }
    return clipped;
}

} // namespace lumotest
