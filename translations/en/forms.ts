<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AddstrategyDlg</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>BatchOperationDlg</name>
    <message>
        <source>Uplode File</source>
        <translation>Upload File</translation>
    </message>
    <message>
        <source>Downlode File</source>
        <translation>Download Folder</translation>
    </message>
</context>
<context>
    <name>CSysBasicConfig</name>
    <message>
        <source>【Restart to take effect】</source>
        <translation>(Restart to take effect)</translation>
    </message>
</context>
<context>
    <name>DeviceManageWidget</name>
    <message>
        <source>Start SearchDev</source>
        <translation>Start Searching</translation>
    </message>
    <message>
        <source>Open Full Netcom</source>
        <translation>Enable Full Network</translation>
    </message>
    <message>
        <source>Close Full Netcom</source>
        <translation>Disable Full Network</translation>
    </message>
</context>
<context>
    <name>ModifyNetInfoDlg</name>
    <message>
        <source>Modify IPAddress</source>
        <translation>Modify IP Address</translation>
    </message>
    <message>
        <source>IPAddress</source>
        <translation>IP Address</translation>
    </message>
</context>
<context>
    <name>QSysCnfSystemInfo</name>
    <message>
        <source>Basic Infomation</source>
        <translation>Basic Information</translation>
    </message>
    <message>
        <source>Sofware Version</source>
        <translation>Software Version</translation>
    </message>
</context>
<context>
    <name>QSysCnfTimeSetting</name>
    <message>
        <source>Date TimeZone NTP Set</source>
        <translation>Date, Time Zone and NTP</translation>
    </message>
    <message>
        <source>Usable DST</source>
        <translation>Enable DST</translation>
    </message>
</context>
</TS>
