/*
 * Deals four reward cards, pays for those the player opens and shows what they held. Init draws
 * kinds, ids and amounts, lays the cards face up and starts Gather, which turns them over,
 * shuffles them and unlocks the buttons. Opening a card runs Take, which pays into the game state,
 * then Save, then Reveal, which brings the prize into view after the turn. The first card is free,
 * one more can be had for an advert, and claim-all buys the rest with diamonds; all three go
 * through Take, where _keeps stops a card from paying twice.
 */
#include "battle/dialog_reward.hpp"

#include <cmath>

#include "battle/end_dialogs.hpp"
#include "hub/dialog_view.hpp"
#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/locale/texts.hpp"
#include "platform/scene/random.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"
#include "services/ads_controller.hpp"
#include "services/native_dialog_manager.hpp"
#include "state/data_manager.hpp"
#include "state/game_static.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(Dialog_Reward, StandardDialog, canvas, btnClaimAll, cards, btnCards, cardBack, watchVideoAds,
             cardsTranform, txtHint, watchVideoCard, diamond, potion, txtReward, props, jewels, heroSouls, summonSouls,
             OnClickCardOpen, OnClickClaimAll, OnClickExit)

namespace {

using GameStruct::CardRerward;

constexpr float kShowSeconds = 3.f, kGatherDelay = 2.f, kMoveSeconds = 0.5f, kSplitDelay = 1.f;
constexpr float kOpenAfterSplit = 2.f, kRevealSeconds = 0.6f, kTurnSeconds = 0.15f;
/// Where the cards gather, and the places they are dealt to, in this order.
constexpr Vec2 kPile{0.f, 15.f};
constexpr std::array<Vec2, Dialog_Reward::kCards> kPlaces{Vec2{-300.f, 15.f}, Vec2{300.f, 15.f}, Vec2{100.f, 15.f},
                                                          Vec2{-100.f, 15.f}};
/// A reward's icon over its place on the card, and its amount under it.
constexpr float kIconAbove = 22.f, kAmountBelow = 62.f;
constexpr int kHeroes = 7, kSoldiers = 15, kMapItems = 6, kRuneKinds = 3;

void Save() {
    if (const Ref<DataManager> saves = DataManager::Instance()) saves->SaveGame();
}

int Nearest(double value) {
    return static_cast<int>(std::nearbyint(value));  // halves to even
}

// Callers use the result as an index, so count itself must stay out of the range.
int Below(int count) {
    return Random::Range(0, count);
}

}  // namespace

// Runes and soldier souls grow by 5% a stage, compounded. At stage 20 the growth is about 2.65, so
// a middle draw gives 13 runes and 24 soldier souls. Potions ignore the stage and come to 14 to
// 20; diamonds and map items keep the values Amounts starts with.
Dialog_Reward::Amounts Dialog_Reward::AmountsFor(int stage) {
    const double growth = std::pow(1.05, stage);
    Amounts amounts;
    amounts.runes = Nearest(growth * 5.0 * Random::Range(0.9f, 1.1f));
    amounts.potions = Nearest(Random::Range(0.8f, 1.2f) * 17.0);
    // Integer division makes steps: stages 0 to 19 give 1, stages 20 to 39 give 2.
    amounts.heroSouls = stage / 20 + 1;
    amounts.soldierSouls = Nearest(growth * 9.0 * Random::Range(0.9f, 1.1f));
    return amounts;
}

std::array<int, Dialog_Reward::kCards> Dialog_Reward::KindsFor(int stage, bool won) {
    std::array<int, kCards> kinds{};
    // Stage 0 passes this test too, so until it is won all four of its cards hold hero souls.
    if (stage % 5 == 0 && !won) {
        kinds.fill(kHeroSouls);
        return kinds;
    }
    // Four cards draw from five kinds without repeats, so an unused kind is left for each card and
    // the redraw loop can end.
    std::array<bool, 5> placed{};
    for (int& kind : kinds) {
        do {
            kind = Below(5);
        } while (placed[static_cast<std::size_t>(kind)]);
        placed[static_cast<std::size_t>(kind)] = true;
    }
    // Replaces one card whatever it drew, so every deal holds hero souls.
    kinds[static_cast<std::size_t>(Below(kCards))] = kHeroSouls;
    return kinds;
}

int Dialog_Reward::HeroFor(int stage) {
    // A region's last stage gives the hero of its turn: the first seven regions' ends the seven heroes in order,
    // then from the start again. The forty-sixth stage falls between the rounds and draws one.
    if (stage % 5 != 0 || stage < 10 || stage == 45) return Below(kHeroes);
    // Stage 10 gives hero 0 and stage 40 hero 6; stage 50 starts again at 0 and stage 80 ends at
    // 6. Stage 85 would give 7, which is out of range, so it draws one.
    const int hero = stage < 45 ? stage / 5 - 2 : stage / 5 - 10;
    return hero >= 0 && hero < kHeroes ? hero : Below(kHeroes);
}

void Dialog_Reward::OnOpen() {
    // Clicks stay shut out until Gather has finished the shuffle.
    SetInteractable(false);
    Init();
}

void Dialog_Reward::Init() {
    const int stage = GameStatic::curStageNum;
    _canExit = false;
    _rewards.fill(-1);
    _keeps.fill(false);
    _cardRewards.fill({});
    for (auto* objects : {&_rewardObjs, &_txtObjs}) {
        for (Ref<Object>& made : *objects) {
            if (made) made->Destroy();
            made = {};
        }
    }
    amounts_ = AmountsFor(stage);
    // A stage outside the saved records counts as not won.
    const bool won = stage >= 0 && stage < static_cast<int>(GameStatic::StagePrefs.size()) &&
                     GameStatic::StagePrefs[static_cast<std::size_t>(stage)].level != 0;
    _rewards = KindsFor(stage, won);
    _summonSoulID = Below(kSoldiers);
    _propID = Below(kMapItems);
    _jewelID = Below(kRuneKinds);
    _heroSoulID = HeroFor(stage);

    // An index past the list gives an empty template; the card then shows its amount without an
    // icon.
    auto icon = [](const std::vector<Template>& icons, int i) {
        return i >= 0 && i < static_cast<int>(icons.size()) ? icons[static_cast<std::size_t>(i)] : Template{};
    };
    for (int k = 0; k < kCards; ++k) {
        CardRerward& line = _cardRewards[static_cast<std::size_t>(k)];
        switch (_rewards[static_cast<std::size_t>(k)]) {
            case kDiamonds: line = {kDiamonds, texts().Get("reward.diamond"), diamond, amounts_.diamonds}; break;
            case kMapItem:
                line = {kMapItem, texts().Get("reward.map-item"), icon(props, _propID), amounts_.mapItems};
                break;
            case kRunes: line = {kRunes, texts().Get("reward.runes"), icon(jewels, _jewelID), amounts_.runes}; break;
            case kPotions: line = {kPotions, texts().Get("reward.potion"), potion, amounts_.potions}; break;
            case kSoldierSouls:
                line = {kSoldierSouls, texts().Get("reward.soldier-soul"), icon(summonSouls, _summonSoulID),
                        amounts_.soldierSouls};
                break;
            case kHeroSouls:
                line = {kHeroSouls, texts().Get("reward.hero-soul"), icon(heroSouls, _heroSoulID), amounts_.heroSouls};
                break;
            default: break;
        }
    }

    // Face up, each card's reward over its place.
    for (int k = 0; k < kCards; ++k) {
        const auto i = static_cast<std::size_t>(k);
        cards[i]->SetLocalScale(Vec2{1.f});
        // Kept from the first run, because ShowAdvertCards may later put the advert picture on the
        // same image.
        if (!back_) back_ = cardBack[i]->sprite;
        cardBack[i]->sprite = back_;
        cardBack[i]->object().SetActive(false);
        watchVideoAds[i]->SetActive(false);
        const Vec2 place = cardsTranform[i]->position;
        if (_cardRewards[i].gameObject) {
            _rewardObjs[i] = _cardRewards[i].gameObject.Instantiate(cards[i]);
            _rewardObjs[i]->Get<Rect>()->position = place + Vec2{0.f, kIconAbove};
            _rewardObjs[i]->SetActive(true);
        }
        _txtObjs[i] = txtReward.Instantiate(cards[i]);
        _txtObjs[i]->Get<Rect>()->position = place - Vec2{0.f, kAmountBelow};
        _txtObjs[i]->Get<Text>()->text = "x" + std::to_string(_cardRewards[i].num);
        _txtObjs[i]->SetActive(true);
    }
    // Deal the layout's order: the first card leftmost.
    for (int k = 0; k < kCards; ++k) {
        cards[static_cast<std::size_t>(k)]->Get<Rect>()->position = Vec2{-300.f + 200.f * static_cast<float>(k), 15.f};
    }
    btnClaimAll->SetActive(_canExit);
    Hint("cards.hint-watch");
    StartRoutine(Gather());
}

Routine Dialog_Reward::Gather() {
    co_await Seconds(kShowSeconds);
    for (int k = 0; k < kCards; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (_rewardObjs[i]) _rewardObjs[i]->SetActive(false);
        if (_txtObjs[i]) _txtObjs[i]->SetActive(false);
        Turn(k, false);
    }
    for (int k = 0; k < kCards; ++k) MoveCard(k, kPile, kGatherDelay);
    // The cards must have reached the pile before they are dealt, since MoveCard takes its
    // starting point at the call: 2 s of delay and 0.5 s of movement make 2.5 s.
    co_await Seconds(kGatherDelay + kMoveSeconds);
    // Shuffle: each card, in order, to one of the places left.
    std::vector<Vec2> free(kPlaces.begin(), kPlaces.end());
    for (int k = 0; k < kCards; ++k) {
        const auto at = static_cast<std::size_t>(Below(static_cast<int>(free.size())));
        MoveCard(k, free[at], kSplitDelay);
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
    }
    co_await Seconds(kOpenAfterSplit);
    SetInteractable(true);
    Hint("cards.hint-pick");
}

// Narrows the card to zero width, switches the back while nothing can be seen, and widens it
// again. Icon and amount are not touched: Gather hides them before the turn and Reveal shows them
// after it.
void Dialog_Reward::Turn(int k, bool faceUp) {
    Object& card = *cards[static_cast<std::size_t>(k)];
    const Ref<Image> back = cardBack[static_cast<std::size_t>(k)];
    Tween::Scale(card, Vec2{0.f, 1.f}, kTurnSeconds)
        .SetEase(Ease::Linear)
        .OnComplete(*this, [this, &card, back, faceUp] {
            back->object().SetActive(!faceUp);
            Tween::Scale(card, Vec2{1.f}, kTurnSeconds).SetEase(Ease::Linear);
        });
}

void Dialog_Reward::MoveCard(int k, Vec2 to, float delay) {
    const Ref<Rect> card = cards[static_cast<std::size_t>(k)]->Get<Rect>();
    // Read now and not when the delay ends, so a move that is still running would leave a stale
    // start.
    const Vec2 from = card->position;
    Tween::Value(*this, 0.f, 1.f, kMoveSeconds,
                 [card, from, to](float t) {
                     if (card) card->position = Mix(from, to, t);
                 })
        .SetDelay(delay)
        .SetEase(Ease::OutQuad);
}

void Dialog_Reward::SetInteractable(bool on) {
    for (const Ref<Button>& button : btnCards) button->interactable = on;
}

// Marks the unopened cards as advert cards and leaves only those clickable. With on false, every
// card loses its mark and its button goes dead.
void Dialog_Reward::ShowAdvertCards(bool on) {
    for (int k = 0; k < kCards; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const bool advert = on && !_keeps[i];
        watchVideoAds[i]->SetActive(advert);
        if (advert) cardBack[i]->sprite = watchVideoCard;
        btnCards[i]->interactable = advert;
    }
}

// Pays one card at most once. False means a bad index or a card already opened, and then nothing
// has changed; on true the caller still has to save.
bool Dialog_Reward::Take(int k) {
    const auto i = static_cast<std::size_t>(k);
    if (k < 0 || k >= kCards || _keeps[i]) return false;
    _keeps[i] = true;
    const int n = _cardRewards[i].num;
    // The member pointer lets one helper serve records with differently named counters; an id
    // outside the records adds nothing.
    auto pay = [n](auto& records, int id, auto member) {
        if (id >= 0 && id < static_cast<int>(records.size())) records[static_cast<std::size_t>(id)].*member += n;
    };
    switch (_rewards[i]) {
        case kDiamonds: GameStatic::SetDiamond(GameStatic::Diamond() + n); break;
        case kMapItem: pay(GameStatic::ItemBagPrefs, _propID, &ItemBagPrefs::m_quantity); break;
        case kRunes: pay(GameStatic::SeedPrefs, _jewelID, &SeedPrefs::seed); break;
        case kPotions: GameStatic::Potion += n; break;
        case kSoldierSouls: pay(GameStatic::SoldierPrefs, _summonSoulID, &SoldierPrefs::m_soul); break;
        case kHeroSouls: pay(GameStatic::HeroPrefs, _heroSoulID, &HeroPrefs::m_soul); break;
        default: break;
    }
    Turn(k, true);
    return true;
}

// The list is taken by value because the routine goes on after its caller has returned, when a
// reference to the caller's list would dangle.
Routine Dialog_Reward::Reveal(std::vector<int> shown, bool popUp) {
    co_await Seconds(kRevealSeconds);
    for (const int k : shown) {
        const auto i = static_cast<std::size_t>(k);
        if (_rewardObjs[i]) _rewardObjs[i]->SetActive(true);
        if (_txtObjs[i]) _txtObjs[i]->SetActive(true);
    }
    // Claim-all stops here, as it shows its rewards in a dialog of its own. Its button appears
    // only after a pop-up reveal, so _canExit is already true by then.
    if (!popUp) co_return;
    _canExit = true;
    // Pop-up callers pass exactly one card, so the list is not empty.
    const int k = shown.front();
    const Ref<Dialog_View> view =
        Template::Load("ui/Dialog_View").Instantiate(canvas ? canvas : Ref<Object>(&object()))->Get<Dialog_View>();
    view->InitReward(_cardRewards[static_cast<std::size_t>(k)]);
    // Read before isReward is set: only the reveal of the free card may offer adverts, and the one
    // after an advert does not.
    const bool first = !isReward;
    isReward = true;
    const bool advert = first && AdsController::IsRewardedLoaded();
    ShowAdvertCards(advert);
    // Claim-all may have opened the rest while this card turned.
    Hint(_canClaimAll ? "cards.hint-done" : advert ? "cards.hint-more" : "cards.hint-all");
    btnClaimAll->SetActive(!_canClaimAll);
}

void Dialog_Reward::OnClickCardOpen(int k) {
    SoundManager::Play("ButtonClickSFX");
    if (k < 0 || k >= kCards || !btnCards[static_cast<std::size_t>(k)]->interactable) return;
    if (!isReward) {
        if (!Take(k)) return;
        // Saved before the turn is played, so leaving during the animation does not lose the
        // reward.
        Save();
        SetInteractable(false);
        StartRoutine(Reveal({k}, true));
    } else if (!isRewardVideo) {
        // Set before the advert starts, so a second click cannot ask for another; result 0 clears
        // it for a new try.
        isRewardVideo = true;
        AdsController::ShowAds(this, [this, k](int result) { TakeAdvertResult(k, result); });
    }
}

void Dialog_Reward::TakeAdvertResult(int k, int result) {
    if (result == 1) {
        NativeDialogManager::ShowMessageDialog(texts().Get("cards.done-title"), texts().Get("cards.done"));
        // Counted before Take, so the watched advert counts even when claim-all has opened the
        // card meanwhile.
        ++GameStatic::TrackingDailyVideoWatched;
        SetInteractable(false);
        ShowAdvertCards(false);
        // Claim-all may have opened this card while its advert played: it has paid already.
        if (!Take(k)) return;
        Save();
        StartRoutine(Reveal({k}, true));
    } else if (result == 0) {
        NativeDialogManager::ShowMessageDialog(texts().Get("cards.failed-title"), texts().Get("cards.failed"));
        isRewardVideo = false;
    }
}

void Dialog_Reward::OnClickClaimAll() {
    SoundManager::Play("ButtonClickSFX");
    // Works once, and only when the balance covers the price, so the diamonds cannot go below zero
    // here.
    if (_canClaimAll || GameStatic::Diamond() < kClaimAllPrice) return;
    GameStatic::SetDiamond(GameStatic::Diamond() - kClaimAllPrice);
    _canClaimAll = true;
    btnClaimAll->SetActive(false);
    // Cards opened earlier leave a blank line at their own index, so only what this purchase
    // opened is listed.
    std::array<CardRerward, kCards> lines{};
    std::vector<int> opened;
    for (int k = 0; k < kCards; ++k) {
        if (!Take(k)) continue;
        lines[static_cast<std::size_t>(k)] = _cardRewards[static_cast<std::size_t>(k)];
        opened.push_back(k);
    }
    SetInteractable(false);
    ShowAdvertCards(false);
    Hint("cards.hint-done");
    // One save after the loop stores the price and all the rewards together.
    Save();
    // Reveal is skipped when the other ways had already opened every card.
    if (!opened.empty()) StartRoutine(Reveal(opened, false));
    ShowRewards(lines, canvas ? canvas : Ref<Object>(&object()));
}

void Dialog_Reward::OnClickExit() {
    // Leaving is refused until the first prize has been revealed.
    if (!_canExit) return;
    Save();
    StandardDialog::OnClickClose();
    if (const Ref<Dialog_GameWin> win = Find<Dialog_GameWin>()) win->RewardClosed();
}

void Dialog_Reward::Hint(const char* key) {
    if (txtHint) txtHint->text = texts().Get(key);
}

}  // namespace tv
