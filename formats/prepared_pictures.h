#pragma once

#include "model/plumo_header_info.h"
#include "model/plumo_time_table_info.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSet>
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
// renews, so a text found is the picture's. Only the pictures the last committed state of each
// table and header shows are kept, within a budget. A picture not kept is encoded by the save as
// before, and a save that cannot encode one fails; nothing here decides a save.
//
// The copies handed over share their containers and images with the live document, which detaches
// before it writes, so the thread reads them unchanged (as the autosave worker does).
class PreparedPictures {
public:
    static constexpr qint64 DefaultBudgetBytes = qint64(256) << 20;

    static PreparedPictures& Instance();

    // Keeps at most `budgetBytes` of texts; pictures beyond it are left to the save.
    explicit PreparedPictures(qint64 budgetBytes = DefaultBudgetBytes);
    // Lets the copies not yet encoded go and ends the thread.
    ~PreparedPictures();
    // The same, waiting for the picture being encoded; a later state handed over starts anew.
    // The instance's work ends so when the application goes.
    void EndWork();
    PreparedPictures(const PreparedPictures&) = delete;
    PreparedPictures& operator=(const PreparedPictures&) = delete;

    // The committed state of a table or a header (`owner`, the live object): its pictures that
    // have no encoding of their own are encoded and kept, and those of its state before let go.
    // A newer state of the same owner replaces one still waiting. Returns at once.
    void Prepare(const void* owner, QSharedPointer<const PLumoTimeTableInfo> table);
    void Prepare(const void* owner, QSharedPointer<const PLumoHeaderInfo> header);
    // The text kept for the picture; empty when there is none. Any thread.
    QByteArray Text(const QImage& image) const;
    // Lets every text go, as a new document has none of those pictures.
    void Forget();
    // Blocks until every state handed over is encoded.
    void WaitUntilIdle();

private:
    struct Job {
        const void* owner = nullptr;
        QSharedPointer<const PLumoTimeTableInfo> table;
        QSharedPointer<const PLumoHeaderInfo> header;
    };
    struct Kept {
        QByteArray text;
        // The owners whose last state shows the picture.
        int owners = 0;
    };

    PreparedPictures(qint64 budgetBytes, bool endsWithApplication);
    void Queue(Job job);
    void Work();
    // Encodes what the state shows and is not kept yet, then lets the owner's earlier pictures go.
    void Run(const Job& job);

    const qint64 budgetBytes;
    const bool endsWithApplication;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> jobs;
    bool busy = false;
    std::atomic<bool> stopping{false};
    std::thread worker;
    QHash<qint64, Kept> texts;
    QHash<const void*, QSet<qint64>> picturesOfOwner;
    qint64 bytes = 0;
    // Counts the forgettings, so that a state encoded across one keeps nothing.
    quint64 generation = 0;
};

} // namespace vask
