// The configuration side of a simulated camera: capability profiles, the
// replies composed at reply time from the stored blocks (300, 305, 1026),
// the map from set numbers to the blocks they change, the per-command fault
// switches and the unsolicited messages (1030).
#pragma once

#include "Sim.h"

#include <string>
#include <vector>

namespace devsim {

// The capability string of a camera: its profile's tokens (or its own
// string), with "audio_support" exactly when the camera has audio.
std::string capabilityTokens(const DeviceConfig &c);
// A MAC address made from the serial number (stable per device).
std::string macAddress(const DeviceConfig &c);

// One message of an answer: type word (failure bit included), text, and how
// much later it goes out.
struct ConfigMessage
{
    int type = 0;
    std::string text;
    int delayMs = 0;
};

// The type word of a refusal of cmd.
int failureType(int cmd);

// Answers a get, set or system control the configuration side serves; false
// leaves the request to the store's generic answer. d.m held.
bool answerConfigRequest(
        Device &d, int op, int cmd, const std::string &text, std::vector<ConfigMessage> &out);
// The text a get of cmd would be answered with now (composed blocks
// included); empty when the device has no such block. d.m held.
std::string configReplyText(Device &d, int cmd);
// The video encode set (523) checked against the camera's stream list and
// written into 501 and 500; false when refused. d.m held.
bool applyVideoEncodeSet(Device &d, const std::string &text);
// The camera's stream list of 1031 (VideoCap), in the first form or the
// second (CapListV2): H264 main and sub entries, an H265 main entry, and with
// `h265Plus` an H265+ entry beside each H265 one; one default per stream.
std::string videoCapList(const DeviceConfig &c, bool v2);
// The video block (501) as the camera answers it: for IPC type 100 with the
// standard-definition Capture (VideoFormat, SaturationCb, ...). d.m held.
std::string composeVideoBlock(const Device &d);
// The privacy mask set (529) into 500's Video/Mask (whole numbers only);
// false when refused. d.m held.
bool applyMaskSet(Device &d, const std::string &text);
// true when cmd is switched to fail: refused before anything is done. d.m held.
bool commandFails(const Device &d, int cmd);
// The block a client stored for a command, parsed (false: none stored or unreadable).
bool stored(const Device &d, int cmd, XmlElement &out);
// The command's switches applied to the messages of that number: failure
// bit, no answer, delay, garbled text. d.m held.
void applyCommandFaults(const Device &d, int cmd, std::vector<ConfigMessage> &out);
// Sends a message to every logged-in control connection; call without d.m.
void pushMessage(Device &d, int type, const std::string &text);
// The control commands of the configuration side (see README); false when
// the line is not one of them.
bool executeConfigControl(const std::string &line, std::string &answer);

} // namespace devsim
