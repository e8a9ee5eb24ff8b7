#pragma once

#include <string>
#include <vector>

#include "hub/standard_dialog.hpp"
#include "platform/content/template.hpp"
#include "platform/render/sprite.hpp"
#include "platform/scene/routine.hpp"
#include "state/records/pvp_records.hpp"

namespace tv {

class Image;
class Text;

/// One row of the top list: a medal for the first three ranks and the number after them, face, flag, name, power
/// and the team as small icons.
class TopRankPlayer final : public Component {
public:
    Ref<Object> rankIcon;
    /// Ranks 1, 2 and 3.
    std::vector<Sprite> spriteRankIcon;
    Ref<Object> rankText;
    Ref<Image> _avatar;
    Ref<Text> _name;
    Ref<Image> _country;
    Ref<Text> _power;
    Ref<Object> _heroesPos, _soldierPos;
    Template _heroOb, _soldierOb;
    /// The 22 arena unit icons, in their order.
    std::vector<Sprite> arrIcon;

    void SetupTopRank(const PlayerInfomation& record);
    void SetupTeam(const Ref<Image>& image, const std::string& idSoldier) const;
};

/// The arena's twenty best players, in the server's order, over the player's own row. Every showing loads again;
/// a failed load keeps the rows shown before.
class DialogTopRank final : public StandardDialog {
public:
    static constexpr int kCount = 20;

    Ref<Object> _dialogPVP;
    Template _loading;
    Template _toprankPlayer;
    Ref<Object> posTopRank;
    Ref<Image> avatar, country;
    Ref<Text> _nameUser, _rank, _power;
    Ref<Object> _dialogRewardRank;

    void OnClickClose() override;
    void OpenRewardRankDialog();

protected:
    void OnOpen() override;

private:
    Routine GetTopRank(int count);
    void SetUpPlayerInfo();
};

}  // namespace tv
