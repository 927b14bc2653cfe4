#include "Xml.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace devsim {

std::string XmlElement::attribute(const std::string &name, const std::string &def) const
{
    for (const auto &a : attributes)
        if (a.first == name)
            return a.second;
    return def;
}

void XmlElement::setAttribute(const std::string &name, const std::string &value)
{
    for (auto &a : attributes)
        if (a.first == name) {
            a.second = value;
            return;
        }
    attributes.emplace_back(name, value);
}

namespace {

void appendUtf8(std::string &out, uint32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

struct Parser
{
    const std::string &s;
    size_t p = 0;

    void skipSpace()
    {
        while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p])))
            ++p;
    }
    bool startsWith(const char *t) const
    {
        return s.compare(p, std::char_traits<char>::length(t), t) == 0;
    }
    // Skips declarations, comments and text up to the next element start.
    bool skipMisc()
    {
        for (;;) {
            while (p < s.size() && s[p] != '<')
                ++p;
            if (p >= s.size())
                return false;
            if (startsWith("<?")) {
                size_t e = s.find("?>", p);
                if (e == std::string::npos)
                    return false;
                p = e + 2;
            } else if (startsWith("<!--")) {
                size_t e = s.find("-->", p);
                if (e == std::string::npos)
                    return false;
                p = e + 3;
            } else {
                return true;
            }
        }
    }
    std::string name()
    {
        size_t b = p;
        while (p < s.size()
               && (std::isalnum(static_cast<unsigned char>(s[p])) || s[p] == '_' || s[p] == '-'
                   || s[p] == ':' || s[p] == '.'))
            ++p;
        return s.substr(b, p - b);
    }
    static std::string unescape(const std::string &v)
    {
        static const std::map<std::string, char> ents{
                {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        std::string out;
        for (size_t i = 0; i < v.size(); ++i) {
            if (v[i] == '&') {
                size_t e = v.find(';', i);
                if (e != std::string::npos) {
                    const std::string name = v.substr(i + 1, e - i - 1);
                    auto it = ents.find(name);
                    if (it != ents.end()) {
                        out += it->second;
                        i = e;
                        continue;
                    }
                    long code = -1;
                    if (name.size() > 1 && name[0] == '#') {
                        char *end = nullptr;
                        const bool hexForm = name[1] == 'x' || name[1] == 'X';
                        code = std::strtol(
                                name.c_str() + (hexForm ? 2 : 1), &end, hexForm ? 16 : 10);
                        if (!end || *end || name.size() < (hexForm ? 3u : 2u))
                            code = -1;
                    }
                    if (code >= 0 && code <= 0x10FFFF) {
                        appendUtf8(out, uint32_t(code));
                        i = e;
                        continue;
                    }
                }
            }
            out += v[i];
        }
        return out;
    }
    bool element(XmlElement &e, int depth)
    {
        if (depth > 32 || p >= s.size() || s[p] != '<')
            return false;
        ++p;
        e.tag = name();
        if (e.tag.empty())
            return false;
        for (;;) {
            skipSpace();
            if (p >= s.size())
                return false;
            if (startsWith("/>")) {
                p += 2;
                return true;
            }
            if (s[p] == '>') {
                ++p;
                break;
            }
            std::string n = name();
            skipSpace();
            if (n.empty() || p >= s.size() || s[p] != '=')
                return false;
            ++p;
            skipSpace();
            if (p >= s.size() || (s[p] != '"' && s[p] != '\''))
                return false;
            char q = s[p++];
            size_t end = s.find(q, p);
            if (end == std::string::npos)
                return false;
            e.attributes.emplace_back(n, unescape(s.substr(p, end - p)));
            p = end + 1;
        }
        for (;;) {
            if (!skipMisc())
                return false;
            if (startsWith("</")) {
                p += 2;
                std::string n = name();
                skipSpace();
                if (n != e.tag || p >= s.size() || s[p] != '>')
                    return false;
                ++p;
                return true;
            }
            XmlElement child;
            if (!element(child, depth + 1))
                return false;
            e.children.push_back(std::move(child));
        }
    }
};

void write(const XmlElement &e, std::string &out, int indent)
{
    out += std::string(size_t(indent) * 2, ' ') + "<" + e.tag;
    for (const auto &a : e.attributes)
        out += " " + a.first + "=\"" + escapeXml(a.second) + "\"";
    if (e.children.empty()) {
        out += "/>\n";
        return;
    }
    out += ">\n";
    for (const auto &c : e.children)
        write(c, out, indent + 1);
    out += std::string(size_t(indent) * 2, ' ') + "</" + e.tag + ">\n";
}

} // namespace

std::string escapeXml(const std::string &text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                out += "&#" + std::to_string(int(c)) + ";";
            else
                out += c;
        }
    }
    return out;
}

bool parseXml(const std::string &text, XmlElement &out)
{
    Parser parser{text};
    if (!parser.skipMisc())
        return false;
    out = XmlElement();
    if (!parser.element(out, 0))
        return false;
    // only comments / whitespace may follow
    for (size_t i = parser.p; i < text.size(); ++i)
        if (!std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '\0')
            return false;
    return true;
}

std::string writeXml(const XmlElement &e)
{
    std::string out;
    write(e, out, 0);
    return out;
}

void mergeXml(XmlElement &base, const XmlElement &update, const std::set<std::string> &replaceWhole)
{
    for (const auto &a : update.attributes)
        base.setAttribute(a.first, a.second);
    std::map<std::string, int> seen;
    for (const auto &c : update.children) {
        int nth = seen[c.tag]++;
        XmlElement *match = nullptr;
        int k = 0;
        for (auto &b : base.children)
            if (b.tag == c.tag && k++ == nth) {
                match = &b;
                break;
            }
        if (!match)
            base.children.push_back(c);
        else if (replaceWhole.count(c.tag))
            *match = c;
        else
            mergeXml(*match, c, replaceWhole);
    }
}

} // namespace devsim
