#pragma once

// The keys of the event bus. A key is the enum value itself: `Currency::gold` and `GameState::START` are both 0 and
// still two different keys.

namespace tv::EventID {

/// The battle's course. `END` carries the result as an int: 1 won, 0 lost.
enum class GameState { START, END, LAST_WAVE };

/// Balances whose displays follow them. No payload.
enum class Currency { gold, diamond, star };

/// The player's castle. `UPGRADE_SUCCESS` carries {"int": army kind, "enum": summon id}.
enum class CampA { OPEN_UI, CLOSE_UI, UPGRADE_SUCCESS, HP_CHANGED, CURRENT_HP_CHANGED };

/// Bag buttons. `PICK` carries the button's object; `ACTION` {"int": item index, "action": done} or none to cancel.
enum class Bag { PICK, UNPICK, ACTION };

/// The hero. `SKILL` carries {"int": skill 1..4, "action": done(cooldown seconds)} or none to cancel;
/// `SKILL_PICKED` the button's object; `HP_CHANGED` the pair (current hit points, maximum hit points).
enum class Player { ACTIVE, DEAD, SKILL, SKILL_PICKED, SKILL_BLOCK, SKILL_UNBLOCK, SHOW, HIDE, HP_CHANGED, RE_SKIN };

/// Support skill buttons. `SKILL` carries {"int": support index 0..3, "action": done(cooldown seconds)} or none.
enum class Support { SKILL, SKILL_PICKED, SKILL_BLOCK, SKILL_UNBLOCK };

/// The world map. `OnFlag` carries the flag's position, `OnClickFlag` the stage index.
enum class SceneWidget { OnFlag, OnClickFlag };

/// Badges to refresh. No payload.
enum class Notification { Hero, Soldier, Skill, Achievement };

}  // namespace tv::EventID
