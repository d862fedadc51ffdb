#pragma once

// The program's fixed values: per-field layout tables, file and clipboard markers, symbol tokens,
// menu ids, colours, brushes, pens, fonts and page sizes.
//
// Every constant is an inline variable defined here, in dependency order. A translation unit that
// includes this header is guaranteed to see each constant constructed before any of its own
// namespace-scope objects, so a static table elsewhere may be built from these values safely.

#include <QBrush>
#include <QColor>
#include <QMap>
#include <QPen>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

namespace vask {

// Field ids of a time table. The seconds and frame-number fields have one track each and are
// drawn inside the ACTION block; nothing is typed into them.
constexpr int ActionFieldId = 0;
constexpr int SecondsFieldId = 1;
constexpr int FrameNumberFieldId = 2;
constexpr int SoundFieldId = 3;
constexpr int CellFieldId = 4;
constexpr int CameraFieldId = 5;
constexpr int FieldCount = 6;

// Entries of a cell: every field keeps its blocks (a drawing, a line of dialogue, a camera work) in
// entry 0; ACTION keeps its repeat marks in entry 1.
constexpr int BlockEntry = 0;
constexpr int RepeatMarkEntry = 1;

// What a document holds at most: time sheets (the cuts of a combined cut) and time tables on each
// sheet. Readers cut a file beyond them to them.
constexpr int MaxTimeSheets = 10;
constexpr int MaxTimeTablesPerSheet = 20;

constexpr int FramesPerSecond = 24;

// The longest cut the header editor lets a user make: 600 seconds and 23 frames. Readers of
// outside files bound what they read by it, so a damaged file cannot make the program allocate
// without bound.
constexpr int MaxTimeTableSeconds = 600;
constexpr int MaxTimeTableFrames = MaxTimeTableSeconds * FramesPerSecond + FramesPerSecond - 1;

// How far a memo may lie from its anchor cell, either way, in layer pixels: the height of the
// longest time table with a longest cut's worth of dummy frames at each end, at 15 layer pixels a
// row (the widest grid is narrower). A memo further off lies beyond every grid; readers bound
// offsets to this, so that placing a memo stays far inside the int range at any zoom.
constexpr int MaxMemoOffset = (MaxTimeTableFrames + 2 * MaxTimeTableSeconds * FramesPerSecond) * 15;

// Entry capacity of each inline of a field's tracks; elements past the field's inline count are 0.
using EntryCapacityPair = std::array<int, 2>;
// JSON "id" of a cell entry, indexed [inline][entry]; elements not used are 0.
using EntryJsonIdGrid = std::array<std::array<int, 2>, 2>;

// --- Per-field layout tables (keys exactly 0 to 5) ------------------------------------------------
// clang-format off
inline const QMap<int, int> DefaultTrackCounts = {{0, 7}, {1, 1}, {2, 1}, {3, 2}, {4, 7}, {5, 2}};
inline const QMap<int, int> MaxTrackCounts     = {{0, 100}, {1, 1}, {2, 1}, {3, 8}, {4, 100}, {5, 8}};
inline const QMap<int, int> InlineCounts       = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 1}};
inline const QMap<int, EntryCapacityPair> EntryCapacities = {
    {0, {2, 0}},
    {1, {1, 0}},
    {2, {1, 0}},
    {3, {1, 0}},
    {4, {1, 1}},
    {5, {1, 0}},
};
inline const QMap<int, EntryJsonIdGrid> EntryJsonIds = {
    {0, {{{0, 1}, {0, 0}}}},
    {1, {{{0, 0}, {0, 0}}}},
    {2, {{{0, 0}, {0, 0}}}},
    {3, {{{0, 0}, {0, 0}}}},
    {4, {{{0, 0}, {1, 0}}}},
    {5, {{{0, 0}, {0, 0}}}},
};
inline const QMap<int, int> FieldColumnWidths  = {{0, 45}, {1, 23}, {2, 27}, {3, 30}, {4, 45}, {5, 80}};
inline const int CameraColumnWidth             = FieldColumnWidths.value(CameraFieldId);
inline const QMap<int, int> FieldIdMap         = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};

inline const QBrush FieldGreyBrush{QColor(224, 224, 224, 255)};
inline const QBrush FieldBlueBrush{QColor(224, 224, 255, 255)};
inline const QBrush FieldRedBrush{QColor(255, 224, 224, 255)};
inline const QBrush FieldGreenBrush{QColor(224, 255, 224, 255)};
inline const QMap<int, QBrush> FieldBackgroundBrushMap = {
    {0, FieldGreyBrush},
    {1, FieldGreyBrush},
    {2, FieldGreyBrush},
    {3, FieldBlueBrush},
    {4, FieldRedBrush},
    {5, FieldGreenBrush},
};
// clang-format on

// Finds the (inline, entry) of a field whose JSON "id" equals jsonId, scanning inlines in order and
// within each the entries below its capacity; false when there is none.
bool FindEntryOfJsonId(int fieldId, int jsonId, int* inlineIndex, int* entry);

// --- Markers, suffixes, tokens and fixed texts ----------------------------------------------------
// clang-format off
inline const QString NativeHeaderLine        = QStringLiteral("gavoDigitalTimeSheet Save Data");
inline const QString NativeSuffix            = QStringLiteral("lumo");
inline const QString XdtsHeaderLine          = QStringLiteral("exchangeDigitalTimeSheet Save Data");
inline const QString XdtsSuffix              = QStringLiteral("xdts");
inline const QString ExchangeFileName        = QStringLiteral("animation.") + XdtsSuffix;
inline const QString RemapSuffix             = QStringLiteral("txt");
inline const QString SxfSuffix               = QStringLiteral("sxf");
inline const QString CellCopyMarker          = QStringLiteral("gavoDigitalTimeSheet Copy Data");
inline const QString TimeTableMemoCopyMarker = QStringLiteral("gavoDigitalTimeSheet TimeTableMemo Copy Data");
inline const QString HeaderMemoCopyMarker    = QStringLiteral("gavoDigitalTimeSheet HeaderMemo Copy Data");

inline const QString HyphenToken             = QStringLiteral("SYMBOL_HYPHEN");
inline const QString NullCellToken           = QStringLiteral("SYMBOL_NULL_CELL");
inline const QString RepeatEditingToken      = QStringLiteral("SYMBOL_REPEAT_EDITING");
// Empty but not null, like the value of a fresh cell.
inline const QString SpaceToken              = QStringLiteral("");
inline const QString Tick1Token              = QStringLiteral("SYMBOL_TICK_1");
inline const QString Tick2Token              = QStringLiteral("SYMBOL_TICK_2");

inline const QString ActTrackName            = QStringLiteral("ACT");
inline const QString ImageTagOpen            = QStringLiteral("@image<");
inline const QString UrlTagOpen              = QStringLiteral("@url<");
inline const QString TagClose                = QStringLiteral(">");
inline const QString SpaceText               = QStringLiteral(" ");
inline const QString RepeatText              = QStringLiteral("rep");
inline const QString NoNameText              = QStringLiteral("no name");
inline const QString ApplicationName         = QStringLiteral("GavoAnimationDigitalTimeSheet");
// The flash message of a paste that was refused (English only).
inline const QString PasteFailedText         = QStringLiteral("Paste failed.");
// Indexed by the UI language: 0 Japanese, 1 English.
inline const QStringList DirectionBullets    = {QStringLiteral("◇"), QStringLiteral("*")};
// clang-format on

// --- Menu type ids (each value is its own name; the window and language menus are the framework's) -
// clang-format off
inline const QString MenuTypeFile       = QStringLiteral("MenuTypeFile");
inline const QString MenuTypeEdit       = QStringLiteral("MenuTypeEdit");
inline const QString MenuTypeDisplay    = QStringLiteral("MenuTypeDisplay");
inline const QString MenuTypeTimesheet  = QStringLiteral("MenuTypeTimesheet");
inline const QString MenuTypeMemo       = QStringLiteral("MenuTypeMemo");
inline const QString MenuTypeTools      = QStringLiteral("MenuTypeTools");
inline const QString MenuTypeClipStudio = QStringLiteral("MenuTypeClipStudio");
inline const QString MenuTypePrint      = QStringLiteral("MenuTypePrint");
inline const QString MenuTypeHelp       = QStringLiteral("MenuTypeHelp");
// clang-format on

// --- Colours (red, green, blue, alpha) ------------------------------------------------------------
// clang-format off
// Default of the setting AppTimeTableFontColors; a cell entry's font colour id indexes the list.
inline const std::array<QColor, 6> DefaultFontColors = {
    QColor(0, 0, 0, 255),
    QColor(224, 0, 0, 255),
    QColor(32, 128, 32, 255),
    QColor(32, 32, 192, 255),
    QColor(192, 32, 192, 255),
    QColor(255, 128, 32, 255),
};
// Indexed by a time table's colour id.
inline const std::array<QColor, 8> SheetColors = {
    QColor(230, 230, 250, 128),
    QColor(211, 237, 251, 128),
    QColor(240, 255, 240, 128),
    QColor(255, 250, 205, 128),
    QColor(253, 245, 230, 128),
    QColor(255, 228, 196, 128),
    QColor(255, 228, 225, 128),
    QColor(211, 211, 211, 128),
};
// Indexed by a memo's colour index.
inline const std::array<QColor, 6> MemoBackgroundColors = {
    QColor(255, 0, 0, 16),
    QColor(0, 255, 0, 16),
    QColor(0, 0, 255, 16),
    QColor(255, 255, 0, 16),
    QColor(255, 0, 255, 16),
    QColor(0, 255, 255, 16),
};
// Default of AppBackgoundColor; that setting always keeps this alpha.
inline const QColor DefaultBackgroundColor = QColor(212, 243, 240, 128);
inline const QColor DefaultMemoPenColor    = QColor(0, 0, 0, 255);
inline const QColor TransparentColor       = QColor(0, 0, 0, 0);
inline const QColor GreyTextColor          = QColor(134, 162, 164, 255);
// clang-format on

// --- Brushes (solid) ------------------------------------------------------------------------------
// clang-format off
inline const QBrush AttentionBrush        {QColor(255, 0, 0, 128)};
inline const QBrush SelectionBrush        {QColor(51, 153, 255, 128)};
inline const QBrush DummyFrameBrush       {QColor(128, 128, 128, 128)};
inline const QBrush CameraMarkFillBrush   {QColor(96, 96, 96, 255)};
inline const QBrush CameraMarkLineBrush   {QColor(96, 96, 96, 255)};
inline const QBrush CameraMarkWhiteBrush  {QColor(255, 255, 255, 255)};
inline const QBrush NullCellBrush         {QColor(255, 255, 187, 128)};
inline const QBrush HyphenRunBrush        {QColor(255, 255, 187, 128)};
inline const QBrush RepeatEditingBrush    {QColor(136, 255, 255, 128)};
inline const QBrush CellSecondInlineBrush {QColor(204, 255, 153, 128)};
// Index 0 normally, 1 when the cell holds HyphenToken.
inline const std::array<QBrush, 2> IdOneBrushes   = {QBrush(QColor(204, 153, 127, 128)), QBrush(QColor(255, 204, 153, 128))};
// Chosen by the parity of the track index.
inline const std::array<QBrush, 2> RunHeadBrushes = {QBrush(QColor(153, 127, 204, 128)), QBrush(QColor(127, 204, 153, 128))};
inline const std::array<QBrush, 2> RunBodyBrushes = {QBrush(QColor(204, 153, 255, 128)), QBrush(QColor(153, 255, 204, 128))};
inline const QBrush HeldValueBrush        {QColor(255, 140, 0, 128)};
inline const QBrush BookLabelBrush        {QColor(65, 105, 225, 255)};
// clang-format on

// --- Pens (solid, square cap, bevel join unless stated) -------------------------------------------
// clang-format off
inline const QPen BookLinePen         {QBrush(QColor(0, 0, 0)),       2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin};
inline const QPen BookTextPen         {QBrush(QColor(255, 255, 255)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin};
inline const QPen CameraCoordTextPen  {QBrush(QColor(255, 0, 0)),     1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin};
inline const QPen CameraLabelPen      {QBrush(QColor(0, 0, 0)),       1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin};
inline const QPen CellReplacePen      {QBrush(QColor(255, 0, 128)),   2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin};
inline const QPen RepeatTextPen       {QBrush(QColor(0, 0, 0)),       1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin};
inline const QPen CellTextPen         {QBrush(QColor(0, 0, 0)),       1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin};
inline const QPen PrintLinePen        {QBrush(QColor(0, 0, 0)),       1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin};
inline const QPen PrintThickPen       {QBrush(QColor(0, 0, 0)),       2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin};
inline const QPen PrintFramePen       {QBrush(QColor(100, 121, 123)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin};
inline const QPen PrintFrameThickPen  {QBrush(QColor(100, 121, 123)), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin};
inline const QPen PrintGridPen        {QBrush(QColor(134, 162, 164)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin};
inline const QPen PrintGridDashPen    {QBrush(QColor(134, 162, 164)), 1, Qt::DashLine,  Qt::SquareCap, Qt::BevelJoin};
// clang-format on

// --- Fonts and page geometry ----------------------------------------------------------------------
// clang-format off
inline const QString BookFontFamily        = QStringLiteral("Arial");
inline const QString HeaderFontFamily      = QStringLiteral("monospace");
inline const QString PrintHeaderFontFamily = QStringLiteral("GulimChe");
inline const QSize PageMargin              = QSize(10, 10);
// The drawing area 1071 x 1536 with the margin on every side.
inline const QSize PageSize                = QSize(1071 + 2 * PageMargin.width(), 1536 + 2 * PageMargin.height());
// clang-format on

} // namespace vask
