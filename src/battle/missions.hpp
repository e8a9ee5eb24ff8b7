#pragma once

#include <array>
#include <vector>

namespace tv {

/// The battle's mission rules: one flag for each of the 62 kinds, true while the kind does not restrict the battle.
class Missions {
public:
    static constexpr int kKinds = 62;

    Missions() { status.fill(true); }

    /// False for a kind outside the table.
    bool Get(int kind) const { return kind >= 0 && kind < kKinds && status[kind]; }
    void Set(int kind, bool free) {
        if (kind >= 0 && kind < kKinds) status[kind] = free;
    }

    /// The hero skills, 1 to 4, that the played package's "only these skills" condition (kind 19) allows; the
    /// condition fills it when it begins.
    std::vector<int> heroSkills;

private:
    std::array<bool, kKinds> status{};
};

}  // namespace tv
