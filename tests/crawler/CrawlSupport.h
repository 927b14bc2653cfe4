// The crawl's languages and its record: each page is looked at in English
// first and then in Chinese and Turkish; a text the other languages still
// show as in English (a word that is not a device term) is untranslated, a
// Chinese character or mark in English or Turkish is a missing word, odd
// words (oddText) are findings, a device's time format must read as the
// devices write it in every language, and every layout fault of the page
// (PageInspector.h) is a finding. A picture of every page
// in every language is saved in the test's working folder as
// crawl-<area>-<page>-<language>.png.
#pragma once

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QVector>

class QWidget;

namespace crawl {

struct Language
{
    QString code;    // en, zh, tr: in picture names and findings
    QString qm;      // the client's translation in the program folder
    QString qt;      // Qt's own texts ("" for none)
    int setting = 0; // the client's language setting
};

// English, Chinese, Turkish: English first, the others are held against it.
const QVector<Language> &languages();

// The client's and Qt's translations of a language installed while it
// lives.
class LanguageScope
{
public:
    explicit LanguageScope(const Language &language);
    ~LanguageScope();
    LanguageScope(const LanguageScope &) = delete;
    LanguageScope &operator=(const LanguageScope &) = delete;

private:
    QTranslator m_app;
    QTranslator m_qt;
    bool m_appLoaded = false;
    bool m_qtLoaded = false;
};

// True when the text holds a Latin word that is no device term, unit or
// name kept as it is.
bool hasForeignWord(const QString &text);
// True when the text holds a Chinese character or punctuation mark.
bool hasChinese(const QString &text);
// What reads oddly in a text of a language written in Latin letters: a word
// run into a number ("file12(s)"), and in English also sentences run
// together ("minutes.Do") and words of the devices' documentation that are
// no English ("Overlying", "Netcom", "Sync.time"); empty when nothing does.
QString oddText(const QString &text, bool english);
// True when the text is a date and time format as the devices write it
// ("yyyy-mm-dd hh:mm:ss"): shown so in every language.
bool isDeviceTimeFormat(const QString &text);

class Crawl
{
public:
    // area: the first part of the pictures' names; data: texts that come
    // from the devices (names, serial numbers, models), never translated.
    explicit Crawl(const QString &area, const QStringList &data = QStringList());

    // Looks at the page under root (shown and laid out) in the language
    // installed now and saves its picture.
    void visit(QWidget *root, const QString &page, const Language &language);
    // A finding of the caller's own (a page that did not open).
    void note(const QString &page, const Language &language, const QString &text);

    QStringList findings() const { return m_findings; }
    int visits() const { return m_visits; }
    // The findings as one message, at most `limit` lines; all of them are
    // written to crawl-<area>-<name>-findings.txt beside the pictures.
    QString report(const QString &name, int limit = 30) const;

private:
    bool isData(const QString &text) const;

    QString m_area;
    // The working folder when the crawl began: pictures and findings stay
    // there when a window changes the working folder.
    QString m_folder;
    QSet<QString> m_data;
    QHash<QString, QSet<QString>> m_english; // page -> texts it shows in English
    QHash<QString, QSet<QString>> m_kept;    // language -> sources translated as themselves
    QStringList m_findings;
    int m_visits = 0;
};

} // namespace crawl
