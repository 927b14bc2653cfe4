/*
 * Supports a test crawler that visits the application's pages in each language and collects
 * findings. A Crawl first loads, from the source tree's translation files, the sources each
 * language deliberately leaves as they are. Each visit then grabs the page as a PNG and checks its
 * shown texts for Chinese, odd spellings and untranslated English. It also checks the page's time
 * formats and adds layout faults. Other languages are compared only with English texts already
 * recorded for the same page, so English visits of a page must come first. report writes every
 * finding to a file and returns a capped summary.
 */
#include "CrawlSupport.h"

#include "PageInspector.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QWidget>
#include <QXmlStreamReader>

namespace crawl {

namespace {

// Words every language shows as they are: codecs, protocols and network
// terms, units, video terms, device kinds, the product's name and the
// built-in account name.
const char *const kKeptWords[] = {
        // codecs and containers
        "H264",
        "H265",
        "MJPEG",
        "JPEG",
        "AAC",
        "G711",
        "G711A",
        "G711U",
        "G726",
        "PCM",
        "ADPCM",
        "MPEG4",
        "MP4",
        "AVI",
        "HEVC",
        // network
        "IP",
        "IPv4",
        "IPv6",
        "MAC",
        "DNS",
        "DHCP",
        "NTP",
        "DDNS",
        "PPPoE",
        "PPTP",
        "ADSL",
        "UPnP",
        "RTSP",
        "RTP",
        "HTTP",
        "HTTPS",
        "TCP",
        "UDP",
        "FTP",
        "SMTP",
        "P2P",
        "MTU",
        "SSID",
        "WEP",
        "WPA",
        "WPA2",
        "PSK",
        "WPAPSK",
        "DynDNS",
        "AES",
        "TKIP",
        "WiFi",
        "Wi",
        "Fi",
        "LAN",
        "WAN",
        "URL",
        "ID",
        "QR",
        "ONVIF",
        "GB28181",
        "SIP",
        "ESSID",
        "AP",
        // units
        "kbps",
        "Kbps",
        "Mbps",
        "fps",
        "ms",
        "MB",
        "GB",
        "KB",
        "TB",
        "Hz",
        "dB",
        "px",
        // video
        "CBR",
        "CVBR",
        "VBR",
        "PAL",
        "NTSC",
        "WDR",
        "BLC",
        "HLC",
        "IR",
        "OSD",
        "ROI",
        "CIF",
        "QCIF",
        "VGA",
        "QVGA",
        "HD",
        "FHD",
        "AGC",
        "AE",
        "AWB",
        "DNR",
        // devices and their parts
        "IPC",
        "NVR",
        "DVR",
        "DVS",
        "HDD",
        "SD",
        "USB",
        "HDMI",
        "CVBS",
        "PTZ",
        "CPU",
        "LED",
        // time
        "GMT",
        "UTC",
        "DST",
        // names kept as they are
        "Korvane",
        "admin",
};

// Words and spellings of the devices' documentation that are no English:
// the English translation file gives the English interface its own words.
const char *const kNotEnglish[] = {
        "Overlying",
        "overlying",
        "Netcom",
        "Usable DST",
        "Sync.time",
        "TimeZone",
        "Uplode",
        "Successe",
        "successe",
};

// The set is built anew on each call, so callers keep it in function statics and convert the list
// only once.
QSet<QString> keptWords()
{
    QSet<QString> words;
    for (const char *w : kKeptWords)
        words.insert(QString::fromLatin1(w));
    return words;
}

// Sources that a language's .ts files translate as themselves (a word the
// language shares with English).
QSet<QString> sourcesKept(const QString &folder)
{
    QSet<QString> kept;
    // The folder comes from an environment variable. A missing folder yields no files from the
    // iterator, and a file that cannot be opened is skipped, so the result may be empty.
    const QString dir = qEnvironmentVariable("KORVANE_SOURCE_DIR")
                        + QStringLiteral("/translations/") + folder;
    QDirIterator it(dir, {QStringLiteral("*.ts")}, QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        // Holds the last source read, so each translation is compared with the source of its own
        // message that came just before it.
        QString source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                // A translation marked unfinished does not count as kept, even when its text
                // equals the source.
                const bool unfinished = xml.attributes().value(QLatin1String("type"))
                                        == QLatin1String("unfinished");
                const QString text = xml.readElementText();
                if (!unfinished && text == source)
                    kept.insert(source);
            }
        }
    }
    return kept;
}

// Texts every language shows as they are: the languages, each named in
// itself, and names of services.
bool keptAsItIs(const QString &text)
{
    // Names kept as they are: a dynamic DNS service.
    if (text == QLatin1String("No-IP"))
        return true;
    return text == QString::fromUtf8("简体中文") || text == QLatin1String("English")
           || text == QString::fromUtf8("Türkçe");
}

QString fileSafe(QString text)
{
    // Every run of characters other than letters, digits, underscore, dot and hyphen becomes one
    // underscore. For example, "Device list / Add" gives "Device_list_Add".
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.-]+"));
    return text.replace(unsafe, QStringLiteral("_"));
}

} // namespace

const QVector<Language> &languages()
{
    // Each entry names the language code, the application's .qm file and the base name of Qt's own
    // translation; English has none of Qt's.
    static const QVector<Language> list = {
            {QStringLiteral("en"), QStringLiteral("korvane_en.qm"), QString(), 1},
            {QStringLiteral("zh"),
             QStringLiteral("korvane_zh.qm"),
             QStringLiteral("qtbase_zh_CN"),
             0},
            {QStringLiteral("tr"),
             QStringLiteral("korvane_turkey.qm"),
             QStringLiteral("qtbase_tr"),
             2},
    };
    return list;
}

LanguageScope::LanguageScope(const Language &language)
{
    const QString bin = qEnvironmentVariable("KORVANE_BIN");
    // The .qm files are read from the folder named by an environment variable. A missing file only
    // warns, and since no translator is then installed, the page is crawled with its source texts.
    m_appLoaded = m_app.load(bin + QLatin1Char('/') + language.qm);
    if (m_appLoaded)
        QCoreApplication::installTranslator(&m_app);
    else
        qWarning("no translation %s in %s", qPrintable(language.qm), qPrintable(bin));
    if (!language.qt.isEmpty()) {
        // Qt's own texts come from Qt's installed translations folder, and a failed load there
        // stays silent.
        m_qtLoaded = m_qt.load(language.qt, QLibraryInfo::location(QLibraryInfo::TranslationsPath));
        if (m_qtLoaded)
            QCoreApplication::installTranslator(&m_qt);
    }
}

LanguageScope::~LanguageScope()
{
    // The load flags record which translators were installed, so only those are removed.
    if (m_appLoaded)
        QCoreApplication::removeTranslator(&m_app);
    if (m_qtLoaded)
        QCoreApplication::removeTranslator(&m_qt);
}

bool hasForeignWord(const QString &text)
{
    static const QSet<QString> kept = keptWords();
    static const QRegularExpression word(QStringLiteral("[A-Za-z0-9]+"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString w = it.next().captured(0);
        // Date and time format codes (yyyy, mm, dd, hh, ss) are shown as
        // the device writes them.
        static const QRegularExpression format(QStringLiteral("^(y+|m+|M+|d+|h+|H+|s+)$"));
        // A word counts as foreign unless it has one character, is a kept term, contains a digit,
        // or is a run of one date or time letter. For example, "Save" is foreign, while "H264",
        // "yyyy" and "x" are not.
        if (w.size() < 2 || kept.contains(w)
            || w.contains(QRegularExpression(QStringLiteral("[0-9]")))
            || format.match(w).hasMatch())
            continue;
        return true;
    }
    return false;
}

QString oddText(const QString &text, bool english)
{
    // Kept terms are compared in lower case here, because the glued-token check lowers the whole
    // matched token before looking it up.
    static const QSet<QString> kept = [] {
        QSet<QString> lower;
        for (const QString &w : keptWords())
            lower.insert(w.toLower());
        return lower;
    }();
    // A lower-case word with a number straight after it, as one token.
    static const QRegularExpression glued(
            QStringLiteral("(?<![\\p{L}\\d_])(\\p{Ll}{3,})(\\d+)(?![\\p{L}\\d_])"),
            QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = glued.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!kept.contains(m.captured(0).toLower()))
            return m.captured(0);
    }
    if (!english)
        return QString();
    // Only for English: two lower-case letters end a sentence with no space before the next
    // capital. For example, in "Saved.Please" the whole "Saved.Please" is returned.
    static const QRegularExpression runTogether(
            QStringLiteral("[A-Za-z]*[a-z]{2}[.!?][A-Z][a-z]*"));
    if (const QRegularExpressionMatch m = runTogether.match(text); m.hasMatch())
        return m.captured(0);
    // The listed spellings are matched as substrings, so "TimeZone" is also found inside a longer
    // text, and the first one found is returned.
    for (const char *odd : kNotEnglish) {
        if (text.contains(QLatin1String(odd)))
            return QLatin1String(odd);
    }
    return QString();
}

bool isDeviceTimeFormat(const QString &text)
{
    // Six groups of two to four of the letters y, m, d, h and s, joined by single dashes, slashes,
    // colons or spaces, as in "yyyy-mm-dd hh:mm:ss".
    static const QRegularExpression format(
            QStringLiteral("^[ymdhs]{2,4}(?:[-/: ][ymdhs]{2,4}){5}$"));
    return format.match(text).hasMatch();
}

bool hasChinese(const QString &text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // Covers CJK punctuation, the range 0x3400 to 0x9FFF that holds the common ideographs, and
        // full-width forms; one such code unit is enough.
        if ((u >= 0x3000 && u <= 0x303F) || (u >= 0x3400 && u <= 0x9FFF)
            || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

Crawl::Crawl(const QString &area, const QStringList &data)
    : m_area(area)
    , m_folder(QDir::currentPath())
    , m_data(data.begin(), data.end())
{
    m_kept.insert(QStringLiteral("zh"), sourcesKept(QStringLiteral("zh")));
    // The Turkish files sit in a folder named turkey while the language code is tr, and the map is
    // keyed by code because visit looks it up by code.
    m_kept.insert(QStringLiteral("tr"), sourcesKept(QStringLiteral("turkey")));
}

bool Crawl::isData(const QString &text) const
{
    // A folder the operator chose.
    if (QDir::isAbsolutePath(text) && !text.contains(QLatin1Char(' ')))
        return true;
    for (const QString &d : m_data) {
        if (text.contains(d))
            return true;
    }
    return false;
}

void Crawl::note(const QString &page, const Language &language, const QString &text)
{
    m_findings << QStringLiteral("[%1 %2] %3").arg(page, language.code, text);
}

void Crawl::visit(QWidget *root, const QString &page, const Language &language)
{
    ++m_visits;
    // Pending events run first, so the page is laid out and painted before it is grabbed.
    QCoreApplication::processEvents();
    const QImage shot = root->grab().toImage();
    const QString name
            = QStringLiteral("crawl-%1-%2-%3.png").arg(m_area, fileSafe(page), language.code);
    // A failed picture save becomes a finding rather than stopping the crawl.
    if (!shot.save(QDir(m_folder).filePath(name), "PNG", 80))
        note(page, language, QStringLiteral("picture not saved: %1").arg(name));

    const QList<ShownText> texts = shownTexts(root);
    const bool english = language.code == QLatin1String("en");
    const bool chinese = language.code == QLatin1String("zh");
    QSet<QString> shown;
    for (const ShownText &t : texts) {
        shown.insert(t.text);
        // Chinese visits skip the per-text checks entirely, and texts kept as they are skip them
        // in every language.
        if (chinese || keptAsItIs(t.text))
            continue;
        if (hasChinese(t.text))
            note(page,
                 language,
                 QStringLiteral("%1 \"%2\": Chinese in %3")
                         .arg(t.where,
                              t.text,
                              english ? QStringLiteral("English") : QStringLiteral("Turkish")));
        // An odd spelling is not reported when the text is data, such as a chosen folder.
        if (const QString odd = oddText(t.text, english); !odd.isEmpty() && !isData(t.text))
            note(page,
                 language,
                 QStringLiteral("%1 \"%2\": reads oddly (\"%3\")").arg(t.where, t.text, odd));
    }
    if (english) {
        // English texts are collected per page and merged across visits, forming the reference
        // that later languages are compared with.
        m_english[page].unite(shown);
    } else {
        const QSet<QString> english = m_english.value(page);
        const QSet<QString> kept = m_kept.value(language.code);
        for (const ShownText &t : texts) {
            // A text is untranslated only when it is not marked as data, also appeared on the
            // English page, holds a foreign word, and was not kept on purpose by that language's
            // .ts files. For example, "Save" shown on the Turkish page after the English visit is
            // reported.
            if (!t.data && english.contains(t.text) && hasForeignWord(t.text)
                && !kept.contains(t.text) && !isData(t.text) && !keptAsItIs(t.text))
                note(page,
                     language,
                     QStringLiteral("%1 \"%2\": untranslated").arg(t.where, t.text));
        }
        // A time format the device reads back is shown as it writes it.
        for (const QString &text : english) {
            // An English time format missing from this language's texts means it was translated,
            // and that is reported.
            if (isDeviceTimeFormat(text) && !shown.contains(text))
                note(page,
                     language,
                     QStringLiteral("time format \"%1\" not shown as the devices write it")
                             .arg(text));
        }
    }
    // The layout checks get the same grabbed image, so they judge the page as it was saved.
    for (const QString &fault : layoutFaults(root, shot))
        note(page, language, fault);
}

QString Crawl::report(const QString &name, int limit) const
{
    QFile file(QDir(m_folder).filePath(
            QStringLiteral("crawl-%1-%2-findings.txt").arg(m_area, fileSafe(name))));
    // The file gets every finding, one per line. If it cannot be opened, the summary still names
    // it.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write((m_findings.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    // For example, 25 findings with a limit of 20 give 20 lines followed by "... and 5 more".
    QStringList lines = m_findings.mid(0, limit);
    if (m_findings.size() > limit)
        lines << QStringLiteral("... and %1 more").arg(m_findings.size() - limit);
    return QStringLiteral("%1 findings in %2 visits (all in %3):\n")
                   .arg(m_findings.size())
                   .arg(m_visits)
                   .arg(file.fileName())
           + lines.join(QLatin1Char('\n'));
}

} // namespace crawl
