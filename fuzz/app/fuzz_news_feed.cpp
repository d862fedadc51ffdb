// Any bytes as the news feed's body, whole and cut into pieces: the parser never faults on a body or
// on any piece of it read as a document of its own, and a body cut off where a transfer could end
// reads as far as it goes: accepted whenever the whole body is, with texts that begin the whole
// body's texts.
#include "app/rss.h"
#include "fuzz_support.h"

#include <algorithm>

namespace {

bool Begins(const QString& part, const QString& whole) {
    return whole.startsWith(part);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vaskfuzz::InitProcess();
    // The parser warns of every malformed body; the run would print little else.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first four bytes cut the body into pieces (each byte a share of 255 of the body, in order
    // of their size); the rest is the body.
    if (size < 4) {
        return 0;
    }
    const QByteArray body(reinterpret_cast<const char*>(data + 4), int(size - 4));
    application::NewsItem whole;
    const bool wholeRead = application::ParseNewsFeed(body, whole);
    application::IsOpenableNewsLink(whole.link);

    QVector<int> cuts;
    for (int i = 0; i < 4; ++i) {
        cuts.append(int(qint64(body.size()) * data[i] / 255));
    }
    std::sort(cuts.begin(), cuts.end());
    int from = 0;
    for (const int cut : cuts) {
        application::NewsItem piece;
        application::ParseNewsFeed(body.mid(from, cut - from), piece);
        from = cut;

        application::NewsItem cutOff;
        const bool cutOffRead = application::ParseNewsFeed(body.left(cut), cutOff);
        if (!wholeRead) {
            continue;
        }
        vaskfuzz::Expect(cutOffRead, "a body cut off is read when the whole body is");
        // The link starts again at each item, so only the texts are compared.
        vaskfuzz::Expect(Begins(cutOff.text, whole.text) && Begins(cutOff.linkText, whole.linkText) &&
                             Begins(cutOff.publicationDate, whole.publicationDate),
                         "a body cut off reads the beginning of the whole body's texts");
    }
    return 0;
}
