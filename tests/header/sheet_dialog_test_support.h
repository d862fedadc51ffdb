#pragma once

#include "header_test_support.h"

#include <QPushButton>

namespace headertest {

// Clicks the dialog's button with that text (the framework's rows say "OK" and "Cancel").
inline void ClickButton(QWidget* dialog, const QString& text) {
    QPushButton* button = ButtonWithText(dialog, text);
    QVERIFY2(button != nullptr, qPrintable(text));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Restores an integer setting of the preferences store when the scope ends.
class ScopedIntSetting {
public:
    explicit ScopedIntSetting(const QString& key)
        : key(key)
        , value(vask::PPrefInfo::Instance().IntValue(key)) {}
    ~ScopedIntSetting() { vask::PPrefInfo::Instance().SetValue(key, value); }
    ScopedIntSetting(const ScopedIntSetting&) = delete;
    ScopedIntSetting& operator=(const ScopedIntSetting&) = delete;

private:
    QString key;
    int value;
};

// Restores an input history when the scope ends.
class ScopedInputHistory {
public:
    explicit ScopedInputHistory(const QString& type)
        : type(type)
        , texts(vask::PPrefInfo::Instance().InputHistory(type)) {}
    ~ScopedInputHistory() { vask::PPrefInfo::Instance().SetInputHistory(type, texts); }
    ScopedInputHistory(const ScopedInputHistory&) = delete;
    ScopedInputHistory& operator=(const ScopedInputHistory&) = delete;

private:
    QString type;
    QStringList texts;
};

} // namespace headertest
