#pragma once

// The arena's requests to the game server, one function per action. Every request carries the player's token (the
// web client adds it to every path on the game server), GET values are percent-encoded, and each reply is checked
// whole before anyone reads it: a reply is one of the action's fixed texts, or a whole record of the action's kind,
// or it counts as a transport error, so that no screen ever works from half a record.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/web.hpp"
#include "platform/render/sprite.hpp"
#include "platform/scene/routine.hpp"
#include "state/records/pvp_records.hpp"

namespace tv {

class Image;

/// What came back, checked whole. Exactly one of `error`, `fixed` and `record` is set.
template <class T>
struct ArenaReply {
    /// No answer, an HTTP failure, or a reply that is neither a fixed text nor a whole record.
    std::string error;
    /// The whole reply, when it is one of the action's fixed texts ("0", "1", "2" or the empty text).
    std::optional<std::string> fixed;
    std::optional<T> record;

    bool Failed() const { return !error.empty(); }
    bool Is(std::string_view text) const { return fixed && *fixed == text; }
};

/// One request on its way; copies name the same request.
template <class T>
class ArenaCall {
public:
    using Reader = std::optional<T> (*)(std::string_view body, std::string* why);

    ArenaCall(WebCall call, std::vector<std::string> fixed, Reader read)
        : call_(std::move(call)), fixed_(std::move(fixed)), read_(read) {}

    bool IsDone() const { return call_.IsDone(); }
    const WebCall& Web() const { return call_; }

    /// Valid once done.
    ArenaReply<T> Reply() const {
        ArenaReply<T> out;
        const HttpReply& reply = call_.Reply();
        if (!reply.Ok()) {
            out.error = reply.error;
            return out;
        }
        for (const std::string& text : fixed_) {
            if (reply.body == text) {
                out.fixed = text;
                return out;
            }
        }
        std::string why;
        if (std::optional<T> record = read_(reply.body, &why)) {
            out.record = std::move(record);
        } else {
            out.error = "unreadable reply: " + why;
        }
        return out;
    }

    /// Runs `then` with the checked reply once it is in; dropped with `owner`.
    void Then(Entity* owner, std::function<void(const ArenaReply<T>&)> then) const {
        call_.Then(owner, [self = *this, then = std::move(then)](const HttpReply&) { then(self.Reply()); });
    }

private:
    WebCall call_;
    std::vector<std::string> fixed_;
    Reader read_;
};

/// `co_await Await(call);`, then read `call.Reply()`.
template <class T>
Routine Await(ArenaCall<T> call) {
    return Await(call.Web());
}

/// What a log-only action answers: its text as it came.
using ArenaStatus = std::string;

/// The two sides of a fight as the history uploads send them.
struct HistoryUpload {
    int rankUser = 0;
    std::string avatar, name;
    int rank = 0, power = 0;
    std::string country;
    PVPFormationHistory myTeam, yourTeam;
    int victory = 0;
};

namespace ArenaServer {

/// The arena's open state. Fixed: "0".
ArenaCall<VersionPVP> GetVersion();
/// The player's record. Fixed: "0" (no record yet).
ArenaCall<PlayerInfomation> GetUserPVP(const std::string& userID);
/// The opponents offered. Fixed: "0" (no such user), "2" (the player holds the first rank).
ArenaCall<std::vector<PlayerInfomation>> GetCompetitor(const std::string& userID, int refresh);
/// The player's history. Fixed: "0", the empty text.
ArenaCall<PlayerHistory> HistoryUser(const std::string& userID);
/// The best `count` players. Fixed: "0".
ArenaCall<TopRank> GetTop(int count);
/// Fixed: "0" (no user), "1" (refilled); any other text is a status.
ArenaCall<ArenaStatus> ResetEnergy(const std::string& userID);
ArenaCall<ArenaStatus> MakeBattle(const std::string& userID);
/// Fixed: "1" (kept); any other text is a refusal.
ArenaCall<ArenaStatus> SetFormationPVP(const std::string& userID, int power, const std::string& dataJson,
                                       const std::string& version);
/// Fixed: "1" (swapped); any other text is a refusal.
ArenaCall<ArenaStatus> ChangeRank(const std::string& userID, int currentRank, int rankReach);
/// The attacker's entry: `upload` names the opponent.
ArenaCall<ArenaStatus> UpdateHistoryUser(const std::string& userID, const HistoryUpload& upload);
/// The defender's entry, found by `rankOpponent`: `upload` names the attacker.
ArenaCall<ArenaStatus> UpdateHistoryOpponent(int rankOpponent, const HistoryUpload& upload);
/// The rank whose reward is due. Fixed: "0" (nothing due); otherwise a decimal whole number.
ArenaCall<int> GetRewardUser(const std::string& userID);
ArenaCall<ArenaStatus> SetUserDataPVP(const std::string& userID, const std::string& dataJson,
                                      const std::string& version);
/// A new arena player; `player` gives every field but `id`, `rank`, `isReward` in the order sent. Fixed: "1" (made);
/// any other text is a refusal.
ArenaCall<ArenaStatus> CreateUserPVPData(const PlayerInfomation& player, int power, int energy, int isBoss);
/// Where the player is, from the geolocation service at `host`. The key travels in the address, which nothing logs.
/// A reply is a JSON object; a field it lacks is left empty.
ArenaCall<TimeLocalPVP> GetLocation(const std::string& host, const std::string& accessKey);

/// A decimal int, the whole text and nothing else; none otherwise.
std::optional<int> ReadDecimal(std::string_view text);

}  // namespace ArenaServer

namespace ArenaPictures {

/// The largest picture taken, in bytes on the wire and in pixels a side.
inline constexpr std::size_t kMaxBytes = 512u * 1024u;
inline constexpr int kMaxSide = 512;

/// A stored avatar address as screens fetch it: "https://" in front of one that names the picture service's host
/// ("graph") without a scheme.
std::string AvatarAddress(std::string_view stored);
/// Where an address may be fetched from: a path on the game server, or the whole address on the configured picture
/// host; none for anything else. A whole address on the game server itself becomes its path; so does one under the
/// server's picture folders when the game plays with its built-in server.
std::optional<std::string> Source(std::string_view address);

/// Fetches a picture into `image` when its address is allowed, it comes whole and within the limits; otherwise the
/// image keeps the picture it has. Dropped with `owner`.
void Load(Entity& owner, Ref<Image> image, std::string_view address);
/// `Load` of an avatar's stored address.
inline void LoadAvatar(Entity& owner, Ref<Image> image, std::string_view stored) {
    Load(owner, std::move(image), AvatarAddress(stored));
}

}  // namespace ArenaPictures

}  // namespace tv
