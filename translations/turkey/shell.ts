<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>CSysBasicConfig</name>
    <message>
        <source>Simplified Chinese</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Turkey</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hint</source>
        <translation>İpucu</translation>
    </message>
    <message>
        <source>Save successfully</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save failure</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>CSysPathConfig</name>
    <message>
        <source>Hint</source>
        <translation>İpucu</translation>
    </message>
    <message>
        <source>The path address can not be empty</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save successfully</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save failure</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>CSystemConfig</name>
    <message>
        <source>Basic setting</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Path setting</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>LockScreenWidget</name>
    <message>
        <source>Please enter a password</source>
        <translation>Lütfen bir parola girin</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>LoginWidget</name>
    <message>
        <source>Set a new administrator password:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Repeat the new password:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Local user login</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Platform user login</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The database %1 is read-only: changes will not be kept</source>
        <translation>%1 veritabanı salt okunur: değişiklikler kaydedilmeyecek</translation>
    </message>
    <message>
        <source>The database %1 cannot be opened: %2</source>
        <translation>%1 veritabanı açılamıyor: %2</translation>
    </message>
    <message>
        <source>The database %1 cannot be read: the database key (Security/DatabaseKey) is wrong or the file is damaged</source>
        <translation>%1 veritabanı okunamıyor: veritabanı anahtarı (Security/DatabaseKey) yanlış veya dosya bozuk</translation>
    </message>
    <message>
        <source>The database %1 is damaged (cut short or overwritten) and cannot be read</source>
        <translation>%1 veritabanı bozuk (kesilmiş veya üzerine yazılmış) ve okunamıyor</translation>
    </message>
    <message>
        <source>Please set a new administrator password</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The user does not exist</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The password error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Login failed and the password was incorrect</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Logining...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hint</source>
        <translation>İpucu</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Record Schedule</source>
        <translation>Kayıt Planı</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>Configuration failure</source>
        <translation>Yapılandırma başarısız</translation>
    </message>
    <message>
        <source>There are different network segment of devices, modify these device's IP?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Boot Automatic</source>
        <translation>Otomatik Başlat</translation>
    </message>
    <message>
        <source>Lock screen</source>
        <translation>Ekranı kilitle</translation>
    </message>
    <message>
        <source>Change user</source>
        <translation>Kullanıcı değiştir</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Hakkında</translation>
    </message>
    <message>
        <source>Main View</source>
        <translation>Ana Görünüm</translation>
    </message>
    <message>
        <source>Device Manage</source>
        <translation>Cihaz Yönetimi</translation>
    </message>
    <message>
        <source>Local Video Playback</source>
        <translation>Yerel Kayıt İzleme</translation>
    </message>
    <message>
        <source>Device Video Playback</source>
        <translation>Cihaz Kayıt İzleme</translation>
    </message>
    <message>
        <source>Sys.Setting</source>
        <translation>Sistem Ayarı</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>ipc_err_unkown</source>
        <translation type="unfinished" />
    </message>
</context>
</TS>
