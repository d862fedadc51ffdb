// Any text as the header memo pasted from the clipboard: the reader never faults, a text that is no
// header memo, holds no readable picture or one larger than a header memo leaves the memo as it
// was, a memo that was read is no larger than a header memo and lies no further off than a grid
// reaches, and it copies back as clipboard text that reads the same.
#include "fuzz_support.h"
#include "header/header_memo_text.h"
#include "model/lumo_constants.h"
#include "model/plumo_memo_info.h"

namespace {

// Only what a memo keeps of its pictures: a later read may hold different bytes for the same pixels.
QString MemoShape(const vask::PLumoMemoInfo& memo) {
    QString shape = QStringLiteral("%1,%2,%3:").arg(memo.offsetX).arg(memo.offsetY).arg(memo.color);
    for (const auto& layer : memo.layers) {
        shape += QStringLiteral("%1x%2;").arg(layer.Pixmap().width()).arg(layer.Pixmap().height());
    }
    return shape;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vaskfuzz::InitProcess(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte says whether the marker line goes before the rest (most clipboard texts that
    // reach the reader have it); the rest is the text.
    if (size < 1) {
        return 0;
    }
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
    if (data[0] & 1) {
        text.prepend(vask::HeaderMemoCopyMarker + QLatin1Char('\n'));
    }
    vask::PLumoMemoInfo memo;
    memo.offsetX = 7;
    memo.layers.append(vask::PLumoMemoInfo::Layer{QImage(3, 2, QImage::Format_ARGB32_Premultiplied), true, 100});
    const QString before = MemoShape(memo);
    using Result = application::TimeTablePasteData::MemoResult;
    const bool read = application::HeaderMemoFromClipboardText(text, memo) == Result::Read;
    vaskfuzz::Expect(read || MemoShape(memo) == before, "a text that is not read leaves the memo alone");
    vaskfuzz::Expect(!read || application::IsHeaderMemoClipboardText(text), "only a header memo text is read");
    if (!read) {
        return 0;
    }
    vaskfuzz::Expect(memo.layers.size() == 1, "a read memo has one picture");
    const QSize largest = vask::PLumoJsonConverter::LargestPicture(vask::PLumoJsonConverter::MemoKind::HeaderMemo);
    const QSize picture = memo.layers.first().Size();
    vaskfuzz::Expect(picture.width() <= largest.width() && picture.height() <= largest.height(),
                     "a read picture is no larger than a header memo");
    vaskfuzz::Expect(qAbs(memo.offsetX) <= vask::MaxMemoOffset && qAbs(memo.offsetY) <= vask::MaxMemoOffset,
                     "a read memo lies no further off than a grid reaches");
    vask::PLumoMemoInfo again;
    vaskfuzz::Expect(application::HeaderMemoFromClipboardText(application::HeaderMemoClipboardText(memo), again) ==
                         Result::Read,
                     "a read memo copies back");
    vaskfuzz::Expect(MemoShape(again) == MemoShape(memo), "a read memo copies back the same");
    return 0;
}
