#pragma once

#include <QLabel>

namespace application {

// The main window's label naming the working project file (file name only, no folder).
class WorkingLumoFilenameDispWidget : public QLabel {
    Q_OBJECT
public:
    explicit WorkingLumoFilenameDispWidget(QWidget* parent = nullptr);
};

} // namespace application
