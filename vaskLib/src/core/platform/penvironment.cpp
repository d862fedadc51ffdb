/*
 * Sets environment variables for this process and remembers what each held before, so that a
 * program it starts can be given the user's values instead. SetOwnEnvironmentVariable fills the
 * shared list, and StartedProgramEnvironment undoes its entries in a copy, leaving the process's
 * own environment as it is.
 */
#include "core/platform/penvironment.h"

#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace vask {

namespace {

struct OwnVariable {
    QByteArray name;
    // Separates a variable that was unset from one set to an empty value; userValue is empty for
    // both.
    bool userHadIt = false;
    QByteArray userValue;
    QByteArray ownValue;
};

// Written at start-up only, before any thread exists; read from any thread afterwards.
std::vector<OwnVariable>& OwnVariables() {
    static std::vector<OwnVariable> variables;
    return variables;
}

} // namespace

void SetOwnEnvironmentVariable(const char* name, const QByteArray& value) {
    std::vector<OwnVariable>& variables = OwnVariables();
    const auto own = std::find_if(variables.begin(), variables.end(),
                                  [name](const OwnVariable& variable) { return variable.name == name; });
    // The old state has to be read before qputenv() below replaces it.
    const bool isSet = qEnvironmentVariableIsSet(name);
    const QByteArray current = qgetenv(name);
    if (own == variables.end()) {
        variables.push_back({name, isSet, current, value});
    } else {
        // Set over a value of someone else's: that one is now what the user had.
        if (!isSet || current != own->ownValue) {
            own->userHadIt = isSet;
            own->userValue = current;
        }
        own->ownValue = value;
    }
    qputenv(name, value);
}

QProcessEnvironment StartedProgramEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const OwnVariable& variable : OwnVariables()) {
        const QString name = QString::fromLocal8Bit(variable.name);
        // A value that no longer equals ownValue was changed by someone else since, so it is
        // passed on.
        if (!environment.contains(name) || environment.value(name).toLocal8Bit() != variable.ownValue)
            continue;
        if (variable.userHadIt)
            environment.insert(name, QString::fromLocal8Bit(variable.userValue));
        else
            environment.remove(name);
    }
    return environment;
}

} // namespace vask
