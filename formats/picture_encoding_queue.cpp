#include "picture_encoding_queue.h"

#include "prepared_pictures.h"

#include <QThread>

#include <algorithm>
#include <system_error>
#include <utility>

namespace vask {

namespace {

// A small picture takes tens of microseconds: a worker pays off for a few dozen of them.
constexpr int PicturesPerWorker = 64;

} // namespace

PictureEncodingQueue::PictureEncodingQueue(const QVector<QImage>& images, Encoder encoder, PreparedPictures* prepared)
    : encoder(encoder)
    , prepared(prepared)
    , pictures(new Slot[size_t(images.size())]) {
    slotOfKey.reserve(images.size());
    int toEncode = 0;
    for (const QImage& image : images) {
        const int known = slotOfKey.size();
        int& slot = slotOfKey[image.cacheKey()];
        if (slotOfKey.size() == known)
            continue;
        slot = count;
        Slot& picture = pictures[size_t(count++)];
        if (prepared != nullptr)
            picture.text = prepared->Text(image);
        // Only a picture still to encode keeps its image: every image of a large project, let go
        // long after it was last read, cost the writer a wait on memory each.
        if (picture.text.isEmpty()) {
            picture.image = image;
            ++toEncode;
        } else {
            picture.state = Encoded;
        }
    }
    // The writer's thread encodes too, whatever no worker has begun when it gets there.
    const int workerCount = std::min(QThread::idealThreadCount() - 1, toEncode / PicturesPerWorker);
    workers.reserve(size_t(std::max(workerCount, 0)));
    try {
        for (int i = 0; i < workerCount; ++i)
            workers.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // No more threads to be had: those started and the writer share the pictures.
    }
}

PictureEncodingQueue::~PictureEncodingQueue() {
    stopping = true;
    for (std::thread& worker : workers)
        worker.join();
}

QByteArray PictureEncodingQueue::TextOf(const QImage& image) const {
    // Turned into base64 here too: it takes the writer about as long as the encoding takes a worker.
    try {
        const QByteArray png = encoder(image);
        return png.isEmpty() ? QByteArray() : png.toBase64();
    } catch (...) {
        // No exception may leave a worker; an empty text is a failed picture.
        return QByteArray();
    }
}

void PictureEncodingQueue::Work() {
    for (int i = next++; i < count && !stopping; i = next++) {
        Slot& slot = pictures[size_t(i)];
        int waiting = Waiting;
        if (!slot.state.compare_exchange_strong(waiting, Encoding))
            continue;
        slot.text = TextOf(slot.image);
        {
            // Under the lock, so that a writer about to wait for this picture cannot miss the news.
            const std::lock_guard<std::mutex> lock(mutex);
            slot.state = Encoded;
        }
        encoded.notify_all();
    }
}

QByteArray PictureEncodingQueue::Take(const QImage& image) {
    const auto found = slotOfKey.constFind(image.cacheKey());
    if (found == slotOfKey.constEnd()) {
        const QByteArray kept = prepared != nullptr ? prepared->Text(image) : QByteArray();
        const QByteArray text = kept.isEmpty() ? TextOf(image) : kept;
        failed = failed || text.isEmpty();
        return text;
    }
    return TakeSlot(found.value());
}

QByteArray PictureEncodingQueue::TakeSlot(int index) {
    Slot& slot = pictures[size_t(index)];
    int state = Waiting;
    if (slot.state.compare_exchange_strong(state, Encoding)) {
        slot.text = TextOf(slot.image);
        slot.state = Encoded;
    } else if (state == Encoding) {
        std::unique_lock<std::mutex> lock(mutex);
        encoded.wait(lock, [&slot] { return slot.state == Encoded; });
    }
    // A picture a worker could not encode (short of memory then) is tried once more here.
    if (slot.text.isEmpty())
        slot.text = TextOf(slot.image);
    failed = failed || slot.text.isEmpty();
    return slot.text;
}

int PictureEncodingQueue::StandIn(const QImage& image) {
    // A queued picture is known by its slot, so no image is held for it.
    const auto found = slotOfKey.constFind(image.cacheKey());
    if (found != slotOfKey.constEnd())
        standIns.append({QImage(), QByteArray(), found.value()});
    else
        standIns.append({image, QByteArray(), -1});
    return standIns.size() - 1;
}

int PictureEncodingQueue::StandIn(const QByteArray& png) {
    standIns.append({QImage(), png, -1});
    return standIns.size() - 1;
}

QByteArray PictureEncodingQueue::Base64Of(int standIn) {
    if (standIn < 0 || standIn >= standIns.size()) {
        failed = true;
        return QByteArray();
    }
    const StandInPicture& picture = standIns.at(standIn);
    if (picture.slot >= 0)
        return TakeSlot(picture.slot);
    if (picture.image.isNull()) {
        QByteArray text;
        try {
            text = picture.png.toBase64();
        } catch (...) {
            // Short of memory, as for an encoding.
        }
        failed = failed || text.isEmpty();
        return text;
    }
    return Take(picture.image);
}

} // namespace vask
