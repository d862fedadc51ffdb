#pragma once

#include "x11_input.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

// Steps played one after another from a timer, so that they go on inside the event loops that
// menus and dialogs run while the test function waits below them. A step waits until its
// condition holds, then acts; one that waits ten seconds fails the play, which then closes what
// it left open so that the loops below return.
class StepPlayer : public QObject {
public:
    void Wait(const QString& name, std::function<bool()> until) { steps.push_back({name, std::move(until), {}}); }
    void Do(const QString& name, std::function<void()> act) { steps.push_back({name, {}, std::move(act)}); }

    void Start() {
        connect(&timer, &QTimer::timeout, this, [this] { Tick(); });
        sinceStep.start();
        timer.start(20);
    }
    bool Over() const { return next >= steps.size() || !failure.isEmpty(); }
    QString Failure() const { return failure; }

private:
    struct Step {
        QString name;
        std::function<bool()> until;
        std::function<void()> act;
    };

    void Tick() {
        if (Over())
            return;
        const Step& step = steps.at(next);
        if (step.until && !step.until()) {
            if (sinceStep.elapsed() > StepTimeoutMs) {
                failure = QStringLiteral("timed out: ") + step.name;
                timer.stop();
                Unwind();
            }
            return;
        }
        if (step.act)
            step.act();
        ++next;
        sinceStep.restart();
        if (Over())
            timer.stop();
    }

    static void Unwind() {
        xinput::Release();
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
                dialog->close();
        }
    }

    static constexpr qint64 StepTimeoutMs = 10000;
    std::vector<Step> steps;
    size_t next = 0;
    QString failure;
    QTimer timer;
    QElapsedTimer sinceStep;
};
