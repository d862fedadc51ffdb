#pragma once

#include "layer_picture_png.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vask {

class PreparedPictures;

// The memo pictures a save writes, encoded on worker threads while the writer goes on with the
// text: the writer takes each picture as it meets it, waits only for one a worker is still
// encoding, and encodes itself one that no worker has begun. Each picture is encoded alone,
// whichever thread does it, so a save writes the same file as one that encodes them in order. The
// images are only read (QImage is reentrant and its sharing atomic); whoever drew on a shared one
// meanwhile would detach it first.
class PictureEncodingQueue {
public:
    using Encoder = QByteArray (*)(const QImage&);

    // `images` in the order the writer will meet them; one met again (by cache key) is encoded once.
    // `encoder` is called on several threads at once. With `prepared`, a picture encoded ahead of
    // the save is taken from there.
    explicit PictureEncodingQueue(const QVector<QImage>& images, Encoder encoder = &LayerPicturePng,
                                  PreparedPictures* prepared = nullptr);
    // Waits for the pictures the workers are encoding; the others are left.
    ~PictureEncodingQueue();
    PictureEncodingQueue(const PictureEncodingQueue&) = delete;
    PictureEncodingQueue& operator=(const PictureEncodingQueue&) = delete;

    // The PNG of `image` in base64, as the file holds it; encoded here if it was not queued. Empty
    // when it could not be encoded, which Failed() then reports. Called by one thread, the writer's.
    QByteArray Take(const QImage& image);

    // A picture the text will hold in place of the number returned, written by Base64Of once the
    // text around it is laid out: its base64 never goes through the JSON tree. Writer's thread only.
    int StandIn(const QImage& image);
    // The same for a picture whose PNG is at hand.
    int StandIn(const QByteArray& png);
    // The base64 of the picture behind a stand-in, as Take gives it; empty for an unknown number.
    QByteArray Base64Of(int standIn);
    int StandInCount() const { return standIns.size(); }
    // Whether a picture taken had no encoding.
    bool Failed() const { return failed; }

private:
    enum State { Waiting, Encoding, Encoded };
    struct Slot {
        QImage image;
        QByteArray text;
        std::atomic<int> state{Waiting};
    };
    // One of: a queued picture's slot, an image not queued, the PNG of a picture.
    struct StandInPicture {
        QImage image;
        QByteArray png;
        int slot = -1;
    };

    void Work();
    // Take for the picture in slot `index`.
    QByteArray TakeSlot(int index);
    // The picture's text, empty when it could not be encoded.
    QByteArray TextOf(const QImage& image) const;

    const Encoder encoder;
    PreparedPictures* const prepared;
    std::unique_ptr<Slot[]> pictures;
    int count = 0;
    QHash<qint64, int> slotOfKey;
    std::atomic<int> next{0};
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::condition_variable encoded;
    std::vector<std::thread> workers;
    QVector<StandInPicture> standIns;
    bool failed = false;
};

} // namespace vask
