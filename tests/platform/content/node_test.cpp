/*
 * Parses short YAML texts into Node trees and checks that nodes keep their order, file and line,
 * and that a mistake in parsing or reading names the place where it was made.
 */
#include "platform/content/node.hpp"

#include <gmock/gmock.h>

namespace tv {
namespace {

using testing::HasSubstr;

// Turns the thrown message into a string for the matchers. Other exception types pass through and
// fail the test.
std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const ContentError& error) {
        return error.what();
    }
    return "no error";
}

TEST(Nodes, KeepTheirOrderFileAndLine) {
    const Node root = Node::Parse("b: 1\na:\n  - x\n  - {y: ~}\nc: \"~\"\n", "test/file.yaml");
    ASSERT_TRUE(root.IsMap());
    EXPECT_EQ(root.items[0].key, "b");
    EXPECT_EQ(root.items[1].key, "a");
    EXPECT_EQ(root.At("a").line, 2);  // a key's own line, though its value starts below
    EXPECT_EQ(root.At("a").List()[1].line, 4);
    EXPECT_TRUE(root.At("a").List()[1].At("y").IsNone());
    EXPECT_EQ(root.At("c").Text(), "~");  // quoted, so a value
    EXPECT_EQ(*root.file, "test/file.yaml");
    // An empty node reads as an empty list instead of throwing.
    EXPECT_TRUE(Node{}.List().empty());
}

TEST(Nodes, MistakesNameTheFileAndLine) {
    const Node root = Node::Parse("a: 1\nb: [1, 2]\n", "f.yaml");
    EXPECT_THAT(ErrorOf([&] { root.At("b").Text(); }), HasSubstr("f.yaml:2: expected a single value"));
    EXPECT_THAT(ErrorOf([&] { root.At("a").Map(); }), HasSubstr("f.yaml:1:"));
    EXPECT_THAT(ErrorOf([&] { root.At("z"); }), HasSubstr("'z' is missing"));
    EXPECT_THAT(ErrorOf([] { Node::Parse("a: 1\na: 2\n", "twice.yaml"); }),
                HasSubstr("twice.yaml:2: 'a' is given twice"));
    EXPECT_THAT(ErrorOf([] { Node::Parse("a: [1\nb: 2\n", "broken.yaml"); }), HasSubstr("broken.yaml:"));
}

}  // namespace
}  // namespace tv
