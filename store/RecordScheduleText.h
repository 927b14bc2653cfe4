// The texts into which a record strategy's lists are flattened in tb_rec_sch:
//   storage_path   paths joined by ","                    D:/rec,E:/rec
//   schedule_time  seven days, Monday first, joined by ",";
//                  a day's ranges "start-end" joined by "$"  0-600$720-1440,,480-1080,,,,
//   dev_info       "id$type$channel$stream" joined by ","  192.168.1.20$0$0$1,CX90817263$3$2$0
// Reading takes what the well-formed pieces give and reports nothing.
#pragma once

#include "store/StoreRows.h"

#include <string>

class RecordScheduleText
{
public:
    static std::string buildPaths(const RecordScheduleInfo &record);
    static std::string buildWeek(const RecordScheduleInfo &record);
    static std::string buildDevices(const RecordScheduleInfo &record);

    // Fill the slots named by the text; other slots stay as they are.
    static void parsePaths(const char *text, RecordScheduleInfo &record);
    static void parseWeek(const char *text, RecordScheduleInfo &record);
    static void parseDevices(const char *text, RecordScheduleInfo &record);

    // False when a path in use holds "," or a device id in use holds "," or "$"
    // (it would not read back as stored).
    static bool storable(const RecordScheduleInfo &record);
};
