#pragma once

#include <vector>

#include "platform/render/sprite.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class Image;
class Text;
struct EventParam;

/// A summon slot: hidden until a castle upgrade gives it a soldier kind, then a tap that can be paid for buys one
/// such soldier, starts the slot's cooldown and raises its price; a death of that kind lowers the price again, never
/// below the price it started at.
class BtnSummon final : public Component {
public:
    static constexpr float kRiseY = 50.f;  ///< Where the slot comes to rest, units above its anchor.

    Ref<Image> frame, icon, mask;
    Ref<Text> txtGold;
    std::vector<Sprite> icons;  ///< By army.
    int timeCooldown = 5;       ///< Seconds after each summon.
    int cost = 200;             ///< Gold; content gives the price it starts at.
    bool isCooldown = false;
    float rateRatio = 0.05f;  ///< Seconds between the steps of the cooldown's mask.
    Color color{1.f, 1.f, 1.f, 1.f};
    int summonID = 0;
    int type = 0;  ///< The kind's tier.
    int summonNational = 0;

    /// Gives the slot its army and soldier kind, and shows it.
    void InitView(int national, int soldierId);
    void OnClickSummon();

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void OnGoldValue(const EventParam& param);
    void OnSummonChange(const EventParam& param);
    /// Shows the price, and whether the gold held pays it.
    void SetCost();

private:
    void Tint();

    /// 50 gold a tier, and 50 more.
    int Step() const { return 50 * type + 50; }

    int startCost_ = 0;
};

}  // namespace tv
