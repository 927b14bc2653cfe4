<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="tr_TR">
<context>
    <name>AboutWidget</name>
    <message>
        <source>About</source>
        <translation>Hakkında</translation>
    </message>
    <message>
        <source>Korvane</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Version:</source>
        <translation>Sürüm:</translation>
    </message>
    <message>
        <source>1.0.0.1</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>AddClientDevDlg</name>
    <message>
        <source>Add Device</source>
        <translation>Cihaz Ekle</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>Cihaz adı</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>Cihaz Türü</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grup</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Kullanıcı Adı</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Parola</translation>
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
        <source>IPC</source>
        <translation>IP Kamera</translation>
    </message>
    <message>
        <source>NVR</source>
        <translation>NVR</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Varsayılan</translation>
    </message>
    <message>
        <source>Input is not legal</source>
        <translation>Girdi geçersiz</translation>
    </message>
    <message>
        <source>The Device information is incomplete, please confirm</source>
        <translation>Cihaz bilgisi eksik, lütfen kontrol edin</translation>
    </message>
    <message>
        <source>The Device information is too long, please confirm</source>
        <translation>Cihaz bilgisi çok uzun, lütfen kontrol edin</translation>
    </message>
    <message>
        <source>The device has been added!</source>
        <translation>Bu cihaz zaten eklendi!</translation>
    </message>
    <message>
        <source>Add device failure</source>
        <translation>Cihaz eklenemedi</translation>
    </message>
</context>
<context>
    <name>BatchOperationDlg</name>
    <message>
        <source>Batch Operation</source>
        <translation>Toplu İşlem</translation>
    </message>
    <message>
        <source>Device Upgrade</source>
        <translation>Cihaz Güncelleme</translation>
    </message>
    <message>
        <source>Upgrade File</source>
        <translation>Güncelleme Dosyası</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Gözat</translation>
    </message>
    <message>
        <source>File Upgrade</source>
        <translation>Dosyayla Güncelle</translation>
    </message>
    <message>
        <source>Upgrade Catalog</source>
        <translation>Güncelleme Klasörü</translation>
    </message>
    <message>
        <source>Batch Upgrade</source>
        <translation>Toplu Güncelle</translation>
    </message>
    <message>
        <source>File Upload And Download</source>
        <translation>Dosya Yükleme ve İndirme</translation>
    </message>
    <message>
        <source>Uplode File</source>
        <translation>Yüklenecek Dosya</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Yükle</translation>
    </message>
    <message>
        <source>Downlode File</source>
        <translation>İndirme Klasörü</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>İndir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>Cihaz Türü</translation>
    </message>
    <message>
        <source>File System Version</source>
        <translation>Dosya Sistemi Sürümü</translation>
    </message>
    <message>
        <source>Connect State</source>
        <translation>Bağlantı Durumu</translation>
    </message>
    <message>
        <source>The upgrade takes about 3 minutes.Do not power off during the process.After loading is successful</source>
        <translation>Güncelleme yaklaşık 3 dakika sürer. Bu sırada gücü kesmeyin. Yükleme başarılı olunca</translation>
    </message>
    <message>
        <source>check whether the device version is updated</source>
        <translation>cihaz sürümünün güncellenip güncellenmediğini kontrol edin</translation>
    </message>
    <message>
        <source>NVR</source>
        <translation>NVR</translation>
    </message>
    <message>
        <source>IPC</source>
        <translation>IP Kamera</translation>
    </message>
    <message>
        <source>connection succeed</source>
        <translation>bağlantı başarılı</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Bağlantı başarısız</translation>
    </message>
    <message>
        <source>Upload finish</source>
        <translation>Yükleme bitti</translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation>Yükleme başarısız</translation>
    </message>
    <message>
        <source>Download finish</source>
        <translation>İndirme bitti</translation>
    </message>
    <message>
        <source>Download failed</source>
        <translation>İndirme başarısız</translation>
    </message>
    <message>
        <source>Config file upload success</source>
        <translation>Yapılandırma dosyası yüklendi</translation>
    </message>
    <message>
        <source>Config file upload failed</source>
        <translation>Yapılandırma dosyası yüklenemedi</translation>
    </message>
    <message>
        <source>Rebooting devices......</source>
        <translation>Cihazlar yeniden başlatılıyor......</translation>
    </message>
    <message>
        <source>The file can not upgrade</source>
        <translation>Bu dosya ile güncellenemez</translation>
    </message>
    <message>
        <source>Firmware Uploading</source>
        <translation>Yazılım yükleniyor</translation>
    </message>
    <message>
        <source>Upgrading...</source>
        <translation>Güncelleniyor...</translation>
    </message>
    <message>
        <source>Upload failed!</source>
        <translation>Yükleme başarısız!</translation>
    </message>
    <message>
        <source>Checking file</source>
        <translation>Dosya denetleniyor</translation>
    </message>
    <message>
        <source>Checking file timeout, upgrade failed</source>
        <translation>Dosya denetimi zaman aşımına uğradı, güncelleme başarısız</translation>
    </message>
    <message>
        <source>Config file upload...</source>
        <translation>Yapılandırma dosyası yükleniyor...</translation>
    </message>
    <message>
        <source>Config file download...</source>
        <translation>Yapılandırma dosyası indiriliyor...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Açık</translation>
    </message>
    <message>
        <source>File(*.bin);;File(*.gz);;All Files(*.*)</source>
        <translation>Dosya(*.bin);;Dosya(*.gz);;Tüm Dosyalar(*.*)</translation>
    </message>
    <message>
        <source>File(*.xml)</source>
        <translation>Dosya(*.xml)</translation>
    </message>
    <message>
        <source>This directory does not upgrade firmware, please confirm</source>
        <translation>Bu klasörde güncelleme dosyası yok, lütfen kontrol edin</translation>
    </message>
    <message>
        <source>Disable selection of hard disk root directory</source>
        <translation>Diskin kök klasörü seçilemez</translation>
    </message>
    <message>
        <source>Please select file to be upgraded!</source>
        <translation>Lütfen güncelleme dosyasını seçin!</translation>
    </message>
    <message>
        <source>The file path is too long</source>
        <translation>Dosya yolu çok uzun</translation>
    </message>
    <message>
        <source>Upgrade file match failed, Stop upgrad</source>
        <translation>Güncelleme dosyası eşleşmedi, güncelleme durduruldu</translation>
    </message>
    <message>
        <source>Please select the device for this operation</source>
        <translation>Lütfen bu işlem için cihaz seçin</translation>
    </message>
    <message>
        <source>Firmware Uploading...</source>
        <translation>Yazılım yükleniyor...</translation>
    </message>
    <message>
        <source>Failure to match firmware files with devices</source>
        <translation>Yazılım dosyaları cihazlarla eşleşmedi</translation>
    </message>
    <message>
        <source>NVR does not support batch upgrades</source>
        <translation>NVR toplu güncellemeyi desteklemez</translation>
    </message>
    <message>
        <source>Please select the config file!</source>
        <translation>Lütfen yapılandırma dosyasını seçin!</translation>
    </message>
    <message>
        <source>Upload config file failed</source>
        <translation>Yapılandırma dosyası yüklenemedi</translation>
    </message>
    <message>
        <source>Please select save path!</source>
        <translation>Lütfen kayıt yolunu seçin!</translation>
    </message>
    <message>
        <source>Download config file failed</source>
        <translation>Yapılandırma dosyası indirilemedi</translation>
    </message>
</context>
<context>
    <name>CAutoModifyIPDlg</name>
    <message>
        <source>Modifying device's IP</source>
        <translation>Cihaz IP'si değiştiriliyor</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Toplam</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Biten</translation>
    </message>
</context>
<context>
    <name>CCountDownDlg</name>
    <message>
        <source>Searching devices, please wait.....</source>
        <translation>Cihazlar aranıyor, lütfen bekleyin.....</translation>
    </message>
</context>
<context>
    <name>CSysBasicConfig</name>
    <message>
        <source>CSysBasicConfig</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>System Language</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>【Restart to take effect】</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished" />
    </message>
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
        <source>CSysPathConfig</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Manual Record Path</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Browse</source>
        <translation>Gözat</translation>
    </message>
    <message>
        <source>Screenshot Path</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Playback Backup Path</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished" />
    </message>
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
        <source>CSystemConfig</source>
        <translation type="unfinished" />
    </message>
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
    <name>DeviceManageWidget</name>
    <message>
        <source>Searched device</source>
        <translation>Bulunan cihazlar</translation>
    </message>
    <message>
        <source>Start SearchDev</source>
        <translation>Aramayı Başlat</translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation>Cihaz Ekle</translation>
    </message>
    <message>
        <source>Modify IP</source>
        <translation>IP Değiştir</translation>
    </message>
    <message>
        <source>Batch Modify</source>
        <translation>Toplu Değiştir</translation>
    </message>
    <message>
        <source>Open Full Netcom</source>
        <translation>Tam Ağ İletişimini Aç</translation>
    </message>
    <message>
        <source>Close Full Netcom</source>
        <translation>Tam Ağ İletişimini Kapat</translation>
    </message>
    <message>
        <source>Restore Factory</source>
        <translation>Fabrika Ayarlarına Dön</translation>
    </message>
    <message>
        <source>Added device</source>
        <translation>Eklenen cihazlar</translation>
    </message>
    <message>
        <source>Manual Device</source>
        <translation>Elle Ekle</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Düzenle</translation>
    </message>
    <message>
        <source>Batch Upgrades</source>
        <translation>Toplu Güncelleme</translation>
    </message>
    <message>
        <source>Upload Configuration</source>
        <translation>Yapılandırma Yükle</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>Cihaz Türü</translation>
    </message>
    <message>
        <source>Device SN</source>
        <translation>Cihaz Seri No</translation>
    </message>
    <message>
        <source>Cloud ID</source>
        <translation>Bulut Kimliği</translation>
    </message>
    <message>
        <source>Full Netcom</source>
        <translation>Tam Ağ İletişimi</translation>
    </message>
    <message>
        <source>Channel Name</source>
        <translation>Kanal Adı</translation>
    </message>
    <message>
        <source>File System Version</source>
        <translation>Dosya Sistemi Sürümü</translation>
    </message>
    <message>
        <source>Device Names</source>
        <translation>Cihaz Adları</translation>
    </message>
    <message>
        <source>Connect State</source>
        <translation>Bağlantı Durumu</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>İpucu</translation>
    </message>
    <message>
        <source>These devices did not take the new address: %1</source>
        <translation>Şu cihazlar yeni adresi almadı: %1</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Açık</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapalı</translation>
    </message>
    <message>
        <source>Restore success</source>
        <translation>Geri yükleme başarılı</translation>
    </message>
    <message>
        <source>connection succeed</source>
        <translation>bağlantı başarılı</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Bağlantı başarısız</translation>
    </message>
    <message>
        <source>user or password error</source>
        <translation>kullanıcı adı veya parola hatalı</translation>
    </message>
    <message>
        <source>The maximum number of device management has been reached</source>
        <translation>Yönetilebilecek en fazla cihaz sayısına ulaşıldı</translation>
    </message>
    <message>
        <source>The device has been added</source>
        <translation>Bu cihaz zaten eklendi</translation>
    </message>
    <message>
        <source>The device information is too long: %1</source>
        <translation>Cihaz bilgisi çok uzun: %1</translation>
    </message>
    <message>
        <source>Add device failure</source>
        <translation>Cihaz eklenemedi</translation>
    </message>
    <message>
        <source>Only %1 devices can be , the maximum device allows 256 devices</source>
        <translation>Yalnızca %1 cihaz eklenebilir, en fazla 256 cihaz olabilir</translation>
    </message>
    <message>
        <source>Add device success</source>
        <translation>Cihaz eklendi</translation>
    </message>
    <message>
        <source>These devices could not be added: %1</source>
        <translation>Şu cihazlar eklenemedi: %1</translation>
    </message>
    <message>
        <source>These devices could not be deleted: %1</source>
        <translation>Şu cihazlar silinemedi: %1</translation>
    </message>
    <message>
        <source>Stop SearchDev</source>
        <translation>Aramayı Durdur</translation>
    </message>
</context>
<context>
    <name>EditClientDevDlg</name>
    <message>
        <source>Edit Device</source>
        <translation>Cihazı Düzenle</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>Cihaz adı</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Video Port</source>
        <translation>Video Bağlantı Noktası</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grup</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Kullanıcı Adı</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Parola</translation>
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
        <source>Default</source>
        <translation>Varsayılan</translation>
    </message>
    <message>
        <source>The Device information is incomplete, please confirm</source>
        <translation>Cihaz bilgisi eksik, lütfen kontrol edin</translation>
    </message>
    <message>
        <source>Input is not legal</source>
        <translation>Girdi geçersiz</translation>
    </message>
    <message>
        <source>The Device information is too long, please confirm</source>
        <translation>Cihaz bilgisi çok uzun, lütfen kontrol edin</translation>
    </message>
    <message>
        <source>Save failed, the device was not changed</source>
        <translation>Kaydedilemedi, cihaz değiştirilmedi</translation>
    </message>
</context>
<context>
    <name>InputPasswordDlg</name>
    <message>
        <source>Please input user name:</source>
        <translation>Lütfen kullanıcı adını girin:</translation>
    </message>
    <message>
        <source>Please input user password:</source>
        <translation>Lütfen kullanıcı parolasını girin:</translation>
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
        <source>The added user information is incomplete, please confirm</source>
        <translation>Eklenen kullanıcı bilgisi eksik, lütfen kontrol edin</translation>
    </message>
</context>
<context>
    <name>LockScreenWidget</name>
    <message>
        <source>LockScreenWidget</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Please enter a password</source>
        <translation>Lütfen bir parola girin</translation>
    </message>
</context>
<context>
    <name>LoginWidget</name>
    <message>
        <source>LoginWidget</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Login Type</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>UserName</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Password</source>
        <translation>Parola</translation>
    </message>
    <message>
        <source>Remember password </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Auto Login</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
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
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&lt;</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MainViewConsoleForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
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
        <translation>Farklı ağ kesiminde cihazlar var, IP adresleri değiştirilsin mi?</translation>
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
    <name>MainWindowClass</name>
    <message>
        <source>Picture</source>
        <translation>Resim</translation>
    </message>
</context>
<context>
    <name>MainviewDeviceList</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>PTZ Control</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MainviewVideoWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ModifyAllIPDlg</name>
    <message>
        <source>Batch Modify IP</source>
        <translation>Toplu IP Değiştir</translation>
    </message>
    <message>
        <source>Start IP</source>
        <translation>Başlangıç IP</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>Alt Ağ Maskesi</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Ağ Geçidi</translation>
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
        <source>The IP address can not be null</source>
        <translation>IP adresi boş olamaz</translation>
    </message>
    <message>
        <source>The Subnet mask can not be null</source>
        <translation>Alt ağ maskesi boş olamaz</translation>
    </message>
    <message>
        <source>The Gateway can not be null</source>
        <translation>Ağ geçidi boş olamaz</translation>
    </message>
    <message>
        <source>At most %1 devices can be modified at once</source>
        <translation>Bir seferde en fazla %1 cihaz değiştirilebilir</translation>
    </message>
    <message>
        <source>Modifying device's IP</source>
        <translation>Cihaz IP'si değiştiriliyor</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Toplam</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Biten</translation>
    </message>
</context>
<context>
    <name>ModifyNetInfoDlg</name>
    <message>
        <source>Modify IPAddress</source>
        <translation>IP Adresini Değiştir</translation>
    </message>
    <message>
        <source>IPAddress</source>
        <translation>IP Adresi</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>Alt Ağ Maskesi</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Ağ Geçidi</translation>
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
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Modify IP-</source>
        <translation>IP Değiştir-</translation>
    </message>
    <message>
        <source>Modifying network parameter failure</source>
        <translation>Ağ ayarları değiştirilemedi</translation>
    </message>
</context>
<context>
    <name>NetSettingsCheck</name>
    <message>
        <source>The IP address can not be empty</source>
        <translation>IP adresi boş olamaz</translation>
    </message>
    <message>
        <source>The Subnet mask can not be empty</source>
        <translation>Alt ağ maskesi boş olamaz</translation>
    </message>
    <message>
        <source>The Gateway can not be empty</source>
        <translation>Ağ geçidi boş olamaz</translation>
    </message>
    <message>
        <source>The DNS1 can not be empty</source>
        <translation>DNS1 boş olamaz</translation>
    </message>
    <message>
        <source>The DNS2 can not be empty</source>
        <translation>DNS2 boş olamaz</translation>
    </message>
    <message>
        <source>The IP address is the same as the gateway</source>
        <translation>IP adresi ağ geçidiyle aynı</translation>
    </message>
    <message>
        <source>The input IP address has been assigned to the device</source>
        <translation>Girilen IP adresi bir cihaza atanmış</translation>
    </message>
    <message>
        <source>Input is not legal</source>
        <translation>Girdi geçersiz</translation>
    </message>
    <message>
        <source>The Subnet mask is invalid</source>
        <translation>Alt ağ maskesi geçersiz</translation>
    </message>
    <message>
        <source>IP and Subnet mask is inconsistent,now use old settings!</source>
        <translation>IP ile alt ağ maskesi uyumsuz, eski ayarlar kullanılıyor!</translation>
    </message>
    <message>
        <source>IP address is invalid</source>
        <translation>IP adresi geçersiz</translation>
    </message>
</context>
<context>
    <name>QNvrWebMessageBox</name>
    <message>
        <source>QNvrWebMessageBox</source>
        <translation type="unfinished" />
    </message>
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
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>ipc_err_unkown</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>(GMT-12:00)On the west, Eniwetok</source>
        <translation>(GMT-12:00)Uluslararası Tarih Çizgisi Batısı, Eniwetok</translation>
    </message>
    <message>
        <source>(GMT-11:00)Midway Islands, Samoa Islands</source>
        <translation>(GMT-11:00)Midway Adaları, Samoa Adaları</translation>
    </message>
    <message>
        <source>(GMT-10:00)Hawaii</source>
        <translation>(GMT-10:00)Hawaii</translation>
    </message>
    <message>
        <source>(GMT-09:00)Alaska</source>
        <translation>(GMT-09:00)Alaska</translation>
    </message>
    <message>
        <source>(GMT-08:00)Pacific time (USA and Canada), Warner</source>
        <translation>(GMT-08:00)Pasifik saati (ABD ve Kanada)</translation>
    </message>
    <message>
        <source>(GMT-07:00)mountain time (USA and Canada), Arizona</source>
        <translation>(GMT-07:00)Dağ saati (ABD ve Kanada), Arizona</translation>
    </message>
    <message>
        <source>(GMT-06:00)Central time (USA and Canada), Mexico City</source>
        <translation>(GMT-06:00)Merkezi saat (ABD ve Kanada), Meksiko</translation>
    </message>
    <message>
        <source>(GMT-05:00)Eastern time (U.S. and Canada), Bogota</source>
        <translation>(GMT-05:00)Doğu saati (ABD ve Kanada), Bogota</translation>
    </message>
    <message>
        <source>(GMT-04:30)Caracas</source>
        <translation>(GMT-04:30)Karakas</translation>
    </message>
    <message>
        <source>(GMT-04:00)The Atlantic time (Canada), La Paz</source>
        <translation>(GMT-04:00)Atlantik saati (Kanada), La Paz</translation>
    </message>
    <message>
        <source>(GMT-03:30)Newfoundland</source>
        <translation>(GMT-03:30)Newfoundland</translation>
    </message>
    <message>
        <source>(GMT-03:00)Brasilia, Buenos Aires, Georgetown</source>
        <translation>(GMT-03:00)Brasilia, Buenos Aires, Georgetown</translation>
    </message>
    <message>
        <source>(GMT-02:00)In the Atlantic, ascension islands, the island of St. Helena</source>
        <translation>(GMT-02:00)Orta Atlantik, Ascension Adası, Saint Helena Adası</translation>
    </message>
    <message>
        <source>(GMT-01:00)The fast islands, Cape Verde Islands</source>
        <translation>(GMT-01:00)Azor Adaları, Yeşil Burun Adaları</translation>
    </message>
    <message>
        <source>(GMT)Dublin, London, Lisbon, Casablanca</source>
        <translation>(GMT)Dublin, Londra, Lizbon, Kazablanka</translation>
    </message>
    <message>
        <source>(GMT+01:00)Amsterdam, Berlin, Madrid, Paris, Rome</source>
        <translation>(GMT+01:00)Amsterdam, Berlin, Madrid, Paris, Roma</translation>
    </message>
    <message>
        <source>(GMT+02:00)Athens, Jerusalem, Cairo, South Africa, Warsaw</source>
        <translation>(GMT+02:00)Atina, Kudüs, Kahire, Güney Afrika, Varşova</translation>
    </message>
    <message>
        <source>(GMT+03:00)Baghdad, Kuwait, Riyadh, Moscow</source>
        <translation>(GMT+03:00)Bağdat, Kuveyt, Riyad, Moskova</translation>
    </message>
    <message>
        <source>(GMT+03:30)Tehran</source>
        <translation>(GMT+03:30)Tahran</translation>
    </message>
    <message>
        <source>(GMT+04:00)Caucasian standard time, Abu Dhabi, Baku</source>
        <translation>(GMT+04:00)Kafkasya standart saati, Abu Dabi, Bakü</translation>
    </message>
    <message>
        <source>(GMT+04:30)Kabul</source>
        <translation>(GMT+04:30)Kabil</translation>
    </message>
    <message>
        <source>(GMT+05:00)in Fort Ye Catherine, Islamabad, Karachi</source>
        <translation>(GMT+05:00)Yekaterinburg, İslamabad, Karaçi</translation>
    </message>
    <message>
        <source>(GMT+05:30)Mumbai, Calcutta, Madras, New Delhi</source>
        <translation>(GMT+05:30)Mumbai, Kalküta, Madras, Yeni Delhi</translation>
    </message>
    <message>
        <source>(GMT+05:45)Kathmandu</source>
        <translation>(GMT+05:45)Katmandu</translation>
    </message>
    <message>
        <source>(GMT+06:00)Almaty, Colombo, Dhaka, Novosibirsk</source>
        <translation>(GMT+06:00)Almatı, Kolombo, Dakka, Novosibirsk</translation>
    </message>
    <message>
        <source>(GMT+06:30)Yangon</source>
        <translation>(GMT+06:30)Yangon</translation>
    </message>
    <message>
        <source>(GMT+07:00)Bangkok, Hanoi, Jakarta</source>
        <translation>(GMT+07:00)Bangkok, Hanoi, Cakarta</translation>
    </message>
    <message>
        <source>(GMT+08:00)Beijing, Kuala Lumpur, Singapore</source>
        <translation>(GMT+08:00)Pekin, Kuala Lumpur, Singapur</translation>
    </message>
    <message>
        <source>(GMT+09:00)Osaka, Sapporo, Seoul, Tokyo, Yakutsk</source>
        <translation>(GMT+09:00)Osaka, Sapporo, Seul, Tokyo, Yakutsk</translation>
    </message>
    <message>
        <source>(GMT+09:30)Adelaide, Darwin</source>
        <translation>(GMT+09:30)Adelaide, Darwin</translation>
    </message>
    <message>
        <source>(GMT+10:00)Canberra, Guam, Melbourne, Sydney, Vladivostok</source>
        <translation>(GMT+10:00)Canberra, Guam, Melbourne, Sidney, Vladivostok</translation>
    </message>
    <message>
        <source>(GMT+11:00)Magadan, New Caledonia, Solomon Islands</source>
        <translation>(GMT+11:00)Magadan, Yeni Kaledonya, Solomon Adaları</translation>
    </message>
    <message>
        <source>(GMT+12:00)Oakland, Wellington, Fiji, Marshall Islands</source>
        <translation>(GMT+12:00)Auckland, Wellington, Fiji, Marshall Adaları</translation>
    </message>
    <message>
        <source>(GMT+13:00)Nukualofa, the Samoa Islands</source>
        <translation>(GMT+13:00)Nuku'alofa, Samoa Adaları</translation>
    </message>
</context>
<context>
    <name>ToolPage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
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
<context>
    <name>VideoForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>VideoFormConsole</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>VideoRecordStatus</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
</context>
</TS>