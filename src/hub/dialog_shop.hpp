#pragma once

#include <array>
#include <vector>

#include "hub/standard_dialog.hpp"
#include "platform/render/sprite.hpp"

namespace tv {

class Text;

/// The item shop: the six battle items, one at a time for diamonds. Each row tells its item, how many are held, and
/// buys one more. It slides in on game time.
class Dialog_Shop final : public StandardDialog {
public:
    static constexpr int kRows = 6;
    /// Diamonds per row.
    static constexpr std::array<int, kRows> _itemCost{30, 45, 60, 60, 90, 120};
    /// The bag item that each row sells: gold, thunder, wrath, freeze, speed, poison.
    static constexpr std::array<int, kRows> kRowItem{5, 4, 3, 2, 1, 0};
    /// The tab of the items among `img_btn_tabs`.
    static constexpr int kItemTab = 1;

    Ref<Object> tab2;
    /// The tab row's buttons, when the shop has one.
    std::vector<Ref<Image>> img_btn_tabs;
    Sprite ui_selected, ui_unselected;
    /// One of each per row.
    std::vector<Ref<Text>> txt_itemdes, txt_items;
    /// The diamonds held, in the shop's corner: the map's own balance lies under the shop.
    Ref<Text> txt_diamond;

    /// Buys one of a row's item when the diamonds are there, and stores it; nothing otherwise.
    void OnClickBuyItem(int idx);
    void OnClickSelectTab(int idx);
    void OnClickExit() { OnClickClose(); }
    void SettxtItem();
    void UpdateItemNum();

    /// Pays for and adds one of a row's item; false, changing nothing, when the diamonds are short.
    static bool Buy(int row);

protected:
    void OnOpen() override;

private:
    void MarkTab(int idx);
};

/// The advert gift: 20 diamonds for an advert watched to the end. It closes as the advert starts; a message tells
/// how it went. It comes and goes on real time.
class Dialog_Gift final : public StandardDialog {
public:
    static constexpr int kDiamonds = 20;

    void OnClickWatch();
    void OnClickClose() override { StandardDialog::OnClickClose(); }

    /// What an advert's result gives: 1 watched to the end, 0 failed.
    static void TakeAdvertResult(int result);
};

}  // namespace tv
