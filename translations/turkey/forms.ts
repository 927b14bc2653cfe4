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
</context>
<context>
    <name>CSystemConfig</name>
    <message>
        <source>CSystemConfig</source>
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
        <source>LockScreenWidget</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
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
