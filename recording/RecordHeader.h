// The stream header handed to the record writer, from what a stream slot
// keeps: the device library's media header for devices by address, the
// platform's stream header for cloud devices (converted field by field).
#pragma once

#include "zentrik.h"

struct LiveDevice;

// Fills *out from the slot's kept header bytes (kMediaHeaderSize of them).
// False (and *out zeroed) while no video part has arrived: its codec name is
// still empty.
bool recordHeaderOf(const LiveDevice &device, const unsigned char *slotHeader, ZK_MediaHeader *out);
