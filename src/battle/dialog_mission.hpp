#pragma once

#include "platform/scene/object.hpp"

namespace tv {

class Dialog_GameWin;
class Text;

/// The mission dialog of a mission-mode battle: before the battle it lists the played package's conditions and holds
/// the battle back until its start button; after a won battle it lists each condition's result, and the same button
/// leads on to the card reward. What the button does depends only on the stored battle result.
class Dialog_Mission final : public Component {
public:
    Ref<Dialog_GameWin> dialogGameWin;
    Ref<Object> parent;     ///< The list; the cards are its only children.
    Ref<Object> box;        ///< The panel, which springs up as the dialog opens.
    Ref<Text> title;        ///< Reads the goals before the battle and the results after it.
    Ref<Text> buttonLabel;  ///< The start button's: to the fight, then on to what follows.

    void OnEnable() override;

    /// Each condition is set up just before its card is made.
    void ShowBegin1();
    void ShowBegin2();
    void ShowEnd1();
    void ShowEnd2();
    void ClearAll();
    void OnClickStartGame();

private:
    void ShowBegin(int mode);
    void ShowEnd(int mode);
    void SetTitle(bool results);
};

}  // namespace tv
