#pragma once

#include <vector>

#include "platform/render/sprite.hpp"
#include "platform/scene/object.hpp"
#include "state/records/prefs.hpp"

namespace tv {

class Image;
class Text;

/// A hero's tile in an arena team: the hero's face and level.
class HeroPVPItemShow final : public Component {
public:
    Ref<Image> _avatar;
    Ref<Text> _level;
    /// By hero id - 90001.
    std::vector<Sprite> _heroesHead;

    void SettingHeroItem(const HeroPrefs& hero);
};

/// A legend soldier's tile in an arena team: its face and level.
class SoldierPVPItemShow final : public Component {
public:
    Ref<Image> _avatar;
    Ref<Text> _level;
    /// 61001..61005, 62001..62005, 63001..63005.
    std::vector<Sprite> _heroesHead;

    void SettingHeroItem(const SoldierPrefs& soldier);
};

}  // namespace tv
