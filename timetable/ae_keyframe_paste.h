#pragma once

#include <QString>
#include <QStringList>

namespace application {

// The drawings that After Effects keyframe text stands for, one value per frame from the first
// keyframe on: the Time Remap section gives each keyed frame its drawing (seconds × 24 + 1,
// rounded to a tenth and then cut to a whole number), the Opacity section turns a key of 0 into
// the null cell and empties the frames after it until a key of 100. maxCount bounds the list
// (the rows below the paste position); an empty list when the text holds no keyframe of either
// section. Lines may end in "\r\n" or "\n"; keyframe lines whose numbers do not fit an int are
// left out.
QStringList AeKeyframeValues(const QString& text, int maxCount);

} // namespace application
