#include "cur_value_disp_widget.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace application {

namespace {

constexpr int LabelHeight = 20;

} // namespace

class CurValueDispWidgetPrivate {
public:
    explicit CurValueDispWidgetPrivate(CurValueDispWidget* owner)
        : owner(owner)
        , label(new QLabel(owner)) {
        label->setFixedHeight(LabelHeight);
        auto* layout = new QHBoxLayout(owner);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(label);
    }

    CurValueDispWidget* owner;
    QLabel* label;
};

CurValueDispWidget::CurValueDispWidget(QWidget* parent)
    : QWidget(parent)
    , d(QSharedPointer<CurValueDispWidgetPrivate>::create(this)) {}

CurValueDispWidget::~CurValueDispWidget() = default;

void CurValueDispWidget::SetText(const QString& text) {
    d->label->setText(text);
    // A short value, such as a drawing number, always shows whole; a longer one gives way first
    // when the row is short of room.
    const int shortValue = d->label->fontMetrics().horizontalAdvance(QStringLiteral("000"));
    setMinimumWidth(std::min(d->label->sizeHint().width(), shortValue));
}

QString CurValueDispWidget::Text() const {
    return d->label->text();
}

} // namespace application
