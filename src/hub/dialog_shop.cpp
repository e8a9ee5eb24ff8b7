/*
 * Sells bag items for diamonds and pays diamonds for a watched advert. In the shop a row number
 * leads through `kRowItem` to an entry of the bag, and `Buy` moves diamonds into that entry's
 * quantity. The click handler saves and refreshes the numbers around it. The gift dialog closes as
 * soon as the advert is requested, and the reward arrives later through a static handler.
 */
#include "hub/dialog_shop.hpp"

#include "platform/content/reflect.hpp"
#include "platform/locale/texts.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "services/ads_controller.hpp"
#include "services/native_dialog_manager.hpp"
#include "state/data_manager.hpp"
#include "state/game_static.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(Dialog_Shop, StandardDialog, tab2, img_btn_tabs, ui_selected, ui_unselected, txt_itemdes, txt_items,
             txt_diamond, OnClickBuyItem, OnClickSelectTab, OnClickExit, SettxtItem, UpdateItemNum)
TV_COMPONENT(Dialog_Gift, StandardDialog, OnClickWatch, OnClickClose)

namespace {

void Save() {
    if (const Ref<DataManager> saves = DataManager::Instance()) saves->SaveGame();
}

bool IsRow(int row) {
    return row >= 0 && row < Dialog_Shop::kRows;
}

// Null when the bag is shorter than the item's index. The row itself must have passed `IsRow`,
// since it indexes `kRowItem` unchecked.
ItemBagPrefs* ItemOfRow(int row) {
    auto& bag = GameStatic::ItemBagPrefs;
    const auto item = static_cast<std::size_t>(Dialog_Shop::kRowItem[static_cast<std::size_t>(row)]);
    return item < bag.size() ? &bag[item] : nullptr;
}

}  // namespace

void Dialog_Shop::OnOpen() {
    MarkTab(kItemTab);
    tab2->SetActive(true);
    SettxtItem();
    UpdateItemNum();
}

// Checks everything before it changes anything, so a refusal leaves both diamonds and bag as they
// were. Saving is left to the caller.
bool Dialog_Shop::Buy(int row) {
    if (!IsRow(row)) return false;
    ItemBagPrefs* item = ItemOfRow(row);
    const int cost = _itemCost[static_cast<std::size_t>(row)];
    if (!item || GameStatic::Diamond() < cost) return false;
    GameStatic::SetDiamond(GameStatic::Diamond() - cost);
    ++item->m_quantity;
    return true;
}

void Dialog_Shop::OnClickBuyItem(int idx) {
    // Only a completed purchase is saved, while the numbers are redrawn either way.
    if (Buy(idx)) Save();
    UpdateItemNum();
}

void Dialog_Shop::SettxtItem() {
    for (std::size_t row = 0; row < txt_itemdes.size() && row < kRows; ++row) {
        txt_itemdes[row]->text = texts().Get("shop.item-" + std::to_string(kRowItem[row]));
    }
}

void Dialog_Shop::UpdateItemNum() {
    if (txt_diamond) txt_diamond->text = std::to_string(GameStatic::Diamond());
    for (std::size_t row = 0; row < txt_items.size() && row < kRows; ++row) {
        const ItemBagPrefs* item = ItemOfRow(static_cast<int>(row));
        // A row without a bag entry shows a quantity of zero.
        txt_items[row]->text = texts().Format("shop.quantity", item ? item->m_quantity : 0);
    }
}

void Dialog_Shop::OnClickSelectTab(int idx) {
    MarkTab(idx);
    SoundManager::Play("ButtonClickSFX2");
    if (idx == kItemTab) tab2->SetActive(true);
}

void Dialog_Shop::MarkTab(int idx) {
    for (std::size_t tab = 0; tab < img_btn_tabs.size(); ++tab) {
        img_btn_tabs[tab]->sprite = static_cast<int>(tab) == idx ? ui_selected : ui_unselected;
    }
}

void Dialog_Gift::OnClickWatch() {
    SoundManager::Play("ButtonClickSFX");
    // The callback captures nothing of the dialog, which is closed on the next line and may be
    // gone when the result comes.
    AdsController::ShowAds(this, [](int result) { TakeAdvertResult(result); });
    CloseDialog();
}

// 1 pays and saves before the message appears, 0 reports a failure, and any other result passes in
// silence.
void Dialog_Gift::TakeAdvertResult(int result) {
    if (result == 1) {
        GameStatic::SetDiamond(GameStatic::Diamond() + kDiamonds);
        ++GameStatic::TrackingDailyVideoWatched;
        Save();
        NativeDialogManager::ShowMessageDialog(texts().Get("gift.received-title"), texts().Get("gift.received"));
    } else if (result == 0) {
        NativeDialogManager::ShowMessageDialog(texts().Get("gift.failed-title"), texts().Get("gift.failed"));
    }
}

}  // namespace tv
