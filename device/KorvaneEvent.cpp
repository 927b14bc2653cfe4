/*
 * Defines the event's destructor out of line as the default.
 */
#include "device/KorvaneEvent.h"

KorvaneEvent::~KorvaneEvent() = default;
