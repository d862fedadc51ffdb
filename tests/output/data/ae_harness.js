// Runs the After Effects assembly script outside After Effects, with stand-ins for the scripting
// objects it touches, and prints what it did as JSON.
//
//   node ae_harness.js params SCRIPT          the values of the parameter block
//   node ae_harness.js run SCRIPT [OPTIONS]   the project the script builds; OPTIONS is JSON:
//       {"baseItems": [{"name": ..., "width": ..., "height": ..., "layers": [names]}],
//        "missingEffects": ["OLM Smoother"]}
'use strict';

const fs = require('fs');
const path = require('path');
const vm = require('vm');

const [mode, scriptPath, optionsText] = process.argv.slice(2);
const script = fs.readFileSync(scriptPath, 'utf8');
const options = optionsText ? JSON.parse(optionsText) : {};

const ParameterNames = ['IS_USED_BASE_AEP', 'BASE_AEP_FILE_PATH', 'XDTS_FILE_PATH', 'AE_SAVE_FOLDER_PATH',
    'DUMMY_FOLDER_PATH', 'CUT_NAME', 'TIME_SHEET_IDX', 'TIME_TABLE_IDX', 'CAMERA_COORDINATE_RATE', 'NEW_WIDTH',
    'NEW_HEIGHT', 'DIFF_LEFT', 'DIFF_TOP'];

function pick(context, names) {
    const values = {};
    for (const name of names)
        values[name] = context[name];
    return values;
}

if (mode === 'params') {
    const start = script.indexOf('var IS_USED_BASE_AEP');
    const end = script.indexOf('var PROJECT_FPS');
    const context = {};
    vm.runInNewContext(script.slice(start, end), context);
    process.stdout.write(JSON.stringify(pick(context, ParameterNames)));
    process.exit(0);
}

const report = {alerts: [], opened: null, saved: null, removedFiles: [], createdFolders: []};

// A property that records its keys in time order, as After Effects keeps them.
class Property {
    constructor() {
        this.keys = [];
        this.value = null;
    }
    addKey(time) {
        let index = this.keys.findIndex((key) => key.time >= time);
        if (index >= 0 && this.keys[index].time === time)
            return index + 1;
        if (index < 0)
            index = this.keys.length;
        this.keys.splice(index, 0, {time: time, value: null, in: null, out: null});
        return index + 1;
    }
    setValueAtKey(index, value) {
        this.keys[index - 1].value = value;
    }
    setInterpolationTypeAtKey(index, inType, outType) {
        this.keys[index - 1].in = inType;
        this.keys[index - 1].out = outType;
    }
    removeKey(index) {
        this.keys.splice(index - 1, 1);
    }
    setValue(value) {
        this.value = value;
    }
}

class Layer {
    constructor(source, comp) {
        this.source = source;
        this.comp = comp;
        this.properties = {};
        this.transform = {
            position: new Property(),
            scale: new Property(),
            rotation: new Property(),
            anchorPoint: new Property(),
            opacity: new Property(),
        };
        this.effects = [];
        this.inPoint = 0;
        this.outPoint = comp.duration;
        this.parent = null;
        this.adjustmentLayer = false;
        this.quality = null;
        this.remapEnabled = false;
    }
    get name() {
        return this.source.name;
    }
    set timeRemapEnabled(on) {
        // After Effects keys the first and the last frame when remapping is switched on.
        this.remapEnabled = on;
        if (on)
            this.property('Time Remap').keys = [{time: 0, value: 0}, {time: this.comp.duration, value: this.comp.duration}];
    }
    get timeRemapEnabled() {
        return this.remapEnabled;
    }
    property(name) {
        if (name === 'ADBE Effect Parade') {
            const layer = this;
            return {
                addProperty(effectName) {
                    if ((options.missingEffects || []).includes(effectName))
                        throw new Error('no effect ' + effectName);
                    const effect = {name: effectName, first: new Property()};
                    effect.property = (index) => (index === 1 ? effect.first : new Property());
                    layer.effects.push(effect);
                    return effect;
                },
            };
        }
        if (!this.properties[name])
            this.properties[name] = new Property();
        return this.properties[name];
    }
    moveAfter(other) {
        const list = this.comp.layerList;
        list.splice(list.indexOf(this), 1);
        list.splice(list.indexOf(other) + 1, 0, this);
    }
}

class LayerCollection {
    constructor(comp) {
        this.comp = comp;
    }
    get length() {
        return this.comp.layerList.length;
    }
    place(layer) {
        this.comp.layerList.unshift(layer);
        return layer;
    }
    add(source) {
        return this.place(new Layer(source, this.comp));
    }
    addSolid(color, name, width, height, pixelAspect) {
        return this.place(new Layer({name: name, solid: {color, width, height, pixelAspect}}, this.comp));
    }
    addNull(duration) {
        return this.place(new Layer({name: 'Null', duration: duration}, this.comp));
    }
}

class CompItem {
    constructor(name, width, height, pixelAspect, duration, frameRate, folder) {
        Object.assign(this, {name, width, height, pixelAspect, duration, frameRate});
        this.bgColor = null;
        this.layerList = [];
        this.layers = new LayerCollection(this);
        this.parentFolder = folder;
    }
    layer(index) {
        return this.layerList[index - 1];
    }
}

class ItemCollection {
    constructor() {
        this.list = [];
    }
    get length() {
        return this.list.length;
    }
    push(item) {
        this.list.push(item);
        this[this.list.length] = item;
        return item;
    }
    addComp(name, width, height, pixelAspect, duration, frameRate) {
        return this.push(new CompItem(name, width, height, pixelAspect, duration, frameRate, root));
    }
}

class File {
    constructor(filePath) {
        this.fsName = String(filePath);
        this.name = path.basename(this.fsName);
        this.encoding = 'BINARY';
        this.lines = [];
        this.position = 0;
    }
    get exists() {
        return fs.existsSync(this.fsName) && fs.statSync(this.fsName).isFile();
    }
    open(openMode) {
        if (openMode !== 'r' || !this.exists)
            return false;
        const text = fs.readFileSync(this.fsName, this.encoding === 'UTF-8' ? 'utf8' : 'latin1');
        this.lines = text.split(/\r\n|\n|\r/);
        if (this.lines.length > 0 && this.lines[this.lines.length - 1] === '')
            this.lines.pop();
        this.position = 0;
        return true;
    }
    readln() {
        return this.position < this.lines.length ? this.lines[this.position++] : '';
    }
    get eof() {
        return this.position >= this.lines.length;
    }
    close() {}
    remove() {
        report.removedFiles.push(this.fsName);
        return true;
    }
}

class Folder {
    constructor(folderPath) {
        this.fsName = String(folderPath);
    }
    get exists() {
        return fs.existsSync(this.fsName) && fs.statSync(this.fsName).isDirectory();
    }
    create() {
        report.createdFolders.push(this.fsName);
        return true;
    }
    getFiles(mask) {
        const pattern = new RegExp('^' + mask.replace(/[.]/g, '\\.').replace(/[*]/g, '.*') + '$');
        // Listed backwards, so the script's own sort is what puts them in order.
        return fs.readdirSync(this.fsName).filter((name) => pattern.test(name)).sort().reverse()
            .map((name) => new File(path.join(this.fsName, name)));
    }
}

class ImportOptions {
    constructor(file) {
        this.file = file;
        this.sequence = false;
    }
}

let items = new ItemCollection();
const root = {get items() { return items; }};

const project = {
    get items() {
        return items;
    },
    timeDisplayType: null,
    framesCountType: null,
    importFile(io) {
        return items.push({footage: true, name: io.file.name, file: io.file.name, sequence: io.sequence,
            mainSource: {conformFrameRate: null}});
    },
    save(file) {
        report.saved = file.fsName;
    },
};

const app = {
    exitAfterLaunchAndEval: false,
    project: project,
    open(file) {
        report.opened = file.fsName;
        items = new ItemCollection();
        for (const base of options.baseItems || []) {
            const comp = items.addComp(base.name, base.width || 1920, base.height || 1080, 1.0, base.duration || 1, 24);
            for (const name of (base.layers || []).slice().reverse())
                comp.layers.add({name: name});
        }
        return project;
    },
};

const context = {
    app, File, Folder, ImportOptions, CompItem,
    alert: (text) => report.alerts.push(String(text)),
    TimeDisplayType: {FRAMES: 'FRAMES'},
    FramesCountType: {FC_START_1: 'FC_START_1'},
    LayerQuality: {DRAFT: 'DRAFT'},
    KeyframeInterpolationType: {HOLD: 'HOLD'},
};
vm.runInNewContext(script, context, {filename: scriptPath});

function keysOf(property) {
    return property.keys.map((key) => ({time: key.time, value: key.value, in: key.in, out: key.out}));
}

function describeLayer(layer) {
    const keys = {};
    for (const [name, property] of Object.entries(layer.properties))
        keys[name] = keysOf(property);
    for (const [name, property] of Object.entries(layer.transform)) {
        if (property.keys.length > 0)
            keys[name] = keysOf(property);
    }
    return {
        name: layer.name,
        inPoint: layer.inPoint,
        outPoint: layer.outPoint,
        parent: layer.parent ? layer.parent.name : null,
        adjustmentLayer: layer.adjustmentLayer,
        quality: layer.quality,
        timeRemapEnabled: layer.remapEnabled,
        position: layer.transform.position.value,
        effects: layer.effects.map((effect) => ({name: effect.name, value: effect.first.value})),
        keys: keys,
    };
}

function describeItem(item) {
    if (item.footage)
        return {footage: true, name: item.name, file: item.file, sequence: item.sequence,
            conformFrameRate: item.mainSource.conformFrameRate};
    return {
        name: item.name, width: item.width, height: item.height, duration: item.duration,
        frameRate: item.frameRate, bgColor: item.bgColor, layers: item.layerList.map(describeLayer),
    };
}

report.exitAfterLaunchAndEval = app.exitAfterLaunchAndEval;
report.timeDisplayType = project.timeDisplayType;
report.framesCountType = project.framesCountType;
report.state = pick(context, ['mDuration', 'mTrackNames', 'mRemapsByTracks', 'mCameraTrackNames',
    'mCameraTransformsByTracks', 'NEW_WIDTH', 'NEW_HEIGHT']);
report.items = items.list.map(describeItem);
process.stdout.write(JSON.stringify(report));
