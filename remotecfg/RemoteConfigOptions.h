// The settings of the remote configuration dialog in korvane.ini, section
// "RemoteConfig" (read when used, so a changed file takes effect at the next
// opening):
//   ReplyTimeoutMs     how long a page waits for the device's answer [15000]
//   AppDownloadAddress the mobile app's download address with one "%s" for
//                      the scrambled cloud log-in; empty draws no QR code [""]
//   CloudIdSuffix      the domain suffix the cloud service appends to cloud
//                      ids, cut off for display and copy [""]
//   CloudUser          the account name of the cloud log-in ["admin"]
#pragma once

#include <QByteArray>
#include <QString>

int remoteConfigReplyTimeoutMs();
QString appDownloadAddressFormat();
QString cloudIdSuffix();
QByteArray cloudAccountName();
