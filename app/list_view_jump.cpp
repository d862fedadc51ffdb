#include "list_view_jump.h"

namespace application {

int ListViewJumpColumn(const QVector<QVector<JumpColumn>>& fields, double fraction) {
    long long total = 0;
    for (const QVector<JumpColumn>& tracks : fields) {
        if (!tracks.isEmpty())
            total += static_cast<long long>(tracks.first().width) * tracks.size();
    }
    const long long target = static_cast<long long>(total * fraction);
    long long sum = 0;
    int last = -1;
    for (const QVector<JumpColumn>& tracks : fields) {
        for (const JumpColumn& track : tracks) {
            sum += track.width;
            last = track.column;
            if (sum >= target)
                return last;
        }
    }
    return last;
}

} // namespace application
