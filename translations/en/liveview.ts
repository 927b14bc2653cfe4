<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>VideoForm</name>
    <message>
        <source>Sync.time</source>
        <translation>Sync Time</translation>
    </message>
</context>
</TS>
