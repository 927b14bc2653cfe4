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
    <name>BatchOperationDlg</name>
    <message>
        <source>Batch Operation</source>
        <translation>批量操作</translation>
    </message>
    <message>
        <source>Device Upgrade</source>
        <translation>设备升级</translation>
    </message>
    <message>
        <source>Upgrade File</source>
        <translation>升级文件</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>File Upgrade</source>
        <translation>文件升级</translation>
    </message>
    <message>
        <source>Upgrade Catalog</source>
        <translation>升级目录</translation>
    </message>
    <message>
        <source>Batch Upgrade</source>
        <translation>批量升级</translation>
    </message>
    <message>
        <source>File Upload And Download</source>
        <translation>文件上传和下载</translation>
    </message>
    <message>
        <source>Uplode File</source>
        <translation>上传文件</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Downlode File</source>
        <translation>下载目录</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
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
        <source>File System Version</source>
        <translation>文件系统版本</translation>
    </message>
    <message>
        <source>Connect State</source>
        <translation>连接状态</translation>
    </message>
    <message>
        <source>The upgrade takes about 3 minutes.Do not power off during the process.After loading is successful</source>
        <translation>升级大约需要3分钟，期间请勿断电。加载成功后</translation>
    </message>
    <message>
        <source>check whether the device version is updated</source>
        <translation>请检查设备版本是否已更新</translation>
    </message>
    <message>
        <source>NVR</source>
        <translation>网络录像机</translation>
    </message>
    <message>
        <source>IPC</source>
        <translation>网络摄像机</translation>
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
        <source>Upload finish</source>
        <translation>上传完成</translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation>上传失败</translation>
    </message>
    <message>
        <source>Download finish</source>
        <translation>下载完成</translation>
    </message>
    <message>
        <source>Download failed</source>
        <translation>下载失败</translation>
    </message>
    <message>
        <source>Config file upload success</source>
        <translation>配置文件上传成功</translation>
    </message>
    <message>
        <source>Config file upload failed</source>
        <translation>配置文件上传失败</translation>
    </message>
    <message>
        <source>Rebooting devices......</source>
        <translation>设备重启中......</translation>
    </message>
    <message>
        <source>The file can not upgrade</source>
        <translation>该文件无法升级</translation>
    </message>
    <message>
        <source>Firmware Uploading</source>
        <translation>固件上传中</translation>
    </message>
    <message>
        <source>Upgrading...</source>
        <translation>升级中...</translation>
    </message>
    <message>
        <source>Upload failed!</source>
        <translation>上传失败！</translation>
    </message>
    <message>
        <source>Checking file</source>
        <translation>正在校验文件</translation>
    </message>
    <message>
        <source>Checking file timeout, upgrade failed</source>
        <translation>校验文件超时，升级失败</translation>
    </message>
    <message>
        <source>Config file upload...</source>
        <translation>配置文件上传中...</translation>
    </message>
    <message>
        <source>Config file download...</source>
        <translation>配置文件下载中...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>开启</translation>
    </message>
    <message>
        <source>File(*.bin);;File(*.gz);;All Files(*.*)</source>
        <translation>文件(*.bin);;文件(*.gz);;所有文件(*.*)</translation>
    </message>
    <message>
        <source>File(*.xml)</source>
        <translation>文件(*.xml)</translation>
    </message>
    <message>
        <source>This directory does not upgrade firmware, please confirm</source>
        <translation>该目录下没有升级固件，请确认</translation>
    </message>
    <message>
        <source>Disable selection of hard disk root directory</source>
        <translation>禁止选择硬盘根目录</translation>
    </message>
    <message>
        <source>Please select file to be upgraded!</source>
        <translation>请选择升级文件！</translation>
    </message>
    <message>
        <source>The file path is too long</source>
        <translation>文件路径过长</translation>
    </message>
    <message>
        <source>Upgrade file match failed, Stop upgrad</source>
        <translation>升级文件匹配失败，停止升级</translation>
    </message>
    <message>
        <source>Please select the device for this operation</source>
        <translation>请选择要操作的设备</translation>
    </message>
    <message>
        <source>Firmware Uploading...</source>
        <translation>固件上传中...</translation>
    </message>
    <message>
        <source>Failure to match firmware files with devices</source>
        <translation>固件文件与设备匹配失败</translation>
    </message>
    <message>
        <source>NVR does not support batch upgrades</source>
        <translation>NVR不支持批量升级</translation>
    </message>
    <message>
        <source>Please select the config file!</source>
        <translation>请选择配置文件！</translation>
    </message>
    <message>
        <source>Upload config file failed</source>
        <translation>上传配置文件失败</translation>
    </message>
    <message>
        <source>Please select save path!</source>
        <translation>请选择保存路径！</translation>
    </message>
    <message>
        <source>Download config file failed</source>
        <translation>下载配置文件失败</translation>
    </message>
</context>
<context>
    <name>CAutoModifyIPDlg</name>
    <message>
        <source>Modifying device's IP</source>
        <translation>正在修改设备IP</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>总数</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完成</translation>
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
        <source>These devices did not take the new address: %1</source>
        <translation>以下设备未接受新地址：%1</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>开启</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Restore success</source>
        <translation>恢复成功</translation>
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
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Configuration failure</source>
        <translation>配置失败</translation>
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
    <name>ModifyAllIPDlg</name>
    <message>
        <source>Batch Modify IP</source>
        <translation>批量修改IP</translation>
    </message>
    <message>
        <source>Start IP</source>
        <translation>起始IP</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>子网掩码</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>网关</translation>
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
        <source>The IP address can not be null</source>
        <translation>IP地址不能为空</translation>
    </message>
    <message>
        <source>The Subnet mask can not be null</source>
        <translation>子网掩码不能为空</translation>
    </message>
    <message>
        <source>The Gateway can not be null</source>
        <translation>网关不能为空</translation>
    </message>
    <message>
        <source>At most %1 devices can be modified at once</source>
        <translation>一次最多修改%1台设备</translation>
    </message>
    <message>
        <source>Modifying device's IP</source>
        <translation>正在修改设备IP</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>总数</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完成</translation>
    </message>
</context>
<context>
    <name>ModifyNetInfoDlg</name>
    <message>
        <source>Modify IPAddress</source>
        <translation>修改IP地址</translation>
    </message>
    <message>
        <source>IPAddress</source>
        <translation>IP地址</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>子网掩码</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>网关</translation>
    </message>
    <message>
        <source>DNS1</source>
        <translation>DNS1</translation>
    </message>
    <message>
        <source>DNS2</source>
        <translation>DNS2</translation>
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
        <source>Modify IP-</source>
        <translation>修改IP-</translation>
    </message>
    <message>
        <source>Modifying network parameter failure</source>
        <translation>修改网络参数失败</translation>
    </message>
</context>
<context>
    <name>NetSettingsCheck</name>
    <message>
        <source>The IP address can not be empty</source>
        <translation>IP地址不能为空</translation>
    </message>
    <message>
        <source>The Subnet mask can not be empty</source>
        <translation>子网掩码不能为空</translation>
    </message>
    <message>
        <source>The Gateway can not be empty</source>
        <translation>网关不能为空</translation>
    </message>
    <message>
        <source>The DNS1 can not be empty</source>
        <translation>DNS1不能为空</translation>
    </message>
    <message>
        <source>The DNS2 can not be empty</source>
        <translation>DNS2不能为空</translation>
    </message>
    <message>
        <source>The IP address is the same as the gateway</source>
        <translation>IP地址与网关相同</translation>
    </message>
    <message>
        <source>The input IP address has been assigned to the device</source>
        <translation>输入的IP地址已分配给设备</translation>
    </message>
    <message>
        <source>Input is not legal</source>
        <translation>输入不合法</translation>
    </message>
    <message>
        <source>The Subnet mask is invalid</source>
        <translation>子网掩码无效</translation>
    </message>
    <message>
        <source>IP and Subnet mask is inconsistent,now use old settings!</source>
        <translation>IP与子网掩码不一致，现在使用原设置！</translation>
    </message>
    <message>
        <source>IP address is invalid</source>
        <translation>IP地址无效</translation>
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