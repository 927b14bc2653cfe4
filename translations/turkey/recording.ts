<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>AddstrategyDlg</name>
    <message>
        <source>At most %1 characters.</source>
        <translation>En fazla %1 karakter.</translation>
    </message>
</context>
<context>
    <name>RecordManager</name>
    <message>
        <source>%1: no record writer could start</source>
        <translation>%1: kayıt yazıcısı başlatılamadı</translation>
    </message>
    <message>
        <source>%1: the folder cannot be made (%2)</source>
        <translation>%1: klasör oluşturulamadı (%2)</translation>
    </message>
</context>
<context>
    <name>RecordNotice</name>
    <message>
        <source>Recording</source>
        <translation>Kayıt</translation>
    </message>
    <message>
        <source>Recording needs your attention:</source>
        <translation>Kayıt dikkatinizi gerektiriyor:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Earlier messages not listed: %1</source>
        <translation>Listelenmeyen önceki mesajlar: %1</translation>
    </message>
</context>
<context>
    <name>RecordSchedule</name>
    <message>
        <source>  Record time</source>
        <translation>  Kayıt zamanı</translation>
    </message>
    <message>
        <source>All day</source>
        <translation>Tüm gün</translation>
    </message>
    <message>
        <source>Workday</source>
        <translation>İş günü</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Özel</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Pazartesi</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Salı</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Çarşamba</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Perşembe</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Cuma</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Cumartesi</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Pazar</translation>
    </message>
    <message>
        <source>Drag up the time period for removal</source>
        <translation>Silmek için zaman aralığını yukarı sürükleyin</translation>
    </message>
    <message>
        <source>Record strategy</source>
        <translation>Kayıt stratejisi</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Durdur</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Başlat</translation>
    </message>
    <message>
        <source>The strategy could not be saved.</source>
        <translation>Strateji kaydedilemedi.</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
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
        <source>Please select the device you want to delete!</source>
        <translation>Lütfen silmek istediğiniz cihazı seçin!</translation>
    </message>
    <message>
        <source>Remove %1 from the strategy %2? Their recording by this strategy stops.</source>
        <translation>%1, %2 stratejisinden çıkarılsın mı? Bu stratejiyle yapılan kayıtları durur.</translation>
    </message>
    <message>
        <source>The strategy is in the record, are you sure you want to delete it?</source>
        <translation>Strateji kayıt yapıyor, silmek istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this strategy?</source>
        <translation>Bu stratejiyi silmek istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Etkinleştir</translation>
    </message>
    <message>
        <source>The strategy could not be deleted.</source>
        <translation>Strateji silinemedi.</translation>
    </message>
    <message>
        <source>Please add at least one device</source>
        <translation>Lütfen en az bir cihaz ekleyin</translation>
    </message>
    <message>
        <source>Please add at least one video save path</source>
        <translation>Lütfen en az bir kayıt klasörü ekleyin</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>ve %1 tane daha</translation>
    </message>
    <message>
        <source>These strategies are switched on but cannot start: no save path has enough free space.</source>
        <translation>Bu stratejiler açık ancak başlatılamıyor: hiçbir kayıt klasöründe yeterli boş alan yok.</translation>
    </message>
    <message>
        <source>Start record</source>
        <translation>Kaydı başlat</translation>
    </message>
    <message>
        <source>Stop record</source>
        <translation>Kaydı durdur</translation>
    </message>
    <message>
        <source>There is not enough storage space to save the video file.</source>
        <translation>Kayıt dosyasını saklamak için yeterli alan yok.</translation>
    </message>
    <message>
        <source>There is not enough disk space, the video will stop.</source>
        <translation>Diskte yeterli alan yok, kayıt duracak.</translation>
    </message>
    <message>
        <source>The strategy %1 has stopped recording and is switched off.</source>
        <translation>%1 stratejisi kaydı durdurdu ve kapatıldı.</translation>
    </message>
    <message>
        <source>Save paths: %1</source>
        <translation>Kayıt klasörleri: %1</translation>
    </message>
    <message>
        <source>A video file cannot be written. Recording of the device goes on when the file can be written again.</source>
        <translation>Bir kayıt dosyası yazılamıyor. Dosya yeniden yazılabildiğinde cihazın kaydı devam eder.</translation>
    </message>
</context>
<context>
    <name>StrategyName</name>
    <message>
        <source>Default Strategy</source>
        <translation>Varsayılan Strateji</translation>
    </message>
</context>
<context>
    <name>recordAddDevicesDlg</name>
    <message>
        <source>Hold down the CTRL key to select more, press CTRL+A to select all.</source>
        <translation>Birden fazla seçmek için CTRL tuşunu basılı tutun, tümünü seçmek için CTRL+A'ya basın.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Ad</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tür</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Durum</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>Seri No</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Only 20 devices are allowed to be added to a single strategy</source>
        <translation>Bir stratejiye en fazla 20 cihaz eklenebilir</translation>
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
        <source>The other strategy have been added!</source>
        <translation>başka bir stratejiye eklenmiş!</translation>
    </message>
</context>
<context>
    <name>recordAdvanceConfigDlg</name>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Please add at least one video save path</source>
        <translation>Lütfen en az bir kayıt klasörü ekleyin</translation>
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
</TS>
