/*
 * Draws the hero roster from the saved hero records and the hero and skill assets, and writes
 * purchases, picks and level-ups back to that state. Two indices drive it: `_idxHero` is the hero
 * on display, while `GameStatic::heroSelected` is the one taken into battle. A tap on a head goes
 * through `setHeroDetail`, which computes the stats first and then refreshes the texts, the skill
 * panel and the button from them. A press of the button runs one of buy, pick or level up, then
 * saves and redraws the button. A level-up passes the star gate, then payment, and ends in
 * `setHeroDetail` again.
 */
#include "hub/dialog_heroes.hpp"

#include <algorithm>
#include <string_view>

#include <fmt/args.h>
#include <fmt/format.h>

#include "hub/roster_rules.hpp"
#include "hub/scene_widget.hpp"
#include "platform/animation/tween.hpp"
#include "platform/content/content.hpp"
#include "platform/content/reflect.hpp"
#include "platform/locale/texts.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/formula.hpp"
#include "state/game_static.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/sound_manager.hpp"
#include "utils/toast.hpp"

namespace tv {

TV_COMPONENT(Dialog_Heroes, StandardDialog, soulCost, arrHeroItems, frameSelected, checkSelected, headTransform,
             imgHeads, imgBgSkill, imgIconSkill, imgViewSkill, imgAvatar, imgMaskAvatar, txtName, txtLevel, txtHp,
             txtAtk, txtDef, txtAs, txtNameSkill, txtDescSkill, txtBtnUpgrade, txtSoul, txtDiamond, img_icon_soul,
             img_btn_upgrade, gui_btn_lock, gui_btn_unlock, spriteSkillNormal, spriteSkillPress, revaviNoti,
             tfUpgradeButton, tfCloseButton, dragonNoti, OnClickHead, OnClickSkill, OnClickBtnUpgrade, OnClickExit)

namespace {

/// The guide's next step waits this long after a level-up, in seconds.
constexpr float kTutorialPause = 0.2f;

/// Where the check mark sits on the head of the hero taken into battle.
constexpr Vec2 kCheckOffset{26.5f, -28.f};

/// What fills each numbered field of a hero's skill descriptions, by hero and skill: `i` reads the part of the
/// skill's `args` with that number as an integer, `f` as a float; a trailing `a` or `h` multiplies it by the
/// hero's attack or hit points.
constexpr std::array<std::array<std::string_view, 4>, Dialog_Heroes::kHeroes> kDescriptionFields{{
    {"i0a i1", "i0 i1 i2", "f0a i1", "i0 i1"},
    {"i0 i1a", "i0 i1", "f0a", "i0 i1"},
    {"f0a i1", "f0a i1 i2", "f0a i1", "i0 i1 i2 i3"},
    {"f0a i1", "f0a f1h i2", "i0 i1", "i0 i1 i2"},
    {"i0 f1a", "f0a i1", "i0", "f0a i1 f2h f3a i1"},
    {"f0a i1 i2", "i0 f1a", "f0a", "f0a i1"},
    {"f0a i1", "f0a", "i0 i1 i2", "f0a i1"},
}};

// Cuts the text at each bar and keeps empty parts, so that the positions stay true: "3||20" gives
// "3", "" and "20". The result has at least one part, even for an empty text.
std::vector<std::string> SplitArgs(const std::string& args) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t bar = args.find('|', from);
        parts.push_back(args.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) return parts;
        from = bar + 1;
    }
}

// Reads the number at the start of the text, so "12%" gives 12. A text that starts with no number,
// or one too large for an int, gives 0 instead of an exception.
int ReadInt(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// The counterpart of `ReadInt` for fractions, with the same fallback to zero.
float ReadFloat(const std::string& text) {
    try {
        return std::stof(text);
    } catch (const std::exception&) {
        return 0.f;
    }
}

/// The hero without skill assets of its own yet is told as such.
const SkillItemBase& SkillToCome() {
    // Static because callers get a reference to it. The texts are fetched anew at each call, and
    // both language variants get the same one, so `Name` and `Desc` need no special case.
    static SkillItemBase skill;
    skill.m_name = skill.m_name_en = texts().Get("heroes.skill-soon");
    skill.desc = skill.desc_en = texts().Get("heroes.skill-soon-about");
    return skill;
}

// Turns a roster index, counted from 0, into the id that names the hero's portrait, voice and
// skill assets.
int HeroId(int hero) {
    return EnumID::kFirstHero + hero;
}

}  // namespace

// Looks for the two characters backslash and n, as they stand in the asset text. Each replacement
// makes the text one character shorter and forms no new match, so the search from the start comes
// to an end.
std::string Dialog_Heroes::newLineReplace(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n")) {
        text.replace(at, 2, "\n");
    }
    return text;
}

// The table gives the order and scaling of the values, and the asset gives the text and the
// numbers. For the first hero's first skill, "i0a i1", the args "2|5" and an attack of 100 give
// field 0 as 200 and field 1 as 5. A hero or skill outside the table gets its text back with the
// fields unfilled.
std::string Dialog_Heroes::SkillDescription(int hero, int k, const SkillItemBase& skill, int atk, int hp) {
    const std::string format = newLineReplace(skill.Desc(GameStatic::language));
    if (hero < 0 || hero >= kHeroes || k < 0 || k >= 4) return format;
    const std::vector<std::string> parts = SplitArgs(skill.args);
    // A part that `args` does not have reads as an empty text, and so as zero. It is static
    // because the lambda returns a reference.
    const auto part = [&](char digit) -> const std::string& {
        static const std::string none;
        const auto index = static_cast<std::size_t>(digit - '0');
        return index < parts.size() ? parts[index] : none;
    };
    fmt::dynamic_format_arg_store<fmt::format_context> values;
    std::string_view fields = kDescriptionFields[static_cast<std::size_t>(hero)][static_cast<std::size_t>(k)];
    while (!fields.empty()) {
        // The last field has no space after it: `find` then gives npos, which the minimum turns
        // into the length. The minimum two lines below likewise keeps the prefix from running past
        // the end.
        const std::size_t end = std::min(fields.find(' '), fields.size());
        const std::string_view field = fields.substr(0, end);
        fields.remove_prefix(std::min(end + 1, fields.size()));
        // A field of two characters, such as "i1", is taken as it is. With a third, `a` scales by
        // attack and any other letter by hit points.
        const int by = field.size() < 3 ? 1 : field[2] == 'a' ? atk : hp;
        if (field[0] == 'i') {
            // Widened before multiplying, so that a large factor times the hit points does not
            // overflow an int.
            values.push_back(static_cast<long long>(ReadInt(part(field[1]))) * by);
        } else {
            // Rounded after the multiplication, not before: "f0a" with 1.5 and an attack of 40
            // gives 60.
            values.push_back(RoundToInt(ReadFloat(part(field[1])) * static_cast<float>(by)));
        }
    }
    // A text with a malformed field, or one that asks for more values than the table supplies, is
    // shown unfilled instead of ending in an exception.
    try {
        return fmt::vformat(format, values);
    } catch (const fmt::format_error&) {
        return format;
    }
}

// Gives the record in the game state itself, so writing through it changes the game. The index is
// not checked here: it must lie within the list.
HeroPrefs& Dialog_Heroes::Pref(int hero) const {
    return GameStatic::HeroPrefs[static_cast<std::size_t>(hero)];
}

// Level 1 reads the first entry. Levels past the table repeat the last one: with five entries,
// level 9 costs the same as level 5. An empty table makes a level-up cost no souls.
int Dialog_Heroes::SoulCost(int level) const {
    const std::vector<int>& costs = soulCost->upgradeCost;
    if (costs.empty()) return 0;
    return costs[static_cast<std::size_t>(std::clamp(level - 1, 0, static_cast<int>(costs.size()) - 1))];
}

// Assets number the skills from 1 while `k` counts from 0, so `k` 0 reads the path ending in "-1".
// The path is looked up before loading, and a skill without an asset gets the placeholder.
const SkillItemBase& Dialog_Heroes::Skill(int hero, int k) const {
    const std::string path = "data/skills/" + std::to_string(HeroId(hero)) + "-" + std::to_string(k + 1);
    if (!content().Has(path)) return SkillToCome();
    return *LoadAsset<SkillItemBase>(path);
}

void Dialog_Heroes::OnOpen() {
    for (std::size_t i = 0; i < imgHeads.size() && i < kHeroes; ++i) {
        imgHeads[i]->sprite = RosterRules::Portrait(HeroId(static_cast<int>(i)));
    }
    // A stored pick outside the roster would index past the hero lists, so it is brought to the
    // nearest hero for display.
    const int selected = std::clamp(GameStatic::heroSelected, 0, kHeroes - 1);
    setHeroDetail(selected);
    // Neither of these heroes can be bought in this dialog, so no press of the button makes the
    // marks out of date.
    if (revaviNoti) revaviNoti->SetActive(GameStatic::HeroPrefs[2].m_unlock == 0);
    if (dragonNoti) dragonNoti->SetActive(GameStatic::HeroPrefs[6].m_unlock == 0);
}

// Only changes which hero is looked at. The battle pick stays until the button is pressed.
void Dialog_Heroes::OnClickHead(int idx) {
    if (idx < 0 || idx >= kHeroes) return;
    SoundManager::Play(std::to_string(HeroId(idx)) + "Voice");
    setHeroDetail(idx);
}

void Dialog_Heroes::OnClickSkill(int idx) {
    if (idx < 0 || idx >= 4) return;
    SoundManager::Play("ButtonClickSFX2");
    setSkillDetail(idx);
}

// The order matters. `_idxHero` comes first, because the helpers below read it, and the stats come
// before `setProperties` and `setSkillDetail`, which print them. It also runs after a level-up, to
// show the new numbers.
void Dialog_Heroes::setHeroDetail(int idxHero) {
    _idxHero = idxHero;
    const HeroPrefs& pref = Pref(idxHero);
    const HeroItemBase& base = *arrHeroItems[static_cast<std::size_t>(idxHero)];
    const int level = pref.m_level;
    hp = Formula::CalcHpHero(base.baseHp, base.baseHpRatio, level);
    atk = Formula::CalcAtkHero(base.baseAtk, base.baseAtkRatio, level);
    atkMin = Formula::CalcAtkMinHero(base.baseAtk, base.baseAtkRatio, level);
    atkMax = Formula::CalcAtkMaxHero(base.baseAtk, base.baseAtkRatio, level);
    armor = Formula::CalcArmorHero(base.baseArmor, level);
    atkSpeed = base.atkSpeed;

    frameSelected->position = headTransform[static_cast<std::size_t>(idxHero)]->position;
    MarkSelected();
    for (std::size_t k = 0; k < imgIconSkill.size(); ++k) {
        imgIconSkill[k]->sprite = RosterRules::HeroSkillIcon(HeroId(idxHero), static_cast<int>(k));
    }

    // The portrait flashes white, in and back out.
    const Ref<Image> flash = imgMaskAvatar;
    // Quick taps from head to head would otherwise leave two flashes writing the same alpha.
    Tween::KillAll(*imgMaskAvatar);
    // Two loops of 0.1 s, there and back, make a flash of 0.2 s.
    Tween::Value(*imgMaskAvatar, 0.f, 1.f, 0.1f, [flash](float a) { flash->color.a = a; })
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([flash] {
            flash->color = Color{1.f, 1.f, 1.f, 0.f};
        });

    imgAvatar->sprite = RosterRules::Portrait(HeroId(idxHero));
    txtName->text = base.Name(GameStatic::language);
    setProperties();
    setSkillDetail(0);
    setDetailBtnUpgrade();
}

// The check mark follows the battle pick, while the frame follows the hero on display, so the two
// can sit on different heads.
void Dialog_Heroes::MarkSelected() {
    const auto selected = static_cast<std::size_t>(std::clamp(GameStatic::heroSelected, 0, kHeroes - 1));
    checkSelected->position = headTransform[selected]->position + kCheckOffset;
}

void Dialog_Heroes::setProperties() {
    const int level = Pref(_idxHero).m_level;
    txtLevel->text =
        level >= RosterRules::kMaxLevel ? texts().Get("heroes.max") : texts().Format("heroes.level", level);
    txtHp->text = std::to_string(hp);
    txtAtk->text = fmt::format("{} - {}", atkMin, atkMax);
    txtDef->text = std::to_string(armor);
    // Formatted with fmt for its shortest form: 1.2 shows as "1.2", where `std::to_string` would
    // give "1.200000".
    txtAs->text = fmt::format("{}", atkSpeed);
}

void Dialog_Heroes::setSkillDetail(int idxSkill) {
    _idxSkill = idxSkill;
    for (std::size_t k = 0; k < imgBgSkill.size(); ++k) {
        imgBgSkill[k]->sprite = static_cast<int>(k) == idxSkill ? spriteSkillPress : spriteSkillNormal;
    }
    imgViewSkill->sprite = RosterRules::HeroSkillIcon(HeroId(_idxHero), idxSkill);
    const SkillItemBase& skill = Skill(_idxHero, idxSkill);
    const std::string name = "<color=orange>" + skill.Name(GameStatic::language) + "</color>";
    // `m_skill` counts the usable skills from the first. With 2, the skills at 0 and 1 show their
    // plain names, and the one at 2 adds that it opens at level 10.
    if (idxSkill < Pref(_idxHero).m_skill) {
        txtNameSkill->text = name;
    } else {
        txtNameSkill->text = name + " <color=lime>" +
                             texts().Format("heroes.skill-unlock", lvlUnlockSkill[static_cast<std::size_t>(idxSkill)]) +
                             "</color>";
    }
    txtDescSkill->text = SkillDescription(_idxHero, idxSkill, skill, atk, hp);
}

void Dialog_Heroes::OnSlidIn() {
    if (const Ref<SceneWidget> hub = SceneWidget::Instance) {
        // Both steps are handed the dialog's own button handlers, so an action taken through the
        // guide follows the same path as a press.
        hub->tutorials.GetTutorial(17).Show(TutorialAction(*this, &Dialog_Heroes::OnClickBtnUpgrade), tfUpgradeButton,
                                            Vec2{150.f, 80.f});
        // The level was bought before the game was closed: the lesson goes on to the way out.
        if (Pref(0).m_level > 1) {
            hub->tutorials.GetTutorial(18).Show(TutorialAction(*this, &Dialog_Heroes::OnClickExit), tfCloseButton,
                                                Vec2{90.f});
        }
    }
}

void Dialog_Heroes::OnClosed() {
    if (const Ref<SceneWidget> hub = SceneWidget::Instance) hub->ShowTutorial19();
}

// The lock is tested before the pick, so a locked hero can be neither levelled nor chosen. One
// press does one thing: a hero just bought needs a second press to be picked and a third to be
// levelled.
void Dialog_Heroes::OnClickBtnUpgrade() {
    SoundManager::Play("ButtonClickSFX2");
    const HeroPrefs& shown = Pref(_idxHero);
    if (shown.m_unlock != 1) {
        // Also when a loaded game has a locked hero picked: it is bought as any other, never given.
        BuyHero();
    } else if (_idxHero == GameStatic::heroSelected) {
        UpgradeWithStar(shown.m_level);
        // Raised after each attempt, also when stars, souls or diamonds fell short.
        EventManager::TriggerEvent(EventID::Notification::Hero);
    } else {
        GameStatic::heroSelected = _idxHero;
        MarkSelected();
        if (const Ref<SceneWidget> hub = SceneWidget::Instance) hub->SetPlayerHeader();
    }
    RosterRules::Save();
    // Buying and picking do not redraw the details themselves, so the button's new caption comes
    // from here.
    setDetailBtnUpgrade();
}

// Payment and unlocking happen together or not at all. With 5000 diamonds, the second hero at 4250
// leaves 750.
void Dialog_Heroes::BuyHero() {
    const int price = unlockCost[static_cast<std::size_t>(_idxHero)];
    // The third and the seventh hero are never sold.
    if (price < 1) return;
    if (GameStatic::Diamond() < price) {
        Utils::ShowToast(texts().Get("heroes.no-diamond"));
        return;
    }
    GameStatic::SetDiamond(GameStatic::Diamond() - price);
    Pref(_idxHero).m_unlock = 1;
}

void Dialog_Heroes::UpgradeWithStar(int level) {
    const int stars = RosterRules::StarsToLevelUp(level);
    // `kMaxed` is a marker and not a number of stars, so it must be caught before the comparison
    // below.
    if (stars == RosterRules::kMaxed) {
        Utils::ShowToast(texts().Get("heroes.max-level"), 480, 50);
    } else if (GameStatic::Star() < stars) {
        Utils::ShowToast(texts().Format("heroes.need-stars", stars, level + 1));
    } else {
        UpgradeLevel();
    }
}

// Souls are tried first, and the two means are never mixed. With a cost of 30 souls and a price of
// 5 diamonds each, 30 souls pay in full, while 20 souls stay untouched and 150 diamonds are taken.
// When neither suffices, it returns before the level changes.
void Dialog_Heroes::UpgradeLevel() {
    HeroPrefs& hero = Pref(_idxHero);
    // Taken before the level rises, since the cost belongs to the level being left.
    const int cost = SoulCost(hero.m_level);
    if (hero.m_soul >= cost) {
        hero.m_soul -= cost;
        StartRoutine(CoroutineUtils::WaitSeconds(kTutorialPause, [this] {
            if (const Ref<SceneWidget> hub = SceneWidget::Instance) {
                hub->tutorials.GetTutorial(18).Show(TutorialAction(*this, &Dialog_Heroes::OnClickExit), tfCloseButton,
                                                    Vec2{90.f});
            }
        }));
    } else {
        // A level short of souls is paid wholly in diamonds; the souls stay.
        const int price = arrHeroItems[static_cast<std::size_t>(_idxHero)]->diamondToSoulPrice * cost;
        if (GameStatic::Diamond() < price) {
            Utils::ShowToast(texts().Get("heroes.no-soul"), 480, 50);
            RosterRules::Save();
            return;
        }
        GameStatic::SetDiamond(GameStatic::Diamond() - price);
    }
    ++hero.m_level;
    ++GameStatic::TrackingHeroUpgrade;
    // The fifth hero's summoned unit grows with him.
    if (hero.m_id == EnumID::PlayerID::ID_90005) {
        // The unit may have no record, and then only the hero grows.
        if (SoldierPrefs* summoned = GameStatic::getSoldierPref(61016)) ++summoned->m_level;
    }
    // Must come before `setHeroDetail`, which reads `m_skill` to tell open skills from closed
    // ones.
    UnlockSkill(hero);
    setHeroDetail(_idxHero);
    RosterRules::Save();
}

// The limits repeat `lvlUnlockSkill` (2, 5, 10, 15), which the skill panel prints, so both must
// change together. The highest is tested first: level 10 gives 3 skills. Level 1 leaves the count
// as it was.
void Dialog_Heroes::UnlockSkill(HeroPrefs& hero) {
    const int level = hero.m_level;
    if (level > 14) {
        hero.m_skill = 4;
    } else if (level > 9) {
        hero.m_skill = 3;
    } else if (level > 4) {
        hero.m_skill = 2;
    } else if (level > 1) {
        hero.m_skill = 1;
    }
}

// Sets the look of a plain button first: no diamond tip, the open sprite and the bare soul count.
// Each case below then changes only what differs, so nothing of the previous hero's state remains.
void Dialog_Heroes::setDetailBtnUpgrade() {
    const HeroPrefs& hero = Pref(_idxHero);
    const int souls = hero.m_soul, cost = SoulCost(hero.m_level);
    txtDiamond->object().SetActive(false);
    img_btn_upgrade->sprite = gui_btn_unlock;
    txtSoul->text = "<color=lime>" + std::to_string(souls) + "</color>";
    if (hero.m_unlock != 1) {
        const int price = unlockCost[static_cast<std::size_t>(_idxHero)];
        // The negative entries differ only in the caption: -1 reads as locked, any lower one as
        // opened by VIP.
        if (price == -1) {
            img_btn_upgrade->sprite = gui_btn_lock;
            txtBtnUpgrade->text = texts().Get("heroes.locked");
        } else if (price < 0) {
            img_btn_upgrade->sprite = gui_btn_lock;
            txtBtnUpgrade->text = texts().Get("heroes.vip-unlock");
        } else {
            txtBtnUpgrade->text = "(diamond) " + std::to_string(price);
        }
    } else if (_idxHero != GameStatic::heroSelected) {
        txtBtnUpgrade->text = texts().Get("heroes.select");
    } else {
        // The same product that `UpgradeLevel` charges. The two must stay equal, or the tip would
        // name another price than the one paid.
        const int price = arrHeroItems[static_cast<std::size_t>(_idxHero)]->diamondToSoulPrice * cost;
        txtDiamond->object().SetActive(true);
        txtDiamond->text = texts().Format("heroes.diamond-tip", price);
        txtBtnUpgrade->text = texts().Get("heroes.upgrade");
        txtSoul->text = souls < cost ? fmt::format("<color=red>{}/</color><color=lime>{}</color>", souls, cost)
                                     : fmt::format("<color=lime>{}</color><color=lime>/{}</color>", souls, cost);
    }
}

// Goes by the saved records and not by the hero on display, but needs `soulCost` to be set. A
// level-up that only diamonds could pay does not count.
bool Dialog_Heroes::OnNofitication() const {
    // Bounded by the list as well, because `Pref` does not check its index and the records may be
    // fewer than the heroes.
    for (int i = 0; i < kHeroes && i < static_cast<int>(GameStatic::HeroPrefs.size()); ++i) {
        const HeroPrefs& hero = Pref(i);
        const int price = unlockCost[static_cast<std::size_t>(i)];
        if (hero.m_unlock != 1 && price >= 1 && GameStatic::Diamond() >= price) return true;
        // A hero at the top level is left out, however many souls he holds.
        if (hero.m_unlock == 1 && hero.m_level <= RosterRules::kMaxLevel - 1 && hero.m_soul >= SoulCost(hero.m_level)) {
            return true;
        }
    }
    return false;
}

}  // namespace tv
