<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="zh_CN">
<context>
    <name>AboutWidget</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Korvane</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Version:</source>
        <translation>版本：</translation>
    </message>
    <message>
        <source>1.0.0.1</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>AddClientDevDlg</name>
    <message>
        <source>Add Device</source>
        <translation>添加设备</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>设备名称</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>设备类型</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>IPC</source>
        <translation>网络摄像机</translation>
    </message>
    <message>
        <source>NVR</source>
        <translation>网络录像机</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认分组</translation>
    </message>
    <message>
        <source>Input is not legal</source>
        <translation>输入不合法</translation>
    </message>
    <message>
        <source>The Device information is incomplete, please confirm</source>
        <translation>设备信息不完整，请确认</translation>
    </message>
    <message>
        <source>The Device information is too long, please confirm</source>
        <translation>设备信息过长，请确认</translation>
    </message>
    <message>
        <source>The device has been added!</source>
        <translation>该设备已添加！</translation>
    </message>
    <message>
        <source>Add device failure</source>
        <translation>添加设备失败</translation>
    </message>
</context>
<context>
    <name>CAutoModifyIPDlg</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>CCountDownDlg</name>
    <message>
        <source>Searching devices, please wait.....</source>
        <translation>正在搜索设备，请稍候.....</translation>
    </message>
</context>
<context>
    <name>CSysBasicConfig</name>
    <message>
        <source>CSysBasicConfig</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>System Language</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>【Restart to take effect】</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished" />
    </message>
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
        <source>CSysPathConfig</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Manual Record Path</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Screenshot Path</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Playback Backup Path</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished" />
    </message>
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
        <source>CSystemConfig</source>
        <translation type="unfinished" />
    </message>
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
    <name>DeviceManageWidget</name>
    <message>
        <source>Searched device</source>
        <translation>搜索到的设备</translation>
    </message>
    <message>
        <source>Start SearchDev</source>
        <translation>开始搜索</translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation>添加设备</translation>
    </message>
    <message>
        <source>Modify IP</source>
        <translation>修改IP</translation>
    </message>
    <message>
        <source>Batch Modify</source>
        <translation>批量修改</translation>
    </message>
    <message>
        <source>Open Full Netcom</source>
        <translation>开启全网通</translation>
    </message>
    <message>
        <source>Close Full Netcom</source>
        <translation>关闭全网通</translation>
    </message>
    <message>
        <source>Restore Factory</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Added device</source>
        <translation>已添加的设备</translation>
    </message>
    <message>
        <source>Manual Device</source>
        <translation>手动添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Batch Upgrades</source>
        <translation>批量升级</translation>
    </message>
    <message>
        <source>Upload Configuration</source>
        <translation>上传配置</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>设备类型</translation>
    </message>
    <message>
        <source>Device SN</source>
        <translation>设备序列号</translation>
    </message>
    <message>
        <source>Cloud ID</source>
        <translation>云ID</translation>
    </message>
    <message>
        <source>Full Netcom</source>
        <translation>全网通</translation>
    </message>
    <message>
        <source>Channel Name</source>
        <translation>通道名称</translation>
    </message>
    <message>
        <source>File System Version</source>
        <translation>文件系统版本</translation>
    </message>
    <message>
        <source>Device Names</source>
        <translation>设备名称</translation>
    </message>
    <message>
        <source>Connect State</source>
        <translation>连接状态</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>connection succeed</source>
        <translation>连接成功</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>连接失败</translation>
    </message>
    <message>
        <source>user or password error</source>
        <translation>用户名或密码错误</translation>
    </message>
    <message>
        <source>The maximum number of device management has been reached</source>
        <translation>已达到设备管理的最大数量</translation>
    </message>
    <message>
        <source>The device has been added</source>
        <translation>该设备已添加</translation>
    </message>
    <message>
        <source>The device information is too long: %1</source>
        <translation>设备信息过长：%1</translation>
    </message>
    <message>
        <source>Add device failure</source>
        <translation>添加设备失败</translation>
    </message>
    <message>
        <source>Only %1 devices can be , the maximum device allows 256 devices</source>
        <translation>只能再添加%1台设备，最多允许256台设备</translation>
    </message>
    <message>
        <source>Add device success</source>
        <translation>添加设备成功</translation>
    </message>
    <message>
        <source>These devices could not be added: %1</source>
        <translation>以下设备未能添加：%1</translation>
    </message>
    <message>
        <source>These devices could not be deleted: %1</source>
        <translation>以下设备未能删除：%1</translation>
    </message>
    <message>
        <source>Stop SearchDev</source>
        <translation>停止搜索</translation>
    </message>
</context>
<context>
    <name>EditClientDevDlg</name>
    <message>
        <source>Edit Device</source>
        <translation>编辑设备</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>设备名称</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Video Port</source>
        <translation>视频端口</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认分组</translation>
    </message>
    <message>
        <source>The Device information is incomplete, please confirm</source>
        <translation>设备信息不完整，请确认</translation>
    </message>
    <message>
        <source>Input is not legal</source>
        <translation>输入不合法</translation>
    </message>
    <message>
        <source>The Device information is too long, please confirm</source>
        <translation>设备信息过长，请确认</translation>
    </message>
    <message>
        <source>Save failed, the device was not changed</source>
        <translation>保存失败，设备未修改</translation>
    </message>
</context>
<context>
    <name>InputPasswordDlg</name>
    <message>
        <source>Please input user name:</source>
        <translation>请输入用户名：</translation>
    </message>
    <message>
        <source>Please input user password:</source>
        <translation>请输入用户密码：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The added user information is incomplete, please confirm</source>
        <translation>添加的用户信息不完整，请确认</translation>
    </message>
</context>
<context>
    <name>LockScreenWidget</name>
    <message>
        <source>LockScreenWidget</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Please enter a password</source>
        <translation>请输入密码</translation>
    </message>
</context>
<context>
    <name>LoginWidget</name>
    <message>
        <source>LoginWidget</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Login Type</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>UserName</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Remember password </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Auto Login</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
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
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&lt;</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MainViewConsoleForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Record Schedule</source>
        <translation>录像计划</translation>
    </message>
    <message>
        <source>There are different network segment of devices, modify these device's IP?</source>
        <translation>存在不同网段的设备，是否修改这些设备的IP？</translation>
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
    <name>MainWindowClass</name>
    <message>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
</context>
<context>
    <name>MainviewDeviceList</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>PTZ Control</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MainviewVideoWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>QNvrWebMessageBox</name>
    <message>
        <source>QNvrWebMessageBox</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>X</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>ipc_err_unkown</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>(GMT-12:00)On the west, Eniwetok</source>
        <translation>(GMT-12:00)日界线西，埃尼威托克岛</translation>
    </message>
    <message>
        <source>(GMT-11:00)Midway Islands, Samoa Islands</source>
        <translation>(GMT-11:00)中途岛，萨摩亚群岛</translation>
    </message>
    <message>
        <source>(GMT-10:00)Hawaii</source>
        <translation>(GMT-10:00)夏威夷</translation>
    </message>
    <message>
        <source>(GMT-09:00)Alaska</source>
        <translation>(GMT-09:00)阿拉斯加</translation>
    </message>
    <message>
        <source>(GMT-08:00)Pacific time (USA and Canada), Warner</source>
        <translation>(GMT-08:00)太平洋时间（美国和加拿大）</translation>
    </message>
    <message>
        <source>(GMT-07:00)mountain time (USA and Canada), Arizona</source>
        <translation>(GMT-07:00)山地时间（美国和加拿大），亚利桑那</translation>
    </message>
    <message>
        <source>(GMT-06:00)Central time (USA and Canada), Mexico City</source>
        <translation>(GMT-06:00)中部时间（美国和加拿大），墨西哥城</translation>
    </message>
    <message>
        <source>(GMT-05:00)Eastern time (U.S. and Canada), Bogota</source>
        <translation>(GMT-05:00)东部时间（美国和加拿大），波哥大</translation>
    </message>
    <message>
        <source>(GMT-04:30)Caracas</source>
        <translation>(GMT-04:30)加拉加斯</translation>
    </message>
    <message>
        <source>(GMT-04:00)The Atlantic time (Canada), La Paz</source>
        <translation>(GMT-04:00)大西洋时间（加拿大），拉巴斯</translation>
    </message>
    <message>
        <source>(GMT-03:30)Newfoundland</source>
        <translation>(GMT-03:30)纽芬兰</translation>
    </message>
    <message>
        <source>(GMT-03:00)Brasilia, Buenos Aires, Georgetown</source>
        <translation>(GMT-03:00)巴西利亚，布宜诺斯艾利斯，乔治敦</translation>
    </message>
    <message>
        <source>(GMT-02:00)In the Atlantic, ascension islands, the island of St. Helena</source>
        <translation>(GMT-02:00)中大西洋，阿森松岛，圣赫勒拿岛</translation>
    </message>
    <message>
        <source>(GMT-01:00)The fast islands, Cape Verde Islands</source>
        <translation>(GMT-01:00)亚速尔群岛，佛得角群岛</translation>
    </message>
    <message>
        <source>(GMT)Dublin, London, Lisbon, Casablanca</source>
        <translation>(GMT)都柏林，伦敦，里斯本，卡萨布兰卡</translation>
    </message>
    <message>
        <source>(GMT+01:00)Amsterdam, Berlin, Madrid, Paris, Rome</source>
        <translation>(GMT+01:00)阿姆斯特丹，柏林，马德里，巴黎，罗马</translation>
    </message>
    <message>
        <source>(GMT+02:00)Athens, Jerusalem, Cairo, South Africa, Warsaw</source>
        <translation>(GMT+02:00)雅典，耶路撒冷，开罗，南非，华沙</translation>
    </message>
    <message>
        <source>(GMT+03:00)Baghdad, Kuwait, Riyadh, Moscow</source>
        <translation>(GMT+03:00)巴格达，科威特，利雅得，莫斯科</translation>
    </message>
    <message>
        <source>(GMT+03:30)Tehran</source>
        <translation>(GMT+03:30)德黑兰</translation>
    </message>
    <message>
        <source>(GMT+04:00)Caucasian standard time, Abu Dhabi, Baku</source>
        <translation>(GMT+04:00)高加索标准时间，阿布扎比，巴库</translation>
    </message>
    <message>
        <source>(GMT+04:30)Kabul</source>
        <translation>(GMT+04:30)喀布尔</translation>
    </message>
    <message>
        <source>(GMT+05:00)in Fort Ye Catherine, Islamabad, Karachi</source>
        <translation>(GMT+05:00)叶卡捷琳堡，伊斯兰堡，卡拉奇</translation>
    </message>
    <message>
        <source>(GMT+05:30)Mumbai, Calcutta, Madras, New Delhi</source>
        <translation>(GMT+05:30)孟买，加尔各答，马德拉斯，新德里</translation>
    </message>
    <message>
        <source>(GMT+05:45)Kathmandu</source>
        <translation>(GMT+05:45)加德满都</translation>
    </message>
    <message>
        <source>(GMT+06:00)Almaty, Colombo, Dhaka, Novosibirsk</source>
        <translation>(GMT+06:00)阿拉木图，科伦坡，达卡，新西伯利亚</translation>
    </message>
    <message>
        <source>(GMT+06:30)Yangon</source>
        <translation>(GMT+06:30)仰光</translation>
    </message>
    <message>
        <source>(GMT+07:00)Bangkok, Hanoi, Jakarta</source>
        <translation>(GMT+07:00)曼谷，河内，雅加达</translation>
    </message>
    <message>
        <source>(GMT+08:00)Beijing, Kuala Lumpur, Singapore</source>
        <translation>(GMT+08:00)北京，吉隆坡，新加坡</translation>
    </message>
    <message>
        <source>(GMT+09:00)Osaka, Sapporo, Seoul, Tokyo, Yakutsk</source>
        <translation>(GMT+09:00)大阪，札幌，首尔，东京，雅库茨克</translation>
    </message>
    <message>
        <source>(GMT+09:30)Adelaide, Darwin</source>
        <translation>(GMT+09:30)阿德莱德，达尔文</translation>
    </message>
    <message>
        <source>(GMT+10:00)Canberra, Guam, Melbourne, Sydney, Vladivostok</source>
        <translation>(GMT+10:00)堪培拉，关岛，墨尔本，悉尼，符拉迪沃斯托克</translation>
    </message>
    <message>
        <source>(GMT+11:00)Magadan, New Caledonia, Solomon Islands</source>
        <translation>(GMT+11:00)马加丹，新喀里多尼亚，所罗门群岛</translation>
    </message>
    <message>
        <source>(GMT+12:00)Oakland, Wellington, Fiji, Marshall Islands</source>
        <translation>(GMT+12:00)奥克兰，惠灵顿，斐济，马绍尔群岛</translation>
    </message>
    <message>
        <source>(GMT+13:00)Nukualofa, the Samoa Islands</source>
        <translation>(GMT+13:00)努库阿洛法，萨摩亚群岛</translation>
    </message>
</context>
<context>
    <name>ToolPage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Control panel</source>
        <translation>控制面板</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>分隔</translation>
    </message>
</context>
<context>
    <name>VideoForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>VideoFormConsole</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>VideoRecordStatus</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
</context>
</TS>