// A simulated recorder's accounts (2510 / 2530), LAN block (2005 / 2025)
// and cloud password (2515 / 2535), and the rights its log-ins carry. The
// account store is the 2510 block: admin plus the seeded users and one
// placeholder entry whose values read "Default", at most 15 real accounts.
// Log-ins are checked against it (enabled accounts only). Only admin changes
// accounts; other sets need the remote right "System Config" (the first
// character of RemoteAuthority). Nothing here writes a password anywhere
// but the store.
#include "NvrSim.h"

#include "zk_wire.h"

#include <cstdlib>

namespace devsim {

namespace {

constexpr int kLan = 2005;
constexpr int kSetLan = 2025;
constexpr int kUsers = 2510;
constexpr int kCloud = 2515;
constexpr int kSetUsers = 2530;
constexpr int kSetCloud = 2535;
// Counts real accounts only; placeholder entries are left out.
constexpr int kMaxAccounts = 15;
// Longest value accepted for each account field.
constexpr size_t kFieldBytes = 31;
// Prefix of the group string; refusedByRecorderRights recognises recorder log-ins by it.
const char kRecorderGroup[] = "Recorder:"; // followed by the account's remote rights

// Any attribute whose value is exactly "Default" marks the whole entry as a placeholder.
bool isPlaceholder(const XmlElement &account)
{
    for (const auto &a : account.attributes) {
        if (a.second == "Default")
            return true;
    }
    return false;
}

// False when the block is missing or does not parse.
bool storedBlock(const Device &d, int cmd, XmlElement &out)
{
    auto it = d.store.find(cmd);
    return it != d.store.end() && parseXml(it->second, out);
}

// A strict dotted quad (decimal parts 0-255, no leading zeros).
bool parseQuad(const std::string &text, unsigned *value)
{
    unsigned v = 0;
    size_t pos = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (pos >= text.size() || text[pos] != '.')
                return false;
            ++pos;
        }
        const size_t start = pos;
        unsigned n = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 3)
            n = n * 10 + unsigned(text[pos++] - '0');
        if (pos == start || n > 255 || (text[start] == '0' && pos - start > 1))
            return false;
        v = (v << 8) | n;
    }
    if (pos != text.size())
        return false;
    // value may be null when only the form is being checked.
    if (value)
        *value = v;
    return true;
}

// Accepts 8 to 16 ASCII letters and digits with at least one of each; any other character, or
// empty text, fails.
bool lettersAndDigits(const std::string &p)
{
    bool letter = false, digit = false;
    for (const char c : p) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            letter = true;
        else
            return false;
    }
    return letter && digit && p.size() >= 8 && p.size() <= 16;
}

// Empty text passes; otherwise it must be at most length characters, each '0' or '1'.
bool rightsText(const std::string &rights, size_t length)
{
    if (rights.size() > length)
        return false;
    for (const char c : rights) {
        if (c != '0' && c != '1')
            return false;
    }
    return true;
}

// The account of a set with its values checked; false when a value is too
// long or the rights are not "0"/"1" strings.
bool readAccount(const XmlElement &request, XmlElement &account, std::string &operation)
{
    // Exactly one Account child is required.
    if (request.tag != "UserConfig" || request.children.size() != 1
        || request.children[0].tag != "Account")
        return false;
    const XmlElement &a = request.children[0];
    operation = a.attribute("OperationType");
    // The account is rebuilt from only the seven fields, so any other attribute in the request is
    // not kept.
    account = XmlElement();
    account.tag = "Account";
    const char *const fields[] = {"Username",
                                  "Password",
                                  "LoginStat",
                                  "Status",
                                  "Email",
                                  "LocalAuthority",
                                  "RemoteAuthority"};
    for (const char *f : fields) {
        const std::string v = a.attribute(f);
        if (v.size() > kFieldBytes)
            return false;
        account.setAttribute(f, v);
    }
    return !account.attribute("Username").empty()
           && rightsText(account.attribute("LocalAuthority"), 9)
           && rightsText(account.attribute("RemoteAuthority"), 10);
}

// OperationType 1 adds, 2 deletes and 3 replaces an account. The stored block is rewritten only
// when the operation succeeds.
bool applyAccountSet(Device &d, const std::string &text)
{
    XmlElement request, list, account;
    std::string operation;
    if (!parseXml(text, request) || !storedBlock(d, kUsers, list))
        return false;
    // A delete request carrying only a name fails readAccount but is still allowed here.
    if (!readAccount(request, account, operation)) {
        // A delete names only the account.
        if (request.tag != "UserConfig" || request.children.size() != 1
            || request.children[0].attribute("OperationType") != "2")
            return false;
        operation = "2";
        account.setAttribute("Username", request.children[0].attribute("Username"));
    }
    const std::string name = account.attribute("Username");
    // Placeholders are neither counted nor matched, and the first account with the name wins.
    int found = -1, real = 0;
    for (size_t i = 0; i < list.children.size(); ++i) {
        const XmlElement &a = list.children[i];
        if (isPlaceholder(a))
            continue;
        ++real;
        if (found < 0 && a.attribute("Username") == name)
            found = int(i);
    }
    if (operation == "1") {
        // An add is refused for a name already present, when 15 real accounts exist, or without a
        // password. A new account goes after any placeholder.
        if (found >= 0 || real >= kMaxAccounts || account.attribute("Password").empty())
            return false;
        list.children.push_back(account);
    } else if (operation == "2") {
        // admin is never deleted.
        if (found < 0 || name == "admin")
            return false;
        list.children.erase(list.children.begin() + found);
    } else if (operation == "3") {
        if (found < 0 || account.attribute("Password").empty())
            return false;
        // The whole entry is replaced, so fields left out of the request become empty.
        list.children[size_t(found)] = account;
    } else {
        return false;
    }
    d.store[kUsers] = writeXml(list);
    return true;
}

bool applyLanSet(Device &d, const std::string &text)
{
    XmlElement update, block;
    if (!parseXml(text, update) || update.tag != "LANConfig" || !storedBlock(d, kLan, block))
        return false;
    unsigned address = 0, mask = 0, gateway = 0;
    const std::string ip = update.attribute("IPAddress");
    if (!parseQuad(ip, &address) || !parseQuad(update.attribute("Netmask"), &mask)
        || !parseQuad(update.attribute("Gateway"), &gateway)
        || (address & mask) != (gateway & mask))
        return false;
    // DHCP counts as "0" when absent. DNS entries may be empty only when DHCP is on.
    const std::string dhcp = update.attribute("DHCP", "0");
    if (dhcp != "0" && dhcp != "1")
        return false;
    for (const char *dns : {"DNS1", "DNS2"}) {
        const std::string v = update.attribute(dns);
        if (!(v.empty() && dhcp == "1") && !parseQuad(v, nullptr))
            return false;
    }
    // The simulator never binds outside loopback: such an address is refused.
    if ((address >> 24) != 127)
        return false;
    // Login and CloundID are the recorder's own; whatever came back is
    // tolerated and not taken.
    for (const char *name : {"DHCP", "IPAddress", "Netmask", "Gateway", "DNS1", "DNS2"})
        block.setAttribute(name, update.attribute(name));
    d.store[kLan] = writeXml(block);
    return true;
}

// Only Passwd changes, and it must pass lettersAndDigits.
bool applyCloudSet(Device &d, const std::string &text)
{
    XmlElement update, block;
    if (!parseXml(text, update) || update.tag != "CloudConfig" || !storedBlock(d, kCloud, block))
        return false;
    const std::string password = update.attribute("Passwd");
    if (!lettersAndDigits(password))
        return false;
    block.setAttribute("Passwd", password);
    d.store[kCloud] = writeXml(block);
    return true;
}

} // namespace

// Without a stored 2510, only the configured user and password match. Otherwise the first enabled
// real account matching both name and password decides: admin gets "Administrator", any other user
// gets "Recorder:" plus its remote rights, such as "Recorder:1010". An empty result means no
// match.
std::string
recorderAccountGroup(const Device &d, const std::string &user, const std::string &password)
{
    XmlElement list;
    if (!storedBlock(d, kUsers, list))
        return user == d.cfg.user && password == d.cfg.password ? "Administrator" : "";
    for (const XmlElement &a : list.children) {
        if (isPlaceholder(a) || a.attribute("Username") != user
            || a.attribute("Password") != password || a.attribute("Status") != "1")
            continue;
        return user == "admin" ? std::string("Administrator")
                               : kRecorderGroup + a.attribute("RemoteAuthority");
    }
    return "";
}

// Groups without the prefix, such as "Administrator", are never refused. Only set-config, or
// system-control with command 3025 or 3501, counts as a change.
bool refusedByRecorderRights(const std::string &group, int op, int cmd)
{
    if (group.compare(0, sizeof kRecorderGroup - 1, kRecorderGroup) != 0)
        return false;
    // sizeof kRecorderGroup - 1 is the prefix length without its NUL.
    const std::string remote = group.substr(sizeof kRecorderGroup - 1);
    const bool changes = op == zkw::OpSetConfig
                         || (op == zkw::OpSystemControl && (cmd == 3025 || cmd == 3501));
    if (!changes)
        return false;
    if (cmd == kSetUsers)
        return true; // only admin changes accounts
    return remote.empty() || remote[0] != '1';
}

// Reads reply with the stored text and return false when the block is missing. Sets always reply:
// cmd with an empty body on success, failureType(cmd) on refusal. false means the command is not
// handled here.
bool answerRecorderAccounts(Device &d,
                            int cmd,
                            const std::string &text,
                            std::vector<ConfigMessage> &out)
{
    bool accepted = false;
    switch (cmd) {
    case kLan:
    case kUsers:
    case kCloud: {
        auto it = d.store.find(cmd);
        if (it == d.store.end())
            return false;
        out.push_back(ConfigMessage{cmd, it->second, 0});
        return true;
    }
    case kSetLan:
        accepted = applyLanSet(d, text);
        break;
    case kSetUsers:
        accepted = applyAccountSet(d, text);
        break;
    case kSetCloud:
        accepted = applyCloudSet(d, text);
        break;
    default:
        return false;
    }
    out.push_back(accepted ? ConfigMessage{cmd, "", 0} : ConfigMessage{failureType(cmd), "", 0});
    return true;
}

// Empty when block 3000 is missing or does not parse. Otherwise it copies five attributes into a
// flat RESPONSE_PARAM element.
std::string recorderPlatformInfo(const Device &d)
{
    XmlElement info;
    if (!storedBlock(d, 3000, info))
        return std::string();
    XmlElement flat;
    flat.tag = "RESPONSE_PARAM";
    for (const char *name :
         {"ProductModel", "SoftwareVersion", "SerialNumber", "CloudID", "HardwareVersion"})
        flat.setAttribute(name, info.attribute(name));
    // The build identity follows the version, as the recorder reports it.
    flat.setAttribute("DeviceIdentify",
                      info.attribute("ProductModel") + "_" + info.attribute("SoftwareVersion"));
    return writeXml(flat);
}

} // namespace devsim
