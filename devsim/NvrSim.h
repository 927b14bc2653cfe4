// The configuration side of a simulated recorder: its blocks (general 2500,
// time 2505 with a running clock, maintenance 3020, disk list 3500, storage
// policy 3502, record plan 3600), the sets that change them (2520, 2525,
// 3025, 3503), disk formatting (3501) and the recorder's control commands.
#pragma once

#include "ConfigSim.h"

#include <string>
#include <vector>

namespace devsim {

// Disks from the config (or two default ones) and the clock; d.m held.
void initRecorderState(Device &d);
// Answers a recorder's get, set or system control of the numbers above;
// false leaves it to the store's generic answer. d.m held.
bool answerRecorderRequest(Device &d,
                           int cmd,
                           const std::string &text,
                           std::vector<ConfigMessage> &out);
// The reply text of a composed block (2505, 3500); empty for the others.
// d.m held.
std::string recorderReplyText(Device &d, int cmd);
// The channel blocks: capability 2561, encoding 2560 / 2565, display 2550 /
// 2555 (NvrChannelBlocks.cpp). false: not one of these numbers. d.m held.
bool answerChannelRequest(Device &d,
                          int cmd,
                          const std::string &text,
                          std::vector<ConfigMessage> &out);
// Every channel's block of that number, for the control channel's
// `config`; empty for other numbers. d.m held.
std::string channelBlocksText(Device &d, int cmd);
// Accounts 2510/2530, LAN 2005/2025, cloud 2515/2535 (NvrAccounts.cpp);
// false for other numbers. d.m held.
bool answerRecorderAccounts(Device &d,
                            int cmd,
                            const std::string &text,
                            std::vector<ConfigMessage> &out);
// The log-in's rights: "Administrator" for admin, else the recorder group
// with the account's remote rights; "" when no enabled account matches.
// d.m held.
std::string
recorderAccountGroup(const Device &d, const std::string &user, const std::string &password);
// An account without the right may not change that (accounts: admin only).
bool refusedByRecorderRights(const std::string &group, int op, int cmd);
// The platform's answer to 1012 for a recorder: a flat RESPONSE_PARAM with
// the information block's values and DeviceIdentify. d.m held.
std::string recorderPlatformInfo(const Device &d);
// format-fail; false when the line is not a recorder control command.
bool executeRecorderControl(const std::string &line, std::string &answer);

} // namespace devsim
