<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>AddClientDevDlg</name>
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
        <translation>Bu cihaz zaten listede</translation>
    </message>
    <message>
        <source>Add device failure</source>
        <translation>Cihaz eklenemedi</translation>
    </message>
</context>
<context>
    <name>BatchOperationDlg</name>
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
        <translation>Dosya denetleniyor </translation>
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
        <source>At most %1 devices can be modified at once</source>
        <translation>Bir seferde en fazla %1 cihaz değiştirilebilir</translation>
    </message>
    <message>
        <source>These devices did not take the new address: %1</source>
        <translation>Şu cihazlar yeni adresi almadı: %1</translation>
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
    <name>CCountDownDlg</name>
    <message>
        <source>Searching devices, please wait.....</source>
        <translation>Cihazlar aranıyor, lütfen bekleyin.....</translation>
    </message>
</context>
<context>
    <name>DeviceManageWidget</name>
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
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Select a device first</source>
        <translation>Önce bir cihaz seçin</translation>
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
        <source>Restore the factory settings of the device %1? Its settings, its address among them, are lost.</source>
        <translation>%1 cihazı fabrika ayarlarına döndürülsün mü? Adresi de dahil olmak üzere ayarları kaybolur.</translation>
    </message>
    <message>
        <source>The device %1 did not restore its factory settings</source>
        <translation>%1 cihazı fabrika ayarlarına dönmedi</translation>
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
        <translation>Bu cihaz zaten listede</translation>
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
        <source>Delete these devices from the client: %1? Their live view and recording stop.</source>
        <translation>Bu cihazlar istemciden silinsin mi: %1? Canlı izlemeleri ve kayıtları durur.</translation>
    </message>
    <message>
        <source>These devices could not be deleted: %1</source>
        <translation>Şu cihazlar silinemedi: %1</translation>
    </message>
    <message>
        <source>Start SearchDev</source>
        <translation>Aramayı Başlat</translation>
    </message>
    <message>
        <source>Stop SearchDev</source>
        <translation>Aramayı Durdur</translation>
    </message>
    <message>
        <source>Not Support</source>
        <translation>Desteklenmiyor</translation>
    </message>
</context>
<context>
    <name>EditClientDevDlg</name>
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
        <source>Device Password</source>
        <translation>Cihaz Parolası</translation>
    </message>
    <message>
        <source>The added user information is incomplete, please confirm</source>
        <translation>Eklenen kullanıcı bilgisi eksik, lütfen kontrol edin</translation>
    </message>
</context>
<context>
    <name>ModifyAllIPDlg</name>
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
        <source>An added device of the client has this IP address</source>
        <translation>İstemciye eklenmiş bir cihaz bu IP adresini kullanıyor</translation>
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
</TS>
