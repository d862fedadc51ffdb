#include "core/widgets/pfiltering_combo_box.h"

#include "core/base/ptext_utils.h"
#include "core/gui/pwidget_utils.h"
#include "core/widgets/pfiltering_completer.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSortFilterProxyModel>

namespace vask {

PFilteringComboBox::PFilteringComboBox(const QStringList& items, const QString& text, int maxLength,
                                       bool inputMethodAllowed, bool fixedWidth, QWidget* parent)
    : QComboBox(parent) {
    setEditable(true);
    lineEdit()->setMaxLength(maxLength);
    addItems(items);

    if (fixedWidth) {
        // Room for maxLength characters, wide ones when the input method may type them, plus
        // the arrow button (about as wide as the box is high).
        setFixedWidth(height() + SampleTextWidth(fontMetrics(), maxLength, inputMethodAllowed) + 20);
    }

    proxy = new QSortFilterProxyModel(this);
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy->setSourceModel(model());

    auto* filteringCompleter = new PFilteringCompleter(proxy, inputMethodAllowed, this);
    filteringCompleter->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    connect(filteringCompleter, &PFilteringCompleter::CurrentIndexChanged, this,
            &PFilteringComboBox::OnCompleterChanged);
    connect(filteringCompleter, QOverload<const QString&>::of(&QCompleter::activated), this,
            &PFilteringComboBox::OnCompleterActivated);
    setCompleter(filteringCompleter);
    connect(lineEdit(), &QLineEdit::textChanged, this, &PFilteringComboBox::OnTextChanged);

    // setEditText filters through textChanged; a text the box already shows emits nothing.
    const bool unchanged = lineEdit()->text() == text;
    setEditText(text);
    if (unchanged) {
        OnTextChanged(text);
    }

    if (!inputMethodAllowed) {
        DisableInputMethod(this);
    }
}

void PFilteringComboBox::OnTextChanged(const QString& text) {
    if (skipNextFilter) {
        skipNextFilter = false;
        return;
    }
    // The typed text is matched literally: "(" or "[" must not break the pattern and "." must
    // not match every item.
    proxy->setFilterRegularExpression(
        QRegularExpression(QStringLiteral(".*") + QRegularExpression::escape(text) + QStringLiteral(".*"),
                           QRegularExpression::CaseInsensitiveOption));
}

void PFilteringComboBox::OnCompleterChanged() {
    skipNextFilter = true;
}

void PFilteringComboBox::OnCompleterActivated(const QString&) {
    skipNextFilter = false;
}

} // namespace vask
