#include "cur_value_disp_widget.h"

#include <QHBoxLayout>
#include <QLabel>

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
}

QString CurValueDispWidget::Text() const {
    return d->label->text();
}

} // namespace application
