<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QSysCnfPreviewSetting</name>
    <message>
        <source>No overlying</source>
        <translation>No overlay</translation>
    </message>
    <message>
        <source>Overlying Resolution</source>
        <translation>Overlay resolution</translation>
    </message>
    <message>
        <source>Overlying Bitrate</source>
        <translation>Overlay bit rate</translation>
    </message>
    <message>
        <source>Overlying Resolution and Bitrate</source>
        <translation>Overlay resolution and bit rate</translation>
    </message>
    <message>
        <source>Left-Bott</source>
        <translation>Left-Bottom</translation>
    </message>
    <message>
        <source>Right-Bott</source>
        <translation>Right-Bottom</translation>
    </message>
    <message>
        <source>Overlying Info</source>
        <translation>Overlay Info</translation>
    </message>
</context>
<context>
    <name>QSysCnfTimeSetting</name>
    <message>
        <source>fourth</source>
        <translation>Fourth</translation>
    </message>
    <message>
        <source>Finally</source>
        <translation>Last</translation>
    </message>
</context>
</TS>
