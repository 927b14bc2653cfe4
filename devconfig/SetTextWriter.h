// The one writer of the set texts that the configuration pages send: bare
// XML elements without declaration or envelope, laid out line by line as
// each page's layout gives it. The line ending (LF or CR LF) and whether the
// text ends with one are parameters; a single break may be marked as a bare
// LF (texts that end an element with LF "/>" while the rest use CR LF).
// Every attribute value is escaped: & < > " ' and control characters become
// entities, so no value can add attributes or elements to the text. Element
// names and markup lines are written as given (they are the page's own).
//
// Example (LF, no final line ending):
//   SetTextWriter w;
//   w.open("LANConfig").attribute("MacAddress", mac).attribute("DHCP", "0").line("/>");
//   -> "<LANConfig\nMacAddress=\"..\"\nDHCP=\"0\"\n/>"
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <string>

class SetTextWriter
{
public:
    enum class LineEnd { LF, CRLF };

    explicit SetTextWriter(LineEnd lineEnd = LineEnd::LF, bool finalLineEnd = false);

    // "<name" on a new line; attribute lines follow.
    SetTextWriter &open(const char *name);
    // "<name>" on a new line: a start tag without attributes.
    SetTextWriter &openClosed(const char *name);
    // name="value" on a new line, the value escaped.
    SetTextWriter &attribute(const char *name, const QByteArray &value);
    SetTextWriter &attribute(const char *name, const std::string &value);
    SetTextWriter &attribute(const char *name, const char *value);
    SetTextWriter &attribute(const char *name, const QString &value); // sent as UTF-8
    SetTextWriter &attribute(const char *name, int value);
    // Ends the current line with " >" (children follow) or " />" (none).
    SetTextWriter &endStartTag();
    SetTextWriter &endEmpty();
    // "</name>" on a new line.
    SetTextWriter &close(const char *name);
    // Markup as it stands on a new line: "/>", ">", "/></MediaStreamConfig>",
    // or "" for an empty line.
    SetTextWriter &line(const char *markup);
    // Markup added to the end of the current line.
    SetTextWriter &append(const char *markup);
    // The break after the current line is a bare LF whatever the line ending.
    SetTextWriter &bareLineFeed();

    QByteArray text() const;
    bool isEmpty() const { return m_lines.isEmpty(); }

    // The escaped form of one value.
    static QByteArray escape(const QByteArray &value);

private:
    struct Line
    {
        QByteArray text;
        bool bareLineFeed = false;
    };
    QVector<Line> m_lines;
    LineEnd m_lineEnd = LineEnd::LF;
    bool m_finalLineEnd = false;
};
