#include "core/widgets/pfiltering_combo_box.h"

#include "core/base/ptext_utils.h"
#include "core/gui/pwidget_utils.h"
#include "core/widgets/pfiltering_completer.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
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
    // Installed after the completer's own filter, so it sees the list's keys first.
    filteringCompleter->popup()->installEventFilter(this);
    // The line edit asks the completer to update on textEdited, before it emits textChanged: a
    // typed text filters the list first, so the popup never opens on the previous text's entries.
    connect(lineEdit(), &QLineEdit::textEdited, this, &PFilteringComboBox::OnTextEdited);
    connect(lineEdit(), &QLineEdit::textChanged, this, &PFilteringComboBox::OnTextChanged);
    WatchItemChanges();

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

// QCompleter closes its open list on Return and keeps the key, so the box's owner (an item view's
// delegate, a dialog's default button) never saw it. The list closes here with the text the box
// shows, and the key goes on as if no list had been open.
bool PFilteringComboBox::eventFilter(QObject* watched, QEvent* event) {
    QAbstractItemView* list = completer() != nullptr ? completer()->popup() : nullptr;
    if (watched != list || event->type() != QEvent::KeyPress || !list->isVisible())
        return QComboBox::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return QComboBox::eventFilter(watched, event);
    skipNextFilter = false;
    list->hide();
    QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                    key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(this, &again);
    return true;
}

void PFilteringComboBox::OnTextChanged(const QString& text) {
    if (skipNextFilter) {
        skipNextFilter = false;
        return;
    }
    Filter(text);
}

void PFilteringComboBox::OnTextEdited(const QString& text) {
    // Typing ends any pick of the completer whose text left the line edit as it was.
    skipNextFilter = false;
    Filter(text);
}

// QComboBox rewrites the line edit from its own handlers of the item model's signals, which run
// before the proxy has taken the change in: filtering there would map rows the model no longer
// has. The filter waits until the change is complete (these slots run after the proxy's).
void PFilteringComboBox::WatchItemChanges() {
    QAbstractItemModel* items = model();
    const auto begin = [this] { ++itemChanges; };
    const auto end = [this] {
        if (itemChanges > 0 && --itemChanges == 0 && filterPending) {
            filterPending = false;
            Filter(pendingText);
        }
    };
    connect(items, &QAbstractItemModel::rowsAboutToBeInserted, this, begin);
    connect(items, &QAbstractItemModel::rowsInserted, this, end);
    connect(items, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin);
    connect(items, &QAbstractItemModel::rowsRemoved, this, end);
    connect(items, &QAbstractItemModel::rowsAboutToBeMoved, this, begin);
    connect(items, &QAbstractItemModel::rowsMoved, this, end);
    connect(items, &QAbstractItemModel::modelAboutToBeReset, this, begin);
    connect(items, &QAbstractItemModel::modelReset, this, end);
    connect(items, &QAbstractItemModel::layoutAboutToBeChanged, this, begin);
    connect(items, &QAbstractItemModel::layoutChanged, this, end);
}

void PFilteringComboBox::Filter(const QString& text) {
    if (itemChanges > 0) {
        pendingText = text;
        filterPending = true;
        return;
    }
    // The typed text is matched literally: "(" or "[" must not break the pattern and "." must
    // not match every item.
    const QString pattern = QStringLiteral(".*") + QRegularExpression::escape(text) + QStringLiteral(".*");
    if (proxy->filterRegularExpression().pattern() == pattern)
        return;
    proxy->setFilterRegularExpression(QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption));
}

void PFilteringComboBox::OnCompleterChanged() {
    skipNextFilter = true;
}

void PFilteringComboBox::OnCompleterActivated(const QString&) {
    skipNextFilter = false;
}

} // namespace vask
