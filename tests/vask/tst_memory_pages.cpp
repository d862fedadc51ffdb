// Pages mapped for a large buffer: a write past the buffer's pages faults instead of reaching
// whatever the system mapped beside them.
#include "common/test_main.h"
#include "core/platform/pmemory.h"
#include <sys/wait.h>
#include <unistd.h>

#include <QtTest>

#include <csignal>

class TestMemoryPages : public QObject {
    Q_OBJECT

private slots:
    void mappedPagesFaultPastTheirEnd_data();
    void mappedPagesFaultPastTheirEnd();
};

void TestMemoryPages::mappedPagesFaultPastTheirEnd_data() {
    const qsizetype page = sysconf(_SC_PAGESIZE);
    QTest::addColumn<qsizetype>("at");
    QTest::addColumn<bool>("faults");
    // Three pages and a little: the buffer has four.
    QTest::newRow("first byte") << qsizetype(0) << false;
    QTest::newRow("last byte asked for") << 3 * page + 9 << false;
    QTest::newRow("last byte of the last page") << 4 * page - 1 << false;
    QTest::newRow("first byte past the pages") << 4 * page << true;
    QTest::newRow("last byte of the page after") << 5 * page - 1 << true;
}

void TestMemoryPages::mappedPagesFaultPastTheirEnd() {
    QFETCH(qsizetype, at);
    QFETCH(bool, faults);
    const qsizetype page = sysconf(_SC_PAGESIZE);
    // Mapped again right below the buffer, pages of another buffer take the place after it.
    void* const neighbour = vask::MapPages(size_t(8 * page));
    QVERIFY(neighbour != nullptr);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The child writes and ends; nothing of the test runs in it, and a fault ends it quietly.
        signal(SIGSEGV, SIG_DFL);
        auto* const bytes = static_cast<volatile char*>(vask::MapPages(size_t(3 * page + 10)));
        if (bytes == nullptr)
            _exit(2);
        bytes[at] = 1;
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    vask::UnmapPages(neighbour, size_t(8 * page));
    const bool ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    QCOMPARE(!ended, faults);
}

LUMO_TEST_MAIN(TestMemoryPages)
#include "tst_memory_pages.moc"
