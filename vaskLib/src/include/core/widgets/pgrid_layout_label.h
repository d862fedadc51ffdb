#pragma once

#include <QLabel>

namespace vask {

// Caption of a field in a grid layout; a class of its own so style sheets can select it.
class PGridLayoutLabel : public QLabel {
    Q_OBJECT

public:
    explicit PGridLayoutLabel(const QString& text, QWidget* parent = nullptr);
};

} // namespace vask
