// Pieces the system and media pages share beyond the form kit: reading a
// reply the page parses itself, the guard against saving a combo box that
// shows no item, and the time zones and daylight-saving rules of the clock.
//
// Replies pass the device reply guard (common/DeviceReply.h) and are read as
// UTF-8, the encoding the pages send, so a value the device sent goes back
// unchanged on the next save.
//
// GUI thread only.
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QTime>

class QComboBox;
class QWidget;

// The document element of a reply when its tag is exactly root (else null);
// doc keeps the document alive.
QDomElement systemReplyRoot(QDomDocument &doc, const char *xml, const char *root);

// Replies whose values must go back byte for byte (the account list, which
// every save sends whole): the reply read as UTF-8 where its bytes are UTF-8;
// every other byte (a GBK name from a camera, say) becomes a stand-in
// character U+F780-U+F7FF of its own, as does every byte of a character that
// itself lies in that range. replyTextBytes gives back the bytes a value
// stands for, so two names that differ only in such bytes stay two names.
QString replyTextKeepingBytes(const QByteArray &bytes);
QByteArray replyTextBytes(const QString &text);
// A value read that way as shown to the operator: stand-ins as U+FFFD.
QString shownReplyText(const QString &text);
// A value read that way cut to at most maxBytes of the bytes it stands for,
// not inside a UTF-8 sequence.
QString fitReplyText(const QString &text, int maxBytes);
// systemReplyRoot reading the reply with replyTextKeepingBytes.
QDomElement systemReplyRootKeepingBytes(QDomDocument &doc, const char *xml, const char *root);

// True when the combo box shows an item; otherwise tells the operator which
// field to choose ("Error" / "Please select <field>.") and returns false, so
// no save sends -1.
bool requireComboItem(QWidget *page, QComboBox *combo, const QString &field);

// A whole number typed in an edit, within [minimum, maximum]; false for an
// empty text, other characters or a number out of range.
bool readBoundedNumber(const QString &text, int minimum, int maximum, int &value);

// One row of a time-zone table: the UTC offset in minutes plus 720, and the
// zone's name (translated in the context "QWidget").
struct TimeZoneItem
{
    int value;
    const char *name;
};

// The table the clock page uses: 34 rows with half- and quarter-hour zones,
// 26 whole-hour rows otherwise. count receives the number of rows.
const TimeZoneItem *timeZoneTable(bool halfHour, int *count);
// The row whose value, written as a decimal number, equals text; -1 if none.
int timeZoneIndex(bool halfHour, const QString &text);
// The value of a row; -1 for an index outside the table.
int timeZoneValue(bool halfHour, int index);

// A daylight-saving rule "MmmWwDdThh:mm:ss": month 1-12, week 1-5 (5 the
// last), weekday 0-6 (0 Sunday), time of day. Reading stops at the first
// part missing; a part not read stays -1 (time: invalid). A month, week or
// weekday number outside its items is -1 too (a weekday that is no digit
// reads as Sunday); the parts keep the characters they were read from, so
// a part that matches no item can go back unchanged.
struct DstRule
{
    int monthIndex = -1;   // 0-11
    int weekIndex = -1;    // 0-4
    int weekdayIndex = -1; // 0-6
    QTime time;
    QString month, week, weekday; // as they came; empty when not read
};
DstRule parseDstRule(const QString &text);
QString dstRuleText(int monthIndex, int weekIndex, int weekdayIndex, const QTime &time);
// The same, a part whose index is -1 written as `kept` gave it.
QString dstRuleText(
        int monthIndex, int weekIndex, int weekdayIndex, const QTime &time, const DstRule &kept);
// Delta in minutes -> offset index 0-3 ("30 minutes" ... "120 minutes"),
// -1 when no item fits; index -> minutes (30 when no item is selected).
int dstOffsetIndex(const QString &delta);
int dstDeltaMinutes(int offsetIndex);

// "h:m:s" -> "hh:mm:ss" (each part read as a number, 0 when not one); a text
// with fewer than two ":" stays as it is.
void normalizeTime(QString &text);
