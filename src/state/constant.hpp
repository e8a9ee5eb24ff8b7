/*
 * Gives code one spelling for each text it shares with content, and holds no logic. The names are
 * compile-time views of string literals, so they own nothing, need no allocation and stay valid
 * for the whole run. Because they are inline, many source files can include them and still share
 * one definition. The identifier matters to code alone, while the quoted value has to match the
 * content letter for letter. Renaming an identifier is therefore an ordinary code change, but
 * editing a value needs the same edit in the content.
 */
#pragma once

// The names that bind code to content: object tags, layers and animation parameters must match the templates and
// clips, sound names the sound groups. Payload keys name the entries of an event's dictionary.

#include <string_view>

namespace tv::Constant {

using Name = std::string_view;

// Tags are bare words without a suffix. The layers below use other texts for the same kinds, so a
// tag cannot stand in for a layer: "Player" is the tag and "Player_Layer" the layer.
inline constexpr Name PLAYER_TAG = "Player";
inline constexpr Name MONSTER_TAG = "Monster";
inline constexpr Name SOLDIER_TAG = "Soldier";
inline constexpr Name CAMPA_TAG = "CampA";
inline constexpr Name CAMPB_TAG = "CampB";
inline constexpr Name OBSTACLE_TAG = "Obstacle";

// The default layer is the one here without the "_Layer" ending, so a layer's name cannot be built
// by adding that ending to any word.
inline constexpr Name DEFAULT_LAYER = "Default";
inline constexpr Name PLAYER_LAYER = "Player_Layer";
inline constexpr Name MONSTER_LAYER = "Monster_Layer";
inline constexpr Name SOLDIER_LAYER = "Soldier_Layer";

// The end of each identifier tells which kind of parameter it names. "run" is the one bool, a
// state to switch on and off; the others are triggers, fired once for an action.
inline constexpr Name STAND_ANIMATOR_TRIGGER = "stand";
inline constexpr Name RUN_ANIMATOR_BOOL = "run";
inline constexpr Name ATK1_ANIMATOR_TRIGGER = "atk1";
inline constexpr Name ATK2_ANIMATOR_TRIGGER = "atk2";
inline constexpr Name ATK3_ANIMATOR_TRIGGER = "atk3";
inline constexpr Name SKILL1_ANIMATOR_TRIGGER = "skill1";
inline constexpr Name SKILL2_ANIMATOR_TRIGGER = "skill2";
inline constexpr Name SKILL3_ANIMATOR_TRIGGER = "skill3";
inline constexpr Name SKILL4_ANIMATOR_TRIGGER = "skill4";
// A second trigger beside "skill4", with a text of its own: firing one does not fire the other.
inline constexpr Name SKILL4_WOLF_ANIMATOR_TRIGGER = "skill4_wolf";
inline constexpr Name DEAD_ANIMATOR_TRIGGER = "dead";

// The keys are named after the type of the value and not its meaning, so sender and receiver must
// agree on what the value stands for. A dictionary keeps one value under a key, so a payload with
// two ints needs a further key for the second.
inline constexpr Name PARAM_KEY_STRING = "string";
inline constexpr Name PARAM_KEY_INTEGER = "int";
inline constexpr Name PARAM_KEY_FLOAT = "float";
inline constexpr Name PARAM_KEY_BOOLEAN = "bool";
inline constexpr Name PARAM_KEY_OBJECT = "object";
inline constexpr Name PARAM_KEY_ENUM = "enum";
inline constexpr Name PARAM_KEY_ACTION = "action";
inline constexpr Name PARAM_KEY_POSITION = "position";

inline constexpr Name SFX_LOADING = "LoadingSFX";
// The variants carry their number at the very end, after "SFX", whereas the hero skills below
// carry it before: "ButtonClickSFX2" but "90001Skill2SFX".
inline constexpr Name SFX_CLICK_BUTTON = "ButtonClickSFX";
inline constexpr Name SFX_CLICK_BUTTON_2 = "ButtonClickSFX2";
inline constexpr Name SFX_CLICK_BUTTON_3 = "ButtonClickSFX3";
inline constexpr Name SFX_BUY = "BuySFX";
inline constexpr Name SFX_ERROR = "ErrorSFX";
inline constexpr Name SFX_CoinDrop = "CoinDropSFX";
inline constexpr Name SFX_DiamondDrop = "DiamondDropSFX";
inline constexpr Name SFX_BattleStart = "BattleStartSFX";
inline constexpr Name SFX_ENEMY_TURN_NEW = "EnemyTurnNewSFX";
inline constexpr Name SFX_BOSS_TURN = "BossTurnSFX";
inline constexpr Name SFX_TOWER_UPGRADE = "TowerUpgradeSFX";
inline constexpr Name SFX_VICTORY = "VictorySFX";
inline constexpr Name SFX_DEFEAT = "DefeatSFX";
inline constexpr Name SFX_CASTLEFAILED = "CastleFailedSFX";
inline constexpr Name SFX_MELEE_ATTACK = "MeleeAttackSFX";
inline constexpr Name SFX_DEAD = "DeadSFX";
inline constexpr Name SFX_ATTACK_TOWER = "AttackTowerSFX";
inline constexpr Name SFX_ARROW_ATTACK = "ArrowAttackSFX";
inline constexpr Name SFX_SKILL_SUPPORT_FIRE_FLY = "SkillSupportFireFlySFX";
inline constexpr Name SFX_SKILL_SUPPORT_FIRE_BUM = "SkillSupportFireBumSFX";

// Each hero's death cry, voice and four skills.
inline constexpr Name SFX_DEAD_90001 = "90001DeadSFX";
// The voice names alone lack the "SFX" ending that the other hero sounds have, so code that builds
// names from a hero's id must leave it off here.
inline constexpr Name SFX_Voice_90001 = "90001Voice";
// A skill sound is the hero's id, "Skill", the skill's number from 1 to 4, then "SFX": hero
// 90003's second skill gives "90003Skill2SFX". Hero 90005 departs from this pattern.
inline constexpr Name SFX_SKILL1_90001 = "90001Skill1SFX";
inline constexpr Name SFX_SKILL2_90001 = "90001Skill2SFX";
inline constexpr Name SFX_SKILL3_90001 = "90001Skill3SFX";
inline constexpr Name SFX_SKILL4_90001 = "90001Skill4SFX";

inline constexpr Name SFX_DEAD_90002 = "90002DeadSFX";
inline constexpr Name SFX_Voice_90002 = "90002Voice";
inline constexpr Name SFX_SKILL1_90002 = "90002Skill1SFX";
inline constexpr Name SFX_SKILL2_90002 = "90002Skill2SFX";
inline constexpr Name SFX_SKILL3_90002 = "90002Skill3SFX";
inline constexpr Name SFX_SKILL4_90002 = "90002Skill4SFX";

inline constexpr Name SFX_DEAD_90003 = "90003DeadSFX";
inline constexpr Name SFX_Voice_90003 = "90003Voice";
inline constexpr Name SFX_SKILL1_90003 = "90003Skill1SFX";
inline constexpr Name SFX_SKILL2_90003 = "90003Skill2SFX";
inline constexpr Name SFX_SKILL3_90003 = "90003Skill3SFX";
inline constexpr Name SFX_SKILL4_90003 = "90003Skill4SFX";

inline constexpr Name SFX_DEAD_90004 = "90004DeadSFX";
inline constexpr Name SFX_Voice_90004 = "90004Voice";
inline constexpr Name SFX_SKILL1_90004 = "90004Skill1SFX";
inline constexpr Name SFX_SKILL2_90004 = "90004Skill2SFX";
inline constexpr Name SFX_SKILL3_90004 = "90004Skill3SFX";
inline constexpr Name SFX_SKILL4_90004 = "90004Skill4SFX";

// Hero 90005 has sounds of its own for its first two skills only; the last three share the second's.
inline constexpr Name SFX_DEAD_90005 = "90005DeadSFX";
inline constexpr Name SFX_Voice_90005 = "90005Voice";
inline constexpr Name SFX_SKILL1_90005 = "90005Skill1SFX";
inline constexpr Name SFX_SKILL2_90005 = "90005Skill2SFX";
// Skills 3 and 4 keep identifiers of their own, so code can name four skills for this hero as for
// the others. A name built from the id and skill number would give "90005Skill3SFX", which is not
// the text used here.
inline constexpr Name SFX_SKILL3_90005 = "90005Skill2SFX";
inline constexpr Name SFX_SKILL4_90005 = "90005Skill2SFX";

inline constexpr Name SFX_DEAD_90006 = "90006DeadSFX";
inline constexpr Name SFX_Voice_90006 = "90006Voice";
inline constexpr Name SFX_SKILL1_90006 = "90006Skill1SFX";
inline constexpr Name SFX_SKILL2_90006 = "90006Skill2SFX";
inline constexpr Name SFX_SKILL3_90006 = "90006Skill3SFX";
inline constexpr Name SFX_SKILL4_90006 = "90006Skill4SFX";
// This hero has three sounds beyond the common six. In the child's attack sound the extra word
// follows "SFX", so it is not a plain prefix and ending.
inline constexpr Name SFX_ATTACK_90006 = "90006AttackSFX";
inline constexpr Name SFX_ATTACK_90006Child = "90006AttackSFXChild";
inline constexpr Name SFX_BOOM_90006 = "90006BoomSFX";

inline constexpr Name SFX_DEAD_90007 = "90007DeadSFX";
inline constexpr Name SFX_Voice_90007 = "90007Voice";
inline constexpr Name SFX_SKILL1_90007 = "90007Skill1SFX";
inline constexpr Name SFX_SKILL2_90007 = "90007Skill2SFX";
inline constexpr Name SFX_SKILL3_90007 = "90007Skill3SFX";
inline constexpr Name SFX_SKILL4_90007 = "90007Skill4SFX";
// The extra word again comes after "SFX", as in hero 90006's child sound.
inline constexpr Name SFX_ATTACK_90007Dragon = "90007AttackSFXDragon";

/// 20 from start-up; nothing reads it.
inline int timeTurnBase = 20;

}  // namespace tv::Constant
