// The set texts of the network blocks, built with SetTextWriter in the
// layouts the camera expects (LF between lines, none after the last):
//   325 "<LANConfig", one attribute a line, "/>";
//   620 "<MediaStreamConfig>", "<StreamAccess", one attribute a line,
//       "/></MediaStreamConfig>";
//   335 "<P2PConfig", one attribute a line, "/>".
// Lines that a capability leaves out are left out, not emptied.
#pragma once

#include "devconfig/NetworkBlocks.h"

#include <QByteArray>

// The values come from the struct's fields (the Ethernet page copies its
// edits into one).
QByteArray buildLANConfigText(const LanConfigBlock &values, bool withAllNetConnect, bool withMtu);
QByteArray buildMediaStreamConfigText(const MediaStreamBlock &values, bool withPacketSize);
QByteArray buildP2PConfigText(const std::string &enable,
                              const std::string &syncTime,
                              const std::string &user,
                              const std::string &passwd);
