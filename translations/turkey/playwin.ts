<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>RecordWnd</name>
    <message>
        <source>Record Backup</source>
        <translation>Kayıt yedekleme</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Başlangıç zamanı</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Bitiş zamanı</translation>
    </message>
    <message>
        <source>Download Progress:</source>
        <translation>İndirme ilerlemesi:</translation>
    </message>
    <message>
        <source>Start Download</source>
        <translation>İndirmeyi başlat</translation>
    </message>
    <message>
        <source>End Download</source>
        <translation>İndirmeyi bitir</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>The maximum number of connections has been reached</source>
        <translation>En fazla bağlantı sayısına ulaşıldı</translation>
    </message>
    <message>
        <source>prompt</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>No record!</source>
        <translation>Kayıt yok!</translation>
    </message>
    <message>
        <source>Please select the device to operate</source>
        <translation>Lütfen işlem yapılacak cihazı seçin</translation>
    </message>
    <message>
        <source>Video is downloading, please wait for the download to finish.</source>
        <translation>Video indiriliyor, lütfen indirmenin bitmesini bekleyin.</translation>
    </message>
    <message>
        <source>Start time can not be greater than the end time.</source>
        <translation>Başlangıç zamanı bitiş zamanından büyük olamaz.</translation>
    </message>
    <message>
        <source>Only videos from the same day can be downloaded.</source>
        <translation>Yalnızca aynı günün videoları indirilebilir.</translation>
    </message>
    <message>
        <source>Failed to create file directory</source>
        <translation>Dosya dizini oluşturulamadı</translation>
    </message>
    <message>
        <source>Download success!</source>
        <translation>İndirme başarılı!</translation>
    </message>
    <message>
        <source>Saved as %1</source>
        <translation>Kaydedildiği dosya: %1</translation>
    </message>
    <message>
        <source>There is no video in this time period.</source>
        <translation>Bu zaman aralığında video yok.</translation>
    </message>
    <message>
        <source>Save Path: %1</source>
        <translation>Kayıt Yolu: %1</translation>
    </message>
</context>
<context>
    <name>ReplayWnd</name>
    <message>
        <source>Play</source>
        <translation>Oynat</translation>
    </message>
    <message>
        <source>Frame skip</source>
        <translation>Kare atla</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Durdur</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Hızlı</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Yavaş</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Önceki</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Sonraki</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Görüntü yakala</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Kayıt</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Tam ekran</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Ses</translation>
    </message>
    <message>
        <source>Current Device:</source>
        <translation>Geçerli cihaz:</translation>
    </message>
    <message>
        <source>Inquire</source>
        <translation>Sorgula</translation>
    </message>
    <message>
        <source>Local video</source>
        <translation>Yerel video</translation>
    </message>
    <message>
        <source>Front end video</source>
        <translation>Ön uç videosu</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tümü</translation>
    </message>
    <message>
        <source>Timed video</source>
        <translation>Zamanlanmış video</translation>
    </message>
    <message>
        <source>IO alarm</source>
        <translation>IO alarmı</translation>
    </message>
    <message>
        <source>Motion Detection</source>
        <translation>Hareket algılama</translation>
    </message>
    <message>
        <source>Audio and video</source>
        <translation>Ses ve video</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Main stream</source>
        <translation>Ana akış</translation>
    </message>
    <message>
        <source>Sub-stream</source>
        <translation>Alt akış</translation>
    </message>
    <message>
        <source>prompt</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Please select the device to operate</source>
        <translation>Lütfen işlem yapılacak cihazı seçin</translation>
    </message>
    <message>
        <source>Full screen display</source>
        <translation>Tam ekran görüntü</translation>
    </message>
    <message>
        <source>Standard display</source>
        <translation>Standart görüntü</translation>
    </message>
    <message>
        <source>Browse the catalog</source>
        <translation>Klasöre göz at</translation>
    </message>
    <message>
        <source>%1X</source>
        <translation>%1X</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Failed to create file directory</source>
        <translation>Dosya dizini oluşturulamadı</translation>
    </message>
    <message>
        <source>Save path:%1</source>
        <translation>Kayıt yolu:%1</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Duraklat</translation>
    </message>
    <message>
        <source>Local video playback failed</source>
        <translation>Yerel video oynatma başarısız</translation>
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
