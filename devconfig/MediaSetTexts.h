// The set texts of the camera's media pages, built with SetTextWriter in the
// layouts the camera expects (LF between lines, none after the last; values
// escaped, numbers written as the normalised integers that passed the
// page's checks):
//   525 "<Overlay", Enable, Transparency, ">", "<TimeOverlay" PosX PosY
//       Format WeekDisplayEn " />", "<TitleOverlay" PosX PosY Title " />",
//       "</Overlay>";
//   522 "<Audio>", "<Encode" Enable SampleRate EncodeType BitRate"/>",
//       "</Audio>";
//   527 "", "<Capture", Volume"/>" (the text starts with a line feed);
//   526 "<JpegConfig" Enable Stream Quality Framerate, "/>";
//   1301 "<LightConfig" LightMode LightCtrl LightVal">", "</LightConfig>".
#pragma once

#include <QByteArray>

// One corner of the overlay: "0"/"1" each, or both empty (not shown).
struct OverlayCorner
{
    QByteArray posX;
    QByteArray posY;
};

struct OverlayValues
{
    int enable = 0;
    int transparency = 0;
    OverlayCorner time;
    QByteArray format;
    int weekDisplayEn = 0;
    OverlayCorner title;
    QByteArray titleHex;
};

QByteArray buildOverlayText(const OverlayValues &values);
QByteArray
buildAudioEncodeText(int enable, int sampleRate, const QByteArray &encodeType, int bitRate);
QByteArray buildAudioCaptureText(int volume);
QByteArray buildJpegConfigText(int enable, int stream, int quality, int framerate);
QByteArray buildLightConfigText(int lightMode, int lightCtrl, int lightVal);
