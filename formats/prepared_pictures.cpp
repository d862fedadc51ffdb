/*
 * Encodes pictures to base64 PNG text on one background thread and hands the texts out by image
 * cache key. Prepare queues a job, Queue starts the thread when there is none, and Work takes the
 * jobs one at a time and passes them to Run, which encodes outside the lock. One mutex guards the
 * queue, the texts, the owner sets and the byte total. Texts are counted by owner, so one shared
 * by two owners stays until both let it go or Forget is called.
 */
#include "prepared_pictures.h"

#include "layer_picture_png.h"
#include "plumo_json_converter.h"

#include <QCoreApplication>

#include <algorithm>
#include <system_error>
#include <utility>

namespace vask {

namespace {

// qAddPostRoutine takes a plain function without arguments, hence this wrapper.
void EndWorkOfInstance() {
    PreparedPictures::Instance().EndWork();
}

} // namespace

PreparedPictures& PreparedPictures::Instance() {
    static PreparedPictures pictures(DefaultBudgetBytes, true);
    return pictures;
}

PreparedPictures::PreparedPictures(qint64 budgetBytes)
    : PreparedPictures(budgetBytes, false) {}

PreparedPictures::PreparedPictures(qint64 budgetBytes, bool endsWithApplication)
    : budgetBytes(budgetBytes)
    , endsWithApplication(endsWithApplication) {}

// Destroying a std::thread that is still joinable calls std::terminate, so the thread has to be
// joined first.
PreparedPictures::~PreparedPictures() {
    EndWork();
}

void PreparedPictures::EndWork() {
    std::thread ending;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        jobs.clear();
        // The thread is moved out under the lock but joined outside it, because Work needs the
        // mutex to see stopping and return. The emptied worker also lets Queue start a new thread
        // later.
        ending = std::move(worker);
    }
    wake.notify_all();
    idle.notify_all();
    if (ending.joinable())
        ending.join();
    const std::lock_guard<std::mutex> lock(mutex);
    stopping = false;
}

void PreparedPictures::Prepare(const void* owner, QSharedPointer<const PLumoTimeTableInfo> table) {
    Queue({owner, std::move(table), {}});
}

void PreparedPictures::Prepare(const void* owner, QSharedPointer<const PLumoHeaderInfo> header) {
    Queue({owner, {}, std::move(header)});
}

void PreparedPictures::Queue(Job job) {
    bool started = false;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (stopping)
            return;
        // The replacing job takes the old one's place in the queue. A job already running has left
        // the queue, so a newer state of its owner waits its turn.
        const auto same =
            std::find_if(jobs.begin(), jobs.end(), [&job](const Job& waiting) { return waiting.owner == job.owner; });
        if (same != jobs.end())
            *same = std::move(job);
        else
            jobs.push_back(std::move(job));
        if (!worker.joinable()) {
            try {
                worker = std::thread([this] { Work(); });
                started = true;
            } catch (const std::system_error&) {
                // No thread to be had: the saves encode the pictures themselves.
                jobs.clear();
                return;
            }
        }
    }
    // Left running into the process's exit, the thread outlived what Qt tears down before this
    // static (broken mutexes and leaks at exit): it ends while the application still stands.
    if (started && endsWithApplication)
        qAddPostRoutine(&EndWorkOfInstance);
    wake.notify_one();
}

QByteArray PreparedPictures::Text(const QImage& image) const {
    const std::lock_guard<std::mutex> lock(mutex);
    return texts.value(image.cacheKey()).text;
}

void PreparedPictures::Forget() {
    const std::lock_guard<std::mutex> lock(mutex);
    jobs.clear();
    texts.clear();
    picturesOfOwner.clear();
    bytes = 0;
    // A state being encoded meanwhile keeps nothing.
    ++generation;
}

void PreparedPictures::WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex);
    idle.wait(lock, [this] { return (jobs.empty() && !busy) || stopping; });
}

void PreparedPictures::Work() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return !jobs.empty() || stopping; });
        if (stopping)
            return;
        Job job = std::move(jobs.front());
        jobs.pop_front();
        // Set before the lock is released, so WaitUntilIdle does not find the queue empty and busy
        // false while a job is in hand.
        busy = true;
        lock.unlock();
        Run(job);
        lock.lock();
        busy = false;
        idle.notify_all();
    }
}

void PreparedPictures::Run(const Job& job) {
    const QVector<QImage> images = job.table ? PLumoJsonConverter::PicturesToEncode(*job.table)
                                             : PLumoJsonConverter::PicturesToEncode(*job.header);
    quint64 startedIn = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        startedIn = generation;
    }
    // The keys this state holds a count for, so a picture shown twice in it is counted once.
    QSet<qint64> shown;
    for (const QImage& image : images) {
        if (stopping)
            return;
        const qint64 key = image.cacheKey();
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (generation != startedIn)
                return;
            const auto kept = texts.find(key);
            if (kept != texts.end()) {
                if (!shown.contains(key)) {
                    ++kept->owners;
                    shown.insert(key);
                }
                continue;
            }
            // Skips rather than stops, since a later picture may be kept already and still needs
            // this owner's count.
            if (bytes > budgetBytes)
                continue;
        }
        // Short of memory the picture is left to the save.
        QByteArray text;
        // An exception leaving the thread's function would call std::terminate.
        try {
            const QByteArray png = LayerPicturePng(image);
            if (!png.isEmpty())
                text = png.toBase64();
        } catch (...) {
        }
        const std::lock_guard<std::mutex> lock(mutex);
        if (generation != startedIn)
            return;
        if (text.isEmpty() || texts.contains(key))
            continue;
        texts.insert(key, {text, 1});
        shown.insert(key);
        bytes += text.size();
    }
    const std::lock_guard<std::mutex> lock(mutex);
    if (generation != startedIn)
        return;
    // The old counts go after the new ones are taken: a picture in both states runs from 1 to 2
    // and back to 1 and keeps its text, while one only in the old state drops to 0 and is erased.
    for (const qint64 key : picturesOfOwner.value(job.owner)) {
        const auto kept = texts.find(key);
        if (kept != texts.end() && --kept->owners <= 0) {
            bytes -= kept->text.size();
            texts.erase(kept);
        }
    }
    picturesOfOwner.insert(job.owner, shown);
}

} // namespace vask
