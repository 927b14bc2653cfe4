<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>AL_IOInput_Widget</name>
    <message>
        <source>IO Input Alarm</source>
        <translation>IO Giriş Alarmı</translation>
    </message>
    <message>
        <source>Input Alarm</source>
        <translation>Giriş Alarmı</translation>
    </message>
    <message>
        <source>Alarm Input Port</source>
        <translation>Alarm Giriş Portu</translation>
    </message>
    <message>
        <source>Trigger Type</source>
        <translation>Tetikleme Türü</translation>
    </message>
    <message>
        <source>Alarm Input Time</source>
        <translation>Alarm Giriş Zamanı</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ekle</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Dönem</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Başlangıç</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bitiş</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Tarih</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Başlangıç Saati</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Bitiş Saati</translation>
    </message>
    <message>
        <source>Alarm Output</source>
        <translation>Alarm Çıkışı</translation>
    </message>
    <message>
        <source>Alarm Output Port</source>
        <translation>Alarm Çıkış Portu</translation>
    </message>
    <message>
        <source>Alarm Output Type</source>
        <translation>Alarm Çıkış Türü</translation>
    </message>
    <message>
        <source>Alarm Duration(0-60)</source>
        <translation>Alarm Süresi(0-60)</translation>
    </message>
    <message>
        <source>Second(s)</source>
        <translation>Saniye</translation>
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
        <source>Time entry must not exceed 24</source>
        <translation>Zaman girişi 24'ü geçemez</translation>
    </message>
    <message>
        <source>Add failure, please confirm whether the time conflicts!</source>
        <translation>Ekleme başarısız, lütfen zamanların çakışıp çakışmadığını kontrol edin!</translation>
    </message>
    <message>
        <source>Please select a period of time</source>
        <translation>Lütfen bir zaman aralığı seçin</translation>
    </message>
    <message>
        <source>The alarm duration must be between 0 and 60 seconds.</source>
        <translation>Alarm süresi 0 ile 60 saniye arasında olmalıdır.</translation>
    </message>
</context>
<context>
    <name>AL_MoveDetect_Widget</name>
    <message>
        <source>Motion Alarm</source>
        <translation>Hareket Alarmı</translation>
    </message>
    <message>
        <source>Sensitivity(1-100)</source>
        <translation>Hassasiyet(1-100)</translation>
    </message>
    <message>
        <source>Alarm Threshold(1-100)</source>
        <translation>Alarm Eşiği(1-100)</translation>
    </message>
    <message>
        <source>Block Count</source>
        <translation>Blok Sayısı</translation>
    </message>
    <message>
        <source>Enable Night Time</source>
        <translation>Gece Zamanını Etkinleştir</translation>
    </message>
    <message>
        <source>Night Start Time</source>
        <translation>Gece Başlangıç Zamanı</translation>
    </message>
    <message>
        <source>Night End Time</source>
        <translation>Gece Bitiş Zamanı</translation>
    </message>
    <message>
        <source>Night Sensitivity(1-100) </source>
        <translation>Gece Hassasiyeti(1-100) </translation>
    </message>
    <message>
        <source>Night Alarm Threshold(1-100)</source>
        <translation>Gece Alarm Eşiği(1-100)</translation>
    </message>
    <message>
        <source>Motion Detection Alarm Schedule</source>
        <translation>Hareket Algılama Alarm Takvimi</translation>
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
        <source>Period</source>
        <translation>Dönem</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Başlangıç</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bitiş</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Tarih</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Başlangıç Saati</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Bitiş Saati</translation>
    </message>
    <message>
        <source>Alarm Output</source>
        <translation>Alarm Çıkışı</translation>
    </message>
    <message>
        <source>Alarm Output Port</source>
        <translation>Alarm Çıkış Portu</translation>
    </message>
    <message>
        <source>Alarm Output Type</source>
        <translation>Alarm Çıkış Türü</translation>
    </message>
    <message>
        <source>Alarm Duration(0-60)</source>
        <translation>Alarm Süresi(0-60)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Add failed, please confirm if the time conflicts!</source>
        <translation>Eklenemedi, lütfen zamanların çakışıp çakışmadığını kontrol edin!</translation>
    </message>
    <message>
        <source>No more than 24 time slots!</source>
        <translation>En fazla 24 zaman aralığı!</translation>
    </message>
    <message>
        <source>please input Sensitivity value!</source>
        <translation>Lütfen hassasiyet değerini girin!</translation>
    </message>
    <message>
        <source>please input Threshold value!</source>
        <translation>Lütfen eşik değerini girin!</translation>
    </message>
    <message>
        <source>please input night sensitivity value!</source>
        <translation>Lütfen gece hassasiyet değerini girin!</translation>
    </message>
    <message>
        <source>please input night threshold value!</source>
        <translation>Lütfen gece eşik değerini girin!</translation>
    </message>
    <message>
        <source>please input ouput duration value!</source>
        <translation>Lütfen çıkış süresi değerini girin!</translation>
    </message>
</context>
<context>
    <name>AL_SmartAnalyze_Widget</name>
    <message>
        <source>Smart Analyze</source>
        <translation>Akıllı Analiz</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Bölge</translation>
    </message>
    <message>
        <source>CrossBoundary</source>
        <translation>Sınır Geçme</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Varsayılan</translation>
    </message>
    <message>
        <source>hh:mm:ss</source>
        <translation>hh:mm:ss</translation>
    </message>
</context>
<context>
    <name>FieldChecks</name>
    <message>
        <source>Error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>%1: enter a whole number of at least %2.</source>
        <translation>%1: en az %2 olan bir tam sayı girin.</translation>
    </message>
    <message>
        <source>%1: enter a whole number from %2 to %3.</source>
        <translation>%1: %2 ile %3 arasında bir tam sayı girin.</translation>
    </message>
    <message>
        <source>%1: enter %2 or a whole number from 1000 to 65535.</source>
        <translation>%1: %2 ya da 1000 ile 65535 arasında bir tam sayı girin.</translation>
    </message>
    <message>
        <source>%1: enter an IPv4 address or a host name.</source>
        <translation>%1: bir IPv4 adresi ya da bir ana bilgisayar adı girin.</translation>
    </message>
    <message>
        <source>Other (%1)</source>
        <translation>Diğer (%1)</translation>
    </message>
</context>
<context>
    <name>MD_AudioCode_Widget</name>
    <message>
        <source>Audio Encode</source>
        <translation>Ses Kodlama</translation>
    </message>
    <message>
        <source>Enable Encode</source>
        <translation>Kodlamayı Etkinleştir</translation>
    </message>
    <message>
        <source>Encode Type</source>
        <translation>Kodlama Türü</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>Örnekleme Hızı</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Bit Hızı</translation>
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
        <source>The camera reported no audio encoders; the audio encoding cannot be saved.</source>
        <translation>Kamera ses kodlayıcılarını bildirmedi; ses kodlaması kaydedilemez.</translation>
    </message>
</context>
<context>
    <name>MD_AudioCollect_Widget</name>
    <message>
        <source>Audio Capture</source>
        <translation>Ses Yakalama</translation>
    </message>
    <message>
        <source>Capture Volume(1-100)</source>
        <translation>Yakalama Ses Düzeyi(1-100)</translation>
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
        <source>The volume value must be between 1-100 integers</source>
        <translation>Ses düzeyi 1-100 arasında bir tam sayı olmalıdır</translation>
    </message>
</context>
<context>
    <name>MD_FillLight_Widget</name>
    <message>
        <source>FillLight Set</source>
        <translation>Dolgu Işığı Ayarı</translation>
    </message>
    <message>
        <source>LightType</source>
        <translation>Işık Türü</translation>
    </message>
    <message>
        <source>Intelligent dougle light</source>
        <translation>Akıllı Çift Işık</translation>
    </message>
    <message>
        <source>infrared mode</source>
        <translation>Kızılötesi Mod</translation>
    </message>
    <message>
        <source>White light mode</source>
        <translation>Beyaz Işık Modu</translation>
    </message>
    <message>
        <source>LightControl</source>
        <translation>Işık Denetimi</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Otomatik</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Elle</translation>
    </message>
    <message>
        <source>LightBrightness</source>
        <translation>Işık Parlaklığı</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Varsayılan</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
</context>
<context>
    <name>MD_MediaStatus_Widget</name>
    <message>
        <source>Media Info</source>
        <translation>Medya Bilgisi</translation>
    </message>
    <message>
        <source>Main Stream</source>
        <translation>Ana Akış</translation>
    </message>
    <message>
        <source>Sub Stream</source>
        <translation>Alt Akış</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Çözünürlük</translation>
    </message>
    <message>
        <source>Encode Format</source>
        <translation>Kodlama Biçimi</translation>
    </message>
    <message>
        <source>Bitrate Control</source>
        <translation>Bit Hızı Denetimi</translation>
    </message>
    <message>
        <source>I Fram Interval</source>
        <translation>I Kare Aralığı</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Bit Hızı</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Kare Hızı</translation>
    </message>
</context>
<context>
    <name>MD_PicCapture_Widget</name>
    <message>
        <source>Picture Capture</source>
        <translation>Resim Yakalama</translation>
    </message>
    <message>
        <source>Snap Capture</source>
        <translation>Anlık Yakalama</translation>
    </message>
    <message>
        <source>Picture Source</source>
        <translation>Resim Kaynağı</translation>
    </message>
    <message>
        <source>Picture Quality(20-100)</source>
        <translation>Resim Kalitesi(20-100)</translation>
    </message>
    <message>
        <source>Capture Speed(1-2)</source>
        <translation>Yakalama Hızı(1-2)</translation>
    </message>
    <message>
        <source>P/S</source>
        <translation>R/S</translation>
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
        <source>The value of the image quality must be between the integers of the [20-100]</source>
        <translation>Resim kalitesi [20-100] arasında bir tam sayı olmalıdır</translation>
    </message>
    <message>
        <source>The value of the snap speed must be between the integers of [1-2]</source>
        <translation>Yakalama hızı [1-2] arasında bir tam sayı olmalıdır</translation>
    </message>
</context>
<context>
    <name>MD_PrivacyHide_Widget</name>
    <message>
        <source>Clear</source>
        <translation>Temizle</translation>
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
        <source>The masks can only be saved while the preview shows the picture (not full screen).</source>
        <translation>Maskeler yalnızca önizleme görüntüyü gösterirken (tam ekran değilken) kaydedilebilir.</translation>
    </message>
    <message>
        <source>The camera has masks too small to show in the preview, and a save keeps them: draw fewer masks (four at most in all), or remove every mask with Clear.</source>
        <translation>Kamerada önizlemede gösterilemeyecek kadar küçük maskeler var ve kaydetme bunları korur: daha az maske çizin (toplam en fazla dört) ya da Temizle ile tüm maskeleri kaldırın.</translation>
    </message>
    <message>
        <source>Remove every privacy mask of the camera?</source>
        <translation>Kameranın tüm gizlilik maskeleri kaldırılsın mı?</translation>
    </message>
    <message>
        <source>Left-click and drag to draw the occlusion area, (up to 4 areas) 
Left-click the selected area to cancel the area and reselect</source>
        <translation>Örtme alanını çizmek için sol tıklayıp sürükleyin (en fazla 4 alan) 
Alanı iptal edip yeniden seçmek için seçili alana sol tıklayın</translation>
    </message>
</context>
<context>
    <name>MD_TimeTitle_Widget</name>
    <message>
        <source>Time and Title</source>
        <translation>Saat ve Başlık</translation>
    </message>
    <message>
        <source>OSD</source>
        <translation>OSD</translation>
    </message>
    <message>
        <source>Overlap Information</source>
        <translation>Bindirme Bilgisi</translation>
    </message>
    <message>
        <source>Time Pos</source>
        <translation>Saat Konumu</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>Saat Biçimi</translation>
    </message>
    <message>
        <source>Show Week</source>
        <translation>Haftanın Gününü Göster</translation>
    </message>
    <message>
        <source>Title Pos</source>
        <translation>Başlık Konumu</translation>
    </message>
    <message>
        <source>Title Message(^split multi-line)</source>
        <translation>Başlık Metni(^ ile çok satır)</translation>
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
        <source>The time and the title is a must</source>
        <translation>Saat ve başlık aynı kenarda olamaz</translation>
    </message>
</context>
<context>
    <name>MD_VideoCode_Widget</name>
    <message>
        <source>Video Encode</source>
        <translation>Video Kodlama</translation>
    </message>
    <message>
        <source>Main Stream</source>
        <translation>Ana Akış</translation>
    </message>
    <message>
        <source>Sub Stream</source>
        <translation>Alt Akış</translation>
    </message>
    <message>
        <source>(1-200)</source>
        <translation>(1-200)</translation>
    </message>
    <message>
        <source>Encode Format</source>
        <translation>Kodlama Biçimi</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Çözünürlük</translation>
    </message>
    <message>
        <source>Bitrate Control</source>
        <translation>Bit Hızı Denetimi</translation>
    </message>
    <message>
        <source>I Frame Interval</source>
        <translation>I Kare Aralığı</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Bit Hızı</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Kare Hızı</translation>
    </message>
    <message>
        <source>Video Encode Advanced Parameter Setup</source>
        <translation>Video Kodlama Gelişmiş Parametre Ayarı</translation>
    </message>
    <message>
        <source>BaseProfile</source>
        <translation>Temel Profil</translation>
    </message>
    <message>
        <source>WDR Setting</source>
        <translation>WDR Ayarı</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Başlangıç Saati</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Bitiş Saati</translation>
    </message>
    <message>
        <source>Private data</source>
        <translation>Özel veri</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Varsayılan</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
</context>
<context>
    <name>MD_VideoCollect_Widget</name>
    <message>
        <source>IRCut Setting</source>
        <translation>IRCut Ayarı</translation>
    </message>
    <message>
        <source>IRCUT Mode</source>
        <translation>IRCUT Modu</translation>
    </message>
    <message>
        <source>Day Model</source>
        <translation>Gündüz Modu</translation>
    </message>
    <message>
        <source>Night Model</source>
        <translation>Gece Modu</translation>
    </message>
    <message>
        <source>Color to black</source>
        <translation>Renkliden siyaha</translation>
    </message>
    <message>
        <source>Black to color</source>
        <translation>Siyahtan renkliye</translation>
    </message>
    <message>
        <source>IRcut Delay(0-15)</source>
        <translation>IRcut Gecikmesi(0-15)</translation>
    </message>
    <message>
        <source>Keep color</source>
        <translation>Rengi koru</translation>
    </message>
    <message>
        <source>Start time of Night</source>
        <translation>Gece başlangıç saati</translation>
    </message>
    <message>
        <source>End time of Night</source>
        <translation>Gece bitiş saati</translation>
    </message>
    <message>
        <source>Video Capture</source>
        <translation>Video Yakalama</translation>
    </message>
    <message>
        <source>Brightness(0-255)</source>
        <translation>Parlaklık(0-255)</translation>
    </message>
    <message>
        <source>Contrast(0-255)</source>
        <translation>Kontrast(0-255)</translation>
    </message>
    <message>
        <source>Saturation(0-255)</source>
        <translation>Doygunluk(0-255)</translation>
    </message>
    <message>
        <source>Sharpness(0-255)</source>
        <translation>Keskinlik(0-255)</translation>
    </message>
    <message>
        <source>Backlight(0-255)</source>
        <translation>Arka ışık(0-255)</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Video Biçimi</translation>
    </message>
    <message>
        <source>Night and day</source>
        <translation>Gece ve gündüz</translation>
    </message>
    <message>
        <source>White balance</source>
        <translation>Beyaz dengesi</translation>
    </message>
    <message>
        <source>Automatic exposure white balance</source>
        <translation>Otomatik pozlama beyaz dengesi</translation>
    </message>
    <message>
        <source>Image acquisition mode</source>
        <translation>Görüntü alma modu</translation>
    </message>
    <message>
        <source>Horizon Flip</source>
        <translation>Yatay Çevirme</translation>
    </message>
    <message>
        <source>Vertical Flip</source>
        <translation>Dikey Çevirme</translation>
    </message>
    <message>
        <source>Corridor Mode</source>
        <translation>Koridor Modu</translation>
    </message>
    <message>
        <source>Prevent Exposure</source>
        <translation>Aşırı Pozlamayı Önle</translation>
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
        <source>Video production</source>
        <translation>Video üretimi</translation>
    </message>
    <message>
        <source>CB Saturation(0-255)</source>
        <translation>CB Doygunluğu(0-255)</translation>
    </message>
    <message>
        <source>CR Saturation(0-255)</source>
        <translation>CR Doygunluğu(0-255)</translation>
    </message>
    <message>
        <source>Horizon migration(0-16)</source>
        <translation>Yatay kayma(0-16)</translation>
    </message>
    <message>
        <source>Vertical migration(0-8)</source>
        <translation>Dikey kayma(0-8)</translation>
    </message>
    <message>
        <source>Advaced config</source>
        <translation>Gelişmiş yapılandırma</translation>
    </message>
    <message>
        <source>AE Step</source>
        <translation>AE Adımı</translation>
    </message>
    <message>
        <source>AE Tolerance</source>
        <translation>AE Toleransı</translation>
    </message>
    <message>
        <source>Exposure mode</source>
        <translation>Pozlama modu</translation>
    </message>
    <message>
        <source>Electronic shutter</source>
        <translation>Elektronik deklanşör</translation>
    </message>
    <message>
        <source>Daytime gain intensity</source>
        <translation>Gündüz kazanç düzeyi</translation>
    </message>
    <message>
        <source>Night gain intensity</source>
        <translation>Gece kazanç yoğunluğu</translation>
    </message>
    <message>
        <source>AWB Mode</source>
        <translation>AWB Modu</translation>
    </message>
    <message>
        <source>AWB Red Gain</source>
        <translation>AWB Kırmızı Kazancı</translation>
    </message>
    <message>
        <source>AWB Blue Gain</source>
        <translation>AWB Mavi Kazancı</translation>
    </message>
    <message>
        <source>WDR Mode</source>
        <translation>WDR Modu</translation>
    </message>
    <message>
        <source>Strenth Target</source>
        <translation>Güç Hedefi</translation>
    </message>
    <message>
        <source>DRC Start Time</source>
        <translation>DRC Başlangıç Saati</translation>
    </message>
    <message>
        <source>DRC End Time</source>
        <translation>DRC Bitiş Saati</translation>
    </message>
    <message>
        <source>NR Mode</source>
        <translation>Gürültü Azaltma Modu</translation>
    </message>
    <message>
        <source>NR Day</source>
        <translation>Gündüz Gürültü Azaltma</translation>
    </message>
    <message>
        <source>NR Night</source>
        <translation>Gece Gürültü Azaltma</translation>
    </message>
    <message>
        <source>IDC Enable</source>
        <translation>IDC Etkin</translation>
    </message>
    <message>
        <source>IDC CenterX</source>
        <translation>IDC Merkez X</translation>
    </message>
    <message>
        <source>IDC CenterY</source>
        <translation>IDC Merkez Y</translation>
    </message>
    <message>
        <source>IDC Ratio</source>
        <translation>IDC Oranı</translation>
    </message>
    <message>
        <source>Super Starlight</source>
        <translation>Süper Yıldız Işığı</translation>
    </message>
    <message>
        <source>Star light</source>
        <translation>Yıldız ışığı</translation>
    </message>
    <message>
        <source>Through Fog Mode</source>
        <translation>Sis Geçirme Modu</translation>
    </message>
</context>
<context>
    <name>NDX_Wait_Widge</name>
    <message>
        <source>Get System Config Information...</source>
        <translation>Sistem yapılandırma bilgisi alınıyor...</translation>
    </message>
</context>
<context>
    <name>NW_ADSL_Widget</name>
    <message>
        <source>ADSL Setup</source>
        <translation>ADSL Ayarları</translation>
    </message>
    <message>
        <source>ADSL Function</source>
        <translation>ADSL İşlevi</translation>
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
        <translation>Parolayı Onayla</translation>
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
        <source>Two cipher inconsistencies</source>
        <translation>İki parola birbiriyle uyuşmuyor</translation>
    </message>
</context>
<context>
    <name>NW_AccessPage</name>
    <message>
        <source>Error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>Failed to get the configuration from the device.</source>
        <translation>Yapılandırma cihazdan alınamadı.</translation>
    </message>
    <message>
        <source>Configuration failure</source>
        <translation>Yapılandırma başarısız</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Başarılı</translation>
    </message>
    <message>
        <source>Configuration success</source>
        <translation>Yapılandırma başarılı</translation>
    </message>
</context>
<context>
    <name>NW_DDNS_Widget</name>
    <message>
        <source>DDNS Setup</source>
        <translation>DDNS Ayarları</translation>
    </message>
    <message>
        <source>DDNS Function</source>
        <translation>DDNS İşlevi</translation>
    </message>
    <message>
        <source>Service Type</source>
        <translation>Hizmet Türü</translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation>Sunucu Adresi</translation>
    </message>
    <message>
        <source>Domain</source>
        <translation>Alan Adı</translation>
    </message>
    <message>
        <source>Refresh Interval(s)</source>
        <translation>Yenileme Aralığı (sn)</translation>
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
        <translation>Parolayı Onayla</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>success</source>
        <translation>başarılı</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>Two cipher inconsistencies</source>
        <translation>İki parola birbiriyle uyuşmuyor</translation>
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
        <translation>Medya Erişim Portu(554,1000-65535)</translation>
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
        <translation>PTZ Kontrol Portu(8091,1000-65535)</translation>
    </message>
    <message>
        <source>80</source>
        <translation>80</translation>
    </message>
    <message>
        <source>Web Access Port(80,1000-65535)</source>
        <translation>Web Erişim Portu(80,1000-65535)</translation>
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
        <source>Show Pairing Code</source>
        <translation>Eşleştirme Kodunu Göster</translation>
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
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>The pairing code holds the camera's cloud log-in: anyone who scans it can reach the camera. Show it?</source>
        <translation>Eşleştirme kodu kameranın bulut oturum bilgilerini içerir: onu tarayan herkes kameraya erişebilir. Gösterilsin mi?</translation>
    </message>
    <message>
        <source>Cloud ID has been copied to clipboard.</source>
        <translation>Bulut kimliği panoya kopyalandı.</translation>
    </message>
</context>
<context>
    <name>NW_PPTP_Widget</name>
    <message>
        <source>PPTP Setup</source>
        <translation>PPTP Ayarları</translation>
    </message>
    <message>
        <source>PPTP Function</source>
        <translation>PPTP İşlevi</translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation>Sunucu Adresi</translation>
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
        <source>MTU</source>
        <translation>MTU</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Successe</source>
        <translation>Başarılı</translation>
    </message>
    <message>
        <source>Configuration successe</source>
        <translation>Yapılandırma başarılı</translation>
    </message>
</context>
<context>
    <name>NW_PlatformJoin_Widget</name>
    <message>
        <source>Platform Setup</source>
        <translation>Platform Ayarları</translation>
    </message>
    <message>
        <source>Platform Access</source>
        <translation>Platform Erişimi</translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation>Sunucu Adresi</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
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
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Successe</source>
        <translation>Başarılı</translation>
    </message>
    <message>
        <source>Configuration successe</source>
        <translation>Yapılandırma başarılı</translation>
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
        <translation>Bulut Sunucu</translation>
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
    <name>NW_WiFi_Widget</name>
    <message>
        <source>WiFi Setup</source>
        <translation>WiFi Ayarları</translation>
    </message>
    <message>
        <source>WiFi Function</source>
        <translation>WiFi İşlevi</translation>
    </message>
    <message>
        <source>Work Mode</source>
        <translation>Çalışma Modu</translation>
    </message>
    <message>
        <source>ESSID</source>
        <translation>ESSID</translation>
    </message>
    <message>
        <source>MAC Mode</source>
        <translation>MAC Modu</translation>
    </message>
    <message>
        <source>Channel Region</source>
        <translation>Kanal Bölgesi</translation>
    </message>
    <message>
        <source>Traffic Rate</source>
        <translation>Aktarım Hızı</translation>
    </message>
    <message>
        <source>Encrypt Method</source>
        <translation>Şifreleme Yöntemi</translation>
    </message>
    <message>
        <source>Key Type</source>
        <translation>Anahtar Türü</translation>
    </message>
    <message>
        <source>Auth Mode</source>
        <translation>Kimlik Doğrulama Modu</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Anahtar</translation>
    </message>
    <message>
        <source>Key Index</source>
        <translation>Anahtar Dizini</translation>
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
        <source>Net Mask</source>
        <translation>Alt Ağ Maskesi</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Ağ Geçidi</translation>
    </message>
    <message>
        <source>Ping Watchdog</source>
        <translation>Ping Bekçisi</translation>
    </message>
    <message>
        <source>Ping Address</source>
        <translation>Ping Adresi</translation>
    </message>
    <message>
        <source>Ping Interval(s)</source>
        <translation>Ping Aralığı (sn)</translation>
    </message>
    <message>
        <source>Max Timeout Count</source>
        <translation>Azami Zaman Aşımı Sayısı</translation>
    </message>
    <message>
        <source>SSID</source>
        <translation>SSID</translation>
    </message>
    <message>
        <source>Signal Quality</source>
        <translation>Sinyal Kalitesi</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Şifreleme</translation>
    </message>
    <message>
        <source>Signal Level</source>
        <translation>Sinyal Seviyesi</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Ara</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>The device did not answer the search; the list is unchanged.</source>
        <translation>Cihaz aramaya yanıt vermedi; liste değişmedi.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>The search could not be sent; the list is unchanged.</source>
        <translation>Arama gönderilemedi; liste değişmedi.</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>No wireless network was found.</source>
        <translation>Kablosuz ağ bulunamadı.</translation>
    </message>
    <message>
        <source>The search failed; the list is unchanged.</source>
        <translation>Arama başarısız oldu; liste değişmedi.</translation>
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
        <source>Erroe</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>The WEP password can only be 5, 13, 16 ASCII characters, or 10, 26, 32 sixteen characters.</source>
        <translation>WEP parolası yalnızca 5, 13, 16 ASCII karakter ya da 10, 26, 32 onaltılık karakter olabilir.</translation>
    </message>
    <message>
        <source>The password can not be empty</source>
        <translation>Parola boş olamaz</translation>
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
        <source>Port 1</source>
        <translation>Port 1</translation>
    </message>
    <message>
        <source>Normally Closed</source>
        <translation>Normalde Kapalı</translation>
    </message>
    <message>
        <source>Normally Open</source>
        <translation>Normalde Açık</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Pazar</translation>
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
        <source>Everyday</source>
        <translation>Her gün</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Yüksek</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Düşük</translation>
    </message>
    <message>
        <source>G.711</source>
        <translation>G.711</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Main Stream</source>
        <translation>Ana Akış</translation>
    </message>
    <message>
        <source>Sub Stream</source>
        <translation>Alt Akış</translation>
    </message>
    <message>
        <source>Left Top corner</source>
        <translation>Sol Üst Köşe</translation>
    </message>
    <message>
        <source>Right Top corner</source>
        <translation>Sağ Üst Köşe</translation>
    </message>
    <message>
        <source>Left Bottom corner</source>
        <translation>Sol Alt Köşe</translation>
    </message>
    <message>
        <source>Right Buttom corner</source>
        <translation>Sağ Alt Köşe</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Çözünürlük</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Bit Hızı</translation>
    </message>
    <message>
        <source>Resolution and Bitrate</source>
        <translation>Çözünürlük ve Bit Hızı</translation>
    </message>
    <message>
        <source>Enabled by time</source>
        <translation>Zamana göre etkin</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Otomatik</translation>
    </message>
    <message>
        <source>passive</source>
        <translation>pasif</translation>
    </message>
    <message>
        <source>active</source>
        <translation>aktif</translation>
    </message>
    <message>
        <source>day and night</source>
        <translation>Gece ve gündüz</translation>
    </message>
    <message>
        <source>Manual mode</source>
        <translation>Elle mod</translation>
    </message>
    <message>
        <source>Inverse passive</source>
        <translation>Ters pasif</translation>
    </message>
    <message>
        <source>Soft photosensitive</source>
        <translation>Yazılım ışığa duyarlı</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Orta</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Hayır</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Evet</translation>
    </message>
    <message>
        <source>60HZ</source>
        <translation>60HZ</translation>
    </message>
    <message>
        <source>50HZ</source>
        <translation>50HZ</translation>
    </message>
    <message>
        <source>Night</source>
        <translation>Gece</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Gün</translation>
    </message>
    <message>
        <source>Indoor</source>
        <translation>İç mekan</translation>
    </message>
    <message>
        <source>outdoor</source>
        <translation>dış mekan</translation>
    </message>
    <message>
        <source>BINNING</source>
        <translation>BINNING</translation>
    </message>
    <message>
        <source>SKIP</source>
        <translation>SKIP</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Elle</translation>
    </message>
    <message>
        <source>IDC</source>
        <translation>IDC</translation>
    </message>
    <message>
        <source>Auto White Balance</source>
        <translation>Oto. Beyaz Dengesi</translation>
    </message>
    <message>
        <source>Locke White Balance</source>
        <translation>Kilitli Beyaz Dengesi</translation>
    </message>
    <message>
        <source>Incandescent lamp</source>
        <translation>Akkor lamba</translation>
    </message>
    <message>
        <source>Diurnal lamp</source>
        <translation>Gün ışığı lambası</translation>
    </message>
    <message>
        <source>Warm light lamp</source>
        <translation>Sıcak ışık lambası</translation>
    </message>
    <message>
        <source>Tungsten lamp</source>
        <translation>Tungsten lamba</translation>
    </message>
    <message>
        <source>Manual White Balance</source>
        <translation>Elle Beyaz Dengesi</translation>
    </message>
    <message>
        <source>According To Time</source>
        <translation>Zamana Göre</translation>
    </message>
    <message>
        <source>Anti dragging</source>
        <translation>Gölge önleme</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Özel</translation>
    </message>
    <message>
        <source>TCP</source>
        <translation>TCP</translation>
    </message>
    <message>
        <source>Managed</source>
        <translation>Yönetilen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Yok</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>Yönetici</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operatör</translation>
    </message>
    <message>
        <source>Viewer</source>
        <translation>İzleyici</translation>
    </message>
    <message>
        <source>Jan.</source>
        <translation>Oca.</translation>
    </message>
    <message>
        <source>Feb.</source>
        <translation>Şub.</translation>
    </message>
    <message>
        <source>Mar.</source>
        <translation>Mar.</translation>
    </message>
    <message>
        <source>Apr.</source>
        <translation>Nis.</translation>
    </message>
    <message>
        <source>May.</source>
        <translation>May.</translation>
    </message>
    <message>
        <source>Jun.</source>
        <translation>Haz.</translation>
    </message>
    <message>
        <source>Jui.</source>
        <translation>Tem.</translation>
    </message>
    <message>
        <source>Aug.</source>
        <translation>Ağu.</translation>
    </message>
    <message>
        <source>Sep.</source>
        <translation>Eyl.</translation>
    </message>
    <message>
        <source>Oct.</source>
        <translation>Eki.</translation>
    </message>
    <message>
        <source>Nov.</source>
        <translation>Kas.</translation>
    </message>
    <message>
        <source>Dec.</source>
        <translation>Ara.</translation>
    </message>
    <message>
        <source>First</source>
        <translation>İlk</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>İkinci</translation>
    </message>
    <message>
        <source>Third</source>
        <translation>Üçüncü</translation>
    </message>
    <message>
        <source>Fourth</source>
        <translation>Dördüncü</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>NTP Server</source>
        <translation>NTP Sunucusu</translation>
    </message>
    <message>
        <source>Cloud Server</source>
        <translation>Bulut Sunucusu</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30 dakika</translation>
    </message>
    <message>
        <source>60 minutes</source>
        <translation>60 dakika</translation>
    </message>
    <message>
        <source>90 minutes</source>
        <translation>90 dakika</translation>
    </message>
    <message>
        <source>120 minutes</source>
        <translation>120 dakika</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Çince</translation>
    </message>
    <message>
        <source>Traditional Chinese</source>
        <translation>Geleneksel Çince</translation>
    </message>
    <message>
        <source>EngLish</source>
        <translation>İngilizce</translation>
    </message>
    <message>
        <source>FLASH</source>
        <translation>FLASH</translation>
    </message>
    <message>
        <source>Stop When Full</source>
        <translation>Dolunca Durdur</translation>
    </message>
    <message>
        <source>Overwrite When Full</source>
        <translation>Dolunca Üzerine Yaz</translation>
    </message>
    <message>
        <source>Upload to FTP</source>
        <translation>FTP'ye Yükle</translation>
    </message>
    <message>
        <source>Send to Email</source>
        <translation>E-postaya Gönder</translation>
    </message>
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
        <translation>(GMT-02:00)Orta Atlantik, Ascension Adası, St. Helena Adası</translation>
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
    <name>RecordBlockPage</name>
    <message>
        <source>Error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>Failed to get the configuration from the device.</source>
        <translation>Yapılandırma cihazdan alınamadı.</translation>
    </message>
    <message>
        <source>The recording configuration has not been read from the device yet; nothing was saved.</source>
        <translation>Kayıt yapılandırması henüz cihazdan okunmadı; hiçbir şey kaydedilmedi.</translation>
    </message>
    <message>
        <source>Configuration successful</source>
        <translation>Yapılandırma başarılı</translation>
    </message>
    <message>
        <source>The device did not answer in time.</source>
        <translation>Cihaz zamanında yanıt vermedi.</translation>
    </message>
    <message>
        <source>Configuration failed</source>
        <translation>Yapılandırma başarısız</translation>
    </message>
</context>
<context>
    <name>RemoteCfg_Widget</name>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Saving restarts the camera's network: its video stops for a moment and the camera may be out of reach until it is back. Save?</source>
        <translation>Kaydetmek kameranın ağını yeniden başlatır: görüntü bir süre durur ve kamera geri gelene kadar erişilemeyebilir. Kaydedilsin mi?</translation>
    </message>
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
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>The device has not answered yet.</source>
        <translation>Cihaz henüz yanıt vermedi.</translation>
    </message>
    <message>
        <source>Time and Title</source>
        <translation>Saat ve Başlık</translation>
    </message>
    <message>
        <source>Picture Capture</source>
        <translation>Resim Yakalama</translation>
    </message>
    <message>
        <source>Audio Capture</source>
        <translation>Ses Yakalama</translation>
    </message>
    <message>
        <source>Audio Encode</source>
        <translation>Ses Kodlama</translation>
    </message>
    <message>
        <source>Fill Light</source>
        <translation>Dolgu Işığı</translation>
    </message>
    <message>
        <source>Media Info</source>
        <translation>Medya Bilgisi</translation>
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
        <translation>Bulut Sunucu</translation>
    </message>
    <message>
        <source>MediaStream Setup</source>
        <translation>Medya Akışı Ayarları</translation>
    </message>
    <message>
        <source>Smart Analyze</source>
        <translation>Akıllı Analiz</translation>
    </message>
    <message>
        <source>IO Input Alarm</source>
        <translation>IO Giriş Alarmı</translation>
    </message>
    <message>
        <source>Motion Alarm</source>
        <translation>Hareket Alarmı</translation>
    </message>
    <message>
        <source>Video Capture</source>
        <translation>Video Yakalama</translation>
    </message>
    <message>
        <source>Video Encode</source>
        <translation>Video Kodlama</translation>
    </message>
    <message>
        <source>Privacy Mask</source>
        <translation>Gizlilik Maskesi</translation>
    </message>
    <message>
        <source>Account manage </source>
        <translation>Hesap yönetimi</translation>
    </message>
    <message>
        <source>Time Setup</source>
        <translation>Saat Ayarı</translation>
    </message>
    <message>
        <source>Devices Language</source>
        <translation>Cihaz Dili</translation>
    </message>
    <message>
        <source>Log Setup</source>
        <translation>Günlük Ayarı</translation>
    </message>
    <message>
        <source>System Maintain</source>
        <translation>Sistem Bakımı</translation>
    </message>
    <message>
        <source>Regular Maintain</source>
        <translation>Düzenli Bakım</translation>
    </message>
    <message>
        <source>Version Info</source>
        <translation>Sürüm Bilgisi</translation>
    </message>
    <message>
        <source>Failed to get the configuration from the device.</source>
        <translation>Yapılandırma cihazdan alınamadı.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Başarılı</translation>
    </message>
    <message>
        <source>Configuration success</source>
        <translation>Yapılandırma başarılı</translation>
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
        <source>The device's answer could not be read.</source>
        <translation>Cihazın yanıtı okunamadı.</translation>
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
<context>
    <name>ST_AlarmCapturePage</name>
    <message>
        <source>Alarm Capture</source>
        <translation>Alarm Yakalama</translation>
    </message>
    <message>
        <source>Local Store</source>
        <translation>Yerel Kayıt</translation>
    </message>
    <message>
        <source>Pre-take Time(1-5)</source>
        <translation>Ön Çekim Süresi(1-5)</translation>
    </message>
    <message>
        <source>Total Take Time(1-60)</source>
        <translation>Toplam Çekim Süresi(1-60)</translation>
    </message>
    <message>
        <source>FTP Upload</source>
        <translation>FTP ile Yükleme</translation>
    </message>
    <message>
        <source>Email Upload</source>
        <translation>E-posta Yükleme</translation>
    </message>
    <message>
        <source>添加失败,原因预拍时长的值必须1-5!</source>
        <translation>Eklenemedi: ön çekim süresi 1-5 olmalıdır!</translation>
    </message>
    <message>
        <source>添加失败,原因拍照时长的值必须1-60!</source>
        <translation>Eklenemedi: çekim süresi 1-60 olmalıdır!</translation>
    </message>
</context>
<context>
    <name>ST_AlarmRecordPage</name>
    <message>
        <source>Error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>The recording configuration has not been read from the device; nothing is saved.</source>
        <translation>Kayıt yapılandırması cihazdan okunmadı; hiçbir şey kaydedilmedi.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
</context>
<context>
    <name>ST_AlarmVideoPage</name>
    <message>
        <source>Alarm Recording</source>
        <translation>Alarm Kaydı</translation>
    </message>
    <message>
        <source>Local Store</source>
        <translation>Yerel Kayıt</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Akış</translation>
    </message>
    <message>
        <source>File Format</source>
        <translation>Dosya Biçimi</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Video and audio</source>
        <translation>Video ve ses</translation>
    </message>
    <message>
        <source>Media Type</source>
        <translation>Medya Türü</translation>
    </message>
    <message>
        <source>Pre-record Time(1-5)</source>
        <translation>Ön Kayıt Süresi(1-5)</translation>
    </message>
    <message>
        <source>Record Time(10-600)</source>
        <translation>Kayıt Süresi(10-600)</translation>
    </message>
    <message>
        <source>FTP Upload</source>
        <translation>FTP ile Yükleme</translation>
    </message>
    <message>
        <source>Email Upload</source>
        <translation>E-posta Yükleme</translation>
    </message>
    <message>
        <source>添加失败,原因预录时长的值必须1-5!</source>
        <translation>Eklenemedi: ön kayıt süresi 1-5 olmalıdır!</translation>
    </message>
    <message>
        <source>添加失败,原因录像时长的值必须10-600!</source>
        <translation>Eklenemedi: kayıt süresi 10-600 olmalıdır!</translation>
    </message>
</context>
<context>
    <name>ST_IOAlarmVideo_Widget</name>
    <message>
        <source>添加失败,原因:</source>
        <translation>Eklenemedi, neden: </translation>
    </message>
    <message>
        <source>告警配置-&gt;IO输入告警设置-&gt;输入告警设防时间表</source>
        <translation>Alarm Yapılandırması-&gt;G/Ç Giriş Alarmı-&gt;Giriş Alarmı Kurma Çizelgesi</translation>
    </message>
    <message>
        <source> 与 </source>
        <translation> ile </translation>
    </message>
    <message>
        <source>存储配置-&gt;定时录像</source>
        <translation>Kayıt Yapılandırması-&gt;Zamanlanmış Kayıt</translation>
    </message>
    <message>
        <source> 的时间有冲突!</source>
        <translation> zamanıyla çakışıyor!</translation>
    </message>
</context>
<context>
    <name>ST_MotionAlarmVideo_Widget</name>
    <message>
        <source>添加失败,原因:</source>
        <translation>Eklenemedi, neden: </translation>
    </message>
    <message>
        <source>告警设置-&gt;移动侦测告警设置-&gt;移动侦测设防时间</source>
        <translation>Alarm Ayarları-&gt;Hareket Algılama Alarmı-&gt;Hareket Algılama Kurma Zamanı</translation>
    </message>
    <message>
        <source> 与 </source>
        <translation> ile </translation>
    </message>
    <message>
        <source>存储设置-&gt;定时录像</source>
        <translation>Kayıt Ayarları-&gt;Zamanlanmış Kayıt</translation>
    </message>
    <message>
        <source> 的时间有冲突!</source>
        <translation> zamanıyla çakışıyor!</translation>
    </message>
</context>
<context>
    <name>ST_OffNetCapture_Widget</name>
    <message>
        <source>Link-down Capture</source>
        <translation>Bağlantı Kesilince Çekim</translation>
    </message>
    <message>
        <source>Local Storage</source>
        <translation>Yerel Depolama</translation>
    </message>
    <message>
        <source>Pre-capture Time</source>
        <translation>Ön Çekim Süresi</translation>
    </message>
    <message>
        <source>Capture Time</source>
        <translation>Çekim Süresi</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
</context>
<context>
    <name>ST_OffNetVideo_Widget</name>
    <message>
        <source>Link-down Recording</source>
        <translation>Bağlantı Kesilince Kayıt</translation>
    </message>
    <message>
        <source>Local Storage</source>
        <translation>Yerel Depolama</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Akış</translation>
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
        <source>File Format</source>
        <translation>Dosya Biçimi</translation>
    </message>
    <message>
        <source>Media Type</source>
        <translation>Medya Türü</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Video and audio</source>
        <translation>Video ve ses</translation>
    </message>
    <message>
        <source>Pre-record Time</source>
        <translation>Ön Kayıt Süresi</translation>
    </message>
    <message>
        <source>Record Time</source>
        <translation>Kayıt Süresi</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>添加失败,原因预录时长的值必须1-5!</source>
        <translation>Eklenemedi: ön kayıt süresi 1-5 olmalıdır!</translation>
    </message>
    <message>
        <source>添加失败,原因录像时长的值必须10-600!</source>
        <translation>Eklenemedi: kayıt süresi 10-600 olmalıdır!</translation>
    </message>
</context>
<context>
    <name>ST_StoreSet_Widget</name>
    <message>
        <source>Storage Setting</source>
        <translation>Depolama Ayarı</translation>
    </message>
    <message>
        <source>Local Storage</source>
        <translation>Yerel Depolama</translation>
    </message>
    <message>
        <source>Storage Sequence</source>
        <translation>Depolama Sırası</translation>
    </message>
    <message>
        <source>Local storage first</source>
        <translation>Önce yerel depolama</translation>
    </message>
    <message>
        <source>Remote storage first</source>
        <translation>Önce uzak depolama</translation>
    </message>
    <message>
        <source>When Storage Is Full</source>
        <translation>Depolama Dolunca</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Kaydı durdur</translation>
    </message>
    <message>
        <source>Overwrite the oldest</source>
        <translation>En eskinin üzerine yaz</translation>
    </message>
    <message>
        <source>Record File Size (MB)</source>
        <translation>Kayıt Dosyası Boyutu (MB)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
</context>
<context>
    <name>ST_TimeVideo_Widget</name>
    <message>
        <source>Timed Recording</source>
        <translation>Zamanlanmış Kayıt</translation>
    </message>
    <message>
        <source>Local Storage</source>
        <translation>Yerel Depolama</translation>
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
        <source>Picture</source>
        <translation>Resim</translation>
    </message>
    <message>
        <source>Record Type</source>
        <translation>Kayıt Türü</translation>
    </message>
    <message>
        <source>File Format</source>
        <translation>Dosya Biçimi</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Video and audio</source>
        <translation>Video ve ses</translation>
    </message>
    <message>
        <source>Media Type</source>
        <translation>Medya Türü</translation>
    </message>
    <message>
        <source>Picture Interval</source>
        <translation>Resim Aralığı</translation>
    </message>
    <message>
        <source>FTP Upload</source>
        <translation>FTP ile Yükleme</translation>
    </message>
    <message>
        <source>E-mail Upload</source>
        <translation>E-posta ile Yükleme</translation>
    </message>
    <message>
        <source>Recording Times</source>
        <translation>Kayıt Saatleri</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Gün</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Pazar</translation>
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
        <source>Everyday</source>
        <translation>Her gün</translation>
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
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Başlangıç Saati</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Bitiş Saati</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>添加失败,原因:&lt;font color="red"&gt;告警设置-&gt;移动侦测告警设置-&gt;移动侦测设防时间&lt;/font&gt; 与 &lt;font color="red"&gt;存储设置-&gt;定时录像&lt;/font&gt; 的时间有冲突!</source>
        <translation>Eklenemedi: &lt;font color="red"&gt;Alarm ayarı-&gt;Hareket algılama alarmı-&gt;Hareket algılama kurma saatleri&lt;/font&gt; ile &lt;font color="red"&gt;Depolama ayarı-&gt;Zamanlanmış kayıt&lt;/font&gt; saatleri çakışıyor!</translation>
    </message>
    <message>
        <source>时段条目不能超过24个</source>
        <translation>En fazla 24 zaman aralığı eklenebilir</translation>
    </message>
    <message>
        <source>添加失败,请确认时间是否冲突!</source>
        <translation>Eklenemedi, lütfen saatlerin çakışıp çakışmadığını kontrol edin!</translation>
    </message>
    <message>
        <source>请选中一个设备</source>
        <translation>Lütfen bir satır seçin</translation>
    </message>
</context>
<context>
    <name>SY_Account_Widget</name>
    <message>
        <source>Administrator</source>
        <translation>Yönetici</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operatör</translation>
    </message>
    <message>
        <source>Viewer</source>
        <translation>İzleyici</translation>
    </message>
    <message>
        <source>Account Manage</source>
        <translation>Hesap Yönetimi</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Kullanıcı adı</translation>
    </message>
    <message>
        <source>User Group</source>
        <translation>Kullanıcı Grubu</translation>
    </message>
    <message>
        <source>User status</source>
        <translation>Kullanıcı durumu</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>Kullanıcı Ekle</translation>
    </message>
    <message>
        <source>Delete User</source>
        <translation>Kullanıcı Sil</translation>
    </message>
    <message>
        <source>Modify User</source>
        <translation>Kullanıcı Değiştir</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Parola</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>Parolayı Onayla</translation>
    </message>
    <message>
        <source>User Status</source>
        <translation>Kullanıcı Durumu</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Etkin</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Devre dışı</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>The account list has not been read from the device; open the page again.</source>
        <translation>Hesap listesi cihazdan okunmadı; sayfayı yeniden açın.</translation>
    </message>
    <message>
        <source>The input user password is not consistent, please confirm!</source>
        <translation>Girilen kullanıcı parolaları aynı değil, lütfen doğrulayın!</translation>
    </message>
    <message>
        <source>The information added to the user is incomplete, please confirm!</source>
        <translation>Eklenen kullanıcı bilgileri eksik, lütfen doğrulayın!</translation>
    </message>
    <message>
        <source>The added user has already existed, please confirm!</source>
        <translation>Eklenen kullanıcı zaten var, lütfen doğrulayın!</translation>
    </message>
    <message>
        <source>Please select the user to delete!</source>
        <translation>Lütfen silinecek kullanıcıyı seçin!</translation>
    </message>
    <message>
        <source>Cannot delete your own user, please confirm!</source>
        <translation>Kendi kullanıcınızı silemezsiniz, lütfen doğrulayın!</translation>
    </message>
    <message>
        <source>The information modifyed to the user is incomplete, please confirm!</source>
        <translation>Değiştirilen kullanıcı bilgileri eksik, lütfen doğrulayın!</translation>
    </message>
    <message>
        <source>User does not exist, please confirm!</source>
        <translation>Kullanıcı yok, lütfen doğrulayın!</translation>
    </message>
    <message>
        <source>Can't modify user [User Group] and [User Status], please confirm!</source>
        <translation>Kullanıcının [Kullanıcı Grubu] ve [Kullanıcı Durumu] değiştirilemez, lütfen doğrulayın!</translation>
    </message>
    <message>
        <source>Configuration failure</source>
        <translation>Yapılandırma başarısız</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Başarılı</translation>
    </message>
    <message>
        <source>Configuration successe. The password this client logs in with has changed: change the device's password in the device list too, or the next log-in fails.</source>
        <translation>Yapılandırma başarılı. Bu istemcinin oturum açtığı parola değişti: cihaz listesindeki cihaz parolasını da değiştirin, yoksa sonraki oturum açma başarısız olur.</translation>
    </message>
    <message>
        <source>Configuration successe</source>
        <translation>Yapılandırma başarılı</translation>
    </message>
</context>
<context>
    <name>SY_ClockTime_Widget</name>
    <message>
        <source>Time Setup</source>
        <translation>Saat Ayarı</translation>
    </message>
    <message>
        <source>Synchronize with the local time</source>
        <translation>Yerel saatle eşitle</translation>
    </message>
    <message>
        <source>Update Mode</source>
        <translation>Güncelleme Kipi</translation>
    </message>
    <message>
        <source>Time Zone</source>
        <translation>Saat Dilimi</translation>
    </message>
    <message>
        <source>NTP Server IP</source>
        <translation>NTP Sunucu IP</translation>
    </message>
    <message>
        <source>NTP Server Port</source>
        <translation>NTP Sunucu Portu</translation>
    </message>
    <message>
        <source>Refresh interval</source>
        <translation>Yenileme aralığı</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Saat</translation>
    </message>
    <message>
        <source>Enable DST</source>
        <translation>Yaz Saatini Etkinleştir</translation>
    </message>
    <message>
        <source>DST Start Datetime</source>
        <translation>Yaz Saati Başlangıcı</translation>
    </message>
    <message>
        <source>DST End Datetime</source>
        <translation>Yaz Saati Bitişi</translation>
    </message>
    <message>
        <source>DST Offset Time</source>
        <translation>Yaz Saati Kayması</translation>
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
        <source>Configuration failure</source>
        <translation>Yapılandırma başarısız</translation>
    </message>
    <message>
        <source>Successe</source>
        <translation>Başarılı</translation>
    </message>
    <message>
        <source>Configuration successe</source>
        <translation>Yapılandırma başarılı</translation>
    </message>
</context>
<context>
    <name>SY_DevLanguage_Widget</name>
    <message>
        <source>Device language settings</source>
        <translation>Cihaz dili ayarları</translation>
    </message>
    <message>
        <source>List of languages</source>
        <translation>Dil listesi</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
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
        <source>Error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>Configuration failure</source>
        <translation>Yapılandırma başarısız</translation>
    </message>
</context>
<context>
    <name>SY_Log_Widget</name>
    <message>
        <source>Debug</source>
        <translation>Hata ayıklama</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Çalışma</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>İşlem</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Statistic</source>
        <translation>İstatistik</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Genel</translation>
    </message>
    <message>
        <source>System Log Setup</source>
        <translation>Sistem Günlüğü Ayarı</translation>
    </message>
    <message>
        <source>Output Log Type</source>
        <translation>Çıktı Günlük Türü</translation>
    </message>
    <message>
        <source>All Type</source>
        <translation>Tüm Türler</translation>
    </message>
    <message>
        <source>Save Days(7-30)</source>
        <translation>Saklama Günü(7-30)</translation>
    </message>
    <message>
        <source>Storage Media</source>
        <translation>Depolama Ortamı</translation>
    </message>
    <message>
        <source>Storage Strategy</source>
        <translation>Depolama Stratejisi</translation>
    </message>
    <message>
        <source>Auto Backup</source>
        <translation>Otomatik Yedekleme</translation>
    </message>
    <message>
        <source>Backup Type</source>
        <translation>Yedekleme Türü</translation>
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
        <source>Save Days must be a number from 7 to 30.</source>
        <translation>Saklama günü 7 ile 30 arasında bir sayı olmalıdır.</translation>
    </message>
    <message>
        <source>Configuration successful</source>
        <translation>Yapılandırma başarılı</translation>
    </message>
    <message>
        <source>Configuration failed</source>
        <translation>Yapılandırma başarısız</translation>
    </message>
</context>
<context>
    <name>SY_SystemMaintain_Widget</name>
    <message>
        <source>SystemMaintain</source>
        <translation>Sistem Bakımı</translation>
    </message>
    <message>
        <source>SimpleRecovery</source>
        <translation>Basit Kurtarma</translation>
    </message>
    <message>
        <source>FullRecovery</source>
        <translation>Tam Kurtarma</translation>
    </message>
    <message>
        <source>HWDefRecovery</source>
        <translation>Donanım Varsayılanı</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Yeniden Başlat</translation>
    </message>
    <message>
        <source>Hardware default values recovery</source>
        <translation>Donanım varsayılan değerlerini geri yükle</translation>
    </message>
    <message>
        <source>Simply restore device parameters(save Ethernet and password config)</source>
        <translation>Cihaz parametrelerini basitçe geri yükle (Ethernet ve parola ayarları korunur)</translation>
    </message>
    <message>
        <source>Completely restore device parameters to factory settings</source>
        <translation>Cihaz parametrelerini tamamen fabrika ayarlarına döndür</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Restore the device parameters (Ethernet and password settings are kept)?</source>
        <translation>Cihaz parametreleri geri yüklensin mi (Ethernet ve parola ayarları korunur)?</translation>
    </message>
    <message>
        <source>Restore every device parameter to the factory settings?</source>
        <translation>Tüm cihaz parametreleri fabrika ayarlarına döndürülsün mü?</translation>
    </message>
    <message>
        <source>Reboot the device?</source>
        <translation>Cihaz yeniden başlatılsın mı?</translation>
    </message>
    <message>
        <source>Restore the hardware default values and reboot the device?</source>
        <translation>Donanım varsayılan değerleri geri yüklenip cihaz yeniden başlatılsın mı?</translation>
    </message>
    <message>
        <source>Configuration failure</source>
        <translation>Yapılandırma başarısız</translation>
    </message>
    <message>
        <source>Configuration failure: the factory restore was refused; nothing else was sent.</source>
        <translation>Yapılandırma hatası: fabrika ayarlarına dönüş reddedildi; başka bir şey gönderilmedi.</translation>
    </message>
    <message>
        <source>Configuration failure: the hardware default recovery failed after the factory restore; the device was not rebooted.</source>
        <translation>Yapılandırma hatası: fabrika ayarlarına dönüşten sonra donanım varsayılanı başarısız oldu; cihaz yeniden başlatılmadı.</translation>
    </message>
    <message>
        <source>Configuration failure: the hardware default values were restored, but the reboot failed.</source>
        <translation>Yapılandırma hatası: donanım varsayılanları geri yüklendi, ancak yeniden başlatma başarısız oldu.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>Successe</source>
        <translation>Başarılı</translation>
    </message>
    <message>
        <source>Configuration successe</source>
        <translation>Yapılandırma başarılı</translation>
    </message>
</context>
<context>
    <name>SY_TimeMaintain_Widget</name>
    <message>
        <source>Regular maintenance</source>
        <translation>Düzenli bakım</translation>
    </message>
    <message>
        <source>Maintenance Date</source>
        <translation>Bakım Günü</translation>
    </message>
    <message>
        <source>Maintenance Time</source>
        <translation>Bakım Saati</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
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
        <source>Error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>Configuration failure</source>
        <translation>Yapılandırma başarısız</translation>
    </message>
</context>
<context>
    <name>SY_VersionInfor_Widget</name>
    <message>
        <source>System Info</source>
        <translation>Sistem Bilgisi</translation>
    </message>
    <message>
        <source>Kernel Version</source>
        <translation>Çekirdek Sürümü</translation>
    </message>
    <message>
        <source>File System Version</source>
        <translation>Dosya Sistemi Sürümü</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Seri Numarası</translation>
    </message>
</context>
<context>
    <name>SystemPageKit</name>
    <message>
        <source>Error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>Please select %1.</source>
        <translation>Lütfen %1 seçin.</translation>
    </message>
</context>
<context>
    <name>TabItemWedget</name>
    <message>
        <source>Forbidden</source>
        <translation>Devre dışı</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Etkin</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Bölge</translation>
    </message>
    <message>
        <source>CrossBroundary</source>
        <translation>Sınır Geçme</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Yön</translation>
    </message>
    <message>
        <source>Bothway</source>
        <translation>Çift yönlü</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Giriş</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Çıkış</translation>
    </message>
    <message>
        <source>One way</source>
        <translation>Tek yönlü</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Hassasiyet</translation>
    </message>
    <message>
        <source>AlarmTime</source>
        <translation>Alarm Zamanı</translation>
    </message>
    <message>
        <source>hh:mm:ss</source>
        <translation>hh:mm:ss</translation>
    </message>
    <message>
        <source>LightAlarm</source>
        <translation>Işıklı Alarm</translation>
    </message>
    <message>
        <source>AudioAlarm</source>
        <translation>Sesli Alarm</translation>
    </message>
    <message>
        <source>AlarmDuration</source>
        <translation>Alarm Süresi</translation>
    </message>
    <message>
        <source>DrawLine Region</source>
        <translation>Çizim Alanı</translation>
    </message>
    <message>
        <source>ReDrawLine</source>
        <translation>Yeniden Çiz</translation>
    </message>
    <message>
        <source>ShowIdentifyBox</source>
        <translation>Tanıma Kutusunu Göster</translation>
    </message>
    <message>
        <source>ShowWarningLine</source>
        <translation>Uyarı Çizgisini Göster</translation>
    </message>
</context>
</TS>
