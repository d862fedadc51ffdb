// Any bytes as app.ini: the settings check settles at once, the store loads them without a fault,
// every getter answers, the history lists keep their rule, and what was loaded saves and loads
// back unchanged.
#include "core/prefs/pprefinfo.h"
#include "fuzz_support.h"

#include <QColor>
#include <QDir>
#include <QPen>
#include <QPointF>
#include <QStandardPaths>

using vask::PrefEntry;

namespace {

// Both stores are initialised under this name, and the fuzz input is written into the folder of
// the same name, so the two uses have to stay in step for the store to find the file.
const QString AppName = QStringLiteral("FuzzAppIni");

// One setting of every type the application registers, and two that are not written.
QMap<QString, PrefEntry> Settings() {
    // ReadEverything takes its keys from this same function, so a setting added here is both
    // registered and read through every getter without further changes.
    QMap<QString, PrefEntry> settings;
    settings.insert(QStringLiteral("AppFlag"), {true, QMetaType::Bool, true});
    settings.insert(QStringLiteral("AppCount"), {7, QMetaType::Int, true});
    settings.insert(QStringLiteral("AppRatio"), {0.25, QMetaType::Double, true});
    settings.insert(QStringLiteral("AppName"), {QStringLiteral("name"), QMetaType::QString, true});
    settings.insert(QStringLiteral("AppWords"), {QStringList{QStringLiteral("a")}, QMetaType::QStringList, true});
    settings.insert(QStringLiteral("AppColors"), {QVariantList{QColor(Qt::red)}, QMetaType::QVariantList, true});
    // Declared with the same list type as AppColors but holding a point, so the colour and point
    // item getters each also meet a list of the other kind.
    settings.insert(QStringLiteral("AppPoints"), {QVariantList{QPoint(1, 2)}, QMetaType::QVariantList, true});
    settings.insert(QStringLiteral("AppAnchor"), {QPointF(1.5, 2.5), QMetaType::QPointF, true});
    settings.insert(QStringLiteral("AppColor"), {QColor(10, 20, 30), QMetaType::QColor, true});
    settings.insert(QStringLiteral("AppPen"), {QPen(QColor(1, 2, 3)), QMetaType::QPen, true});
    settings.insert(QStringLiteral("AppTransient"), {5, QMetaType::Int, false});
    return settings;
}

QMap<QString, vask::InputHistory> HistoryTypes() {
    QMap<QString, vask::InputHistory> types;
    types.insert(QStringLiteral("InputHistoryTitle"), {{}, QStringLiteral("LabelTitle"), 40, true});
    types.insert(QStringLiteral("InputHistoryScene"), {{}, QStringLiteral("LabelScene"), 10, false});
    return types;
}

// Both stores go through this one setup, so a difference after reloading comes from the file and
// not from what was registered. The two path keys are named again in the last loop of the test,
// which has to follow a change here.
void Init(vask::PPrefInfo& store) {
    const QMap<QString, QString> pathKeys{{QStringLiteral("LatestPathLumo"), QString()},
                                          {QStringLiteral("LatestPathXdts"), QString()}};
    store.Init(AppName, pathKeys, {}, QStringLiteral("LatestPathLumo"), {}, HistoryTypes(), Settings());
}

void CheckHistoryRule(const QStringList& entries) {
    vaskfuzz::Expect(entries.size() <= 20, "at most 20 remembered texts");
    for (int i = 0; i < entries.size(); ++i) {
        vaskfuzz::Expect(!entries.at(i).isEmpty(), "no empty remembered text");
        // indexOf gives the first position of a text, so a repeat fails at its later place: in a,
        // b, a the entry at 2 is found at 0.
        vaskfuzz::Expect(entries.indexOf(entries.at(i)) == i, "no remembered text twice");
    }
}

// Reads every setting through every getter; only a fault counts here.
void ReadEverything(const vask::PPrefInfo& store) {
    const QMap<QString, PrefEntry> settings = Settings();
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        const QString& key = it.key();
        // The getter is not matched to the type of the setting: a flag is also asked for as a pen
        // or a list, which exercises the mismatched conversions.
        store.BoolValue(key);
        store.IntValue(key);
        store.DoubleValue(key);
        store.StringValue(key);
        store.StringListValue(key);
        store.ListValue(key);
        store.PointFValue(key);
        store.ColorValue(key);
        store.PenValue(key);
        // The default lists hold one item, so of the indexes -1 to 2 only 0 is inside them; the
        // others try both ends out of range.
        for (int index = -1; index < 3; ++index) {
            store.ListItem(key, index);
            store.ColorListItem(key, index);
            store.PointListItem(key, index);
            store.StringListItem(key, index);
        }
    }
    store.IsAutoSave();
    store.IsWindowSeparation();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vaskfuzz::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Worked out once, on the first input and so after InitProcess has run. The folder is made
    // here because the input is written before any store exists.
    static const QString appIni = [] {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            QStringLiteral("/gavoAnim/") + AppName;
        QDir().mkpath(dir);
        return dir + QStringLiteral("/app.ini");
    }();
    vask::PPrefInfo store;
    // The bytes must be in place before Init, since no separate load call follows it.
    vaskfuzz::WriteFile(appIni, data, size);
    vaskfuzz::ExpectGuardSettles(appIni);
    Init(store);
    ReadEverything(store);
    store.WindowState();
    CheckHistoryRule(store.RecentProjects());
    for (const QString& type : store.InputHistoryTypes()) {
        CheckHistoryRule(store.InputHistory(type));
    }

    // Saving replaces the fuzz input on disk, so from here on the first store's memory is the
    // reference for the comparisons.
    vaskfuzz::Expect(store.SaveAppIni({}), "app.ini saves");
    // The same bytes with a new time, so that QSettings' cache cannot answer for the file.
    const QByteArray saved = vaskfuzz::ReadFile(appIni);
    vaskfuzz::WriteFile(appIni, reinterpret_cast<const uint8_t*>(saved.constData()), size_t(saved.size()));
    vask::PPrefInfo reloaded;
    Init(reloaded);
    vaskfuzz::Expect(reloaded.RecentProjects() == store.RecentProjects(), "recent projects load back");
    for (const QString& type : store.InputHistoryTypes()) {
        vaskfuzz::Expect(reloaded.InputHistory(type) == store.InputHistory(type), "input histories load back");
    }
    for (const QString& key : {QStringLiteral("LatestPathLumo"), QStringLiteral("LatestPathXdts")}) {
        // The root folder comes back as "//" after a round trip; the same folder all the same.
        vaskfuzz::Expect(QDir::cleanPath(reloaded.LatestFilePath(key)) == QDir::cleanPath(store.LatestFilePath(key)),
                         "latest paths load back");
    }
    return 0;
}
