// The set texts of the ADSL, DDNS, PPTP, platform and Wi-Fi blocks, built
// with SetTextWriter (every value escaped) in the layouts the camera expects:
// LF between lines, none after the last, one attribute a line.
//   330 "<ADSLConfig", attributes, "/>";
//   331 "<DDNSConfig", attributes, "/>";
//   314 "<PPTPConfig", attributes, "/>" (the PPTP block is set under its get
//       number);
//   670 "<PlatformConfig>", "<NadrixConfig", attributes, "/></PlatformConfig>";
//   326 "<WIFIConfig", attributes, ">" on the last value's line, then
//       "<WirelessEncrypt" (likewise ">"), "<WEPEncrypt" and "<WPAEncrypt"
//       (each ending " />"), "</WirelessEncrypt>", "<PingWatchConfig" (" />"),
//       "</WIFIConfig>".
#pragma once

#include "devconfig/NetworkBlocks.h"

#include <QByteArray>

QByteArray buildADSLConfigText(const AdslConfigBlock &values);
// DdnsTypeList is the device's own list, sent back as it came.
QByteArray buildDDNSConfigText(const DdnsConfigBlock &values);
QByteArray buildPPTPConfigText(const PptpConfigBlock &values);
QByteArray buildPlatformConfigText(const PlatformConfigBlock &values);
// Every field but the ping watchdog's is written in the order above; Version
// and OperationMode are the values given (the page sends "2.0", "managed").
QByteArray buildWIFIConfigText(const WifiConfigBlock &values);
