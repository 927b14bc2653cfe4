// The four alarm recording and capture pages: what the camera records, or
// snaps, when its alarm input fires or motion is detected. Each edits one
// element of the camera's record configuration (700) and saves the whole
// block (720, buildRecordConfigText) with that element changed. The remote
// configuration dialog does not offer them: whoever shows one gives it the
// camera's log-in handle (getRemoteConfigCmd, which asks for 700 and 800)
// and hands it every message of that camera (onDeviceReply).
//
//   ST_IOAlarmCapture_Widget      InputAlarmCapture    save slot onSaveBtnClicked
//   ST_MotionAlarmCapture_Widget  MotionDetectCapture  save slot onStoreSetBtnClicked
//   ST_IOAlarmVideo_Widget        InputAlarmRecord     save slot onSaveBtnClicked
//   ST_MotionAlarmVideo_Widget    MotionDetectRecord   save slot onSaveBtnClicked
//
// A save needs this camera's 700 reply (else nothing is sent: the other
// elements would go out empty); the recording pages first check that the
// alarm's arming spans (800) do not meet the timed recording spans. Values
// out of range send nothing. The page's values reach the stored block only
// once the camera accepted them. GUI thread only.
#pragma once

#include "devconfig/RecordBlocks.h"
#include "remotecfg/RemoteCfg_Widget.h"

#include <QStringList>

#include <string>

class PushButton;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QTimer;

class ST_AlarmRecordPage : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit ST_AlarmRecordPage(QWidget *parent);
    ~ST_AlarmRecordPage() override;

    // Remembers the handle and asks for the record (700) and alarm (800) blocks.
    void getRemoteConfigCmd(int loginHandle) override;
    // One message of a camera (type word with the failure bit, text).
    void onDeviceReply(int loginHandle, int type, const char *xml);
    bool saveAnswered(int cmd, bool accepted) override;

    // A 700 reply of this camera has been read into the cache.
    bool hasRecordConfig() const { return m_recordRead; }
    // A save waits for the camera's answer.
    bool isSaving() const { return m_pendingSave; }

public slots:
    void onClickedComboBoxEnable(int index);

protected:
    // Fills the controls from the stored element.
    virtual void fillFromRecord(const RecordConfigBlock &record) = 0;
    // The controls the enable switch governs.
    virtual QList<QWidget *> governed() const = 0;
    // The page's element written into a copy of the stored block; false
    // (with the page's message) when a value is refused.
    virtual bool writeElement(RecordConfigBlock &record) = 0;
    // Checks that run before anything is written (the schedule test).
    virtual bool mayWrite() { return true; }
    // Copies the page's element from one block to another.
    virtual void copyElement(const RecordConfigBlock &from, RecordConfigBlock &to) const = 0;

    // The save of every page: this camera's block read, checks, the element
    // written into a copy, the whole text sent; stored once accepted.
    void save();
    // A box with an empty title, as the pages' refusals show.
    void refuse(const QString &text);
    // A combo box's index as the value, or the stored value when it shows no item.
    static std::string indexOrStored(QComboBox *combo, const std::string &stored);
    static void selectIndex(QComboBox *combo, const std::string &stored);
    // The page's group box over a Save button, and the enable switch tied
    // to the controls it governs (off at first); from the page's constructor.
    void layOut(QWidget *groupBox, QComboBox *enable);

    QGridLayout *m_grid = nullptr;
    PushButton *m_btnSave = nullptr;

private:
    void answer(bool accepted, bool timedOut);

    bool m_recordRead = false;
    bool m_pendingSave = false;
    RecordConfigBlock m_pending; // the block sent, while its answer is awaited
    QTimer *m_answerTimer = nullptr;
};

// The capture set: local store, pre-take time 1-5, total take time 1-60, FTP
// and e-mail upload; the remote store goes back as stored.
class ST_AlarmCapturePage : public ST_AlarmRecordPage
{
    Q_OBJECT
public:
    struct Element
    {
        std::string RecordConfigBlock::*preTakeTime;
        std::string RecordConfigBlock::*totalTakeTime;
        std::string RecordConfigBlock::*localStore;
        std::string RecordConfigBlock::*remoteStore;
        std::string RecordConfigBlock::*ftpUpload;
        std::string RecordConfigBlock::*emailUpload;
    };
    ST_AlarmCapturePage(QWidget *parent, const Element &element);

    QComboBox *m_cbxEnable = nullptr;
    QLineEdit *m_lineEditPreTakeTime = nullptr;
    QLineEdit *m_lineEditTotalTakeTime = nullptr;
    QComboBox *m_cbxFtpUpload = nullptr;
    QComboBox *m_cbxEmailUpload = nullptr;

protected:
    void fillFromRecord(const RecordConfigBlock &record) override;
    QList<QWidget *> governed() const override;
    bool writeElement(RecordConfigBlock &record) override;
    void copyElement(const RecordConfigBlock &from, RecordConfigBlock &to) const override;

private:
    Element m_element;
};

// The recording set: local store, stream, file format, media type,
// pre-record time 1-5, record time 10-600, FTP and e-mail upload; the remote
// store goes back as stored. Saving while the alarm is armed ("1") checks its
// arming spans against the timed recording spans.
class ST_AlarmVideoPage : public ST_AlarmRecordPage
{
    Q_OBJECT
public:
    struct Element
    {
        std::string RecordConfigBlock::*stream;
        std::string RecordConfigBlock::*fileFormat;
        std::string RecordConfigBlock::*mediaType;
        std::string RecordConfigBlock::*preRecordTime;
        std::string RecordConfigBlock::*recordTime;
        std::string RecordConfigBlock::*localStore;
        std::string RecordConfigBlock::*remoteStore;
        std::string RecordConfigBlock::*ftpUpload;
        std::string RecordConfigBlock::*emailUpload;
    };
    ST_AlarmVideoPage(QWidget *parent, const Element &element);

    // Whether an arming span (day, start, end) fits beside the timed spans.
    static bool isTimeSpanFree(const QString &day,
                               const QString &start,
                               const QString &end,
                               const QStringList &spans);

    QComboBox *m_cbxEnable = nullptr;
    QComboBox *m_cbxStream = nullptr;
    QComboBox *m_cbxFileFormat = nullptr;
    QComboBox *m_cbxMediaType = nullptr;
    QLineEdit *m_lineEditPreRecordTime = nullptr;
    QLineEdit *m_lineEditRecordTime = nullptr;
    QComboBox *m_cbxFtpUpload = nullptr;
    QComboBox *m_cbxEmailUpload = nullptr;

protected:
    // The alarm's stored enable text and arming spans ("day;start;end").
    virtual std::string alarmEnable() const = 0;
    virtual QStringList armingSpans() const = 0;
    // The page's conflict message (rich text).
    virtual QString conflictText() const = 0;

    void fillFromRecord(const RecordConfigBlock &record) override;
    QList<QWidget *> governed() const override;
    bool mayWrite() override;
    bool writeElement(RecordConfigBlock &record) override;
    void copyElement(const RecordConfigBlock &from, RecordConfigBlock &to) const override;

private:
    Element m_element;
};

class ST_IOAlarmCapture_Widget : public ST_AlarmCapturePage
{
    Q_OBJECT
public:
    explicit ST_IOAlarmCapture_Widget(QWidget *parent);
public slots:
    void onSaveBtnClicked();
};

class ST_MotionAlarmCapture_Widget : public ST_AlarmCapturePage
{
    Q_OBJECT
public:
    explicit ST_MotionAlarmCapture_Widget(QWidget *parent);
public slots:
    void onStoreSetBtnClicked();
};

class ST_IOAlarmVideo_Widget : public ST_AlarmVideoPage
{
    Q_OBJECT
public:
    explicit ST_IOAlarmVideo_Widget(QWidget *parent);
public slots:
    void onSaveBtnClicked();

protected:
    std::string alarmEnable() const override;
    QStringList armingSpans() const override;
    QString conflictText() const override;
};

class ST_MotionAlarmVideo_Widget : public ST_AlarmVideoPage
{
    Q_OBJECT
public:
    explicit ST_MotionAlarmVideo_Widget(QWidget *parent);
public slots:
    void onSaveBtnClicked();

protected:
    std::string alarmEnable() const override;
    QStringList armingSpans() const override;
    QString conflictText() const override;
};
