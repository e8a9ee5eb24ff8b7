#include <algorithm>
#include <set>

#include "battle/dialog_reward.hpp"
#include "battle/end_dialogs.hpp"
#include "hub/dialog_loading.hpp"
#include "hub/dialog_view.hpp"
#include "hud_test.hpp"

namespace tv {
namespace {

using Kinds = std::array<int, Dialog_Reward::kCards>;

/// Everything that a card can pay, summed.
int Held() {
    int sum = GameStatic::Diamond() + GameStatic::Potion;
    for (const auto& hero : GameStatic::HeroPrefs) sum += hero.m_soul;
    for (const auto& soldier : GameStatic::SoldierPrefs) sum += soldier.m_soul;
    for (const auto& rune : GameStatic::SeedPrefs) sum += rune.seed;
    for (const auto& item : GameStatic::ItemBagPrefs) sum += item.m_quantity;
    return sum;
}

TEST(CardRewardRules, AmountsGrowWithTheStage) {
    struct Range {
        int low, high;
        bool Holds(int n) const { return n >= low && n <= high; }
    };
    struct Case {
        int stage;
        Range runes, potions, soldierSouls;
        int heroSouls;
    };
    for (const Case c : {Case{9, {7, 9}, {14, 20}, {13, 15}, 1}, Case{59, {80, 98}, {14, 20}, {144, 176}, 3}}) {
        for (int draw = 0; draw < 200; ++draw) {
            const Dialog_Reward::Amounts a = Dialog_Reward::AmountsFor(c.stage);
            EXPECT_TRUE(c.runes.Holds(a.runes)) << c.stage << ": " << a.runes;
            EXPECT_TRUE(c.potions.Holds(a.potions)) << c.stage << ": " << a.potions;
            EXPECT_TRUE(c.soldierSouls.Holds(a.soldierSouls)) << c.stage << ": " << a.soldierSouls;
            EXPECT_EQ(a.heroSouls, c.heroSouls);
            EXPECT_EQ(a.diamonds, 5);
            EXPECT_EQ(a.mapItems, 1);
        }
    }
}

TEST(CardRewardRules, EveryRewardHoldsAHeroCardAndOtherwiseDistinctKinds) {
    for (int draw = 0; draw < 200; ++draw) {
        const Kinds kinds = Dialog_Reward::KindsFor(12, false);
        EXPECT_GE(std::ranges::count(kinds, Dialog_Reward::kHeroSouls), 1);
        std::set<int> others;
        for (const int kind : kinds) {
            if (kind != Dialog_Reward::kHeroSouls) {
                EXPECT_TRUE(others.insert(kind).second) << kind;
            }
        }
    }
    EXPECT_EQ(Dialog_Reward::KindsFor(15, false), (Kinds{5, 5, 5, 5}));
    EXPECT_LE(std::ranges::count(Dialog_Reward::KindsFor(15, true), Dialog_Reward::kHeroSouls), 2);
}

TEST(CardRewardRules, ARegionsEndGivesItsHeroAndTheFortySixthDrawsOne) {
    for (const auto& [stage, hero] :
         {std::pair{10, 0}, {15, 1}, {20, 2}, {25, 3}, {30, 4}, {35, 5}, {40, 6}, {50, 0}, {55, 1}}) {
        EXPECT_EQ(Dialog_Reward::HeroFor(stage), hero) << stage;
    }
    std::set<int> drawn;
    for (int draw = 0; draw < 200; ++draw) drawn.insert(Dialog_Reward::HeroFor(45));
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

/// A first win of stage index 12, whose card reward is due.
// After a won mission battle the mission dialog asks the victory dialog for the cards, from the tenth stage on.
TEST_F(HudTest, TheVictoryDialogOpensTheCardRewardOfTheBattleScreen) {
    for (const auto& [stage, shown] : {std::pair{12, true}, std::pair{5, false}}) {
        GameStatic::curStageNum = stage;
        At("reward")->SetActive(false);
        At("win")->Get<Dialog_GameWin>()->ShowDialogReward();
        EXPECT_EQ(Shows("reward"), shown) << stage;
    }
}

class CardRewardTest : public HudTest {
protected:
    void SetUp() override {
        GameStatic::curStageNum = 12;
        GameStatic::curStageMode = 1;
        GameStatic::StagePrefs[12].level = 0;
        Template::Load("ui/services").Instantiate();  // the advert messages' alerts
        StartBattle();
        GameStatic::SetWinOrLose(1, true);
        win = At("win")->Get<Dialog_GameWin>();
        reward = At("reward")->Get<Dialog_Reward>();
    }
    /// Until the cards are dealt face down and take taps.
    void Deal() { Run(2.f + 8.f); }

    Ref<Dialog_GameWin> win;
    Ref<Dialog_Reward> reward;
};

TEST_F(CardRewardTest, TheWayBackWaitsForTheCardsAndTheCardsForTheDeal) {
    Run(3.f);
    ASSERT_TRUE(Shows("reward"));
    EXPECT_FALSE(win->btnBack->interactable);
    // Closing before the free pick does nothing; a card cannot be picked while the cards move.
    reward->OnClickExit();
    Back();
    Run(1.2f);
    EXPECT_TRUE(Shows("reward"));
    for (const Ref<Button>& card : reward->btnCards) EXPECT_FALSE(card->interactable);
    Run(6.f);
    for (const Ref<Button>& card : reward->btnCards) EXPECT_TRUE(card->interactable);

    const int before = Held();
    reward->OnClickCardOpen(2);
    reward->OnClickCardOpen(3);  // the others wait for the pop-up of the first
    Run(1.f);
    EXPECT_GT(Held(), before);
    EXPECT_EQ(FindAll<Dialog_View>().size(), 1u);
    EXPECT_TRUE(Shows("reward/root/claim-all"));
    // One press of the back key closes the cards and leaves the victory standing, its way back open.
    Back();
    Run(1.2f);
    EXPECT_FALSE(Shows("reward"));
    EXPECT_TRUE(Shows("win"));
    EXPECT_TRUE(win->btnBack->interactable);
    EXPECT_FALSE(Find<Dialog_Loading>());
}

TEST_F(CardRewardTest, ACardPaysOnceAlsoWhenClaimAllOpensItDuringItsAdvert) {
    Deal();
    reward->OnClickCardOpen(0);
    Run(1.f);
    // Its advert starts: no network is ready here, so the card is opened for it as an advert would.
    reward->btnCards[1]->interactable = true;
    reward->OnClickCardOpen(1);
    GameStatic::SetDiamond(100);
    const int before = Held();
    reward->OnClickClaimAll();
    const int afterClaimAll = Held();
    EXPECT_GT(afterClaimAll, before - 100);
    EXPECT_FALSE(Shows("reward/root/claim-all"));
    reward->TakeAdvertResult(1, 1);
    Run(1.f);
    EXPECT_EQ(Held(), afterClaimAll);
    // Claim-all is once only.
    GameStatic::SetDiamond(500);
    reward->OnClickClaimAll();
    EXPECT_EQ(GameStatic::Diamond(), 500);
}

TEST_F(CardRewardTest, ClaimAllSkipsTheCardsTakenAndWantsItsDiamonds) {
    Deal();
    reward->OnClickCardOpen(0);
    Run(1.f);
    GameStatic::SetDiamond(99);
    reward->OnClickClaimAll();
    EXPECT_EQ(GameStatic::Diamond(), 99);
    EXPECT_TRUE(Shows("reward/root/claim-all"));
    GameStatic::SetDiamond(100);
    const int before = Held();
    reward->OnClickClaimAll();
    // Three cards were left: the pop-up of claim-all tells them, merged, and they are paid.
    const auto views = FindAll<Dialog_View>();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_GT(Held(), before - 100);
}

}  // namespace
}  // namespace tv
