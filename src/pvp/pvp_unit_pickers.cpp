/*
 * Puts a unit's face and level on its team tile; an id without a matching picture leaves the
 * present one, while the level is still written.
 */
#include "pvp/pvp_unit_pickers.hpp"

#include "platform/content/reflect.hpp"
#include "platform/locale/texts.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "pvp/arena_screen.hpp"

namespace tv {

TV_COMPONENT(HeroPVPItemShow, Component, _avatar, _level, _heroesHead)
TV_COMPONENT(SoldierPVPItemShow, Component, _avatar, _level, _heroesHead)

void HeroPVPItemShow::SettingHeroItem(const HeroPrefs& hero) {
    // 90001 gives 0 and 90007 gives 6; ids outside that range fail the test below.
    const int index = static_cast<int>(hero.m_id) - 90001;
    if (_avatar && index >= 0 && index < 7 && index < static_cast<int>(_heroesHead.size())) {
        _avatar->sprite = _heroesHead[static_cast<std::size_t>(index)];
    }
    if (_level) _level->text = texts().Format("pvp.level", hero.m_level);
}

void SoldierPVPItemShow::SettingHeroItem(const SoldierPrefs& soldier) {
    const std::optional<int> icon = UnitIconIndex(soldier.m_id);
    // Soldiers begin at 7 in the shared icon order but at 0 in this tile's list, so icon 9 becomes
    // entry 2.
    if (_avatar && icon && *icon >= 7) {
        const auto index = static_cast<std::size_t>(*icon - 7);
        if (index < _heroesHead.size()) _avatar->sprite = _heroesHead[index];
    }
    if (_level) _level->text = std::to_string(soldier.m_level);
}

}  // namespace tv
