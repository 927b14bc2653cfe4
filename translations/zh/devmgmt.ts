<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CAutoModifyIPDlg</name>
    <message>
        <source>Close</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>CCountDownDlg</name>
    <message>
        <source>Searching devices, please wait.....</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DeviceManageWidget</name>
    <message>
        <source>IP/ID</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>connection succeed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>user or password error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Connection failed</source>
        <translation type="unfinished" />
    </message>
</context>
</TS>
