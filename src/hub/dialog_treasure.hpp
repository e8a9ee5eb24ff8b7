#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hub/standard_dialog.hpp"
#include "platform/device/clock.hpp"
#include "platform/scene/routine.hpp"
#include "state/data_assets.hpp"

namespace tv {

class Text;

/// The treasure chests: the silver one free every six minutes and the gold one every twenty hours, each otherwise
/// for diamonds, and the big one of twenty draws, always for diamonds. Each draw is paid at once and shown in a
/// reward pop-up. The timers count from each chest's last free claim, stored in UTC as "2026-05-01 09:30:15", on the
/// online time service's clock; a free claim is stored at once on the best clock to hand, and the service's reply
/// only makes it exact, so that a dialog closed before the reply leaves the chest counting down all the same.
/// It comes and goes on real time.
class Dialog_Treasure final : public StandardDialog {
public:
    static constexpr int kSilverPrice = 60, kGoldPrice = 150, kBigPrice = 2500;
    static constexpr int kBigDraws = 20;
    static constexpr const char* kClaimKeys[2] = {"_lastDateTime1", "_lastDateTime2"};

    Ref<Object> canvasParent;
    /// The countdown labels, each on a plate that hides with it, and the buttons' labels.
    Ref<Text> txtTime1, txtTime2, txtButton1, txtButton2;
    Ref<Object> LoadingPanel;
    Ref<Text> txtMessage;
    /// The diamonds held, in the dialog's corner.
    Ref<Text> txt_diamond;
    /// Where the guide points: the silver and the gold chest's buttons, and the close button.
    Ref<Object> tfSilverTreasure, tfGoldTreasure, tfCloseButton;
    bool UseOnlineTime = true;
    std::string OnlineTimeUrl = "/time";
    float maxTime1 = 360.f, maxTime2 = 72000.f;

    void Update() override;

    void OnClickTreasure1();
    void OnClickTreasure2();
    void OnClickTreasure3();
    void OnClickClose() override;
    /// The guide's silver chest: two souls of the first hero. Its gold chest: thirty skill potions. Each is paid,
    /// saved and shown, and leaves the chest's own timer as it was.
    void GetTreasureZozav();
    void GetGoldTreasure();
    /// The guide's way out of the dialog after each of its chests.
    void Tutorial15() { TutorialClose(15); }
    void Tutorial26() { TutorialClose(26); }

    /// A claim time as stored.
    static std::string ClaimText(Clock::Time utc);
    /// A stored claim time; none for one that does not read as a date and time, which counts as no claim.
    static std::optional<Clock::Time> ReadClaim(const std::string& text);
    /// Seconds until a chest of `period` seconds claimed at `last` is free at `now`: at most zero when free, the
    /// whole period when the claim lies after `now`. A chest never claimed is free.
    static std::optional<double> TimeLeft(std::optional<Clock::Time> last, Clock::Time now, float period);

    /// A silver chest's reward line, drawn and paid.
    static GameStruct::CardRerward DrawSilver();
    /// A gold chest's reward line, drawn and paid; `big` for one of the big chest's twenty, a little leaner in souls.
    static GameStruct::CardRerward DrawGold(bool big = false);
    /// The line of the guide's silver (0) or gold (1) chest, unpaid.
    static GameStruct::CardRerward GuideReward(int k);

protected:
    void OnOpen() override;
    void OnClosed() override;

private:
    struct Chest {
        std::optional<double> left;  ///< Seconds to wait; none while no countdown runs.
        bool free = false;
    };

    Routine Init();
    /// Makes chest `k` free for the guide and points at it, once the dialog has come in.
    Routine TutorialChest(int k);
    void TutorialClose(int step);
    /// After a free claim of chest `k` (0 silver, 1 gold): the claim already stored is made exact by the service.
    Routine Init2(int k);
    /// One step of the waiting message's dots.
    void TickDots();
    void ResetTime(int k);
    void StartCountdown(int k, std::optional<double> left);
    void SetTimeToText(int k);
    void ClaimFree(int k);
    void Show(const std::vector<GameStruct::CardRerward>& lines, bool list);
    void ShowDiamonds();
    float Period(int k) const { return k == 0 ? maxTime1 : maxTime2; }
    Ref<Text> TimeLabel(int k) const { return k == 0 ? txtTime1 : txtTime2; }
    Ref<Text> ButtonLabel(int k) const { return k == 0 ? txtButton1 : txtButton2; }

    Chest chests_[2];
    std::string dots_;
    bool _isReady = false;
};

}  // namespace tv
