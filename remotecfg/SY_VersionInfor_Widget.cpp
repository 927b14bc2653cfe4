/*
 * Shows the camera's kernel version, file-system version and serial number. getRemoteConfigCmd
 * sends the version control and, only if that request returned 0 or more, the serial-number
 * control. parseVersionInfo builds the read-only form on the first reply and, depending on the
 * command, fills either the two version fields or the serial field. The replies can therefore
 * arrive in either order.
 */
#include "remotecfg/SY_VersionInfor_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/SystemPageKit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

SY_VersionInfor_Widget::SY_VersionInfor_Widget(QWidget *parent)
    : RemoteCfg_Widget(parent)
{}

SY_VersionInfor_Widget::~SY_VersionInfor_Widget() = default;

void SY_VersionInfor_Widget::getRemoteConfigCmd(int loginHandle)
{
    qCDebug(lcRemoteCfg, "SY_VersionInfor_Widget getRemoteConfigCmd handle=%d", loginHandle);
    m_loginHandle = loginHandle;
    // A negative result from the first request skips the second, so a failed login sends nothing
    // further.
    if (requestControl(CMD_CTRL_VERSION_INFO) >= 0)
        requestControl(CMD_CTRL_SERIAL_NUMBER);
}

void SY_VersionInfor_Widget::initUI()
{
    auto *box = makeConfigBox(this, tr("System Info"), 550, 260);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(20, 20, 20, 0);
    grid->setAlignment(Qt::AlignTop);
    // Each row is a caption, an empty spacer label and a disabled edit, so the text can be read
    // but not changed. blankAfter adds a fourth padding column; the serial row has none.
    auto addRow = [&](int row, const QString &caption, const char *name, bool blankAfter) {
        auto *edit = new QLineEdit(box);
        edit->setEchoMode(QLineEdit::Normal);
        edit->setEnabled(false);
        edit->setObjectName(QLatin1String(name));
        grid->addWidget(new QLabel(caption, box), row, 0);
        grid->addWidget(new QLabel(QString(), box), row, 1);
        grid->addWidget(edit, row, 2);
        if (blankAfter)
            grid->addWidget(new QLabel(QString(), box), row, 3);
        return edit;
    };
    m_editKernelVersion = addRow(0, tr("Kernel Version"), "kernelVersion", true);
    m_editFileSystemVersion = addRow(1, tr("File System Version"), "fileSystemVersion", true);
    m_editSerialNumber = addRow(2, tr("Serial Number"), "serialNumber", false);
    layOutConfigPage(this, {box});
}

bool SY_VersionInfor_Widget::parseVersionInfo(const char *xml, int cmd)
{
    // The form is built before the reply is checked, so whichever reply arrives first creates the
    // widgets that the other one fills.
    if (!m_uiBuilt) {
        initUI();
        m_uiBuilt = true;
    }
    QDomDocument doc;
    const QDomElement root = systemReplyRoot(doc, xml, "RESPONSE_PARAM");
    if (root.isNull())
        return false;
    if (cmd == CMD_CTRL_VERSION_INFO) {
        // Both version attributes must be present. Otherwise neither field is touched, and an old
        // value stays on screen.
        if (!root.hasAttribute(QStringLiteral("KernelVersion"))
            || !root.hasAttribute(QStringLiteral("FileSystemVersion")))
            return false;
        m_editKernelVersion->setText(root.attribute(QStringLiteral("KernelVersion")));
        m_editFileSystemVersion->setText(root.attribute(QStringLiteral("FileSystemVersion")));
        return true;
    }
    if (cmd == CMD_CTRL_SERIAL_NUMBER) {
        if (!root.hasAttribute(QStringLiteral("SerialNumber")))
            return false;
        m_editSerialNumber->setText(root.attribute(QStringLiteral("SerialNumber")));
        return true;
    }
    // Any other command is not for this page.
    return false;
}
