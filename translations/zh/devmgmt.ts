<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AddClientDevDlg</name>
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
        <translation>该设备已在列表中</translation>
    </message>
    <message>
        <source>Add device failure</source>
        <translation>添加设备失败</translation>
    </message>
</context>
<context>
    <name>BatchOperationDlg</name>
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
        <source>At most %1 devices can be modified at once</source>
        <translation>一次最多修改%1台设备</translation>
    </message>
    <message>
        <source>These devices did not take the new address: %1</source>
        <translation>以下设备未接受新地址：%1</translation>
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
    <name>CCountDownDlg</name>
    <message>
        <source>Searching devices, please wait.....</source>
        <translation>正在搜索设备，请稍候.....</translation>
    </message>
</context>
<context>
    <name>DeviceManageWidget</name>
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
        <source>Select a device first</source>
        <translation>请先选择设备</translation>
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
        <source>Restore the factory settings of the device %1? Its settings, its address among them, are lost.</source>
        <translation>将设备 %1 恢复出厂设置吗？其设置（包括地址）将丢失。</translation>
    </message>
    <message>
        <source>The device %1 did not restore its factory settings</source>
        <translation>设备 %1 未能恢复出厂设置</translation>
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
        <translation>该设备已在列表中</translation>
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
        <source>Delete these devices from the client: %1? Their live view and recording stop.</source>
        <translation>从客户端删除这些设备：%1？它们的实时预览和录像将停止。</translation>
    </message>
    <message>
        <source>These devices could not be deleted: %1</source>
        <translation>以下设备未能删除：%1</translation>
    </message>
    <message>
        <source>Start SearchDev</source>
        <translation>开始搜索</translation>
    </message>
    <message>
        <source>Stop SearchDev</source>
        <translation>停止搜索</translation>
    </message>
    <message>
        <source>Not Support</source>
        <translation>不支持</translation>
    </message>
</context>
<context>
    <name>EditClientDevDlg</name>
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
        <source>Device Password</source>
        <translation>设备密码</translation>
    </message>
    <message>
        <source>The added user information is incomplete, please confirm</source>
        <translation>添加的用户信息不完整，请确认</translation>
    </message>
</context>
<context>
    <name>ModifyAllIPDlg</name>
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
        <source>An added device of the client has this IP address</source>
        <translation>客户端已添加的设备正在使用此IP地址</translation>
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
</TS>
