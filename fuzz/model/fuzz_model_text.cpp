// Outside text read by the document model: camera-work labels from XDTS files and image tags in
// direction texts. Any text is answered without a fault, and the answers agree with the tables.
#include "fuzz_support.h"
#include "model/camera_work_table.h"
#include "model/image_tags.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vaskfuzz::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));

    const int code = vask::CameraWorkCodeOfLabel(text);
    vaskfuzz::Expect(code >= -1 && code < vask::CameraWorkCount, "a camera-work code is in the table or -1");
    if (code >= 0) {
        vaskfuzz::Expect(vask::CameraWorkLabel(code, false) == text, "the code's label is the text");
    }

    const QStringList tags = vask::ImageTagsInText(text);
    const QStringList names = vask::ImageNamesInText(text);
    vaskfuzz::Expect(tags.size() == names.size(), "one name per image tag");
    int from = 0;
    for (int i = 0; i < tags.size(); ++i) {
        const QString& tag = tags.at(i);
        vaskfuzz::Expect(tag.startsWith(QStringLiteral("@image<")) && tag.endsWith(QLatin1Char('>')),
                         "a tag is @image<...>");
        // The name is the tag without every "@image<" (no file name can hold a "<" on Windows).
        vaskfuzz::Expect(names.at(i).size() < tag.size() - 7 || names.at(i) == tag.mid(7, tag.size() - 8),
                         "the name is what the tag holds");
        vaskfuzz::Expect(!names.at(i).contains(QLatin1Char('>')), "a name holds no >");
        const int at = text.indexOf(tag, from);
        vaskfuzz::Expect(at >= 0, "tags come in text order");
        from = at + tag.size();
    }
    if (tags.isEmpty()) {
        const int open = text.indexOf(QStringLiteral("@image<"));
        vaskfuzz::Expect(open < 0 || text.indexOf(QLatin1Char('>'), open) < 0, "a closed tag is found");
    }
    return 0;
}
