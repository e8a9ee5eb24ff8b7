/*
 * Lets the player pick the heroes and soldiers of an arena team in two separate pickers. The first
 * opening gives each tile its controller and lock state, then selects the tiles found in the given
 * team by the same methods a tap uses, so the same limits apply. A tile carries its own mark,
 * while the controller holds the list of chosen tiles and, for soldiers, the summed cost; these
 * must change together. Closing turns the list into formation records and hands them to the team
 * editor.
 */
#include "pvp/dialog_unit_select_pvp.hpp"

#include <algorithm>

#include "platform/content/reflect.hpp"
#include "platform/locale/texts.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "pvp/dialog_player_team_info.hpp"
#include "state/game_static.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(HeroPVPSelect, Component, avatar, selectFrame, lockMark, _levelTxt, idHero, _dialogController, SelectHero)
TV_COMPONENT(SoldierPVPSelect, Component, avatar, selectFrame, lockMark, _levelTxt, _costTxt, idSoldier, cost,
             _dialogController, SelectSoldier)
TV_COMPONENT(DialogHeroSelectPVPController, StandardDialog, listHeroes, _dialogPlayTeam, OnClickClose)
TV_COMPONENT(DialogSoldierSelectPVPController, StandardDialog, listSoldier, txt_cost, _dialogPlayTeam, OnClickClose)

namespace {

constexpr Color kLockedTint{0.45f, 0.45f, 0.5f, 1.f};
constexpr Color kOpaqueWhite{1.f, 1.f, 1.f, 1.f};
// One fade lasts this long, so four take 0.8 seconds.
constexpr float kFlashSeconds = 0.2f;
constexpr int kFlashes = 4;

/// The look of a tile as its record stands: greyed with a lock when closed, else with its level.
template <class Record>
void ShowRecord(const Record* record, const Ref<Image>& avatar, const Ref<Object>& lockMark, const Ref<Text>& level,
                bool& isLocked) {
    // A missing record counts as locked, and the order of the test keeps m_unlock from being read
    // through null. The tile's select method later relies on isLocked.
    isLocked = !record || record->m_unlock == 0;
    if (avatar) avatar->color = isLocked ? kLockedTint : kOpaqueWhite;
    if (lockMark) lockMark->SetActive(isLocked);
    if (level) level->text = isLocked ? "0" : std::to_string(record->m_level);
}

template <class Tile>
void Mark(Tile& tile, bool selected) {
    // Touches the tile alone; callers keep the controller's list and cost in step.
    tile.isSelected = selected;
    if (tile.selectFrame) tile.selectFrame->SetActive(selected);
}

template <class Tile>
void Unlist(std::vector<Ref<Tile>>& list, const Tile& tile) {
    // Tiles are matched by address, not by unit id.
    std::erase_if(list, [&](const Ref<Tile>& entry) { return entry.get() == &tile; });
}

}  // namespace

void HeroPVPSelect::SetUp() {
    ShowRecord(GameStatic::getHeroPref(idHero), avatar, lockMark, _levelTxt, isLocked);
}

void HeroPVPSelect::SelectHero() {
    if (isLocked || !_dialogController) return;
    std::vector<Ref<HeroPVPSelect>>& chosen = _dialogController->listHeroesSelected;
    if (isSelected) {
        // With one hero chosen a tap on it does nothing, so swapping a lone hero means adding the
        // new one first.
        if (chosen.size() < 2) return;  // the last hero stays
        Mark(*this, false);
        Unlist(chosen, *this);
    } else if (chosen.size() < DialogHeroSelectPVPController::kMostHeroes) {
        Mark(*this, true);
        // Appending keeps the order of choice, which is the order the editor receives.
        chosen.emplace_back(this);
    }
}

void HeroPVPSelect::Deselect() {
    Mark(*this, false);
}

void SoldierPVPSelect::SetUp() {
    ShowRecord(GameStatic::getSoldierPref(idSoldier), avatar, lockMark, _levelTxt, isLocked);
    if (_costTxt) _costTxt->text = std::to_string(cost);
}

void SoldierPVPSelect::SelectSoldier() {
    if (isLocked || !_dialogController) return;
    DialogSoldierSelectPVPController& picker = *_dialogController;
    if (isSelected) {
        Mark(*this, false);
        // Takes back exactly what choosing added, so costSoldier stays the sum over the listed
        // tiles.
        picker.costSoldier -= cost;
        Unlist(picker.listSoldierSelected, *this);
    } else if (cost + picker.costSoldier <= maxCoin) {
        Mark(*this, true);
        picker.costSoldier += cost;
        picker.listSoldierSelected.emplace_back(this);
    } else {
        // Reached only when the sum would pass maxCoin: 2800 chosen plus a cost of 300 is refused,
        // while 2800 plus 200 meets 3000 exactly and is accepted.
        picker.FlashCost();
    }
}

void SoldierPVPSelect::Deselect() {
    Mark(*this, false);
}

void DialogHeroSelectPVPController::OnOpen() {
    // Only the first opening gets past this. Running the setup again would tap tiles already
    // selected and so unchoose them.
    if (std::exchange(shown_, true)) return;
    // This pass comes first because SelectHero ignores a tile that is locked or has no controller.
    for (const Ref<HeroPVPSelect>& tile : listHeroes) {
        if (!tile) continue;
        tile->_dialogController = this;
        tile->SetUp();
    }
    for (const Ref<HeroPVPSelect>& tile : listHeroes) {
        if (!tile) continue;
        // Without a team nothing is selected. Otherwise heroes enter the list in tile order, not
        // in the team's order.
        const bool inTeam = _team && std::ranges::any_of(_team->heroFormation, [&](const HeroFormation& hero) {
                                return hero.m_ID == tile->idHero;
                            });
        if (inTeam) {
            tile->SelectHero();
        } else {
            tile->Deselect();
        }
    }
}

void DialogHeroSelectPVPController::OnClickClose() {
    SoundManager::Play("ButtonClickSFX");
    std::vector<HeroFormation> heroes;
    for (const Ref<HeroPVPSelect>& tile : listHeroesSelected) {
        if (tile) heroes.emplace_back(tile->idHero);
    }
    // The list and marks are left alone, so the choice is still there at the next opening.
    object().SetActive(false);
    if (_dialogPlayTeam) _dialogPlayTeam->TakeHeroes(std::move(heroes));
}

void DialogSoldierSelectPVPController::OnOpen() {
    if (std::exchange(shown_, true)) return;
    for (const Ref<SoldierPVPSelect>& tile : listSoldier) {
        if (!tile) continue;
        tile->_dialogController = this;
        tile->SetUp();
    }
    for (const Ref<SoldierPVPSelect>& tile : listSoldier) {
        if (!tile) continue;
        const bool inTeam = _team && std::ranges::any_of(_team->soldierFormation, [&](const SoldierFormation& soldier) {
                                return soldier.m_ID == tile->idSoldier;
                            });
        if (inTeam) {
            // The budget holds here as well: a team member that would pass it stays unchosen and
            // flashes the cost.
            tile->SelectSoldier();
        } else {
            tile->Deselect();
        }
    }
}

void DialogSoldierSelectPVPController::Update() {
    StandardDialog::Update();
    // Sets only the text; the colour belongs to FlashCost.
    if (txt_cost) txt_cost->text = texts().Format("pvpteam.cost", costSoldier, 3000);
}

void DialogSoldierSelectPVPController::FlashCost() {
    // Ending the running flash before the colour is read below keeps a half-faded colour from
    // becoming the new starting point.
    if (outOfCost) outOfCost->Kill(true);
    outOfCost.reset();
    if (!txt_cost) return;
    Text& label = *txt_cost;
    const Color from = label.color;
    const Color to{1.f, 1.f, 1.f, 0.f};
    outOfCost = Tween::Value(label, 0.f, 1.f, kFlashSeconds,
                             [this, from, to](float t) {
                                 // Starting from opaque white, t = 0.5 gives half opacity; each
                                 // restart jumps back to the starting colour.
                                 if (txt_cost) txt_cost->color = from + (to - from) * t;
                             })
                    .SetEase(Ease::Linear)
                    .SetLoops(kFlashes, LoopType::Restart)
                    .OnComplete(label, [this] {
                        // The last fade ends fully transparent, so the label would stay invisible
                        // without this.
                        if (txt_cost) txt_cost->color = kOpaqueWhite;
                    });
}

void DialogSoldierSelectPVPController::OnClickClose() {
    SoundManager::Play("ButtonClickSFX");
    std::vector<SoldierFormation> soldiers;
    for (const Ref<SoldierPVPSelect>& tile : listSoldierSelected) {
        if (tile) soldiers.emplace_back(tile->idSoldier);
    }
    object().SetActive(false);
    // Soldiers have no minimum, so the list handed over may be empty.
    if (_dialogPlayTeam) _dialogPlayTeam->TakeSoldiers(std::move(soldiers));
}

}  // namespace tv
