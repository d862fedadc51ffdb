#pragma once

#include "core/dialogs/pmodeless_dialog_base.h"

class QPushButton;

namespace vask {
class PCommandHandlerBase;
class PFilteringComboBox;
} // namespace vask

namespace application {

// The "search within a layer" tool window: a word with the history of searched words and the Prev
// and Next buttons. The search itself is the main-level find commands' work; the dialog feeds them
// and, while it is active, takes their keys at its own command level.
class SearchDialog : public vask::PModelessDialogBase {
    Q_OBJECT
public:
    // word is shown first (put at the head of the offered history when it is not in it); at most
    // maxLength characters can be typed.
    SearchDialog(const QString& word, int maxLength, QWidget* parent);

    QString CurrentText() const;
    void SetCurrentText(const QString& text);

    void Retranslate() override;
    void UpdateShortcuts() override {}
    void SetEnabled(bool enabled) override;

    // Remember the word in the history, then run the main-level find command.
    void OnFindPrev();
    void OnFindNext();

protected:
    void Initialize() override;

private:
    void Find(const QString& commandId);

    vask::PFilteringComboBox* comboBox = nullptr;
    vask::PCommandHandlerBase* prevHandler = nullptr;
    vask::PCommandHandlerBase* nextHandler = nullptr;
    QPushButton* prevButton = nullptr;
    QPushButton* nextButton = nullptr;
};

} // namespace application
