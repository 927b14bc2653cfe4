// The recorder reply reader (TinyXML) and the request texts: what counts as
// a readable reply, what a page gets of it, and the request layout.
#include "nvrconfig/NvrReplyReader.h"
#include "nvrconfig/NvrRequestText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One reply text and what both readers should make of it; the element fields at the end are
// compared only when readable is true, so they are empty for every refused case.
struct ReadCase
{
    const char *name;
    std::string text;
    // Passed as the third argument of both readers; the two "bytes ahead" cases show that with
    // true the bytes before the first '<' are passed over, and with false the same text is
    // refused.
    bool skipLeading;
    bool readable;    // readFirstElement
    bool flat;        // readFlat
    const char *root; // name of the first element
    // Counts attributes as written, repeats included: "<X A=\"1\" A=\"2\"/>" expects 2, not 1.
    size_t attributes;
    // Counts child elements only: in "<L><D A=\"1\"/><D><P/></D>text</L>" the text and the
    // grandchild P are not counted, which gives 2.
    size_t children;
};

// Builds depth opening tags and then depth closing tags with nothing between, so nested(2) is
// "<a><a></a></a>"; the first element is then "a" with exactly one child whenever depth is 2 or
// more.
std::string nested(int depth)
{
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "<a>";
    for (int i = 0; i < depth; ++i)
        s += "</a>";
    return s;
}

// Gives one self-closing X with count empty attributes named a0, a1 and so on; 50,000 of them must
// be refused by both readers.
std::string manyAttributes(int count)
{
    std::string s = "<X";
    for (int i = 0; i < count; ++i)
        s += " a" + std::to_string(i) + "=\"\"";
    return s + "/>";
}

// Empty fixture: each case reaches the body only through GetParam().
class Reading : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(Reading, FirstElement)
{
    const ReadCase &c = GetParam();
    NvrXmlElement e;
    // ASSERT stops the case on a wrong verdict, so the field checks below never run on an element
    // the reader did not fill.
    ASSERT_EQ(NvrReplyReader::readFirstElement(c.text.c_str(), &e, c.skipLeading), c.readable);
    NvrXmlElement f;
    // readFlat accepts less than readFirstElement: children, text or even a comment inside the
    // element make it return false while readFirstElement still succeeds.
    EXPECT_EQ(NvrReplyReader::readFlat(c.text.c_str(), &f, c.skipLeading), c.flat);
    // A refused text leaves the element fields unchecked; only the two verdicts are compared.
    if (!c.readable)
        return;
    EXPECT_EQ(e.name, c.root);
    EXPECT_EQ(e.attributes.size(), c.attributes);
    EXPECT_EQ(e.children.size(), c.children);
}

// The first element alone decides: anything after it, such as a second element or trailing control
// bytes, is ignored. Cut, unclosed or mismatched markup is refused. The 512 KiB blank comment
// comes after a valid element, yet the text is refused, so the size limit applies to the whole
// input and not only to what is read. Depth 6 passes, while 30,000 levels inside a child or
// 100,000 at the top are refused.
INSTANTIATE_TEST_SUITE_P(
        Replies,
        Reading,
        ::testing::Values(
                ReadCase{"flat",
                         "<GeneralConfig A=\"1\" B=\"2\"/>",
                         false,
                         true,
                         true,
                         "GeneralConfig",
                         2,
                         0},
                ReadCase{"flat with a declaration",
                         "<?xml version=\"1.0\"?>\n<X A=\"1\"/>",
                         false,
                         true,
                         true,
                         "X",
                         1,
                         0},
                ReadCase{
                        "two top-level elements", "<X A=\"1\"/><Y/>", false, true, true, "X", 1, 0},
                ReadCase{"trailing bytes",
                         "<X A=\"1\"/>\r\n\x01garbage",
                         false,
                         true,
                         true,
                         "X",
                         1,
                         0},
                ReadCase{"children",
                         "<L><D A=\"1\"/><D><P/></D>text</L>",
                         false,
                         true,
                         false,
                         "L",
                         0,
                         2},
                ReadCase{"text only inside", "<X A=\"1\">t</X>", false, true, false, "X", 1, 0},
                ReadCase{"comment inside",
                         "<X A=\"1\"><!-- c --></X>",
                         false,
                         true,
                         false,
                         "X",
                         1,
                         0},
                ReadCase{"cut in an attribute", "<X A=\"1\" B=\"2", false, false, false, "", 0, 0},
                ReadCase{"cut in a child", "<L><D A=\"1\"/><D A=", false, false, false, "", 0, 0},
                ReadCase{"end tag missing", "<L><D A=\"1\"/>", false, false, false, "", 0, 0},
                ReadCase{"wrong end tag", "<L></M>", false, false, false, "", 0, 0},
                ReadCase{
                        "repeated attribute", "<X A=\"1\" A=\"2\"/>", false, true, true, "X", 2, 0},
                ReadCase{"repeated attribute in a child",
                         "<L><D N=\"a\" N='b' N = \"c\"/></L>",
                         false,
                         true,
                         false,
                         "L",
                         0,
                         1},
                ReadCase{"repeated attribute cut short",
                         "<X A=\"1\" A=\"2",
                         false,
                         false,
                         false,
                         "",
                         0,
                         0},
                ReadCase{"empty", "", false, false, false, "", 0, 0},
                ReadCase{"blank", " \r\n", false, false, false, "", 0, 0},
                ReadCase{"not XML", "Transparency=1", false, false, false, "", 0, 0},
                ReadCase{"bytes ahead, not skipped",
                         "\x02\x03<X A=\"1\"/>",
                         false,
                         false,
                         false,
                         "",
                         0,
                         0},
                ReadCase{"bytes ahead, skipped",
                         "\x02\x03<X A=\"1\"/>",
                         true,
                         true,
                         true,
                         "X",
                         1,
                         0},
                ReadCase{"cut multi-byte sequence at the end",
                         "<X A=\"\xe4\xb8",
                         false,
                         false,
                         false,
                         "",
                         0,
                         0},
                ReadCase{"byte order mark",
                         "\xef\xbb\xbf<X A=\"1\"/>",
                         false,
                         true,
                         true,
                         "X",
                         1,
                         0},
                ReadCase{"byte order mark, leading bytes skipped",
                         "\xef\xbb\xbf<X/>",
                         true,
                         true,
                         true,
                         "X",
                         0,
                         0},
                ReadCase{"nested as deep as a block", nested(6), false, true, false, "a", 0, 1},
                ReadCase{"nested far too deep", nested(100000), false, false, false, "", 0, 0},
                ReadCase{"nested 30,000 levels inside a block",
                         "<L><D A=\"1\"/>" + nested(30000) + "</L>",
                         false,
                         false,
                         false,
                         "",
                         0,
                         0},
                ReadCase{"past the size limit",
                         "<X A=\"1\"/><!--" + std::string(512 * 1024, ' ') + "-->",
                         false,
                         false,
                         false,
                         "",
                         0,
                         0},
                ReadCase{"an element with 50,000 attributes",
                         manyAttributes(50000),
                         false,
                         false,
                         false,
                         "",
                         0,
                         0},
                ReadCase{"'>' inside a value",
                         "<X A=\"a>b\" B=\"/\"/>",
                         false,
                         true,
                         true,
                         "X",
                         2,
                         0}),
        [](const ::testing::TestParamInfo<ReadCase> &info) {
            // Test names may hold only letters, digits and underscores, so every other byte
            // becomes '_'; "'>' inside a value" turns into "____inside_a_value". The names have to
            // stay distinct after this replacement.
            std::string n = info.param.name;
            // The cast to unsigned char keeps isalnum defined for bytes above 127.
            for (char &ch : n)
                if (!isalnum(static_cast<unsigned char>(ch)))
                    ch = '_';
            return n;
        });

// Sorted by name, the attributes would come out as M, Z, a, so finding Z first shows that document
// order is kept. The five predefined entities are resolved, and the three UTF-8 bytes are passed
// on unchanged.
TEST(Reading, ValuesInDocumentOrderWithEntitiesResolved)
{
    NvrXmlElement e;
    ASSERT_TRUE(NvrReplyReader::readFlat(
            "<X Z=\"&lt;&amp;&gt;\" a=\"&quot;&apos;\" M=\"\xe4\xb8\xad\"/>", &e));
    ASSERT_EQ(e.attributes.size(), 3u);
    EXPECT_EQ(e.attributes[0].first, "Z");
    EXPECT_EQ(e.attributes[0].second, "<&>");
    EXPECT_EQ(e.attributes[1].second, "\"'");
    EXPECT_EQ(e.attributes[2].second, "\xe4\xb8\xad"); // the recorder's bytes
    ASSERT_NE(e.attribute("a"), nullptr);
    // attribute() returns a pointer that is null when no attribute has exactly that name: "A" does
    // not find "a".
    EXPECT_EQ(e.attribute("A"), nullptr); // names match exactly
}

// Values reach a page cut to the shown-text size, never inside a UTF-8
// sequence; shorter ones as sent.
TEST(Reading, ValuesCutToTheShownTextSize)
{
    const std::string longValue(500 * 1000, 'v');
    const std::string chinese = std::string(4095, 'c') + "\xe4\xb8\xad";
    NvrXmlElement e;
    ASSERT_TRUE(NvrReplyReader::readFirstElement(
            ("<L A=\"" + longValue + "\" B=\"short\"><D C=\"" + chinese + "\"/></L>").c_str(), &e));
    EXPECT_EQ(*e.attribute("A"), std::string(4096, 'v'));
    EXPECT_EQ(*e.attribute("B"), "short");
    EXPECT_EQ(*e.children.at(0).attribute("C"), std::string(4095, 'c'));
}

TEST(Reading, RepeatedAttributesKeepTheirPlacesAndTheLastCounts)
{
    NvrXmlElement e;
    // The three IPAddress attributes keep their own places between the others; the Note value only
    // looks like an attribute after the entities are resolved and is kept as a single value.
    ASSERT_TRUE(NvrReplyReader::readFlat("<LANConfig IPAddress=\"1\" DHCP=\"0\" IPAddress=\"2\" "
                                         "Note=\"IPAddress=&quot;9&quot; x\" IPAddress='3'/>",
                                         &e));
    const std::vector<std::pair<std::string, std::string>> expected
            = {{"IPAddress", "1"},
               {"DHCP", "0"},
               {"IPAddress", "2"},
               {"Note", "IPAddress=\"9\" x"},
               {"IPAddress", "3"}};
    EXPECT_EQ(e.attributes, expected);
    ASSERT_NE(e.attribute("IPAddress"), nullptr);
    // With repeats, attribute() answers with the last one, here "3", even though the list still
    // holds all three.
    EXPECT_EQ(*e.attribute("IPAddress"), "3");

    // In a child, in another element with the same name, after a comment.
    ASSERT_TRUE(NvrReplyReader::readFirstElement(
            "<L A=\"x\"><!-- <D N=\"c\" N=\"c\"> --><D N=\"a\" N=\"b\"/><D N=\"c\"/></L>", &e));
    // The comment that contains a fake D element is skipped entirely, so only the two real D
    // elements are counted; each one keeps its own repeats.
    ASSERT_EQ(e.children.size(), 2u);
    EXPECT_EQ(*e.children[0].attribute("N"), "b");
    // The first D keeps both N attributes (size 2) while attribute("N") gives the later "b".
    EXPECT_EQ(e.children[0].attributes.size(), 2u);
    EXPECT_EQ(*e.children[1].attribute("N"), "c");
}

// hasChildNodes is true for content of any kind: the text "x" sets it, and the self-closing D
// leaves it false.
TEST(Reading, ChildrenKeepTheirAttributesAndKnowTheirContent)
{
    NvrXmlElement e;
    ASSERT_TRUE(NvrReplyReader::readFirstElement("<L R=\"1\"><D N=\"a\"/><D N=\"b\">x</D><E/></L>",
                                                 &e));
    ASSERT_EQ(e.children.size(), 3u);
    EXPECT_EQ(*e.children[0].attribute("N"), "a");
    EXPECT_FALSE(e.children[0].hasChildNodes);
    EXPECT_TRUE(e.children[1].hasChildNodes);
    EXPECT_EQ(e.children[2].name, "E");
}

TEST(Reading, LeadingInteger)
{
    // These cases show leadingInt's rules: whitespace including tab and newline is skipped, one
    // optional sign is taken, then digits up to the first non-digit. A leading zero is not octal
    // ("08" gives 8), and a sign followed by a blank gives 0. Overflow clamps to the int limits,
    // as with eleven nines.
    const std::pair<const char *, int> cases[] = {{"12", 12},
                                                  {"  7", 7},
                                                  {"-30", -30},
                                                  {"+4", 4},
                                                  {"08", 8},
                                                  {"3abc", 3},
                                                  {"abc", 0},
                                                  {"", 0},
                                                  {"-", 0},
                                                  {" - 1", 0},
                                                  {"1.9", 1},
                                                  {"99999999999", 2147483647},
                                                  {"-99999999999", -2147483647 - 1},
                                                  {"\t\n5", 5}};
    for (const auto &c : cases)
        EXPECT_EQ(NvrReplyReader::leadingInt(c.first), c.second) << '"' << c.first << '"';
    // The cast gives the argument the same type as the case strings; a null pointer reads as 0.
    EXPECT_EQ(NvrReplyReader::leadingInt(static_cast<const char *>(nullptr)), 0);
}

TEST(RequestText, FlatElementsWithTheRecordersLineEnds)
{
    // Each attribute starts on its own line after "\r\n", and by default "\r\n" also comes before
    // "/>".
    EXPECT_EQ(NvrRequestText::flat("REQUEST_PARAM",
                                   {{"Enable", "1"}, {"Day", "8"}, {"Time", "03:30"}}),
              QByteArray("<REQUEST_PARAM\r\nEnable=\"1\"\r\nDay=\"8\"\r\nTime=\"03:30\"\r\n/>"));
    // Close::BareLf changes only the line end before "/>" to a single "\n"; the line ends before
    // the attributes stay "\r\n".
    EXPECT_EQ(NvrRequestText::flat("G", {{"A", "x"}}, NvrRequestText::Close::BareLf),
              QByteArray("<G\r\nA=\"x\"\n/>"));
    // Quote, '<', '>', '&' and apostrophe become named entities, while CR and LF become the
    // numeric references &#13; and &#10;, so a value never breaks the line layout.
    EXPECT_EQ(NvrRequestText::flat("G", {{"A", "a\"b<c>&'\r\n"}}),
              QByteArray("<G\r\nA=\"a&quot;b&lt;c&gt;&amp;&apos;&#13;&#10;\"\r\n/>"));
    // Every escaped text reads back as it was.
    NvrXmlElement e;
    // The round trip leaves out CR and LF, so only the named entities are read back here.
    ASSERT_TRUE(NvrReplyReader::readFlat(
            NvrRequestText::flat("G", {{"A", "a\"b<c>&' x"}}).constData(), &e));
    EXPECT_EQ(e.attributes[0].second, "a\"b<c>&' x");
}

} // namespace
