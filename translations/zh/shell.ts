<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CSysBasicConfig</name>
    <message>
        <source>Simplified Chinese</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Turkey</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Save successfully</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save failure</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>CSysPathConfig</name>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The path address can not be empty</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save successfully</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save failure</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>CSystemConfig</name>
    <message>
        <source>Basic setting</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Path setting</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>LockScreenWidget</name>
    <message>
        <source>Please enter a password</source>
        <translation>请输入密码</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>LoginWidget</name>
    <message>
        <source>Set a new administrator password:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Repeat the new password:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Local user login</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Platform user login</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The database %1 is read-only: changes will not be kept</source>
        <translation>数据库 %1 为只读：更改将不会被保存</translation>
    </message>
    <message>
        <source>The database %1 cannot be opened: %2</source>
        <translation>无法打开数据库 %1：%2</translation>
    </message>
    <message>
        <source>The database %1 cannot be read: the database key (Security/DatabaseKey) is wrong or the file is damaged</source>
        <translation>无法读取数据库 %1：数据库密钥（Security/DatabaseKey）错误或文件已损坏</translation>
    </message>
    <message>
        <source>The database %1 is damaged (cut short or overwritten) and cannot be read</source>
        <translation>数据库 %1 已损坏（被截断或被覆盖），无法读取</translation>
    </message>
    <message>
        <source>Please set a new administrator password</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The user does not exist</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The password error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Login failed and the password was incorrect</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Logining...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Record Schedule</source>
        <translation>录像计划</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Configuration failure</source>
        <translation>配置失败</translation>
    </message>
    <message>
        <source>There are different network segment of devices, modify these device's IP?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Boot Automatic</source>
        <translation>开机自动启动</translation>
    </message>
    <message>
        <source>Lock screen</source>
        <translation>锁屏</translation>
    </message>
    <message>
        <source>Change user</source>
        <translation>切换用户</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Main View</source>
        <translation>主预览</translation>
    </message>
    <message>
        <source>Device Manage</source>
        <translation>设备管理</translation>
    </message>
    <message>
        <source>Local Video Playback</source>
        <translation>本地录像回放</translation>
    </message>
    <message>
        <source>Device Video Playback</source>
        <translation>设备录像回放</translation>
    </message>
    <message>
        <source>Sys.Setting</source>
        <translation>系统设置</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>ipc_err_unkown</source>
        <translation type="unfinished" />
    </message>
</context>
</TS>
