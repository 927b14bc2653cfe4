// Reply fixtures of the configuration tests (data/replies/<number>.xml) and
// a cache filled with markers, so a test sees exactly what a reply changed.
#pragma once

#include "CacheFields.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

// Reads reply fixtures from KORVANE_TEST_DATA/replies/<number>.xml, or from data/replies when the
// variable is unset. A file that cannot be read yields an empty string. The rest lets a test see
// exactly which cache fields a parse wrote. fillWithMarkers puts a distinct value into each table
// field and into the list and loose fields outside the tables. A test then copies the cache,
// parses a reply, and passes both to changedFields, which returns "block.name" keys mapped to the
// new value as text. Marking must come before the copy, so that a reply writing an empty or
// ordinary value still differs from what was there.
inline std::string fixture(int cmd)
{
    const char *dir = std::getenv("KORVANE_TEST_DATA");
    std::ifstream in(std::string(dir ? dir : "data") + "/replies/" + std::to_string(cmd) + ".xml",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every text field "~<name>", every flag true, every integer -1000 - its
// index; the lists hold one marker entry each.
inline void fillWithMarkers(RemoteConfigFields &c)
{
    // Each text field gets "~" plus its member name, for example "~m_MTU_LANConfig". A write of ""
    // or of a real value therefore always shows as a change.
    for (const CacheTextField &f : kCacheTexts)
        f.ref(c) = std::string("~") + f.name;
    for (const CacheFlagField &f : kCacheFlags)
        f.ref(c) = true;
    c.alarm.m_EnableTimeList_ac_ia = {"~ia"};
    c.alarm.m_EnableTimeList_ac_mda = {"~mda"};
    int index = 0;
    // Integers get distinct negative markers, -1000 for the first row and -1001 for the second, so
    // a write of 0 or of a neighbour's value still shows.
    for (const CacheIntField &f : kCacheInts)
        f.ref(c) = -1000 - index++;
    // -999 lies above every table marker, since those are -1000 or lower, so it cannot collide
    // with them.
    c.m_ipctype = -999;
    c.m_defaultip = "~m_defaultip";
    c.record.m_EnableTimeList_rc_sr = QStringList{QStringLiteral("~span")};
    WifiApInfo ap;
    ap.Ssid = "~ap";
    c.m_wifiApList = QList<WifiApInfo>{ap};
}

// The access point list as one text: "Ssid/WirelessMode/AuthMode/
// EncryptType/Quality/SignalLevel/NoiseLevel" per entry, "|" between.
inline std::string apListText(const QList<WifiApInfo> &list)
{
    // The 1050 fixture gives
    // "SimNet/11bgn/WPA2-PSK/AES/70/-45/-90|SimGuest/11bg/OPEN/NONE/40/-70/-92", and an empty list
    // gives "".
    std::string out;
    for (const WifiApInfo &a : list) {
        // The separator goes only before the second and later entries, so the text has no trailing
        // "|".
        if (!out.empty())
            out += "|";
        out += a.Ssid + "/" + a.WirelessMode + "/" + a.AuthMode + "/" + a.EncryptType + "/"
               + std::to_string(a.Quality) + "/" + std::to_string(a.SignalLevel) + "/"
               + std::to_string(a.NoiseLevel);
    }
    return out;
}

// The fields (block.name) whose value differs between two caches.
inline std::map<std::string, std::string> changedFields(RemoteConfigFields &before,
                                                        RemoteConfigFields &after)
{
    // std::map keeps its keys sorted, so comparing against a Changes literal does not depend on
    // the order of the tables.
    std::map<std::string, std::string> out;
    for (const CacheTextField &f : kCacheTexts)
        if (f.ref(before) != f.ref(after))
            out[std::string(f.block) + "." + f.name] = f.ref(after);
    for (const CacheFlagField &f : kCacheFlags)
        if (f.ref(before) != f.ref(after))
            out[std::string(f.block) + "." + f.name] = f.ref(after) ? "true" : "false";
    // A "|" is added after every span, so {"a","b"} gives "a|b|" and an emptied list gives "".
    // That keeps an emptied list distinct from the marker "~ia|".
    auto joined = [](const AlarmTimeList &list) {
        std::string out;
        for (const std::string &span : list)
            out += span + "|";
        return out;
    };
    if (before.alarm.m_EnableTimeList_ac_ia != after.alarm.m_EnableTimeList_ac_ia)
        out["alarm.m_EnableTimeList_ac_ia"] = joined(after.alarm.m_EnableTimeList_ac_ia);
    if (before.alarm.m_EnableTimeList_ac_mda != after.alarm.m_EnableTimeList_ac_mda)
        out["alarm.m_EnableTimeList_ac_mda"] = joined(after.alarm.m_EnableTimeList_ac_mda);
    for (const CacheIntField &f : kCacheInts)
        if (f.ref(before) != f.ref(after))
            out[std::string(f.block) + "." + f.name] = std::to_string(f.ref(after));
    if (before.m_ipctype != after.m_ipctype)
        out["m_ipctype"] = std::to_string(after.m_ipctype);
    if (before.m_defaultip != after.m_defaultip)
        out["m_defaultip"] = after.m_defaultip;
    // Joined with "|" between entries only, for example "1;08:00;09:00|1;10:00;11:00", and "" for
    // an emptied list.
    if (before.record.m_EnableTimeList_rc_sr != after.record.m_EnableTimeList_rc_sr)
        out["record.m_EnableTimeList_rc_sr"]
                = after.record.m_EnableTimeList_rc_sr.join(QLatin1Char('|')).toStdString();
    // The access point lists are compared through their joined text rather than element by
    // element.
    if (apListText(before.m_wifiApList) != apListText(after.m_wifiApList))
        out["m_wifiApList"] = apListText(after.m_wifiApList);
    return out;
}
