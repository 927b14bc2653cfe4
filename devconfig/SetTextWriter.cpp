/*
 * Builds element text line by line: open, openClosed, attribute, line and close each add a new
 * Line, while append, endStartTag and endEmpty extend the last one. bareLineFeed marks only the
 * last Line added so far, so it must be called right after the line whose break it changes. text()
 * joins the Lines with the chosen ending. There is no break after the last Line unless
 * finalLineEnd was set. Attribute values go through escape(); names and markup are written
 * unchanged.
 */
#include "devconfig/SetTextWriter.h"

SetTextWriter::SetTextWriter(LineEnd lineEnd, bool finalLineEnd)
    : m_lineEnd(lineEnd)
    , m_finalLineEnd(finalLineEnd)
{}

SetTextWriter &SetTextWriter::open(const char *name)
{
    return line(QByteArray("<") + name);
}

SetTextWriter &SetTextWriter::openClosed(const char *name)
{
    return line(QByteArray("<") + name + '>');
}

SetTextWriter &SetTextWriter::attribute(const char *name, const QByteArray &value)
{
    QByteArray text(name);
    text += "=\"";
    text += escape(value);
    text += '"';
    // Each attribute takes a Line of its own, so the page's layout puts one attribute per line.
    m_lines.push_back(Line{text, false});
    return *this;
}

SetTextWriter &SetTextWriter::attribute(const char *name, const std::string &value)
{
    return attribute(name, QByteArray::fromStdString(value));
}

SetTextWriter &SetTextWriter::attribute(const char *name, const char *value)
{
    // A null value is written as an empty attribute (name="") rather than being left out.
    return attribute(name, QByteArray(value ? value : ""));
}

SetTextWriter &SetTextWriter::attribute(const char *name, const QString &value)
{
    return attribute(name, value.toUtf8());
}

SetTextWriter &SetTextWriter::attribute(const char *name, int value)
{
    return attribute(name, QByteArray::number(value));
}

SetTextWriter &SetTextWriter::endStartTag()
{
    return append(" >");
}

SetTextWriter &SetTextWriter::endEmpty()
{
    return append(" />");
}

SetTextWriter &SetTextWriter::close(const char *name)
{
    return line(QByteArray("</") + name + '>');
}

SetTextWriter &SetTextWriter::line(const char *markup)
{
    m_lines.push_back(Line{QByteArray(markup ? markup : ""), false});
    return *this;
}

SetTextWriter &SetTextWriter::append(const char *markup)
{
    // Appending to an empty writer starts a first Line, so the markup is not lost.
    if (m_lines.isEmpty())
        m_lines.push_back(Line());
    m_lines.back().text += markup;
    return *this;
}

SetTextWriter &SetTextWriter::bareLineFeed()
{
    // On an empty writer there is no Line to mark, and the call does nothing.
    if (!m_lines.isEmpty())
        m_lines.back().bareLineFeed = true;
    return *this;
}

QByteArray SetTextWriter::text() const
{
    const QByteArray ending
            = m_lineEnd == LineEnd::CRLF ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QByteArray out;
    for (int i = 0; i < m_lines.size(); ++i) {
        out += m_lines[i].text;
        // Example: Lines "a" and "b" with CRLF and no final ending give "a\r\nb". With
        // finalLineEnd set they give "a\r\nb\r\n". A Line marked bareLineFeed always ends with
        // "\n".
        if (i + 1 < m_lines.size() || m_finalLineEnd)
            out += m_lines[i].bareLineFeed ? QByteArrayLiteral("\n") : ending;
    }
    return out;
}

QByteArray SetTextWriter::escape(const QByteArray &value)
{
    QByteArray out;
    out.reserve(value.size());
    for (char c : value) {
        // The unsigned copy lets bytes of 0x80 and above, such as UTF-8 sequences, pass unchanged,
        // because only 0x00–0x1F and 0x7F are tested below.
        const auto byte = static_cast<unsigned char>(c);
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
        case '\'':
            out += "&apos;";
            break;
        default:
            // Control bytes become decimal references, so a tab (0x09) is written as "&#9;" and a
            // line feed as "&#10;".
            if (byte < 0x20 || byte == 0x7F)
                out += "&#" + QByteArray::number(byte) + ';';
            else
                out += c;
        }
    }
    return out;
}
