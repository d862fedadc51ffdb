#pragma once

#include <QByteArray>

namespace lumotest {

// The leak check at exit runs in a thread of LeakSanitizer's own that stops every other, and on a
// loaded machine that thread has crashed now and then ("Tracer caught signal"). Then the tool has
// failed and said nothing of the program: no report of the program is in the output.
inline bool OnlyTheLeakCheckFailed(const QByteArray& errors) {
    return errors.contains("LeakSanitizer has encountered a fatal error") && errors.contains("Tracer caught signal") &&
           !errors.contains("ERROR: AddressSanitizer") && !errors.contains("ERROR: LeakSanitizer") &&
           !errors.contains("runtime error");
}

} // namespace lumotest
