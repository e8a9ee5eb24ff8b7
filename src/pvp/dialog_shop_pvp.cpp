/*
 * Sells ten offers for PVP coins and redraws them for diamonds. The offers live in three parallel
 * lists in PVPShopLists (item id, price, sold mark), where one index means one slot. Opening the
 * shop checks those lists, draws new ones if needed, and builds a tile for each slot. A tile keeps
 * a copy of its offer for display, but a purchase goes through DialogShopPVP::Buy, which works on
 * the stored lists. GameStatic::isRefresh set to 1 asks the next build for a new draw, and
 * DrawOffers sets it back to 0.
 */
#include "pvp/dialog_shop_pvp.hpp"

#include "platform/content/reflect.hpp"
#include "platform/locale/texts.hpp"
#include "platform/scene/random.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "pvp/arena_screen.hpp"
#include "state/game_static.hpp"
#include "state/pvp_shop_lists.hpp"
#include "utils/sound_manager.hpp"
#include "utils/toast.hpp"

namespace tv {

TV_COMPONENT(ItemShopPVP, Component, _avatar, _valueTxt, _outOfStock, _bgItem, priceTxt, avatarItem, bgItem, _soulOf,
             soulFaces, BuyItem)
TV_COMPONENT(DialogShopPVP, StandardDialog, pvpDialog, ShopItem, _contentPos, moneyPVPTxt, RefreshItem, OnClickClose)

namespace {

/// The hero whose soul each of the first seven items is.
constexpr std::array<int, 7> kSoulHero{90001, 90003, 90005, 90006, 90002, 90004, 90007};
constexpr float kLowest = 0.8f, kHighest = 1.2f;

// Truncates just as DrawOffers does, so a price drawn at either end of the factor range still
// passes OffersAreWhole. Item 26 has base 8, giving 6.4 and 9.6, so its whole prices run from 6 to
// 9. The id indexes priceItem unchecked and must be 0 to 28.
int LowestPrice(int id) {
    return static_cast<int>(static_cast<float>(DialogShopPVP::priceItem[static_cast<std::size_t>(id)]) * kLowest);
}
int HighestPrice(int id) {
    return static_cast<int>(static_cast<float>(DialogShopPVP::priceItem[static_cast<std::size_t>(id)]) * kHighest);
}

void Grant(int id) {
    const int amount = DialogShopPVP::valueArr[static_cast<std::size_t>(id)];
    if (id < 7) {
        // Hero ids start at 90001, so the difference is the index into HeroPrefs: item 2 is hero
        // 90005, index 4.
        const std::size_t hero = static_cast<std::size_t>(kSoulHero[static_cast<std::size_t>(id)] - 90001);
        if (hero < GameStatic::HeroPrefs.size()) GameStatic::HeroPrefs[hero].m_soul += amount;
    } else if (id < 25) {
        // Each pack size comes in the order hp, armour, attack: rune types 2, 1, 0.
        const std::size_t type = static_cast<std::size_t>(2 - (id - 7) % 3);
        // Item 15 gives (15 - 7) % 3 = 2, hence type 0, and amount 100.
        if (type < GameStatic::SeedPrefs.size()) GameStatic::SeedPrefs[type].seed += amount;
    } else {
        GameStatic::Potion += amount;
    }
}

}  // namespace

std::pair<int, int> DialogShopPVP::SlotIds(int slot) {
    // The first two slots share the range 0 to 6, so both may draw the same soul; the other ranges
    // do not overlap.
    static constexpr std::array<std::pair<int, int>, kOffers> kSlots{
        {{0, 6}, {0, 6}, {7, 9}, {10, 12}, {13, 15}, {16, 18}, {19, 21}, {22, 24}, {25, 26}, {27, 28}}};
    return kSlots[static_cast<std::size_t>(slot)];
}

bool DialogShopPVP::OffersAreWhole() {
    const auto& ids = PVPShopLists::arrItemShop;
    const auto& prices = PVPShopLists::arrPriceItemShop;
    const auto& sold = PVPShopLists::arrOutOf;
    // The sizes are checked first because the loop indexes all three lists by slot.
    if (ids.size() != kOffers || prices.size() != kOffers || sold.size() != kOffers) return false;
    for (int i = 0; i < kOffers; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const auto [first, last] = SlotIds(i);
        // This must come before the price check, which uses the id as an index into priceItem.
        if (ids[at] < first || ids[at] > last) return false;
        if (prices[at] < LowestPrice(ids[at]) || prices[at] > HighestPrice(ids[at])) return false;
        if (sold[at] != 0 && sold[at] != 1) return false;
    }
    return true;
}

void DialogShopPVP::DrawOffers() {
    PVPShopLists::arrItemShop.clear();
    PVPShopLists::arrPriceItemShop.clear();
    PVPShopLists::arrOutOf.clear();
    for (int i = 0; i < kOffers; ++i) {
        const auto [first, last] = SlotIds(i);
        // The upper end of Range is exclusive for integers, hence last + 1.
        PVPShopLists::arrItemShop.push_back(Random::Range(first, last + 1));
    }
    for (const int id : PVPShopLists::arrItemShop) {
        const float factor = Random::Range(kLowest, kHighest);
        PVPShopLists::arrPriceItemShop.push_back(
            static_cast<int>(static_cast<float>(priceItem[static_cast<std::size_t>(id)]) * factor));
        PVPShopLists::arrOutOf.push_back(0);
    }
    // Without this the next opening would draw again and throw away the offers and their sold
    // marks.
    GameStatic::isRefresh = 0;
}

bool DialogShopPVP::Buy(int index) {
    // Checking the whole set here also guarantees that the id handed to Grant is within its
    // tables.
    if (index < 0 || index >= kOffers || !OffersAreWhole()) return false;
    const auto at = static_cast<std::size_t>(index);
    if (PVPShopLists::arrOutOf[at] != 0) return false;
    const int price = PVPShopLists::arrPriceItemShop[at];
    if (GameStatic::PVPCoin < price) return false;
    // All refusals lie above this line, so payment, grant and sold mark happen together or not at
    // all.
    GameStatic::PVPCoin -= price;
    Grant(PVPShopLists::arrItemShop[at]);
    PVPShopLists::arrOutOf[at] = 1;
    return true;
}

void DialogShopPVP::OnOpen() {
    MakeShopWithItem();
}

void DialogShopPVP::Update() {
    StandardDialog::Update();
    // The balance is rewritten on every update, so purchases need not tell the label.
    if (moneyPVPTxt) moneyPVPTxt->text = std::to_string(GameStatic::PVPCoin);
}

void DialogShopPVP::MakeShopWithItem() {
    if (_contentPos) DestroyChildren(*_contentPos);
    // Empty lists fail the check too, so a shop without stored offers gets its first ten here at
    // no cost.
    if (GameStatic::isRefresh == 1 || !OffersAreWhole()) DrawOffers();
    if (!_contentPos || !ShopItem) return;
    for (int i = 0; i < kOffers; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const Ref<Object> slot = ShopItem.Instantiate(_contentPos);
        slot->SetLocalScale(Vec2{1.f});
        slot->SetLocalPosition(Vec3{0.f});
        if (const Ref<ItemShopPVP> item = slot->Get<ItemShopPVP>()) {
            item->SetItemShop(PVPShopLists::arrItemShop[at], PVPShopLists::arrPriceItemShop[at],
                              PVPShopLists::arrOutOf[at], i);
        }
    }
}

void DialogShopPVP::RefreshItem() {
    if (GameStatic::Diamond() < kRefreshCost) {
        SoundManager::Play("ErrorSFX");
        return;
    }
    SoundManager::Play("ButtonClickSFX");
    // Raising the flag makes MakeShopWithItem replace even whole offers; the diamonds, already
    // known to suffice, are taken afterwards.
    GameStatic::isRefresh = 1;
    MakeShopWithItem();
    GameStatic::SetDiamond(GameStatic::Diamond() - kRefreshCost);
}

void DialogShopPVP::OnClickClose() {
    SoundManager::Play("ButtonClickSFX");
    if (pvpDialog) pvpDialog->SetActive(true);
    object().SetActive(false);
}

void ItemShopPVP::SetItemShop(int id, int price, int isOutOf, int index) {
    _id = id;
    _price = price;
    _isOutOf = isOutOf;
    _index = index;
    if (_outOfStock) _outOfStock->SetActive(isOutOf != 0);
    // A negative id becomes a huge unsigned value and fails the bounds checks below.
    const auto item = static_cast<std::size_t>(id);
    if (_valueTxt && item < DialogShopPVP::valueArr.size()) {
        _valueTxt->text = "x" + std::to_string(DialogShopPVP::valueArr[item]);
    }
    if (_avatar && item < avatarItem.size()) _avatar->sprite = avatarItem[item];
    if (_soulOf) {
        _soulOf->object().SetActive(item < soulFaces.size());
        if (item < soulFaces.size()) _soulOf->sprite = soulFaces[item];
    }
    if (_bgItem && !bgItem.empty()) {
        _bgItem->sprite = bgItem[static_cast<std::size_t>(Random::Range(0, static_cast<int>(bgItem.size())))];
    }
    if (priceTxt) priceTxt->text = std::to_string(price);
}

void ItemShopPVP::BuyItem() {
    SoundManager::Play("ButtonClickSFX");
    if (_isOutOf != 0) return;
    // This check exists to tell the player why nothing was bought; Buy compares the coins again
    // with the stored price.
    if (GameStatic::PVPCoin < _price) {
        SoundManager::Play("ErrorSFX");
        Utils::ShowToast(texts().Get("pvp.short-coins"), 480, 50);
        return;
    }
    if (!DialogShopPVP::Buy(_index)) return;
    _isOutOf = 1;
    if (_outOfStock) _outOfStock->SetActive(true);
}

}  // namespace tv
