/*
 * Builds the media pages' set texts, each in a fresh SetTextWriter whose text is returned. How
 * each element ends (a self-closing tag, a bare ">" line, or an appended ">" and then a close) is
 * fixed by the call order here, so reordering the calls changes the bytes the camera receives.
 */
#include "devconfig/MediaSetTexts.h"

#include "devconfig/SetTextWriter.h"

QByteArray buildOverlayText(const OverlayValues &v)
{
    SetTextWriter w;
    w.open("Overlay")
            .attribute("Enable", v.enable)
            .attribute("Transparency", v.transparency)
            .line(">");
    // The corner positions go through the byte-text overload, not the integer one, so the page's
    // empty pair reaches the writer unchanged.
    w.open("TimeOverlay")
            .attribute("PosX", v.time.posX)
            .attribute("PosY", v.time.posY)
            .attribute("Format", v.format)
            .attribute("WeekDisplayEn", v.weekDisplayEn)
            .endEmpty();
    w.open("TitleOverlay")
            .attribute("PosX", v.title.posX)
            .attribute("PosY", v.title.posY)
            .attribute("Title", v.titleHex)
            .endEmpty();
    w.close("Overlay");
    return w.text();
}

QByteArray
buildAudioEncodeText(int enable, int sampleRate, const QByteArray &encodeType, int bitRate)
{
    SetTextWriter w;
    // Here "/>" is appended to BitRate's line rather than written as a line of its own.
    w.openClosed("Audio")
            .open("Encode")
            .attribute("Enable", enable)
            .attribute("SampleRate", sampleRate)
            .attribute("EncodeType", encodeType)
            .attribute("BitRate", bitRate)
            .append("/>")
            .close("Audio");
    return w.text();
}

QByteArray buildAudioCaptureText(int volume)
{
    SetTextWriter w;
    // line("") puts out nothing but a line break before Capture.
    w.line("").open("Capture").attribute("Volume", volume).append("/>");
    return w.text();
}

QByteArray buildJpegConfigText(int enable, int stream, int quality, int framerate)
{
    SetTextWriter w;
    w.open("JpegConfig")
            .attribute("Enable", enable)
            .attribute("Stream", stream)
            .attribute("Quality", quality)
            .attribute("Framerate", framerate)
            .line("/>");
    return w.text();
}

QByteArray buildLightConfigText(int lightMode, int lightCtrl, int lightVal)
{
    SetTextWriter w;
    w.open("LightConfig")
            .attribute("LightMode", lightMode)
            .attribute("LightCtrl", lightCtrl)
            .attribute("LightVal", lightVal)
            .append(">")
            .close("LightConfig");
    return w.text();
}
