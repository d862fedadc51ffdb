#pragma once

#include <QString>

#include <array>

namespace vask {

// One row of a work table: an artist and the number of drawings delivered.
struct WorkSlipRow {
    int numberOfSheets = 0;
    QString artist;

    bool operator==(const WorkSlipRow& other) const {
        return numberOfSheets == other.numberOfSheets && artist == other.artist;
    }
    bool operator!=(const WorkSlipRow& other) const { return !(*this == other); }
};

// One work table of the slip (key animation or in-between), always seven rows.
struct WorkSlipProcessTable {
    static constexpr int RowCount = 7;

    bool enable = false;
    std::array<WorkSlipRow, RowCount> tracks;

    bool operator==(const WorkSlipProcessTable& other) const {
        return enable == other.enable && tracks == other.tracks;
    }
    bool operator!=(const WorkSlipProcessTable& other) const { return !(*this == other); }
};

// One sign-off grid: three fixed signatures and a free column with its caption.
struct WorkSlipSignOff {
    QString director;
    QString chief;
    QString assistant;
    QString free;
    QString freeRole;

    bool operator==(const WorkSlipSignOff& other) const {
        return director == other.director && chief == other.chief && assistant == other.assistant &&
               free == other.free && freeRole == other.freeRole;
    }
    bool operator!=(const WorkSlipSignOff& other) const { return !(*this == other); }
};

// Who worked on a cut: two work tables (key animation, in-between), three sign-off grids (layout,
// key animation, in-between) and a free memo text. The model stores whatever it is given; the
// work-slip dialog imposes its own limits.
class PLumoWorkSlipInfo {
public:
    static constexpr int WorkCount = 2;
    static constexpr int ProcessCount = 3;
    enum Work { KeyAnimationWork = 0, InBetweenWork = 1 };
    enum Process { LayoutProcess = 0, KeyAnimationProcess = 1, InBetweenProcess = 2 };

    PLumoWorkSlipInfo();
    PLumoWorkSlipInfo(const PLumoWorkSlipInfo&) = default;
    PLumoWorkSlipInfo& operator=(const PLumoWorkSlipInfo&) = default;
    virtual ~PLumoWorkSlipInfo();

    // Both tables off with empty rows, every signature and the memo empty (not null) texts.
    void Reset();

    bool operator==(const PLumoWorkSlipInfo& other) const;
    bool operator!=(const PLumoWorkSlipInfo& other) const { return !(*this == other); }

    QString memo;
    std::array<WorkSlipProcessTable, WorkCount> works;
    std::array<WorkSlipSignOff, ProcessCount> processes;
};

} // namespace vask
