<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>CSysBasicConfig</name>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Save successfully</source>
        <translation>Başarıyla kaydedildi</translation>
    </message>
    <message>
        <source>Save failure</source>
        <translation>Kaydetme başarısız</translation>
    </message>
</context>
<context>
    <name>CSysPathConfig</name>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>The path address can not be empty</source>
        <translation>Yol boş olamaz</translation>
    </message>
    <message>
        <source>Save successfully</source>
        <translation>Başarıyla kaydedildi</translation>
    </message>
    <message>
        <source>Save failure</source>
        <translation>Kaydetme başarısız</translation>
    </message>
</context>
<context>
    <name>CSystemConfig</name>
    <message>
        <source>Basic setting</source>
        <translation>Temel ayarlar</translation>
    </message>
    <message>
        <source>Path setting</source>
        <translation>Yol ayarları</translation>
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
    <message>
        <source>Wrong password, please try again</source>
        <translation>Parola yanlış, lütfen tekrar deneyin</translation>
    </message>
</context>
<context>
    <name>LoginWidget</name>
    <message>
        <source>New administrator password</source>
        <translation>Yeni yönetici parolası</translation>
    </message>
    <message>
        <source>The administrator password shipped with the program must be replaced.
Type a new password (1 to %1 characters, no Chinese characters):</source>
        <translation>Programla gelen yönetici parolası değiştirilmelidir.
Yeni bir parola yazın (1 ile %1 karakter arası, Çince karakter olmadan):</translation>
    </message>
    <message>
        <source>Type the new password again:</source>
        <translation>Yeni parolayı tekrar yazın:</translation>
    </message>
    <message>
        <source>The two passwords differ. Please try again.</source>
        <translation>İki parola birbirinden farklı. Lütfen tekrar deneyin.</translation>
    </message>
    <message>
        <source>Local user login</source>
        <translation>Yerel kullanıcı</translation>
    </message>
    <message>
        <source>Platform user login</source>
        <translation>Platform kullanıcısı</translation>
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
        <source>The database %1 is in use by another program and cannot be read now. Close that program, then log in.</source>
        <translation>%1 veritabanı başka bir program tarafından kullanılıyor ve şu anda okunamıyor. O programı kapatın, sonra oturum açın.</translation>
    </message>
    <message>
        <source>Please set a new administrator password</source>
        <translation>Lütfen yeni bir yönetici parolası belirleyin</translation>
    </message>
    <message>
        <source>The new administrator password could not be saved.</source>
        <translation>Yeni yönetici parolası kaydedilemedi.</translation>
    </message>
    <message>
        <source>The stored devices could not be read.</source>
        <translation>Kayıtlı cihazlar okunamadı.</translation>
    </message>
    <message>
        <source>The stored device groups could not be read.</source>
        <translation>Kayıtlı cihaz grupları okunamadı.</translation>
    </message>
    <message>
        <source>The stored record strategies could not be read.</source>
        <translation>Kayıtlı kayıt stratejileri okunamadı.</translation>
    </message>
    <message>
        <source>The user does not exist</source>
        <translation>Kullanıcı yok</translation>
    </message>
    <message>
        <source>The password error</source>
        <translation>Parola yanlış</translation>
    </message>
    <message>
        <source>Login failed and the password was incorrect</source>
        <translation>Giriş başarısız, parola yanlış</translation>
    </message>
    <message>
        <source>Loading the stored devices...</source>
        <translation>Kayıtlı cihazlar yükleniyor...</translation>
    </message>
    <message>
        <source>Logining...</source>
        <translation>Giriş yapılıyor...</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Remote settings are not available for this device.</source>
        <translation>Bu cihaz için uzak ayarlar kullanılamıyor.</translation>
    </message>
    <message>
        <source>The device list of the platform account could not be read. Its devices are not shown.</source>
        <translation>Platform hesabının cihaz listesi okunamadı. Cihazları gösterilmiyor.</translation>
    </message>
    <message>
        <source>The connection to the platform was closed: the device list of the account (%1 MB) is larger than the client can receive (%2 MB). The devices it lists are not shown.</source>
        <translation>Platform bağlantısı kapandı: hesabın cihaz listesi (%1 MB) istemcinin alabileceğinden (%2 MB) büyük. Listedeki cihazlar gösterilmiyor.</translation>
    </message>
    <message>
        <source>The connection to the platform was closed: the platform sent a message of %1 MB, larger than the client can receive (%2 MB).</source>
        <translation>Platform bağlantısı kapandı: platform %1 MB boyutunda, istemcinin alabileceğinden (%2 MB) büyük bir ileti gönderdi.</translation>
    </message>
    <message>
        <source>The connection to the platform was closed: the platform sent data the client cannot read.</source>
        <translation>Platform bağlantısı kapandı: platform, istemcinin okuyamadığı veriler gönderdi.</translation>
    </message>
    <message>
        <source>The connection to the platform was closed. The devices of the platform account are not updated until you log in again.</source>
        <translation>Platform bağlantısı kapandı. Yeniden oturum açana kadar platform hesabının cihazları güncellenmez.</translation>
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
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>There are different network segment of devices, modify these device's IP?</source>
        <translation>Farklı ağ kesimlerinde cihazlar var, bu cihazların IP adresi değiştirilsin mi?</translation>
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
    <message numerus="yes">
        <source>%n hand recording(s) ended with the change of user.</source>
        <translation>
            <numerusform>Kullanıcı değiştirildiği için %n elle kayıt sona erdi.</numerusform>
        </translation>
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
        <source>Record Schedule</source>
        <translation>Kayıt Planı</translation>
    </message>
    <message>
        <source>Sys.Setting</source>
        <translation>Sistem Ayarı</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Not enough memory to log in.</source>
        <comment>ipc_err_outoff_memory</comment>
        <translation>Giriş için yeterli bellek yok.</translation>
    </message>
    <message>
        <source>The address is not valid.</source>
        <comment>ipc_err_invalid_addr</comment>
        <translation>Adres geçerli değil.</translation>
    </message>
    <message>
        <source>Cannot connect to the server. Check the address and the network.</source>
        <comment>ipc_err_socket</comment>
        <translation>Sunucuya bağlanılamıyor. Adresi ve ağı denetleyin.</translation>
    </message>
    <message>
        <source>The device was not found.</source>
        <comment>ipc_err_not_find_dev</comment>
        <translation>Cihaz bulunamadı.</translation>
    </message>
    <message>
        <source>The account is locked. Try again later.</source>
        <comment>ipc_err_dev_lock</comment>
        <translation>Hesap kilitli. Daha sonra tekrar deneyin.</translation>
    </message>
    <message>
        <source>Wrong user name or password.</source>
        <comment>ipc_err_user_password</comment>
        <translation>Kullanıcı adı veya parola yanlış.</translation>
    </message>
    <message>
        <source>The log-in server did not answer in time.</source>
        <comment>ipc_err_login_server_timeout</comment>
        <translation>Giriş sunucusu zamanında yanıt vermedi.</translation>
    </message>
    <message>
        <source>The server sent no authorization code.</source>
        <comment>ipc_err_auth_code_null</comment>
        <translation>Sunucu yetki kodu göndermedi.</translation>
    </message>
    <message>
        <source>The session is no longer valid. Log in again.</source>
        <comment>ipc_err_invalid_session</comment>
        <translation>Oturum artık geçerli değil. Yeniden giriş yapın.</translation>
    </message>
    <message>
        <source>The server's answer could not be verified.</source>
        <comment>ipc_err_invalid_random_data</comment>
        <translation>Sunucunun yanıtı doğrulanamadı.</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <comment>ipc_err_rsp_timeout</comment>
        <translation>Sunucu zamanında yanıt vermedi.</translation>
    </message>
    <message>
        <source>This user does not exist.</source>
        <comment>ipc_err_user_not_find</comment>
        <translation>Bu kullanıcı yok.</translation>
    </message>
    <message>
        <source>Log-in failed for an unknown reason.</source>
        <comment>ipc_err_unkown</comment>
        <translation>Giriş bilinmeyen bir nedenle başarısız oldu.</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
</context>
</TS>
