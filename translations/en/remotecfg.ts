<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MD_FillLight_Widget</name>
    <message>
        <source>Intelligent dougle light</source>
        <translation>Intelligent dual light</translation>
    </message>
</context>
<context>
    <name>MD_MediaStatus_Widget</name>
    <message>
        <source>I Fram Interval</source>
        <translation>I-Frame Interval</translation>
    </message>
</context>
<context>
    <name>MD_VideoCollect_Widget</name>
    <message>
        <source>Advaced config</source>
        <translation>Advanced Configuration</translation>
    </message>
</context>
<context>
    <name>NW_PPTP_Widget</name>
    <message>
        <source>Successe</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>Configuration successe</source>
        <translation>Configuration succeeded</translation>
    </message>
</context>
<context>
    <name>NW_PlatformJoin_Widget</name>
    <message>
        <source>Successe</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>Configuration successe</source>
        <translation>Configuration succeeded</translation>
    </message>
</context>
<context>
    <name>NW_Ptz_Widget</name>
    <message>
        <source>Password Confim</source>
        <translation>Confirm Password</translation>
    </message>
</context>
<context>
    <name>NW_WiFi_Widget</name>
    <message>
        <source>Tips</source>
        <translation>Hint</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Right Buttom corner</source>
        <translation>Bottom right corner</translation>
    </message>
    <message>
        <source>EngLish</source>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>RemoteConfigSetting</name>
    <message>
        <source>Successe</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>Configuration successe</source>
        <translation>Configuration succeeded</translation>
    </message>
</context>
<context>
    <name>ST_AlarmCapturePage</name>
    <message>
        <source>添加失败,原因预拍时长的值必须1-5!</source>
        <translation>Not added: the pre-capture length must be 1-5!</translation>
    </message>
    <message>
        <source>添加失败,原因拍照时长的值必须1-60!</source>
        <translation>Not added: the capture length must be 1-60!</translation>
    </message>
</context>
<context>
    <name>ST_AlarmVideoPage</name>
    <message>
        <source>添加失败,原因预录时长的值必须1-5!</source>
        <translation>Not added: the pre-recording length must be 1-5!</translation>
    </message>
    <message>
        <source>添加失败,原因录像时长的值必须10-600!</source>
        <translation>Not added: the recording length must be 10-600!</translation>
    </message>
</context>
<context>
    <name>ST_IOAlarmVideo_Widget</name>
    <message>
        <source>添加失败,原因:</source>
        <translation>Not added, because: </translation>
    </message>
    <message>
        <source>告警配置-&gt;IO输入告警设置-&gt;输入告警设防时间表</source>
        <translation>Alarm Configuration-&gt;IO Input Alarm-&gt;Input Alarm Arming Schedule</translation>
    </message>
    <message>
        <source> 与 </source>
        <translation> and </translation>
    </message>
    <message>
        <source>存储配置-&gt;定时录像</source>
        <translation>Storage Configuration-&gt;Timed Recording</translation>
    </message>
    <message>
        <source> 的时间有冲突!</source>
        <translation> overlap in time!</translation>
    </message>
</context>
<context>
    <name>ST_MotionAlarmVideo_Widget</name>
    <message>
        <source>添加失败,原因:</source>
        <translation>Not added, because: </translation>
    </message>
    <message>
        <source>告警设置-&gt;移动侦测告警设置-&gt;移动侦测设防时间</source>
        <translation>Alarm Setup-&gt;Motion Detection Alarm-&gt;Motion Detection Arming Time</translation>
    </message>
    <message>
        <source> 与 </source>
        <translation> and </translation>
    </message>
    <message>
        <source>存储设置-&gt;定时录像</source>
        <translation>Storage Setup-&gt;Timed Recording</translation>
    </message>
    <message>
        <source> 的时间有冲突!</source>
        <translation> overlap in time!</translation>
    </message>
</context>
<context>
    <name>ST_OffNetVideo_Widget</name>
    <message>
        <source>添加失败,原因预录时长的值必须1-5!</source>
        <translation>Not added: the pre-recording length must be 1-5!</translation>
    </message>
    <message>
        <source>添加失败,原因录像时长的值必须10-600!</source>
        <translation>Not added: the recording length must be 10-600!</translation>
    </message>
</context>
<context>
    <name>ST_TimeVideo_Widget</name>
    <message>
        <source>添加失败,原因:&lt;font color="red"&gt;告警设置-&gt;移动侦测告警设置-&gt;移动侦测设防时间&lt;/font&gt; 与 &lt;font color="red"&gt;存储设置-&gt;定时录像&lt;/font&gt; 的时间有冲突!</source>
        <translation>Not added: the times of &lt;font color="red"&gt;Alarm Setup-&gt;Motion Detection Alarm-&gt;Motion Detection Arming Time&lt;/font&gt; and &lt;font color="red"&gt;Storage Setup-&gt;Timed Recording&lt;/font&gt; overlap!</translation>
    </message>
    <message>
        <source>时段条目不能超过24个</source>
        <translation>At most 24 time spans can be added</translation>
    </message>
    <message>
        <source>添加失败,请确认时间是否冲突!</source>
        <translation>Not added: please check whether the times overlap!</translation>
    </message>
    <message>
        <source>请选中一个设备</source>
        <translation>Please select a row</translation>
    </message>
</context>
<context>
    <name>SY_Account_Widget</name>
    <message>
        <source>Configuration successe. The password this client logs in with has changed: change the device's password in the device list too, or the next log-in fails.</source>
        <translation>Configuration succeeded. The password this client logs in with has changed: change the device's password in the device list too, or the next log-in fails.</translation>
    </message>
    <message>
        <source>Configuration successe</source>
        <translation>Configuration succeeded</translation>
    </message>
</context>
<context>
    <name>SY_ClockTime_Widget</name>
    <message>
        <source>Successe</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>Configuration successe</source>
        <translation>Configuration succeeded</translation>
    </message>
</context>
<context>
    <name>SY_DevLanguage_Widget</name>
    <message>
        <source>Successe</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>Configuration successe</source>
        <translation>Configuration succeeded</translation>
    </message>
</context>
<context>
    <name>SY_SystemMaintain_Widget</name>
    <message>
        <source>SystemMaintain</source>
        <translation>System Maintenance</translation>
    </message>
    <message>
        <source>SimpleRecovery</source>
        <translation>Simple Recovery</translation>
    </message>
    <message>
        <source>FullRecovery</source>
        <translation>Full Recovery</translation>
    </message>
    <message>
        <source>HWDefRecovery</source>
        <translation>Hardware Defaults</translation>
    </message>
    <message>
        <source>Successe</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>Configuration successe</source>
        <translation>Configuration succeeded</translation>
    </message>
</context>
<context>
    <name>SY_TimeMaintain_Widget</name>
    <message>
        <source>Successe</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>Configuration successe</source>
        <translation>Configuration succeeded</translation>
    </message>
</context>
<context>
    <name>TabItemWedget</name>
    <message>
        <source>ReDrawLine</source>
        <translation>Redraw Line</translation>
    </message>
    <message>
        <source>ShowIdentifyBox</source>
        <translation>Show Detection Box</translation>
    </message>
    <message>
        <source>ShowWarningLine</source>
        <translation>Show Warning Line</translation>
    </message>
</context>
</TS>
