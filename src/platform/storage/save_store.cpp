/*
 * Keeps two sets of preferences, plain and disguised, in one SQLite file guarded by a digest over
 * its rows, with a second file as a copy. `Open` locks the folder, reads the save, turns to the
 * copy if the save is damaged or missing, and starts an empty save if neither serves. `Save`
 * rewrites all entries in one transaction and then renews the copy. Whole files are made under a
 * draft name and renamed into place, and damaged ones are renamed rather than deleted.
 */
#include "platform/storage/save_store.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <fmt/chrono.h>
#include <fmt/core.h>
#include <sodium.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/log.hpp"
#include "platform/storage/xxtea.hpp"

namespace tv {
namespace fs = std::filesystem;

namespace {

constexpr const char* kSave = "save.db";
constexpr const char* kCopy = "save-copy.db";
// A file of its own, because a lock belongs to the opened file and not to its name: one taken on
// the save would stay with the old file when a rename replaces it.
constexpr const char* kLock = "save.lock";
/// Written into the file's header, so that another program's database is not taken for a save.
constexpr int kApplicationId = 0x54764C53;
// `Read` takes any other number for damage, so raising it without teaching `Read` the old format
// sets existing saves aside.
constexpr int kFormat = 1;

/// The disguised shelf's own key; it has nothing to do with the obscuring key of the game's settings.
const Obscuring& Disguise() {
    static const Obscuring disguise("shelf/tarkvale/2");
    return disguise;
}

// The numbers of both enums are stored in the file and fed to the digest, so they must keep their
// meaning.
enum Shelf { kPlain = 0, kDisguised = 1 };
enum Kind { kInt = 0, kFloat = 1, kText = 2, kHidden = 3 };

/// One entry as the file holds it. `text` is the value's text form, which the digest covers.
struct Row {
    int shelf;
    std::string key;
    int kind;
    Preferences::Value value;
    std::string text;

    // The order of the table's primary key, so no two rows tie and the digest does not depend on
    // the order in which rows were gathered.
    bool operator<(const Row& other) const { return shelf != other.shelf ? shelf < other.shelf : key < other.key; }
};

std::string TextOf(const Preferences::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) {
        char buffer[32];
        // Gives the shortest text that parses back to the same float, such as 0.1, whatever the
        // locale. No terminator is written, hence the string built from `end`.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, *f).ptr;
        return std::string(buffer, end);
    }
    return std::get<std::string>(value);
}

Row PlainRow(const std::string& key, const Preferences::Value& value) {
    const int kind = value.index() == 0 ? kInt : value.index() == 1 ? kFloat : kText;
    return {kPlain, key, kind, value, TextOf(value)};
}

/// The kind's letter, then the value's text form, obscured.
Row DisguisedRow(const std::string& key, const Preferences::Value& value) {
    // The variant's index picks the letter, so "ifs" must follow the order of types in `Value`.
    // The int 42 becomes "i42" before hiding.
    const std::string hidden = Disguise().Hide("ifs"[value.index()] + TextOf(value));
    return {kDisguised, Disguise().Hide(key), kHidden, hidden, hidden};
}

std::optional<Preferences::Value> ParseValue(char kind, std::string_view text) {
    if (kind == 's') return std::string(text);
    const char* end = text.data() + text.size();
    if (kind == 'i') {
        int i = 0;
        const auto [ptr, error] = std::from_chars(text.data(), end, i);
        // The whole text must be used up: "12x" stops at the x and gives none, as does a number
        // out of range.
        if (error == std::errc() && ptr == end) return i;
    } else if (kind == 'f') {
        float f = 0.f;
        const auto [ptr, error] = std::from_chars(text.data(), end, f);
        if (error == std::errc() && ptr == end) return f;
    }
    return std::nullopt;
}

// A 16-byte hash as 32 hex digits. It sorts the caller's rows in place.
std::string Digest(std::vector<Row>& rows) {
    std::sort(rows.begin(), rows.end());
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, 16);
    const auto feed = [&](std::string_view part) {
        // Each part is preceded by its length so that boundaries count. Without it, key "a" with
        // kind 2 and text "25" would feed the same bytes as key "a2" with kind 2 and text "5".
        const std::uint64_t length = part.size();
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(&length), sizeof length);
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(part.data()), part.size());
    };
    for (const Row& row : rows) {
        feed(std::to_string(row.shelf));
        feed(row.key);
        feed(std::to_string(row.kind));
        feed(row.text);
    }
    unsigned char hash[16];
    crypto_generichash_final(&state, hash, sizeof hash);
    char hex[2 * sizeof hash + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return hex;
}

/// Makes the file if need be and leaves it readable and writable by its owner alone.
bool MakePrivateFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The mode given to `open` applies only to a file it creates; this covers one that was already
    // there.
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

/// Flushes a file or a folder (after a rename) to the disk.
void Flush(const fs::path& path, bool folder) {
    const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void RemoveWithJournal(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
    // SQLite would take a leftover journal for that of the next file with this name and roll it
    // back into it.
    fs::remove(fs::path(file) += "-journal", ignored);
}

/// Replaces `to` by `from` whole, so that a kill leaves one or the other.
bool ReplaceFile(const fs::path& from, const fs::path& to) {
    // The contents must reach the disk before the name does, or a power cut could leave the new
    // name on unwritten data. The folder's flush then makes the rename itself last.
    Flush(from, false);
    std::error_code error;
    fs::rename(from, to, error);
    if (error) return false;
    Flush(to.parent_path(), true);
    return true;
}

/// Renames a damaged file, and the journal that belongs to it, to a name that no file has yet. False if it stays.
bool SetAside(const fs::path& file, std::string_view stem) {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::string time = fmt::format("{:%Y%m%d-%H%M%S}", now);
    fs::path aside;
    // A second file set aside within the same second gets "-2" after the time, the next "-3".
    for (int n = 1;; ++n) {
        aside = file.parent_path() / fmt::format("{}-damaged-{}{}.db", stem, time, n == 1 ? "" : fmt::format("-{}", n));
        if (!fs::exists(aside) && !fs::exists(fs::path(aside) += "-journal")) break;
    }
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) {
        Log::Write(fmt::format("The damaged save cannot be set aside: {}", error.message()));
        return false;
    }
    const fs::path journal = fs::path(file) += "-journal";
    // SQLite finds a journal by its database's name, so the two must move together for the kept
    // file to remain recoverable.
    if (fs::exists(journal)) fs::rename(journal, fs::path(aside) += "-journal", error);
    Flush(file.parent_path(), true);
    Log::Write(fmt::format("The damaged save is kept as {}", aside.filename().string()));
    return true;
}

struct Contents {
    Preferences plain, disguised;
};

/// The entries of a store, or none when it is damaged (with a log line saying how).
std::optional<Contents> Read(SQLite::Database& db, const fs::path& file) {
    const auto damaged = [&](std::string_view how) {
        Log::Write(fmt::format("The save {} is damaged: {}", file.filename().string(), how));
        return std::nullopt;
    };
    try {
        if (db.execAndGet("PRAGMA application_id").getInt() != kApplicationId) return damaged("not a save");
        if (db.execAndGet("PRAGMA user_version").getInt() != kFormat) return damaged("unknown format");
        // This looks at the structure of the database; the digest below looks at what the entries
        // say.
        const std::string integrity = db.execAndGet("PRAGMA integrity_check").getString();
        if (integrity != "ok") return damaged(integrity);

        Contents contents;
        std::vector<Row> rows;
        SQLite::Statement select(db, "SELECT shelf, key, kind, value FROM entry");
        while (select.executeStep()) {
            const int shelf = select.getColumn(0).getInt(), kind = select.getColumn(2).getInt();
            const std::string key = select.getColumn(1).getString();
            const SQLite::Column column = select.getColumn(3);
            std::optional<Preferences::Value> value;
            // SQLite lets a column hold any type, so the stored type must agree with the kind. An
            // integer beyond int leaves `value` empty and ends in the last branch, as damage.
            if (shelf == kPlain && kind == kInt && column.isInteger()) {
                const long long i = column.getInt64();
                if (i >= INT_MIN && i <= INT_MAX) value = static_cast<int>(i);
            } else if (shelf == kPlain && kind == kFloat && column.isFloat()) {
                value = static_cast<float>(column.getDouble());
            } else if (shelf == kPlain && kind == kText && column.isText()) {
                value = column.getString();
            }
            if (value) {
                contents.plain.Set(key, *value);
                rows.push_back(PlainRow(key, *value));
            } else if (shelf == kDisguised && kind == kHidden && column.isText()) {
                const std::string hidden = column.getString();
                const std::optional<std::string> name = Disguise().Reveal(key);
                const std::optional<std::string> text = Disguise().Reveal(hidden);
                // The first character is the kind's letter and the rest the value: "i42" is parsed
                // as the int 42. Empty text has no letter and is refused.
                if (text && !text->empty()) value = ParseValue(text->front(), std::string_view(*text).substr(1));
                if (!name || !value) return damaged("an unreadable entry");
                contents.disguised.Set(*name, *value);
                // The row keeps the hidden forms as stored, since those are what `Save` put into
                // the digest.
                rows.push_back({kDisguised, key, kHidden, hidden, hidden});
            } else {
                return damaged("an entry of no known kind");
            }
        }
        SQLite::Statement digest(db, "SELECT value FROM meta WHERE name = 'digest'");
        if (!digest.executeStep() || digest.getColumn(0).getString() != Digest(rows))
            return damaged("its entries do not match their digest");
        // Filling the sets raised their change flags; left up, they would make the first `Save`
        // rewrite an unchanged file.
        contents.plain.MarkSaved();
        contents.disguised.MarkSaved();
        return contents;
    } catch (const SQLite::Exception& error) {
        return damaged(error.what());
    }
}

/// Whether the file is a whole save, without keeping it open.
bool IsGood(const fs::path& file) {
    try {
        SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
        return Read(db, file).has_value();
    } catch (const SQLite::Exception& error) {
        Log::Write(fmt::format("The save {} cannot be opened: {}", file.filename().string(), error.what()));
        return false;
    }
}

/// An empty save, made under another name and then moved into place.
bool Create(const fs::path& file) {
    // For save.db the draft is save.new in the same folder, which lets the rename replace the file
    // in one step.
    const fs::path draft = fs::path(file).replace_extension(".new");
    RemoveWithJournal(draft);
    if (!MakePrivateFile(draft)) return false;
    try {
        SQLite::Database db(draft.string(), SQLite::OPEN_READWRITE);
        SQLite::Transaction transaction(db);
        db.exec(fmt::format("PRAGMA application_id = {}; PRAGMA user_version = {};", kApplicationId, kFormat));
        // `value` has no declared type, so SQLite stores each value as it was bound and a float
        // 1.0 does not come back as an integer, which `Read` would refuse.
        db.exec(
            "CREATE TABLE entry (shelf INTEGER NOT NULL, key TEXT NOT NULL, kind INTEGER NOT NULL, value,"
            " PRIMARY KEY (shelf, key)) WITHOUT ROWID;"
            "CREATE TABLE meta (name TEXT PRIMARY KEY, value TEXT NOT NULL);");
        std::vector<Row> none;
        SQLite::Statement digest(db, "INSERT INTO meta VALUES ('digest', ?)");
        // Even an empty save needs its digest: `Read` demands the row, and `Save` only updates it.
        digest.bind(1, Digest(none));
        digest.exec();
        transaction.commit();
    } catch (const SQLite::Exception& error) {
        Log::Write(fmt::format("A new save cannot be made: {}", error.what()));
        return false;
    }
    // The block above has closed the database, so nothing is still writing to the draft.
    return ReplaceFile(draft, file);
}

}  // namespace

// What the store holds open: the folder's lock, -1 for none, and the database, which is set in
// every store that `Open` hands out.
struct SaveStore::Impl {
    int lock = -1;
    std::unique_ptr<SQLite::Database> db;

    /// Opens the save for good, or none if it is damaged.
    std::optional<Contents> Open(const fs::path& file) {
        try {
            db = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE);
            // In this mode the journal is gone after each commit, so the save is a single file
            // between saves, and a commit waits for the disk.
            db->exec("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;");
            std::optional<Contents> contents = Read(*db, file);
            if (!contents) db.reset();
            return contents;
        } catch (const SQLite::Exception& error) {
            Log::Write(fmt::format("The save {} cannot be opened: {}", file.filename().string(), error.what()));
            db.reset();
            return std::nullopt;
        }
    }

    /// Replaces the copy with the save as it now stands. A failure leaves the older copy.
    void Copy(const fs::path& folder) {
        const fs::path draft = folder / "save-copy.new";
        RemoveWithJournal(draft);
        try {
            if (!MakePrivateFile(draft)) throw std::system_error(errno, std::generic_category(), draft.filename());
            // SQLite's own backup reads through the open connection, so the draft is a consistent
            // database.
            db->backup(draft.c_str(), SQLite::Database::Save);
            if (!ReplaceFile(draft, folder / kCopy)) throw std::system_error(errno, std::generic_category(), "rename");
        } catch (const std::exception& error) {
            Log::Write(fmt::format("The save's copy cannot be made: {}", error.what()));
            RemoveWithJournal(draft);
        }
    }
};

SaveStore::SaveStore(fs::path folder) : folder_(std::move(folder)), impl_(std::make_unique<Impl>()) {}

SaveStore::~SaveStore() {
    // The database closes before the lock goes, so that the next holder of the lock does not meet
    // a connection still open here.
    impl_->db.reset();
    if (impl_->lock >= 0) ::close(impl_->lock);
}

// Gives either a store or the name of the reason there is none. A save that was restored or lost
// is no failure: the store opens and carries a notice.
SaveStore::Opening SaveStore::Open(const fs::path& folder) {
    if (sodium_init() < 0) return {nullptr, "platform.save-unusable"};
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || ::chmod(folder.c_str(), 0700) != 0) {
        Log::Write(fmt::format("The save folder cannot be made: {}", error ? error.message() : std::strerror(errno)));
        return {nullptr, "platform.save-unusable"};
    }
    const int lock = ::open((folder / kLock).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0) return {nullptr, "platform.save-unusable"};
    // Does not wait. A second `Open` of the same folder fails while the first store lives, even
    // within one process.
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        // Read before `close`, which may overwrite `errno`.
        const bool held = errno == EWOULDBLOCK;
        ::close(lock);
        return {nullptr, held ? "platform.save-in-use" : "platform.save-unusable"};
    }
    std::unique_ptr<SaveStore> store(new SaveStore(folder));
    // From here on the store's destructor releases the lock on every early return.
    store->impl_->lock = lock;

    const fs::path save = folder / kSave, copy = folder / kCopy;
    std::optional<Contents> contents;
    // True only when an earlier save existed and could not be used, so a first start gives no
    // notice.
    bool lost = false;
    if (fs::exists(save)) {
        contents = store->impl_->Open(save);
        // If the damaged file cannot be moved away, opening stops here rather than let a new save
        // replace it.
        if (!contents && !SetAside(save, "save")) return {nullptr, "platform.save-unusable"};
        lost = !contents;
    } else if (fs::exists(copy)) {
        Log::Write("The save is missing; its copy takes its place");
        lost = true;
    }
    if (lost && fs::exists(copy)) {
        // The copy is duplicated and not renamed, so it is still there if the restoring is cut
        // short.
        const fs::path draft = folder / "save.restored";
        RemoveWithJournal(draft);
        if (IsGood(copy) && fs::copy_file(copy, draft, fs::copy_options::overwrite_existing, error) &&
            ::chmod(draft.c_str(), 0600) == 0 && ReplaceFile(draft, save))
            contents = store->impl_->Open(save);
        if (contents) {
            store->notices_.push_back("platform.save-restored");
        } else if (!SetAside(copy, "save-copy")) {
            return {nullptr, "platform.save-unusable"};
        }
    }
    if (!contents) {
        if (lost) store->notices_.push_back("platform.save-lost");
        if (Create(save)) contents = store->impl_->Open(save);
        if (!contents) return {nullptr, "platform.save-unusable"};
    }
    store->plain_ = std::move(contents->plain);
    store->disguised_ = std::move(contents->disguised);
    // Only when there is none, as on a first start or after the old copy was set aside.
    if (!fs::exists(copy)) store->impl_->Copy(folder);
    return {std::move(store), {}};
}

bool SaveStore::Save() {
    if (!plain_.HasChanges() && !disguised_.HasChanges()) return true;
    std::vector<Row> rows;
    for (const auto& [key, value] : plain_.entries()) rows.push_back(PlainRow(key, value));
    for (const auto& [key, value] : disguised_.entries()) rows.push_back(DisguisedRow(key, value));
    try {
        SQLite::Database& db = *impl_->db;
        SQLite::Transaction transaction(db);
        // All entries are written anew, so deleted keys vanish. If anything throws before the
        // commit, the transaction rolls back and the file keeps its former entries.
        db.exec("DELETE FROM entry");
        SQLite::Statement insert(db, "INSERT INTO entry VALUES (?, ?, ?, ?)");
        for (const Row& row : rows) {
            insert.bind(1, row.shelf);
            insert.bind(2, row.key);
            insert.bind(3, row.kind);
            std::visit([&](const auto& value) { insert.bind(4, value); }, row.value);
            insert.exec();
            // A statement must be reset before it can be bound and run again.
            insert.reset();
        }
        SQLite::Statement digest(db, "UPDATE meta SET value = ? WHERE name = 'digest'");
        digest.bind(1, Digest(rows));
        digest.exec();
        transaction.commit();
    } catch (const SQLite::Exception& error) {
        Log::Write(fmt::format("The game could not be saved: {}", error.what()));
        // The change flags stay up, so the next `Save` tries again.
        notices_.push_back("platform.save-failed");
        return false;
    }
    plain_.MarkSaved();
    disguised_.MarkSaved();
    // Comes after the commit and has no say in the result: a failed copy is logged and the save
    // still counts.
    impl_->Copy(folder_);
    return true;
}

std::vector<std::string> SaveStore::TakeNotices() {
    // Empties the list, so each notice is handed over once.
    return std::exchange(notices_, {});
}

void SaveStore::LimitPages(int pages) {
    // The limit belongs to this connection and is not stored in the file. A `Save` that needs more
    // pages throws inside SQLite and takes the failure path, leaving the former entries.
    impl_->db->exec(fmt::format("PRAGMA max_page_count = {}", pages));
}

}  // namespace tv
