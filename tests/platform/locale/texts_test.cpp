/*
 * Checks that texts are found by dotted key in the current language, fall back to English and get
 * their fields filled in. Further tests compare the two languages with each other, choose a
 * language from a setting and the system's own, and refuse content that names an unknown key. The
 * fixture adds small texts to a Content by hand, while the shipped texts are read from the real
 * content folder.
 */
#include "platform/locale/texts.hpp"

#include <unistd.h>

#include "platform/content/decode.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

using testing::HasSubstr;

/// Texts written here, over an empty folder.
class TextsTest : public testing::Test {
protected:
    TextsTest() {
        std::filesystem::create_directories(folder_);
        content_.Add("texts/en", R"(
menu:
  start: Start
  level: "Level {}"
shop:
  price: "{0} gold for {1}"
only-english: Hello
)");
        content_.Add("texts/vi", R"(
menu:
  start: Bắt đầu
  level: "Cấp {}"
shop:
  price: "{1} với giá {0} vàng"
)");
    }
    ~TextsTest() override {
        std::filesystem::remove_all(folder_);
        // Taking the faults also clears them, so a test that expects some must take them itself or
        // it fails here.
        EXPECT_THAT(Log::TakeFaults(), testing::IsEmpty());
    }

    // The process id keeps test processes that run side by side out of each other's folder. This
    // member must stay above content_, which is built from it.
    const std::filesystem::path folder_ =
        std::filesystem::path(testing::TempDir()) / ("tarkvale-texts-" + std::to_string(getpid()));
    Content content_{folder_};
};

TEST_F(TextsTest, KeysLookUpInTheCurrentLanguageWithEnglishBehind) {
    Texts texts(content_, Language::Vietnamese);
    EXPECT_EQ(texts.Get("menu.start"), "Bắt đầu");
    EXPECT_EQ(texts.Format("menu.level", 7), "Cấp 7");
    // Numbered fields let a language reorder the values: {1} is the tower and comes first here,
    // {0} is the 50.
    EXPECT_EQ(texts.Format("shop.price", 50, "Tháp"), "Tháp với giá 50 vàng");
    // Falling back to English is no fault: the list taken at the end of this test holds just the
    // two caused below.
    EXPECT_EQ(texts.Get("only-english"), "Hello");

    texts.SetLanguage(Language::English);
    EXPECT_EQ(texts.Format("shop.price", 50, "a tower"), "50 gold for a tower");
    EXPECT_TRUE(texts.Has("menu.level"));
    EXPECT_FALSE(texts.Has("menu"));

    // An unknown key comes back as itself, and a pattern with too few values comes back unfilled,
    // so the caller still gets something to show.
    EXPECT_EQ(texts.Get("menu.stop"), "menu.stop");
    EXPECT_EQ(texts.Format("shop.price", 50), "{0} gold for {1}");
    EXPECT_THAT(Log::TakeFaults(), testing::ElementsAre(HasSubstr("unknown text key 'menu.stop'"),
                                                        HasSubstr("'shop.price' does not fit its values")));
}

TEST_F(TextsTest, TheCrossCheckNamesEveryMismatchWhereItIsWritten) {
    content_.Add("texts/vi", R"(
menu:
  start: Bắt đầu
  level: "Cấp"
shop:
  price: "{1} với giá {0} vàng"
  extra: [a, b]
only-vietnamese: Xin chào
)");
    EXPECT_THAT(CheckTexts(content_),
                testing::UnorderedElementsAre("texts/en.yaml:7: 'only-english' has no Vietnamese text",
                                              "texts/vi.yaml:4: 'menu.level' has other fields than its English text",
                                              "texts/vi.yaml:7: the text of 'shop.extra' is not a string",
                                              "texts/vi.yaml:8: 'only-vietnamese' has no English text"));
}

TEST(ShippedTexts, BothLanguagesHaveTheSameKeysAndFields) {
    Content content(ContentFolder());
    EXPECT_THAT(CheckTexts(content), testing::IsEmpty());
    Texts texts(content, Language::Vietnamese);
    // One known text shows that the folder was really read, which an empty list of mismatches
    // would not prove.
    EXPECT_EQ(texts.Get("common.loading"), "Đang tải");
}

TEST(Language, VietnameseOnlyWhenTheSettingOrTheSystemSaysSo) {
    const struct {
        const char* setting;
        const char* system;
        Language chosen;
    } cases[] = {
        {"", "vi", Language::Vietnamese}, {"", "VI", Language::Vietnamese},   {"", "vi_VN.UTF-8", Language::Vietnamese},
        {"", "en", Language::English},    {"", "video", Language::English},   {"", "", Language::English},
        {"en", "vi", Language::English},  {"vi", "en", Language::Vietnamese}, {"auto", "vi", Language::Vietnamese},
    };
    // A setting of "en" or "vi" wins over the system, while "auto" leaves the choice to it. The
    // system's language matches in either case and with a region behind it, but "video" shows that
    // starting with the same two letters is not enough.
    for (const auto& [setting, system, chosen] : cases) {
        EXPECT_EQ(ChooseLanguage(setting, system), chosen) << setting << " " << system;
    }
    EXPECT_EQ(CodeOf(Language::Vietnamese), "vi");
}

class TextKeys : public WorldTest {};

TEST_F(TextKeys, ContentMayNameOnlyKnownKeys) {
    const Node node = Node::Parse("known: common.ok\nunknown: common.okay\n", "test.yaml");
    TextKey key;
    Decode(node.At("known"), key, {});
    EXPECT_EQ(key.key, "common.ok");
    // The error points at the line in the content where the key is written, here the second.
    EXPECT_THAT([&] { Decode(node.At("unknown"), key, {}); },
                testing::ThrowsMessage<ContentError>(
                    testing::AllOf(HasSubstr("test.yaml:2"), HasSubstr("unknown text key 'common.okay'"))));
}

}  // namespace
}  // namespace tv
