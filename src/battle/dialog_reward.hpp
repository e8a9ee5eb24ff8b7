#pragma once

#include <array>
#include <vector>

#include "hub/standard_dialog.hpp"
#include "platform/content/template.hpp"
#include "platform/render/sprite.hpp"
#include "platform/scene/routine.hpp"
#include "state/data_assets.hpp"

namespace tv {

class Button;
class Rect;
class Image;
class Text;

/// The card reward of a first win: four cards show their rewards, turn face down, gather and shuffle, and the
/// player opens one free. Then one more may be opened for an advert watched to the end, or all the rest at once for
/// 100 diamonds, before the dialog closes. Each card pays once, when it is opened, and is shown in a reward pop-up.
/// It comes and goes on game time; the victory's way back waits for it to close.
class Dialog_Reward final : public StandardDialog {
public:
    static constexpr int kCards = 4;
    static constexpr int kClaimAllPrice = 100;
    /// Reward kinds, as the pop-ups read them.
    enum Kind { kDiamonds = 0, kMapItem = 1, kRunes = 2, kPotions = 3, kSoldierSouls = 4, kHeroSouls = 5 };

    /// What each card of a set pays, the same for every card of its kind.
    struct Amounts {
        int diamonds = 5, mapItems = 1, runes = 0, potions = 0, heroSouls = 0, soldierSouls = 0;
    };

    /// Where the pop-ups go; the dialog itself when unset.
    Ref<Object> canvas;
    Ref<Object> btnClaimAll;
    /// The cards, each with its button, its back, its advert badge and the place of its reward.
    std::vector<Ref<Object>> cards;
    std::vector<Ref<Button>> btnCards;
    std::vector<Ref<Image>> cardBack;
    std::vector<Ref<Object>> watchVideoAds;
    std::vector<Ref<Rect>> cardsTranform;
    /// What the hint line reads, by the step of the choosing.
    Ref<Text> txtHint;
    Sprite watchVideoCard;
    Template diamond, potion, txtReward;
    std::vector<Template> props, jewels, heroSouls, summonSouls;

    void OnClickCardOpen(int k);
    void OnClickClaimAll();
    void OnClickExit();
    void OnClickClose() override { OnClickExit(); }

    /// The amounts of stage index `stage`, drawn.
    static Amounts AmountsFor(int stage);
    /// The kinds of the four cards: four hero souls on a multiple of five not yet won, otherwise distinct kinds of
    /// 0..4 with one card made hero souls.
    static std::array<int, kCards> KindsFor(int stage, bool won);
    /// The hero whose souls the cards pay.
    static int HeroFor(int stage);
    /// The advert's result for card `k`: 1 watched to the end, 0 failed. A card already taken pays nothing again.
    void TakeAdvertResult(int k, int result);

protected:
    void OnOpen() override;

private:
    void Init();
    Routine Gather();
    Routine Reveal(std::vector<int> shown, bool popUp);
    void Turn(int k, bool faceUp);
    void MoveCard(int k, Vec2 to, float delay);
    void SetInteractable(bool on);
    void ShowAdvertCards(bool on);
    /// Pays card `k` and marks it taken; nothing for a card already taken.
    bool Take(int k);
    void Hint(const char* key);

    std::array<int, kCards> _rewards{-1, -1, -1, -1};
    std::array<bool, kCards> _keeps{};
    std::array<GameStruct::CardRerward, kCards> _cardRewards{};
    std::array<Ref<Object>, kCards> _rewardObjs{}, _txtObjs{};
    Amounts amounts_;
    int _heroSoulID = 0, _summonSoulID = 0, _propID = 0, _jewelID = 0;
    Sprite back_;
    bool _canExit = false, _canClaimAll = false, isReward = false, isRewardVideo = false;
};

}  // namespace tv
