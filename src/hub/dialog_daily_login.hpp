#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "hub/standard_dialog.hpp"
#include "platform/content/template.hpp"
#include "platform/render/sprite.hpp"
#include "platform/scene/routine.hpp"

namespace tv {

class Image;
class Text;

/// One day of the login calendar.
class DayItem final : public Component {
public:
    /// The day's index, 0..29.
    int idx = 0;
    Ref<Image> bgItem;
    Sprite normalSprite, pressSprite;
    /// Both shown on a claimed day.
    Ref<Object> icoChecked, icoMask;
    /// The reward's icon in the pop-up, and the text key of its name there.
    Template objAward;
    std::string nameAward;
    /// The same for a VIP player's reward, on the days where it is of another kind.
    Template objAwardVip;
    std::string nameAwardVip;
    /// What the cell itself tells: the VIP level that raises the reward, and the amount below it.
    int vip = 0, numAward = 0;
    /// The day's number, and the VIP level on days that have one.
    Ref<Text> txtDay, txtVip;

    void OnEnable() override;

    void SetInfo(bool claimed);
    /// Highlights the cell when `day` is its own.
    void SetTotay(int day);
    /// The reward pop-up of this day with the amount paid; `vip` for the VIP player's reward.
    void OnAward(Ref<Object> parent, int amount, bool vip) const;
};

/// The 30-day login calendar. Each showing asks the online time service for the date; a date other than the last
/// claim's allows one claim, of the next day of the cycle, whatever the days between. The thirtieth claim starts the
/// cycle again. The claim stores the online date that allowed it, never the device's, and is saved with its reward,
/// so it can be neither repeated by the device's clock nor lost. A reply without a readable time allows nothing.
///
/// Stored on the device, apart from the account: "DaysCount" (the claims of this cycle), "LastLoginDateTime" (the
/// last claim's date, as 2027-01-02) and the claim flags under the obscured name "DailyLogin". A stored date that
/// cannot be read counts as no claim, and a count outside the cycle as none, without spoiling the rest.
class Dialog_DailyLogin final : public StandardDialog {
public:
    static constexpr int kDays = 30;
    static constexpr float kDotSeconds = 0.25f;
    static constexpr int kMaxDots = 5;
    static constexpr const char* kCountKey = "DaysCount";
    static constexpr const char* kDateKey = "LastLoginDateTime";
    static constexpr const char* kFlagsKey = "DailyLogin";

    /// What a day pays.
    enum class Gift { Diamonds, Potions, HeroSouls, Runes };
    struct Award {
        Gift gift = Gift::Diamonds;
        int amount = 0;
        /// A hero's index, or a rune's type.
        int which = 0;
    };

    Ref<Object> canvasTranform;
    std::vector<Ref<DayItem>> dayItems;
    Ref<Object> LoadingPanel;
    Ref<Text> txtMessage;
    bool UseOnlineTime = true;
    std::string OnlineTimeUrl = "/time";

    void OnClickGetGift();
    void OnClickClose() override { StandardDialog::OnClickClose(); }

    /// What day `day` (1..30) pays at VIP level `vip`; nothing for any other day.
    static std::optional<Award> AwardOf(int day, int vip);
    /// Reads the three stored entries into the game state and this dialog's count and date.
    void Load();
    void Save();
    void SetInfos();

    int DaysCount() const { return _daysCount; }
    bool CanGetGift() const { return _canGetGift; }

protected:
    void OnOpen() override;

private:
    Routine CheckDate();
    /// Pays day `_daysCount` + 1 and shows it.
    void GetAward();
    void ShowLoadingPanel();
    void HideLoadingPanel();

    int _daysCount = 0;
    bool _canGetGift = false;
    std::optional<std::chrono::sys_days> _dailyLoginDateTime;
    /// The online date of the check that allowed a claim.
    std::chrono::sys_days checked_{};
    std::string _text;
};

}  // namespace tv
