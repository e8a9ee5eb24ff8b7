/*
 * Fills the two quest lists, pays claims and tells the hub whether a reward waits. When the dialog
 * opens, Init makes the quest tables, sorts pointers to their quests and builds one row for each;
 * a row then asks the dialog for its icons and, on a claim, for the reward pop-up. The tables own
 * the quests while rows and sorted lists only borrow them, so a table has to outlive both.
 * OnDisable therefore drops the rows first and the tables last. The badge query can make the
 * tables again with no row present.
 */
#include "hub/dialog_achievement.hpp"

#include <algorithm>

#include "hub/dialog_view.hpp"
#include "hub/scene_widget.hpp"
#include "platform/content/reflect.hpp"
#include "platform/locale/texts.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/text.hpp"
#include "state/data_manager.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_RECORD(IconReward, name, icon, gui, label)
TV_RECORD(QuestIcon, name, sprite)

TV_COMPONENT(AchievementItem, Component, img_icon_achievement, txt_name_achievement, txt_desc_achievement,
             img_icon_reward, txt_num_reward, img_progress_reward, txt_progress_reward, img_button, txt_button,
             btnDisableSprite, btnEnableSprite, OnClickEarnAchievement)
TV_COMPONENT(DailyAchievementItem, AchievementItem)
TV_COMPONENT(Dialog_Achievement, StandardDialog, canvas, parentAchievement, parentDailyAchievement, rewardIconSprites,
             achievementIconSprites, achievementPrefab, dailyAchievementPrefab, scrollMissions, btnMissions,
             spriteButton, ClickMissionMain, ClickMissionDaily)

namespace {

enum Tab { kMain = 0, kDaily = 1 };

/// The table's quests in display order, each brought up to date first.
template <class Table>
std::vector<Quest*> Sorted(const Table& quests) {
    // The list holds plain pointers into the table, so it is valid only while that table exists.
    std::vector<Quest*> list;
    for (const auto& quest : quests) {
        quest->Update();
        list.push_back(quest.get());
    }
    // Sorting waits until the loop has updated every quest; a comparison between updated and stale
    // quests could give an order that no longer fits their progress.
    std::ranges::sort(list, [](const Quest* a, const Quest* b) { return QuestComesFirst(*a, *b); });
    return list;
}

/// Whether one of the quests waits to be claimed; the quests after it are left as they are.
template <class Table>
bool AnyWaiting(const Table& quests) {
    return std::ranges::any_of(quests, [](const auto& quest) {
        quest->Update();
        // Locked is true here once the goal is reached, not while it is out of reach: a claim
        // needs Locked true and Earned false.
        return quest->Locked() && !quest->Earned();
    });
}

}  // namespace

void AchievementItem::SetAchievementInfo(Dialog_Achievement& dialog, Quest& quest) {
    _dialogAchievement = Ref<Dialog_Achievement>(&dialog);
    _achievement = &quest;
    const bool daily = IsDaily();
    // Ids count from 0 but text keys from 1, so the daily quest with id 0 reads dailyQuestTitle1
    // and dailyQuestDes1.
    const std::string number = std::to_string(quest.Id() + 1);
    img_icon_achievement->sprite = dialog.GetIconByName(quest.Icon());
    img_icon_reward->sprite = dialog.GetRewardIconByName(quest.IconReward());
    txt_name_achievement->text = texts().Get((daily ? "dailyQuestTitle" : "mainQuestTitle") + number);
    txt_desc_achievement->text = texts().Get((daily ? "dailyQuestDes" : "mainQuestDes") + number);
    txt_num_reward->text = "X" + std::to_string(quest.RewardValue());
    // An unreached quest gets its label here because SetButton writes one only for a reached
    // quest.
    if (!quest.Locked()) txt_button->text = texts().Get("quests.receive");
    txt_progress_reward->text = quest.ProgressText();
    img_progress_reward->fill = quest.Progress();
    SetButton();
}

void AchievementItem::SetButton() {
    if (!_achievement) return;
    const bool waiting = _achievement->Locked() && !_achievement->Earned();
    // A quest not yet reached keeps the label it was made with: the claim's own, greyed.
    if (_achievement->Locked()) txt_button->text = texts().Get(waiting ? "quests.receive" : "quests.received");
    // Only a reached and unclaimed quest gets the enabled look; an unreached one and a claimed one
    // share the disabled look and differ in the label.
    img_button->sprite = waiting ? btnEnableSprite : btnDisableSprite;
}

void AchievementItem::OnClickEarnAchievement() {
    // The look of the button does not block clicks, so this test decides: a click on an unreached
    // or already claimed quest ends here without payment.
    if (!_achievement || !_dialogAchievement || !_achievement->Locked() || _achievement->Earned()) return;
    _achievement->Reward();
    // Runs after the payment and before the save, so that what an override changes is already in
    // place when SaveGame is called.
    AfterReward();
    // The reward and the claim are kept together at once, so that a game stopped now loses neither.
    if (const Ref<DataManager> saves = DataManager::Instance()) saves->SaveGame();
    _dialogAchievement->GuiUnlockAchievement(_achievement->IconReward(), _achievement->RewardValue());
    SetButton();
    // Sent last, so a listener that asks for waiting rewards finds this claim already paid.
    EventManager::TriggerEvent(EventID::Notification::Achievement);
}

void DailyAchievementItem::OnClickEarnAchievement() {
    SoundManager::Play("ButtonClickSFX");
    AchievementItem::OnClickEarnAchievement();
}

void DailyAchievementItem::AfterReward() {
    // The dialog reference needs no test of its own, since the base click handler calls this only
    // after checking it.
    _dialogAchievement->Dailies().GetDailyAchievements()[DailyAchievements::kAllDailies]->Update();
}

void Dialog_Achievement::MakeTables() {
    // A table that exists is kept, because open rows point at its quests; replacing it during a
    // badge query would leave them dangling.
    if (!_achievement) _achievement = std::make_unique<Achievements>();
    if (!_dailyAchievement) _dailyAchievement = std::make_unique<DailyAchievements>();
}

DailyAchievements& Dialog_Achievement::Dailies() {
    MakeTables();
    return *_dailyAchievement;
}

void Dialog_Achievement::Init() {
    for (const Ref<Object>& area : scrollMissions) {
        if (const Ref<ScrollView> view = area ? area->Get<ScrollView>() : Ref<ScrollView>{}) {
            view->SetNormalizedPosition(Vec2{0.f, 1.f});
        }
    }
    MakeTables();
    // Rows left from an earlier opening go first, or a second Init would append a duplicate of
    // each.
    ClearRows();
    const auto fill = [this](const std::vector<Quest*>& quests, const Template& prefab, const Ref<Object>& parent,
                             std::vector<Ref<AchievementItem>>& rows, const char* prefix) {
        for (Quest* quest : quests) {
            const Ref<Object> made = prefab.Instantiate(parent);
            // The object's name follows the quest's id and indexMission its place: a main quest
            // with id 4 that sorts first becomes main-5 with place 1.
            made->name = prefix + std::to_string(quest->Id() + 1);
            const Ref<AchievementItem> row = made->Get<AchievementItem>();
            row->indexMission = static_cast<int>(rows.size()) + 1;
            row->SetAchievementInfo(*this, *quest);
            rows.push_back(row);
        }
    };
    // Row i is built from entry i of the sorted list. Update relies on this pairing, so neither
    // list may be reordered alone.
    achievementList = Sorted(_achievement->GetAchievements());
    fill(achievementList, achievementPrefab, parentAchievement, listItems, "main-");
    dailyAchievementList = Sorted(_dailyAchievement->GetDailyAchievements());
    fill(dailyAchievementList, dailyAchievementPrefab, parentDailyAchievement, listDailyItems, "daily-");
}

void Dialog_Achievement::Update() {
    StandardDialog::Update();
    // Nothing to follow before the first opening or after OnDisable, when the tables and rows are
    // gone.
    if (!_dailyAchievement || listDailyItems.empty()) return;
    // The quests are updated in table order but the sorted list stays as it is, so a daily row
    // keeps its place even when its progress changes while the dialog is open.
    for (const auto& quest : _dailyAchievement->GetDailyAchievements()) quest->Update();
    for (std::size_t i = 0; i < listDailyItems.size() && i < dailyAchievementList.size(); ++i) {
        // An empty row reference is passed over but still uses up its index, which keeps the later
        // rows matched to their quests.
        if (!listDailyItems[i]) continue;
        listDailyItems[i]->indexMission = static_cast<int>(i) + 1;
        listDailyItems[i]->SetAchievementInfo(*this, *dailyAchievementList[i]);
    }
}

void Dialog_Achievement::OnDisable() {
    // The rows and both pointer lists go before the tables they point into.
    ClearRows();
    achievementList.clear();
    dailyAchievementList.clear();
    _achievement.reset();
    _dailyAchievement.reset();
}

void Dialog_Achievement::ClearRows() {
    for (auto* rows : {&listItems, &listDailyItems}) {
        for (const Ref<AchievementItem>& row : *rows) {
            if (row) row->object().Destroy();
        }
        rows->clear();
    }
}

void Dialog_Achievement::ClickMissionMain() {
    SoundManager::Play("ButtonClickSFX");
    ShowTab(kMain);
}

void Dialog_Achievement::ClickMissionDaily() {
    SoundManager::Play("ButtonClickSFX");
    ShowTab(kDaily);
}

void Dialog_Achievement::ShowTab(int tab) {
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Both looks must be present before either button changes. Choosing tab 1 gives button 0
        // look 0 and button 1 look 1; the list areas below switch even when the looks are missing.
        if (k < btnMissions.size() && btnMissions[k] && spriteButton.size() >= 2) {
            btnMissions[k]->sprite = spriteButton[i == tab ? 1 : 0];
        }
        if (k < scrollMissions.size() && scrollMissions[k]) scrollMissions[k]->SetActive(i == tab);
    }
}

bool Dialog_Achievement::OnNofiticationAchievement() {
    MakeTables();
    // The daily quests are looked at, and updated, only when no main quest waits.
    return AnyWaiting(_achievement->GetAchievements()) || AnyWaiting(_dailyAchievement->GetDailyAchievements());
}

Sprite Dialog_Achievement::GetIconByName(const std::string& name) const {
    const auto found = std::ranges::find(achievementIconSprites, name, &QuestIcon::name);
    if (found != achievementIconSprites.end()) return found->sprite;
    return achievementIconSprites.empty() ? Sprite{} : achievementIconSprites.front().sprite;
}

const IconReward* Dialog_Achievement::RewardEntry(const std::string& name) const {
    const auto found = std::ranges::find(rewardIconSprites, name, &IconReward::name);
    // The pointer leads into rewardIconSprites itself, so callers use it at once and do not keep
    // it across a change to that list.
    if (found != rewardIconSprites.end()) return &*found;
    return rewardIconSprites.empty() ? nullptr : &rewardIconSprites.front();
}

Sprite Dialog_Achievement::GetRewardIconByName(const std::string& name) const {
    const IconReward* entry = RewardEntry(name);
    return entry ? entry->icon : Sprite{};
}

Template Dialog_Achievement::GetGuiByName(const std::string& name) const {
    const IconReward* entry = RewardEntry(name);
    return entry ? entry->gui : Template{};
}

std::string Dialog_Achievement::GetLabelByName(const std::string& name) const {
    const IconReward* entry = RewardEntry(name);
    // An entry without a label gives an empty name and skips the text lookup.
    return entry && !entry->label.empty() ? texts().Get(entry->label) : std::string{};
}

void Dialog_Achievement::GuiUnlockAchievement(const std::string& iconReward, int amount) {
    // Label and picture are both looked up through RewardEntry with the same name, so they come
    // from one entry, even when the name is unknown and entry 0 stands in.
    const GameStruct::CardRerward line{0, GetLabelByName(iconReward), GetGuiByName(iconReward), amount};
    const Ref<Object> made = Template::Load("ui/Dialog_View").Instantiate(PopUpParent(canvas));
    made->Get<Dialog_View>()->InitReward(line);
}

}  // namespace tv
