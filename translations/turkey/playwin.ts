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
        <translation>İpucu</translation>
    </message>
    <message>
        <source>The maximum number of connections has been reached</source>
        <translation>En fazla bağlantı sayısına ulaşıldı</translation>
    </message>
    <message>
        <source>prompt</source>
        <translation>uyarı</translation>
    </message>
    <message>
        <source>No record!</source>
        <translation>Kayıt yok!</translation>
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
        <translation>uyarı</translation>
    </message>
    <message>
        <source>Please select the device to operate</source>
        <translation>Lütfen işlem yapılacak cihazı seçin</translation>
    </message>
</context>
</TS>
