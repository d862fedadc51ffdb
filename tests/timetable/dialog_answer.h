#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace gridtest {

// Answers the next dialog of type Dialog that shows up while an editor runs it in its own event
// loop (modal or through the window manager): the answer fills it and presses a button. Counts
// the dialogs it met, so a test also sees that no dialog opened at all.
template <typename Dialog>
class DialogAnswer {
public:
    explicit DialogAnswer(std::function<void(Dialog*)> answer)
        : answer(std::move(answer)) {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { Poll(); });
        timer.start();
    }

    int Seen() const { return seen; }
    // Leaves the next dialogs to another answer.
    void Stop() { timer.stop(); }

private:
    static constexpr const char* AnsweredProperty = "answeredByTest";

    void Poll() {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* dialog = qobject_cast<Dialog*>(widget);
            if (dialog == nullptr || !dialog->isVisible() || dialog->property(AnsweredProperty).toBool())
                continue;
            dialog->setProperty(AnsweredProperty, true);
            ++seen;
            answer(dialog);
            return;
        }
    }

    std::function<void(Dialog*)> answer;
    QTimer timer;
    int seen = 0;
};

inline QPushButton* ButtonWithText(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Clicks the button, or ends the dialog as rejected when it has none of that text.
inline void Press(QDialog* dialog, const QString& text) {
    QPushButton* button = ButtonWithText(dialog, text);
    if (button == nullptr) {
        QWARN(qPrintable(QStringLiteral("no button ") + text));
        dialog->reject();
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace gridtest
