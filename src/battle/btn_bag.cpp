/*
 * Runs the battle's bag: a button that slides a list open and shut, and the item buttons inside
 * it, which draw on the stock in `GameStatic::ItemBagPrefs`. A pick travels as two events: PICK
 * makes the other buttons drop theirs, then ACTION carries an order with the item's index and a
 * callback that spends one. An ACTION without an order is a cancel. Closing the bag hides the item
 * buttons, and their `OnDisable` sends that cancel if one was still picked. The tutorial steps
 * enter through the same click handlers.
 */
#include "battle/btn_bag.hpp"

#include "battle/game_manager.hpp"
#include "battle/ui_manager.hpp"
#include "platform/content/reflect.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/game_static.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(BtnBag, Component, tipObject, listObject, listItems, rectBagList, OnClickItemBag)
TV_COMPONENT(BtnItemBag, Component, index, imgFrame, normalFrame, pressFrame, txtQuantity, txtDiamond, cost,
             OnClickItemBag, OnClickItemBagGold)

namespace {

// The free gold is given only while step 34 is open and step 32 is already complete.
constexpr int kTutorialBag = 33, kTutorialGold = 34, kTutorialBeforeGold = 32;

void SetShown(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

Ref<UIManager> Hud() {
    const Ref<GameManager> manager = GameManager::Instance;
    return manager && manager->uiManager ? manager->uiManager->object().Get<UIManager>() : nullptr;
}

}  // namespace

// The bag.

void BtnBag::OnCreate() {
    // The height is taken here, before a slide can change it, because `Open` grows the frame to it
    // and `Close` puts it back.
    if (rectBagList) fullHeight_ = rectBagList->size.y;
}

void BtnBag::Start() {
    // The bag starts closed.
    SetShown(tipObject, true);
    SetShown(listObject, false);
    // The items are hidden one by one, not just through the list, so that showing the list does
    // not reveal them before their delay is over.
    for (const Ref<Rect>& item : listItems) {
        if (item) item->object().SetActive(false);
    }
}

void BtnBag::Tutorial33() {
    // The step points at this button, 80 x 80, with `OnClickItemBag` as its action; the tutorial chain shows it.
    const Ref<GameManager> manager = GameManager::Instance;
    if (!manager) return;
    const Action open = TutorialAction(*this, &BtnBag::OnClickItemBag);
    // The guide's tap runs `OpenForGuide` instead of the plain click, since the gold item's step
    // has to be asked for a second time.
    manager->tutorials.GetTutorial(kTutorialBag)
        .Show(TutorialAction(*this, &BtnBag::OpenForGuide), Ref<Object>(&object()), Vec2{80.f});
    manager->tutorials.ShowWay({kTutorialGold}, open, Ref<Object>(&object()), Vec2{80.f});
}

void BtnBag::OpenForGuide() {
    OnClickItemBag();
    // The bag asked for the gold item's step while the step on the bag itself was still open; once that is stored,
    // the guide goes on to the item, so that a player who follows only the guide is not left waiting.
    StartRoutine(CoroutineUtils::WaitSeconds(kItemDelay, [this] {
        // Another tap within the delay may have shut the bag again, and then there is no item to
        // point at.
        if (const Ref<UIManager> hud = Hud(); hud && hasActive) hud->ShowTutorial34();
    }));
}

void BtnBag::OnClickItemBag() {
    SoundManager::Play("BagOpenSFX");
    if (hasActive) {
        hasActive = false;
        Close();
        return;
    }
    hasActive = true;
    Open();
    if (const Ref<UIManager> hud = Hud()) hud->ShowTutorial34();
}

void BtnBag::SetHeight(float height) {
    if (rectBagList) rectBagList->size.y = height;
}

void BtnBag::Open() {
    SetShown(tipObject, false);
    SetShown(listObject, true);
    // A close under way stops where it is, and the frame grows on from there to its full height.
    slide_.Kill();
    if (rectBagList) {
        const Ref<BtnBag> self = this;
        // A closed bag rests at full height with its list hidden, so full height means starting
        // from 0. If a close was cut short at 60 of 200, the frame grows from 60 instead of
        // jumping.
        const float from = rectBagList->size.y < fullHeight_ ? rectBagList->size.y : 0.f;
        slide_ = Tween::Value(*this, from, fullHeight_, kSlideSeconds, [self](float height) {
            if (self) self->SetHeight(height);
        });
    }
    for (RoutineHandle& wait : showing_) wait.Stop();
    showing_.clear();
    for (const Ref<Rect>& item : listItems) {
        // Each wait keeps its own reference to the item, since it ends after the loop has gone.
        const Ref<Rect> held = item;
        showing_.push_back(StartRoutine(CoroutineUtils::WaitSeconds(kItemDelay, [held] {
            if (held) held->object().SetActive(true);
        })));
    }
}

void BtnBag::Close() {
    SetShown(tipObject, true);
    // Two taps within 0.15 s would otherwise let a pending wait show an item in a bag that is
    // already closing.
    for (RoutineHandle& wait : showing_) wait.Stop();
    showing_.clear();
    slide_.Kill();
    if (rectBagList) {
        const Ref<BtnBag> self = this;
        // The slide starts from the present height, so closing a half-open bag does not jump. The
        // list stays visible until the slide ends; the full height is then restored, which is what
        // tells the next `Open` to start from 0.
        slide_ = Tween::Value(*this, rectBagList->size.y, 0.f, kSlideSeconds, [self](float height) {
                     if (self) self->SetHeight(height);
                 }).OnComplete(*this, [this] {
            SetShown(listObject, false);
            SetHeight(fullHeight_);
        });
    }
    // Hiding an item button drops its pick.
    for (auto item = listItems.rbegin(); item != listItems.rend(); ++item) {
        if (*item) (*item)->object().SetActive(false);
    }
}

// An item.

void BtnItemBag::OnEnable() {
    UpdateUI();
    EventManager::RegisterListener(EventID::Bag::PICK, this, &BtnItemBag::OnTriggerClickItemBag);
}

void BtnItemBag::OnDisable() {
    // The cancel goes out before the listener is removed. It carries no order, so whoever holds
    // this item's order learns that it no longer stands.
    if (isPicked) {
        Unpick();
        EventManager::TriggerEvent(EventID::Bag::ACTION);
    }
    EventManager::RemoveListener(EventID::Bag::PICK, this, &BtnItemBag::OnTriggerClickItemBag);
}

int BtnItemBag::Quantity() const {
    return index >= 0 && index < static_cast<int>(GameStatic::ItemBagPrefs.size())
               ? GameStatic::ItemBagPrefs[index].m_quantity
               : 0;
}

// An index outside the stock list is ignored here and counts as 0 in `Quantity`, so a wrongly set
// button cannot write out of bounds.
void BtnItemBag::SetQuantity(int quantity) {
    if (index >= 0 && index < static_cast<int>(GameStatic::ItemBagPrefs.size()))
        GameStatic::ItemBagPrefs[index].m_quantity = quantity;
}

void BtnItemBag::UpdateUI() {
    const int quantity = Quantity();
    SetShown(txtDiamond, quantity <= 0);
    if (txtQuantity) {
        txtQuantity->object().SetActive(quantity > 0);
        txtQuantity->text = std::to_string(quantity);
    }
}

// Asked for each time the bag opens, so it must do nothing once the step is complete.
void BtnItemBag::Tutorial34() {
    // The step points at the gold item, 80 x 80, with `OnClickItemBagGold` as its action; the tutorial chain shows
    // it, and only on the gold item's button.
    if (index != static_cast<int>(BagItem::Gold) || Tutorials::IsComplete(kTutorialGold)) return;
    if (const Ref<GameManager> manager = GameManager::Instance) {
        manager->tutorials.GetTutorial(kTutorialGold)
            .Show(TutorialAction(*this, &BtnItemBag::OnClickItemBagGold), Ref<Object>(&object()), Vec2{80.f});
    }
}

void BtnItemBag::OnTriggerClickItemBag(const EventParam& param) {
    const Ref<Object>* picked = param.Get<Ref<Object>>();
    // The sender hears its own PICK too and must skip it, or it would cancel itself. With Poison
    // picked and Speed tapped, Poison gets here with `isPicked` set, and its click takes the
    // cancel branch.
    if (picked && picked->get() != &object() && isPicked) OnClickItemBag();
}

void BtnItemBag::Unpick() {
    isPicked = false;
    if (imgFrame) imgFrame->sprite = normalFrame;
}

bool BtnItemBag::Buy() {
    // Having exactly `cost` diamonds is enough: 10 held at a cost of 10 leaves 0 and adds one
    // item.
    if (GameStatic::Diamond() < cost) return false;
    SoundManager::Play("BuySFX");
    GameStatic::SetDiamond(GameStatic::Diamond() - cost);
    SetQuantity(Quantity() + 1);
    return true;
}

void BtnItemBag::OnClickItemBag() {
    if (isPicked) {
        Unpick();
        EventManager::TriggerEvent(EventID::Bag::ACTION);
        return;
    }
    if (Quantity() <= 0) {
        // A tap that cannot pay ends here with nothing picked. One that can goes straight on to
        // pick the item it has just bought.
        if (!Buy()) return;
        UpdateUI();
    }
    SoundManager::Play("ButtonClickSFX");
    isPicked = true;
    if (imgFrame) imgFrame->sprite = pressFrame;
    const Ref<BtnItemBag> self = this;
    // Nothing is spent at the pick. The callback takes one from the stock when the order is
    // carried out, then unpicks without an ACTION, because a finished order needs no cancel.
    EventDictionary order{{"int", index}, {"action", EventAction{this, [self] {
                                                                     if (!self) return;
                                                                     self->SetQuantity(self->Quantity() - 1);
                                                                     self->Unpick();
                                                                     self->UpdateUI();
                                                                 }}}};
    // PICK must go before ACTION: the other button's cancel then comes ahead of this order, where
    // the other way round it would wipe the new order out.
    EventManager::TriggerEvent(EventID::Bag::PICK, Ref<Object>(&object()));
    EventManager::TriggerEvent(EventID::Bag::ACTION, std::move(order));
}

void BtnItemBag::OnClickItemBagGold() {
    // With battle gold already at `GameStatic::Gold` or above, the tap neither buys nor spends.
    if (GameStatic::CurrentGold() >= GameStatic::Gold) return;
    if (!Tutorials::IsComplete(kTutorialGold) && Tutorials::IsComplete(kTutorialBeforeGold)) {
        // The tutorial's free handful, after which the bag closes.
        SoundManager::Play("CoinDropSFX");
        // The gift leaves the stock and the tracking counters alone. The bag is open at this
        // point, so the click on it closes it.
        GameStatic::SetCurrentGold(GameStatic::CurrentGold() + kGoldGain);
        if (const Ref<UIManager> hud = Hud(); hud && hud->btnBag) hud->btnBag->OnClickItemBag();
    } else if (Quantity() <= 0) {
        // Bought now, used at the next tap.
        Buy();
    } else {
        SoundManager::Play("CoinDropSFX");
        // One item becomes 500 gold, and both the earned gold and the day's item use are counted,
        // unlike for the gift.
        SetQuantity(Quantity() - 1);
        GameStatic::SetCurrentGold(GameStatic::CurrentGold() + kGoldGain);
        GameStatic::TrackingGoldEarned += kGoldGain;
        GameStatic::TrackingDailyUsedItemMap += 1;
    }
    UpdateUI();
}

}  // namespace tv
