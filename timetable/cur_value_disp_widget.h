#pragma once

#include <QSharedPointer>
#include <QWidget>

namespace application {

class CurValueDispWidgetPrivate;

// The display under the grid of the value held at the current cell; the grid sets its text.
class CurValueDispWidget : public QWidget {
    Q_OBJECT
public:
    explicit CurValueDispWidget(QWidget* parent);
    ~CurValueDispWidget() override;

    void SetText(const QString& text);
    QString Text() const;

private:
    QSharedPointer<CurValueDispWidgetPrivate> d;
};

} // namespace application
