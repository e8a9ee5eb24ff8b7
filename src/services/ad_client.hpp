#pragma once

#include <functional>

namespace tv {

/// How a shown advert ended.
enum class AdResult {
    Closed,    ///< An interstitial was closed.
    Finished,  ///< A rewarded advert was watched to its end.
    Skipped,   ///< A rewarded advert was left before its end.
    Failed,    ///< It could not be shown.
};

/// One source of adverts of one kind: idle, loading or ready. A show uses up the ready advert; the source loads
/// again only when asked.
///
/// Reports may come at once or in a later frame, but never more than once for one request.
class AdClient {
public:
    virtual ~AdClient() = default;

    virtual bool IsInitialised() const = 0;
    virtual void Initialise(std::function<void(bool succeeded)> done) = 0;
    virtual void Load(std::function<void(bool succeeded)> done) = 0;
    virtual bool IsReady() const = 0;
    virtual void Show(std::function<void(AdResult result)> done) = 0;
};

}  // namespace tv
