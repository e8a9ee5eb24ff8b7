#pragma once

#include <memory>

#include "platform/scene/object.hpp"
#include "state/records/pvp_records.hpp"

namespace tv {

/// The arena's lobby on the hub. It also owns the arena state: the records that the arena's dialogs and the PVP
/// battle hand to each other. Each holds nothing until first written, lives for the whole run, across scene changes,
/// and is replaced, never changed in place, on every write.
class Dialog_PVP : public Component {
public:
    static inline std::shared_ptr<const PlayerInfomation> _playerInfoPVP;
    static inline std::shared_ptr<const PlayerInfomation> _enemyInfoPVP;
    static inline std::shared_ptr<const TeamFormation> _myTeamFormation;
    static inline std::shared_ptr<const TeamFormation> _enemyTeamFormation;
    static inline std::shared_ptr<const UserSavePVPData> _enemyInfo;
    static inline std::shared_ptr<const PlayerHistory> _pvpHistory;
};

}  // namespace tv
