#pragma once

#include "model/plumo_header_info.h"
#include "model/plumo_time_table_info.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSharedPointer>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vask {

// The memo pictures of committed edits, encoded ahead of the save on a thread of their own: a
// memo is drawn far slower than it is encoded, so a save after drawing finds its pictures ready
// and writes them without encoding while the window waits. Kept as the project file holds them
// (PNG in base64, LayerPicturePng) by the picture's cache key, which every change of its pixels
// renews, so a text found is the picture's; at most a budget of them, the oldest let go first.
// A picture never prepared is encoded by the save as before, and a save that cannot encode one
// fails; nothing here decides a save.
//
// The copies handed over share their containers and images with the live document, which detaches
// before it writes, so the thread reads them unchanged (as the autosave worker does).
class PreparedPictures {
public:
    static constexpr qint64 DefaultBudgetBytes = qint64(256) << 20;

    static PreparedPictures& Instance();

    // Keeps at most `budgetBytes` of texts.
    explicit PreparedPictures(qint64 budgetBytes = DefaultBudgetBytes);
    // Lets the pictures not yet encoded go and ends the thread.
    ~PreparedPictures();
    PreparedPictures(const PreparedPictures&) = delete;
    PreparedPictures& operator=(const PreparedPictures&) = delete;

    // Encodes the pictures of the copy that have no encoding of their own and none kept here. A
    // newer copy of the same table or header (by `owner`, the live object) replaces one still
    // waiting. Returns at once.
    void Prepare(const void* owner, QSharedPointer<const PLumoTimeTableInfo> table);
    void Prepare(const void* owner, QSharedPointer<const PLumoHeaderInfo> header);
    // The text kept for the picture; empty when there is none. Any thread.
    QByteArray Text(const QImage& image) const;
    // Keeps the text a save encoded, for the next save. Any thread.
    void Keep(const QImage& image, const QByteArray& text);
    // Blocks until every copy handed over is encoded.
    void WaitUntilIdle();

private:
    struct Job {
        const void* owner = nullptr;
        QSharedPointer<const PLumoTimeTableInfo> table;
        QSharedPointer<const PLumoHeaderInfo> header;
    };

    void Queue(Job job);
    void Work();
    void KeepLocked(const QImage& image, const QByteArray& text);

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> jobs;
    bool busy = false;
    std::atomic<bool> stopping{false};
    const qint64 budgetBytes;
    std::thread worker;
    QHash<qint64, QByteArray> texts;
    std::deque<qint64> order;
    qint64 bytes = 0;
};

} // namespace vask
