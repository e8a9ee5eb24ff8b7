#pragma once

#include "platform/scene/object.hpp"
#include "platform/scene/signal.hpp"

namespace tv {

/// The game's pages outside it, opened in the player's browser. Each address is a setting; while one is unset, its
/// buttons hide and its prompt never shows.
enum class Page {
    Rating,  ///< Where players rate the game.
    Game,    ///< The game's own page.
};

bool HasPage(Page page);
/// Through the device, which takes only http and https addresses. False when unset or refused.
bool OpenPage(Page page);

/// On a button that leads to a page: hides its object while the page's address is unset. `Open` opens the page.
class PageLink final : public Component {
public:
    Page page = Page::Game;

    void OnEnable() override;
    void Open() { OpenPage(page); }
};

/// Asks the player to rate the game. "Rate it" opens the rating page; the player may also go there straight from
/// the hub's button. Either way the listeners of `UserAttemptedToRate` hear it, so that the game stops asking.
class RatePrompt {
public:
    static bool IsAvailable() { return HasPage(Page::Rating); }
    /// An alert with "Rate it" and "Not now"; nothing without a rating page.
    static void Show();
    /// False when there is no rating page or it could not be opened.
    static bool OpenRatingPage();

    static Signal<>& UserAttemptedToRate();
};

}  // namespace tv
