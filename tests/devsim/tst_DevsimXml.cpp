// The simulator's XML tree: what its replies look like to the client, and
// what it takes from a request.
#include "devsim/Xml.h"

#include <gtest/gtest.h>

#include <string>

using devsim::XmlElement;

namespace {

// Builds an element from a tag, attribute pairs in their given order and child elements, moving
// the vectors in. With the defaults it makes a bare element that is written as <Solo/>.
XmlElement element(const std::string &tag,
                   std::vector<std::pair<std::string, std::string>> attributes = {},
                   std::vector<XmlElement> children = {})
{
    XmlElement e;
    e.tag = tag;
    e.attributes = std::move(attributes);
    e.children = std::move(children);
    return e;
}

// Writes depth opening <a> tags and then as many closing tags; nested(2) is "<a><a></a></a>". The
// Parse cases use it to probe the parser's depth limit.
std::string nested(int depth)
{
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "<a>";
    for (int i = 0; i < depth; ++i)
        s += "</a>";
    return s;
}

} // namespace

// Stored blocks and replies keep this layout: two-space indent, empty
// elements closed in place, no declaration, one line per element.
TEST(DevsimXml, WritesTheLayoutTheClientReads)
{
    // The Name value holds every character that needs escaping in a double-quoted attribute. The
    // expected text escapes &, <, > and " but leaves ' alone, and writes newline and tab as
    // character references.
    const XmlElement root = element("Root",
                                    {{"A", "1"}, {"Name", "a&b<c>\"d'"}},
                                    {element("Child", {{"V", "line\nbreak\ttab"}}),
                                     element("Group", {}, {element("Leaf", {{"Empty", ""}})}),
                                     element("Solo")});
    EXPECT_EQ(devsim::writeXml(root),
              "<Root A=\"1\" Name=\"a&amp;b&lt;c&gt;&quot;d'\">\n"
              "  <Child V=\"line&#10;break&#9;tab\"/>\n"
              "  <Group>\n"
              "    <Leaf Empty=\"\"/>\n"
              "  </Group>\n"
              "  <Solo/>\n"
              "</Root>\n");
    // A lone element with no children is closed in place and still ends with a newline.
    EXPECT_EQ(devsim::writeXml(element("Solo")), "<Solo/>\n");
}

class DevsimXmlValue : public ::testing::TestWithParam<const char *>
{
};

// A value written and read back is the value; escapeXml'd text inside an
// attribute reads back the same way.
TEST_P(DevsimXmlValue, ReadsBackUnchanged)
{
    // Each value takes two paths: writeXml then parseXml, and escapeXml placed by hand into an
    // attribute. Both must read back byte for byte.
    const std::string value = GetParam();
    XmlElement read;
    ASSERT_TRUE(devsim::parseXml(devsim::writeXml(element("E", {{"V", value}})), read));
    EXPECT_EQ(read.attribute("V"), value);
    ASSERT_TRUE(devsim::parseXml("<E V=\"" + devsim::escapeXml(value) + "\"/>", read));
    EXPECT_EQ(read.attribute("V"), value);
}

// The cases cover an empty value, raw multibyte UTF-8, text that already looks like a reference
// (it must be escaped, not passed through), leading and trailing spaces, and a carriage return
// alongside newline and tab.
INSTANTIATE_TEST_SUITE_P(Values,
                         DevsimXmlValue,
                         ::testing::Values("plain",
                                           "",
                                           "a&b<c>d\"e'f",
                                           "line\nbreak\ttab\rreturn",
                                           "  leading and trailing  ",
                                           "\xc3\xa9 \xe4\xb8\xad\xe6\x96\x87",
                                           "&#x41;",
                                           "&amp;",
                                           "]]>"));

struct ParseCase
{
    const char *name;
    std::string text;
    bool accepted;
};

class DevsimXmlParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(DevsimXmlParse, AcceptsOnlyOneWellFormedRoot)
{
    XmlElement out;
    EXPECT_EQ(devsim::parseXml(GetParam().text, out), GetParam().accepted);
}

// Accepted: a declaration with a comment and two NUL bytes after the root, space before the
// declaration, and prefixed names. Refused: no root, two roots, text after the root, unquoted
// attributes, DOCTYPE entity definitions and unknown entities. nested(33) passing while nested(34)
// fails puts the depth limit at exactly 33 levels, and a document 100000 levels deep is refused as
// well.
INSTANTIATE_TEST_SUITE_P(
        Requests,
        DevsimXmlParse,
        ::testing::Values(
                ParseCase{"declaration_comment_text_and_trailing_nul",
                          std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                      "<a x='1'><!-- c --><b>text</b></a>\n")
                                  + std::string(2, '\0'),
                          true},
                ParseCase{"space_before_declaration", "  <?xml version=\"1.0\"?><a/>", true},
                ParseCase{"prefixed_names", "<a:b c:d=\"1\"/>", true},
                ParseCase{"deepest_nesting", nested(33), true},
                ParseCase{"too_deep", nested(34), false},
                ParseCase{"very_deep", nested(100000), false},
                ParseCase{"empty", "", false},
                ParseCase{"no_element", "just text", false},
                ParseCase{"unclosed", "<a><b></a>", false},
                ParseCase{"two_roots", "<a/><b/>", false},
                ParseCase{"text_after_root", "<a/>x", false},
                ParseCase{"unquoted_attribute", "<a b=1/>", false},
                ParseCase{"entity_definitions",
                          "<!DOCTYPE a [<!ENTITY e \"x\">]><a b=\"&e;\"/>",
                          false},
                ParseCase{"unknown_entity", "<a>&bogus;</a>", false}),
        [](const ::testing::TestParamInfo<ParseCase> &info) { return info.param.name; });

TEST(DevsimXml, ReadsAttributesInOrderWithReferences)
{
    XmlElement out;
    // Attributes keep document order, Z before A, with no sorting. &lt;, the decimal &#65; and the
    // hex &#x4e2d; all decode, the last into a three-byte UTF-8 sequence.
    ASSERT_TRUE(devsim::parseXml(
            "<R Z=\"&lt;&#65;&#x4e2d;\" A=\"2\"><C N=\"1\"/><C N=\"2\"><D/></C></R>", out));
    EXPECT_EQ(out.tag, "R");
    ASSERT_EQ(out.attributes.size(), 2u);
    EXPECT_EQ(out.attributes[0].first, "Z");
    EXPECT_EQ(out.attributes[0].second, "<A\xe4\xb8\xad");
    EXPECT_EQ(out.attributes[1].first, "A");
    ASSERT_EQ(out.children.size(), 2u);
    // Children keep their order too, so the second C is the one with N="2" and the nested D.
    EXPECT_EQ(out.children[1].attribute("N"), "2");
    ASSERT_EQ(out.children[1].children.size(), 1u);
    EXPECT_EQ(out.children[1].children[0].tag, "D");
}
