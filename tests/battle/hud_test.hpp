#pragma once

#include <string>

#include "battle/ui_manager.hpp"
#include "battle_test.hpp"
#include "platform/input/input.hpp"
#include "platform/locale/texts.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"

namespace tv {

/// The battle test scene with the game's HUD in it, on the design screen, in English, a frame after the scene came
/// up; the battle starts a second later. The soldiers and the summoner that a first castle upgrade loads are plain
/// soldiers.
class HudTest : public BattleTest {
protected:
    HudTest() {
        world_.Use<Screen>().size = {960.f, 640.f};
        texts().SetLanguage(Language::English);
        for (const char* id : {"51001", "51005"})
            Define(std::string("npc/soldier/") + id, "extends: npc/_test_soldier");
        Define("npc/summoner/61001", "extends: npc/_test_soldier\nSoldierController: {selfID: 61001}");
        Load("", "  hud: {extends: ui/battle_hud}\n");
        hud_ = FindNamed("hud");
        ui_ = hud_->Get<UIManager>();
    }

    Ref<Object> At(const std::string& path) const { return hud_->Child(path); }
    std::string Label(const std::string& path) const { return At(path)->Get<Text>()->text; }
    float Fill(const std::string& path) const { return At(path)->Get<Image>()->fill; }
    bool Shows(const std::string& path) const { return At(path)->IsActive(); }
    /// Until the manager has started the battle and the doors over it have opened.
    void StartBattle() { Run(3.f); }
    void Back() {
        input().QueueKey(Key::Back);
        Step();
    }

    Ref<Object> hud_;
    Ref<UIManager> ui_;
};

}  // namespace tv
