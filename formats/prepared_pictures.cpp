#include "prepared_pictures.h"

#include "layer_picture_png.h"
#include "plumo_json_converter.h"

#include <algorithm>
#include <utility>

namespace vask {

PreparedPictures& PreparedPictures::Instance() {
    static PreparedPictures pictures;
    return pictures;
}

PreparedPictures::PreparedPictures(qint64 budgetBytes)
    : budgetBytes(budgetBytes) {}

PreparedPictures::~PreparedPictures() {
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        jobs.clear();
    }
    wake.notify_all();
    if (worker.joinable())
        worker.join();
}

void PreparedPictures::Prepare(const void* owner, QSharedPointer<const PLumoTimeTableInfo> table) {
    Queue({owner, std::move(table), {}});
}

void PreparedPictures::Prepare(const void* owner, QSharedPointer<const PLumoHeaderInfo> header) {
    Queue({owner, {}, std::move(header)});
}

void PreparedPictures::Queue(Job job) {
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (stopping)
            return;
        const auto same = std::find_if(jobs.begin(), jobs.end(), [&job](const Job& waiting) {
            return waiting.owner == job.owner && waiting.table.isNull() == job.table.isNull();
        });
        if (same != jobs.end())
            *same = std::move(job);
        else
            jobs.push_back(std::move(job));
        if (!worker.joinable())
            worker = std::thread([this] { Work(); });
    }
    wake.notify_one();
}

QByteArray PreparedPictures::Text(const QImage& image) const {
    const std::lock_guard<std::mutex> lock(mutex);
    return texts.value(image.cacheKey());
}

void PreparedPictures::Keep(const QImage& image, const QByteArray& text) {
    const std::lock_guard<std::mutex> lock(mutex);
    KeepLocked(image, text);
}

void PreparedPictures::KeepLocked(const QImage& image, const QByteArray& text) {
    const qint64 key = image.cacheKey();
    if (text.isEmpty() || texts.contains(key))
        return;
    texts.insert(key, text);
    order.push_back(key);
    bytes += text.size();
    while (bytes > budgetBytes && !order.empty()) {
        bytes -= texts.take(order.front()).size();
        order.pop_front();
    }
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
        busy = true;
        lock.unlock();
        const QVector<QImage> images = job.table ? PLumoJsonConverter::PicturesToEncode(*job.table)
                                                 : PLumoJsonConverter::PicturesToEncode(*job.header);
        for (const QImage& image : images) {
            if (stopping)
                break;
            if (!Text(image).isEmpty())
                continue;
            // Short of memory the picture is left to the save.
            QByteArray text;
            try {
                const QByteArray png = LayerPicturePng(image);
                text = png.isEmpty() ? QByteArray() : png.toBase64();
            } catch (...) {
            }
            Keep(image, text);
        }
        lock.lock();
        busy = false;
        if (jobs.empty())
            idle.notify_all();
    }
}

} // namespace vask
