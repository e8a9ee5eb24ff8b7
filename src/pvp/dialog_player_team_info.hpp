#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "hub/standard_dialog.hpp"
#include "platform/content/template.hpp"
#include "platform/render/sprite.hpp"
#include "state/data_assets.hpp"
#include "state/records/pvp_records.hpp"

namespace tv {

class Image;
class Text;

/// A hero's tile in the team editor: the face and "Level: N".
class HeroPVPItemShow final : public Component {
public:
    Ref<Image> _avatar;
    Ref<Text> _level;
    std::vector<Sprite> _heroesHead;  ///< By hero id − 90001.

    void SettingHeroItem(const HeroPrefs& hero);
};

/// A soldier's tile in the team editor: the face and the bare level.
class SoldierPVPItemShow final : public Component {
public:
    Ref<Image> _avatar;
    Ref<Text> _level;
    std::vector<Sprite> _heroesHead;  ///< 61001..61005, 62001..62005, 63001..63005.

    void SettingHeroItem(const SoldierPrefs& soldier);
};

/// The player's arena team in the lobby: a tile for each hero and soldier, the kingdom's name and the team's power,
/// and the two pickers. What a picker hands back is shown and uploaded at once, and becomes the team the next fight
/// fields only once the server has kept it; a failed upload shows the network toast.
class DialogPlayerTeamInfo final : public StandardDialog {
public:
    Template _heroInfo, _soldierInfo;
    Ref<Object> _heroListPos, _soldierListPos;
    Ref<Object> _heroSelectionDialog, _soldierSelectionDialog, _dialogPVP;
    Ref<Text> powerTXT, nameTxt;
    std::vector<Asset<HeroItemBase>> datableHeroes;
    std::vector<Asset<SoldierItemBase>> datableSoldieres;
    Template _loading;

    /// The team as the server's record held it when the dialog was last filled; the pickers start from it.
    std::shared_ptr<const TeamFormation> teamFormation;
    int power = 0;

    /// The team being edited; none until the dialog is first filled. Kept for the whole run.
    static inline std::optional<std::vector<HeroFormation>> heroFormation;
    static inline std::optional<std::vector<SoldierFormation>> soldierFormation;

    /// Fills the tiles, the team and the texts from the player's server record. A team that cannot be read is empty.
    void MakeContentDialog(const PlayerInfomation& playerInfo);
    /// Rebuilds the tiles and texts from the team being edited.
    void RefreshData();
    void SetTextPlayer();
    /// Sends the team being edited with its power.
    void UploadTeamInfo();
    void OpenHeroSelection();
    void OpenSoldierSelection();
    /// The pickers' hand-back: the dialog shows again with the new selection and uploads it.
    void TakeHeroes(std::vector<HeroFormation> heroes);
    void TakeSoldiers(std::vector<SoldierFormation> soldiers);
    /// Back to the lobby.
    void OnClickClose() override;

    /// The team being edited, as it would be uploaded.
    TeamFormation Edited() const;
    /// Whether an upload is on its way.
    bool IsUploading() const { return uploading_; }

protected:
    void OnOpen() override;

private:
    void OpenPicker(const Ref<Object>& picker);
    void Reopen();

    bool uploading_ = false;
    bool returning_ = false;
};

}  // namespace tv
