<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CNVRConfig</name>
    <message>
        <source>Remote Config</source>
        <translation>远程配置</translation>
    </message>
    <message>
        <source>System Config</source>
        <translation>系统配置</translation>
    </message>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message>
        <source>System</source>
        <translation>系统</translation>
    </message>
    <message>
        <source>Peripherals</source>
        <translation>外设</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Stream Config</source>
        <translation>码流配置</translation>
    </message>
    <message>
        <source>Preview Config</source>
        <translation>预览配置</translation>
    </message>
    <message>
        <source>Network Config</source>
        <translation>网络配置</translation>
    </message>
    <message>
        <source>Record Config</source>
        <translation>录像配置</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Maintain</source>
        <translation>维护</translation>
    </message>
    <message>
        <source>Disk Browse</source>
        <translation>磁盘浏览</translation>
    </message>
</context>
<context>
    <name>NvrChannelPage</name>
    <message>
        <source>The device is not online</source>
        <translation>设备不在线</translation>
    </message>
    <message>
        <source>Channel %1: %2</source>
        <translation>通道 %1：%2</translation>
    </message>
    <message>
        <source>Not copied to channel %1: it is off line or its settings did not come.</source>
        <translation>未复制到通道 %1：该通道离线或未收到其设置。</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Config Success</source>
        <translation>配置成功</translation>
    </message>
    <message>
        <source>Config Fail</source>
        <translation>配置失败</translation>
    </message>
</context>
<context>
    <name>NvrReplyWait</name>
    <message>
        <source>The device did not answer in time.</source>
        <translation>设备未及时响应。</translation>
    </message>
    <message>
        <source>Failed to get the configuration from the device.</source>
        <translation>无法从设备获取配置。</translation>
    </message>
</context>
<context>
    <name>QAddUserDlg</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>%1: at most %2 characters</source>
        <translation>%1：最多 %2 个字符</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Failed to create a new user, has been to the maximum number of users!</source>
        <translation>创建新用户失败，已达到最大用户数！</translation>
    </message>
    <message>
        <source>The username cannot be empty</source>
        <translation>用户名不能为空</translation>
    </message>
    <message>
        <source>The user name is too long</source>
        <translation>用户名过长</translation>
    </message>
    <message>
        <source>Failed to create a new user, the user has been in existence!</source>
        <translation>创建新用户失败，该用户已存在！</translation>
    </message>
    <message>
        <source>The Password cannot be empty</source>
        <translation>密码不能为空</translation>
    </message>
    <message>
        <source>Two input password is not the same!</source>
        <translation>两次输入的密码不相同！</translation>
    </message>
    <message>
        <source>The password is too long</source>
        <translation>密码过长</translation>
    </message>
    <message>
        <source>Reserve password, please choose another password</source>
        <translation>保留密码，请选择其他密码</translation>
    </message>
    <message>
        <source>Please enter a legitimate Email address, </source>
        <translation>请输入合法的邮箱地址，</translation>
    </message>
    <message>
        <source>The Email address is too long</source>
        <translation>邮箱地址过长</translation>
    </message>
    <message>
        <source>Please Login Device First!</source>
        <translation>请先登录设备！</translation>
    </message>
    <message>
        <source>Add User Fail</source>
        <translation>添加用户失败</translation>
    </message>
    <message>
        <source>Edit User Fail</source>
        <translation>编辑用户失败</translation>
    </message>
</context>
<context>
    <name>QAuthorityUserDlg</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please Load Device First!</source>
        <translation>请先登录设备！</translation>
    </message>
    <message>
        <source>Authority change failure!</source>
        <translation>权限修改失败！</translation>
    </message>
</context>
<context>
    <name>QEthernetCloudPwSet</name>
    <message>
        <source>Please enter your password</source>
        <translation>请输入密码</translation>
    </message>
    <message>
        <source>The length is 8-16 characters</source>
        <translation>长度为8-16个字符</translation>
    </message>
    <message>
        <source>Must contain numbers, letters(can not use special symbols)</source>
        <translation>必须包含数字和字母（不能使用特殊符号）</translation>
    </message>
    <message>
        <source>The secret of the two inputs is inconsistent</source>
        <translation>两次输入的密码不一致</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please Login Device First!</source>
        <translation>请先登录设备！</translation>
    </message>
    <message>
        <source>Config Success</source>
        <translation>配置成功</translation>
    </message>
    <message>
        <source>Config Fail</source>
        <translation>配置失败</translation>
    </message>
</context>
<context>
    <name>QSynCnfMaintainSetting</name>
    <message>
        <source>Everyday</source>
        <translation>每天</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>星期一</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>星期二</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>星期三</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>星期四</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>星期五</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>星期六</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>星期日</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please Login Device First!</source>
        <translation>请先登录设备！</translation>
    </message>
    <message>
        <source>Config success</source>
        <translation>配置成功</translation>
    </message>
    <message>
        <source>Config fail</source>
        <translation>配置失败</translation>
    </message>
</context>
<context>
    <name>QSysCnfChannelSel</name>
    <message>
        <source>Channel Options</source>
        <translation>通道选项</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>QSysCnfEthernetSetting</name>
    <message>
        <source>Disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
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
        <source>Input is not legal</source>
        <translation>输入不合法</translation>
    </message>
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
        <source>The IP address is the same as the gateway</source>
        <translation>IP地址与网关相同</translation>
    </message>
    <message>
        <source>The Primary DNS can not be empty</source>
        <translation>首选DNS不能为空</translation>
    </message>
    <message>
        <source>The Secondary DNS can not be empty</source>
        <translation>备用DNS不能为空</translation>
    </message>
    <message>
        <source>IP and Subnet mask is inconsistent,now use old settings!</source>
        <translation>IP与子网掩码不一致，现使用原设置！</translation>
    </message>
    <message>
        <source>IP address is invalid</source>
        <translation>IP地址无效</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please Login Device First!</source>
        <translation>请先登录设备！</translation>
    </message>
    <message>
        <source>Config Success</source>
        <translation>配置成功</translation>
    </message>
    <message>
        <source>Config Fail</source>
        <translation>配置失败</translation>
    </message>
    <message>
        <source>The length is 8-16 characters,
Must contain numbers, letters (can not use special symbols)</source>
        <translation>长度为8-16个字符，
必须包含数字和字母（不能使用特殊符号）</translation>
    </message>
</context>
<context>
    <name>QSysCnfGeneralSetting</name>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please Login Device First!</source>
        <translation>请先登录设备！</translation>
    </message>
    <message>
        <source>Config Success</source>
        <translation>配置成功</translation>
    </message>
    <message>
        <source>Config Fail</source>
        <translation>配置失败</translation>
    </message>
</context>
<context>
    <name>QSysCnfPeripheralSetting</name>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Used Space</source>
        <translation>已用空间</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>容量</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Formatting the disk, please wait...</source>
        <translation>正在格式化磁盘，请稍候...</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Being Written</source>
        <translation>正在写入</translation>
    </message>
    <message>
        <source>Abnormal</source>
        <translation>异常</translation>
    </message>
    <message>
        <source>Caveat</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>HDD</source>
        <translation>硬盘</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please Login Device First!</source>
        <translation>请先登录设备！</translation>
    </message>
    <message>
        <source>Config Success</source>
        <translation>配置成功</translation>
    </message>
    <message>
        <source>Config Fail</source>
        <translation>配置失败</translation>
    </message>
    <message>
        <source>Please select a device</source>
        <translation>请选择设备</translation>
    </message>
    <message>
        <source>Formating will Erase All Data in Selected Partition,Sure to Format?</source>
        <translation>格式化将清除所选分区的全部数据，确定格式化吗？</translation>
    </message>
</context>
<context>
    <name>QSysCnfPreviewSetting</name>
    <message>
        <source>yyyy-mm-dd hh:mm:ss</source>
        <translation>yyyy-mm-dd hh:mm:ss</translation>
    </message>
    <message>
        <source>yyyy/mm/dd hh:mm:ss</source>
        <translation>yyyy/mm/dd hh:mm:ss</translation>
    </message>
    <message>
        <source>yy-mm-dd hh:mm:ss</source>
        <translation>yy-mm-dd hh:mm:ss</translation>
    </message>
    <message>
        <source>yy/mm/dd hh:mm:ss</source>
        <translation>yy/mm/dd hh:mm:ss</translation>
    </message>
    <message>
        <source>hh:mm:ss dd/mm/yyyy</source>
        <translation>hh:mm:ss dd/mm/yyyy</translation>
    </message>
    <message>
        <source>hh:mm:ss dd-mm-yyyy</source>
        <translation>hh:mm:ss dd-mm-yyyy</translation>
    </message>
    <message>
        <source>hh:mm:ss mm/dd/yyyy</source>
        <translation>hh:mm:ss mm/dd/yyyy</translation>
    </message>
    <message>
        <source>hh:mm:ss mm-dd-yyyy</source>
        <translation>hh:mm:ss mm-dd-yyyy</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>No overlying</source>
        <translation>不叠加</translation>
    </message>
    <message>
        <source>Overlying Resolution</source>
        <translation>叠加分辨率</translation>
    </message>
    <message>
        <source>Overlying Bitrate</source>
        <translation>叠加码率</translation>
    </message>
    <message>
        <source>Overlying Resolution and Bitrate</source>
        <translation>叠加分辨率和码率</translation>
    </message>
    <message>
        <source>Left-Top</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>Left-Bott</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>Right-Top</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>Right-Bott</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>IP Channel</source>
        <translation>IP通道</translation>
    </message>
    <message>
        <source>OSD Display</source>
        <translation>OSD显示</translation>
    </message>
    <message>
        <source>Overlying Info</source>
        <translation>叠加信息</translation>
    </message>
    <message>
        <source>Title Position</source>
        <translation>标题位置</translation>
    </message>
    <message>
        <source>Channel Name</source>
        <translation>通道名称</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Time Position</source>
        <translation>时间位置</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>时间格式</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Channel Name-Channel options</source>
        <translation>通道名称-通道选项</translation>
    </message>
    <message>
        <source>Preview-Channel options</source>
        <translation>预览-通道选项</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please Login Device First!</source>
        <translation>请先登录设备！</translation>
    </message>
    <message>
        <source>The time and title must be in a different horizontal position!</source>
        <translation>时间和标题必须处于不同的水平位置！</translation>
    </message>
    <message>
        <source>Maximum support input Two hundred and fifty-five bytes,
one chinese character is two bytes.</source>
        <translation>最多支持输入255个字节，
一个汉字占两个字节。</translation>
    </message>
</context>
<context>
    <name>QSysCnfRecordPlan</name>
    <message>
        <source>IP Channel</source>
        <translation>IP通道</translation>
    </message>
    <message>
        <source>NoRecord</source>
        <translation>不录像</translation>
    </message>
    <message>
        <source>TimeRecord</source>
        <translation>定时录像</translation>
    </message>
    <message>
        <source>Copy Setting to</source>
        <translation>复制设置到</translation>
    </message>
    <message>
        <source>All Channels</source>
        <translation>所有通道</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
</context>
<context>
    <name>QSysCnfStreamSetting</name>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>IP Channel</source>
        <translation>IP通道</translation>
    </message>
    <message>
        <source>Main Stream</source>
        <translation>主码流</translation>
    </message>
    <message>
        <source>Sub Stream</source>
        <translation>子码流</translation>
    </message>
    <message>
        <source>Compression</source>
        <translation>压缩格式</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Bitrate Control</source>
        <translation>码率控制</translation>
    </message>
    <message>
        <source>I frame Interval</source>
        <translation>I帧间隔</translation>
    </message>
    <message>
        <source>Bit Rate(kbps)</source>
        <translation>码率(kbps)</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>帧率</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Locked Config</source>
        <translation>锁定配置</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Stream Setting-Channel options</source>
        <translation>码流设置-通道选项</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please Login Device First!</source>
        <translation>请先登录设备！</translation>
    </message>
    <message>
        <source>Main Stream I frame Interval</source>
        <translation>主码流I帧间隔</translation>
    </message>
    <message>
        <source>Main Stream Bit Rate(kbps)</source>
        <translation>主码流码率(kbps)</translation>
    </message>
    <message>
        <source>Sub Stream I frame Interval</source>
        <translation>子码流I帧间隔</translation>
    </message>
    <message>
        <source>Sub Stream Bit Rate(kbps)</source>
        <translation>子码流码率(kbps)</translation>
    </message>
    <message>
        <source>%1: enter a whole number from %2 to %3.</source>
        <translation>%1：请输入 %2 到 %3 之间的整数。</translation>
    </message>
</context>
<context>
    <name>QSysCnfSystemInfo</name>
    <message>
        <source>Show Pairing Code</source>
        <translation>显示配对二维码</translation>
    </message>
    <message>
        <source>Scan QR code Download APP,
get the device ID</source>
        <translation>扫描二维码下载APP，
获取设备ID</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The pairing code holds the recorder's cloud log-in: anyone who scans it can reach the recorder. Show it?</source>
        <translation>配对二维码包含录像设备的云登录信息：任何扫描它的人都可以访问该录像设备。是否显示？</translation>
    </message>
</context>
<context>
    <name>QSysCnfTimeSetting</name>
    <message>
        <source>YYYY-MM-DD W hh:mm:ss</source>
        <translation>年-月-日 星期 时:分:秒</translation>
    </message>
    <message>
        <source>YYYY-MM-DD hh:mm:ss</source>
        <translation>年-月-日 时:分:秒</translation>
    </message>
    <message>
        <source>MM-DD-YYYY W hh:mm:ss</source>
        <translation>月-日-年 星期 时:分:秒</translation>
    </message>
    <message>
        <source>MM-DD-YYYY hh:mm:ss</source>
        <translation>月-日-年 时:分:秒</translation>
    </message>
    <message>
        <source>(GMT)Dublin,London,Lisbon,Casablanca</source>
        <translation>(GMT)都柏林,伦敦,里斯本,卡萨布兰卡</translation>
    </message>
    <message>
        <source>(GMT+01:00)Amsterdam,Berlin,Madrid,Paris,Rome</source>
        <translation>(GMT+01:00)阿姆斯特丹,柏林,马德里,巴黎,罗马</translation>
    </message>
    <message>
        <source>(GMT+02:00)Athens,Jerusalem,Cairo,South Africa,Warsaw</source>
        <translation>(GMT+02:00)雅典,耶路撒冷,开罗,南非,华沙</translation>
    </message>
    <message>
        <source>(GMT+03:00)Baghdad,Kuwait,Riyadh,Moscow</source>
        <translation>(GMT+03:00)巴格达,科威特,利雅得,莫斯科</translation>
    </message>
    <message>
        <source>(GMT+03:30)Tehran</source>
        <translation>(GMT+03:30)德黑兰</translation>
    </message>
    <message>
        <source>(GMT+04:00)Caucasian standard time,Abu Dhabi,Baku</source>
        <translation>(GMT+04:00)高加索标准时间,阿布扎比,巴库</translation>
    </message>
    <message>
        <source>(GMT+4:30)Kabul</source>
        <translation>(GMT+4:30)喀布尔</translation>
    </message>
    <message>
        <source>(GMT+05:00)in Fort Ye Catherine,Islamabad,Karachi</source>
        <translation>(GMT+05:00)叶卡捷琳堡,伊斯兰堡,卡拉奇</translation>
    </message>
    <message>
        <source>(GMT+05:30)Mumbai,Calcutta,Madras,New Delhi</source>
        <translation>(GMT+05:30)孟买,加尔各答,马德拉斯,新德里</translation>
    </message>
    <message>
        <source>(GMT+05:45)Kathmandu</source>
        <translation>(GMT+05:45)加德满都</translation>
    </message>
    <message>
        <source>(GMT+06:00)Almaty,Colombo Dhaka,Novosibirsk</source>
        <translation>(GMT+06:00)阿拉木图,科伦坡,达卡,新西伯利亚</translation>
    </message>
    <message>
        <source>(GMT+06:30)Yangon</source>
        <translation>(GMT+06:30)仰光</translation>
    </message>
    <message>
        <source>(GMT+07:00)Bangkok,Hanoi,Jakarta</source>
        <translation>(GMT+07:00)曼谷,河内,雅加达</translation>
    </message>
    <message>
        <source>(GMT+08:00)Beijing,Kuala Lumpur,Singapore</source>
        <translation>(GMT+08:00)北京,吉隆坡,新加坡</translation>
    </message>
    <message>
        <source>(GMT+09:00)Osaka,Sapporo,Seoul,Tokyo,Yakutsk</source>
        <translation>(GMT+09:00)大阪,札幌,首尔,东京,雅库茨克</translation>
    </message>
    <message>
        <source>(GMT+09:30)Adelaide,Darwin</source>
        <translation>(GMT+09:30)阿德莱德,达尔文</translation>
    </message>
    <message>
        <source>(GMT+10:00)Canberra,Guam,Melbourne,Sydney,Vladivostok</source>
        <translation>(GMT+10:00)堪培拉,关岛,墨尔本,悉尼,符拉迪沃斯托克</translation>
    </message>
    <message>
        <source>(GMT+11:00)Magadan,New Caledonia,Solomon Islands</source>
        <translation>(GMT+11:00)马加丹,新喀里多尼亚,所罗门群岛</translation>
    </message>
    <message>
        <source>(GMT+12:00)Oakland,Wellington,Fiji,Marshall Islands</source>
        <translation>(GMT+12:00)奥克兰,惠灵顿,斐济,马绍尔群岛</translation>
    </message>
    <message>
        <source>(GMT+13:00)Nukualofa,the Samoa Islands</source>
        <translation>(GMT+13:00)努库阿洛法,萨摩亚群岛</translation>
    </message>
    <message>
        <source>(GMT-12:00)on the west,Eniwetok</source>
        <translation>(GMT-12:00)日界线西,埃尼威托克岛</translation>
    </message>
    <message>
        <source>(GMT-11:00)Midway Islands,Samoa Islands</source>
        <translation>(GMT-11:00)中途岛,萨摩亚群岛</translation>
    </message>
    <message>
        <source>(GMT-10:00) Hawaii</source>
        <translation>(GMT-10:00) 夏威夷</translation>
    </message>
    <message>
        <source>(GMT-9:00)Alaska</source>
        <translation>(GMT-9:00)阿拉斯加</translation>
    </message>
    <message>
        <source>(GMT-8:00)Pacific time(USA and Canada),Warner</source>
        <translation>(GMT-8:00)太平洋时间(美国和加拿大)</translation>
    </message>
    <message>
        <source>(GMT-7:00)mountain time(USA and Canada) Arizona</source>
        <translation>(GMT-7:00)山地时间(美国和加拿大),亚利桑那</translation>
    </message>
    <message>
        <source>(GMT-6:00)Central time(USA and Canada),Mexico City</source>
        <translation>(GMT-6:00)中部时间(美国和加拿大),墨西哥城</translation>
    </message>
    <message>
        <source>(GMT-5:00)Eastern time(U.S. and Canada),Bogota</source>
        <translation>(GMT-5:00)东部时间(美国和加拿大),波哥大</translation>
    </message>
    <message>
        <source>(GMT-4:30)Caracas</source>
        <translation>(GMT-4:30)加拉加斯</translation>
    </message>
    <message>
        <source>(GMT-4:00)The Atlantic time(Canada),La Paz</source>
        <translation>(GMT-4:00)大西洋时间(加拿大),拉巴斯</translation>
    </message>
    <message>
        <source>(GMT-3:30)Newfoundland</source>
        <translation>(GMT-3:30)纽芬兰</translation>
    </message>
    <message>
        <source>(GMT-3:00)Brasilia,Buenos Aires,Georgetown</source>
        <translation>(GMT-3:00)巴西利亚,布宜诺斯艾利斯,乔治敦</translation>
    </message>
    <message>
        <source>(GMT-2:00)In the Atlantic,ascension islands, the island of St.Helena</source>
        <translation>(GMT-2:00)中大西洋,阿森松岛,圣赫勒拿岛</translation>
    </message>
    <message>
        <source>(GMT-1:00)The fast islands,Cape Verde Islands</source>
        <translation>(GMT-1:00)亚速尔群岛,佛得角群岛</translation>
    </message>
    <message>
        <source>January</source>
        <translation>一月</translation>
    </message>
    <message>
        <source>February</source>
        <translation>二月</translation>
    </message>
    <message>
        <source>March</source>
        <translation>三月</translation>
    </message>
    <message>
        <source>April</source>
        <translation>四月</translation>
    </message>
    <message>
        <source>May</source>
        <translation>五月</translation>
    </message>
    <message>
        <source>June</source>
        <translation>六月</translation>
    </message>
    <message>
        <source>July</source>
        <translation>七月</translation>
    </message>
    <message>
        <source>August</source>
        <translation>八月</translation>
    </message>
    <message>
        <source>September</source>
        <translation>九月</translation>
    </message>
    <message>
        <source>October</source>
        <translation>十月</translation>
    </message>
    <message>
        <source>November</source>
        <translation>十一月</translation>
    </message>
    <message>
        <source>December</source>
        <translation>十二月</translation>
    </message>
    <message>
        <source>First</source>
        <translation>第一周</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>第二周</translation>
    </message>
    <message>
        <source>Third</source>
        <translation>第三周</translation>
    </message>
    <message>
        <source>fourth</source>
        <translation>第四周</translation>
    </message>
    <message>
        <source>Finally</source>
        <translation>最后一周</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>星期一</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>星期二</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>星期三</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>星期四</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>星期五</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>星期六</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>星期日</translation>
    </message>
    <message>
        <source>Delayed</source>
        <translation>延后</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>提前</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please Login Device First!</source>
        <translation>请先登录设备！</translation>
    </message>
    <message>
        <source>NVR clock adjustment can not be less than or equal to zero!</source>
        <translation>NVR时钟调整不能小于或等于零！</translation>
    </message>
    <message>
        <source>NVR clock adjustment can not be greater than 60 minutes!</source>
        <translation>NVR时钟调整不能大于60分钟！</translation>
    </message>
    <message>
        <source>Time Config Fail!</source>
        <translation>时间配置失败！</translation>
    </message>
    <message>
        <source>Config Success</source>
        <translation>配置成功</translation>
    </message>
    <message>
        <source>Config Fail</source>
        <translation>配置失败</translation>
    </message>
</context>
<context>
    <name>QSysCnfUserSetting</name>
    <message>
        <source>Serial Number</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Usable</source>
        <translation>可用</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>本地</translation>
    </message>
    <message>
        <source>Remote</source>
        <translation>远程</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please select a user first!</source>
        <translation>请先选择一个用户！</translation>
    </message>
    <message>
        <source>Please Login Device First!</source>
        <translation>请先登录设备！</translation>
    </message>
    <message>
        <source>Delete User Fail</source>
        <translation>删除用户失败</translation>
    </message>
</context>
</TS>
