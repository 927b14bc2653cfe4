<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AL_IOInput_Widget</name>
    <message>
        <source>IO Input Alarm</source>
        <translation>IO输入报警</translation>
    </message>
    <message>
        <source>Input Alarm</source>
        <translation>输入报警</translation>
    </message>
    <message>
        <source>Alarm Input Port</source>
        <translation>报警输入端口</translation>
    </message>
    <message>
        <source>Trigger Type</source>
        <translation>触发类型</translation>
    </message>
    <message>
        <source>Alarm Input Time</source>
        <translation>报警输入时间</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>时段</translation>
    </message>
    <message>
        <source>From</source>
        <translation>从</translation>
    </message>
    <message>
        <source>To</source>
        <translation>到</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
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
        <source>Alarm Output</source>
        <translation>报警输出</translation>
    </message>
    <message>
        <source>Alarm Output Port</source>
        <translation>报警输出端口</translation>
    </message>
    <message>
        <source>Alarm Output Type</source>
        <translation>报警输出类型</translation>
    </message>
    <message>
        <source>Alarm Duration(0-60)</source>
        <translation>报警持续时间(0-60)</translation>
    </message>
    <message>
        <source>Second(s)</source>
        <translation>秒</translation>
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
        <source>Time entry must not exceed 24</source>
        <translation>时间段不能超过24个</translation>
    </message>
    <message>
        <source>Add failure, please confirm whether the time conflicts!</source>
        <translation>添加失败，请确认时间是否冲突！</translation>
    </message>
    <message>
        <source>Please select a period of time</source>
        <translation>请选择一个时间段</translation>
    </message>
    <message>
        <source>The alarm duration must be between 0 and 60 seconds.</source>
        <translation>报警持续时间必须在0到60秒之间。</translation>
    </message>
</context>
<context>
    <name>AL_MoveDetect_Widget</name>
    <message>
        <source>Motion Alarm</source>
        <translation>移动侦测报警</translation>
    </message>
    <message>
        <source>Sensitivity(1-100)</source>
        <translation>灵敏度(1-100)</translation>
    </message>
    <message>
        <source>Alarm Threshold(1-100)</source>
        <translation>报警阈值(1-100)</translation>
    </message>
    <message>
        <source>Block Count</source>
        <translation>区块数</translation>
    </message>
    <message>
        <source>Enable Night Time</source>
        <translation>启用夜间时段</translation>
    </message>
    <message>
        <source>Night Start Time</source>
        <translation>夜间开始时间</translation>
    </message>
    <message>
        <source>Night End Time</source>
        <translation>夜间结束时间</translation>
    </message>
    <message>
        <source>Night Sensitivity(1-100) </source>
        <translation>夜间灵敏度(1-100) </translation>
    </message>
    <message>
        <source>Night Alarm Threshold(1-100)</source>
        <translation>夜间报警阈值(1-100)</translation>
    </message>
    <message>
        <source>Motion Detection Alarm Schedule</source>
        <translation>移动侦测报警时间表</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>时段</translation>
    </message>
    <message>
        <source>From</source>
        <translation>从</translation>
    </message>
    <message>
        <source>To</source>
        <translation>到</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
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
        <source>Alarm Output</source>
        <translation>报警输出</translation>
    </message>
    <message>
        <source>Alarm Output Port</source>
        <translation>报警输出端口</translation>
    </message>
    <message>
        <source>Alarm Output Type</source>
        <translation>报警输出类型</translation>
    </message>
    <message>
        <source>Alarm Duration(0-60)</source>
        <translation>报警持续时间(0-60)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Add failed, please confirm if the time conflicts!</source>
        <translation>添加失败，请确认时间是否冲突！</translation>
    </message>
    <message>
        <source>No more than 24 time slots!</source>
        <translation>时间段不能超过24个！</translation>
    </message>
    <message>
        <source>please input Sensitivity value!</source>
        <translation>请输入灵敏度值！</translation>
    </message>
    <message>
        <source>please input Threshold value!</source>
        <translation>请输入阈值！</translation>
    </message>
    <message>
        <source>please input night sensitivity value!</source>
        <translation>请输入夜间灵敏度值！</translation>
    </message>
    <message>
        <source>please input night threshold value!</source>
        <translation>请输入夜间阈值！</translation>
    </message>
    <message>
        <source>please input ouput duration value!</source>
        <translation>请输入输出持续时间！</translation>
    </message>
</context>
<context>
    <name>AL_SmartAnalyze_Widget</name>
    <message>
        <source>Smart Analyze</source>
        <translation>智能分析</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>CrossBoundary</source>
        <translation>越界检测</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>hh:mm:ss</source>
        <translation>hh:mm:ss</translation>
    </message>
</context>
<context>
    <name>FieldChecks</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>%1: enter a whole number of at least %2.</source>
        <translation>%1：请输入不小于 %2 的整数。</translation>
    </message>
    <message>
        <source>%1: enter a whole number from %2 to %3.</source>
        <translation>%1：请输入 %2 到 %3 之间的整数。</translation>
    </message>
    <message>
        <source>%1: enter %2 or a whole number from 1000 to 65535.</source>
        <translation>%1：请输入 %2 或 1000 到 65535 之间的整数。</translation>
    </message>
    <message>
        <source>%1: enter an IPv4 address or a host name.</source>
        <translation>%1：请输入 IPv4 地址或主机名。</translation>
    </message>
    <message>
        <source>Other (%1)</source>
        <translation>其他 (%1)</translation>
    </message>
</context>
<context>
    <name>MD_AudioCode_Widget</name>
    <message>
        <source>Audio Encode</source>
        <translation>音频编码</translation>
    </message>
    <message>
        <source>Enable Encode</source>
        <translation>启用编码</translation>
    </message>
    <message>
        <source>Encode Type</source>
        <translation>编码类型</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>采样率</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>码率</translation>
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
        <source>The camera reported no audio encoders; the audio encoding cannot be saved.</source>
        <translation>摄像机未报告音频编码器列表，无法保存音频编码。</translation>
    </message>
</context>
<context>
    <name>MD_AudioCollect_Widget</name>
    <message>
        <source>Audio Capture</source>
        <translation>音频采集</translation>
    </message>
    <message>
        <source>Capture Volume(1-100)</source>
        <translation>采集音量(1-100)</translation>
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
        <source>The volume value must be between 1-100 integers</source>
        <translation>音量值必须是1-100之间的整数</translation>
    </message>
</context>
<context>
    <name>MD_FillLight_Widget</name>
    <message>
        <source>FillLight Set</source>
        <translation>补光灯设置</translation>
    </message>
    <message>
        <source>LightType</source>
        <translation>补光类型</translation>
    </message>
    <message>
        <source>Intelligent dougle light</source>
        <translation>智能双光</translation>
    </message>
    <message>
        <source>infrared mode</source>
        <translation>红外模式</translation>
    </message>
    <message>
        <source>White light mode</source>
        <translation>白光模式</translation>
    </message>
    <message>
        <source>LightControl</source>
        <translation>补光控制</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>LightBrightness</source>
        <translation>补光亮度</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>MD_MediaStatus_Widget</name>
    <message>
        <source>Media Info</source>
        <translation>媒体信息</translation>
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
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Encode Format</source>
        <translation>编码格式</translation>
    </message>
    <message>
        <source>Bitrate Control</source>
        <translation>码率控制</translation>
    </message>
    <message>
        <source>I Fram Interval</source>
        <translation>I帧间隔</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>码率</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>帧率</translation>
    </message>
</context>
<context>
    <name>MD_PicCapture_Widget</name>
    <message>
        <source>Picture Capture</source>
        <translation>图片抓拍</translation>
    </message>
    <message>
        <source>Snap Capture</source>
        <translation>抓拍</translation>
    </message>
    <message>
        <source>Picture Source</source>
        <translation>图片来源</translation>
    </message>
    <message>
        <source>Picture Quality(20-100)</source>
        <translation>图片质量(20-100)</translation>
    </message>
    <message>
        <source>Capture Speed(1-2)</source>
        <translation>抓拍速度(1-2)</translation>
    </message>
    <message>
        <source>P/S</source>
        <translation>张/秒</translation>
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
        <source>The value of the image quality must be between the integers of the [20-100]</source>
        <translation>图片质量的值必须是[20-100]之间的整数</translation>
    </message>
    <message>
        <source>The value of the snap speed must be between the integers of [1-2]</source>
        <translation>抓拍速度的值必须是[1-2]之间的整数</translation>
    </message>
</context>
<context>
    <name>MD_PrivacyHide_Widget</name>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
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
        <source>The masks can only be saved while the preview shows the picture (not full screen).</source>
        <translation>仅当预览显示画面（非全屏）时才能保存遮挡区域。</translation>
    </message>
    <message>
        <source>The camera has masks too small to show in the preview, and a save keeps them: draw fewer masks (four at most in all), or remove every mask with Clear.</source>
        <translation>摄像机有预览中无法显示的过小遮挡区域，保存时会保留它们：请少画一些遮挡区域（总共最多四个），或用“清除”删除全部遮挡区域。</translation>
    </message>
    <message>
        <source>Remove every privacy mask of the camera?</source>
        <translation>要删除摄像机的所有隐私遮挡吗？</translation>
    </message>
    <message>
        <source>Left-click and drag to draw the occlusion area, (up to 4 areas) 
Left-click the selected area to cancel the area and reselect</source>
        <translation>按住左键拖动绘制遮挡区域（最多4个区域）
左键单击已选区域可取消该区域并重新选择</translation>
    </message>
</context>
<context>
    <name>MD_TimeTitle_Widget</name>
    <message>
        <source>Time and Title</source>
        <translation>时间和标题</translation>
    </message>
    <message>
        <source>OSD</source>
        <translation>OSD</translation>
    </message>
    <message>
        <source>Overlap Information</source>
        <translation>叠加信息</translation>
    </message>
    <message>
        <source>Time Pos</source>
        <translation>时间位置</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>时间格式</translation>
    </message>
    <message>
        <source>Show Week</source>
        <translation>显示星期</translation>
    </message>
    <message>
        <source>Title Pos</source>
        <translation>标题位置</translation>
    </message>
    <message>
        <source>Title Message(^split multi-line)</source>
        <translation>标题信息(^分隔多行)</translation>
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
        <source>The time and the title is a must</source>
        <translation>时间和标题不能在同一侧</translation>
    </message>
</context>
<context>
    <name>MD_VideoCode_Widget</name>
    <message>
        <source>Video Encode</source>
        <translation>视频编码</translation>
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
        <source>(1-200)</source>
        <translation>(1-200)</translation>
    </message>
    <message>
        <source>Encode Format</source>
        <translation>编码格式</translation>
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
        <source>I Frame Interval</source>
        <translation>I帧间隔</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>码率</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>帧率</translation>
    </message>
    <message>
        <source>Video Encode Advanced Parameter Setup</source>
        <translation>视频编码高级参数设置</translation>
    </message>
    <message>
        <source>BaseProfile</source>
        <translation>基本档次</translation>
    </message>
    <message>
        <source>WDR Setting</source>
        <translation>宽动态设置</translation>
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
        <source>Private data</source>
        <translation>私有数据</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>MD_VideoCollect_Widget</name>
    <message>
        <source>IRCut Setting</source>
        <translation>IRCut设置</translation>
    </message>
    <message>
        <source>IRCUT Mode</source>
        <translation>IRCUT模式</translation>
    </message>
    <message>
        <source>Day Model</source>
        <translation>白天模式</translation>
    </message>
    <message>
        <source>Night Model</source>
        <translation>夜间模式</translation>
    </message>
    <message>
        <source>Color to black</source>
        <translation>彩转黑</translation>
    </message>
    <message>
        <source>Black to color</source>
        <translation>黑转彩</translation>
    </message>
    <message>
        <source>IRcut Delay(0-15)</source>
        <translation>IRcut延时(0-15)</translation>
    </message>
    <message>
        <source>Keep color</source>
        <translation>保持彩色</translation>
    </message>
    <message>
        <source>Start time of Night</source>
        <translation>夜间开始时间</translation>
    </message>
    <message>
        <source>End time of Night</source>
        <translation>夜间结束时间</translation>
    </message>
    <message>
        <source>Video Capture</source>
        <translation>视频采集</translation>
    </message>
    <message>
        <source>Brightness(0-255)</source>
        <translation>亮度(0-255)</translation>
    </message>
    <message>
        <source>Contrast(0-255)</source>
        <translation>对比度(0-255)</translation>
    </message>
    <message>
        <source>Saturation(0-255)</source>
        <translation>饱和度(0-255)</translation>
    </message>
    <message>
        <source>Sharpness(0-255)</source>
        <translation>锐度(0-255)</translation>
    </message>
    <message>
        <source>Backlight(0-255)</source>
        <translation>背光(0-255)</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>视频制式</translation>
    </message>
    <message>
        <source>Night and day</source>
        <translation>昼夜</translation>
    </message>
    <message>
        <source>White balance</source>
        <translation>白平衡</translation>
    </message>
    <message>
        <source>Automatic exposure white balance</source>
        <translation>自动曝光白平衡</translation>
    </message>
    <message>
        <source>Image acquisition mode</source>
        <translation>图像采集模式</translation>
    </message>
    <message>
        <source>Horizon Flip</source>
        <translation>水平翻转</translation>
    </message>
    <message>
        <source>Vertical Flip</source>
        <translation>垂直翻转</translation>
    </message>
    <message>
        <source>Corridor Mode</source>
        <translation>走廊模式</translation>
    </message>
    <message>
        <source>Prevent Exposure</source>
        <translation>防过曝</translation>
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
        <source>Video production</source>
        <translation>视频制式</translation>
    </message>
    <message>
        <source>CB Saturation(0-255)</source>
        <translation>CB饱和度(0-255)</translation>
    </message>
    <message>
        <source>CR Saturation(0-255)</source>
        <translation>CR饱和度(0-255)</translation>
    </message>
    <message>
        <source>Horizon migration(0-16)</source>
        <translation>水平偏移(0-16)</translation>
    </message>
    <message>
        <source>Vertical migration(0-8)</source>
        <translation>垂直偏移(0-8)</translation>
    </message>
    <message>
        <source>Advaced config</source>
        <translation>高级配置</translation>
    </message>
    <message>
        <source>AE Step</source>
        <translation>AE步长</translation>
    </message>
    <message>
        <source>AE Tolerance</source>
        <translation>AE容差</translation>
    </message>
    <message>
        <source>Exposure mode</source>
        <translation>曝光模式</translation>
    </message>
    <message>
        <source>Electronic shutter</source>
        <translation>电子快门</translation>
    </message>
    <message>
        <source>Daytime gain intensity</source>
        <translation>白天增益强度</translation>
    </message>
    <message>
        <source>Night gain intensity</source>
        <translation>夜间增益强度</translation>
    </message>
    <message>
        <source>AWB Mode</source>
        <translation>白平衡模式</translation>
    </message>
    <message>
        <source>AWB Red Gain</source>
        <translation>白平衡红增益</translation>
    </message>
    <message>
        <source>AWB Blue Gain</source>
        <translation>白平衡蓝增益</translation>
    </message>
    <message>
        <source>WDR Mode</source>
        <translation>宽动态模式</translation>
    </message>
    <message>
        <source>Strenth Target</source>
        <translation>强度目标</translation>
    </message>
    <message>
        <source>DRC Start Time</source>
        <translation>DRC开始时间</translation>
    </message>
    <message>
        <source>DRC End Time</source>
        <translation>DRC结束时间</translation>
    </message>
    <message>
        <source>NR Mode</source>
        <translation>降噪模式</translation>
    </message>
    <message>
        <source>NR Day</source>
        <translation>白天降噪</translation>
    </message>
    <message>
        <source>NR Night</source>
        <translation>夜间降噪</translation>
    </message>
    <message>
        <source>IDC Enable</source>
        <translation>畸变校正使能</translation>
    </message>
    <message>
        <source>IDC CenterX</source>
        <translation>畸变校正中心X</translation>
    </message>
    <message>
        <source>IDC CenterY</source>
        <translation>畸变校正中心Y</translation>
    </message>
    <message>
        <source>IDC Ratio</source>
        <translation>畸变校正比例</translation>
    </message>
    <message>
        <source>Super Starlight</source>
        <translation>超级星光</translation>
    </message>
    <message>
        <source>Star light</source>
        <translation>星光</translation>
    </message>
    <message>
        <source>Through Fog Mode</source>
        <translation>透雾模式</translation>
    </message>
</context>
<context>
    <name>NDX_Wait_Widge</name>
    <message>
        <source>Get System Config Information...</source>
        <translation>正在获取系统配置信息...</translation>
    </message>
</context>
<context>
    <name>NW_ADSL_Widget</name>
    <message>
        <source>ADSL Setup</source>
        <translation>ADSL设置</translation>
    </message>
    <message>
        <source>ADSL Function</source>
        <translation>ADSL功能</translation>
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
        <source>Confirm Password</source>
        <translation>确认密码</translation>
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
        <source>Two cipher inconsistencies</source>
        <translation>两次密码不一致</translation>
    </message>
</context>
<context>
    <name>NW_AccessPage</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Failed to get the configuration from the device.</source>
        <translation>无法从设备获取配置。</translation>
    </message>
    <message>
        <source>Configuration failure</source>
        <translation>配置失败</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Configuration success</source>
        <translation>配置成功</translation>
    </message>
</context>
<context>
    <name>NW_DDNS_Widget</name>
    <message>
        <source>DDNS Setup</source>
        <translation>DDNS设置</translation>
    </message>
    <message>
        <source>DDNS Function</source>
        <translation>DDNS功能</translation>
    </message>
    <message>
        <source>Service Type</source>
        <translation>服务类型</translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation>服务器地址</translation>
    </message>
    <message>
        <source>Domain</source>
        <translation>域名</translation>
    </message>
    <message>
        <source>Refresh Interval(s)</source>
        <translation>刷新间隔(秒)</translation>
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
        <source>Confirm Password</source>
        <translation>确认密码</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Two cipher inconsistencies</source>
        <translation>两次密码不一致</translation>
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
        <source>Show Pairing Code</source>
        <translation>显示配对二维码</translation>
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
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The pairing code holds the camera's cloud log-in: anyone who scans it can reach the camera. Show it?</source>
        <translation>配对二维码包含摄像机的云登录信息：任何扫描它的人都可以访问该摄像机。是否显示？</translation>
    </message>
    <message>
        <source>Cloud ID has been copied to clipboard.</source>
        <translation>云ID已复制到剪贴板。</translation>
    </message>
</context>
<context>
    <name>NW_PPTP_Widget</name>
    <message>
        <source>PPTP Setup</source>
        <translation>PPTP设置</translation>
    </message>
    <message>
        <source>PPTP Function</source>
        <translation>PPTP功能</translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation>服务器地址</translation>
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
        <source>MTU</source>
        <translation>MTU</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Successe</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Configuration successe</source>
        <translation>配置成功</translation>
    </message>
</context>
<context>
    <name>NW_PlatformJoin_Widget</name>
    <message>
        <source>Platform Setup</source>
        <translation>平台设置</translation>
    </message>
    <message>
        <source>Platform Access</source>
        <translation>平台接入</translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation>服务器地址</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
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
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Successe</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Configuration successe</source>
        <translation>配置成功</translation>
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
    <name>NW_WiFi_Widget</name>
    <message>
        <source>WiFi Setup</source>
        <translation>WiFi设置</translation>
    </message>
    <message>
        <source>WiFi Function</source>
        <translation>WiFi功能</translation>
    </message>
    <message>
        <source>Work Mode</source>
        <translation>工作模式</translation>
    </message>
    <message>
        <source>ESSID</source>
        <translation>ESSID</translation>
    </message>
    <message>
        <source>MAC Mode</source>
        <translation>MAC模式</translation>
    </message>
    <message>
        <source>Channel Region</source>
        <translation>信道区域</translation>
    </message>
    <message>
        <source>Traffic Rate</source>
        <translation>传输速率</translation>
    </message>
    <message>
        <source>Encrypt Method</source>
        <translation>加密方式</translation>
    </message>
    <message>
        <source>Key Type</source>
        <translation>密钥类型</translation>
    </message>
    <message>
        <source>Auth Mode</source>
        <translation>认证模式</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>密钥</translation>
    </message>
    <message>
        <source>Key Index</source>
        <translation>密钥索引</translation>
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
        <source>Net Mask</source>
        <translation>子网掩码</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>网关</translation>
    </message>
    <message>
        <source>Ping Watchdog</source>
        <translation>Ping看门狗</translation>
    </message>
    <message>
        <source>Ping Address</source>
        <translation>Ping地址</translation>
    </message>
    <message>
        <source>Ping Interval(s)</source>
        <translation>Ping间隔(秒)</translation>
    </message>
    <message>
        <source>Max Timeout Count</source>
        <translation>最大超时次数</translation>
    </message>
    <message>
        <source>SSID</source>
        <translation>SSID</translation>
    </message>
    <message>
        <source>Signal Quality</source>
        <translation>信号质量</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>加密</translation>
    </message>
    <message>
        <source>Signal Level</source>
        <translation>信号强度</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>The device did not answer the search; the list is unchanged.</source>
        <translation>设备未响应搜索，列表未改变。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The search could not be sent; the list is unchanged.</source>
        <translation>无法发送搜索，列表未改变。</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>No wireless network was found.</source>
        <translation>未找到无线网络。</translation>
    </message>
    <message>
        <source>The search failed; the list is unchanged.</source>
        <translation>搜索失败，列表未改变。</translation>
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
        <source>Erroe</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The WEP password can only be 5, 13, 16 ASCII characters, or 10, 26, 32 sixteen characters.</source>
        <translation>WEP密码只能是5、13、16个ASCII字符，或10、26、32个十六进制字符。</translation>
    </message>
    <message>
        <source>The password can not be empty</source>
        <translation>密码不能为空</translation>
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
        <source>Port 1</source>
        <translation>端口1</translation>
    </message>
    <message>
        <source>Normally Closed</source>
        <translation>常闭</translation>
    </message>
    <message>
        <source>Normally Open</source>
        <translation>常开</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>星期日</translation>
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
        <source>Everyday</source>
        <translation>每天</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>G.711</source>
        <translation>G.711</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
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
        <source>Left Top corner</source>
        <translation>左上角</translation>
    </message>
    <message>
        <source>Right Top corner</source>
        <translation>右上角</translation>
    </message>
    <message>
        <source>Left Bottom corner</source>
        <translation>左下角</translation>
    </message>
    <message>
        <source>Right Buttom corner</source>
        <translation>右下角</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>码率</translation>
    </message>
    <message>
        <source>Resolution and Bitrate</source>
        <translation>分辨率和码率</translation>
    </message>
    <message>
        <source>Enabled by time</source>
        <translation>按时间启用</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>passive</source>
        <translation>被动</translation>
    </message>
    <message>
        <source>active</source>
        <translation>主动</translation>
    </message>
    <message>
        <source>day and night</source>
        <translation>昼夜</translation>
    </message>
    <message>
        <source>Manual mode</source>
        <translation>手动模式</translation>
    </message>
    <message>
        <source>Inverse passive</source>
        <translation>反向被动</translation>
    </message>
    <message>
        <source>Soft photosensitive</source>
        <translation>软光敏</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>中</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>60HZ</source>
        <translation>60HZ</translation>
    </message>
    <message>
        <source>50HZ</source>
        <translation>50HZ</translation>
    </message>
    <message>
        <source>Night</source>
        <translation>夜间</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Indoor</source>
        <translation>室内</translation>
    </message>
    <message>
        <source>outdoor</source>
        <translation>室外</translation>
    </message>
    <message>
        <source>BINNING</source>
        <translation>BINNING</translation>
    </message>
    <message>
        <source>SKIP</source>
        <translation>SKIP</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>IDC</source>
        <translation>IDC</translation>
    </message>
    <message>
        <source>Auto White Balance</source>
        <translation>自动白平衡</translation>
    </message>
    <message>
        <source>Locke White Balance</source>
        <translation>锁定白平衡</translation>
    </message>
    <message>
        <source>Incandescent lamp</source>
        <translation>白炽灯</translation>
    </message>
    <message>
        <source>Diurnal lamp</source>
        <translation>日光灯</translation>
    </message>
    <message>
        <source>Warm light lamp</source>
        <translation>暖光灯</translation>
    </message>
    <message>
        <source>Tungsten lamp</source>
        <translation>钨丝灯</translation>
    </message>
    <message>
        <source>Manual White Balance</source>
        <translation>手动白平衡</translation>
    </message>
    <message>
        <source>According To Time</source>
        <translation>按时间</translation>
    </message>
    <message>
        <source>Anti dragging</source>
        <translation>防拖影</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>TCP</source>
        <translation>TCP</translation>
    </message>
    <message>
        <source>Managed</source>
        <translation>管理模式</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>管理员</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>操作员</translation>
    </message>
    <message>
        <source>Viewer</source>
        <translation>浏览者</translation>
    </message>
    <message>
        <source>Jan.</source>
        <translation>一月</translation>
    </message>
    <message>
        <source>Feb.</source>
        <translation>二月</translation>
    </message>
    <message>
        <source>Mar.</source>
        <translation>三月</translation>
    </message>
    <message>
        <source>Apr.</source>
        <translation>四月</translation>
    </message>
    <message>
        <source>May.</source>
        <translation>五月</translation>
    </message>
    <message>
        <source>Jun.</source>
        <translation>六月</translation>
    </message>
    <message>
        <source>Jui.</source>
        <translation>七月</translation>
    </message>
    <message>
        <source>Aug.</source>
        <translation>八月</translation>
    </message>
    <message>
        <source>Sep.</source>
        <translation>九月</translation>
    </message>
    <message>
        <source>Oct.</source>
        <translation>十月</translation>
    </message>
    <message>
        <source>Nov.</source>
        <translation>十一月</translation>
    </message>
    <message>
        <source>Dec.</source>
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
        <source>Fourth</source>
        <translation>第四周</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>最后一周</translation>
    </message>
    <message>
        <source>NTP Server</source>
        <translation>NTP服务器</translation>
    </message>
    <message>
        <source>Cloud Server</source>
        <translation>云服务器</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30分钟</translation>
    </message>
    <message>
        <source>60 minutes</source>
        <translation>60分钟</translation>
    </message>
    <message>
        <source>90 minutes</source>
        <translation>90分钟</translation>
    </message>
    <message>
        <source>120 minutes</source>
        <translation>120分钟</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>Traditional Chinese</source>
        <translation>繁体中文</translation>
    </message>
    <message>
        <source>EngLish</source>
        <translation>英文</translation>
    </message>
    <message>
        <source>FLASH</source>
        <translation>FLASH</translation>
    </message>
    <message>
        <source>Stop When Full</source>
        <translation>满时停止</translation>
    </message>
    <message>
        <source>Overwrite When Full</source>
        <translation>满时覆盖</translation>
    </message>
    <message>
        <source>Upload to FTP</source>
        <translation>上传到FTP</translation>
    </message>
    <message>
        <source>Send to Email</source>
        <translation>发送到邮箱</translation>
    </message>
    <message>
        <source>(GMT-12:00)On the west, Eniwetok</source>
        <translation>(GMT-12:00)日界线西</translation>
    </message>
    <message>
        <source>(GMT-11:00)Midway Islands, Samoa Islands</source>
        <translation>(GMT-11:00)中途岛,萨摩亚群岛</translation>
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
        <translation>(GMT-08:00)太平洋时间(美国和加拿大)</translation>
    </message>
    <message>
        <source>(GMT-07:00)mountain time (USA and Canada), Arizona</source>
        <translation>(GMT-07:00)山地时间(美国和加拿大),亚利桑那</translation>
    </message>
    <message>
        <source>(GMT-06:00)Central time (USA and Canada), Mexico City</source>
        <translation>(GMT-06:00)中部时间(美国和加拿大),墨西哥城</translation>
    </message>
    <message>
        <source>(GMT-05:00)Eastern time (U.S. and Canada), Bogota</source>
        <translation>(GMT-05:00)东部时间(美国和加拿大),波哥大</translation>
    </message>
    <message>
        <source>(GMT-04:30)Caracas</source>
        <translation>(GMT-04:30)加拉加斯</translation>
    </message>
    <message>
        <source>(GMT-04:00)The Atlantic time (Canada), La Paz</source>
        <translation>(GMT-04:00)大西洋时间(加拿大),拉巴斯</translation>
    </message>
    <message>
        <source>(GMT-03:30)Newfoundland</source>
        <translation>(GMT-03:30)纽芬兰</translation>
    </message>
    <message>
        <source>(GMT-03:00)Brasilia, Buenos Aires, Georgetown</source>
        <translation>(GMT-03:00)巴西利亚,布宜诺斯艾利斯,乔治敦</translation>
    </message>
    <message>
        <source>(GMT-02:00)In the Atlantic, ascension islands, the island of St. Helena</source>
        <translation>(GMT-02:00)中大西洋,阿森松岛,圣赫勒拿岛</translation>
    </message>
    <message>
        <source>(GMT-01:00)The fast islands, Cape Verde Islands</source>
        <translation>(GMT-01:00)亚速尔群岛,佛得角群岛</translation>
    </message>
    <message>
        <source>(GMT)Dublin, London, Lisbon, Casablanca</source>
        <translation>(GMT)都柏林,伦敦,里斯本,卡萨布兰卡</translation>
    </message>
    <message>
        <source>(GMT+01:00)Amsterdam, Berlin, Madrid, Paris, Rome</source>
        <translation>(GMT+01:00)阿姆斯特丹,柏林,马德里,巴黎,罗马</translation>
    </message>
    <message>
        <source>(GMT+02:00)Athens, Jerusalem, Cairo, South Africa, Warsaw</source>
        <translation>(GMT+02:00)雅典,耶路撒冷,开罗,南非,华沙</translation>
    </message>
    <message>
        <source>(GMT+03:00)Baghdad, Kuwait, Riyadh, Moscow</source>
        <translation>(GMT+03:00)巴格达,科威特,利雅得,莫斯科</translation>
    </message>
    <message>
        <source>(GMT+03:30)Tehran</source>
        <translation>(GMT+03:30)德黑兰</translation>
    </message>
    <message>
        <source>(GMT+04:00)Caucasian standard time, Abu Dhabi, Baku</source>
        <translation>(GMT+04:00)高加索标准时间,阿布扎比,巴库</translation>
    </message>
    <message>
        <source>(GMT+04:30)Kabul</source>
        <translation>(GMT+04:30)喀布尔</translation>
    </message>
    <message>
        <source>(GMT+05:00)in Fort Ye Catherine, Islamabad, Karachi</source>
        <translation>(GMT+05:00)叶卡捷琳堡,伊斯兰堡,卡拉奇</translation>
    </message>
    <message>
        <source>(GMT+05:30)Mumbai, Calcutta, Madras, New Delhi</source>
        <translation>(GMT+05:30)孟买,加尔各答,马德拉斯,新德里</translation>
    </message>
    <message>
        <source>(GMT+05:45)Kathmandu</source>
        <translation>(GMT+05:45)加德满都</translation>
    </message>
    <message>
        <source>(GMT+06:00)Almaty, Colombo, Dhaka, Novosibirsk</source>
        <translation>(GMT+06:00)阿拉木图,科伦坡,达卡,新西伯利亚</translation>
    </message>
    <message>
        <source>(GMT+06:30)Yangon</source>
        <translation>(GMT+06:30)仰光</translation>
    </message>
    <message>
        <source>(GMT+07:00)Bangkok, Hanoi, Jakarta</source>
        <translation>(GMT+07:00)曼谷,河内,雅加达</translation>
    </message>
    <message>
        <source>(GMT+08:00)Beijing, Kuala Lumpur, Singapore</source>
        <translation>(GMT+08:00)北京,吉隆坡,新加坡</translation>
    </message>
    <message>
        <source>(GMT+09:00)Osaka, Sapporo, Seoul, Tokyo, Yakutsk</source>
        <translation>(GMT+09:00)大阪,札幌,首尔,东京,雅库茨克</translation>
    </message>
    <message>
        <source>(GMT+09:30)Adelaide, Darwin</source>
        <translation>(GMT+09:30)阿德莱德,达尔文</translation>
    </message>
    <message>
        <source>(GMT+10:00)Canberra, Guam, Melbourne, Sydney, Vladivostok</source>
        <translation>(GMT+10:00)堪培拉,关岛,墨尔本,悉尼,符拉迪沃斯托克</translation>
    </message>
    <message>
        <source>(GMT+11:00)Magadan, New Caledonia, Solomon Islands</source>
        <translation>(GMT+11:00)马加丹,新喀里多尼亚,所罗门群岛</translation>
    </message>
    <message>
        <source>(GMT+12:00)Oakland, Wellington, Fiji, Marshall Islands</source>
        <translation>(GMT+12:00)奥克兰,惠灵顿,斐济,马绍尔群岛</translation>
    </message>
    <message>
        <source>(GMT+13:00)Nukualofa, the Samoa Islands</source>
        <translation>(GMT+13:00)努库阿洛法,萨摩亚群岛</translation>
    </message>
</context>
<context>
    <name>RecordBlockPage</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Failed to get the configuration from the device.</source>
        <translation>无法从设备获取配置。</translation>
    </message>
    <message>
        <source>The recording configuration has not been read from the device yet; nothing was saved.</source>
        <translation>尚未从设备读取录像配置，未保存任何内容。</translation>
    </message>
    <message>
        <source>Configuration successful</source>
        <translation>配置成功</translation>
    </message>
    <message>
        <source>The device did not answer in time.</source>
        <translation>设备未及时响应。</translation>
    </message>
    <message>
        <source>Configuration failed</source>
        <translation>配置失败</translation>
    </message>
</context>
<context>
    <name>RemoteCfg_Widget</name>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Saving restarts the camera's network: its video stops for a moment and the camera may be out of reach until it is back. Save?</source>
        <translation>保存后摄像机将重启网络：视频会短暂中断，恢复之前可能无法访问摄像机。是否保存？</translation>
    </message>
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
        <source>Time and Title</source>
        <translation>时间和标题</translation>
    </message>
    <message>
        <source>Picture Capture</source>
        <translation>图片抓拍</translation>
    </message>
    <message>
        <source>Audio Capture</source>
        <translation>音频采集</translation>
    </message>
    <message>
        <source>Audio Encode</source>
        <translation>音频编码</translation>
    </message>
    <message>
        <source>Fill Light</source>
        <translation>补光灯</translation>
    </message>
    <message>
        <source>Media Info</source>
        <translation>媒体信息</translation>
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
        <source>Smart Analyze</source>
        <translation>智能分析</translation>
    </message>
    <message>
        <source>IO Input Alarm</source>
        <translation>IO输入报警</translation>
    </message>
    <message>
        <source>Motion Alarm</source>
        <translation>移动侦测报警</translation>
    </message>
    <message>
        <source>Video Capture</source>
        <translation>视频采集</translation>
    </message>
    <message>
        <source>Video Encode</source>
        <translation>视频编码</translation>
    </message>
    <message>
        <source>Privacy Mask</source>
        <translation>隐私遮挡</translation>
    </message>
    <message>
        <source>Account manage </source>
        <translation>账户管理</translation>
    </message>
    <message>
        <source>Time Setup</source>
        <translation>时间设置</translation>
    </message>
    <message>
        <source>Devices Language</source>
        <translation>设备语言</translation>
    </message>
    <message>
        <source>Log Setup</source>
        <translation>日志设置</translation>
    </message>
    <message>
        <source>System Maintain</source>
        <translation>系统维护</translation>
    </message>
    <message>
        <source>Regular Maintain</source>
        <translation>定时维护</translation>
    </message>
    <message>
        <source>Version Info</source>
        <translation>版本信息</translation>
    </message>
    <message>
        <source>Failed to get the configuration from the device.</source>
        <translation>无法从设备获取配置。</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Configuration success</source>
        <translation>配置成功</translation>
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
        <source>The device's answer could not be read.</source>
        <translation>无法读取设备的应答。</translation>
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
<context>
    <name>ST_AlarmCapturePage</name>
    <message>
        <source>Alarm Capture</source>
        <translation>告警抓拍</translation>
    </message>
    <message>
        <source>Local Store</source>
        <translation>本地存储</translation>
    </message>
    <message>
        <source>Pre-take Time(1-5)</source>
        <translation>预拍时长(1-5)</translation>
    </message>
    <message>
        <source>Total Take Time(1-60)</source>
        <translation>拍照时长(1-60)</translation>
    </message>
    <message>
        <source>FTP Upload</source>
        <translation>FTP上传</translation>
    </message>
    <message>
        <source>Email Upload</source>
        <translation>邮件上传</translation>
    </message>
    <message>
        <source>添加失败,原因预拍时长的值必须1-5!</source>
        <translation>添加失败,原因预拍时长的值必须1-5!</translation>
    </message>
    <message>
        <source>添加失败,原因拍照时长的值必须1-60!</source>
        <translation>添加失败,原因拍照时长的值必须1-60!</translation>
    </message>
</context>
<context>
    <name>ST_AlarmRecordPage</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The recording configuration has not been read from the device; nothing is saved.</source>
        <translation>尚未从设备读取录像配置，未保存任何内容。</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>ST_AlarmVideoPage</name>
    <message>
        <source>Alarm Recording</source>
        <translation>告警录像</translation>
    </message>
    <message>
        <source>Local Store</source>
        <translation>本地存储</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>码流</translation>
    </message>
    <message>
        <source>File Format</source>
        <translation>文件格式</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Video and audio</source>
        <translation>视频和音频</translation>
    </message>
    <message>
        <source>Media Type</source>
        <translation>媒体类型</translation>
    </message>
    <message>
        <source>Pre-record Time(1-5)</source>
        <translation>预录时长(1-5)</translation>
    </message>
    <message>
        <source>Record Time(10-600)</source>
        <translation>录像时长(10-600)</translation>
    </message>
    <message>
        <source>FTP Upload</source>
        <translation>FTP上传</translation>
    </message>
    <message>
        <source>Email Upload</source>
        <translation>邮件上传</translation>
    </message>
    <message>
        <source>添加失败,原因预录时长的值必须1-5!</source>
        <translation>添加失败,原因预录时长的值必须1-5!</translation>
    </message>
    <message>
        <source>添加失败,原因录像时长的值必须10-600!</source>
        <translation>添加失败,原因录像时长的值必须10-600!</translation>
    </message>
</context>
<context>
    <name>ST_IOAlarmVideo_Widget</name>
    <message>
        <source>添加失败,原因:</source>
        <translation>添加失败,原因:</translation>
    </message>
    <message>
        <source>告警配置-&gt;IO输入告警设置-&gt;输入告警设防时间表</source>
        <translation>告警配置-&gt;IO输入告警设置-&gt;输入告警设防时间表</translation>
    </message>
    <message>
        <source> 与 </source>
        <translation> 与 </translation>
    </message>
    <message>
        <source>存储配置-&gt;定时录像</source>
        <translation>存储配置-&gt;定时录像</translation>
    </message>
    <message>
        <source> 的时间有冲突!</source>
        <translation> 的时间有冲突!</translation>
    </message>
</context>
<context>
    <name>ST_MotionAlarmVideo_Widget</name>
    <message>
        <source>添加失败,原因:</source>
        <translation>添加失败,原因:</translation>
    </message>
    <message>
        <source>告警设置-&gt;移动侦测告警设置-&gt;移动侦测设防时间</source>
        <translation>告警设置-&gt;移动侦测告警设置-&gt;移动侦测设防时间</translation>
    </message>
    <message>
        <source> 与 </source>
        <translation> 与 </translation>
    </message>
    <message>
        <source>存储设置-&gt;定时录像</source>
        <translation>存储设置-&gt;定时录像</translation>
    </message>
    <message>
        <source> 的时间有冲突!</source>
        <translation> 的时间有冲突!</translation>
    </message>
</context>
<context>
    <name>ST_OffNetCapture_Widget</name>
    <message>
        <source>Link-down Capture</source>
        <translation>断网抓拍</translation>
    </message>
    <message>
        <source>Local Storage</source>
        <translation>本地存储</translation>
    </message>
    <message>
        <source>Pre-capture Time</source>
        <translation>预拍时长</translation>
    </message>
    <message>
        <source>Capture Time</source>
        <translation>抓拍时长</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>ST_OffNetVideo_Widget</name>
    <message>
        <source>Link-down Recording</source>
        <translation>断网录像</translation>
    </message>
    <message>
        <source>Local Storage</source>
        <translation>本地存储</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>码流</translation>
    </message>
    <message>
        <source>Main stream</source>
        <translation>主码流</translation>
    </message>
    <message>
        <source>Sub stream</source>
        <translation>子码流</translation>
    </message>
    <message>
        <source>File Format</source>
        <translation>文件格式</translation>
    </message>
    <message>
        <source>Media Type</source>
        <translation>媒体类型</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Video and audio</source>
        <translation>视频和音频</translation>
    </message>
    <message>
        <source>Pre-record Time</source>
        <translation>预录时长</translation>
    </message>
    <message>
        <source>Record Time</source>
        <translation>录像时长</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>添加失败,原因预录时长的值必须1-5!</source>
        <translation>添加失败,原因预录时长的值必须1-5!</translation>
    </message>
    <message>
        <source>添加失败,原因录像时长的值必须10-600!</source>
        <translation>添加失败,原因录像时长的值必须10-600!</translation>
    </message>
</context>
<context>
    <name>ST_StoreSet_Widget</name>
    <message>
        <source>Storage Setting</source>
        <translation>存储设置</translation>
    </message>
    <message>
        <source>Local Storage</source>
        <translation>本地存储</translation>
    </message>
    <message>
        <source>Storage Sequence</source>
        <translation>存储顺序</translation>
    </message>
    <message>
        <source>Local storage first</source>
        <translation>本地存储优先</translation>
    </message>
    <message>
        <source>Remote storage first</source>
        <translation>远程存储优先</translation>
    </message>
    <message>
        <source>When Storage Is Full</source>
        <translation>存储满时</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>停止录像</translation>
    </message>
    <message>
        <source>Overwrite the oldest</source>
        <translation>覆盖最旧录像</translation>
    </message>
    <message>
        <source>Record File Size (MB)</source>
        <translation>录像文件大小(MB)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>ST_TimeVideo_Widget</name>
    <message>
        <source>Timed Recording</source>
        <translation>定时录像</translation>
    </message>
    <message>
        <source>Local Storage</source>
        <translation>本地存储</translation>
    </message>
    <message>
        <source>Main stream</source>
        <translation>主码流</translation>
    </message>
    <message>
        <source>Sub stream</source>
        <translation>子码流</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Record Type</source>
        <translation>录像类型</translation>
    </message>
    <message>
        <source>File Format</source>
        <translation>文件格式</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Video and audio</source>
        <translation>视频和音频</translation>
    </message>
    <message>
        <source>Media Type</source>
        <translation>媒体类型</translation>
    </message>
    <message>
        <source>Picture Interval</source>
        <translation>抓图间隔</translation>
    </message>
    <message>
        <source>FTP Upload</source>
        <translation>FTP上传</translation>
    </message>
    <message>
        <source>E-mail Upload</source>
        <translation>邮件上传</translation>
    </message>
    <message>
        <source>Recording Times</source>
        <translation>录像时间</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>星期日</translation>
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
        <source>Everyday</source>
        <translation>每天</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>序号</translation>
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
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>添加失败,原因:&lt;font color="red"&gt;告警设置-&gt;移动侦测告警设置-&gt;移动侦测设防时间&lt;/font&gt; 与 &lt;font color="red"&gt;存储设置-&gt;定时录像&lt;/font&gt; 的时间有冲突!</source>
        <translation>添加失败,原因:&lt;font color="red"&gt;告警设置-&gt;移动侦测告警设置-&gt;移动侦测设防时间&lt;/font&gt; 与 &lt;font color="red"&gt;存储设置-&gt;定时录像&lt;/font&gt; 的时间有冲突!</translation>
    </message>
    <message>
        <source>时段条目不能超过24个</source>
        <translation>时段条目不能超过24个</translation>
    </message>
    <message>
        <source>添加失败,请确认时间是否冲突!</source>
        <translation>添加失败,请确认时间是否冲突!</translation>
    </message>
    <message>
        <source>请选中一个设备</source>
        <translation>请选中一个设备</translation>
    </message>
</context>
<context>
    <name>SY_Account_Widget</name>
    <message>
        <source>Administrator</source>
        <translation>管理员</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>操作员</translation>
    </message>
    <message>
        <source>Viewer</source>
        <translation>浏览者</translation>
    </message>
    <message>
        <source>Account Manage</source>
        <translation>账户管理</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>User Group</source>
        <translation>用户组</translation>
    </message>
    <message>
        <source>User status</source>
        <translation>用户状态</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>添加用户</translation>
    </message>
    <message>
        <source>Delete User</source>
        <translation>删除用户</translation>
    </message>
    <message>
        <source>Modify User</source>
        <translation>修改用户</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>确认密码</translation>
    </message>
    <message>
        <source>User Status</source>
        <translation>用户状态</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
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
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The account list has not been read from the device; open the page again.</source>
        <translation>尚未从设备读取账户列表,请重新打开此页面。</translation>
    </message>
    <message>
        <source>The input user password is not consistent, please confirm!</source>
        <translation>输入的用户密码不一致,请确认!</translation>
    </message>
    <message>
        <source>The information added to the user is incomplete, please confirm!</source>
        <translation>添加的用户信息不完整,请确认!</translation>
    </message>
    <message>
        <source>The added user has already existed, please confirm!</source>
        <translation>添加的用户已存在,请确认!</translation>
    </message>
    <message>
        <source>Please select the user to delete!</source>
        <translation>请选择要删除的用户!</translation>
    </message>
    <message>
        <source>Cannot delete your own user, please confirm!</source>
        <translation>不能删除自己的用户,请确认!</translation>
    </message>
    <message>
        <source>The information modifyed to the user is incomplete, please confirm!</source>
        <translation>修改的用户信息不完整,请确认!</translation>
    </message>
    <message>
        <source>User does not exist, please confirm!</source>
        <translation>用户不存在,请确认!</translation>
    </message>
    <message>
        <source>Can't modify user [User Group] and [User Status], please confirm!</source>
        <translation>不能修改用户的[用户组]和[用户状态],请确认!</translation>
    </message>
    <message>
        <source>Configuration failure</source>
        <translation>配置失败</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Configuration successe. The password this client logs in with has changed: change the device's password in the device list too, or the next log-in fails.</source>
        <translation>配置成功。本客户端登录所用的密码已更改:请同时在设备列表中修改该设备的密码,否则下次登录会失败。</translation>
    </message>
    <message>
        <source>Configuration successe</source>
        <translation>配置成功</translation>
    </message>
</context>
<context>
    <name>SY_ClockTime_Widget</name>
    <message>
        <source>Time Setup</source>
        <translation>时间设置</translation>
    </message>
    <message>
        <source>Synchronize with the local time</source>
        <translation>与本机时间同步</translation>
    </message>
    <message>
        <source>Update Mode</source>
        <translation>更新方式</translation>
    </message>
    <message>
        <source>Time Zone</source>
        <translation>时区</translation>
    </message>
    <message>
        <source>NTP Server IP</source>
        <translation>NTP服务器IP</translation>
    </message>
    <message>
        <source>NTP Server Port</source>
        <translation>NTP服务器端口</translation>
    </message>
    <message>
        <source>Refresh interval</source>
        <translation>刷新间隔</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Enable DST</source>
        <translation>启用夏令时</translation>
    </message>
    <message>
        <source>DST Start Datetime</source>
        <translation>夏令时开始时间</translation>
    </message>
    <message>
        <source>DST End Datetime</source>
        <translation>夏令时结束时间</translation>
    </message>
    <message>
        <source>DST Offset Time</source>
        <translation>夏令时偏移时间</translation>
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
        <source>Configuration failure</source>
        <translation>配置失败</translation>
    </message>
    <message>
        <source>Successe</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Configuration successe</source>
        <translation>配置成功</translation>
    </message>
</context>
<context>
    <name>SY_DevLanguage_Widget</name>
    <message>
        <source>Device language settings</source>
        <translation>设备语言设置</translation>
    </message>
    <message>
        <source>List of languages</source>
        <translation>语言列表</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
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
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Configuration failure</source>
        <translation>配置失败</translation>
    </message>
</context>
<context>
    <name>SY_Log_Widget</name>
    <message>
        <source>Debug</source>
        <translation>调试</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>报警</translation>
    </message>
    <message>
        <source>Statistic</source>
        <translation>统计</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>普通</translation>
    </message>
    <message>
        <source>System Log Setup</source>
        <translation>系统日志设置</translation>
    </message>
    <message>
        <source>Output Log Type</source>
        <translation>输出日志类型</translation>
    </message>
    <message>
        <source>All Type</source>
        <translation>所有类型</translation>
    </message>
    <message>
        <source>Save Days(7-30)</source>
        <translation>保存天数(7-30)</translation>
    </message>
    <message>
        <source>Storage Media</source>
        <translation>存储介质</translation>
    </message>
    <message>
        <source>Storage Strategy</source>
        <translation>存储策略</translation>
    </message>
    <message>
        <source>Auto Backup</source>
        <translation>自动备份</translation>
    </message>
    <message>
        <source>Backup Type</source>
        <translation>备份方式</translation>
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
        <source>Save Days must be a number from 7 to 30.</source>
        <translation>保存天数必须是7到30之间的数字。</translation>
    </message>
    <message>
        <source>Configuration successful</source>
        <translation>配置成功</translation>
    </message>
    <message>
        <source>Configuration failed</source>
        <translation>配置失败</translation>
    </message>
</context>
<context>
    <name>SY_SystemMaintain_Widget</name>
    <message>
        <source>SystemMaintain</source>
        <translation>系统维护</translation>
    </message>
    <message>
        <source>SimpleRecovery</source>
        <translation>简单恢复</translation>
    </message>
    <message>
        <source>FullRecovery</source>
        <translation>完全恢复</translation>
    </message>
    <message>
        <source>HWDefRecovery</source>
        <translation>硬件默认恢复</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>Hardware default values recovery</source>
        <translation>恢复硬件默认值</translation>
    </message>
    <message>
        <source>Simply restore device parameters(save Ethernet and password config)</source>
        <translation>简单恢复设备参数(保留网络和密码配置)</translation>
    </message>
    <message>
        <source>Completely restore device parameters to factory settings</source>
        <translation>完全恢复设备参数到出厂设置</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Restore the device parameters (Ethernet and password settings are kept)?</source>
        <translation>恢复设备参数(保留网络和密码设置)吗?</translation>
    </message>
    <message>
        <source>Restore every device parameter to the factory settings?</source>
        <translation>将所有设备参数恢复到出厂设置吗?</translation>
    </message>
    <message>
        <source>Reboot the device?</source>
        <translation>重启设备吗?</translation>
    </message>
    <message>
        <source>Restore the hardware default values and reboot the device?</source>
        <translation>恢复硬件默认值并重启设备吗?</translation>
    </message>
    <message>
        <source>Configuration failure</source>
        <translation>配置失败</translation>
    </message>
    <message>
        <source>Configuration failure: the factory restore was refused; nothing else was sent.</source>
        <translation>配置失败:恢复出厂设置被拒绝,未发送其他命令。</translation>
    </message>
    <message>
        <source>Configuration failure: the hardware default recovery failed after the factory restore; the device was not rebooted.</source>
        <translation>配置失败:恢复出厂设置后硬件默认恢复失败,设备未重启。</translation>
    </message>
    <message>
        <source>Configuration failure: the hardware default values were restored, but the reboot failed.</source>
        <translation>配置失败:硬件默认值已恢复,但重启失败。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Successe</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Configuration successe</source>
        <translation>配置成功</translation>
    </message>
</context>
<context>
    <name>SY_TimeMaintain_Widget</name>
    <message>
        <source>Regular maintenance</source>
        <translation>定时维护</translation>
    </message>
    <message>
        <source>Maintenance Date</source>
        <translation>维护日期</translation>
    </message>
    <message>
        <source>Maintenance Time</source>
        <translation>维护时间</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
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
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Configuration failure</source>
        <translation>配置失败</translation>
    </message>
</context>
<context>
    <name>SY_VersionInfor_Widget</name>
    <message>
        <source>System Info</source>
        <translation>系统信息</translation>
    </message>
    <message>
        <source>Kernel Version</source>
        <translation>内核版本</translation>
    </message>
    <message>
        <source>File System Version</source>
        <translation>文件系统版本</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>序列号</translation>
    </message>
</context>
<context>
    <name>SystemPageKit</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Please select %1.</source>
        <translation>请选择%1。</translation>
    </message>
</context>
<context>
    <name>TabItemWedget</name>
    <message>
        <source>Forbidden</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>CrossBroundary</source>
        <translation>越界检测</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Bothway</source>
        <translation>双向</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>进入</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>离开</translation>
    </message>
    <message>
        <source>One way</source>
        <translation>单向</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>灵敏度</translation>
    </message>
    <message>
        <source>AlarmTime</source>
        <translation>报警时间</translation>
    </message>
    <message>
        <source>hh:mm:ss</source>
        <translation>hh:mm:ss</translation>
    </message>
    <message>
        <source>LightAlarm</source>
        <translation>灯光报警</translation>
    </message>
    <message>
        <source>AudioAlarm</source>
        <translation>声音报警</translation>
    </message>
    <message>
        <source>AlarmDuration</source>
        <translation>报警时长</translation>
    </message>
    <message>
        <source>DrawLine Region</source>
        <translation>画线区域</translation>
    </message>
    <message>
        <source>ReDrawLine</source>
        <translation>重新画线</translation>
    </message>
    <message>
        <source>ShowIdentifyBox</source>
        <translation>显示识别框</translation>
    </message>
    <message>
        <source>ShowWarningLine</source>
        <translation>显示警戒线</translation>
    </message>
</context>
</TS>
