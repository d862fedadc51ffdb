#pragma once

// What the page-drawer tests share: the settings and texts the drawer reads (registered here as the
// application registers them), a fresh document with one time table, a recorder of finished pages
// on NextPageSignal, the page geometry worked out from the sheet's layout rules, and pixel probes.

#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "model/time_sheet_settings.h"
#include "output/normal_print_drawer.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QVariant>
#include <QtTest>

#include <array>
#include <cmath>
#include <functional>

namespace printtest {

using application::NormalPrintDrawer;

constexpr int PageWidth = 1091;
constexpr int PageHeight = 1556;

// --- Settings and texts ---------------------------------------------------------------------------

// The settings the drawer reads, with the defaults the application registers, under a fresh
// application name so no app.ini is found.
inline void InitPreferences(const QString& appName) {
    QMap<QString, vask::PrefEntry> settings;
    vask::RegisterTimeSheetSettings(settings);
    // spelling is stored in app.ini
    settings.insert(QStringLiteral("AppBackgoundColor"), {vask::DefaultBackgroundColor, QMetaType::QColor, true});
    settings.insert(QStringLiteral("AppPageCntType"), {2, QMetaType::Int, true});
    const QString logoKey = QStringLiteral("LatestPathLogo");
    vask::PPrefInfo::Instance().Init(appName, {{logoKey, QString()}, {QStringLiteral("LatestPathLumo"), QString()}},
                                     {{logoKey, QStringLiteral("/nonexistent-resources/logo.png")}},
                                     QStringLiteral("LatestPathLumo"), {}, {}, settings);
}

// The application texts the drawer shows, in the application's wording.
inline void InitTexts() {
    vask::TextCatalogue& catalogue = vask::TextCatalogue::Instance();
    vask::RegisterSymbolTexts(catalogue);
    // clang-format off
    const char* const rows[][3] = {
        {"CreatingPrintData",   "印刷データ作成中",                              "Creating print data"},
        {"HeaderTitleSubtitle", "話\u3000\u3000数\u3000／\u3000サブタイトル",   "Episode number / Subtitle"},
        {"HeaderTitleScene",    "シ\u3000ー\u3000ン",                           "Scene"},
        {"HeaderTitleCut",      "カ\u3000ッ\u3000ト",                           "Cut"},
        {"HeaderTitleSeconds",  "秒         数",                                 "Seconds"},
        {"HeaderTitleOperator", "作業者",                                        "Assigned Staff"},
        {"HeaderTitleSheet",    "シート",                                        "Sheet"},
        {"HeaderTitleMai",      "枚",                                            "total"},
        {"HeaderTitleMaiME",    "枚目",                                          "this sheet"},
        {"HeaderTitleHyphen",   "-",                                             "-"},
        {"HeaderTitlePlus",     "+",                                             "+"},
        {"HeaderTitleSlash",    "／",                                            "/"},
        {"PrintDirectionLinesLeftOut", "…（以下%1行省略）",                     "... (%1 more lines not printed)"},
    };
    // clang-format on
    for (const auto& row : rows)
        catalogue.Add(QString::fromUtf8(row[0]), QString::fromUtf8(row[1]), QString::fromUtf8(row[2]));
    catalogue.SetLanguage(vask::TextCatalogue::English);
}

// Sets a setting for the length of a scope and puts the former value back.
class ScopedSetting {
public:
    ScopedSetting(const QString& key, const QVariant& value)
        : key(key)
        , previous(Current(key, value)) {
        vask::PPrefInfo::Instance().SetValue(key, value);
    }
    ~ScopedSetting() { vask::PPrefInfo::Instance().SetValue(key, previous); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    static QVariant Current(const QString& key, const QVariant& like) {
        const vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
        switch (like.userType()) {
        case QMetaType::QColor:
            return prefs.ColorValue(key);
        case QMetaType::QVariantList:
            return prefs.ListValue(key);
        case QMetaType::Bool:
            return prefs.BoolValue(key);
        default:
            return prefs.IntValue(key);
        }
    }

    QString key;
    QVariant previous;
};

// --- Document -------------------------------------------------------------------------------------

// The process's document with one time table of the given length, current; reset when the scope
// ends.
class PrintTable {
public:
    explicit PrintTable(int frames, int head = 24, int foot = 24) {
        application::DocumentHolder::ResetDocument();
        Doc().AddTimeTable(QStringLiteral("t"), 0, -1, head, foot, false);
        Doc().SetCurrentTimeTableIndex(0);
        Doc().SetDuration(frames / vask::FramesPerSecond, frames % vask::FramesPerSecond);
        this->head = head;
    }
    ~PrintTable() { application::DocumentHolder::ResetDocument(); }
    PrintTable(const PrintTable&) = delete;
    PrintTable& operator=(const PrintTable&) = delete;

    static vask::LumoDocument& Doc() { return *application::CurrentDocument(); }
    // Cells by field, track and frame of the cut (frame 1 is the first after the head dummy).
    void Set(int field, int track, int frame, const QString& text, int id = 0, int entry = 0, int valueIndex = 0,
             int fontColorId = 0) const {
        Doc().SetCellValue(field, track, 0, head + frame - 1, entry, valueIndex, text, id, fontColorId);
    }
    void Attention(int field, int track, int frame) const {
        Doc().SetAttention(field, track, 0, head + frame - 1, 0, true);
    }
    // Tracks up to the count, appended at the end of the field.
    void Tracks(int field, int count) const {
        while (Doc().TrackCount(field) < count)
            Doc().InsertTrack(field, Doc().TrackCount(field), false, false);
    }
    int Row(int frame) const { return head + frame - 1; }

    int head = 24;
};

// A memo whose first layer is an opaque block of the size.
inline vask::PLumoMemoInfo BlockMemo(int width, int height, const QColor& colour = QColor(0, 0, 255)) {
    vask::PLumoMemoInfo memo;
    QImage layer(width, height, vask::PLumoMemoInfo::Layer::Format);
    layer.fill(colour);
    memo.layers.append({layer, true, 100});
    return memo;
}

// A sheet that shows every kind of printed element: drawings with holds and key numbers, a repeat,
// a null cell, dialogue, camera works and a camera text, attention marks, a memo, a cell-replace
// mark, book texts, direction text and a white board.
inline void FillSample(const PrintTable& table) {
    vask::LumoDocument& document = PrintTable::Doc();
    document.SetEpisode(QStringLiteral("EP12 Sample"));
    document.SetScene(QStringLiteral("3"));
    document.SetCut(QStringLiteral("45"));
    document.SetOperatorName(QStringLiteral("Operator"));
    document.SetDirection(QStringLiteral("* Slow pan to the right\n* Hold on the last drawing"));
    for (int frame = 1; frame <= 60; frame += 3)
        table.Set(vask::ActionFieldId, 0, frame, QString::number(frame / 3 + 1));
    table.Set(vask::ActionFieldId, 1, 1, QStringLiteral("1"));
    table.Set(vask::ActionFieldId, 1, 8, vask::Tick1Token);
    table.Set(vask::ActionFieldId, 1, 12, vask::NullCellToken);
    for (int frame = 20; frame <= 26; ++frame)
        table.Set(vask::ActionFieldId, 1, frame, vask::HyphenToken, 1, 1);
    table.Set(vask::ActionFieldId, 2, 30, QStringLiteral("long1"), 0, 0, 0, 3);
    table.Set(vask::CellFieldId, 0, 1, QStringLiteral("1"));
    table.Set(vask::CellFieldId, 0, 10, vask::NullCellToken);
    table.Set(vask::CellFieldId, 1, 4, QStringLiteral("3"));
    table.Set(vask::SoundFieldId, 0, 5, QStringLiteral("A"));
    table.Set(vask::SoundFieldId, 0, 5, QStringLiteral("Hello"), 0, 0, 1);
    for (int frame = 6; frame <= 12; ++frame)
        table.Set(vask::SoundFieldId, 0, frame, vask::HyphenToken);
    table.Set(vask::CameraFieldId, 0, 1, QStringLiteral("1"));
    for (int frame = 2; frame <= 12; ++frame)
        table.Set(vask::CameraFieldId, 0, frame, vask::HyphenToken);
    table.Set(vask::CameraFieldId, 0, 20, QStringLiteral("12"));
    for (int frame = 21; frame <= 30; ++frame)
        table.Set(vask::CameraFieldId, 0, frame, vask::HyphenToken);
    table.Set(vask::CameraFieldId, 1, 3, QStringLiteral("PAN"), 1);
    for (int frame = 4; frame <= 9; ++frame)
        table.Set(vask::CameraFieldId, 1, frame, vask::HyphenToken, 1);
    table.Attention(vask::ActionFieldId, 3, 15);
    document.SetCellMemo(vask::ActionFieldId, 4, 0, table.Row(40), 0, BlockMemo(50, 20, QColor(0, 120, 255, 160)));
    document.SetCellReplaceFrame(vask::CellFieldId, 2, table.Row(18));
    document.SetBookTexts(vask::ActionFieldId, 0, {QStringLiteral("BG")});
    document.SetBookTexts(vask::ActionFieldId, 2, {QStringLiteral("BOOK 1"), QStringLiteral("BOOK 2")});
    document.SetWhiteBoardMemo(BlockMemo(300, 200, QColor(255, 200, 0)));
}

// --- Geometry ---------------------------------------------------------------------------------------

inline int Truncated(float value) {
    return static_cast<int>(value);
}

// The page's positions as the sheet's layout rules give them for scale s, truncated after every
// product.
struct Geometry {
    explicit Geometry(float s)
        : s(s)
        , g(0.8f * s) {
        margin = Truncated(10 * s);
        pageWidth = Truncated(PageWidth * s);
        pageHeight = Truncated(PageHeight * s);
        contentRight = pageWidth - margin;
        contentBottom = pageHeight - margin;
        rowHeight = Truncated(15 * g);
        const int baseWidths[6] = {45, 23, 27, 30, 45, 80};
        for (int f = 0; f < 6; ++f)
            columnWidth[f] = Truncated(static_cast<float>(baseWidths[f]) * g);
        headingRow = Truncated(15 * g);
        headingBlock = 2 * headingRow;
        const int boxWidths[11] = {278, 78, 20, 78, 54, 20, 54, 186, 70, 20, 70};
        headerX[0] = Truncated(10 * s);
        for (int i = 0; i < 11; ++i)
            headerX[i + 1] = Truncated(static_cast<float>(headerX[i]) + static_cast<float>(boxWidths[i]) * s);
        headerY[0] = Truncated(10 * s);
        headerY[1] = Truncated(static_cast<float>(headerY[0]) + 16 * s);
        headerY[2] = Truncated(57 * s + static_cast<float>(headerY[1]));
        headerY[3] = Truncated(static_cast<float>(headerY[2]) + 16 * s);
        textGap = Truncated(10 * s);
        bookPitch = Truncated(19 * s);
    }

    // The header font of the direction text, at the sheet's own size: the text is laid out in it and
    // drawn scaled up by s.
    QFont HeaderFont() const {
        QFont font(QStringLiteral("monospace"));
        font.setStyleHint(QFont::TypeWriter, QFont::PreferDevice);
        font.setPixelSize(15);
        font.setWeight(QFont::Bold);
        return font;
    }
    // The rows a page keeps below the header block: a second in the normal layout, the block of three
    // seconds in the compact ones.
    static constexpr int NormalRowsBelowHeader = 24;
    static constexpr int CompactRowsBelowHeader = 72;

    // One line of the direction text as it is drawn, in pixels of the page.
    double DirectionLineSpacing() const { return QFontMetricsF(HeaderFont()).lineSpacing() * s; }
    // The height of so many lines of it.
    int DirectionTextHeight(int lines) const { return static_cast<int>(std::ceil(lines * DirectionLineSpacing())); }
    // The bottom of the header block for a direction text of so many lines and a header memo
    // whose lowest drawn row is memoRows (0 for none), at most HeaderLimit.
    int HeaderBottom(int lines = 1, int memoRows = 0, int rowsBelow = NormalRowsBelowHeader) const {
        int height = std::max(DirectionTextHeight(lines) + Truncated(5 * s), Truncated(100 * s));
        if (memoRows > 0)
            height = std::max(height, Truncated(static_cast<float>(memoRows) * s) + Truncated(5 * s));
        return std::min(headerY[3] + height, HeaderLimit(rowsBelow));
    }
    // How far down the header block of a page may reach: the headings and so many rows still fit
    // below it.
    int HeaderLimit(int rowsBelow = NormalRowsBelowHeader) const {
        return contentBottom - textGap - headingBlock - rowsBelow * rowHeight;
    }
    // The most lines of direction text whose block still ends inside that limit; a block cut at the
    // limit shows as many, since the block is measured at the spacing the lines are drawn at.
    int MostWholeLines(int rowsBelow = NormalRowsBelowHeader) const {
        return static_cast<int>((HeaderLimit(rowsBelow) - headerY[3] - Truncated(5 * s)) / DirectionLineSpacing());
    }
    int MostLinesShown(int rowsBelow = NormalRowsBelowHeader) const { return MostWholeLines(rowsBelow); }
    int GridTop(int headerBottom) const { return headerBottom + textGap; }
    // x of the column of a field's track when every field holds the given track counts.
    int ColumnX(const std::array<int, 6>& tracks, int field, int track) const {
        int x = margin;
        for (int f = 0; f < field; ++f)
            x += tracks[f] * columnWidth[f];
        return x + track * columnWidth[field];
    }
    int ClosingX(const std::array<int, 6>& tracks) const { return ColumnX(tracks, 5, tracks[5]); }

    float s;
    float g;
    int margin = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    int contentRight = 0;
    int contentBottom = 0;
    int rowHeight = 0;
    std::array<int, 6> columnWidth{};
    int headingRow = 0;
    int headingBlock = 0;
    std::array<int, 12> headerX{};
    std::array<int, 4> headerY{};
    int textGap = 0;
    int bookPitch = 0;
};

// The track counts of a new time table.
inline std::array<int, 6> DefaultTracks() {
    return {{7, 1, 1, 2, 7, 2}};
}

// --- Recording pages ----------------------------------------------------------------------------------

// Keeps each finished page as the printer would get it: on every page announcement but the first,
// the canvas holds the page just finished; it is copied (or handed to the probe) and cleared, as a
// page image is.
class PageRecorder {
public:
    PageRecorder(const QSize& size, int drawType)
        : canvas(size, QImage::Format_ARGB32_Premultiplied)
        , clearColour(drawType == NormalPrintDrawer::FullPage || drawType == NormalPrintDrawer::BackgroundLayer
                          ? QColor(Qt::white)
                          : QColor(Qt::transparent)) {
        canvas.fill(clearColour);
    }

    // Runs the drawer on the canvas and records every page.
    void Print(NormalPrintDrawer& drawer, int timeTableIndex, int drawType) {
        const QMetaObject::Connection connection =
            QObject::connect(&drawer, &NormalPrintDrawer::NextPageSignal, [this](QPainter& painter, bool firstPage) {
                firstFlags.append(firstPage);
                if (firstFlags.size() > 1)
                    Finish();
                painter.save();
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.fillRect(canvas.rect(), clearColour);
                painter.restore();
            });
        QPainter painter(&canvas);
        drawer.Print(&painter, timeTableIndex, 0, drawType);
        painter.end();
        QObject::disconnect(connection);
        Finish();
    }

    QImage canvas;
    QColor clearColour;
    QList<QImage> pages;
    QList<bool> firstFlags;
    // When set, pages are handed to it instead of being kept.
    std::function<void(const QImage&)> probe;

private:
    void Finish() {
        if (probe)
            probe(canvas);
        else
            pages.append(canvas.copy());
    }
};

// Prints the current time table of a fresh drawer at the scale onto a page-sized canvas.
inline QList<QImage> PrintPages(float scale, int drawType, QSize canvas = QSize(), QList<bool>* flags = nullptr) {
    const Geometry geometry(scale);
    if (!canvas.isValid())
        canvas = QSize(geometry.pageWidth, geometry.pageHeight);
    PageRecorder recorder(canvas, drawType);
    NormalPrintDrawer drawer(PageWidth, PageHeight, scale, nullptr);
    recorder.Print(drawer, application::CurrentDocument()->CurrentTimeTableIndex(), drawType);
    if (flags != nullptr)
        *flags = recorder.firstFlags;
    return recorder.pages;
}

// --- Pixels ---------------------------------------------------------------------------------------------

inline QColor Pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

inline bool Near(const QColor& a, const QColor& b, int tolerance = 2) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

// A colour painted over an opaque ground.
inline QColor Over(const QColor& ground, const QColor& fill) {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    QPainter painter(&image);
    painter.fillRect(0, 0, 1, 1, fill);
    painter.end();
    return image.pixelColor(0, 0);
}

// The page ground of a full page.
inline QColor PageGround() {
    QColor ground = vask::DefaultBackgroundColor;
    ground.setAlpha(255);
    return ground;
}

// A pixel that is not the ground: on a transparent page anything drawn, else a clear difference.
inline bool IsInk(const QColor& colour, const QColor& ground) {
    if (ground.alpha() == 0)
        return colour.alpha() > 0;
    return std::abs(colour.red() - ground.red()) + std::abs(colour.green() - ground.green()) +
               std::abs(colour.blue() - ground.blue()) >
           60;
}

// The bounding box of ink inside the rectangle (empty when none).
inline QRect InkBounds(const QImage& image, const QRect& area, const QColor& ground) {
    QRect bounds;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (IsInk(image.pixelColor(x, y), ground))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

inline int InkCount(const QImage& image, const QRect& area, const QColor& ground) {
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            count += IsInk(image.pixelColor(x, y), ground) ? 1 : 0;
    }
    return count;
}

inline bool HasInk(const QImage& image, const QRect& area, const QColor& ground) {
    return !InkBounds(image, area, ground).isEmpty();
}

// The text's ink width in the font, for telling one-character labels from longer ones.
inline int TextWidth(const QFont& font, const QString& text) {
    return QFontMetrics(font).boundingRect(text).width();
}

inline QFont DefaultFontAt(int pixelSize) {
    QFont font;
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace printtest
