#pragma once

#include <array>
#include <vector>

#include "hub/standard_dialog.hpp"
#include "platform/content/template.hpp"
#include "platform/render/sprite.hpp"

namespace tv {

class Image;
class Text;

/// One offer of the PVP-coin shop: the item, how many, its price, and a mark once sold.
class ItemShopPVP final : public Component {
public:
    Ref<Image> _avatar;
    Ref<Text> _valueTxt;
    Ref<Object> _outOfStock;
    Ref<Image> _bgItem;
    Ref<Text> priceTxt;
    /// By item id.
    std::vector<Sprite> avatarItem;
    std::vector<Sprite> bgItem;
    /// The face of the hero whose soul an offer of ids 0..6 is, by id.
    Ref<Image> _soulOf;
    std::vector<Sprite> soulFaces;

    int _price = 0, _id = 0, _isOutOf = 0, _index = 0;

    void SetItemShop(int id, int price, int isOutOf, int index);
    void BuyItem();
};

/// The PVP-coin shop: ten offers drawn from 29 items (hero souls, runes, potions), each once, at a price around its
/// base. The offers stay, across runs, until 20 diamonds buy new ones. Stored offers that are not whole (a damaged
/// save) are drawn anew, free.
class DialogShopPVP final : public StandardDialog {
public:
    static constexpr int kOffers = 10;
    static constexpr int kItems = 29;
    static constexpr int kRefreshCost = 20;
    static constexpr std::array<int, kItems> priceItem{40,  60,  75,   90,   95,   100, 200, 5,   5,   6,
                                                       13,  13,  15,   45,   45,   55,  130, 130, 160, 450,
                                                       450, 500, 1300, 1300, 1500, 5,   8,   45,  100};
    static constexpr std::array<int, kItems> valueArr{1,    1,    1,    1,    1,    1,   1,   10,  10,  10,
                                                      30,   30,   30,   100,  100,  100, 300, 300, 300, 1000,
                                                      1000, 1000, 3000, 3000, 3000, 20,  40,  200, 500};

    Ref<Object> pvpDialog;
    Template ShopItem;
    Ref<Object> _contentPos;
    Ref<Text> moneyPVPTxt;

    void MakeShopWithItem();
    void RefreshItem();
    void OnClickClose() override;
    void Update() override;

    /// The item ids that offer `slot` draws from, both ends included.
    static std::pair<int, int> SlotIds(int slot);
    /// Whether the stored offers are ten whole ones: ids in their slots, prices within their item's range, marks 0
    /// or 1.
    static bool OffersAreWhole();
    /// Draws ten new offers, all for sale.
    static void DrawOffers();
    /// Pays for and grants offer `index`; false, changing nothing, when it is sold or the coins are short.
    static bool Buy(int index);

protected:
    void OnOpen() override;
};

}  // namespace tv
