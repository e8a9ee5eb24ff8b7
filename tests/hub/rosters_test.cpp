/*
 * Drives the hero, soldier and skill dialogs through taps on their own buttons and checks what a
 * press costs, changes and stores. The tests share one pattern: write levels, souls, stars or
 * diamonds straight into GameStatic, press a path inside the dialog, then read GameStatic, a label
 * or the newest toast. Where storage matters, the state is wiped and loaded again before it is
 * compared. GameStatic is global, so a value set for one step stays until something overwrites it.
 * The price and star rules are also checked alone, with no scene at all.
 */
#include "hub/dialog_heroes.hpp"
#include "hub/dialog_skill.hpp"
#include "hub/dialog_soldiers.hpp"
#include "hub/roster_rules.hpp"
#include "hub/scene_widget.hpp"
#include "hub_run.hpp"
#include "platform/ui/text.hpp"
#include "state/data_manager.hpp"
#include "utils/toast.hpp"

namespace tv {
namespace {

/// The map with a roster dialog open; taps go to its own buttons.
class RostersTest : public HubRun {
protected:
    // The dialogs are taken from SceneWidget::Instance, so the map has to be loaded before a test
    // body asks for one.
    void SetUp() override { GoToMap(); }

    // The dialog argument is evaluated before the tap, so it must already exist while it is
    // closed. The 1.1 seconds give it time to open before its buttons are pressed.
    Ref<Object> Open(const std::string& button, const Ref<Object>& dialog) {
        TapNamed(button);
        Run(1.1f);
        return dialog;
    }
    // A missing path ends only this helper, since ASSERT returns from the function it stands in;
    // the calling test goes on and reports its own failures too.
    void Press(const Ref<Object>& dialog, const std::string& path) {
        const Ref<Object> part = dialog->Child(path);
        ASSERT_TRUE(part) << path;
        Tap(part->Get<Rect>()->ScreenCenter());
    }
    std::string TextOf(const Ref<Object>& dialog, const std::string& path) {
        return dialog->Child(path)->Get<Text>()->text;
    }
    /// The newest toast's message, or nothing.
    std::string Toasted() {
        // Several toasts can be alive at once, and the last one found wins. With none alive the
        // result is an empty string, which the cases below use to mean that nothing was said.
        std::string last;
        for (const Ref<Toast>& toast : FindAll<Toast>()) last = toast->txtMessage->text;
        return last;
    }
    /// What the save store holds, read back into the game state.
    void Reload() {
        // The reset comes first so that a value which was never stored cannot survive in memory
        // and pass for a loaded one.
        GameStatic::Reset();
        DataManager::Instance()->LoadGame();
    }
};

TEST(RosterRulesTest, TheStarGateAndThePricesFollowTheLevel) {
    // Only the first pair names its type; the other braces take theirs from it. The levels sit on
    // both sides of a step, such as 18 and 19 or 43 and 44, and -1 is the answer from the cap of
    // 60 upwards, where no star count would help.
    for (const auto& [level, stars] : {std::pair{1, 0},
                                       {18, 0},
                                       {19, 9},
                                       {23, 9},
                                       {24, 30},
                                       {38, 90},
                                       {43, 115},
                                       {44, 130},
                                       {53, 130},
                                       {54, 190},
                                       {58, 190},
                                       {59, 230},
                                       {60, -1},
                                       {75, -1}}) {
        EXPECT_EQ(RosterRules::StarsToLevelUp(level), stars) << "level " << level;
    }
    for (const auto& [level, items] :
         {std::pair{0, 12}, {1, 26}, {2, 40}, {5, 86}, {10, 168}, {18, 306}, {30, 524}, {59, 1084}}) {
        EXPECT_EQ(RosterRules::RuneItemPrice(level), items) << "rune level " << level;
    }
    EXPECT_EQ(RosterRules::SoldierSoulPrice(10, 1), 11);
    EXPECT_EQ(RosterRules::SoldierSoulPrice(10, 59), 938);
    // Souls times the rate: 11 souls at 2 diamonds each make 22, the same sum the legends' test
    // pays through the dialog.
    EXPECT_EQ(RosterRules::SoldierDiamondPrice(11, 2.f), 22);
}

TEST_F(RostersTest, AHeroLevelIsPaidInSoulsOrWhollyInDiamondsPastTheStarGate) {
    const Ref<Object> dialog = Open("heroes", SceneWidget::Instance->Dialog_Heroes);
    HeroPrefs& knight = GameStatic::HeroPrefs[0];
    struct Case {
        const char* what;
        int level, souls, diamonds, stars;
        int levelAfter, soulsAfter, diamondsAfter;
        const char* toast;
    };
    // Levels 1 to 2 cost 2 souls at 5 diamonds a soul; 19 to 20 cost 48 souls and 9 stars.
    const Case cases[] = {
        {"souls enough", 1, 2, 0, 0, 2, 0, 0, ""},
        {"one soul short: all in diamonds", 1, 1, 10, 0, 2, 1, 0, ""},
        {"short of both", 1, 1, 9, 0, 1, 1, 9, "Not enough soul to upgrade."},
        {"no star gate at 18", 18, 48, 0, 0, 19, 3, 0, ""},
        {"the gate at 19", 19, 100, 0, 8, 19, 100, 0, "Requirement 9 star to upgrade level 20"},
        {"the gate passed", 19, 100, 0, 9, 20, 52, 0, ""},
        {"the cap", 60, 1000, 1000, 200, 60, 1000, 1000, "Level is maximum."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets everything the press depends on, because the previous case has left its
        // own level and purse behind. The expected numbers are the purse after the price: 48 souls
        // at level 18 leave 3, so that level costs 45, and 100 at level 19 leave 52, so that one
        // costs 48.
        knight.m_level = c.level;
        knight.m_soul = c.souls;
        GameStatic::SetDiamond(c.diamonds);
        GameStatic::SetStar(c.stars);
        Press(dialog, "root/heads/h0");
        Press(dialog, "root/upgrade");
        EXPECT_EQ(knight.m_level, c.levelAfter);
        EXPECT_EQ(knight.m_soul, c.soulsAfter);
        EXPECT_EQ(GameStatic::Diamond(), c.diamondsAfter);
        EXPECT_EQ(Toasted(), c.toast);
        // Without this wait the case after a refusal would still find the old message where it
        // expects none.
        Run(3.5f);  // the toast goes
    }
    // The first skill comes at level 2, the last at 15; every press is stored at once.
    knight.m_level = 14;
    // Level 14 lies below the first star gate at 19, so zero stars are enough here.
    knight.m_soul = 1000;
    GameStatic::SetStar(0);
    Press(dialog, "root/upgrade");
    // From here the record is read through GameStatic again, since loading has replaced what the
    // presses left in memory.
    Reload();
    EXPECT_EQ(GameStatic::HeroPrefs[0].m_level, 15);
    EXPECT_EQ(GameStatic::HeroPrefs[0].m_skill, 4);
    // Counts paid levels, not presses: four cases of the table went up a level and this press is
    // the fifth. The refusals and the capped press add nothing.
    EXPECT_EQ(GameStatic::TrackingHeroUpgrade, 5);
}

TEST_F(RostersTest, TheThirdAndSeventhHeroesAreNeverSoldAndABoughtHeroIsOnlyPickedLater) {
    // The comparison stores 1 for the first hero and 0 for the others, so the test does not depend
    // on what a new game unlocks.
    for (HeroPrefs& hero : GameStatic::HeroPrefs) hero.m_unlock = hero.m_id == EnumID::PlayerID::ID_90001;
    GameStatic::SetDiamond(5000);
    const Ref<Object> dialog = Open("heroes", SceneWidget::Instance->Dialog_Heroes);
    const Ref<Dialog_Heroes> heroes = dialog->Get<Dialog_Heroes>();

    Press(dialog, "root/heads/h2");
    EXPECT_EQ(TextOf(dialog, "root/upgrade/label"), "Locked");
    Press(dialog, "root/upgrade");
    Press(dialog, "root/heads/h6");
    EXPECT_EQ(TextOf(dialog, "root/upgrade/label"), "VIP 3 Unlock");
    Press(dialog, "root/upgrade");
    EXPECT_EQ(GameStatic::Diamond(), 5000);
    // The two flags are added so that one check covers both heroes; the sum is zero only while
    // neither has been unlocked.
    EXPECT_EQ(GameStatic::HeroPrefs[2].m_unlock + GameStatic::HeroPrefs[6].m_unlock, 0);
    EXPECT_TRUE(heroes->OnNofitication());  // the second hero is affordable

    // A loaded game may have a locked hero picked: its negative price buys nothing either.
    for (const int locked : {2, 6}) {
        // Picks the hero directly in the state, as a loaded save could, because the dialog offers
        // no way to pick one that is locked.
        GameStatic::heroSelected = locked;
        Press(dialog, "root/heads/h" + std::to_string(locked));
        Press(dialog, "root/upgrade");
        EXPECT_EQ(GameStatic::Diamond(), 5000);
        EXPECT_EQ(GameStatic::HeroPrefs[static_cast<std::size_t>(locked)].m_unlock, 0);
    }
    GameStatic::heroSelected = 0;

    // The second hero costs 4250, so 5000 diamonds leave 750. Buying and picking take two presses
    // of the same button, and the label changes to SELECT in between.
    Press(dialog, "root/heads/h1");
    Press(dialog, "root/upgrade");
    EXPECT_EQ(GameStatic::Diamond(), 750);
    EXPECT_EQ(GameStatic::HeroPrefs[1].m_unlock, 1);
    EXPECT_EQ(GameStatic::heroSelected, 0);
    EXPECT_EQ(TextOf(dialog, "root/upgrade/label"), "SELECT");
    Press(dialog, "root/upgrade");
    EXPECT_EQ(GameStatic::heroSelected, 1);
    // The press that picked the hero must not also have bought a level.
    EXPECT_EQ(GameStatic::HeroPrefs[1].m_level, 1);

    // Nothing is left that souls alone would buy; a level that wants diamonds does not count.
    EXPECT_FALSE(heroes->OnNofitication());
}

TEST_F(RostersTest, LegendsUnlockByStarsRowByRowAndLevelWithSoulsOrDiamonds) {
    GameStatic::SetStar(30);  // enough for the second legend of the first row, not for the third
    const Ref<Object> dialog = Open("soldiers", SceneWidget::Instance->Dialog_Soldier);
    // Looks the record up again at each use, so no reference is kept across a change of state. The
    // id must be a known one, since the pointer is dereferenced at once.
    const auto pref = [](int id) -> SoldierPrefs& { return *GameStatic::getSoldierPref(id); };

    Press(dialog, "root/grid/i1");
    Press(dialog, "root/detail/upgrade");
    EXPECT_EQ(Toasted(), "Must unlock Revavi first");
    EXPECT_EQ(pref(61002).m_unlock, 0);
    // This legend lacks both things, the stars and an unlocked predecessor, and the missing stars
    // are what the toast names.
    Press(dialog, "root/grid/i2");
    Press(dialog, "root/detail/upgrade");
    EXPECT_EQ(Toasted(), "Not enough star to unlock this soldier");
    // The first of a row asks only its stars, and the stars stay.
    Press(dialog, "root/grid/i5");
    Press(dialog, "root/detail/upgrade");
    Press(dialog, "root/grid/i0");
    Press(dialog, "root/detail/upgrade");
    // The grid has five legends to a row, so i5 is the first of the second row. It is unlocked
    // before i0 to show that one row does not wait for another.
    EXPECT_EQ(pref(62001).m_unlock, 1);
    EXPECT_EQ(pref(61001).m_unlock, 1);
    EXPECT_EQ(GameStatic::Star(), 30);
    EXPECT_FALSE(dialog->Child("root/grid/i0/lock")->IsActiveSelf());

    // Level 1 to 2 costs 11 souls, or 22 diamonds when one is missing; the souls then stay.
    pref(61001).m_soul = 10;
    GameStatic::SetDiamond(30);
    Press(dialog, "root/detail/upgrade");
    EXPECT_EQ(pref(61001).m_level, 2);
    EXPECT_EQ(pref(61001).m_soul, 10);
    EXPECT_EQ(GameStatic::Diamond(), 8);
    EXPECT_EQ(TextOf(dialog, "root/detail/level"), "Level. 2");
    Reload();
    EXPECT_EQ(GameStatic::getSoldierPref(61001)->m_level, 2);
}

TEST_F(RostersTest, AtMostTwoSupportSkillsAndOneRuneGoIntoBattle) {
    GameStatic::Potion = 30;
    const Ref<Object> dialog = Open("skills", SceneWidget::Instance->Dialog_Skill);
    // Exactly the unlocking price: nothing left, level 1, the next level at 32.
    Press(dialog, "root/tab1/detail/upgrade");
    EXPECT_EQ(GameStatic::Potion, 0);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(GameStatic::SkillPrefs[0], (SkillPrefs{1, 1, 0}));
    EXPECT_EQ(dialog->Get<Dialog_Skill>()->_potionCost, 32);

    for (SkillPrefs& skill : GameStatic::SkillPrefs) skill = {1, 1, 0};
    // The third pick pushes out one of the first two. Which one goes is left open, so the check
    // asks only for the count and for the newest pick, and repeats it over eight rounds.
    for (int round = 0; round < 8; ++round) {
        for (const int skill : {0, 1, 2}) Press(dialog, "root/tab1/list/r" + std::to_string(skill) + "/toggle");
        int taken = 0;
        for (const SkillPrefs& skill : GameStatic::SkillPrefs) taken += skill.selected;
        EXPECT_EQ(taken, 2);
        EXPECT_EQ(GameStatic::SkillPrefs[2].selected, 1);
        Press(dialog, "root/tab1/list/r2/toggle");  // a second press drops it
        EXPECT_EQ(GameStatic::SkillPrefs[2].selected, 0);
        // Clears the remaining pick directly, so the next round starts with none taken.
        for (SkillPrefs& skill : GameStatic::SkillPrefs) skill.selected = 0;
    }

    Press(dialog, "root/tabs/runes");
    // The type is carried over because the braces replace the whole record.
    for (SeedPrefs& rune : GameStatic::SeedPrefs) rune = {rune.type, 1, 1, 0, 0};
    Press(dialog, "root/tab2/list/r0/toggle");
    Press(dialog, "root/tab2/list/r2/toggle");
    // Taking a second rune replaces the first, unlike the skills, where two fit. With the last one
    // dropped, the lookup returns null.
    EXPECT_EQ(GameStatic::GetSeedPrefSelected(), &GameStatic::SeedPrefs[2]);
    EXPECT_FALSE(dialog->Child("root/tab2/list/r0/check")->IsActiveSelf());
    Press(dialog, "root/tab2/list/r2/toggle");
    EXPECT_EQ(GameStatic::GetSeedPrefSelected(), nullptr);
}

}  // namespace
}  // namespace tv
