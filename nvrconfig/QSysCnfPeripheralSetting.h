// Item 15 "Disk Browse" of the NVR settings: the recorder's disks with used
// space, capacity and state (system control 3500), what it does when they
// are full (3502, changed at once with 3503), and formatting the disk of the
// selected row (system control 3501, after a confirmation). While a format
// runs the page says so and takes no second one; whatever its result, the
// disk list is read again. Each row keeps the record of the disk it shows,
// also after the rows are sorted. GUI thread only.
#pragma once

#include "nvrconfig/HddInfo.h"
#include "nvrconfig/NvrConfigPage.h"

#include <QWidget>

#include <map>
#include <memory>

class QLabel;
class QProgressBar;

namespace Ui {
class QSysCnfPeripheralSetting;
}

class QSysCnfPeripheralSetting : public QWidget, public NvrConfigPage
{
    Q_OBJECT
public:
    QSysCnfPeripheralSetting(int item, NvrPageHost *host, QWidget *parent);
    ~QSysCnfPeripheralSetting() override;

    void layoutWidgets() override;
    void clearForDevice() override;
    // 3500: the disk list goes; 3502: the disk-full choice shows no item
    // (an item would claim a setting the recorder did not give) and cannot
    // be changed until the recorder's is read.
    void replyFailed(int replyType) override;
    // Reply 3500: the table and the records are replaced. 0 when read, -1
    // when ignored or not readable (the table is then empty).
    int parseHddInfo(const char *xml);
    // Reply 3502: selects the disk-full choice without sending it back.
    int parseStoragePolicy(const char *xml);

    // Table row -> the disk it shows.
    const std::map<int, HddInfo> &records() const { return m_records; }
    Ui::QSysCnfPeripheralSetting *form() const { return ui.get(); }
    // Shown while a format waits for the recorder's answer.
    QLabel *formatWait() const { return m_formatWait; }
    bool formatting() const { return m_formatting; }

    // A size cell: from 1024 MB on in GB with one decimal, below as the
    // recorder wrote it, in MB.
    static QString sizeText(int mb, const std::string &text);
    // The number shown after "HDD" for a disk name: the whole number after
    // its last "-" (0 when that is not one), 1 without a "-" past the start.
    static int hddNumber(const std::string &name);

public slots:
    void onFormatBtnClicked();
    void onClickedComboBoxChangeHardDiskFull(int index);

private:
    QString stateText(int status) const;
    void updateControlsEnabled();
    void setFormatting(bool formatting);
    // Asks the recorder for its disk list (system control 3500).
    void requestDiskList();

    std::unique_ptr<Ui::QSysCnfPeripheralSetting> ui;
    int m_item = 0;
    bool m_replyFlag = false;         // the policy reply changed the box; its change is not sent
    std::map<int, HddInfo> m_records; // by table row
    bool m_listRead = false;          // the current recorder's disk list came
    bool m_policyRead = false;        // the current recorder's storage policy came
    bool m_formatting = false;        // a format waits for its answer
    QLabel *m_formatWait = nullptr;   // child
    QProgressBar *m_formatBusy = nullptr; // child
};
