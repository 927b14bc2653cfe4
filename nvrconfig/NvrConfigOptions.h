// Settings of the NVR settings dialog in korvane.ini, section "NvrConfig"
// (read when used, so a changed file takes effect at the next opening):
//   AppLinkHost        the host part of the phone app's download link
//                      ("https://..."); empty draws no pairing code [""]
//   AppPackage         the app package named in the link ["com.korvane.mobile"]
//   AppLinkQuery       the fixed query part after the package, with one "%s"
//                      for the scrambled log-in ["&g_f=100200&q.php?s=%s"]
//   MakerWebAddress    shown under "Get more Information" ["www.korvane.com"]
//   CloudUser          the account of the pairing log-in ["admin"]
//   AdminReservedPassword  a password the account "admin" may not be given
//                      ["280917"]
#pragma once

#include <QByteArray>
#include <QString>

namespace NvrConfigOptions {

// The pairing link's format: host + "/client/appget.php?pkgname=" + package
// + query; empty when the host is not set.
QString appLinkFormat();
QString makerWebAddress();
QByteArray cloudUser();
QString adminReservedPassword();

} // namespace NvrConfigOptions
