// The set-text writer against golden files: the layouts the pages use (LF,
// CR LF, a bare LF, a final line ending, a leading line feed, " >" and " />"
// endings) and the escaping of every value.
#include "devconfig/NetworkSetTexts.h"
#include "devconfig/SetTextWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Checks SetTextWriter and the network set-text builders byte for byte against golden files.
// golden() reads a file below the directory named by KORVANE_TEST_DATA, or below "data" when that
// is unset. EXPECT_GOLDEN passes both sides through shown(), so a mismatch prints each carriage
// return and line feed as a visible escape and names the golden file. The cases chain writer calls
// and compare text() with the stored layout, covering the CR LF mode, the flag that ends the last
// line and the escaping of values of several string and integer types.
QByteArray golden(const char *name)
{
    const char *dir = std::getenv("KORVANE_TEST_DATA");
    // Binary mode keeps CR LF pairs exactly as they are on disk, which the CRLF cases compare
    // against. A file that cannot be opened yields no bytes, so its comparison fails on an empty
    // text.
    std::ifstream in(std::string(dir ? dir : "data") + "/settext/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return QByteArray::fromStdString(text.str());
}

std::string shown(const QByteArray &bytes)
{
    std::string out;
    // Each real line feed becomes "\n" followed by a real newline, so a failure shows one golden
    // line per printed line. For example, "a\r\nb" prints as "a\r\n" on one line and "b" on the
    // next.
    for (char c : bytes) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n\n";
        else
            out += c;
    }
    return out;
}

// The trailing << file adds the golden file's name to the failure message.
#define EXPECT_GOLDEN(text, file) EXPECT_EQ(shown(text), shown(golden(file))) << file

// Fills every LAN field with the same fixed values. Only the DHCP text changes between the two LAN
// cases.
LanConfigBlock lan(const char *dhcp)
{
    LanConfigBlock v;
    v.m_MacAddress_LANConfig = "00:1A:2B:3C:4D:5E";
    v.m_DHCP_LANConfig = dhcp;
    v.m_AllNetConnectEnable_LANConfig = "1";
    v.m_MTU_LANConfig = "1400";
    v.m_IPAddress_LANConfig = "127.0.0.11";
    v.m_Netmask_LANConfig = "255.0.0.0";
    v.m_Gateway_LANConfig = "127.0.0.1";
    v.m_DNS1_LANConfig = "127.0.0.1";
    v.m_DNS2_LANConfig = "127.0.0.2";
    return v;
}

} // namespace

TEST(SetTextWriter, NetworkTexts)
{
    // The two LAN layouts differ in the DHCP value and in both boolean arguments, and each has its
    // own golden file.
    EXPECT_GOLDEN(buildLANConfigText(lan("0"), true, true), "lan_325_flags.txt");
    EXPECT_GOLDEN(buildLANConfigText(lan("1"), false, false), "lan_325_plain.txt");
    MediaStreamBlock m;
    m.m_Auth_StreamAccess = "1";
    m.m_VideoPort_StreamAccess = "554";
    m.m_RTPOverRTSP_StreamAccess = "1";
    m.m_PTZPort_StreamAccess = "8091";
    m.m_WEBPort_StreamAccess = "8080";
    m.m_RTPPacketSize_StreamAccess = "1400";
    EXPECT_GOLDEN(buildMediaStreamConfigText(m, true), "media_620_packet.txt");
    // m is reused, so only these three fields and the boolean argument differ from the first media
    // case.
    m.m_Auth_StreamAccess = "0";
    m.m_RTPOverRTSP_StreamAccess = "0";
    m.m_WEBPort_StreamAccess = "80";
    EXPECT_GOLDEN(buildMediaStreamConfigText(m, false), "media_620_plain.txt");
    EXPECT_GOLDEN(buildP2PConfigText("1", "1", "admin", "Abc12345"), "p2p_335.txt");
}

TEST(SetTextWriter, NestedElements)
{
    SetTextWriter w;
    // A single chain builds the nested elements. attribute() takes const char *, int, std::string
    // and QString values here, and all of them must produce the layout in input_alarm_826.txt.
    w.openClosed("InputAlarm")
            .open("AlarmChannel")
            .attribute("TriggerType", "HIGH-LOW")
            .attribute("PortIndex", 1)
            .attribute("Enable", "1")
            .attribute("ChannelType", std::string("alarmin1"))
            .endStartTag()
            .openClosed("EnableTimeList")
            .open("Workday")
            .attribute("Day", "1")
            .endStartTag();
    // Writes two empty TimeSpan elements between the Workday start tag and its close.
    for (const auto &span :
         {std::make_pair("08:00:00", "12:00:00"), std::make_pair("13:00:00", "18:00:00")})
        w.open("TimeSpan")
                .attribute("StartTime", span.first)
                .attribute("EndTime", span.second)
                .endEmpty();
    w.close("Workday")
            .close("EnableTimeList")
            .openClosed("AlarmAction")
            .open("AlarmOutputAction")
            .attribute("Enable", "0")
            .attribute("PortIndex", "1")
            .attribute("ChannelType", "alarmoutput1")
            .attribute("TriggerType", "HIGH")
            .attribute("Duration", QStringLiteral("10"))
            .endEmpty()
            .close("AlarmAction")
            .close("AlarmChannel")
            .close("InputAlarm");
    EXPECT_GOLDEN(w.text(), "input_alarm_826.txt");
}

TEST(SetTextWriter, LineEndings)
{
    // This is a CR LF writer. bareLineFeed() is compared against the golden file named for its
    // lone line feed among the CR LF endings.
    SetTextWriter recorder(SetTextWriter::LineEnd::CRLF);
    recorder.open("LANConfig")
            .attribute("DHCP", "0")
            .attribute("IPAddress", "127.0.0.21")
            .attribute("CloundID", "C2000001")
            .bareLineFeed()
            .line("/>");
    EXPECT_GOLDEN(recorder.text(), "nvr_lan_crlf_bare_lf.txt");

    // The second argument makes the writer end its last line as well, here after an empty line
    // before the close.
    SetTextWriter time(SetTextWriter::LineEnd::CRLF, true);
    time.open("TimeConfig")
            .attribute("TimeMode", "0")
            .attribute("TimeZone", 480)
            .line(">")
            .line("")
            .close("TimeConfig");
    EXPECT_GOLDEN(time.text(), "crlf_final_empty_line.txt");

    SetTextWriter volume;
    // line("") before anything else produces the leading line feed that the golden file starts
    // with.
    volume.line("").open("Capture").attribute("Volume", "50").endEmpty();
    EXPECT_GOLDEN(volume.text(), "leading_lf.txt");

    // A writer with nothing written gives an empty text; no line ending appears on its own.
    EXPECT_EQ(SetTextWriter().text(), QByteArray());
    EXPECT_EQ(SetTextWriter(SetTextWriter::LineEnd::LF, true).line("<A/>").text(),
              QByteArray("<A/>\n"));
}

TEST(SetTextWriter, EscapesEveryValue)
{
    SetTextWriter w;
    w.open("Account")
            .attribute("Username", "x\" Group=\"Administrator")
            .attribute("Password", QByteArray("a&b<c>d'e"))
            .attribute("Note", std::string("line1\nline2\r\ttab\x01\x7f"))
            .attribute("Title", QString::fromUtf8("\xc3\xa4\xe4\xb8\xad"))
            .attribute("Number", -42)
            .line("/>");
    EXPECT_GOLDEN(w.text(), "escaping.txt");
    // The QByteArray is given an explicit length of 1 because a plain "\0" literal would be empty.
    // The NUL byte comes out as a numeric reference.
    EXPECT_EQ(SetTextWriter::escape(QByteArray("\0", 1)), QByteArray("&#0;"));
    // Text with no special characters passes through unchanged.
    EXPECT_EQ(SetTextWriter::escape("plain 1.2.3.4"), QByteArray("plain 1.2.3.4"));
    // A null text is written as the empty value.
    EXPECT_EQ(SetTextWriter().open("A").attribute("B", static_cast<const char *>(nullptr)).text(),
              QByteArray("<A\nB=\"\""));
}
