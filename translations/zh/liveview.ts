<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AddPresetDlg</name>
    <message>
        <source>Add Preset Point</source>
        <translation>添加预置点</translation>
    </message>
    <message>
        <source>Preset Point</source>
        <translation>预置点</translation>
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
        <source>The Preset point can not be empty</source>
        <translation>预置点不能为空</translation>
    </message>
</context>
<context>
    <name>MainViewConsoleForm</name>
    <message>
        <source>One cell</source>
        <translation>单画面</translation>
    </message>
    <message>
        <source>%1 cells</source>
        <translation>%1画面</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Stop All</source>
        <translation>全部停止</translation>
    </message>
</context>
<context>
    <name>MainviewDeviceList</name>
    <message>
        <source>Device List</source>
        <translation>设备列表</translation>
    </message>
    <message>
        <source>Add group</source>
        <translation>添加分组</translation>
    </message>
    <message>
        <source>Open all video preview</source>
        <translation>打开全部预览</translation>
    </message>
    <message>
        <source>Open all video record</source>
        <translation>打开全部录像</translation>
    </message>
    <message>
        <source>Delete the group</source>
        <translation>删除分组</translation>
    </message>
    <message>
        <source>Ascending sort</source>
        <translation>升序排列</translation>
    </message>
    <message>
        <source>Descending sort</source>
        <translation>降序排列</translation>
    </message>
    <message>
        <source>Delete device</source>
        <translation>删除设备</translation>
    </message>
    <message>
        <source>Remote configuration</source>
        <translation>远程配置</translation>
    </message>
    <message>
        <source>Reboot device</source>
        <translation>重启设备</translation>
    </message>
    <message>
        <source>Restore factory</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Close all video preview</source>
        <translation>关闭全部预览</translation>
    </message>
    <message>
        <source>Close all video record</source>
        <translation>关闭全部录像</translation>
    </message>
    <message>
        <source>NewGroupName</source>
        <translation>新分组</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The group has been added!</source>
        <translation>该分组已添加！</translation>
    </message>
    <message>
        <source>The group's setting could not be saved.</source>
        <translation>无法保存分组的设置。</translation>
    </message>
    <message>
        <source>Delete every device of the group %1 from the client? Their live view and recording stop.</source>
        <translation>从客户端删除分组 %1 中的所有设备吗？它们的实时预览和录像将停止。</translation>
    </message>
    <message>
        <source>Delete the group %1 and its devices from the client? Their live view and recording stop.</source>
        <translation>从客户端删除分组 %1 及其设备吗？它们的实时预览和录像将停止。</translation>
    </message>
    <message>
        <source>The devices could not be deleted from the client.</source>
        <translation>无法从客户端删除这些设备。</translation>
    </message>
    <message>
        <source>The group %1 could not be deleted.</source>
        <translation>无法删除分组 %1。</translation>
    </message>
    <message>
        <source>Delete the device %1 from the client? Its live view and recording stop.</source>
        <translation>从客户端删除设备 %1 吗？其实时预览和录像将停止。</translation>
    </message>
    <message>
        <source>The device is not logged in</source>
        <translation>设备未登录</translation>
    </message>
    <message>
        <source>This device has no settings pages here</source>
        <translation>此设备在这里没有设置页面</translation>
    </message>
    <message>
        <source>Reboot the device %1?</source>
        <translation>重启设备 %1 吗？</translation>
    </message>
    <message>
        <source>Restore the factory settings of the device %1 and reboot it?</source>
        <translation>将设备 %1 恢复出厂设置并重启吗？</translation>
    </message>
</context>
<context>
    <name>MainviewPTZWidget</name>
    <message>
        <source>Upper left</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Upper right</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Left lower</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Low right</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>Exposure+</source>
        <translation>曝光+</translation>
    </message>
    <message>
        <source>Exposure-</source>
        <translation>曝光-</translation>
    </message>
    <message>
        <source>Focus+</source>
        <translation>聚焦+</translation>
    </message>
    <message>
        <source>Focus-</source>
        <translation>聚焦-</translation>
    </message>
    <message>
        <source>Aperture+</source>
        <translation>光圈+</translation>
    </message>
    <message>
        <source>Aperture-</source>
        <translation>光圈-</translation>
    </message>
    <message>
        <source>Preset point</source>
        <translation>预置点</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>巡迹</translation>
    </message>
    <message>
        <source>cruise</source>
        <translation>巡航</translation>
    </message>
    <message>
        <source> Advanced</source>
        <translation> 高级</translation>
    </message>
</context>
<context>
    <name>MainviewVideoWidget</name>
    <message>
        <source>Failed to open the talkback!</source>
        <translation>打开对讲失败！</translation>
    </message>
    <message>
        <source>Close the talkback failed!</source>
        <translation>关闭对讲失败！</translation>
    </message>
</context>
<context>
    <name>PTZPresetWidget</name>
    <message>
        <source>Call preset point</source>
        <translation>调用预置点</translation>
    </message>
    <message>
        <source>Add a preset point</source>
        <translation>添加一个预置点</translation>
    </message>
    <message>
        <source>Delete preset points</source>
        <translation>删除预置点</translation>
    </message>
    <message>
        <source>Preset point:</source>
        <translation>预置点:</translation>
    </message>
    <message>
        <source>Preset point:%1</source>
        <translation>预置点:%1</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please select a preset point</source>
        <translation>请选择一个预置点</translation>
    </message>
</context>
<context>
    <name>VideoForm</name>
    <message>
        <source>Stream</source>
        <translation>码流</translation>
    </message>
    <message>
        <source>Mainstream</source>
        <translation>主码流</translation>
    </message>
    <message>
        <source>Substream</source>
        <translation>子码流</translation>
    </message>
    <message>
        <source>Stop preview</source>
        <translation>停止预览</translation>
    </message>
    <message>
        <source>Play mode</source>
        <translation>播放模式</translation>
    </message>
    <message>
        <source>Real time</source>
        <translation>实时</translation>
    </message>
    <message>
        <source>Fluency</source>
        <translation>流畅</translation>
    </message>
    <message>
        <source>Manual recording</source>
        <translation>手动录像</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>抓拍</translation>
    </message>
    <message>
        <source>Intercom</source>
        <translation>对讲</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>声音</translation>
    </message>
    <message>
        <source>Remote Setting</source>
        <translation>远程设置</translation>
    </message>
    <message>
        <source>Sync.time</source>
        <translation>同步时间</translation>
    </message>
    <message>
        <source>The device is not logged in</source>
        <translation>设备未登录</translation>
    </message>
    <message>
        <source>This device has no settings pages here</source>
        <translation>此设备在这里没有设置页面</translation>
    </message>
    <message>
        <source>No microphone can be opened on this computer: talkback is not available.</source>
        <translation>此电脑上无法打开麦克风：无法对讲。</translation>
    </message>
    <message>
        <source>No sound output can be opened on this computer: the device's sound cannot be played.</source>
        <translation>此电脑上无法打开音频输出：无法播放设备的声音。</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Failed to create file directory</source>
        <translation>创建文件目录失败</translation>
    </message>
    <message>
        <source>The device does not support audio!</source>
        <translation>该设备不支持音频！</translation>
    </message>
    <message>
        <source>Enable talkback failure!</source>
        <translation>开启对讲失败！</translation>
    </message>
    <message>
        <source>Close the talkback failed!</source>
        <translation>关闭对讲失败！</translation>
    </message>
    <message>
        <source>This stream carries no sound.</source>
        <translation>该码流不含声音。</translation>
    </message>
    <message>
        <source>Failure!</source>
        <translation>失败！</translation>
    </message>
    <message>
        <source>Save Path: %1</source>
        <translation>保存路径：%1</translation>
    </message>
</context>
<context>
    <name>VideoFormConsole</name>
    <message>
        <source>Record</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>Intercom</source>
        <translation>对讲</translation>
    </message>
    <message>
        <source>sound</source>
        <translation>声音</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>抓拍</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>
