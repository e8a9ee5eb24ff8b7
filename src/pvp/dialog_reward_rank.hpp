#pragma once

#include <string>

#include "hub/standard_dialog.hpp"
#include "platform/content/template.hpp"
#include "platform/render/sprite.hpp"
#include "platform/scene/routine.hpp"

namespace tv {

class Image;
class Text;

/// Diamonds and PVP coins paid for a rank.
struct RankReward {
    int diamonds = 0, coins = 0;
};
/// The band of a rank from 1 on.
RankReward RewardOfRank(int rank);

/// The daily rank reward: the player's row and one claim button, lit while the server says a reward can be claimed.
/// A claim asks the server which rank it pays, pays that rank's band, saves at once and shows the two amounts.
class DialogRewardRank final : public StandardDialog {
public:
    Ref<Object> DialogPVP;
    Template _dialogLoading;
    Ref<Image> _btnRankReward;
    Sprite canReward, rewarded;
    Ref<Object> _lightAfter;
    Ref<Image> avatar, country;
    Ref<Text> _nameUser, _rank, _power;
    bool isCanReward = false;
    /// The pop-up with a diamond count and a PVP-coin count.
    Template _dialogPVPView;

    void CheckReward();
    void Reward();
    void OnClickClose() override;
    /// Pays the band of `rank`, saves, and opens the pop-up; nothing below rank 1.
    void CheckRewardForUser(int rank);

protected:
    void OnOpen() override;

private:
    Routine CheckRankReward();
    Routine GetRewardInRank(std::string userID);
    void Rewarded();

    bool claiming_ = false;
};

}  // namespace tv
