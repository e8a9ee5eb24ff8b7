/*
 * Writes saves into a temporary folder through SaveStore, then reopens the folder and checks what
 * was kept. A store holds its folder until it is destroyed, so a test must let one go before the
 * next can open. Two shelves, one readable in the file and one not, live in the same save, with a
 * copy beside it. The tests damage these files, limit their size and kill a saving child process,
 * then read the outcome from the notices and values of the next opening.
 */
#include "platform/storage/save_store.hpp"

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <thread>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.hpp"
#include "platform/storage/array_entries.hpp"
#include "support/temp_folder.hpp"

namespace tv {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;
using testing::SizeIs;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives only the permission bits, without the file type. The status starts zeroed, so a missing
// file gives 0, which no check here expects.
int Mode(const fs::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 0777;
}

std::vector<std::string> DamagedFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find("-damaged-") != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

class SaveStoreTest : public testing::Test {
protected:
    // Damage, a refusal and a full disk are told through notices or the refusal text; a fault in
    // the log fails the test.
    void TearDown() override { EXPECT_THAT(Log::TakeFaults(), IsEmpty()); }

    // The caller must have released any earlier store on this folder, or the refusal check fails
    // and null comes back.
    std::unique_ptr<SaveStore> Open() {
        SaveStore::Opening opening = SaveStore::Open(folder_.path());
        EXPECT_THAT(opening.refusal, IsEmpty());
        return std::move(opening.store);
    }
    /// A store whose last save holds `progress` in both shelves.
    void SaveProgress(const std::string& progress) {
        // The store goes out of scope at the end, which frees the folder for the next Open.
        auto store = Open();
        store->Plain().SetString("progress", progress);
        store->Disguised().SetString("progress", progress);
        ASSERT_TRUE(store->Save());
    }
    fs::path File() const { return folder_ / "save.db"; }

    TempFolder folder_;
};

TEST_F(SaveStoreTest, KeepsBothShelvesApartAcrossRunsForItsOwnerOnly) {
    {
        auto store = Open();
        EXPECT_THAT(store->TakeNotices(), IsEmpty());
        store->Plain().SetInt("DayRevavi", 3);
        store->Plain().SetFloat("volume", 0.25f);
        store->Plain().SetString("name", "Hùng");
        store->Disguised().SetInt("DayRevavi", 17);
        store->Disguised().SetString("userID", "secret-player-42");
        SetIntArray(store->Plain(), "flags", std::vector{0, 1, -7});
        SetStringArray(store->Disguised(), "records", std::vector<std::string>{"a", "", "c\"d"});
        ASSERT_TRUE(store->Save());
        // Set after the last Save: destroying the store must not write it.
        store->Plain().SetInt("unsaved", 1);
    }
    auto store = Open();
    EXPECT_THAT(store->TakeNotices(), IsEmpty());
    EXPECT_EQ(store->Plain().GetInt("DayRevavi"), 3);
    EXPECT_EQ(store->Disguised().GetInt("DayRevavi"), 17);
    EXPECT_EQ(store->Plain().GetFloat("volume"), 0.25f);
    EXPECT_EQ(store->Plain().GetString("name"), "Hùng");
    EXPECT_EQ(store->Disguised().GetString("userID"), "secret-player-42");
    EXPECT_THAT(FindIntArray(store->Plain(), "flags"), Optional(ElementsAre(0, 1, -7)));
    EXPECT_THAT(FindStringArray(store->Disguised(), "records"), Optional(ElementsAre("a", "", "c\"d")));
    EXPECT_FALSE(store->Plain().HasKey("unsaved"));
    EXPECT_FALSE(store->Plain().HasKey("userID"));
    // A kind other than the one written reads as absent.
    EXPECT_EQ(store->Plain().FindString("DayRevavi"), std::nullopt);
    EXPECT_EQ(FindIntArray(store->Plain(), "name"), std::nullopt);

    const std::string bytes = ReadFile(File());
    EXPECT_NE(bytes.find("Hùng"), std::string::npos);
    EXPECT_EQ(bytes.find("secret-player-42"), std::string::npos);
    EXPECT_EQ(bytes.find("userID"), std::string::npos);
    EXPECT_EQ(Mode(folder_.path()), 0700);
    for (const char* file : {"save.db", "save-copy.db", "save.lock"}) EXPECT_EQ(Mode(folder_ / file), 0600) << file;
}

TEST_F(SaveStoreTest, RefusesASecondGameOnTheSameFolder) {
    auto first = Open();
    SaveStore::Opening second = SaveStore::Open(folder_.path());
    EXPECT_EQ(second.store, nullptr);
    EXPECT_EQ(second.refusal, "platform.save-in-use");
    first.reset();
    EXPECT_NE(Open(), nullptr);
}

// Each way of spoiling the save, after two good saves: the game starts with the copy of the second.
TEST_F(SaveStoreTest, SetsADamagedSaveAsideAndRestoresTheCopy) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> spoil;
    } cases[] = {
        {"cut short", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
        {"cut to nothing", [](const fs::path& file) { fs::resize_file(file, 0); }},
        {"garbled header",
         [](const fs::path& file) {
             std::string bytes = ReadFile(file);
             // Overwrites the first 32 bytes with i * 37 cut to a byte: 0, 37, 74 and so on, with
             // 259 at i = 7 becoming 3. The file keeps its length.
             for (int i = 0; i < 32; ++i) bytes[i] = static_cast<char>(i * 37);
             WriteFile(file, bytes);
         }},
        {"a value garbled in place",
         [](const fs::path& file) {
             std::string bytes = ReadFile(file);
             const std::size_t at = bytes.find("second");
             ASSERT_NE(at, std::string::npos);
             // Has the same length as the text it replaces, so the file's size stays as it was and
             // only a check of the content can notice.
             bytes.replace(at, 6, "SECOND");
             WriteFile(file, bytes);
         }},
        {"removed", [](const fs::path& file) { fs::remove(file); }},
    };
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        // Clears away the damaged file of the case before, which would upset the count below.
        fs::remove_all(folder_.path());
        SaveProgress("first");
        // The second save makes the copy's age visible: a copy one save behind would restore
        // "first".
        SaveProgress("second");
        spoil(File());

        auto store = Open();
        EXPECT_THAT(store->TakeNotices(), ElementsAre("platform.save-restored"));
        EXPECT_EQ(store->Plain().GetString("progress"), "second");
        EXPECT_EQ(store->Disguised().GetString("progress"), "second");
        // A removed file leaves nothing to set aside.
        EXPECT_THAT(DamagedFiles(folder_.path()), SizeIs(std::string_view(name) == "removed" ? 0 : 1));
        store->Plain().SetString("progress", "third");
        EXPECT_TRUE(store->Save());
    }
}

TEST_F(SaveStoreTest, KeepsEveryDamagedFileAndStartsAnewWhenTheCopyIsDamagedToo) {
    SaveProgress("first");
    fs::resize_file(File(), 100);
    // This opening sets the damaged save aside and puts the copy in its place, so save.db is there
    // again to be damaged below.
    Open().reset();
    EXPECT_THAT(DamagedFiles(folder_.path()), SizeIs(1));

    fs::resize_file(File(), 100);
    fs::resize_file(folder_ / "save-copy.db", 100);
    auto store = Open();
    EXPECT_THAT(store->TakeNotices(), ElementsAre("platform.save-lost"));
    EXPECT_FALSE(store->Plain().HasKey("progress"));
    // One file from the first damage plus the save and its copy from the second: 1 + 2 = 3.
    EXPECT_THAT(DamagedFiles(folder_.path()), SizeIs(3));
}

TEST_F(SaveStoreTest, AFullDiskKeepsTheOldSaveAndTellsThePlayer) {
    SaveProgress("before");
    auto store = Open();
    store->LimitPages(1);  // raised to the file's size: nothing more fits
    store->Plain().SetString("progress", "after");
    store->Plain().SetString("bulk", std::string(200'000, 'x'));
    EXPECT_FALSE(store->Save());
    EXPECT_THAT(store->TakeNotices(), ElementsAre("platform.save-failed"));
    // The failed save does not roll back the values in memory; only the file keeps the old state.
    EXPECT_EQ(store->Plain().GetString("progress"), "after");

    // Released first: with the assignment alone, Open would run while the old store still held the
    // folder.
    store.reset();
    store = Open();
    EXPECT_THAT(store->TakeNotices(), IsEmpty());
    EXPECT_EQ(store->Plain().GetString("progress"), "before");
    EXPECT_FALSE(store->Plain().HasKey("bulk"));

    // With room again, the changes that failed go in with the next save.
    store->Plain().SetString("progress", "after");
    store->Plain().SetString("bulk", std::string(200'000, 'x'));
    EXPECT_TRUE(store->Save());
}

/// Saves rounds 1, 2, 3... for ever: every entry of both shelves holds the round's number.
/// Saves rounds until killed; writes a byte to `saved` after its first whole save.
[[noreturn]] void SaveForEver(const fs::path& folder, int saved) {
    SaveStore::Opening opening = SaveStore::Open(folder);
    // _exit skips the exit handlers and buffered output inherited from the test process. Codes 2
    // and 3 show in the status the parent prints.
    if (!opening.store) ::_exit(2);
    SaveStore& store = *opening.store;
    // An absent round reads as 0, so the first child starts at 1; a later one goes on from the
    // last round kept, with 13 after 12.
    for (int round = store.Plain().GetInt("round") + 1;; ++round) {
        store.Plain().SetInt("round", round);
        // In round 7, int3 holds 7 and text3 holds "7-rrr". An entry left from another round would
        // therefore give away a save that was only partly applied.
        for (int i = 0; i < 40; ++i) {
            store.Plain().SetInt(fmt::format("int{}", i), round);
            store.Disguised().SetString(fmt::format("text{}", i), fmt::format("{}-{}", round, std::string(i, 'r')));
        }
        store.Save();
        // Told once this child's first save is whole, so that every kill lands among the saves after it, however
        // busy the machine.
        if (saved >= 0) {
            const char byte = 1;
            if (::write(saved, &byte, 1) != 1) ::_exit(3);
            ::close(saved);
            saved = -1;
        }
    }
}

TEST_F(SaveStoreTest, AKillWhileSavingLeavesAWholeEarlierState) {
    constexpr int kKills = 200;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    std::mt19937 random(20240501);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30'000);
    int kills = 0, lastRound = 0, advanced = 0;
    for (; kills < kKills && std::chrono::steady_clock::now() < deadline; ++kills) {
        // The kill lands at a random moment of the saves that follow the child's first, whatever the machine's
        // load: a busy machine would otherwise kill most children before they had saved anything.
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(saved[0]);
            SaveForEver(folder_.path(), saved[1]);
        }
        ::close(saved[1]);
        char byte = 0;
        // Blocks until the child reports its first save. The parent has closed its own writing
        // end, so a child that dies early ends the read with 0 instead of leaving it hanging.
        const bool first = ::read(saved[0], &byte, 1) == 1;
        ::close(saved[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        // Waits until the child is gone, and its hold on the folder with it, before the folder is
        // opened again.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself: " << status;
        ASSERT_TRUE(first) << "the saving child never saved";

        // Lives to the end of this pass, so the next child finds the folder free.
        auto store = Open();
        ASSERT_NE(store, nullptr);
        // A kill must not even count as damage: the save has to open without falling back to the
        // copy.
        ASSERT_THAT(store->TakeNotices(), IsEmpty()) << "after kill " << kills;
        const int round = store->Plain().GetInt("round");
        ASSERT_GE(round, lastRound);
        for (int i = 0; i < 40 && round > 0; ++i) {
            ASSERT_EQ(store->Plain().GetInt(fmt::format("int{}", i)), round);
            ASSERT_EQ(store->Disguised().GetString(fmt::format("text{}", i)),
                      fmt::format("{}-{}", round, std::string(i, 'r')));
        }
        advanced += round > lastRound;
        lastRound = round;
    }
    EXPECT_EQ(kills, kKills) << "ran out of time";
    // Each child's first save was whole before it was killed, so each kill finds it kept.
    EXPECT_EQ(advanced, kills);
}

}  // namespace
}  // namespace tv
