<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>BatchOperationDlg</name>
    <message>
        <source>connection succeed</source>
        <translation>Connection succeeded</translation>
    </message>
</context>
<context>
    <name>DeviceManageWidget</name>
    <message>
        <source>connection succeed</source>
        <translation>Connection succeeded</translation>
    </message>
    <message>
        <source>Stop SearchDev</source>
        <translation>Stop Searching</translation>
    </message>
</context>
</TS>
