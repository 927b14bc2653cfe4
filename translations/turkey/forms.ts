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
</context>
<context>
    <name>AddstrategyDlg</name>
    <message>
        <source>Dialog</source>
        <translation>İletişim kutusu</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Strategy Name</source>
        <translation>Strateji Adı</translation>
    </message>
    <message>
        <source>Add strategy</source>
        <translation>Strateji ekle</translation>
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
</context>
<context>
    <name>CAutoModifyIPDlg</name>
    <message>
        <source>Modify IP Automatically</source>
        <translation>IP'yi Otomatik Değiştir</translation>
    </message>
</context>
<context>
    <name>CCountDownDlg</name>
    <message>
        <source>Search Devices</source>
        <translation>Cihaz Ara</translation>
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
        <translation>(Yeniden başlatınca etkin olur)</translation>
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
        <translation>Tam Ağı Aç</translation>
    </message>
    <message>
        <source>Close Full Netcom</source>
        <translation>Tam Ağı Kapat</translation>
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
        <translation>Video Portu</translation>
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
</context>
<context>
    <name>QAddUserDlg</name>
    <message>
        <source>User Account</source>
        <translation>Kullanıcı Hesabı</translation>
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
        <source>Confirm Password</source>
        <translation>Şifreyi Onayla</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-posta</translation>
    </message>
    <message>
        <source>Usable</source>
        <translation>Kullanılabilir</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
</context>
<context>
    <name>QAuthorityUserDlg</name>
    <message>
        <source>User Rights</source>
        <translation>Kullanıcı Yetkileri</translation>
    </message>
    <message>
        <source>Local Authority</source>
        <translation>Yerel Yetki</translation>
    </message>
    <message>
        <source>Remote Authority</source>
        <translation>Uzak Yetki</translation>
    </message>
    <message>
        <source>System Config</source>
        <translation>Sistem Yapılandırması</translation>
    </message>
    <message>
        <source>Record Contrl</source>
        <translation>Kayıt Kontrolü</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Oynatma</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Önizleme</translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation>PTZ Kontrolü</translation>
    </message>
    <message>
        <source>File Manager</source>
        <translation>Dosya Yöneticisi</translation>
    </message>
    <message>
        <source>Record Back</source>
        <translation>Kayıt Yedekleme</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Kapatma</translation>
    </message>
    <message>
        <source>Email Notify</source>
        <translation>E-posta Bildirimi</translation>
    </message>
    <message>
        <source>Voice Talk</source>
        <translation>Sesli Konuşma</translation>
    </message>
    <message>
        <source>RS422 Out</source>
        <translation>RS422 Çıkışı</translation>
    </message>
    <message>
        <source>Alarm Output</source>
        <translation>Alarm Çıkışı</translation>
    </message>
    <message>
        <source>PTZContrl</source>
        <translation>PTZ Kontrolü</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Güncelleme</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>QEthernetCloudPwSet</name>
    <message>
        <source>Cloud Password</source>
        <translation>Bulut Parolası</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Parola</translation>
    </message>
    <message>
        <source>PasswordComfirm</source>
        <translation>Şifre Onayı</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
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
    <name>QSynCnfMaintainSetting</name>
    <message>
        <source>System Manage</source>
        <translation>Sistem Yönetimi</translation>
    </message>
    <message>
        <source>Reboot Setup</source>
        <translation>Yeniden Başlatma Ayarı</translation>
    </message>
    <message>
        <source>HH:MM</source>
        <translation>SS:DD</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Uygula</translation>
    </message>
</context>
<context>
    <name>QSysCnfEthernetSetting</name>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>IP Address</source>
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
        <source>MAC Address</source>
        <translation>MAC Adresi</translation>
    </message>
    <message>
        <source>Primary DNS</source>
        <translation>Birincil DNS</translation>
    </message>
    <message>
        <source>Secondary DNS</source>
        <translation>İkincil DNS</translation>
    </message>
    <message>
        <source>Device Cloud ID</source>
        <translation>Cihaz Bulut Kimliği</translation>
    </message>
    <message>
        <source>Cloud State</source>
        <translation>Bulut Durumu</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Uygula</translation>
    </message>
    <message>
        <source>Cloud password settings</source>
        <translation>Bulut şifresi ayarları</translation>
    </message>
</context>
<context>
    <name>QSysCnfGeneralSetting</name>
    <message>
        <source>Transparency</source>
        <translation>Saydamlık</translation>
    </message>
    <message>
        <source>Opaque</source>
        <translation>Opak</translation>
    </message>
    <message>
        <source>Translucent</source>
        <translation>Yarı saydam</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Saydam</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>Cihaz Kimliği</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Çözünürlük</translation>
    </message>
    <message>
        <source>Wizard For Startup</source>
        <translation>Başlangıç Sihirbazı</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Devre dışı</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Etkin</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Uygula</translation>
    </message>
</context>
<context>
    <name>QSysCnfPeripheralSetting</name>
    <message>
        <source>Disk Full</source>
        <translation>Disk Dolu</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>Üzerine yaz</translation>
    </message>
    <message>
        <source>Stop Record</source>
        <translation>Kaydı durdur</translation>
    </message>
    <message>
        <source>Formatting</source>
        <translation>Biçimlendir</translation>
    </message>
</context>
<context>
    <name>QSysCnfSystemInfo</name>
    <message>
        <source>Basic Infomation</source>
        <translation>Temel Bilgiler</translation>
    </message>
    <message>
        <source>Product Model</source>
        <translation>Ürün Modeli</translation>
    </message>
    <message>
        <source>Cloud ID</source>
        <translation>Bulut Kimliği</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Seri Numarası</translation>
    </message>
    <message>
        <source>Sofware Version</source>
        <translation>Yazılım Sürümü</translation>
    </message>
    <message>
        <source>Hardware Version</source>
        <translation>Donanım Sürümü</translation>
    </message>
    <message>
        <source>Get more Information</source>
        <translation>Daha fazla bilgi</translation>
    </message>
    <message>
        <source>Follow the Public WeChat</source>
        <translation>WeChat Resmi Hesabını Takip Edin</translation>
    </message>
    <message>
        <source>Phone Monitoring</source>
        <translation>Telefonla İzleme</translation>
    </message>
</context>
<context>
    <name>QSysCnfTimeSetting</name>
    <message>
        <source>Date TimeZone NTP Set</source>
        <translation>Tarih Saat Dilimi NTP Ayarı</translation>
    </message>
    <message>
        <source>Date Format</source>
        <translation>Tarih Biçimi</translation>
    </message>
    <message>
        <source>System Time</source>
        <translation>Sistem Saati</translation>
    </message>
    <message>
        <source>Time Zone Set</source>
        <translation>Saat Dilimi Ayarı</translation>
    </message>
    <message>
        <source>Usable DST</source>
        <translation>Yaz saati kullan</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Başlangıç Saati</translation>
    </message>
    <message>
        <source>HH:MM</source>
        <translation>SS:DD</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Bitiş Saati</translation>
    </message>
    <message>
        <source>Clock Adjust</source>
        <translation>Saat Ayarı</translation>
    </message>
    <message>
        <source>MM</source>
        <translation>DD</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Uygula</translation>
    </message>
</context>
<context>
    <name>QSysCnfUserSetting</name>
    <message>
        <source>Add</source>
        <translation>Ekle</translation>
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
        <source>Authority</source>
        <translation>Yetki</translation>
    </message>
</context>
<context>
    <name>RecordSchedule</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Add Strategy</source>
        <translation>Strateji Ekle</translation>
    </message>
    <message>
        <source>Delete Strategy</source>
        <translation>Stratejiyi Sil</translation>
    </message>
    <message>
        <source>  Record Device</source>
        <translation>  Kayıt Cihazı</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ekle</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Yapılandırma</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Etkin</translation>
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
<context>
    <name>recordAddDevicesDlg</name>
    <message>
        <source>Dialog</source>
        <translation>İletişim kutusu</translation>
    </message>
    <message>
        <source>Add Record Device</source>
        <translation>Kayıt Cihazı Ekle</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ekle</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
</context>
<context>
    <name>recordAdvanceConfigDlg</name>
    <message>
        <source>Dialog</source>
        <translation>İletişim kutusu</translation>
    </message>
    <message>
        <source>Advanced Configuration</source>
        <translation>Gelişmiş Yapılandırma</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Save Policy</source>
        <translation>Saklama Politikası</translation>
    </message>
    <message>
        <source>Stop the video when it's full</source>
        <translation>Dolunca kaydı durdur</translation>
    </message>
    <message>
        <source>Delete the old video when it's full</source>
        <translation>Dolunca eski kayıtları sil</translation>
    </message>
    <message>
        <source> File config</source>
        <translation> Dosya ayarları</translation>
    </message>
    <message>
        <source>Single File time</source>
        <translation>Tek dosya süresi</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Dk</translation>
    </message>
    <message>
        <source>Stream type</source>
        <translation>Akış türü</translation>
    </message>
    <message>
        <source>Main stream</source>
        <translation>Ana akış</translation>
    </message>
    <message>
        <source>Sub stream</source>
        <translation>Alt akış</translation>
    </message>
    <message>
        <source>Record Audio</source>
        <translation>Sesi kaydet</translation>
    </message>
    <message>
        <source>Save path</source>
        <translation>Kayıt klasörü</translation>
    </message>
</context>
</TS>
