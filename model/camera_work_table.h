/*
 * Defines the fixed table that ties a camera work's code to its texts, and declares the lookups
 * over it. The code is a row's index in CameraWorkTable, so the order of the rows is as much data
 * as the texts. Callers go from code to row with CameraWorkRowAt, from code to printed name with
 * CameraWorkLabel, and back with CameraWorkCodeOfLabel, which rebuilds the names one by one and
 * compares them. The way back is unambiguous because the 96 names without description differ from
 * one another. The table is an inline constant, so the files that include this header share one
 * copy.
 */
#pragma once

#include <QString>

#include <array>

namespace vask {

// One camera work: the two lines of its printed name and its Japanese explanation.
struct CameraWorkRow {
    // CameraWorkLabel joins the two parts without adding a character, so a gap between them has to
    // be stored at the end of this text. Row 34 holds "Rack " and "Focus" and gives "Rack Focus";
    // row 57 holds "Wave" without a space and gives "WaveGlass S". Trimming the space in row 34
    // would print "RackFocus", and CameraWorkCodeOfLabel would then return -1 for "Rack Focus",
    // since it compares whole strings. Case counts as well: "TFlash" is row 32, while "Tflash "
    // begins rows 84 and 87 to 89.
    QString line1; // may end in a space that separates it from line2
    // Second part of the name, filled in 16 of the 96 rows and empty in the rest, where the label
    // comes from line1. Codes 70 and 71 do not use it: CameraWorkLabel puts "1" or "2" in its
    // place, so a text entered here for those two rows would show up in no label. Row 23 has the
    // same line1 but takes the normal path, which adds its empty line2 and gives plain "Strobo".
    // The three codes thus read "Strobo", "Strobo1" and "Strobo2", and CameraWorkCodeOfLabel can
    // tell them apart.
    QString line2;
    // Shown in brackets after the name when CameraWorkLabel is asked for it. It cannot serve as a
    // key, because rows 23, 70 and 71 hold the same text. CameraWorkCodeOfLabel compares names
    // without it, so a label made with the description finds no code: code 8 gives "TU (トラックアップ)"
    // with the flag, which looks up as -1, while plain "TU" gives 8. The text may hold full-width
    // brackets of its own, as in rows 5 to 7; the pair that CameraWorkLabel adds is half-width.
    QString description;
};

// One more than the highest code. It sizes the table, bounds the codes CameraWorkRowAt accepts and
// ends the search in CameraWorkCodeOfLabel, so a new row needs a new count. With fewer rows than
// the count the code still compiles and the surplus rows hold empty texts; an empty label would
// then match the first of them instead of giving -1. More rows than the count do not compile. Add
// rows at the end: one inserted before 70 would shift the later codes, while the codes that get
// "1" and "2" stay fixed at 70 and 71.
constexpr int CameraWorkCount = 96;

// The camera works of the CAMERA field; a row's position is its code. Trailing spaces, full-width
// parentheses and letter case are part of the names that XDTS files carry, so keep them exact.
// clang-format off
inline const std::array<CameraWorkRow, CameraWorkCount> CameraWorkTable = {{
    /*  0 */ {QStringLiteral("FI"),          QString(),                 QStringLiteral("フェードイン")},
    /*  1 */ {QStringLiteral("FO"),          QString(),                 QStringLiteral("フェードアウト")},
    /*  2 */ {QStringLiteral("WI"),          QString(),                 QStringLiteral("ホワイトイン")},
    /*  3 */ {QStringLiteral("WO"),          QString(),                 QStringLiteral("ホワイトアウト")},
    /*  4 */ {QStringLiteral("OL"),          QString(),                 QStringLiteral("オーバーラップ")},
    /*  5 */ {QStringLiteral("CAM "),        QStringLiteral("SHAKE S"), QStringLiteral("画面動（画ブレ）弱")},
    /*  6 */ {QStringLiteral("CAM "),        QStringLiteral("SHAKE M"), QStringLiteral("画面動（画ブレ）中")},
    /*  7 */ {QStringLiteral("CAM "),        QStringLiteral("SHAKE L"), QStringLiteral("画面動（画ブレ）強")},
    /*  8 */ {QStringLiteral("TU"),          QString(),                 QStringLiteral("トラックアップ")},
    /*  9 */ {QStringLiteral("TB"),          QString(),                 QStringLiteral("トラックバック")},
    /* 10 */ {QStringLiteral("ZI"),          QString(),                 QStringLiteral("ズームイン")},
    /* 11 */ {QStringLiteral("ZO"),          QString(),                 QStringLiteral("ズームアウト")},
    /* 12 */ {QStringLiteral("PAN"),         QString(),                 QStringLiteral("パン")},
    /* 13 */ {QStringLiteral("PAN UP"),      QString(),                 QStringLiteral("パンアップ")},
    /* 14 */ {QStringLiteral("PAN DOWN"),    QString(),                 QStringLiteral("パンダウン")},
    /* 15 */ {QStringLiteral("TILT"),        QString(),                 QStringLiteral("ティルト")},
    /* 16 */ {QStringLiteral("FOLLOW"),      QString(),                 QStringLiteral("フォロー")},
    /* 17 */ {QStringLiteral("CU"),          QString(),                 QStringLiteral("クレーンアップ")},
    /* 18 */ {QStringLiteral("CD"),          QString(),                 QStringLiteral("クレーンダウン")},
    /* 19 */ {QStringLiteral("DOLLY"),       QString(),                 QStringLiteral("ドリー")},
    /* 20 */ {QStringLiteral("MULTI"),       QString(),                 QStringLiteral("密着マルチ")},
    /* 21 */ {QStringLiteral("Fairing"),     QString(),                 QStringLiteral("フェアリング")},
    /* 22 */ {QStringLiteral("SL"),          QString(),                 QStringLiteral("スライド")},
    /* 23 */ {QStringLiteral("Strobo"),      QString(),                 QStringLiteral("ストロボ")},
    /* 24 */ {QStringLiteral("Rotate TU"),   QString(),                 QStringLiteral("回転T.U")},
    /* 25 */ {QStringLiteral("Rotate TB"),   QString(),                 QStringLiteral("回転T.B")},
    /* 26 */ {QStringLiteral("Handy S"),     QString(),                 QStringLiteral("ハンディブレ弱")},
    /* 27 */ {QStringLiteral("Handy M"),     QString(),                 QStringLiteral("ハンディブレ中")},
    /* 28 */ {QStringLiteral("Handy L"),     QString(),                 QStringLiteral("ハンディブレ強")},
    /* 29 */ {QStringLiteral("BL K"),        QString(),                 QStringLiteral("黒コマ")},
    /* 30 */ {QStringLiteral("W K"),         QString(),                 QStringLiteral("白コマ")},
    /* 31 */ {QStringLiteral("SUBLINA"),     QString(),                 QStringLiteral("サブリナ")},
    /* 32 */ {QStringLiteral("TFlash"),      QString(),                 QStringLiteral("透過光")},
    /* 33 */ {QStringLiteral("HI CON"),      QString(),                 QStringLiteral("ハイコン")},
    /* 34 */ {QStringLiteral("Rack "),       QStringLiteral("Focus"),   QStringLiteral("ピン送り")},
    /* 35 */ {QStringLiteral("OverEX"),      QString(),                 QStringLiteral("露出オーバー")},
    /* 36 */ {QStringLiteral("UnderEX"),     QString(),                 QStringLiteral("露出アンダー")},
    /* 37 */ {QStringLiteral("ParsSL"),      QString(),                 QStringLiteral("パース引き")},
    /* 38 */ {QStringLiteral("JumpSL"),      QString(),                 QStringLiteral("ジャンプスライド")},
    /* 39 */ {QStringLiteral("DF1"),         QString(),                 QStringLiteral("ディフュージョン弱")},
    /* 40 */ {QStringLiteral("DF2"),         QString(),                 QStringLiteral("ディフュージョン中")},
    /* 41 */ {QStringLiteral("DF3"),         QString(),                 QStringLiteral("ディフュージョン強")},
    /* 42 */ {QStringLiteral("Fog1"),        QString(),                 QStringLiteral("フォグ弱")},
    /* 43 */ {QStringLiteral("Fog2"),        QString(),                 QStringLiteral("フォグ中")},
    /* 44 */ {QStringLiteral("Fog3"),        QString(),                 QStringLiteral("フォグ強")},
    /* 45 */ {QStringLiteral("BOKEH S"),     QString(),                 QStringLiteral("ボケ弱")},
    /* 46 */ {QStringLiteral("BOKEH M"),     QString(),                 QStringLiteral("ボケ中")},
    /* 47 */ {QStringLiteral("BOKEH L"),     QString(),                 QStringLiteral("ボケ強")},
    /* 48 */ {QStringLiteral("FIX"),         QString(),                 QStringLiteral("フィックス")},
    /* 49 */ {QStringLiteral("PAN TU"),      QString(),                 QStringLiteral("パンTU")},
    /* 50 */ {QStringLiteral("PAN TB"),      QString(),                 QStringLiteral("パンTB")},
    /* 51 */ {QStringLiteral("FollowPan"),   QString(),                 QStringLiteral("フォローパン・目盛PAN")},
    /* 52 */ {QStringLiteral("Rolling"),     QString(),                 QStringLiteral("ローリング")},
    /* 53 */ {QStringLiteral("Q TU"),        QString(),                 QStringLiteral("クイックTU")},
    /* 54 */ {QStringLiteral("Q TB"),        QString(),                 QStringLiteral("クイックTB")},
    /* 55 */ {QStringLiteral("Focus IN"),    QString(),                 QStringLiteral("フォーカスイン")},
    /* 56 */ {QStringLiteral("Focus Out"),   QString(),                 QStringLiteral("フォーカスアウト")},
    /* 57 */ {QStringLiteral("Wave"),        QStringLiteral("Glass S"), QStringLiteral("波ガラス弱")},
    /* 58 */ {QStringLiteral("Wave"),        QStringLiteral("Glass M"), QStringLiteral("波ガラス中")},
    /* 59 */ {QStringLiteral("Wave"),        QStringLiteral("Glass L"), QStringLiteral("波ガラス強")},
    /* 60 */ {QStringLiteral("Wipe"),        QString(),                 QStringLiteral("ワイプ")},
    /* 61 */ {QStringLiteral("IrisIN"),      QString(),                 QStringLiteral("アイリスイン")},
    /* 62 */ {QStringLiteral("IrisOut"),     QString(),                 QStringLiteral("アイリスアウト")},
    /* 63 */ {QStringLiteral("Insert"),      QString(),                 QStringLiteral("インサート")},
    /* 64 */ {QStringLiteral("CutIN"),       QString(),                 QStringLiteral("カットイン")},
    /* 65 */ {QStringLiteral("Blur1"),       QString(),                 QStringLiteral("ブラー弱")},
    /* 66 */ {QStringLiteral("Blur2"),       QString(),                 QStringLiteral("ブラー中")},
    /* 67 */ {QStringLiteral("Blur3"),       QString(),                 QStringLiteral("ブラー強")},
    /* 68 */ {QStringLiteral("WipeIN"),      QString(),                 QStringLiteral("なめ出し")},
    /* 69 */ {QStringLiteral("Bar"),         QString(),                 QStringLiteral("直線")},
    /* 70 */ {QStringLiteral("Strobo"),      QString(),                 QStringLiteral("ストロボ")},
    /* 71 */ {QStringLiteral("Strobo"),      QString(),                 QStringLiteral("ストロボ")},
    /* 72 */ {QStringLiteral("D TU"),        QString(),                 QStringLiteral("デジタルTU")},
    /* 73 */ {QStringLiteral("D TB"),        QString(),                 QStringLiteral("デジタルTB")},
    /* 74 */ {QStringLiteral("Tuke Pan"),    QString(),                 QStringLiteral("つけパン")},
    /* 75 */ {QStringLiteral("Stream "),     QStringLiteral("Filter"),  QStringLiteral("ストリームフィルター")},
    /* 76 */ {QStringLiteral("Radial "),     QStringLiteral("Filter"),  QStringLiteral("ラジアルフィルター")},
    /* 77 */ {QStringLiteral("Stream "),     QStringLiteral("Blur"),    QStringLiteral("ストリームブラー")},
    /* 78 */ {QStringLiteral("Radial "),     QStringLiteral("Blur"),    QStringLiteral("ラジアルブラー")},
    /* 79 */ {QStringLiteral("I Light"),     QString(),                 QStringLiteral("入射光")},
    /* 80 */ {QStringLiteral("Flare"),       QString(),                 QStringLiteral("フレア")},
    /* 81 */ {QStringLiteral("Para"),        QString(),                 QStringLiteral("パラ")},
    /* 82 */ {QStringLiteral("Lens Flare"),  QString(),                 QStringLiteral("レンズフレア")},
    /* 83 */ {QStringLiteral("Lens Ghost"),  QString(),                 QStringLiteral("レンズゴースト")},
    /* 84 */ {QStringLiteral("Tflash "),     QStringLiteral("Burst"),   QStringLiteral("T光バースト")},
    /* 85 */ {QStringLiteral("Shadow "),     QStringLiteral("Burst"),   QStringLiteral("シャドウバースト")},
    /* 86 */ {QStringLiteral("Harmony"),     QString(),                 QStringLiteral("ハーモニー")},
    /* 87 */ {QStringLiteral("Tflash "),     QStringLiteral("Aura"),    QStringLiteral("オーラT光")},
    /* 88 */ {QStringLiteral("Tflash "),     QStringLiteral("Pinhole"), QStringLiteral("ピンホールT光")},
    /* 89 */ {QStringLiteral("Tflash "),     QStringLiteral("Cross"),   QStringLiteral("クロスT光")},
    /* 90 */ {QStringLiteral("MotionBlur1"), QString(),                 QStringLiteral("モーションブラー弱")},
    /* 91 */ {QStringLiteral("MotionBlur2"), QString(),                 QStringLiteral("モーションブラー中")},
    /* 92 */ {QStringLiteral("MotionBlur3"), QString(),                 QStringLiteral("モーションブラー強")},
    /* 93 */ {QStringLiteral("GondolaTU"),   QString(),                 QStringLiteral("ゴンドラTU")},
    /* 94 */ {QStringLiteral("GondolaTB"),   QString(),                 QStringLiteral("ゴンドラTB")},
    /* 95 */ {QStringLiteral("Wxp"),         QString(),                 QStringLiteral("ダブらし")},
}};
// clang-format on

// The row of a code; a code outside 0 to 95 reads as a row of empty texts.
const CameraWorkRow& CameraWorkRowAt(int code);

// The name of a camera work: line1 + line2, except codes 70 and 71 whose line1 is followed by "1"
// or "2" so that they differ from code 23. With the flag, " (" + description + ")" follows.
QString CameraWorkLabel(int code, bool withDescription);

// The lowest code whose label (without description) equals the text exactly; -1 when none does.
int CameraWorkCodeOfLabel(const QString& label);

} // namespace vask
