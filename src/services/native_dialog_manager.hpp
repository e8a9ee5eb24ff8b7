#pragma once

#include <string>

#include "platform/content/template.hpp"
#include "services/one_per_process.hpp"
#include "services/owned_callback.hpp"

namespace tv {

class Button;
class Text;

/// One alert box: a title, a message and one or two buttons over a shade that takes every tap while it shows.
/// Either button closes it, and then calls its action.
class AlertBox final : public Component {
public:
    Ref<Text> title;
    Ref<Text> message;
    Ref<Button> yes;
    Ref<Button> no;

    /// With an empty `noLabel` only the first button shows.
    void Fill(const std::string& titleText, const std::string& messageText, const std::string& yesLabel,
              const std::string& noLabel, OwnedCallback<> onYes, OwnedCallback<> onNo);

    void OnClickYes() { Close(onYes_); }
    void OnClickNo() { Close(onNo_); }

private:
    void Close(const OwnedCallback<>& action);

    OwnedCallback<> onYes_, onNo_;
    bool closed_ = false;
};

/// The game's alerts for short notices: login failures, advert results and the like. They are the game's own boxes,
/// drawn over every screen, and they last across scene loads until a button closes them. A box shown while another
/// is open stands on top of it.
class NativeDialogManager final : public OnePerProcess<NativeDialogManager> {
public:
    Template box;

    /// One button, "OK", that only closes it.
    static void ShowMessageDialog(const std::string& title, const std::string& message);
    /// "Yes" calls `callback` on `owner`; "No" only closes.
    static void ShowConfirmDialog(const std::string& title, const std::string& message, Entity* owner, Action callback);
    /// Any two labels; an empty `noLabel` gives one button. None, with a fault, without a manager.
    static Ref<AlertBox> Show(const std::string& title, const std::string& message, const std::string& yesLabel,
                              const std::string& noLabel, OwnedCallback<> onYes = {}, OwnedCallback<> onNo = {});

    /// The boxes showing now.
    static int OpenCount();
};

}  // namespace tv
