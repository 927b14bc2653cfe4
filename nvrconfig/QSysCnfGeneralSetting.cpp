/*
 * Fills the General page from the recorder's flat GeneralConfig reply and sends the edited values
 * back. parseGeneralConfig writes each known attribute into its control or keeps it in a member,
 * then marks the reply as read, and that flag is what lets Apply through. clearForDevice and a
 * failed reply both put the page back to its built state and lock saving again. The resolution
 * list and the selected resolution arrive as separate attributes, so the selection is tried again
 * after each of them.
 */
#include "nvrconfig/QSysCnfGeneralSetting.h"

#include "device/MessageCodes.h"
#include "nvrconfig/NvrPageHost.h"
#include "nvrconfig/NvrPageLook.h"
#include "nvrconfig/NvrReplyReader.h"
#include "nvrconfig/NvrRequestText.h"
#include "nvrconfig/NvrResultBox.h"
#include "ui_QSysCnfGeneralSetting.h"

#include <QSignalBlocker>

namespace {
const char *const kConstructionResolutions[]
        = {"1024*768", "1280*800", "1280*1024", "1366*768", "1440*900", "1920*1080", "3840*2160"};
}

QSysCnfGeneralSetting::QSysCnfGeneralSetting(int item, NvrPageHost *host, QWidget *parent)
    : QWidget(parent)
    , NvrConfigPage(host)
    , ui(std::make_unique<Ui::QSysCnfGeneralSetting>())
    , m_item(item)
{
    // The device ID field starts at "0" and cannot be edited here, yet its text is still sent back
    // on save.
    ui->setupUi(this);
    ui->m_lineEditDeviceID->setText(QStringLiteral("0"));
    ui->m_lineEditDeviceID->setEnabled(false);
    connect(ui->m_btnSave, SIGNAL(clicked()), this, SLOT(onSaveBtnClicked()));
}

QSysCnfGeneralSetting::~QSysCnfGeneralSetting() = default;

void QSysCnfGeneralSetting::layoutWidgets()
{
    ui->m_labelTransparency->setGeometry(20, 70, 200, 22);
    ui->m_cbxTransparency->setGeometry(235, 70, 220, 22);
    ui->m_labelDeviceID->setGeometry(20, 102, 200, 22);
    ui->m_lineEditDeviceID->setGeometry(235, 102, 220, 22);
    ui->m_labelResolution->setGeometry(20, 134, 200, 22);
    ui->m_cbxResolution->setGeometry(235, 134, 220, 22);
    ui->m_labelBootWizard->setGeometry(20, 166, 200, 22);
    ui->m_cbxBootWizard->setGeometry(235, 166, 220, 22);
    ui->m_labelLine->setText(QString());
    NvrPageLook::fillGrey(ui->m_labelLine);
    ui->m_labelLine->setGeometry(50, 208, 600, 1);
    ui->m_btnSave->setGeometry(ui->m_cbxBootWizard->geometry().right(), 218, 75, 23);
}

void QSysCnfGeneralSetting::clearForDevice()
{
    // Back to what the page showed when it was built.
    m_language.clear();
    m_resolution.clear();
    m_replyRead = false;
    ui->m_cbxTransparency->setCurrentIndex(0);
    ui->m_lineEditDeviceID->setText(QStringLiteral("0"));
    // A reply may have replaced the resolution list, so it is rebuilt from the fixed entries
    // before the index is reset.
    ui->m_cbxResolution->clear();
    for (const char *r : kConstructionResolutions)
        ui->m_cbxResolution->addItem(QString::fromLatin1(r));
    ui->m_cbxResolution->setCurrentIndex(0);
    ui->m_cbxBootWizard->setCurrentIndex(0);
    // m_replyRead was just reset, so Apply is locked until the next reply of a recorder fills the
    // page.
    enableSaving(ui->m_btnSave, m_replyRead);
}

void QSysCnfGeneralSetting::selectCurrentResolution()
{
    // This is an exact, case-sensitive match on the last Resolution received. When that text is
    // not in the list, or is empty, the selection stays as it was.
    const int i = ui->m_cbxResolution->findText(m_resolution,
                                                Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        ui->m_cbxResolution->setCurrentIndex(i);
}

void QSysCnfGeneralSetting::rebuildResolutionList(const QString &list)
{
    ui->m_cbxResolution->clear();
    QString rest = list;
    while (!rest.isEmpty()) {
        const int comma = rest.indexOf(QLatin1Char(','));
        // Only text followed by a comma becomes an item, and an empty entry stops the scan. For
        // example, "1280*800,1920*1080," gives two items, and text after the last comma is not
        // added.
        if (comma <= 0)
            break;
        ui->m_cbxResolution->addItem(rest.left(comma));
        rest.remove(0, comma + 1);
    }
}

int QSysCnfGeneralSetting::parseGeneralConfig(const char *xml)
{
    if (!m_host->currentDevice())
        return -1;
    NvrXmlElement e;
    if (!NvrReplyReader::readFlat(xml, &e))
        return -1;
    for (const auto &a : e.attributes) {
        const std::string &name = a.first;
        const QString value = QString::fromUtf8(a.second.c_str());
        if (name == "Language") {
            m_language = QByteArray::fromStdString(a.second);
        } else if (name == "Transparency") {
            // Any value other than "0" or "1" selects the third entry.
            ui->m_cbxTransparency->setCurrentIndex(a.second == "0" ? 0 : a.second == "1" ? 1 : 2);
        } else if (name == "DevID") {
            ui->m_lineEditDeviceID->setText(value);
        } else if (name == "Resolution") {
            m_resolution = value;
            selectCurrentResolution();
        } else if (name == "GuideEnable") {
            // Only "1" turns the wizard on; anything else, empty included, shows it as off.
            ui->m_cbxBootWizard->setCurrentIndex(a.second == "1" ? 1 : 0);
        } else if (name == "ResolutionList") {
            rebuildResolutionList(value);
            // The selection is tried again after the rebuild, so the received Resolution ends up
            // selected whether it came before or after ResolutionList.
            selectCurrentResolution();
        }
    }
    // This is set even when the element carries none of the known attributes; only a failed read
    // above keeps Apply locked.
    m_replyRead = true;
    enableSaving(ui->m_btnSave, m_replyRead);
    return 0;
}

void QSysCnfGeneralSetting::onSaveBtnClicked()
{
    if (!maySave(m_replyRead, tr("Hint"), tr("Please Login Device First!")))
        return;
    const int transparency = ui->m_cbxTransparency->currentIndex();
    // Transparency index 2 goes out as "2" whatever value the recorder first sent, and Language is
    // the byte copy kept from the reply.
    const QByteArray text = NvrRequestText::flat(
            "GeneralConfig",
            {{"Language", m_language},
             {"Transparency",
              transparency == 0   ? "0"
              : transparency == 1 ? "1"
                                  : "2"},
             {"DevID", ui->m_lineEditDeviceID->text().toUtf8()},
             {"Resolution", ui->m_cbxResolution->currentText().toUtf8()},
             {"GuideEnable", ui->m_cbxBootWizard->currentIndex() == 0 ? "0" : "1"}},
            NvrRequestText::Close::BareLf);
    sendSet(CMD_NVR_SET_GENERAL_CONFIG,
            text,
            {tr("Hint"), tr("Config Success"), tr("Config Fail")});
}
