#pragma once

#include "core/windows/pmodeless_sub_window_handle_base.h"

#include <QString>

namespace application {

class SearchDialog;

// The handle of the search window and of the find-next and find-previous commands, which search the
// current track for the open window's word, or with the window closed for the word last stored in
// "AppSearchWord".
class SearchSubWindowHandle : public vask::PModelessSubWindowHandleBase {
    Q_OBJECT
public:
    // The longest word the search window takes.
    static constexpr int SearchWordMaxLength = 5;

    explicit SearchSubWindowHandle(QObject* parent);

    // What the search window offers for a cell's text: a symbol token as the text it is shown as.
    static QString SearchTextOf(const QString& cellText);

    // Opens the search window with the current cell's text, or fills the open one.
    void Open();
    // Gives the grid the focus; false while no sheet can be edited. Otherwise the open window's
    // word is stored, and true.
    bool StoreSearchWord();
    void FindNext();
    void FindPrevious();

    // The open search window, or null.
    SearchDialog* Dialog() const;

protected:
    void DialogFinished() override {}
};

} // namespace application
