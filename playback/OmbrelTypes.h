// The player library's records and callback as the playback side uses them.
#pragma once

#include "ombrel.h"
#include "zentrik.h"

static_assert(sizeof(OM_VideoHeader) == 316, "OM_VideoHeader");
static_assert(sizeof(OM_AudioHeader) == 56, "OM_AudioHeader");
static_assert(offsetof(OM_FrameInfo, type) == 20, "OM_FrameInfo.type");
