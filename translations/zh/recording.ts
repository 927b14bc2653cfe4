<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AddstrategyDlg</name>
    <message>
        <source>At most %1 characters.</source>
        <translation>最多%1个字符。</translation>
    </message>
</context>
<context>
    <name>RecordManager</name>
    <message>
        <source>%1: no record writer could start</source>
        <translation>%1：无法启动录像写入</translation>
    </message>
    <message>
        <source>%1: the folder cannot be made (%2)</source>
        <translation>%1：无法创建文件夹（%2）</translation>
    </message>
</context>
<context>
    <name>RecordNotice</name>
    <message>
        <source>Recording</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>Recording needs your attention:</source>
        <translation>录像需要您注意：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Earlier messages not listed: %1</source>
        <translation>未列出的较早消息：%1</translation>
    </message>
</context>
<context>
    <name>RecordSchedule</name>
    <message>
        <source>  Record time</source>
        <translation>  录像时间</translation>
    </message>
    <message>
        <source>All day</source>
        <translation>全天</translation>
    </message>
    <message>
        <source>Workday</source>
        <translation>工作日</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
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
        <source>Drag up the time period for removal</source>
        <translation>向上拖动时间段即可删除</translation>
    </message>
    <message>
        <source>Record strategy</source>
        <translation>录像策略</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>启动</translation>
    </message>
    <message>
        <source>The strategy could not be saved.</source>
        <translation>策略无法保存。</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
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
        <source>Please select the device you want to delete!</source>
        <translation>请选择要删除的设备！</translation>
    </message>
    <message>
        <source>Remove %1 from the strategy %2? Their recording by this strategy stops.</source>
        <translation>从策略 %2 中移除 %1 吗？该策略对它们的录像将停止。</translation>
    </message>
    <message>
        <source>The strategy is in the record, are you sure you want to delete it?</source>
        <translation>该策略正在录像，确定要删除吗？</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this strategy?</source>
        <translation>确定要删除该策略吗？</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>The strategy could not be deleted.</source>
        <translation>策略无法删除。</translation>
    </message>
    <message>
        <source>Please add at least one device</source>
        <translation>请至少添加一个设备</translation>
    </message>
    <message>
        <source>Please add at least one video save path</source>
        <translation>请至少添加一个录像保存路径</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>还有 %1 个</translation>
    </message>
    <message>
        <source>These strategies are switched on but cannot start: no save path has enough free space.</source>
        <translation>以下策略已开启但无法启动：没有保存路径有足够的可用空间。</translation>
    </message>
    <message>
        <source>Start record</source>
        <translation>开始录像</translation>
    </message>
    <message>
        <source>Stop record</source>
        <translation>停止录像</translation>
    </message>
    <message>
        <source>There is not enough storage space to save the video file.</source>
        <translation>存储空间不足，无法保存录像文件。</translation>
    </message>
    <message>
        <source>There is not enough disk space, the video will stop.</source>
        <translation>磁盘空间不足，录像将停止。</translation>
    </message>
    <message>
        <source>The strategy %1 has stopped recording and is switched off.</source>
        <translation>策略 %1 已停止录像并已关闭。</translation>
    </message>
    <message>
        <source>Save paths: %1</source>
        <translation>保存路径：%1</translation>
    </message>
    <message>
        <source>A video file cannot be written. Recording of the device goes on when the file can be written again.</source>
        <translation>无法写入录像文件。文件可以再次写入时，该设备将继续录像。</translation>
    </message>
</context>
<context>
    <name>StrategyName</name>
    <message>
        <source>Default Strategy</source>
        <translation>默认策略</translation>
    </message>
</context>
<context>
    <name>recordAddDevicesDlg</name>
    <message>
        <source>Hold down the CTRL key to select more, press CTRL+A to select all.</source>
        <translation>按住 CTRL 键可多选，按 CTRL+A 全选。</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Only 20 devices are allowed to be added to a single strategy</source>
        <translation>单个策略最多只能添加 20 个设备</translation>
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
        <source>The other strategy have been added!</source>
        <translation>已被其他策略添加！</translation>
    </message>
</context>
<context>
    <name>recordAdvanceConfigDlg</name>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please add at least one video save path</source>
        <translation>请至少添加一个录像保存路径</translation>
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
</TS>
