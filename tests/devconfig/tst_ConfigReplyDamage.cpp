// Damaged replies for every parser of the cache: cut short at every offset,
// wrong or lower-case root, missing gates, not XML, empty, null, huge values,
// bytes of 128 and more, deep nesting, a byte-order mark. No crash, the
// parser's result, and no field of another block touched.
#include "ConfigFixtures.h"

#include "common/DeviceReply.h"
#include "common/FixedText.h"
#include "devconfig/RemoteConfigData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// The blocks each reply may write.
const std::map<int, std::set<std::string>> kWrites{
        {300, {"lan", "wifi", "adsl", "upnp", "g3", "ddns", "pptp", "p2p"}},
        {305, {"lan"}},
        {315, {"p2p"}},
        {600, {"mediaStream"}},
        {1026, {"lan", "networkStatus"}},
        {800, {"alarm"}},
        {1402, {"smart"}},
        {306, {"wifi"}},
        {311, {"ddns"}},
        {314, {"pptp"}},
        {650, {"platform"}},
        {1050, {"m_wifiApList"}},
        {500, {"media", "aec"}},
        {501, {"videoCode", "aec"}},
        {700, {"record"}},
        {1030, {"m_ipctype", "m_defaultip"}},
        {1031, {"capList"}},
        {1300, {"light"}},
};

// What a refused reply may still change: 1026 forgets its wireless data
// first, 501 its standard-definition capture values and lens correction.
bool clearedByRefusal(int cmd, const std::string &field)
{
    if (cmd == 501)
        return field.rfind("videoCode.", 0) == 0
               && (field.find("_capsd") != std::string::npos
                   || field.find("_ldc") != std::string::npos);
    return cmd == 1026 && field.rfind("networkStatus.", 0) == 0
           && field.find("_CLOUD") == std::string::npos;
}

class Damage : public ::testing::TestWithParam<RemoteConfigData::ReplyRow>
{
protected:
    // Parses with markers everywhere; fails the test for a foreign block or
    // (refused) for any change; returns the result.
    int check(const char *text, const std::string &what, bool refusedChangesNothing = true)
    {
        const int cmd = GetParam().cmd;
        RemoteConfigData *cache = RemoteConfigData::instance();
        fillWithMarkers(*cache);
        RemoteConfigFields before = *cache;
        const int result = cache->dealConfigXml(text, cmd);
        EXPECT_TRUE(result == 0 || result == -1 || result == -2) << what << " result " << result;
        for (const auto &change : changedFields(before, *cache)) {
            const std::string block = change.first.substr(0, change.first.find('.'));
            EXPECT_TRUE(kWrites.at(cmd).count(block))
                    << what << ": " << change.first << " of another block";
            if (result < 0 && refusedChangesNothing) {
                EXPECT_TRUE(clearedByRefusal(cmd, change.first))
                        << what << ": refused, yet " << change.first << " changed";
            }
        }
        return result;
    }
};

std::string replaceRoot(std::string text, const std::string &root, const std::string &with)
{
    for (const std::string &from : {"<" + root, "</" + root + ">"}) {
        const size_t at = text.find(from);
        if (at != std::string::npos)
            text.replace(at, from.size(), from[1] == '/' ? "</" + with + ">" : "<" + with);
    }
    return text;
}

// Every attribute value replaced by `value`.
std::string everyValue(const std::string &text, const std::string &value)
{
    std::string out;
    bool inValue = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            out += '"';
            if (!inValue)
                out += value;
            inValue = !inValue;
        } else if (!inValue) {
            out += text[i];
        }
    }
    return out;
}

std::string withoutAttribute(std::string text, const std::string &name)
{
    const size_t at = text.find(" " + name + "=\"");
    if (at != std::string::npos)
        text.erase(at, text.find('"', text.find('"', at) + 1) + 1 - at);
    return text;
}

// The single texts of the cache a page may show (the time lists join three
// values in one entry).
std::vector<std::string> shownTexts(RemoteConfigFields &c)
{
    std::vector<std::string> out;
    for (const CacheTextField &f : kCacheTexts)
        out.push_back(f.ref(c));
    out.push_back(c.m_defaultip);
    for (const WifiApInfo &a : c.m_wifiApList)
        out.insert(out.end(), {a.Ssid, a.WirelessMode, a.AuthMode, a.EncryptType});
    return out;
}

} // namespace

TEST_P(Damage, CutShortAtEveryOffset)
{
    const std::string text = fixture(GetParam().cmd);
    ASSERT_FALSE(text.empty());
    const size_t end = text.rfind('>') + 1; // past this the text is complete
    for (size_t cut = 0; cut < end; ++cut) {
        const std::string part = text.substr(0, cut);
        EXPECT_EQ(check(part.c_str(), "cut at " + std::to_string(cut)), -1) << "cut at " << cut;
    }
}

TEST_P(Damage, RootsAndNonXml)
{
    const RemoteConfigData::ReplyRow &row = GetParam();
    const std::string text = fixture(row.cmd);
    EXPECT_EQ(check(text.c_str(), "fixture", false), 0);
    std::string lower = row.rootName;
    for (char &c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(check(replaceRoot(text, row.rootName, lower).c_str(), "lower-case root"), -1);
    EXPECT_EQ(check(replaceRoot(text, row.rootName, "WrongRoot").c_str(), "wrong root"), -1);
    EXPECT_EQ(check(nullptr, "null"), -1);
    EXPECT_EQ(check("", "empty"), -1);
    EXPECT_EQ(check("this is not <xml at all & never closes", "not xml"), -1);
    EXPECT_EQ(check("<a><b></a></b>", "mis-nested"), -1);
    check(("<" + std::string(row.rootName) + " A=\"&bogus;\"/>").c_str(), "unknown entity", false);
    const std::string twoRoots = text + text;
    EXPECT_EQ(check(twoRoots.c_str(), "two roots"), -1);
}

TEST_P(Damage, OddValues)
{
    const RemoteConfigData::ReplyRow &row = GetParam();
    const std::string text = fixture(row.cmd);
    // Values of 64 KiB are read while the reply stays within the guard's
    // size; a larger reply is refused and changes nothing.
    const std::string huge = everyValue(text, std::string(64 * 1024, 'A'));
    const bool fits = huge.size() <= size_t(DeviceReplyLimits().maxBytes);
    EXPECT_EQ(check(huge.c_str(), "64 KiB values", !fits), fits ? 0 : -1);
    std::string high;
    for (int b = 0x80; b <= 0xFF; ++b)
        high += char(b);
    EXPECT_EQ(check(everyValue(text, high).c_str(), "bytes of 128 and more", false), 0);
    EXPECT_EQ(check(everyValue(text, "&lt;&amp;&quot;&#10;&#x41;").c_str(), "entities", false), 0);
    EXPECT_EQ(check(everyValue(text, "").c_str(), "empty values", false), 0);
    // Numbers beyond 32 bits never wrap: every integer field they reach reads 0.
    for (const char *big : {"99999999999999999999", "2147483648", "-2147483649", "0x7fffffff"}) {
        RemoteConfigData *cache = RemoteConfigData::instance();
        fillWithMarkers(*cache);
        RemoteConfigFields before = *cache;
        EXPECT_EQ(cache->dealConfigXml(everyValue(text, big).c_str(), row.cmd), 0) << big;
        for (const CacheIntField &f : kCacheInts) {
            if (f.ref(before) != f.ref(*cache)) {
                EXPECT_EQ(f.ref(*cache), 0) << big << " " << f.name;
            }
        }
        if (row.cmd == 1030) {
            EXPECT_EQ(cache->m_ipctype, 0) << big;
        }
    }
    // Deeply nested elements inside the root: refused, nothing changed.
    const std::string open = "<" + std::string(row.rootName) + ">";
    std::string deep = open;
    for (int i = 0; i < 2000; ++i)
        deep += "<n>";
    for (int i = 0; i < 2000; ++i)
        deep += "</n>";
    deep += "</" + std::string(row.rootName) + ">";
    EXPECT_EQ(check(deep.c_str(), "deep nesting"), -1);
}

// Replies shaped by a hostile device out of the reply itself: nested past any
// stack, larger than the guard takes, values of every length, a byte-order
// mark. result -1 means refused with nothing changed.
TEST_P(Damage, HostileShapes)
{
    const RemoteConfigData::ReplyRow &row = GetParam();
    const std::string text = fixture(row.cmd);
    const std::string root = row.rootName;
    const size_t rootEnd = text.find('>', text.find("<" + root)) + 1;
    auto insideRoot = [&](const std::string &inner) {
        return text.substr(0, rootEnd) + inner + text.substr(rootEnd);
    };
    auto firstValue = [&](const std::string &value) {
        const size_t open = text.find('"') + 1;
        return text.substr(0, open) + value + text.substr(text.find('"', open));
    };
    std::string levels;
    for (int i = 0; i < 30000; ++i)
        levels += "<n>";
    for (int i = 0; i < 30000; ++i)
        levels += "</n>";
    const int limit = DeviceReplyLimits().maxBytes;
    const size_t values = size_t(std::count(text.begin(), text.end(), '"') / 2);
    // Every value as long as the reply can hold within the guard's size,
    // longer than any field keeps (about 6 KB for the reply with the most).
    const size_t longest = (size_t(limit) - text.size()) / values - 1;
    ASSERT_GT(longest, size_t(kDeviceTextChars));
    struct Shape
    {
        const char *name;
        std::string text;
        int result;
        bool cut; // read: the texts come cut to the shown-text size (else as sent)
    };
    const Shape shapes[] = {
            {"as sent", text, 0, false},
            {"with a byte-order mark", "\xEF\xBB\xBF" + text, 0, false},
            {"30,000 levels inside the root", insideRoot(levels), -1, false},
            {"30,000 levels", levels, -1, false},
            {"past the size limit",
             insideRoot("<!--" + std::string(size_t(limit), ' ') + "-->"),
             -1,
             false},
            {"a value of 8 MB", firstValue(std::string(8 << 20, 'A')), -1, false},
            {"values of the longest length", everyValue(text, std::string(longest, 'A')), 0, true},
    };
    RemoteConfigData *cache = RemoteConfigData::instance();
    fillWithMarkers(*cache);
    RemoteConfigFields markers = *cache;
    ASSERT_EQ(cache->dealConfigXml(text.c_str(), row.cmd), 0);
    RemoteConfigFields sent = *cache;
    const bool writesTexts = shownTexts(markers) != shownTexts(sent); // 1300 writes numbers only
    for (const Shape &shape : shapes) {
        EXPECT_EQ(check(shape.text.c_str(), shape.name), shape.result) << shape.name;
        if (shape.result != 0)
            continue;
        RemoteConfigFields after = *cache;
        if (!shape.cut) {
            EXPECT_TRUE(changedFields(sent, after).empty()) << shape.name << " reads otherwise";
            continue;
        }
        size_t longestWritten = 0;
        for (const std::string &field : shownTexts(after)) {
            EXPECT_LE(field.size(), size_t(kDeviceTextChars)) << shape.name;
            longestWritten = std::max(longestWritten, field.size());
        }
        if (writesTexts) {
            EXPECT_EQ(longestWritten, size_t(kDeviceTextChars)) << shape.name;
        }
    }
}

TEST_P(Damage, MissingGates)
{
    const int cmd = GetParam().cmd;
    const std::string text = fixture(cmd);
    const std::map<int, std::vector<const char *>> gates{{305, {"MacAddress", "Gateway"}},
                                                         {315, {"Enable", "SyncTime"}},
                                                         {306, {"MacAddress", "Version"}},
                                                         {311, {"Domain", "FreshInterval"}},
                                                         {314, {"Server", "MTU"}},
                                                         {1300, {"LightMode"}}};
    auto it = gates.find(cmd);
    if (it == gates.end())
        GTEST_SKIP() << "no gate attributes";
    for (const char *gate : it->second) {
        RemoteConfigData *cache = RemoteConfigData::instance();
        fillWithMarkers(*cache);
        RemoteConfigFields before = *cache;
        EXPECT_EQ(cache->dealConfigXml(withoutAttribute(text, gate).c_str(), cmd), 0) << gate;
        EXPECT_TRUE(changedFields(before, *cache).empty()) << gate;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryParser,
                         Damage,
                         ::testing::ValuesIn([] {
                             int count = 0;
                             const RemoteConfigData::ReplyRow *rows
                                     = RemoteConfigData::replyRows(&count);
                             return std::vector<RemoteConfigData::ReplyRow>(rows, rows + count);
                         }()),
                         [](const ::testing::TestParamInfo<RemoteConfigData::ReplyRow> &info) {
                             return std::to_string(info.param.cmd);
                         });
