#pragma once

#include <QLabel>

namespace application {

// The main window's label naming the working project file (file name only, no folder); "*" while
// the document has no file. Its width is fixed: a long name is cut, never elided, and the row
// never widens for it.
class WorkingLumoFilenameDispWidget : public QLabel {
    Q_OBJECT
public:
    static constexpr int LabelWidth = 250;
    static constexpr int LabelHeight = 20;

    explicit WorkingLumoFilenameDispWidget(QWidget* parent = nullptr);

    void SetText(const QString& text);
    // Shows "*".
    void Clear();
};

} // namespace application
