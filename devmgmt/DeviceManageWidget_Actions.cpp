// The page's actions on found devices and the batch operations; not built yet.
#include "devmgmt/DeviceManageWidget.h"

void DeviceManageWidget::onModifyIPBtnClicked() {}
void DeviceManageWidget::onModifyAllIPBtnClicked() {}
void DeviceManageWidget::onOpenAllNetBtnClicked() {}
void DeviceManageWidget::onCloseAllNetBtnClicked() {}
void DeviceManageWidget::onRestoreBtnClicked() {}
void DeviceManageWidget::onBatchUpgradeBtnClicked() {}
