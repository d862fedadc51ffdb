#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QMenuBar;
class QWidget;

namespace vask {
class TextCatalogue;
}

namespace lumotest {

// A text a user reads on screen and where it was found ("QPushButton 'okButton'").
struct ShownText {
    QString where;
    QString text;
};

// Every text the visible widgets under root (root included) show: window titles, buttons, labels
// (rich text as its plain text), non-editable combo boxes, spin-box prefixes and suffixes, tab
// texts, item-view header captions and the first cells of item views. Menus are read by
// MenuTexts. The widgets listed as documentShown (and their children) show the user's own data,
// such as a file or track name, and are left out.
QList<ShownText> VisibleTexts(QWidget* root, const QList<const QWidget*>& documentShown = {});

// The titles of the menu bar's menus and the texts of their entries, submenus included.
QList<ShownText> MenuTexts(QMenuBar* menuBar);

// The shown texts that belong to the catalogue's other language only: a text of some key in the
// language that is not current, which no key has in the current language. Each line names the
// place and the text. A caption is compared whole, without its menu mnemonic and without a
// trailing colon.
QStringList TextsInTheOtherLanguage(const QList<ShownText>& texts, const vask::TextCatalogue& catalogue);

// The texts of visible widgets under root (root included) that do not fit the room their widget
// gives them, measured with the widget's font: buttons, check boxes and radio buttons (their
// contents rectangle), labels (their contents rectangle less margin and indent), non-editable combo
// boxes, item-view header sections, tabs and spin boxes (the texts of both ends of their range).
// Each line names the widget, the text and the two widths.
QStringList ClippedTexts(QWidget* root);

} // namespace lumotest
