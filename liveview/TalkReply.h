// Reading the devices' answers to talk requests: the audio format named in
// the text of device status 6 and the platform's talk replies 8199 / 8200.
// Plain functions, no widgets.
#pragma once

#include <QByteArray>

struct PlatformMessageRecord;

struct TalkAudioFormat
{
    int audioType = 0;
    int sampleRate = 0;
    int bits = 0;
    int channels = 0;
};

struct PlatformTalkReply
{
    int code = 0; // 8199 opened / open failed, 8200 closed / close failed
    QByteArray cloudId;
    int result = -1; // 0 = success
    QByteArray audioTypeName;
    int sampleRate = 0;
    int bits = 0;
    int channels = 0;
};

// "audiotype=0,samplerate=8000,bits=16,channels=1,": each key, one separator
// character, a decimal value closed by a comma. 0, or -2 when a key or a
// closing comma is missing (out is then unchanged).
int parseTalkAudioFormat(const char *text, TalkAudioFormat *out);

// A platform message 8199 or 8200 of at least the reply record's 104 bytes.
// false for null, another code or a shorter payload (such a reply is not
// read at all).
bool readPlatformTalkReply(const PlatformMessageRecord *record, PlatformTalkReply *out);
