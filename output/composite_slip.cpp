/*
 * Draws a paper form: a ruled table whose rows read parent + child = result, with a title above
 * and a memo box below. The constructor turns the origin and scale into column and row edges once,
 * each derived from the one before. Draw then only reads these edges, so one object can be drawn
 * repeatedly and in different languages.
 */
#include "output/composite_slip.h"

#include "core/text/text_catalogue.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace application {

namespace {

// A scaled length, truncated toward zero.
int Scaled(float scale, float length) {
    return static_cast<int>(scale * length);
}

// An int plus a scaled length, summed in float and then truncated.
int Offset(int base, float scale, float length) {
    // Truncating the sum differs from adding a truncated length when the base is negative: -10 +
    // 0.5 * 5 gives -7, not -8.
    return static_cast<int>(static_cast<float>(base) + scale * length);
}

// Pixel sizes keep the text in step with the scaled lines. Qt rejects a pixel size of 0, which a
// small scale can produce (0.05 * 12 truncates to 0), hence the minimum of 1.
QFont FormFont(int pixelSize, int weight) {
    QFont font(QApplication::font().family());
    font.setPixelSize(std::max(1, pixelSize));
    font.setWeight(weight);
    return font;
}

// The square cap extends each line by half its width, which closes the corners where separate
// lines meet.
QPen FormPen(float width) {
    return QPen(QBrush(Qt::black), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

// Members are initialised in their declaration order, so the class must declare each edge after
// those it is computed from. At scale 1 and origin 0 the columns lie at 90, 170, 200, 360, 390 and
// 500.
CompositeSlip::CompositeSlip(int originX, int originY, float scale)
    : scale(scale)
    , parentWidth(Scaled(scale, 80))
    , plusWidth(Scaled(scale, 30))
    , childWidth(Scaled(scale, 160))
    , equalWidth(Scaled(scale, 30))
    , inBetweenWidth(Scaled(scale, 110))
    , originX(originX)
    , x0(Offset(originX, scale, 90))
    , x1(x0 + parentWidth)
    , x2(x1 + plusWidth)
    , x3(x2 + childWidth)
    , x4(x3 + equalWidth)
    , x5(x4 + inBetweenWidth)
    , formRight(Offset(x5, scale, 90))
    , captionHeight(Scaled(scale, 27))
    , captionGap(Scaled(scale, 3))
    , rowHeight(Scaled(scale, 30))
    , originY(originY)
    , y0(Offset(originY, scale, 60))
    , y1(y0 + captionHeight)
    , y2(y1 + captionGap)
    , y3(y2 + RowCount * rowHeight)
    , y4(Offset(y3, scale, 10))
    , y5(Offset(y4, scale, 124))
    , formBottom(Offset(y5, scale, 10)) {}

CompositeSlip::~CompositeSlip() = default;

int CompositeSlip::MemoLeft() const {
    return Offset(originX, scale, 24);
}

int CompositeSlip::MemoRight() const {
    return Offset(MemoLeft(), scale, 360);
}

// The language is chosen per call and narrowed to 8 bits, so it must lie within 0 to 255.
void CompositeSlip::Draw(QPainter* painter, int language) const {
    const vask::TextCatalogue& catalogue = vask::TextCatalogue::Instance();
    const auto text = [&](const char* key) { return catalogue.TextIn(QLatin1String(key), quint8(language)); };
    painter->save();

    painter->setPen(FormPen(2 * scale));
    // y1 and y2 are separated by captionGap, which gives a double rule under the captions; y3
    // closes the last row.
    const QList<int> rules = [this] {
        QList<int> ys = {y0, y1};
        for (int i = 0; i < RowCount; ++i)
            ys.append(y2 + i * rowHeight);
        ys.append(y3);
        return ys;
    }();
    for (int y : rules)
        painter->drawLine(x0, y, x5, y);
    painter->drawLine(x0, y0, x0, y3);
    painter->drawLine(x5, y0, x5, y3);

    painter->setPen(FormPen(scale));
    for (int x : {x1, x2, x3, x4})
        painter->drawLine(x, y0, x, y3);

    painter->setFont(FormFont(Scaled(scale, 28), QFont::Bold));
    // The title sits on the bottom of a box 55 high, leaving about 5 scaled units above the table
    // at 60.
    painter->drawText(QRect(x0, originY, x5 - x0, Scaled(scale, 55)), Qt::AlignHCenter | Qt::AlignBottom,
                      text("ConbinedCutSlipTitle"));

    painter->setFont(FormFont(Scaled(scale, 16), QFont::Bold));
    painter->drawText(QRect(x0, y0, parentWidth, captionHeight), Qt::AlignCenter, text("ConbinedCutSlipParent"));
    painter->drawText(QRect(x2, y0, childWidth, captionHeight), Qt::AlignCenter, text("ConbinedCutSlipChild"));
    painter->drawText(QRect(x4, y0, inBetweenWidth, captionHeight), Qt::AlignCenter, text("ConbinedCutSlipIb"));

    painter->setFont(FormFont(Scaled(scale, 24), QFont::Normal));
    // Only the signs are printed in the rows; the other cells stay blank.
    for (int i = 0; i < RowCount; ++i) {
        const int top = y2 + i * rowHeight;
        painter->drawText(QRect(x1, top, plusWidth, rowHeight), Qt::AlignCenter, QStringLiteral("+"));
        painter->drawText(QRect(x3, top, equalWidth, rowHeight), Qt::AlignCenter, QStringLiteral("="));
    }

    painter->setPen(FormPen(scale));
    painter->setBrush(Qt::NoBrush);
    const int xm = MemoLeft();
    painter->drawRect(QRectF(xm, y4, MemoRight() - xm, y5 - y4));
    painter->setFont(FormFont(Scaled(scale, 12), QFont::Normal));
    // The same word in both languages.
    painter->drawText(QRect(Offset(xm, scale, 5), Offset(y4, scale, 5), Scaled(scale, 100), Scaled(scale, 20)),
                      Qt::AlignLeft | Qt::AlignTop, QStringLiteral("MEMO"));
    painter->restore();
}

} // namespace application
