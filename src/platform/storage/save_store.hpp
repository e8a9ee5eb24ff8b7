#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/preferences.hpp"

namespace tv {

/// The player's saved state on this device: two shelves of preferences in one SQLite file, `save.db`, readable by
/// its owner only.
///
/// - `Save` writes both shelves in one transaction with synchronous writes, so a kill at any moment leaves the old
///   state or the new one. After each good save, `save-copy.db` is replaced by a copy of it.
/// - A store that will not open, fails SQLite's integrity check, is not ours, or whose entries do not match the
///   digest written with them (cut short, garbled) is renamed to `save-damaged-TIME.db`, never overwritten, and the
///   copy takes its place. Without a good copy the game starts with an empty store.
/// - While a store is open, `save.lock` in its folder is held, so a second game on the same folder is refused.
class SaveStore {
public:
    /// A store, or why there is none: a key of the texts, for the player.
    struct Opening {
        std::unique_ptr<SaveStore> store;
        std::string refusal;
    };

    /// Opens the store in `folder`, making the folder if need be and keeping it for its owner only (mode 0700).
    static Opening Open(const std::filesystem::path& folder);

    SaveStore(const SaveStore&) = delete;
    ~SaveStore();

    /// Entries as the game names them.
    Preferences& Plain() { return plain_; }
    /// Entries that the file holds in a disguised form: their names and values do not read as such. Apart from the
    /// plain shelf, so a key can stand on both with different values.
    Preferences& Disguised() { return disguised_; }

    /// Writes every change of both shelves, or nothing. False when the file could not be written (a full disk, say):
    /// the file keeps the last saved state, the changes stay in memory for the next try, and a notice tells the
    /// player. Does nothing, and succeeds, without changes.
    bool Save();

    /// What the player must be told, as keys of the texts, oldest first: a damaged save set aside, a save that
    /// failed. Each is given once.
    std::vector<std::string> TakeNotices();

    /// Makes writes that would grow the file past this many pages of 4 KiB fail as on a full disk; the limit cannot
    /// be set below the file's size. For checking how the game meets a full disk.
    void LimitPages(int pages);

    const std::filesystem::path& Folder() const { return folder_; }

    struct Impl;

private:
    explicit SaveStore(std::filesystem::path folder);

    std::filesystem::path folder_;
    std::unique_ptr<Impl> impl_;
    Preferences plain_, disguised_;
    std::vector<std::string> notices_;
};

}  // namespace tv
