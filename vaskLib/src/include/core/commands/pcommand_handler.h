#pragma once

#include <QObject>

namespace vask {

// Carries out one command of the registry. Connectable by its slots, so a shortcut object or a
// button can call it without knowing the object behind it.
class PCommandHandlerBase : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    // Runs a plain command.
    virtual void Execute() = 0;
    // Runs a checkable command with its new check state.
    virtual void Execute(bool checked) = 0;
};

// A handler that calls member functions of an object of type T. Plain commands give `execute`,
// check commands give `executeChecked`; a null member does nothing when called.
template <typename T>
class PCommandHandler : public PCommandHandlerBase {
public:
    using ExecuteFunction = void (T::*)();
    using ExecuteCheckedFunction = void (T::*)(bool);

    // The parent owns the handler; the object must outlive it.
    PCommandHandler(QObject* parent, T* object, ExecuteFunction execute, ExecuteCheckedFunction executeChecked)
        : PCommandHandlerBase(parent)
        , object(object)
        , execute(execute)
        , executeChecked(executeChecked) {}

    void Execute() override {
        if (object && execute) {
            (object->*execute)();
        }
    }

    void Execute(bool checked) override {
        if (object && executeChecked) {
            (object->*executeChecked)(checked);
        }
    }

private:
    T* object;
    ExecuteFunction execute;
    ExecuteCheckedFunction executeChecked;
};

} // namespace vask
