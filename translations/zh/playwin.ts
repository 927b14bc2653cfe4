<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>RecordWnd</name>
    <message>
        <source>Record Backup</source>
        <translation>录像备份</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <source>Download Progress:</source>
        <translation>下载进度：</translation>
    </message>
    <message>
        <source>Start Download</source>
        <translation>开始下载</translation>
    </message>
    <message>
        <source>End Download</source>
        <translation>结束下载</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The maximum number of connections has been reached</source>
        <translation>已达到最大连接数</translation>
    </message>
    <message>
        <source>prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>No record!</source>
        <translation>没有录像！</translation>
    </message>
    <message>
        <source>Please select the device to operate</source>
        <translation>请选择要操作的设备</translation>
    </message>
    <message>
        <source>Video is downloading, please wait for the download to finish.</source>
        <translation>录像正在下载，请等待下载完成。</translation>
    </message>
    <message>
        <source>Start time can not be greater than the end time.</source>
        <translation>开始时间不能大于结束时间。</translation>
    </message>
    <message>
        <source>Only videos from the same day can be downloaded.</source>
        <translation>只能下载同一天的录像。</translation>
    </message>
    <message>
        <source>Failed to create file directory</source>
        <translation>创建文件目录失败</translation>
    </message>
    <message>
        <source>Download success!</source>
        <translation>下载成功！</translation>
    </message>
    <message>
        <source>Saved as %1</source>
        <translation>已保存为 %1</translation>
    </message>
    <message>
        <source>There is no video in this time period.</source>
        <translation>该时间段内没有录像。</translation>
    </message>
    <message>
        <source>Save Path: %1</source>
        <translation>保存路径: %1</translation>
    </message>
</context>
<context>
    <name>ReplayWnd</name>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Frame skip</source>
        <translation>跳帧</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>快放</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>慢放</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一个</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一个</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>抓图</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Current Device:</source>
        <translation>当前设备：</translation>
    </message>
    <message>
        <source>Inquire</source>
        <translation>查询</translation>
    </message>
    <message>
        <source>Local video</source>
        <translation>本地录像</translation>
    </message>
    <message>
        <source>Front end video</source>
        <translation>前端录像</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Timed video</source>
        <translation>定时录像</translation>
    </message>
    <message>
        <source>IO alarm</source>
        <translation>IO报警</translation>
    </message>
    <message>
        <source>Motion Detection</source>
        <translation>移动侦测</translation>
    </message>
    <message>
        <source>Audio and video</source>
        <translation>音视频</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Main stream</source>
        <translation>主码流</translation>
    </message>
    <message>
        <source>Sub-stream</source>
        <translation>子码流</translation>
    </message>
    <message>
        <source>prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please select the device to operate</source>
        <translation>请选择要操作的设备</translation>
    </message>
    <message>
        <source>Full screen display</source>
        <translation>全屏显示</translation>
    </message>
    <message>
        <source>Standard display</source>
        <translation>标准显示</translation>
    </message>
    <message>
        <source>Browse the catalog</source>
        <translation>浏览目录</translation>
    </message>
    <message>
        <source>%1X</source>
        <translation>%1X</translation>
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
        <source>Save path:%1</source>
        <translation>保存路径:%1</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Local video playback failed</source>
        <translation>本地录像回放失败</translation>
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
