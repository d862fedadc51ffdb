/*
 * Builds the text of a script that After Effects runs to assemble one cut from an XDTS timesheet.
 * AeAssemblyScript writes the caller's parameters as var lines and appends the constant script
 * body, once the three marks in it have been replaced by the names of the chosen edition. The body
 * calls executeScript near its top, which works because function declarations are hoisted, so the
 * parameters must stand before the body. Inside the script the sheet is first read into arrays
 * with one entry per kept track; footage comps, remap comps and keys are then made from these
 * arrays and matched by index.
 */
#include "ae_script.h"

#include <QStringList>

namespace application {

namespace {

// The names After Effects gives these things in its English and its Japanese edition.
struct AeLocalNames {
    // Handed to addProperty, which finds the effect by this name, so it has to be the one used by
    // the edition that runs the script. The call stands outside the try block around OLM Smoother,
    // so an unknown name ends the script there, before saveAep. The effect's first property is
    // then set to white, which makes the white areas of the drawings transparent.
    const char* colorKey;
    // Only a label: the solid becomes an adjustment layer through its adjustmentLayer flag, and
    // later steps look layers up by position, so this text need not match anything in After
    // Effects. addSolid puts the solid on top at index 1, which moves the drawing layer to index
    // 2, where setTimeRemapToRemapComps expects it.
    const char* adjustmentLayer;
    // Joined directly to the camera track's name, so any space between the two belongs in this
    // text. A track "A" gives "A for center moving" in English and "A中心移動用" in Japanese.
    const char* centerMovingSuffix;
};
// clang-format off
const AeLocalNames EnglishNames  = {"Color Key",    "Adjustment Layer", " for center moving"};
// These are plain char literals that are decoded with fromUtf8 later, so the compiler has to store
// them as UTF-8 bytes. The script body depends on the same rule for its Japanese messages.
const AeLocalNames JapaneseNames = {"カラーキー",   "調整レイヤー",     "中心移動用"};
// clang-format on

// Everything after the parameter block. The three @...@ marks take the edition's names.
const char* const ScriptBody = R"js(var PROJECT_FPS = 24;
var CLOSE_AEP = true;
var mDuration = 0;
var mTrackNames = [];
var mRemapsByTracks = [];
var mCameraTrackNames = [];
var mCameraTransformsByTracks = [];
var mFootages = [];
var mFootageComps = [];
var mRemapComps = [];
var mTargetComp = null;
var mCameraComp = null;
var mCameraLayer = null;
var mTargetFolder = null;


executeScript();

// 雛形のaepファイルを開く
// 見つからなければ処理を終了する
function openBaseAep() {
    var aepFile = new File(BASE_AEP_FILE_PATH);
    if (!aepFile.exists) {
        alert('雛形となるaepファイルが見つかりません。\n処理を終了します。\n\n' + BASE_AEP_FILE_PATH);
        return false;
    }
    app.open(aepFile);
    return true;
}

// 組み上げたプロジェクトをカットフォルダに保存する
function saveAep() {
    var saveFolder = new Folder(AE_SAVE_FOLDER_PATH);
    if (!saveFolder.exists) {
        saveFolder.create();
    }
    var aepFile = new File(AE_SAVE_FOLDER_PATH + '/' + CUT_NAME + '.aep');
    if (aepFile.exists) {
        aepFile.remove();
    }
    app.project.save(aepFile);
}

// Xdtsファイルを読み、CELL欄とCAMERA欄を取り出す
function readLumo() {
    var lumoFile = new File(XDTS_FILE_PATH);
    if (!lumoFile.exists) {
        alert('lumoファイルが見つかりません。\n処理を終了します。\n\n' + XDTS_FILE_PATH);
        return false;
    }
    lumoFile.encoding = 'UTF-8';
    lumoFile.open('r');
    // 1行目はファイルの種類を表す
    lumoFile.readln();
    var text = '';
    while (!lumoFile.eof) {
        text += lumoFile.readln();
    }
    lumoFile.close();
    var lumo = eval('(' + text + ')');

    var timeTable = lumo.timeTables[TIME_TABLE_IDX];
    mDuration = timeTable.duration;
    var cellNames = [];
    var cameraNames = [];
    var headers = timeTable.timeTableHeaders;
    for (var h = 0; h < headers.length; h++) {
        if (headers[h].fieldId == 4) {
            cellNames = headers[h].names;
        } else if (headers[h].fieldId == 5) {
            cameraNames = headers[h].names;
        }
    }
    var fields = timeTable.fields;
    if (fields) {
        for (var f = 0; f < fields.length; f++) {
            if (fields[f].fieldId == 4) {
                readCellXdts(fields[f], cellNames);
            } else if (fields[f].fieldId == 5) {
                readCameraLumo(fields[f], cameraNames);
            }
        }
    }
    return true;
}

// CELL欄の各トラックをフレームごとの動画番号の配列にする
// 中身のないトラックとACTトラックは使わない
function readCellXdts(field, cellNames) {
    var tracks = field.tracks;
    for (var t = 0; t < tracks.length; t++) {
        var track = tracks[t];
        var remaps = [];
        for (var i = 0; i < mDuration; i++) {
            remaps.push('');
        }
        var hasData = false;
        var frames = track.frames;
        for (var f = 0; f < frames.length; f++) {
            var frameNo = frames[f].frame;
            var data = frames[f].data;
            for (var d = 0; d < data.length; d++) {
                if (data[d].id != 0 || !data[d].values || data[d].values.length == 0) {
                    continue;
                }
                var value = data[d].values[0];
                // 頭のダミーフレームの値は最初のフレームに置く
                if (frameNo < 0) {
                    remaps[0] = value;
                } else if (frameNo < mDuration) {
                    remaps[frameNo] = value;
                }
                if (value != 'SYMBOL_NULL_CELL') {
                    hasData = true;
                }
            }
        }
        if (!hasData) {
            continue;
        }
        var name = String(cellNames[track.trackNo]);
        var upperName = name.toUpperCase();
        if (upperName == 'ACT' || upperName.match(/_ACT$/)) {
            continue;
        }
        mTrackNames.push(name);
        mRemapsByTracks.push(remaps);
    }
}

// CAMERA欄の各トラックをフレームごとの変形値 [カメラワーク, x, y, スケール, 回転, アンカーx, アンカーy] にする
// 値のない項目は '' のままにして、キーを作らない
function readCameraLumo(field, cameraNames) {
    function cameraNumber(values, index) {
        if (index >= values.length || values[index] === '') {
            return '';
        }
        var number = Number(values[index]);
        return isFinite(number) ? number : '';
    }
    var tracks = field.tracks;
    for (var t = 0; t < tracks.length; t++) {
        var track = tracks[t];
        var transforms = [];
        for (var i = 0; i < mDuration; i++) {
            transforms.push(['', '', '', '', '', '', '']);
        }
        var itemCount = 0;
        var frames = track.frames;
        for (var f = 0; f < frames.length; f++) {
            var frameNo = frames[f].frame;
            if (frameNo < 0 || frameNo >= mDuration) {
                continue;
            }
            var data = frames[f].data;
            for (var d = 0; d < data.length; d++) {
                var values = data[d].values;
                if (data[d].id != 0 || !values || values.length == 0) {
                    continue;
                }
                var x = cameraNumber(values, 1);
                var y = cameraNumber(values, 2);
                var scale = cameraNumber(values, 3);
                var rotation = cameraNumber(values, 4);
                var anchorX = cameraNumber(values, 5);
                var anchorY = cameraNumber(values, 6);
                var transform = transforms[frameNo];
                transform[0] = String(values[0]);
                transform[1] = x === '' ? '' : x * CAMERA_COORDINATE_RATE * -1;
                transform[2] = y === '' ? '' : y * CAMERA_COORDINATE_RATE * -1;
                transform[3] = (scale === '' || scale == 0) ? '' : 100.0 / scale * 100.0;
                transform[4] = rotation === '' ? '' : rotation * -1;
                transform[5] = anchorX === '' ? '' : anchorX * CAMERA_COORDINATE_RATE * -1;
                transform[6] = anchorY === '' ? '' : anchorY * CAMERA_COORDINATE_RATE * -1;
                itemCount++;
            }
        }
        if (itemCount > 0) {
            // 空のトラックは書き出されないので、名前はトラック番号で引く
            mCameraTrackNames.push(String(cameraNames[track.trackNo]));
            mCameraTransformsByTracks.push(transforms);
        }
    }
}

// ダミー素材をCELLトラックごとに読み込み、素材ごとのコンポを作る
function importDummyFootage() {
    var dummyFolder = new Folder(DUMMY_FOLDER_PATH);
    if (!dummyFolder.exists) {
        alert('ダミー素材フォルダが見つかりません。\n処理を終了します。\n\n' + DUMMY_FOLDER_PATH);
        return false;
    }
    for (var i = 0; i < mTrackNames.length; i++) {
        var footage = importFootage(dummyFolder, mTrackNames[i]);
        mFootages.push(footage);
        var footageComp = app.project.items.addComp(mTrackNames[i] + '_comp', NEW_WIDTH, NEW_HEIGHT, 1.0,
            mDuration / PROJECT_FPS, PROJECT_FPS);
        footageComp.bgColor = [0.333, 0.333, 0.333];
        var layer = footageComp.layers.add(footage);
        layer.quality = LayerQuality.DRAFT;
        mFootageComps.push(footageComp);
    }
    return true;
}

// フォルダの連番画像を1つのシーケンス素材として読み込む
function importFootage(folder, name) {
    var files = folder.getFiles('*.png');
    files.sort(nameSort);
    var io = new ImportOptions(files[0]);
    io.sequence = true;
    var footage = app.project.importFile(io);
    footage.mainSource.conformFrameRate = PROJECT_FPS;
    footage.name = name;
    return footage;
}

// ファイル名の大文字小文字を区別しない並べ替え
function nameSort(a, b) {
    var nameA = a.name.toLowerCase();
    var nameB = b.name.toLowerCase();
    if (nameA < nameB) {
        return -1;
    }
    if (nameA > nameB) {
        return 1;
    }
    return 0;
}

// 雛形のコンポをカットの長さと名前に合わせる
function setBaseCompParam() {
    var duration = mDuration / PROJECT_FPS;
    var items = app.project.items;
    for (var i = 1; i <= items.length; i++) {
        var item = items[i];
        if (!(item instanceof CompItem)) {
            continue;
        }
        item.duration = duration;
        if (item.name == 's00c000_fr') {
            mTargetComp = item;
        } else if (item.name == '#2 camera_s00c000') {
            mCameraComp = item;
            for (var l = 1; l <= item.layers.length; l++) {
                var layerName = item.layer(l).name;
                if (layerName == 's00c000_fr' || layerName == CUT_NAME + '_fr') {
                    mCameraLayer = item.layer(l);
                    break;
                }
            }
        }
        // 最終コンポは前後4フレームずつ長く、名前にそのフレーム数を持つ
        if (item.name.match(/.*s00c000.*_F000/)) {
            var finalFrames = mDuration + 8;
            item.duration = finalFrames / PROJECT_FPS;
            var frameText = String(finalFrames);
            while (frameText.length < 3) {
                frameText = '0' + frameText;
            }
            item.name = item.name.replace('_F000', '_F' + frameText);
        }
        if (item.name.indexOf('s00c000') >= 0) {
            item.name = item.name.split('s00c000').join(CUT_NAME);
        }
    }
    if (mTargetComp == null) {
        alert('タイムリマップを行うコンポが見つかりません。\n"s00c000_fr"コンポが必要です。\n処理を終了します。');
        return false;
    }
    return true;
}

// 雛形がないときのコンポとカメラ用コンポを作る
function addDummyComp() {
    mTargetComp = app.project.items.addComp(CUT_NAME, NEW_WIDTH, NEW_HEIGHT, 1.0, mDuration / PROJECT_FPS,
        PROJECT_FPS);
    mTargetComp.bgColor = [0.333, 0.333, 0.333];
    mCameraComp = app.project.items.addComp('camera', NEW_WIDTH, NEW_HEIGHT, 1.0, mDuration / PROJECT_FPS,
        PROJECT_FPS);
    mCameraComp.bgColor = [0.333, 0.333, 0.333];
    mCameraLayer = mCameraComp.layers.add(mTargetComp);
}

// CELLトラックごとにタイムリマップ用のコンポを作る
function addRemapComps() {
    mTargetFolder = mTargetComp.parentFolder;
    for (var i = 0; i < mTrackNames.length; i++) {
        var remapComp = mTargetFolder.items.addComp(mTrackNames[i], NEW_WIDTH, NEW_HEIGHT, 1.0,
            mDuration / PROJECT_FPS, PROJECT_FPS);
        remapComp.bgColor = [0.333, 0.333, 0.333];
        var remapLayer = remapComp.layers.add(mFootageComps[i]);
        var colorKey = remapLayer.property('ADBE Effect Parade').addProperty(@COLOR_KEY_NAME@);
        colorKey.property(1).setValue([1, 1, 1]);
        remapLayer.timeRemapEnabled = true;
        remapLayer.property('Time Remap').removeKey(2);
        var adjustmentLayer = remapComp.layers.addSolid([1, 1, 1], @ADJUSTMENT_LAYER_NAME@, NEW_WIDTH, NEW_HEIGHT, 1.0);
        adjustmentLayer.adjustmentLayer = true;
        try {
            adjustmentLayer.property('ADBE Effect Parade').addProperty('OLM Smoother');
        } catch (e) {
            // OLM Smoother が入っていなければ使わない
        }
        mRemapComps.push(remapComp);
    }
}

// 動画番号をタイムリマップと不透明度のキーにする
function setTimeRemapToRemapComps() {
    for (var i = 0; i < mRemapComps.length; i++) {
        var layer = mRemapComps[i].layer(2);
        var remaps = mRemapsByTracks[i];
        var placed = false;
        var lastWasDrawing = false;
        var outPoint = mTargetComp.duration;
        for (var idx = 0; idx < remaps.length; idx++) {
            var cellText = remaps[idx];
            var time = idx / PROJECT_FPS;
            if (cellText == 'SYMBOL_NULL_CELL') {
                if (idx == 0) {
                    setTimeremap(layer, 0, 0);
                    setTransformOpacity(layer, 0, 0);
                    outPoint = 0;
                    lastWasDrawing = false;
                } else if (lastWasDrawing) {
                    setTransformOpacity(layer, time, 0);
                    outPoint = time;
                    lastWasDrawing = false;
                }
            } else if (cellText != '') {
                var number = Number(cellText);
                // 数字でない値(中割り記号など)はキーを作らず、前の動画を保つ
                if (isFinite(number)) {
                    setTimeremap(layer, time, (number - 1) / PROJECT_FPS);
                    if (!lastWasDrawing) {
                        setTransformOpacity(layer, time, 100);
                    }
                    if (!placed) {
                        layer.inPoint = time;
                        placed = true;
                    }
                    outPoint = mTargetComp.duration;
                    lastWasDrawing = true;
                }
            } else if (idx == 0) {
                setTimeremap(layer, 0, 0);
                setTransformOpacity(layer, 0, 0);
                outPoint = 0;
                lastWasDrawing = false;
            }
            layer.outPoint = outPoint;
        }
    }
}

// タイムリマップのキー(停止補間)
function setTimeremap(layer, time, value) {
    var timeRemap = layer.property('Time Remap');
    var keyIndex = timeRemap.addKey(time);
    timeRemap.setValueAtKey(keyIndex, value);
    timeRemap.setInterpolationTypeAtKey(keyIndex, KeyframeInterpolationType.HOLD, KeyframeInterpolationType.HOLD);
}

// 不透明度のキー(停止補間)
function setTransformOpacity(layer, time, value) {
	var opacity = layer.transform.opacity;
	var keyIndex = opacity.addKey(time);
	opacity.setValueAtKey(keyIndex, value);
	opacity.setInterpolationTypeAtKey(keyIndex, KeyframeInterpolationType.HOLD, KeyframeInterpolationType.HOLD);
}

// CAMERAトラックごとにヌルレイヤーを作り、カメラワークをキーにする
function setCameraTransform() {
    var width = mCameraComp.width;
    var height = mCameraComp.height;
    for (var i = 0; i < mCameraTransformsByTracks.length; i++) {
        var name = mCameraTrackNames[i];
        var transforms = mCameraTransformsByTracks[i];
        var nullLayer = mCameraComp.layers.addNull(mCameraComp.duration);
        nullLayer.source.name = name;
        if (IS_USED_BASE_AEP) {
            nullLayer.moveAfter(mCameraComp.layer(2));
        }
        var firstPosition = null;
        for (var idx = 0; idx < transforms.length; idx++) {
            var transform = transforms[idx];
            if (transform[0] === '') {
                continue;
            }
            var time = idx / PROJECT_FPS;
            if (transform[1] !== '' && transform[2] !== '') {
                var posX = transform[1] + width + DIFF_LEFT;
                var posY = transform[2] + height + DIFF_TOP;
                setTransformPosition(nullLayer, time, posX, posY);
                if (firstPosition == null) {
                    firstPosition = [posX, posY];
                }
            }
            if (transform[3] !== '') {
                setTransformScale(nullLayer, time, transform[3]);
            }
            if (transform[4] !== '') {
                setTransformRotation(nullLayer, time, transform[4]);
            }
            var anchorX = transform[5] === '' ? '' : transform[5] + DIFF_LEFT;
            var anchorY = transform[6] === '' ? '' : transform[6] + DIFF_TOP;
            setAnchorPoint(nullLayer, time, anchorX, anchorY);
        }
        var centerLayer = mCameraComp.layers.addNull(mCameraComp.duration);
        centerLayer.source.name = name + @CENTER_MOVING_SUFFIX@;
        if (IS_USED_BASE_AEP) {
            centerLayer.moveAfter(mCameraComp.layer(2));
        }
        if (firstPosition != null) {
            centerLayer.transform.position.setValue(firstPosition);
        }
        nullLayer.parent = centerLayer;
    }
}

// 位置のキー(停止補間)
function setTransformPosition(layer, time, posX, posY) {
	var position = layer.transform.position;
	var keyIndex = position.addKey(time);
	position.setValueAtKey(keyIndex, [posX, posY]);
	position.setInterpolationTypeAtKey(keyIndex, KeyframeInterpolationType.HOLD, KeyframeInterpolationType.HOLD);
}

// スケールのキー(停止補間)
function setTransformScale(layer, time, scale) {
	var scaleProperty = layer.transform.scale;
	var keyIndex = scaleProperty.addKey(time);
	scaleProperty.setValueAtKey(keyIndex, [scale, scale]);
	scaleProperty.setInterpolationTypeAtKey(keyIndex, KeyframeInterpolationType.HOLD, KeyframeInterpolationType.HOLD);
}

// 回転のキー(停止補間)
function setTransformRotation(layer, time, rotation) {
	var rotationProperty = layer.transform.rotation;
	var keyIndex = rotationProperty.addKey(time);
	rotationProperty.setValueAtKey(keyIndex, rotation);
	rotationProperty.setInterpolationTypeAtKey(keyIndex, KeyframeInterpolationType.HOLD, KeyframeInterpolationType.HOLD);
}

// アンカーポイントのキー(停止補間)
// 値 0 もキーにする
function setAnchorPoint(layer, time, posX, posY) {
    if (posX === '' || posY === '') {
        return;
    }
    var anchorPoint = layer.transform.anchorPoint;
    var keyIndex = anchorPoint.addKey(time);
    anchorPoint.setValueAtKey(keyIndex, [posX, posY]);
    anchorPoint.setInterpolationTypeAtKey(keyIndex, KeyframeInterpolationType.HOLD, KeyframeInterpolationType.HOLD);
}

// タイムリマップ用のコンポをトラック順に対象コンポに重ねる
function addRemapCompsToTargetComp() {
    for (var i = 0; i < mRemapComps.length; i++) {
        mTargetComp.layers.add(mRemapComps[i]);
    }
}

// 全体の流れ
// 終わるとAfter Effectsが閉じる
function executeScript() {
    app.exitAfterLaunchAndEval = CLOSE_AEP;
    if (IS_USED_BASE_AEP) {
        if (!openBaseAep()) {
            return;
        }
    }
    if (!readLumo()) {
        return;
    }
    app.project.timeDisplayType = TimeDisplayType.FRAMES;
    app.project.framesCountType = FramesCountType.FC_START_1;
    if (IS_USED_BASE_AEP) {
        if (!setBaseCompParam()) {
            return;
        }
        NEW_WIDTH = mTargetComp.width;
        NEW_HEIGHT = mTargetComp.height;
    } else {
        addDummyComp();
    }
    if (!importDummyFootage()) {
        return;
    }
    addRemapComps();
    setTimeRemapToRemapComps();
    setCameraTransform();
    addRemapCompsToTargetComp();
    saveAep();
}
)js";

// Puts value into the line verbatim, so it must already be valid script: text has to pass through
// AeScriptLiteral first, and numbers must be formatted with a dot. VarLine("TIME_TABLE_IDX", "0")
// gives "var TIME_TABLE_IDX = 0;" and a line break.
QString VarLine(const char* name, const QString& value) {
    return QStringLiteral("var ") + QLatin1String(name) + QStringLiteral(" = ") + value + QStringLiteral(";\n");
}

} // namespace

QString AeScriptLiteral(const QString& value) {
    QString out;
    // The two extra places are for the quotes. Escapes can make the result longer, in which case
    // the string simply grows.
    out.reserve(value.size() + 2);
    out += QLatin1Char('\'');
    for (const QChar c : value) {
        const ushort code = c.unicode();
        // The backslash needs this as much as the quote does: in C:\new the script would otherwise
        // read \n as a line feed and look for a different path.
        if (c == QLatin1Char('\\') || c == QLatin1Char('\'')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (code < 0x20 || (code >= 0x7f && code <= 0x9f) || code == 0x2028 || code == 0x2029 ||
                   c.isSurrogate()) {
            // Surrogates go as their units, so a broken pair survives unchanged too.
            out += QStringLiteral("\\u") + QString::number(code, 16).rightJustified(4, QLatin1Char('0'));
        } else {
            // Other characters, Japanese ones included, stay as they are. The result is therefore
            // not pure ASCII, and whoever stores it must use an encoding that keeps them and that
            // After Effects reads correctly.
            out += c;
        }
    }
    out += QLatin1Char('\'');
    return out;
}

// QString::number ignores the user's locale, so the decimal sign is a dot even where the system
// writes a comma; a comma would break the var line. Values from a million up change to exponent
// form and lose digits: 1234567 becomes 1.23457e+06, which the script still reads as a number.
QString AeScriptNumber(double value) {
    return QString::number(value, 'g', 6);
}

// Checks none of the parameters; the script tests the template, sheet and footage paths itself
// when it runs and shows an alert if one is missing. The english flag changes just the three
// replaced names, while the messages and the names of generated comps stay the same.
QString AeAssemblyScript(const AeScriptParameters& parameters, bool english) {
    const AeLocalNames& names = english ? EnglishNames : JapaneseNames;
    QString text = QStringLiteral("/* Category: Any Project\n"
                                  "   Description: XdtsデータからCompを作成する\n"
                                  "*/\n\n");
    // The first line has no ";": the line break ends the statement.
    text += QStringLiteral("var IS_USED_BASE_AEP = ") +
            (parameters.useBaseAep ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char('\n');
    // Read only when IS_USED_BASE_AEP is true. The template must then contain a comp named
    // s00c000_fr, or setBaseCompParam ends the run. Without a template, addDummyComp creates the
    // target and camera comps instead. The flag also affects stacking: with a template each new
    // camera null is moved just below the layer that was on top, otherwise it stays on top.
    text += VarLine("BASE_AEP_FILE_PATH", AeScriptLiteral(parameters.baseAepPath));
    // readLumo discards the first line of this file as the file type and parses the rest as one
    // object, so the data must begin on the second line.
    text += VarLine("XDTS_FILE_PATH", AeScriptLiteral(parameters.xdtsPath));
    // The script creates this folder if it does not exist and adds the slash before the file name
    // itself. An existing project with the cut's name is removed before saving, so a repeated
    // build replaces the earlier result.
    text += VarLine("AE_SAVE_FOLDER_PATH", AeScriptLiteral(parameters.saveFolder));
    // Every kept cell track imports the same image sequence from this folder, which must hold at
    // least one PNG because the first in name order starts the sequence. The footage runs at 24
    // frames per second and drawing n is fetched at (n - 1) / 24 seconds: drawing 5 comes from
    // 4/24, the fifth image.
    text += VarLine("DUMMY_FOLDER_PATH", AeScriptLiteral(parameters.footageFolder));
    // Names the saved project and replaces s00c000 in the template's comp names: with s01c012, "#2
    // camera_s00c000" becomes "#2 camera_s01c012". A final comp whose name has _F000 after the cut
    // also gets its length, which is the sheet plus 8 frames padded to three digits: 20 frames
    // give _F028 and 144 give _F152.
    text += VarLine("CUT_NAME", AeScriptLiteral(parameters.cutName));
    text += VarLine("TIME_SHEET_IDX", QString::number(parameters.sheetIndex));
    // Zero-based position in the sheet's timeTables array. The duration of that table sets the
    // length of the per-frame arrays and, divided by 24, of the comps: 48 frames make 2 seconds.
    // Entries past the end are dropped. A cell entry before frame 0 is put on frame 0, whereas a
    // camera entry there is ignored.
    text += VarLine("TIME_TABLE_IDX", QString::number(parameters.timeTableIndex));
    // Scales the camera's x, y and anchor values, whose signs are also reversed: at 0.72 an x of
    // 100 becomes -72. Scale and rotation do not use it. Scale is inverted, so 200 becomes 100 /
    // 200 * 100 = 50, and a scale of 0 counts as no value because it cannot be inverted.
    text += VarLine("CAMERA_COORDINATE_RATE", AeScriptNumber(parameters.cameraCoordinateRate));
    // These sizes take effect only without a template; with one, executeScript overwrites both
    // with the size of the target comp before any comp is added. A factor of 0.72 gives 1656 by
    // 1008, and the six-digit format removes tiny binary rounding errors from such products.
    text += VarLine("NEW_WIDTH", AeScriptNumber(2300 * parameters.sizeFactor));
    text += VarLine("NEW_HEIGHT", AeScriptNumber(1400 * parameters.sizeFactor));
    // setCameraTransform adds this to both position and anchor, but the comp width to the position
    // alone. With a factor of 0.72 and an offset of 25 it is 18, so in a comp 1656 wide a
    // converted x of -72 lands at -72 + 1656 + 18 = 1602. The first keyed position is also given
    // to the centre null before that becomes the parent, since After Effects recalculates a
    // child's transform when its parent is set.
    text += VarLine("DIFF_LEFT", AeScriptNumber(parameters.sizeFactor * parameters.leftOffset));
    // The vertical counterpart, used with the comp height. A position or anchor key needs both
    // coordinates, so a frame with just one of them gets no such key. The script compares with ===
    // '' here because a plain == would treat the number 0 as empty and lose its key.
    text += VarLine("DIFF_TOP", AeScriptNumber(parameters.sizeFactor * parameters.topOffset));
    text += QLatin1Char('\n');

    // A fresh copy, so the constant keeps its marks for the next call. As an example of the keys
    // the body sets, take the cells 1, empty, SYMBOL_NULL_CELL, 3. Frame 0 shows drawing 1 at
    // opacity 100; frame 1 sets nothing and the hold key carries on; frame 2 sets opacity 0 and
    // moves the layer's out point there; frame 3 maps to 2/24, restores opacity 100 and moves the
    // out point back to the comp's end. Trailing null cells therefore leave the layer trimmed.
    QString body = QString::fromUtf8(ScriptBody);
    // The marks have no quotes around them in the body, as AeScriptLiteral supplies them.
    // Replacing is done on the body alone, before it is joined to the parameters, so a path or cut
    // name that happens to contain such a mark is left unchanged.
    body.replace(QStringLiteral("@COLOR_KEY_NAME@"), AeScriptLiteral(QString::fromUtf8(names.colorKey)));
    body.replace(QStringLiteral("@ADJUSTMENT_LAYER_NAME@"), AeScriptLiteral(QString::fromUtf8(names.adjustmentLayer)));
    // Turns the body's expression into name + ' for center moving' or its Japanese counterpart, so
    // the script itself does the joining for each camera track.
    body.replace(QStringLiteral("@CENTER_MOVING_SUFFIX@"),
                 AeScriptLiteral(QString::fromUtf8(names.centerMovingSuffix)));
    // executeScript sets exitAfterLaunchAndEval before its first check, so a run that returns
    // early after an alert also lets After Effects close, which matters to a thread waiting for
    // the process. On a full run the remap comps are added to the target in track order; each goes
    // on top, so the last track covers the earlier ones.
    return text + body;
}

} // namespace application
