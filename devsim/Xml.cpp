#include "Xml.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <map>

namespace devsim {

namespace {

// Deepest element nesting a request may carry (the root is level 1).
constexpr int kMaxDepth = 33;

QString qs(const std::string &s)
{
    return QString::fromStdString(s);
}

void write(QXmlStreamWriter &w, const XmlElement &e)
{
    w.writeStartElement(qs(e.tag));
    for (const auto &a : e.attributes)
        w.writeAttribute(qs(a.first), qs(a.second));
    for (const auto &c : e.children)
        write(w, c);
    w.writeEndElement();
}

} // namespace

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

// The stream writer's attribute escaping: markup characters and line breaks
// and tabs as references, which also reads back unchanged in element text.
std::string escapeXml(const std::string &text)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeEmptyElement(QStringLiteral("a"));
    w.writeAttribute(QStringLiteral("v"), qs(text));
    w.writeEndDocument();
    // out: <a v="..."/>
    const int begin = out.indexOf('"') + 1;
    const int end = out.lastIndexOf('"');
    return begin > 0 && end >= begin ? out.mid(begin, end - begin).toStdString() : std::string();
}

bool parseXml(const std::string &text, XmlElement &out)
{
    // Whatever comes before the first tag, and the whitespace or NULs a
    // sender leaves after the document, are not part of it.
    const size_t first = text.find('<');
    if (first == std::string::npos)
        return false;
    size_t last = text.size();
    while (last > first && (text[last - 1] == '\0' || QChar::isSpace(uchar(text[last - 1]))))
        --last;
    QXmlStreamReader r(QByteArray::fromRawData(text.data() + first, int(last - first)));
    r.setNamespaceProcessing(false);

    XmlElement root;
    std::vector<XmlElement *> open; // the element being read and its ancestors
    bool done = false;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (done || int(open.size()) >= kMaxDepth)
                return false;
            XmlElement *e = &root;
            if (!open.empty()) {
                open.back()->children.emplace_back();
                e = &open.back()->children.back();
            }
            e->tag = r.qualifiedName().toString().toStdString();
            for (const QXmlStreamAttribute &a : r.attributes())
                e->attributes.emplace_back(a.qualifiedName().toString().toStdString(),
                                           a.value().toString().toStdString());
            open.push_back(e);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            done = open.empty();
            break;
        case QXmlStreamReader::DTD: // no entity definitions from a peer
        case QXmlStreamReader::EntityReference:
            return false;
        default: // declaration, comments, processing instructions, text
            break;
        }
    }
    if (r.hasError() || !done)
        return false;
    out = std::move(root);
    return true;
}

std::string writeXml(const XmlElement &e)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    write(w, e);
    w.writeEndDocument();
    // The formatter starts every element on a new line, the root too.
    if (out.startsWith('\n'))
        out.remove(0, 1);
    return out.toStdString();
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
