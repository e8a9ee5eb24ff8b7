#pragma once

#include <string>

#include "hub/standard_dialog.hpp"
#include "platform/content/template.hpp"
#include "platform/scene/routine.hpp"
#include "state/data_assets.hpp"
#include "state/records/pvp_records.hpp"

namespace tv {

class TextInput;

/// Why a kingdom name is refused, if it is: shorter than 3 or longer than 25 UTF-16 code units, or holding one of
/// the signs that names may not hold or a control character. Nothing is trimmed. Empty when the name will do.
std::string CheckKingdomName(const std::string& name);
/// The country of the device's locale (`vi_VN.UTF-8` gives "vn"), empty when it names none.
std::string LocaleCountry();

/// The arena's first entry: the player names a kingdom, and the dialog makes the player's arena record with the first
/// team (the knight and Revavi), its power and the player's units, then opens the lobby.
///
/// The country and time zone come from the geolocation service when one is set (`geolocationHost` and
/// `geolocationKey`), else the country from the device's locale. A failed request, an unreadable answer or a record
/// the server does not take shows the network toast and leaves the dialog open with the name as typed.
class DialogCreateNamePVP final : public StandardDialog {
public:
    Ref<TextInput> nameKingdom;
    Asset<HeroItemBase> heroItem;
    Asset<SoldierItemBase> soldierItem;
    Template Loading;
    Ref<Object> dialogPVP;
    std::string geolocationHost, geolocationKey;

    void OnEnable() override;
    void SubmitName();
    /// The close button: the player stays on the map.
    void OnClickClose() override;

    /// The first team and its power.
    static TeamFormation MakeTeamFormation();
    int TeamPower() const;

private:
    Routine GetLocalTime(std::string name);
    void Fail(Ref<Object> spinner);

    bool busy_ = false;
};

}  // namespace tv
