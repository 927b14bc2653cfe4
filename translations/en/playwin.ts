<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>RecordWnd</name>
    <message>
        <source>prompt</source>
        <translation>Hint</translation>
    </message>
</context>
<context>
    <name>ReplayWnd</name>
    <message>
        <source>prompt</source>
        <translation>Hint</translation>
    </message>
</context>
</TS>
