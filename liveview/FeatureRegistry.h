// Where the live view's features find devices: the registry the cells look
// talk targets up in, and the talk capture's hooks to the libraries.
//
// GUI thread.
#pragma once

#include "common/Globals.h"

struct LiveDevice;
struct TalkHooks;
class DeviceManager;

// The registry in use (the one set here, else the client core's); may be null.
DeviceManager *liveFeatureRegistry();
// Tests point the features at a registry of their own; null: the client core's.
void setLiveFeatureRegistry(DeviceManager *registry);

// Where a cell's talk goes: a recorder channel's talk goes to the record
// registered under the channel record's address (the recorder under local
// log-in), a single device's to itself; null for a recorder record without
// channel number or when the look-up fails.
LiveDevice *talkTargetOf(LiveDevice *record);

// The talk capture's hooks for one talk target: frames go to the device by
// cloud identifier under platform log-in (LoginType::Platform), else by log-in
// handle. The target's identifier and handle are copied.
TalkHooks makeTalkHooks(const LiveDevice *target, LoginType loginType);
