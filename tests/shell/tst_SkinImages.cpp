// The skin check: every image the client's sources name was painted into the
// program folder by the skin painter, and the images the client reads from
// fixed places have the sizes it draws them at.
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// The client's folders (tests, tools, libraries and the simulator name no
// skin images).
const char *const kClientFolders[] = {"common",
                                      "widgets",
                                      "platform",
                                      "device",
                                      "store",
                                      "media",
                                      "liveview",
                                      "playback",
                                      "playwin",
                                      "devmgmt",
                                      "recording",
                                      "devconfig",
                                      "remotecfg",
                                      "nvrconfig",
                                      "shell",
                                      "forms"};
// The folders under Skin/Default where a bare image name is looked for; a name counts as painted
// if any one of them has it.
const char *const kSkinGroups[] = {"Login", "MainWinodw", "Playback", "PTZ"};

// Every "....png" text of the client's sources.
QSet<QString> imageNamesInSources(const QString &sourceDir)
{
    // Only quoted names made of letters, digits, '_' and '/' and ending in .png are captured:
    // "\"/image/ptz_speed.png\"" yields /image/ptz_speed.png. Names built at run time, or with
    // other characters, are not seen.
    static const QRegularExpression literal(QStringLiteral("\"([A-Za-z0-9_/]+\\.png)\""));
    QSet<QString> names;
    for (const char *folder : kClientFolders) {
        QDirIterator it(sourceDir + QLatin1Char('/') + QLatin1String(folder),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui")},
                        QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // A source file that cannot be opened is skipped without a failure.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = literal.globalMatch(text); match.hasNext();)
                names.insert(match.next().captured(1));
        }
    }
    // "A.png" is the suffix the button styles append to a base name.
    names.remove(QStringLiteral("A.png"));
    // A set, so a name used in many files is checked only once.
    return names;
}

} // namespace

class tst_SkinImages : public QObject
{
    Q_OBJECT

    QString m_bin;

private slots:
    void initTestCase()
    {
        m_bin = qEnvironmentVariable("KORVANE_BIN");
        // One known painted image stands for the whole painter run. If it is absent, the test case
        // stops before the other slots.
        QVERIFY2(QFile::exists(m_bin + "/Skin/Default/MainWinodw/mw_title.png"),
                 "the skin painter has not run (target korvane_skin)");
    }

    void everyNamedImageWasPainted()
    {
        const QSet<QString> names = imageNamesInSources(qEnvironmentVariable("KORVANE_SOURCE_DIR"));
        // The count floor and the known name guard against a scan that finds nothing, e.g. from a
        // wrong KORVANE_SOURCE_DIR, which would leave missing empty and let the test pass.
        QVERIFY(names.size() > 50);
        QVERIFY(names.contains(QStringLiteral("/image/ptz_speed.png")));
        QStringList missing;
        for (const QString &name : names) {
            bool found = false;
            if (name.startsWith(QLatin1Char('/'))) {
                found = QFile::exists(m_bin + name); // a path under the program folder
            } else {
                // A bare name is tried in each skin group; once one matches, || stops further
                // lookups.
                for (const char *group : kSkinGroups)
                    found = found || QFile::exists(m_bin + "/Skin/Default/" + group + '/' + name);
            }
            if (!found)
                missing << name;
        }
        // Sorting keeps the failure message in the same order from run to run.
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    }

    void fixedImagesHaveTheirSizes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("PTZ speed backdrop") << "/image/ptz_speed.png" << QSize(216, 29);
        QTest::newRow("title band") << "/Skin/Default/MainWinodw/mw_title.png" << QSize(1920, 80);
        QTest::newRow("dialog title strip")
                << "/Skin/Default/MainWinodw/drop_title.png" << QSize(600, 27);
    }
    void fixedImagesHaveTheirSizes()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        // A missing or unreadable file gives a null image, which the next check reports by path.
        const QImage image(m_bin + path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), size);
        // Painted, not left transparent.
        const QRgb centre = image.pixel(size.width() / 2, size.height() / 2);
        // Only the centre pixel is sampled: for the 216x29 backdrop that is (108, 14).
        QVERIFY(qAlpha(centre) > 0);
    }
};

QTEST_GUILESS_MAIN(tst_SkinImages)
#include "tst_SkinImages.moc"
