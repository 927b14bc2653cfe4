<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>NDX_Wait_Widge</name>
    <message>
        <source>Get System Config Information...</source>
        <translation>Sistem yapılandırma bilgisi alınıyor...</translation>
    </message>
</context>
<context>
    <name>NW_Ethernet_Widget</name>
    <message>
        <source>Ethernet Setup</source>
        <translation>Ethernet Ayarları</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC Adresi</translation>
    </message>
    <message>
        <source>ALL NET Connect</source>
        <translation>Tüm Ağ Bağlantısı</translation>
    </message>
    <message>
        <source>DHCP Function</source>
        <translation>DHCP İşlevi</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP Adresi</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Ağ Geçidi</translation>
    </message>
    <message>
        <source>Net Mask</source>
        <translation>Alt Ağ Maskesi</translation>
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
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>Illegal mac address</source>
        <translation>Geçersiz MAC adresi</translation>
    </message>
    <message>
        <source>Illegal IP address</source>
        <translation>Geçersiz IP adresi</translation>
    </message>
    <message>
        <source>Illegal subnet mask</source>
        <translation>Geçersiz alt ağ maskesi</translation>
    </message>
    <message>
        <source>Illegal gateway address</source>
        <translation>Geçersiz ağ geçidi adresi</translation>
    </message>
    <message>
        <source>Illegal dns1</source>
        <translation>Geçersiz DNS1</translation>
    </message>
    <message>
        <source>Illegal dns2</source>
        <translation>Geçersiz DNS2</translation>
    </message>
    <message>
        <source>MTU can only be between 576 and 1500</source>
        <translation>MTU yalnızca 576 ile 1500 arasında olabilir</translation>
    </message>
</context>
<context>
    <name>NW_Meida_Widget</name>
    <message>
        <source>MediaStream Setup</source>
        <translation>Medya Akışı Ayarları</translation>
    </message>
    <message>
        <source>Authentication</source>
        <translation>Kimlik Doğrulama</translation>
    </message>
    <message>
        <source>554</source>
        <translation>554</translation>
    </message>
    <message>
        <source>Media Access Port(554,1000-65535)</source>
        <translation>Medya Erişim Bağlantı Noktası(554,1000-65535)</translation>
    </message>
    <message>
        <source>Media Access Protocol</source>
        <translation>Medya Erişim Protokolü</translation>
    </message>
    <message>
        <source>8091</source>
        <translation>8091</translation>
    </message>
    <message>
        <source>PTZ Control Port(8091,1000-65535)</source>
        <translation>PTZ Kontrol Bağlantı Noktası(8091,1000-65535)</translation>
    </message>
    <message>
        <source>80</source>
        <translation>80</translation>
    </message>
    <message>
        <source>Web Access Port(80,1000-65535)</source>
        <translation>Web Erişim Bağlantı Noktası(80,1000-65535)</translation>
    </message>
    <message>
        <source>8192</source>
        <translation>8192</translation>
    </message>
    <message>
        <source>RTP pack size</source>
        <translation>RTP paket boyutu</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Varsayılan</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>Port can only be between 1 and 65535</source>
        <translation>Bağlantı noktası yalnızca 1 ile 65535 arasında olabilir</translation>
    </message>
</context>
<context>
    <name>NW_NetWorkStatus_Widget</name>
    <message>
        <source>Wired Net</source>
        <translation>Kablolu Ağ</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC Adresi</translation>
    </message>
    <message>
        <source>IP Type</source>
        <translation>IP Türü</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP Adresi</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Ağ Geçidi</translation>
    </message>
    <message>
        <source>Net Mask</source>
        <translation>Alt Ağ Maskesi</translation>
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
        <source>Cloud Login Status</source>
        <translation>Bulut Giriş Durumu</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Etkin</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopyala</translation>
    </message>
    <message>
        <source>Login Status</source>
        <translation>Giriş Durumu</translation>
    </message>
    <message>
        <source>Device Cloud ID</source>
        <translation>Cihaz Bulut Kimliği</translation>
    </message>
    <message>
        <source>Wireless Net</source>
        <translation>Kablosuz Ağ</translation>
    </message>
    <message>
        <source>ESSID</source>
        <translation>ESSID</translation>
    </message>
    <message>
        <source>Connection Mode</source>
        <translation>Bağlantı Modu</translation>
    </message>
    <message>
        <source>Bit Rate</source>
        <translation>Bit Hızı</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frekans</translation>
    </message>
    <message>
        <source>Access Point</source>
        <translation>Erişim Noktası</translation>
    </message>
    <message>
        <source>Encryption Type</source>
        <translation>Şifreleme Türü</translation>
    </message>
    <message>
        <source>Connection Quality</source>
        <translation>Bağlantı Kalitesi</translation>
    </message>
    <message>
        <source>Signal Intensity</source>
        <translation>Sinyal Gücü</translation>
    </message>
    <message>
        <source>Signal Noise</source>
        <translation>Sinyal Gürültüsü</translation>
    </message>
    <message>
        <source>Static IP</source>
        <translation>Statik IP</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>Çevrimiçi</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Çevrimdışı</translation>
    </message>
    <message>
        <source>Cloud ID has been copied to clipboard.</source>
        <translation>Bulut kimliği panoya kopyalandı.</translation>
    </message>
</context>
<context>
    <name>NW_Ptz_Widget</name>
    <message>
        <source>The length is 8-16 characters,
Must contain numbers, letters
(can not use special symbols)</source>
        <translation>Uzunluk 8-16 karakterdir,
Rakam ve harf içermelidir
(özel simgeler kullanılamaz)</translation>
    </message>
    <message>
        <source>Cloudhost Config</source>
        <translation>Bulut Sunucu Yapılandırması</translation>
    </message>
    <message>
        <source>Login Cloudhost</source>
        <translation>Bulut Sunucuya Giriş</translation>
    </message>
    <message>
        <source>Syn. Time</source>
        <translation>Zaman Eşitleme</translation>
    </message>
    <message>
        <source>CloudPassword Config</source>
        <translation>Bulut Parolası Yapılandırması</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Parola</translation>
    </message>
    <message>
        <source>Password Confim</source>
        <translation>Parola Onayı</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Please enter your password</source>
        <translation>Lütfen parolanızı girin</translation>
    </message>
    <message>
        <source>The length is 8-16 characters</source>
        <translation>Uzunluk 8-16 karakterdir</translation>
    </message>
    <message>
        <source>Must contain numbers, letters 
(can not use special symbols)</source>
        <translation>Rakam ve harf içermelidir 
(özel simgeler kullanılamaz)</translation>
    </message>
    <message>
        <source>The secret of the 
two inputs is inconsistent</source>
        <translation>İki girişteki 
parola uyuşmuyor</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Disable</source>
        <translation>Devre dışı</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Etkin</translation>
    </message>
    <message>
        <source>TCP</source>
        <translation>TCP</translation>
    </message>
</context>
<context>
    <name>RemoteCfg_Widget</name>
    <message>
        <source>Error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>Configuration failure</source>
        <translation>Yapılandırma başarısız</translation>
    </message>
</context>
<context>
    <name>RemoteConfigSetting</name>
    <message>
        <source>Network Setup</source>
        <translation>Ağ Ayarları</translation>
    </message>
    <message>
        <source>Media Setup</source>
        <translation>Medya Ayarları</translation>
    </message>
    <message>
        <source>Alarm Setup</source>
        <translation>Alarm Ayarları</translation>
    </message>
    <message>
        <source>System Setup</source>
        <translation>Sistem Ayarları</translation>
    </message>
    <message>
        <source>Remote Config</source>
        <translation>Uzaktan Yapılandırma</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>Get System Config Information...</source>
        <translation>Sistem yapılandırma bilgisi alınıyor...</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>İpucu</translation>
    </message>
    <message>
        <source>The device has not answered yet.</source>
        <translation>Cihaz henüz yanıt vermedi.</translation>
    </message>
    <message>
        <source>Ethernet Setup</source>
        <translation>Ethernet Ayarları</translation>
    </message>
    <message>
        <source>Network Status</source>
        <translation>Ağ Durumu</translation>
    </message>
    <message>
        <source>Cloudhost Config</source>
        <translation>Bulut Sunucu Yapılandırması</translation>
    </message>
    <message>
        <source>MediaStream Setup</source>
        <translation>Medya Akışı Ayarları</translation>
    </message>
    <message>
        <source>Failed to get the configuration from the device.</source>
        <translation>Yapılandırma cihazdan alınamadı.</translation>
    </message>
    <message>
        <source>Successe</source>
        <translation>Başarılı</translation>
    </message>
    <message>
        <source>Configuration successe</source>
        <translation>Yapılandırma başarılı</translation>
    </message>
    <message>
        <source>The device did not answer in time.</source>
        <translation>Cihaz zamanında yanıt vermedi.</translation>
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
        <source>Restarting the network, please wait...</source>
        <translation>Ağ yeniden başlatılıyor, lütfen bekleyin...</translation>
    </message>
    <message>
        <source>The camera now uses the address %1. Log it in at that address to go on configuring it.</source>
        <translation>Kamera artık %1 adresini kullanıyor. Yapılandırmaya devam etmek için kamerada bu adresle oturum açın.</translation>
    </message>
    <message>
        <source>The network restart failed.</source>
        <translation>Ağ yeniden başlatılamadı.</translation>
    </message>
</context>
</TS>
