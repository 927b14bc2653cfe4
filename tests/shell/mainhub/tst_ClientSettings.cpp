// The client settings pages: defaults on a first start, the language stored
// and installed at the next start, the folders stored, every save changing
// only its own columns of the settings row.
#include "common/AppSettings.h"
#include "common/Globals.h"
#include "common/KorvaneEvent.h"
#include "playback/Global.h"
#include "shell/CSysBasicConfig.h"
#include "shell/CSysPathConfig.h"
#include "shell/CSystemConfig.h"
#include "shell/MainWindow.h"
#include "store/CmsDb.h"
#include "store/SQLiteDatabase.h"
#include "store/SQLiteRecordset.h"
#include "store/StoreSettings.h"
#include "ui_CSysBasicConfig.h"
#include "ui_CSysPathConfig.h"
#include "widgets/QNvrWebMessageBox.h"
#include "widgets/QSysConfigLabel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

class tst_ClientSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // A program folder of its own with the translations, its database open.
    void freshProgramFolder()
    {
        // Replacing the pointer deletes the previous test's folder, because a QTemporaryDir
        // removes its folder when it is destroyed, so every test starts in a new, empty folder.
        m_dir = std::make_unique<QTemporaryDir>();
        // KORVANE_BIN names the folder holding the built translation files; QFile::copy of a file
        // that is not there just fails, and languageInstalledAtNextStart then skips.
        const QString bin = qEnvironmentVariable("KORVANE_BIN");
        for (const char *qm : {"korvane_zh.qm", "korvane_turkey.qm", "korvane_en.qm"})
            QFile::copy(bin + "/" + qm, m_dir->path() + "/" + qm);
        // Both the program folder and the user configuration folder point into the temporary
        // folder, so anything the code under test stores stays inside it and goes with it.
        qputenv("KORVANE_APP_DIR", m_dir->path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_dir->path() + "/config").toUtf8());
        // The global is set as well as the environment variable; the default folders checked in
        // the tests are all paths under m_dir.
        g_appDir = m_dir->path();
        // A QCOMPARE failing here returns only from this helper, but the failure is still recorded
        // against the test that init was preparing.
        QCOMPARE(cms_db_open((m_dir->path() + "/Korvane.db").toUtf8().constData(), 1), 0);
    }
    static QString messageText(QNvrWebMessageBox *box)
    {
        // If the text label is not a QLabel the text comes back empty, so the comparison fails
        // instead of dereferencing a null pointer.
        auto *label = qobject_cast<QLabel *>(box->textLabel());
        return label ? label->text() : QString();
    }
    static SysConfigRecord storedRow(int *result = nullptr)
    {
        // Zero-initialised, so a field the load leaves alone compares as zero rather than as
        // leftover stack data.
        SysConfigRecord row{};
        // The tests read the result code as follows: 0 when the row loads, -1 when nothing has
        // been saved yet, -2 when the second half of the row is missing.
        const int ret = cms_db_loadSysConfig("admin", &row);
        if (result)
            *result = ret;
        return row;
    }

private slots:
    // Runs before every test function, so each one gets its own folder and a freshly opened
    // database.
    void init() { freshProgramFolder(); }

    void firstStartShowsDefaultFolders()
    {
        CSystemConfig page;
        page.resize(1000, 600);
        // The pages are laid out before a page is shown; the resize gives them a real size first.
        page.layoutPages();
        page.showPage(CSystemConfig::PathEntry);
        auto *form = page.pathPage()->form();
        QCOMPARE(form->m_ManualRecordlineEdit->text(), m_dir->path() + "/video");
        QCOMPARE(form->m_ScreenShotlineEdit->text(), m_dir->path() + "/picture");
        QCOMPARE(form->m_RecordBackuplineEdit->text(), m_dir->path() + "/record");
        // On a first start the manual record folder is shown but cannot be edited.
        QVERIFY(!form->m_ManualRecordlineEdit->isEnabled());
        int result = 0;
        // Only the return code is wanted here; the loaded row is thrown away.
        storedRow(&result);
        QCOMPARE(result, -1); // nothing stored until a save
    }

    void languageInstalledAtNextStart_data()
    {
        // The combo index 0 is Chinese, 1 English and 2 Turkish, the order checked by the names
        // list below.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("changeUser");
        QTest::addColumn<QString>("cancel");     // a Qt standard button
        QTest::addColumn<QString>("uploadFile"); // a source the English file corrects
        // Turkish expects Turkish words for the menu text, for Qt's own Cancel button and for the
        // misspelt upload source.
        QTest::newRow("Turkish") << 2 << QString::fromUtf8("Kullanıcı değiştir")
                                 << QString::fromUtf8("İptal")
                                 << QString::fromUtf8("Yüklenecek Dosya");
        QTest::newRow("English") << 1 << QString("Change user") << QString("Cancel")
                                 << QString("Upload File");
    }
    void languageInstalledAtNextStart()
    {
        QFETCH(int, language);
        QFETCH(QString, changeUser);
        QFETCH(QString, cancel);
        QFETCH(QString, uploadFile);
        // The Turkish file stands for all three: if it was not copied, the translations were not
        // built.
        if (!QFile::exists(m_dir->path() + "/korvane_turkey.qm"))
            QSKIP("translations not built (KORVANE_BIN)");
        {
            // This window is destroyed at the closing brace before the second one is built, so the
            // second reads the stored row the way a fresh start would.
            MainWindow window;
            window.initWindow(LoginType::Platform); // no first-run search
            CSysBasicConfig *basic = window.settingsPage()->basicPage();
            // Each language is named in itself, whatever the language shown.
            QStringList names;
            for (int i = 0; i < basic->form()->m_cbxLanguage->count(); ++i)
                names << basic->form()->m_cbxLanguage->itemText(i);
            QCOMPARE(names,
                     (QStringList{QString::fromUtf8("简体中文"),
                                  QStringLiteral("English"),
                                  QString::fromUtf8("Türkçe")}));
            basic->form()->m_cbxLanguage->setCurrentIndex(language);
            // A real click on the save button drives the page's own save path rather than calling
            // it directly.
            QTest::mouseClick(basic->form()->m_btnSave, Qt::LeftButton);
            // The first start runs in the default language, Chinese, this text included.
            QCOMPARE(messageText(basic->messageBox()), QString::fromUtf8("保存成功"));
            // The stored language is the combo index itself, 2 for Turkish and 1 for English.
            QCOMPARE(storedRow().language, language);
        }
        MainWindow restarted;
        // 0 means the window found and loaded the row saved by the first window.
        QCOMPARE(restarted.settingsResult(), 0);
        // English too has a file: the English words of misspelt sources.
        QVERIFY(!restarted.translator().isEmpty());
        QCOMPARE(QCoreApplication::translate("MainWindow", "Change user"), changeUser);
        QCOMPARE(QCoreApplication::translate("BatchOperationDlg", "Uplode File"), uploadFile);
        // Qt's own texts (the buttons of an input box, the folder dialog) follow.
        QCOMPARE(restarted.qtTranslator().isEmpty(), language == 1);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
        // Both translators belong to the window; they are taken out of the application before it
        // is destroyed so the next data row starts with none installed. The accessors return const
        // references, hence the const_cast.
        QCoreApplication::removeTranslator(const_cast<QTranslator *>(&restarted.translator()));
        QCoreApplication::removeTranslator(const_cast<QTranslator *>(&restarted.qtTranslator()));
    }

    // Sources kept as their devices' documentation writes them get English
    // words of their own in the English file.
    void englishWordsOfKeptSources_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("english");
        QTest::newRow("week of the month") << "QSysCnfTimeSetting"
                                           << "Finally"
                                           << "Last";
        QTest::newRow("lower corner") << "QSysCnfPreviewSetting"
                                      << "Right-Bott"
                                      << "Right-Bottom";
        QTest::newRow("no overlay") << "QSysCnfPreviewSetting"
                                    << "No overlying"
                                    << "No overlay";
        QTest::newRow("search button") << "DeviceManageWidget"
                                       << "Start SearchDev"
                                       << "Start Searching";
        QTest::newRow("duplicate add (page)") << "DeviceManageWidget"
                                              << "The device has been added"
                                              << "This device is already in the list";
        QTest::newRow("duplicate add (dialog)") << "AddClientDevDlg"
                                                << "The device has been added!"
                                                << "This device is already in the list";
    }
    void englishWordsOfKeptSources()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, english);
        // Loaded straight from the copied file, with no window involved, so only the file's
        // contents are tested.
        QTranslator translator;
        QVERIFY(translator.load(m_dir->path() + "/korvane_en.qm"));
        // QTranslator::translate takes the context and source as C strings; the context is plain
        // ASCII and the source is passed as UTF-8.
        QCOMPARE(translator.translate(context.toLatin1().constData(), source.toUtf8().constData()),
                 english);
    }

    void foldersStoredPerColumn()
    {
        CSystemConfig page;
        page.resize(1000, 600);
        page.layoutPages();
        // Another writer stores the row after the page was built.
        SysConfigRecord other{};
        other.auto_run = 1;
        other.language = 2;
        QCOMPARE(cms_db_saveSysConfig("admin", &other), 0);

        page.showPage(CSystemConfig::PathEntry);
        auto *form = page.pathPage()->form();
        // The playback side creates the folders it is given: ours only.
        const QString base = m_dir->path() + "/data";
        form->m_ManualRecordlineEdit->setText(base + "/rec");
        form->m_ScreenShotlineEdit->setText(base + "/pic");
        form->m_RecordBackuplineEdit->setText(base + "/back");
        QTest::mouseClick(form->m_SaveBtn, Qt::LeftButton);
        QCOMPARE(messageText(page.pathPage()->messageBox()), QString("Save successfully"));

        const SysConfigRecord row = storedRow();
        QCOMPARE(QString::fromUtf8(row.record_path), base + "/rec");
        QCOMPARE(QString::fromUtf8(row.snapshot_path), base + "/pic");
        QCOMPARE(QString::fromUtf8(row.replay_backup_path), base + "/back");
        // auto_run 1 and language 2 come from the other writer, showing that the path save changed
        // only the three folder columns.
        QCOMPARE(row.auto_run, 1);
        QCOMPARE(row.language, 2);
        PathConfig paths{};
        // The page's copy carries the new folders and the language the other writer stored.
        page.copyPathConfig(&paths);
        QCOMPARE(QString::fromUtf8(paths.snapshot_path), base + "/pic");
        QCOMPARE(paths.language, 2);

        // The language save keeps the folders.
        page.showPage(CSystemConfig::BasicEntry);
        // Index 1 is English; this save must leave the folders stored just above untouched.
        page.basicPage()->form()->m_cbxLanguage->setCurrentIndex(1);
        QTest::mouseClick(page.basicPage()->form()->m_btnSave, Qt::LeftButton);
        QCOMPARE(storedRow().language, 1);
        // Each storedRow call loads the row again from the database.
        QCOMPARE(QString::fromUtf8(storedRow().record_path), base + "/rec");
    }

    void emptyFolderIsRefused()
    {
        CSystemConfig page;
        page.layoutPages();
        page.showPage(CSystemConfig::PathEntry);
        // Only the screenshot folder is emptied; one empty field is enough for the whole save to
        // be refused.
        page.pathPage()->form()->m_ScreenShotlineEdit->clear();
        QTest::mouseClick(page.pathPage()->form()->m_SaveBtn, Qt::LeftButton);
        QCOMPARE(messageText(page.pathPage()->messageBox()),
                 QString("The path address can not be empty"));
        int result = 0;
        storedRow(&result);
        // -1 means no row was written, so the refused save stored nothing, not even the other two
        // folders.
        QCOMPARE(result, -1);
    }

    void hoverSwitchesPagesAndLayoutReturnsToBasic()
    {
        CSystemConfig page;
        page.resize(1000, 600);
        page.layoutPages();
        page.show();
        QVERIFY(page.basicPage()->isVisible());
        // Posted and then delivered at once with sendPostedEvents, so the page has handled the
        // hover before the visibility checks; the event carries the entry to switch to.
        QCoreApplication::postEvent(
                &page, new KorvaneEvent(EVENT_CONFIG_ITEM_ENTER, CSystemConfig::PathEntry));
        QCoreApplication::sendPostedEvents(&page, EVENT_CONFIG_ITEM_ENTER);
        QVERIFY(page.pathPage()->isVisible());
        QVERIFY(!page.basicPage()->isVisible());
        // Typed but not saved: laying the pages out again returns to the basic page and reloads
        // the path page from the defaults, so this text is dropped.
        page.pathPage()->form()->m_ManualRecordlineEdit->setText(m_dir->path() + "/unsaved");
        page.layoutPages();
        QVERIFY(page.basicPage()->isVisible());
        QVERIFY(!page.pathPage()->isVisible());
        QCOMPARE(page.pathPage()->form()->m_ManualRecordlineEdit->text(), m_dir->path() + "/video");
    }

    void playbackFoldersWithoutSecondHalf()
    {
        // A settings row whose second half is missing: the folders, in its
        // first half, still reach the settings page and the playback side.
        const QString base = m_dir->path() + "/kept";
        SysConfigRecord row{};
        // qstrncpy always terminates the copy, cutting it to the size of the field.
        qstrncpy(row.record_path, (base + "/rec").toUtf8().constData(), sizeof row.record_path);
        qstrncpy(row.snapshot_path, (base + "/pic").toUtf8().constData(), sizeof row.snapshot_path);
        qstrncpy(row.replay_backup_path,
                 (base + "/back").toUtf8().constData(),
                 sizeof row.replay_backup_path);
        QCOMPARE(cms_db_saveSysConfig("admin", &row), 0);
        // Deleting the second table's rows leaves only the first half; execSQL returns 0 when the
        // statement succeeds.
        QCOMPARE(CmsDb::instance()->connection()->execSQL("DELETE FROM tb_sysext1_cfg"), 0);
        int result = 0;
        storedRow(&result);
        QCOMPARE(result, -2);

        MainWindow window;
        window.initWindow(LoginType::Platform); // no first-run search
        PathConfig paths{};
        getPathConfig(&paths);
        QCOMPARE(QString::fromUtf8(paths.snapshot_path), base + "/pic");
        // A playback page made now takes the folders again.
        std::shared_ptr<Global> playback = Global::instance();
        // The three paths are cleared so that resetSettings has to take the folders again from the
        // settings.
        playback->picturePath.clear();
        playback->recordPath.clear();
        playback->videoPath.clear();
        playback->resetSettings();
        // Each path gets a trailing slash: picturePath from snapshot_path, videoPath from
        // record_path and recordPath from replay_backup_path, and the backup folder is created on
        // disk.
        QCOMPARE(QString::fromStdString(playback->picturePath), base + "/pic/");
        QCOMPARE(QString::fromStdString(playback->videoPath), base + "/rec/");
        QCOMPARE(QString::fromStdString(playback->recordPath), base + "/back/");
        QVERIFY(QDir(base + "/back").exists());
    }

    void firstStartKeepsADatabaseKeyOfItsOwn()
    {
        // A program folder as installed: its settings file, no database.
        QTemporaryDir installed;
        QFile ini(installed.filePath("korvane.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[UI_CONFIG]\nAppTitle=Korvane\n");
        ini.close();
        // KORVANE_APP_DIR points at the installed folder only while the window below is built; the
        // last line points it back at the test's folder.
        qputenv("KORVANE_APP_DIR", installed.path().toUtf8());
        {
            // Building and destroying a window is enough to create the database and its key.
            MainWindow window;
        }
        // Closed so the file can be opened again below, once with each key.
        CmsDb::instance()->close();
        const QString database = installed.filePath("Korvane.db");
        // The key is stored as hexadecimal text; decoded it must be 16 bytes.
        const QByteArray key = QByteArray::fromHex(
                AppSettings::value("Security/DatabaseKey").toString().toLatin1());
        QCOMPARE(key.size(), 16);
        for (const QString &file : {ini.fileName(), database}) {
            struct stat st = {};
            QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
            // The settings file and the database are both readable and writable by their owner
            // alone.
            QCOMPARE(int(st.st_mode & 0777), 0600);
        }
        // With the stored key the user table answers its count query with one row.
        QVERIFY(SQLiteDatabase::open(database, SQLiteDatabase::kOpenExistingFlags, key)
                        ->query("SELECT count(*) FROM tb_user")
                        ->rowCount()
                == 1);
        // With the default key the same query gives no rows, so the first start did not keep the
        // default key.
        QVERIFY(SQLiteDatabase::open(database,
                                     SQLiteDatabase::kOpenExistingFlags,
                                     StoreSettings::defaultDatabaseKey())
                        ->query("SELECT count(*) FROM tb_user")
                        ->rowCount()
                == 0);
        qputenv("KORVANE_APP_DIR", m_dir->path().toUtf8());
    }

    void bootAutomaticStoresOnlyItsColumn()
    {
        MainWindow window;
        window.initWindow(LoginType::Platform);
        SysConfigRecord other{};
        other.language = 2;
        QCOMPARE(cms_db_saveSysConfig("admin", &other), 0);
        const bool before = g_autoRun;
        // The action flips g_autoRun and stores it; the row's other columns, here the language 2
        // saved just before, must survive.
        window.bootAutomaticAction()->trigger();
        const SysConfigRecord row = storedRow();
        QCOMPARE(row.auto_run, g_autoRun ? 1 : 0);
        QCOMPARE(row.language, 2);
        // A second trigger flips it back, so the test leaves the setting as it found it.
        window.bootAutomaticAction()->trigger(); // back as it was
        QCOMPARE(g_autoRun, before);
    }
};

// The tests build widgets, so QTEST_MAIN has to create a full QApplication.
QTEST_MAIN(tst_ClientSettings)
#include "tst_ClientSettings.moc"
