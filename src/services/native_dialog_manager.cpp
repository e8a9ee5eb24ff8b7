/*
 * Makes an alert from the manager's template, fills it while it is still inactive and then
 * switches it on; a click closes the box and runs the action stored for that button.
 * `ShowMessageDialog` and `ShowConfirmDialog` are short forms of `Show`, which needs the kept
 * manager and its `box` template. Each box holds its own two callbacks and its own closed flag, so
 * boxes that are open together share no state.
 */
#include "services/native_dialog_manager.hpp"

#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/locale/texts.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace tv {

TV_COMPONENT(AlertBox, Component, title, message, yes, no, OnClickYes, OnClickNo)
TV_COMPONENT(NativeDialogManager, Component, box)

namespace {

// An empty label hides the whole button, and a later label that is not empty shows it again.
void SetLabel(const Ref<Button>& button, const std::string& label) {
    if (!button) return;
    button->object().SetActive(!label.empty());
    if (Ref<Text> text = button->object().GetInChildren<Text>(Search::All)) text->text = label;
}

}  // namespace

void AlertBox::Fill(const std::string& titleText, const std::string& messageText, const std::string& yesLabel,
                    const std::string& noLabel, OwnedCallback<> onYes, OwnedCallback<> onNo) {
    if (title) title->text = titleText;
    if (message) message->text = messageText;
    SetLabel(yes, yesLabel);
    SetLabel(no, noLabel);
    onYes_ = std::move(onYes);
    onNo_ = std::move(onNo);
}

void AlertBox::Close(const OwnedCallback<>& action) {
    // A second tap in the same frame, before the box is gone, must not act twice.
    if (closed_) return;
    closed_ = true;
    // `action` refers to a member of this box, so the copy keeps the callback usable whatever
    // `Destroy` does to the box.
    const OwnedCallback<> chosen = action;
    object().SetActive(false);
    object().Destroy();
    // Last, so that an action that opens another alert runs with this box already switched off.
    chosen();
}

void NativeDialogManager::ShowMessageDialog(const std::string& title, const std::string& message) {
    // The empty label hides the second button, and with both callbacks left at their empty default
    // the click runs nothing.
    Show(title, message, texts().Get("common.ok"), {});
}

void NativeDialogManager::ShowConfirmDialog(const std::string& title, const std::string& message, Entity* owner,
                                            Action callback) {
    Show(title, message, texts().Get("common.yes"), texts().Get("common.no"), {owner, std::move(callback)});
}

Ref<AlertBox> NativeDialogManager::Show(const std::string& title, const std::string& message,
                                        const std::string& yesLabel, const std::string& noLabel, OwnedCallback<> onYes,
                                        OwnedCallback<> onNo) {
    const Ref<NativeDialogManager> manager = Instance();
    if (!manager || !manager->box) {
        Log::Fault("an alert was asked for before the alert service was made: " + title);
        return {};
    }
    // Below the manager's own object, so that the box outlasts the scene that asked for it.
    const Ref<Object> made = manager->box.InstantiateInactive(&manager->object());
    const Ref<AlertBox> alert = made->Get<AlertBox>();
    if (!alert) {
        Log::Fault("'" + manager->box.Path() + "' has no AlertBox");
        made->Destroy();
        return {};
    }
    alert->Fill(title, message, yesLabel, noLabel, std::move(onYes), std::move(onNo));
    made->SetActive(true);
    return alert;
}

int NativeDialogManager::OpenCount() {
    const Ref<NativeDialogManager> manager = Instance();
    // Counts the children of the manager, where `Show` puts each box, so there is no counter to
    // keep in step.
    return manager ? static_cast<int>(manager->object().GetAllInChildren<AlertBox>().size()) : 0;
}

}  // namespace tv
