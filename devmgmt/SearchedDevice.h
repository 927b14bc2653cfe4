// What the device management page derives from a search record: the kind
// and its table text, the full-netcom text and eligibility, the cloud
// identifier and the channel name. Plain functions, no widgets.
#pragma once

#include "common/DeviceKind.h"

#include <QString>

struct SearchDevInfo;

// A zero-terminated text field read within its size (the library's texts
// may lack their terminator).
QString searchFieldText(const char *field, int size);

// Kind from the type text: "DVS…" video server, "DEC-DM365" decoder,
// "MDEC-DM365" mobile decoder, "NVR…" recorder by address, anything else a
// single device by address.
DeviceKind kindFromSearchType(const char *type, int size = 32);
// Kind column of a searched row from the type text: "DVS", "Decoder", "NVR", "IPC".
QString searchKindText(const char *type, int size = 32);
// Kind column from a client device's kind: video server "DVS", decoder
// "Decoder", mobile decoder "Mdecode", recorder by address "NVR", anything
// else "IPC".
QString kindTextOfCode(DeviceKind kind);

// The full-netcom column: "Open" / "Close" for a camera ("IPC" kind text)
// that supports it, else "Not Support" (untranslated keys; translate with
// the page's context).
const char *netcomStateKey(const SearchDevInfo &info, const QString &kindText);
// Whether full netcom may be opened (open true) or closed on the device.
bool isNetcomEligible(const SearchDevInfo &info, bool open);

// The cloud identifier when the cloud marker says it is valid, else "".
QString searchCloudId(const SearchDevInfo &info);
// The channel name: hexadecimal text (at most the field's 256 digits) of
// bytes in the device's 8-bit encoding.
QString searchChannelName(const SearchDevInfo &info);
