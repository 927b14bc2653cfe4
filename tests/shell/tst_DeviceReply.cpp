// The device reply guard (what it counts, what it passes over, what it
// refuses), the QtXml door behind it, and device texts cut to their field.
#include "common/DeviceReply.h"
#include "common/FixedText.h"

#include <QDomDocument>
#include <QtTest>

namespace {

// Joins count copies of piece. A count of 0 gives an empty array.
QByteArray repeated(const char *piece, int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

// depth levels of <a>, closed again.
QByteArray nested(int depth)
{
    // For example, nested(2) gives "<a><a></a></a>", which reaches depth 2.
    return repeated("<a>", depth) + repeated("</a>", depth);
}

// One element with count distinct attributes. For example, attributes(2) gives <a b0="" b1=""/>.
QByteArray attributes(int count)
{
    QByteArray out("<a");
    for (int i = 0; i < count; ++i)
        out += " b" + QByteArray::number(i) + "=\"\"";
    return out + "/>";
}

// Default limits. Every boundary row below is computed from these, so the rows follow any change
// to the defaults.
const DeviceReplyLimits kLimits{};

} // namespace

// Registers the enum with the meta-type system so that addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(DeviceReplyFault)

class tst_DeviceReply : public QObject
{
    Q_OBJECT

private slots:
    // Most cases come in pairs: one text exactly at a limit and one a step past it.
    void guard_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<DeviceReplyFault>("fault");
        const auto none = DeviceReplyFault::None;
        const auto deep = DeviceReplyFault::TooDeep;
        QTest::newRow("a reply") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                               "<A B=\"1\"><C D='2'/><E>text</E></A>\r\n")
                                 << none;
        QTest::newRow("empty") << QByteArray() << none;
        QTest::newRow("as deep as the limit") << nested(kLimits.maxDepth) << none;
        QTest::newRow("a level deeper") << nested(kLimits.maxDepth + 1) << deep;
        QTest::newRow("30,000 levels") << nested(30000) << deep;
        // maxDepth-1 open elements plus one self-closing element reach exactly maxDepth. Elements
        // left unclosed are not a fault, and neither is the text cut inside a tag at the end of
        // the list.
        QTest::newRow("a self-closing element at the limit")
                << repeated("<a>", kLimits.maxDepth - 1) + "<b x=\"1\" />" << none;
        QTest::newRow("siblings do not nest")
                << "<r>" + repeated("<a></a><b/>", 100) + "</r>" << none;
        // Stray end tags do not push the depth below zero. The later nest of maxDepth+1 still
        // counts in full.
        QTest::newRow("end tags with nothing open close nothing")
                << repeated("</a>", 50) + nested(kLimits.maxDepth + 1) << deep;
        QTest::newRow("elements inside a comment are not counted")
                << "<r><!-- " + nested(40) + " --></r>" << none;
        QTest::newRow("end tags inside a comment close nothing")
                << "<!-- " + repeated("</a>", 50) + " -->" + nested(kLimits.maxDepth + 1) << deep;
        // The 50 end tags inside CDATA close nothing. <r> plus nested(maxDepth) then reaches
        // maxDepth+1.
        QTest::newRow("end tags inside a CDATA section close nothing")
                << "<r><![CDATA[" + repeated("</a>", 50) + "]]>" + nested(kLimits.maxDepth) + "</r>"
                << deep;
        QTest::newRow("elements inside a quoted value are not counted")
                << "<r v=\"" + repeated("<a>", 40) + "\" w='>'/>" << none;
        // Quotes only matter inside tags. Here <r> plus maxDepth levels gives maxDepth+1.
        QTest::newRow("a quote inside text opens nothing")
                << "<r>\"" + nested(kLimits.maxDepth) + "\"</r>" << deep;
        // The first row's <?xml ...?> header passes, but this processing instruction is refused as
        // Declaration. The end tags after it make no difference.
        QTest::newRow("a declaration with a '>' inside")
                << "<?pi a>" + repeated("</a>", 50) + "?>" + nested(10)
                << DeviceReplyFault::Declaration;
        QTest::newRow("a document type")
                << QByteArray("<!DOCTYPE r><r/>") << DeviceReplyFault::Declaration;
        // The DOCTYPE refuses the reply before any entity could expand into nested elements.
        QTest::newRow("elements nested through entities")
                << QByteArray("<!DOCTYPE r [<!ENTITY e \"<a><a><a><a></a></a></a></a>\">"
                              "<!ENTITY f \"<b>&e;&e;</b>\">]><r>&f;</r>")
                << DeviceReplyFault::Declaration;
        // `<r v="` is 6 bytes and `"/>` is 3. With maxBytes-9 bytes of x, the text is exactly
        // maxBytes long. The next row adds one byte.
        QTest::newRow("as large as the limit")
                << "<r v=\"" + QByteArray(kLimits.maxBytes - 9, 'x') + "\"/>" << none;
        QTest::newRow("a byte larger") << "<r v=\"" + QByteArray(kLimits.maxBytes - 8, 'x') + "\"/>"
                                       << DeviceReplyFault::TooLarge;
        // <r> plus maxElements-1 empty <e/> elements gives exactly maxElements elements.
        QTest::newRow("as many elements as the limit")
                << "<r>" + repeated("<e/>", kLimits.maxElements - 1) + "</r>" << none;
        QTest::newRow("one element more") << "<r>" + repeated("<e/>", kLimits.maxElements) + "</r>"
                                          << DeviceReplyFault::TooManyElements;
        QTest::newRow("as many attributes as the limit")
                << attributes(kLimits.maxAttributes) << none;
        QTest::newRow("one attribute more")
                << attributes(kLimits.maxAttributes + 1) << DeviceReplyFault::TooManyAttributes;
        // A value holding 1000 '=' signs still counts as one attribute.
        QTest::newRow("'=' inside values are no attributes")
                << "<a b=\"" + repeated("=", 1000) + "\"/>" << none;
        QTest::newRow("cut inside a tag") << QByteArray("<r><a b=\"1") << none;
    }
    void guard()
    {
        QFETCH(QByteArray, text);
        QFETCH(DeviceReplyFault, fault);
        // The faults are compared as their texts, so a failing row prints readable names rather
        // than bare enum values.
        const DeviceReplyFault got = checkDeviceReply(text.constData(), size_t(text.size()));
        QCOMPARE(QByteArray(deviceReplyFaultText(got)), QByteArray(deviceReplyFaultText(fault)));
    }

    // guardDeviceReply hands back its input pointer for a plain reply. It steps 3 bytes past a
    // byte-order mark, and returns null for null or refused input.
    void guardedText()
    {
        const char *plain = "<r/>";
        QCOMPARE(guardDeviceReply(plain), plain);
        const char *marked = "\xEF\xBB\xBF<r/>";
        QCOMPARE(guardDeviceReply(marked), marked + 3);
        QCOMPARE(guardDeviceReply(nullptr), nullptr);
        QCOMPARE(guardDeviceReply(nested(30000).constData()), nullptr);
        // A reply of megabytes is measured no further than past the limit.
        const QByteArray huge = "<r v=\"" + QByteArray(8 << 20, 'x') + "\"/>";
        QCOMPARE(guardDeviceReply(huge.constData()), nullptr);
    }

    // The QtXml door: refused replies leave nothing to read, texts come cut.
    void parse_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("valueLength");
        // 500,000 bytes, well above kDeviceTextChars.
        const QByteArray longValue(500 * 1000, 'v');
        QTest::newRow("a reply") << QByteArray("<R V=\"abc\"/>") << true << 3;
        QTest::newRow("with a byte-order mark")
                << QByteArray("\xEF\xBB\xBF<R V=\"abc\"/>") << true << 3;
        QTest::newRow("30,000 levels") << "<R V=\"abc\">" + nested(30000) + "</R>" << false << 0;
        // The maxBytes spaces alone already fill the limit, so the markup around them pushes the
        // reply past it.
        QTest::newRow("past the size limit")
                << "<R V=\"abc\"/><!--" + QByteArray(kLimits.maxBytes, ' ') + "-->" << false << 0;
        QTest::newRow("a value of 8 MB")
                << "<R V=\"" + QByteArray(8 << 20, 'v') + "\"/>" << false << 0;
        // This row is read, while the 8 MiB row (8<<20 = 8,388,608 bytes) is refused. So maxBytes
        // lies between the two, and the kept value is cut to kDeviceTextChars.
        QTest::newRow("a value of 500 KB")
                << "<R V=\"" + longValue + "\"/>" << true << kDeviceTextChars;
        QTest::newRow("a value as long as the cut")
                << "<R V=\"" + QByteArray(kDeviceTextChars, 'v') + "\"/>" << true
                << kDeviceTextChars;
    }
    void parse()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, read);
        QFETCH(int, valueLength);
        // Each row runs with both decoders. Whether a reply is refused does not depend on how its
        // bytes are decoded.
        for (ReplyDecoder decode : {replyAsUtf8, replyAsLatin1}) {
            QDomDocument doc;
            QCOMPARE(parseDeviceReply(&doc, text.constData(), decode), read);
            if (!read) {
                // A refused reply leaves the document without a root element.
                QVERIFY(doc.documentElement().isNull());
                continue;
            }
            QCOMPARE(doc.documentElement().tagName(), QStringLiteral("R"));
            QCOMPARE(doc.documentElement().attribute(QStringLiteral("V")).size(), valueLength);
        }
    }

    // An attribute, a nested attribute, element text and CDATA are all longer than
    // kDeviceTextChars. With the default texts, each comes back cut to exactly that length.
    // ReplyTexts::Whole keeps the full 20000.
    void textsCutOrWhole()
    {
        const QByteArray text = "<R V=\"" + QByteArray(20000, 'v') + "\"><C W=\""
                                + QByteArray(9000, 'w') + "\">" + QByteArray(7000, 't')
                                + "</C><![CDATA[" + QByteArray(5000, 'd') + "]]></R>";
        QDomDocument cut;
        QVERIFY(parseDeviceReply(&cut, text.constData(), replyAsUtf8));
        const QDomElement c = cut.documentElement().firstChildElement();
        QCOMPARE(cut.documentElement().attribute("V").size(), kDeviceTextChars);
        QCOMPARE(c.attribute("W").size(), kDeviceTextChars);
        QCOMPARE(c.text().size(), kDeviceTextChars);
        QCOMPARE(cut.documentElement().lastChild().toCDATASection().data().size(),
                 kDeviceTextChars);
        QDomDocument whole;
        QVERIFY(parseDeviceReply(&whole, text.constData(), replyAsUtf8, ReplyTexts::Whole));
        QCOMPARE(whole.documentElement().attribute("V").size(), 20000);
        // A cut never leaves half a character behind.
        const QString pairs = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(kDeviceTextChars);
        QDomDocument emoji;
        QVERIFY(parseDeviceReply(
                &emoji, ("<R V=\"x" + pairs.toUtf8() + "\"/>").constData(), replyAsUtf8));
        const QString value = emoji.documentElement().attribute("V");
        QCOMPARE(value.size(), kDeviceTextChars - 1);
        QVERIFY(value.at(value.size() - 1).isLowSurrogate());
    }

    // fitUtf8 keeps at most maxBytes bytes and backs off to the start of a UTF-8 character when
    // the cut would split one.
    void utf8Cut_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<QByteArray>("cut");
        QTest::newRow("fits") << QByteArray("abc") << 3 << QByteArray("abc");
        QTest::newRow("ascii") << QByteArray("abcdef") << 4 << QByteArray("abcd");
        QTest::newRow("before a two-byte character")
                << QByteArray("ab\xC3\xA4") << 3 << QByteArray("ab");
        QTest::newRow("inside a three-byte character")
                << QByteArray("a\xE4\xB8\xAD") << 3 << QByteArray("a");
        QTest::newRow("after a three-byte character") << QByteArray("\xE4\xB8\xAD"
                                                                    "b")
                                                      << 3 << QByteArray("\xE4\xB8\xAD");
        QTest::newRow("inside a four-byte character")
                << QByteArray("\xF0\x9F\x98\x80\xF0\x9F\x98\x80") << 7
                << QByteArray("\xF0\x9F\x98\x80");
        // Bytes that do not form UTF-8 are kept up to exactly maxBytes.
        QTest::newRow("bytes that are not UTF-8 are cut anywhere")
                << QByteArray("\xB0\xA1\xB0\xA2\xB0\xA3") << 3 << QByteArray("\xB0\xA1\xB0");
        QTest::newRow("nothing") << QByteArray("\xE4\xB8\xAD") << 0 << QByteArray();
    }
    void utf8Cut()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, maxBytes);
        QFETCH(QByteArray, cut);
        QCOMPARE(fitUtf8(text, maxBytes), cut);
        // The std::string overload must give the same bytes as the QByteArray one.
        QCOMPARE(QByteArray::fromStdString(fitUtf8(text.toStdString(), size_t(maxBytes))), cut);
    }
};

QTEST_GUILESS_MAIN(tst_DeviceReply)
#include "tst_DeviceReply.moc"
