// The firmware file check before a batch upgrade: the file's fixed header
// (magic, CRC-32, part sizes) and whether its target text names the device.
// A check of fit, not of authenticity: the device checks what it receives.
// GUI thread; reads at most 8192 bytes of the file.
#pragma once

#include <cstdint>

struct LiveDevice;

#pragma pack(push, 1)
// The first 1556 bytes of a firmware file; integers little-endian.
struct FirmwareHeader
{
    char magic[8];     // "FIRMWARE", no terminator
    uint32_t crc;      // CRC-32 of the 1556 bytes with this field 0
    uint32_t fileSize; // the whole file, header included
    uint8_t partFlags; // bit n: part n + 1 present
    uint8_t reserved0[7];
    uint32_t part1Size;
    uint8_t reserved1[264];
    uint32_t part2Size;
    char targetText[268]; // the devices the firmware is for; may lack a terminator
    uint32_t part3Size;
    uint8_t reserved2[988];
};
#pragma pack(pop)

static_assert(sizeof(FirmwareHeader) == 1556, "FirmwareHeader");

constexpr int kFirmwareHeaderSize = int(sizeof(FirmwareHeader));

// 0 valid, -1 invalid. data holds at least 1556 bytes; totalSize is the
// file's length. Copies the header and reports the present parts' sizes (0
// for an absent part). Every failure is logged.
int checkFirmwareHeader(const unsigned char *data,
                        int totalSize,
                        int *part1Size,
                        int *part2Size,
                        int *part3Size,
                        FirmwareHeader *header);
// CRC-32 (IEEE 802.3) of the header with its crc field zero.
uint32_t firmwareHeaderCrc(const FirmwareHeader *header);

// 1 the file fits the device; 0 it does not (the device has an identify
// text); 2 it does not or cannot be told (no identify text); -1 no device,
// empty path, the file cannot be opened or its header is invalid. path is
// in the local 8-bit encoding; the file is opened read-only.
int IsUpgradeFile(const LiveDevice *device, const char *path);
