<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AddClientDevDlg</name>
    <message>
        <source>The device has been added!</source>
        <translation>This device is already in the list</translation>
    </message>
</context>
<context>
    <name>BatchOperationDlg</name>
    <message>
        <source>The upgrade takes about 3 minutes.Do not power off during the process.After loading is successful</source>
        <translation>The upgrade takes about 3 minutes. Do not power off during the process. After loading is successful,</translation>
    </message>
    <message>
        <source>connection succeed</source>
        <translation>Connection succeeded</translation>
    </message>
    <message>
        <source>Checking file</source>
        <translation>Checking file </translation>
    </message>
</context>
<context>
    <name>DeviceManageWidget</name>
    <message>
        <source>Full Netcom</source>
        <translation>Full Network</translation>
    </message>
    <message>
        <source>connection succeed</source>
        <translation>Connection succeeded</translation>
    </message>
    <message>
        <source>The device has been added</source>
        <translation>This device is already in the list</translation>
    </message>
    <message>
        <source>Start SearchDev</source>
        <translation>Start Searching</translation>
    </message>
    <message>
        <source>Stop SearchDev</source>
        <translation>Stop Searching</translation>
    </message>
</context>
</TS>
