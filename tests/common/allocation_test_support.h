#pragma once

// Two ways of looking at memory without needing gigabytes, both through the address sanitizer the
// tests are built with: the peak of the bytes allocated while a piece of work runs, and a child
// process whose allocator refuses every allocation above a limit, so that a reader meets a failed
// allocation as it would on a machine out of memory. Without the sanitizer the tests that use them
// skip.

#include "common/test_main.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstddef>
#include <functional>

// gcc names the address sanitizer with a macro, clang as a feature.
#if defined(__SANITIZE_ADDRESS__)
#define LUMO_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMO_TEST_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(LUMO_TEST_ADDRESS_SANITIZER)
#define LUMO_TEST_HAS_ALLOCATOR_HOOKS 1
extern "C" {
// The sanitizer runtime's own interface (sanitizer/allocator_interface.h).
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                              void (*freeHook)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}
#endif

namespace lumotest {

namespace detail {

inline std::atomic<long long>& AllocatedNow() {
    static std::atomic<long long> bytes{0};
    return bytes;
}

inline std::atomic<long long>& AllocatedPeak() {
    static std::atomic<long long> bytes{0};
    return bytes;
}

#if LUMO_TEST_HAS_ALLOCATOR_HOOKS
inline void OnMalloc(const volatile void*, size_t size) {
    const long long now = AllocatedNow() += static_cast<long long>(size);
    long long peak = AllocatedPeak().load();
    while (now > peak && !AllocatedPeak().compare_exchange_weak(peak, now)) {
    }
}

inline void OnFree(const volatile void* pointer) {
    AllocatedNow() -= static_cast<long long>(__sanitizer_get_allocated_size(pointer));
}
#endif

} // namespace detail

inline bool CanMeasureAllocations() {
#if LUMO_TEST_HAS_ALLOCATOR_HOOKS
    return true;
#else
    return false;
#endif
}

// The most bytes the work held at once beyond what was allocated when it began; -1 without the
// sanitizer.
inline long long PeakAllocatedDuring(const std::function<void()>& work) {
#if LUMO_TEST_HAS_ALLOCATOR_HOOKS
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(detail::OnMalloc, detail::OnFree) != 0;
    if (!installed)
        return -1;
    detail::AllocatedNow() = 0;
    detail::AllocatedPeak() = 0;
    work();
    return detail::AllocatedPeak().load();
#else
    work();
    return -1;
#endif
}

// Set in the child that RunUnderAllocationLimit starts.
inline bool IsAllocationLimitedChild() {
    return qEnvironmentVariableIsSet("LUMO_ALLOCATION_LIMITED_CHILD");
}

// Runs one test function of this executable again in a child process in which no single
// allocation above `megabytes` succeeds. The child's Qt Test output lands in `output`; the result
// is the child's exit code (0: every row of the function passed), -1 when it did not run or crashed.
inline int RunUnderAllocationLimit(const QString& testFunction, int megabytes, QString& output) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    if (!asan.isEmpty())
        asan += QLatin1Char(':');
    asan += QStringLiteral("allocator_may_return_null=1:max_allocation_size_mb=%1").arg(megabytes);
    environment.insert(QStringLiteral("ASAN_OPTIONS"), asan);
    environment.insert(QStringLiteral("LUMO_ALLOCATION_LIMITED_CHILD"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {RunningTestName(), testFunction});
    if (!child.waitForFinished(240000)) {
        child.kill();
        child.waitForFinished();
        output = QString::fromLocal8Bit(child.readAll());
        return -1;
    }
    output = QString::fromLocal8Bit(child.readAll());
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

} // namespace lumotest
