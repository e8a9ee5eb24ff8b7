#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hub/quests.hpp"
#include "hub/standard_dialog.hpp"
#include "platform/content/template.hpp"
#include "platform/render/sprite.hpp"

namespace tv {

class Image;
class Text;
class Dialog_Achievement;

/// A reward icon name as the quests give it ("diamond", "90003"), its small sprite for a row, and its icon and the
/// text key of its name for the reward pop-up.
struct IconReward {
    std::string name;
    Sprite icon;
    Template gui;
    std::string label;
};

/// A quest icon name as the quests give it ("logo42") and the picture it stands for.
struct QuestIcon {
    std::string name;
    Sprite sprite;
};

/// One row of the main list: the quest's icon, title, description, reward and progress, and its claim button.
class AchievementItem : public Component {
public:
    Ref<Image> img_icon_achievement;
    Ref<Text> txt_name_achievement, txt_desc_achievement;
    Ref<Image> img_icon_reward;
    Ref<Text> txt_num_reward;
    Ref<Image> img_progress_reward;
    Ref<Text> txt_progress_reward;
    Ref<Image> img_button;
    Ref<Text> txt_button;
    Sprite btnDisableSprite, btnEnableSprite;
    /// The row's place in its list, from 1.
    int indexMission = 0;

    /// Fills the row from the quest, which the dialog keeps alive.
    void SetAchievementInfo(Dialog_Achievement& dialog, Quest& quest);
    /// "RECEIVE" while the reward waits, "RECEIVED" once taken; a quest not yet reached keeps the template's label.
    void SetButton();
    /// Pays a reached, unclaimed quest, saves, and shows its reward; nothing otherwise.
    virtual void OnClickEarnAchievement();

protected:
    /// Its texts are a daily quest's.
    virtual bool IsDaily() const { return false; }
    /// Between the payment and its pop-up.
    virtual void AfterReward() {}

    Ref<Dialog_Achievement> _dialogAchievement;
    Quest* _achievement = nullptr;
};

/// A row of the daily list. Its button always clicks, and a claim brings the quest of all dailies up to date at once.
class DailyAchievementItem final : public AchievementItem {
public:
    void OnClickEarnAchievement() override;

protected:
    bool IsDaily() const override { return true; }
    void AfterReward() override;
};

/// The quests: the main and the daily ones on two tabs, each list sorted once as the dialog opens (unclaimed first,
/// then by progress, then by number). The daily rows follow their quests every frame while it is open; the main
/// rows change only with their own claim. Its quest tables also answer the hub's badge, shown or not.
class Dialog_Achievement final : public StandardDialog {
public:
    /// Where reward pop-ups go.
    Ref<Object> canvas;
    Ref<Object> parentAchievement, parentDailyAchievement;
    std::vector<IconReward> rewardIconSprites;
    std::vector<QuestIcon> achievementIconSprites;
    Template achievementPrefab, dailyAchievementPrefab;
    /// The two list areas, main then daily; each scrolls back to its top as the dialog opens.
    std::vector<Ref<Object>> scrollMissions;
    /// The tab buttons' images, main then daily, and their looks: not chosen, chosen.
    std::vector<Ref<Image>> btnMissions;
    std::vector<Sprite> spriteButton;

    void Update() override;
    void OnDisable() override;

    void ClickMissionMain();
    void ClickMissionDaily();

    /// Whether any quest waits to be claimed; brings the quests it passes up to date.
    bool OnNofiticationAchievement();

    /// Entry 0 of each table stands in for a name it lacks.
    Sprite GetIconByName(const std::string& name) const;
    Sprite GetRewardIconByName(const std::string& name) const;
    Template GetGuiByName(const std::string& name) const;
    /// What the pop-up calls the reward.
    std::string GetLabelByName(const std::string& name) const;
    /// The reward pop-up for one claim.
    void GuiUnlockAchievement(const std::string& iconReward, int amount);
    /// The daily quests, for a row's claim.
    DailyAchievements& Dailies();

protected:
    void OnOpen() override { Init(); }

private:
    void Init();
    void MakeTables();
    void ShowTab(int tab);
    void ClearRows();
    const IconReward* RewardEntry(const std::string& name) const;

    std::unique_ptr<Achievements> _achievement;
    std::unique_ptr<DailyAchievements> _dailyAchievement;
    std::vector<Quest*> achievementList, dailyAchievementList;
    std::vector<Ref<AchievementItem>> listItems, listDailyItems;
};

}  // namespace tv
