#include "platform/storage/xxtea.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace tv {
namespace {

using testing::Eq;
using testing::Optional;

// Worked out by hand from the cipher's definition, apart from this code: stored key names must not change between
// builds, or every earlier save would read as a new player's.
TEST(Obscuring, GivesTheSameTextEveryTimeAndInEveryBuild) {
    const Obscuring standard;
    const struct {
        std::string text, obscured;
    } cases[] = {
        {"Diamond", "8s5pc/R3Dv/LPHrE"},
        {"FirstGame", "4ZrEuTknxd11+dxZq3Zv7g=="},
        {"a", "be/zVCGSBO8="},
        {"héros", "VFZxtutGGTT9QU9/"},
        {R"({"m_id":90001,"m_unlock":1,"m_soul":0,"m_level":1,"m_skill":0})",
         "dUIudDkBuzDm8eN+Se3kTDSSjiQkpZEWljfZezInGz3gbPrQb9AylYLuXiQmTPG6rdVJ29zglsri8SCWeP5f1xEFV+k="},
        {"", ""},
    };
    for (const auto& [text, obscured] : cases) {
        EXPECT_EQ(standard.Hide(text), obscured) << text;
        EXPECT_EQ(standard.Hide(text), standard.Hide(text));
    }
    EXPECT_EQ(Obscuring("another key 16ch").Hide("Diamond"), "xgURrt92qDn/t+CN");
}

TEST(Obscuring, RevealsWhatItHid) {
    const Obscuring obscuring;
    for (const std::string& text :
         std::vector<std::string>{"", "1", "12", "123", "1234", "12345", "-2147483648", "Hủy trận đấu", "🏰 castle",
                                  std::string(300, 'x'), std::string("nul\0inside", 10)})
        EXPECT_THAT(obscuring.Reveal(obscuring.Hide(text)), Optional(Eq(text))) << text;
}

TEST(Obscuring, RefusesWhatItDidNotMake) {
    const Obscuring obscuring;
    const std::string good = obscuring.Hide("Diamond");  // 12 bytes: two words of text and the count
    std::string flipped = good;
    flipped[3] = flipped[3] == 'A' ? 'B' : 'A';
    const std::string cases[] = {
        "not base64!",
        good + " ",                                     // trailing space
        "be/zVCGSBO8",                                  // padding missing
        "AAAAAA==",                                     // four bytes: no room for the count word
        "AAAAAAAAAA==",                                 // seven bytes: not whole words
        flipped,                                        // garbled: the count no longer fits
        Obscuring("another key 16ch").Hide("Diamond"),  // another key
        obscuring.Hide("\xff\xfe\xfd"),                 // hidden bytes that are not UTF-8
        obscuring.Hide("\xc3"),                         // a cut UTF-8 sequence
    };
    for (const std::string& text : cases) EXPECT_EQ(obscuring.Reveal(text), std::nullopt) << text;
}

TEST(Obscuring, KeySettingsAreSixteenPrintableCharacters) {
    EXPECT_TRUE(Obscuring::IsValidKey(Obscuring::kDefaultKey));
    EXPECT_FALSE(Obscuring::IsValidKey("short"));
    EXPECT_FALSE(Obscuring::IsValidKey("7e3b9f2d5c8a6e41x"));
    EXPECT_FALSE(Obscuring::IsValidKey("7e3b9f2d5c8a6e4\n"));
}

}  // namespace
}  // namespace tv
