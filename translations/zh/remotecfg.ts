<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>NDX_Wait_Widge</name>
    <message>
        <source>Get System Config Information...</source>
        <translation>正在获取系统配置信息...</translation>
    </message>
</context>
<context>
    <name>NW_Ethernet_Widget</name>
    <message>
        <source>Ethernet Setup</source>
        <translation>以太网设置</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC地址</translation>
    </message>
    <message>
        <source>ALL NET Connect</source>
        <translation>全网通</translation>
    </message>
    <message>
        <source>DHCP Function</source>
        <translation>DHCP功能</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP地址</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>网关</translation>
    </message>
    <message>
        <source>Net Mask</source>
        <translation>子网掩码</translation>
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
        <source>MTU</source>
        <translation>MTU</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Illegal mac address</source>
        <translation>非法MAC地址</translation>
    </message>
    <message>
        <source>Illegal IP address</source>
        <translation>非法IP地址</translation>
    </message>
    <message>
        <source>Illegal subnet mask</source>
        <translation>非法子网掩码</translation>
    </message>
    <message>
        <source>Illegal gateway address</source>
        <translation>非法网关地址</translation>
    </message>
    <message>
        <source>Illegal dns1</source>
        <translation>非法DNS1</translation>
    </message>
    <message>
        <source>Illegal dns2</source>
        <translation>非法DNS2</translation>
    </message>
    <message>
        <source>MTU can only be between 576 and 1500</source>
        <translation>MTU只能在576到1500之间</translation>
    </message>
</context>
<context>
    <name>NW_Meida_Widget</name>
    <message>
        <source>MediaStream Setup</source>
        <translation>媒体流设置</translation>
    </message>
    <message>
        <source>Authentication</source>
        <translation>认证</translation>
    </message>
    <message>
        <source>554</source>
        <translation>554</translation>
    </message>
    <message>
        <source>Media Access Port(554,1000-65535)</source>
        <translation>媒体访问端口(554,1000-65535)</translation>
    </message>
    <message>
        <source>Media Access Protocol</source>
        <translation>媒体访问协议</translation>
    </message>
    <message>
        <source>8091</source>
        <translation>8091</translation>
    </message>
    <message>
        <source>PTZ Control Port(8091,1000-65535)</source>
        <translation>云台控制端口(8091,1000-65535)</translation>
    </message>
    <message>
        <source>80</source>
        <translation>80</translation>
    </message>
    <message>
        <source>Web Access Port(80,1000-65535)</source>
        <translation>Web访问端口(80,1000-65535)</translation>
    </message>
    <message>
        <source>8192</source>
        <translation>8192</translation>
    </message>
    <message>
        <source>RTP pack size</source>
        <translation>RTP包大小</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Port can only be between 1 and 65535</source>
        <translation>端口只能在1到65535之间</translation>
    </message>
</context>
<context>
    <name>NW_NetWorkStatus_Widget</name>
    <message>
        <source>Wired Net</source>
        <translation>有线网络</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC地址</translation>
    </message>
    <message>
        <source>IP Type</source>
        <translation>IP类型</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP地址</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>网关</translation>
    </message>
    <message>
        <source>Net Mask</source>
        <translation>子网掩码</translation>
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
        <source>Cloud Login Status</source>
        <translation>云登录状态</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Login Status</source>
        <translation>登录状态</translation>
    </message>
    <message>
        <source>Device Cloud ID</source>
        <translation>设备云ID</translation>
    </message>
    <message>
        <source>Wireless Net</source>
        <translation>无线网络</translation>
    </message>
    <message>
        <source>ESSID</source>
        <translation>ESSID</translation>
    </message>
    <message>
        <source>Connection Mode</source>
        <translation>连接模式</translation>
    </message>
    <message>
        <source>Bit Rate</source>
        <translation>速率</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>Access Point</source>
        <translation>接入点</translation>
    </message>
    <message>
        <source>Encryption Type</source>
        <translation>加密类型</translation>
    </message>
    <message>
        <source>Connection Quality</source>
        <translation>连接质量</translation>
    </message>
    <message>
        <source>Signal Intensity</source>
        <translation>信号强度</translation>
    </message>
    <message>
        <source>Signal Noise</source>
        <translation>信号噪声</translation>
    </message>
    <message>
        <source>Static IP</source>
        <translation>静态IP</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>在线</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>Cloud ID has been copied to clipboard.</source>
        <translation>云ID已复制到剪贴板。</translation>
    </message>
</context>
<context>
    <name>NW_Ptz_Widget</name>
    <message>
        <source>The length is 8-16 characters,
Must contain numbers, letters
(can not use special symbols)</source>
        <translation>长度为8-16个字符，
必须包含数字和字母
（不能使用特殊符号）</translation>
    </message>
    <message>
        <source>Cloudhost Config</source>
        <translation>云主机配置</translation>
    </message>
    <message>
        <source>Login Cloudhost</source>
        <translation>登录云主机</translation>
    </message>
    <message>
        <source>Syn. Time</source>
        <translation>同步时间</translation>
    </message>
    <message>
        <source>CloudPassword Config</source>
        <translation>云密码配置</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Password Confim</source>
        <translation>确认密码</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Please enter your password</source>
        <translation>请输入密码</translation>
    </message>
    <message>
        <source>The length is 8-16 characters</source>
        <translation>长度为8-16个字符</translation>
    </message>
    <message>
        <source>Must contain numbers, letters 
(can not use special symbols)</source>
        <translation>必须包含数字和字母
（不能使用特殊符号）</translation>
    </message>
    <message>
        <source>The secret of the 
two inputs is inconsistent</source>
        <translation>两次输入的
密码不一致</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>TCP</source>
        <translation>TCP</translation>
    </message>
</context>
<context>
    <name>RemoteCfg_Widget</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Configuration failure</source>
        <translation>配置失败</translation>
    </message>
</context>
<context>
    <name>RemoteConfigSetting</name>
    <message>
        <source>Network Setup</source>
        <translation>网络设置</translation>
    </message>
    <message>
        <source>Media Setup</source>
        <translation>媒体设置</translation>
    </message>
    <message>
        <source>Alarm Setup</source>
        <translation>报警设置</translation>
    </message>
    <message>
        <source>System Setup</source>
        <translation>系统设置</translation>
    </message>
    <message>
        <source>Remote Config</source>
        <translation>远程配置</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Get System Config Information...</source>
        <translation>正在获取系统配置信息...</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The device has not answered yet.</source>
        <translation>设备尚未响应。</translation>
    </message>
    <message>
        <source>Ethernet Setup</source>
        <translation>以太网设置</translation>
    </message>
    <message>
        <source>Network Status</source>
        <translation>网络状态</translation>
    </message>
    <message>
        <source>Cloudhost Config</source>
        <translation>云主机配置</translation>
    </message>
    <message>
        <source>MediaStream Setup</source>
        <translation>媒体流设置</translation>
    </message>
    <message>
        <source>Failed to get the configuration from the device.</source>
        <translation>无法从设备获取配置。</translation>
    </message>
    <message>
        <source>Successe</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Configuration successe</source>
        <translation>配置成功</translation>
    </message>
    <message>
        <source>The device did not answer in time.</source>
        <translation>设备未及时响应。</translation>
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
        <source>Restarting the network, please wait...</source>
        <translation>正在重启网络，请稍候...</translation>
    </message>
    <message>
        <source>The camera now uses the address %1. Log it in at that address to go on configuring it.</source>
        <translation>摄像机现在使用地址 %1。请在该地址重新登录后继续配置。</translation>
    </message>
    <message>
        <source>The network restart failed.</source>
        <translation>网络重启失败。</translation>
    </message>
</context>
</TS>
