<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>AddPresetDlg</name>
    <message>
        <source>Add Preset Point</source>
        <translation>Ön Ayar Noktası Ekle</translation>
    </message>
    <message>
        <source>Preset Point</source>
        <translation>Ön Ayar Noktası</translation>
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
        <source>The Preset point can not be empty</source>
        <translation>Ön ayar noktası boş olamaz</translation>
    </message>
</context>
<context>
    <name>MainViewConsoleForm</name>
    <message>
        <source>One cell</source>
        <translation>Tek hücre</translation>
    </message>
    <message>
        <source>%1 cells</source>
        <translation>%1 hücre</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Tam ekran</translation>
    </message>
    <message>
        <source>Stop All</source>
        <translation>Tümünü Durdur</translation>
    </message>
</context>
<context>
    <name>MainviewDeviceList</name>
    <message>
        <source>Device List</source>
        <translation>Cihaz Listesi</translation>
    </message>
    <message>
        <source>Add group</source>
        <translation>Grup ekle</translation>
    </message>
    <message>
        <source>Open all video preview</source>
        <translation>Tüm önizlemeleri aç</translation>
    </message>
    <message>
        <source>Open all video record</source>
        <translation>Tüm kayıtları aç</translation>
    </message>
    <message>
        <source>Delete the group</source>
        <translation>Grubu sil</translation>
    </message>
    <message>
        <source>Ascending sort</source>
        <translation>Artan sıralama</translation>
    </message>
    <message>
        <source>Descending sort</source>
        <translation>Azalan sıralama</translation>
    </message>
    <message>
        <source>Delete device</source>
        <translation>Cihazı sil</translation>
    </message>
    <message>
        <source>Remote configuration</source>
        <translation>Uzaktan yapılandırma</translation>
    </message>
    <message>
        <source>Reboot device</source>
        <translation>Cihazı yeniden başlat</translation>
    </message>
    <message>
        <source>Restore factory</source>
        <translation>Fabrika ayarlarına dön</translation>
    </message>
    <message>
        <source>Close all video preview</source>
        <translation>Tüm önizlemeleri kapat</translation>
    </message>
    <message>
        <source>Close all video record</source>
        <translation>Tüm kayıtları kapat</translation>
    </message>
    <message>
        <source>NewGroupName</source>
        <translation>YeniGrup</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>The group has been added!</source>
        <translation>Grup zaten eklenmiş!</translation>
    </message>
    <message>
        <source>The group's setting could not be saved.</source>
        <translation>Grubun ayarı kaydedilemedi.</translation>
    </message>
    <message>
        <source>Delete every device of the group %1 from the client? Their live view and recording stop.</source>
        <translation>%1 grubundaki tüm cihazlar istemciden silinsin mi? Canlı izlemeleri ve kayıtları durur.</translation>
    </message>
    <message>
        <source>Delete the group %1 and its devices from the client? Their live view and recording stop.</source>
        <translation>%1 grubu ve cihazları istemciden silinsin mi? Canlı izlemeleri ve kayıtları durur.</translation>
    </message>
    <message>
        <source>The devices could not be deleted from the client.</source>
        <translation>Cihazlar istemciden silinemedi.</translation>
    </message>
    <message>
        <source>The group %1 could not be deleted.</source>
        <translation>%1 grubu silinemedi.</translation>
    </message>
    <message>
        <source>Delete the device %1 from the client? Its live view and recording stop.</source>
        <translation>%1 cihazı istemciden silinsin mi? Canlı izlemesi ve kaydı durur.</translation>
    </message>
    <message>
        <source>The device is not logged in</source>
        <translation>Cihaz oturum açmamış</translation>
    </message>
    <message>
        <source>This device has no settings pages here</source>
        <translation>Bu cihazın burada ayar sayfası yok</translation>
    </message>
    <message>
        <source>Reboot the device %1?</source>
        <translation>%1 cihazı yeniden başlatılsın mı?</translation>
    </message>
    <message>
        <source>Restore the factory settings of the device %1 and reboot it?</source>
        <translation>%1 cihazı fabrika ayarlarına döndürülüp yeniden başlatılsın mı?</translation>
    </message>
</context>
<context>
    <name>MainviewPTZWidget</name>
    <message>
        <source>Upper left</source>
        <translation>Sol üst</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Yukarı</translation>
    </message>
    <message>
        <source>Upper right</source>
        <translation>Sağ üst</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Sol</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Otomatik</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Sağ</translation>
    </message>
    <message>
        <source>Left lower</source>
        <translation>Sol alt</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Aşağı</translation>
    </message>
    <message>
        <source>Low right</source>
        <translation>Sağ alt</translation>
    </message>
    <message>
        <source>Exposure+</source>
        <translation>Pozlama+</translation>
    </message>
    <message>
        <source>Exposure-</source>
        <translation>Pozlama-</translation>
    </message>
    <message>
        <source>Focus+</source>
        <translation>Odak+</translation>
    </message>
    <message>
        <source>Focus-</source>
        <translation>Odak-</translation>
    </message>
    <message>
        <source>Aperture+</source>
        <translation>Diyafram+</translation>
    </message>
    <message>
        <source>Aperture-</source>
        <translation>Diyafram-</translation>
    </message>
    <message>
        <source>Preset point</source>
        <translation>Ön ayar</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>İz</translation>
    </message>
    <message>
        <source>cruise</source>
        <translation>Devriye</translation>
    </message>
    <message>
        <source> Advanced</source>
        <translation> Gelişmiş</translation>
    </message>
</context>
<context>
    <name>MainviewVideoWidget</name>
    <message>
        <source>Failed to open the talkback!</source>
        <translation>Karşılıklı konuşma açılamadı!</translation>
    </message>
    <message>
        <source>Close the talkback failed!</source>
        <translation>Karşılıklı konuşma kapatılamadı!</translation>
    </message>
</context>
<context>
    <name>PTZPresetWidget</name>
    <message>
        <source>Call preset point</source>
        <translation>Ön ayar noktasını çağır</translation>
    </message>
    <message>
        <source>Add a preset point</source>
        <translation>Bir ön ayar noktası ekle</translation>
    </message>
    <message>
        <source>Delete preset points</source>
        <translation>Ön ayar noktalarını sil</translation>
    </message>
    <message>
        <source>Preset point:</source>
        <translation>Ön ayar noktası:</translation>
    </message>
    <message>
        <source>Preset point:%1</source>
        <translation>Ön ayar noktası:%1</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Please select a preset point</source>
        <translation>Lütfen bir ön ayar noktası seçin</translation>
    </message>
</context>
<context>
    <name>VideoForm</name>
    <message>
        <source>Stream</source>
        <translation>Akış</translation>
    </message>
    <message>
        <source>Mainstream</source>
        <translation>Ana akış</translation>
    </message>
    <message>
        <source>Substream</source>
        <translation>Alt akış</translation>
    </message>
    <message>
        <source>Stop preview</source>
        <translation>Önizlemeyi durdur</translation>
    </message>
    <message>
        <source>Play mode</source>
        <translation>Oynatma modu</translation>
    </message>
    <message>
        <source>Real time</source>
        <translation>Gerçek zamanlı</translation>
    </message>
    <message>
        <source>Fluency</source>
        <translation>Akıcı</translation>
    </message>
    <message>
        <source>Manual recording</source>
        <translation>Elle kayıt</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Aç</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Görüntü yakala</translation>
    </message>
    <message>
        <source>Intercom</source>
        <translation>Karşılıklı konuşma</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ses</translation>
    </message>
    <message>
        <source>Remote Setting</source>
        <translation>Uzak Ayarlar</translation>
    </message>
    <message>
        <source>Sync.time</source>
        <translation>Saati eşitle</translation>
    </message>
    <message>
        <source>The device is not logged in</source>
        <translation>Cihaz oturum açmamış</translation>
    </message>
    <message>
        <source>This device has no settings pages here</source>
        <translation>Bu cihazın burada ayar sayfası yok</translation>
    </message>
    <message>
        <source>No microphone can be opened on this computer: talkback is not available.</source>
        <translation>Bu bilgisayarda mikrofon açılamıyor: karşılıklı konuşma kullanılamaz.</translation>
    </message>
    <message>
        <source>No sound output can be opened on this computer: the device's sound cannot be played.</source>
        <translation>Bu bilgisayarda ses çıkışı açılamıyor: cihazın sesi çalınamaz.</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Failed to create file directory</source>
        <translation>Dosya klasörü oluşturulamadı</translation>
    </message>
    <message>
        <source>The device does not support audio!</source>
        <translation>Cihaz sesi desteklemiyor!</translation>
    </message>
    <message>
        <source>Enable talkback failure!</source>
        <translation>Karşılıklı konuşma açılamadı!</translation>
    </message>
    <message>
        <source>Close the talkback failed!</source>
        <translation>Karşılıklı konuşma kapatılamadı!</translation>
    </message>
    <message>
        <source>This stream carries no sound.</source>
        <translation>Bu akış ses içermiyor.</translation>
    </message>
    <message>
        <source>Failure!</source>
        <translation>Başarısız!</translation>
    </message>
    <message>
        <source>Save Path: %1</source>
        <translation>Kayıt yolu: %1</translation>
    </message>
</context>
<context>
    <name>VideoFormConsole</name>
    <message>
        <source>Record</source>
        <translation>Kayıt</translation>
    </message>
    <message>
        <source>Intercom</source>
        <translation>Karşılıklı konuşma</translation>
    </message>
    <message>
        <source>sound</source>
        <translation>Ses</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Görüntü yakala</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
</context>
</TS>
