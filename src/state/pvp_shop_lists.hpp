#pragma once

#include <vector>

namespace tv {

/// The PVP-coin shop's current offers, which the shop draws and the save keeps: item ids, their prices and which are
/// sold out, index for index.
struct PVPShopLists {
    static inline std::vector<int> arrItemShop, arrPriceItemShop, arrOutOf;
};

}  // namespace tv
