<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CSysBasicConfig</name>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Save successfully</source>
        <translation>保存成功</translation>
    </message>
    <message>
        <source>Save failure</source>
        <translation>保存失败</translation>
    </message>
</context>
<context>
    <name>CSysPathConfig</name>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The path address can not be empty</source>
        <translation>路径不能为空</translation>
    </message>
    <message>
        <source>Save successfully</source>
        <translation>保存成功</translation>
    </message>
    <message>
        <source>Save failure</source>
        <translation>保存失败</translation>
    </message>
</context>
<context>
    <name>CSystemConfig</name>
    <message>
        <source>Basic setting</source>
        <translation>基本设置</translation>
    </message>
    <message>
        <source>Path setting</source>
        <translation>路径设置</translation>
    </message>
</context>
<context>
    <name>LockScreenWidget</name>
    <message>
        <source>Please enter a password</source>
        <translation>请输入密码</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Wrong password, please try again</source>
        <translation>密码错误，请重试</translation>
    </message>
</context>
<context>
    <name>LoginWidget</name>
    <message>
        <source>New administrator password</source>
        <translation>新管理员密码</translation>
    </message>
    <message>
        <source>The administrator password shipped with the program must be replaced.
Type a new password (1 to %1 characters, no Chinese characters):</source>
        <translation>必须更换程序自带的管理员密码。
请输入新密码（1到%1个字符，不含中文字符）：</translation>
    </message>
    <message>
        <source>Type the new password again:</source>
        <translation>请再次输入新密码：</translation>
    </message>
    <message>
        <source>The two passwords differ. Please try again.</source>
        <translation>两次输入的密码不一致，请重试。</translation>
    </message>
    <message>
        <source>Local user login</source>
        <translation>本地用户登录</translation>
    </message>
    <message>
        <source>Platform user login</source>
        <translation>平台用户登录</translation>
    </message>
    <message>
        <source>The database %1 is read-only: changes will not be kept</source>
        <translation>数据库 %1 为只读：更改将不会被保存</translation>
    </message>
    <message>
        <source>The database %1 cannot be opened: %2</source>
        <translation>无法打开数据库 %1：%2</translation>
    </message>
    <message>
        <source>The database %1 cannot be read: the database key (Security/DatabaseKey) is wrong or the file is damaged</source>
        <translation>无法读取数据库 %1：数据库密钥（Security/DatabaseKey）错误或文件已损坏</translation>
    </message>
    <message>
        <source>The database %1 is damaged (cut short or overwritten) and cannot be read</source>
        <translation>数据库 %1 已损坏（被截断或被覆盖），无法读取</translation>
    </message>
    <message>
        <source>The database %1 is in use by another program and cannot be read now. Close that program, then log in.</source>
        <translation>数据库 %1 正被另一个程序使用，暂时无法读取。请关闭该程序，然后登录。</translation>
    </message>
    <message>
        <source>Please set a new administrator password</source>
        <translation>请设置新的管理员密码</translation>
    </message>
    <message>
        <source>The new administrator password could not be saved.</source>
        <translation>无法保存新的管理员密码。</translation>
    </message>
    <message>
        <source>The stored devices could not be read.</source>
        <translation>无法读取已保存的设备。</translation>
    </message>
    <message>
        <source>The stored device groups could not be read.</source>
        <translation>无法读取已保存的设备分组。</translation>
    </message>
    <message>
        <source>The stored record strategies could not be read.</source>
        <translation>无法读取已保存的录像策略。</translation>
    </message>
    <message>
        <source>The user does not exist</source>
        <translation>用户不存在</translation>
    </message>
    <message>
        <source>The password error</source>
        <translation>密码错误</translation>
    </message>
    <message>
        <source>Login failed and the password was incorrect</source>
        <translation>登录失败，密码错误</translation>
    </message>
    <message>
        <source>Loading the stored devices...</source>
        <translation>正在加载已保存的设备...</translation>
    </message>
    <message>
        <source>Logining...</source>
        <translation>正在登录...</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Remote settings are not available for this device.</source>
        <translation>此设备不支持远程设置。</translation>
    </message>
    <message>
        <source>The device list of the platform account could not be read. Its devices are not shown.</source>
        <translation>无法读取平台账户的设备列表，其中的设备未显示。</translation>
    </message>
    <message>
        <source>The connection to the platform was closed: the device list of the account (%1 MB) is larger than the client can receive (%2 MB). The devices it lists are not shown.</source>
        <translation>与平台的连接已断开：账户的设备列表（%1 MB）超过了客户端可接收的大小（%2 MB），列表中的设备未显示。</translation>
    </message>
    <message>
        <source>The connection to the platform was closed: the platform sent a message of %1 MB, larger than the client can receive (%2 MB).</source>
        <translation>与平台的连接已断开：平台发送了 %1 MB 的消息，超过了客户端可接收的大小（%2 MB）。</translation>
    </message>
    <message>
        <source>The connection to the platform was closed: the platform sent data the client cannot read.</source>
        <translation>与平台的连接已断开：平台发送了客户端无法读取的数据。</translation>
    </message>
    <message>
        <source>The connection to the platform was closed. The devices of the platform account are not updated until you log in again.</source>
        <translation>与平台的连接已断开。重新登录之前，平台账户的设备不会更新。</translation>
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
        <source>Hint</source>
        <translation>提示</translation>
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
    <message numerus="yes">
        <source>%n hand recording(s) ended with the change of user.</source>
        <translation>
            <numerusform>因切换用户，%n 个手动录像已结束。</numerusform>
        </translation>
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
        <source>Record Schedule</source>
        <translation>录像计划</translation>
    </message>
    <message>
        <source>Sys.Setting</source>
        <translation>系统设置</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Not enough memory to log in.</source>
        <comment>ipc_err_outoff_memory</comment>
        <translation>内存不足，无法登录。</translation>
    </message>
    <message>
        <source>The address is not valid.</source>
        <comment>ipc_err_invalid_addr</comment>
        <translation>地址无效。</translation>
    </message>
    <message>
        <source>Cannot connect to the server. Check the address and the network.</source>
        <comment>ipc_err_socket</comment>
        <translation>无法连接服务器，请检查地址和网络。</translation>
    </message>
    <message>
        <source>The device was not found.</source>
        <comment>ipc_err_not_find_dev</comment>
        <translation>未找到设备。</translation>
    </message>
    <message>
        <source>The account is locked. Try again later.</source>
        <comment>ipc_err_dev_lock</comment>
        <translation>账户已锁定，请稍后再试。</translation>
    </message>
    <message>
        <source>Wrong user name or password.</source>
        <comment>ipc_err_user_password</comment>
        <translation>用户名或密码错误。</translation>
    </message>
    <message>
        <source>The log-in server did not answer in time.</source>
        <comment>ipc_err_login_server_timeout</comment>
        <translation>登录服务器未及时响应。</translation>
    </message>
    <message>
        <source>The server sent no authorization code.</source>
        <comment>ipc_err_auth_code_null</comment>
        <translation>服务器未发送授权码。</translation>
    </message>
    <message>
        <source>The session is no longer valid. Log in again.</source>
        <comment>ipc_err_invalid_session</comment>
        <translation>会话已失效，请重新登录。</translation>
    </message>
    <message>
        <source>The server's answer could not be verified.</source>
        <comment>ipc_err_invalid_random_data</comment>
        <translation>无法验证服务器的应答。</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <comment>ipc_err_rsp_timeout</comment>
        <translation>服务器未及时响应。</translation>
    </message>
    <message>
        <source>This user does not exist.</source>
        <comment>ipc_err_user_not_find</comment>
        <translation>该用户不存在。</translation>
    </message>
    <message>
        <source>Log-in failed for an unknown reason.</source>
        <comment>ipc_err_unkown</comment>
        <translation>登录失败，原因未知。</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
</TS>
