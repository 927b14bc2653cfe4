// A large site taken in with the playback windows built (SiteRun.cpp).
#pragma once

enum class SiteKind { Local, Platform };

// Prints the site's figures; 0, or 1 when it could not be taken in.
int runSite(SiteKind kind, int recorders);
