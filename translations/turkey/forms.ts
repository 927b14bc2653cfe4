<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>AboutWidget</name>
    <message>
        <source>About</source>
        <translation>Hakkında</translation>
    </message>
    <message>
        <source>Korvane</source>
        <translation>Korvane</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Sürüm:</translation>
    </message>
    <message>
        <source>1.0.0.1</source>
        <translation>1.0.0.1</translation>
    </message>
</context>
<context>
    <name>CSysBasicConfig</name>
    <message>
        <source>System Language</source>
        <translation>Sistem Dili</translation>
    </message>
    <message>
        <source>【Restart to take effect】</source>
        <translation>【Yeniden başlatınca etkin olur】</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
</context>
<context>
    <name>CSysPathConfig</name>
    <message>
        <source>Manual Record Path</source>
        <translation>Elle Kayıt Yolu</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Gözat</translation>
    </message>
    <message>
        <source>Screenshot Path</source>
        <translation>Ekran Görüntüsü Yolu</translation>
    </message>
    <message>
        <source>Playback Backup Path</source>
        <translation>İzleme Yedek Yolu</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
</context>
<context>
    <name>LockScreenWidget</name>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>LoginWidget</name>
    <message>
        <source>Login Type</source>
        <translation>Giriş Türü</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>Kullanıcı Adı</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Parola</translation>
    </message>
    <message>
        <source>Remember password </source>
        <translation>Parolayı hatırla </translation>
    </message>
    <message>
        <source>Auto Login</source>
        <translation>Otomatik Giriş</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Giriş</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
</context>
<context>
    <name>MainWindowClass</name>
    <message>
        <source>Picture</source>
        <translation>Resim</translation>
    </message>
</context>
<context>
    <name>MainviewDeviceList</name>
    <message>
        <source>PTZ Control</source>
        <translation>PTZ Kontrolü</translation>
    </message>
</context>
<context>
    <name>QNvrWebMessageBox</name>
    <message>
        <source>Text</source>
        <translation>Metin</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
</context>
<context>
    <name>ToolPage</name>
    <message>
        <source>Control panel</source>
        <translation>Kontrol paneli</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Resim</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Ayraç</translation>
    </message>
</context>
</TS>
