<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>CNVRConfig</name>
    <message>
        <source>Remote Config</source>
        <translation>Uzaktan Yapılandırma</translation>
    </message>
    <message>
        <source>System Config</source>
        <translation>Sistem Yapılandırması</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Genel</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Ağ</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistem</translation>
    </message>
    <message>
        <source>Peripherals</source>
        <translation>Çevre Birimleri</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Kullanıcı</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Saat</translation>
    </message>
    <message>
        <source>Stream Config</source>
        <translation>Akış Yapılandırması</translation>
    </message>
    <message>
        <source>Preview Config</source>
        <translation>Önizleme Yapılandırması</translation>
    </message>
    <message>
        <source>Network Config</source>
        <translation>Ağ Yapılandırması</translation>
    </message>
    <message>
        <source>Record Config</source>
        <translation>Kayıt Yapılandırması</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Maintain</source>
        <translation>Bakım</translation>
    </message>
    <message>
        <source>Disk Browse</source>
        <translation>Disk Görüntüleme</translation>
    </message>
</context>
<context>
    <name>NvrChannelPage</name>
    <message>
        <source>The device is not online</source>
        <translation>Cihaz çevrimiçi değil</translation>
    </message>
    <message>
        <source>Channel %1: %2</source>
        <translation>Kanal %1: %2</translation>
    </message>
    <message>
        <source>Not copied to channel %1: it is off line or its settings did not come.</source>
        <translation>Kanal %1 için kopyalanmadı: kanal çevrim dışı veya ayarları gelmedi.</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Config Success</source>
        <translation>Yapılandırma başarılı</translation>
    </message>
    <message>
        <source>Config Fail</source>
        <translation>Yapılandırma başarısız</translation>
    </message>
</context>
<context>
    <name>NvrReplyWait</name>
    <message>
        <source>The device did not answer in time.</source>
        <translation>Cihaz zamanında yanıt vermedi.</translation>
    </message>
    <message>
        <source>Failed to get the configuration from the device.</source>
        <translation>Yapılandırma cihazdan alınamadı.</translation>
    </message>
</context>
<context>
    <name>QAddUserDlg</name>
    <message>
        <source>Close</source>
        <translation>Kapalı</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Devre Dışı</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Etkin</translation>
    </message>
    <message>
        <source>%1: at most %2 characters</source>
        <translation>%1: en fazla %2 karakter</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Failed to create a new user, has been to the maximum number of users!</source>
        <translation>Yeni kullanıcı oluşturulamadı, en fazla kullanıcı sayısına ulaşıldı!</translation>
    </message>
    <message>
        <source>The username cannot be empty</source>
        <translation>Kullanıcı adı boş olamaz</translation>
    </message>
    <message>
        <source>The user name is too long</source>
        <translation>Kullanıcı adı çok uzun</translation>
    </message>
    <message>
        <source>Failed to create a new user, the user has been in existence!</source>
        <translation>Yeni kullanıcı oluşturulamadı, bu kullanıcı zaten var!</translation>
    </message>
    <message>
        <source>The Password cannot be empty</source>
        <translation>Şifre boş olamaz</translation>
    </message>
    <message>
        <source>Two input password is not the same!</source>
        <translation>Girilen iki şifre aynı değil!</translation>
    </message>
    <message>
        <source>The password is too long</source>
        <translation>Şifre çok uzun</translation>
    </message>
    <message>
        <source>Reserve password, please choose another password</source>
        <translation>Ayrılmış şifre, lütfen başka bir şifre seçin</translation>
    </message>
    <message>
        <source>Please enter a legitimate Email address, </source>
        <translation>Lütfen geçerli bir e-posta adresi girin, </translation>
    </message>
    <message>
        <source>The Email address is too long</source>
        <translation>E-posta adresi çok uzun</translation>
    </message>
    <message>
        <source>Please Login Device First!</source>
        <translation>Lütfen önce cihaza giriş yapın!</translation>
    </message>
    <message>
        <source>Add User Fail</source>
        <translation>Kullanıcı ekleme başarısız</translation>
    </message>
    <message>
        <source>Edit User Fail</source>
        <translation>Kullanıcı düzenleme başarısız</translation>
    </message>
</context>
<context>
    <name>QAuthorityUserDlg</name>
    <message>
        <source>Close</source>
        <translation>Kapalı</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Please Load Device First!</source>
        <translation>Lütfen önce cihaza giriş yapın!</translation>
    </message>
    <message>
        <source>Authority change failure!</source>
        <translation>Yetki değişikliği başarısız!</translation>
    </message>
</context>
<context>
    <name>QEthernetCloudPwSet</name>
    <message>
        <source>Please enter your password</source>
        <translation>Lütfen şifrenizi girin</translation>
    </message>
    <message>
        <source>The length is 8-16 characters</source>
        <translation>Uzunluk 8-16 karakter olmalıdır</translation>
    </message>
    <message>
        <source>Must contain numbers, letters(can not use special symbols)</source>
        <translation>Rakam ve harf içermelidir (özel simge kullanılamaz)</translation>
    </message>
    <message>
        <source>The secret of the two inputs is inconsistent</source>
        <translation>Girilen iki şifre uyuşmuyor</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Please Login Device First!</source>
        <translation>Lütfen önce cihaza giriş yapın!</translation>
    </message>
    <message>
        <source>Config Success</source>
        <translation>Yapılandırma başarılı</translation>
    </message>
    <message>
        <source>Config Fail</source>
        <translation>Yapılandırma başarısız</translation>
    </message>
</context>
<context>
    <name>QSynCnfMaintainSetting</name>
    <message>
        <source>Everyday</source>
        <translation>Her gün</translation>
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
        <source>Close</source>
        <translation>Kapalı</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Please Login Device First!</source>
        <translation>Lütfen önce cihaza giriş yapın!</translation>
    </message>
    <message>
        <source>Config success</source>
        <translation>Yapılandırma başarılı</translation>
    </message>
    <message>
        <source>Config fail</source>
        <translation>Yapılandırma başarısız</translation>
    </message>
</context>
<context>
    <name>QSysCnfChannelSel</name>
    <message>
        <source>Channel Options</source>
        <translation>Kanal Seçenekleri</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Durum</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tüm</translation>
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
    <name>QSysCnfEthernetSetting</name>
    <message>
        <source>Disable</source>
        <translation>Devre Dışı</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Etkin</translation>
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
        <source>Input is not legal</source>
        <translation>Giriş geçerli değil</translation>
    </message>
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
        <source>The IP address is the same as the gateway</source>
        <translation>IP adresi ağ geçidi ile aynı</translation>
    </message>
    <message>
        <source>The Primary DNS can not be empty</source>
        <translation>Birincil DNS boş olamaz</translation>
    </message>
    <message>
        <source>The Secondary DNS can not be empty</source>
        <translation>İkincil DNS boş olamaz</translation>
    </message>
    <message>
        <source>IP and Subnet mask is inconsistent,now use old settings!</source>
        <translation>IP ve alt ağ maskesi uyuşmuyor, eski ayarlar kullanılıyor!</translation>
    </message>
    <message>
        <source>IP address is invalid</source>
        <translation>IP adresi geçersiz</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Please Login Device First!</source>
        <translation>Lütfen önce cihaza giriş yapın!</translation>
    </message>
    <message>
        <source>Config Success</source>
        <translation>Yapılandırma başarılı</translation>
    </message>
    <message>
        <source>Config Fail</source>
        <translation>Yapılandırma başarısız</translation>
    </message>
    <message>
        <source>The length is 8-16 characters,
Must contain numbers, letters (can not use special symbols)</source>
        <translation>Uzunluk 8-16 karakter olmalıdır,
Rakam ve harf içermelidir (özel simge kullanılamaz)</translation>
    </message>
</context>
<context>
    <name>QSysCnfGeneralSetting</name>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Please Login Device First!</source>
        <translation>Lütfen önce cihaza giriş yapın!</translation>
    </message>
    <message>
        <source>Config Success</source>
        <translation>Yapılandırma başarılı</translation>
    </message>
    <message>
        <source>Config Fail</source>
        <translation>Yapılandırma başarısız</translation>
    </message>
</context>
<context>
    <name>QSysCnfPeripheralSetting</name>
    <message>
        <source>Device</source>
        <translation>Cihaz</translation>
    </message>
    <message>
        <source>Used Space</source>
        <translation>Kullanılan Alan</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>Kapasite</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Durum</translation>
    </message>
    <message>
        <source>Formatting the disk, please wait...</source>
        <translation>Disk biçimlendiriliyor, lütfen bekleyin...</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Being Written</source>
        <translation>Yazılıyor</translation>
    </message>
    <message>
        <source>Abnormal</source>
        <translation>Anormal</translation>
    </message>
    <message>
        <source>Caveat</source>
        <translation>Uyarı</translation>
    </message>
    <message>
        <source>HDD</source>
        <translation>HDD</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Please Login Device First!</source>
        <translation>Lütfen önce cihaza giriş yapın!</translation>
    </message>
    <message>
        <source>Config Success</source>
        <translation>Yapılandırma başarılı</translation>
    </message>
    <message>
        <source>Config Fail</source>
        <translation>Yapılandırma başarısız</translation>
    </message>
    <message>
        <source>Please select a device</source>
        <translation>Lütfen bir cihaz seçin</translation>
    </message>
    <message>
        <source>Formating will Erase All Data in Selected Partition,Sure to Format?</source>
        <translation>Biçimlendirme seçili bölümdeki tüm verileri siler, biçimlendirilsin mi?</translation>
    </message>
</context>
<context>
    <name>QSysCnfPreviewSetting</name>
    <message>
        <source>yyyy-mm-dd hh:mm:ss</source>
        <translation>yyyy-mm-dd hh:mm:ss</translation>
    </message>
    <message>
        <source>yyyy/mm/dd hh:mm:ss</source>
        <translation>yyyy/mm/dd hh:mm:ss</translation>
    </message>
    <message>
        <source>yy-mm-dd hh:mm:ss</source>
        <translation>yy-mm-dd hh:mm:ss</translation>
    </message>
    <message>
        <source>yy/mm/dd hh:mm:ss</source>
        <translation>yy/mm/dd hh:mm:ss</translation>
    </message>
    <message>
        <source>hh:mm:ss dd/mm/yyyy</source>
        <translation>hh:mm:ss dd/mm/yyyy</translation>
    </message>
    <message>
        <source>hh:mm:ss dd-mm-yyyy</source>
        <translation>hh:mm:ss dd-mm-yyyy</translation>
    </message>
    <message>
        <source>hh:mm:ss mm/dd/yyyy</source>
        <translation>hh:mm:ss mm/dd/yyyy</translation>
    </message>
    <message>
        <source>hh:mm:ss mm-dd-yyyy</source>
        <translation>hh:mm:ss mm-dd-yyyy</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Devre Dışı</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Etkin</translation>
    </message>
    <message>
        <source>No overlying</source>
        <translation>Bindirme yok</translation>
    </message>
    <message>
        <source>Overlying Resolution</source>
        <translation>Çözünürlük bindir</translation>
    </message>
    <message>
        <source>Overlying Bitrate</source>
        <translation>Bit hızı bindir</translation>
    </message>
    <message>
        <source>Overlying Resolution and Bitrate</source>
        <translation>Çözünürlük ve bit hızı bindir</translation>
    </message>
    <message>
        <source>Left-Top</source>
        <translation>Sol-Üst</translation>
    </message>
    <message>
        <source>Left-Bott</source>
        <translation>Sol-Alt</translation>
    </message>
    <message>
        <source>Right-Top</source>
        <translation>Sağ-Üst</translation>
    </message>
    <message>
        <source>Right-Bott</source>
        <translation>Sağ-Alt</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Yok</translation>
    </message>
    <message>
        <source>IP Channel</source>
        <translation>IP Kanalı</translation>
    </message>
    <message>
        <source>OSD Display</source>
        <translation>OSD Gösterimi</translation>
    </message>
    <message>
        <source>Overlying Info</source>
        <translation>Bindirme Bilgisi</translation>
    </message>
    <message>
        <source>Title Position</source>
        <translation>Başlık Konumu</translation>
    </message>
    <message>
        <source>Channel Name</source>
        <translation>Kanal Adı</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopyala</translation>
    </message>
    <message>
        <source>Time Position</source>
        <translation>Saat Konumu</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>Saat Biçimi</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Varsayılan</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Uygula</translation>
    </message>
    <message>
        <source>Channel Name-Channel options</source>
        <translation>Kanal Adı-Kanal seçenekleri</translation>
    </message>
    <message>
        <source>Preview-Channel options</source>
        <translation>Önizleme-Kanal seçenekleri</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Please Login Device First!</source>
        <translation>Lütfen önce cihaza giriş yapın!</translation>
    </message>
    <message>
        <source>The time and title must be in a different horizontal position!</source>
        <translation>Saat ve başlık farklı yatay konumlarda olmalıdır!</translation>
    </message>
    <message>
        <source>Maximum support input Two hundred and fifty-five bytes,
one chinese character is two bytes.</source>
        <translation>En fazla iki yüz elli beş bayt girilebilir,
bir Çince karakter iki bayttır.</translation>
    </message>
</context>
<context>
    <name>QSysCnfRecordPlan</name>
    <message>
        <source>IP Channel</source>
        <translation>IP Kanalı</translation>
    </message>
    <message>
        <source>NoRecord</source>
        <translation>Kayıt Yok</translation>
    </message>
    <message>
        <source>TimeRecord</source>
        <translation>Zamanlı Kayıt</translation>
    </message>
    <message>
        <source>Copy Setting to</source>
        <translation>Ayarı şuraya kopyala</translation>
    </message>
    <message>
        <source>All Channels</source>
        <translation>Tüm Kanallar</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Uygula</translation>
    </message>
</context>
<context>
    <name>QSysCnfStreamSetting</name>
    <message>
        <source>Enable</source>
        <translation>Etkin</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Devre Dışı</translation>
    </message>
    <message>
        <source>IP Channel</source>
        <translation>IP Kanalı</translation>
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
        <source>Compression</source>
        <translation>Sıkıştırma</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Çözünürlük</translation>
    </message>
    <message>
        <source>Bitrate Control</source>
        <translation>Bit Hızı Kontrolü</translation>
    </message>
    <message>
        <source>I frame Interval</source>
        <translation>I Kare Aralığı</translation>
    </message>
    <message>
        <source>Bit Rate(kbps)</source>
        <translation>Bit Hızı(kbps)</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Kare Hızı</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopyala</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Varsayılan</translation>
    </message>
    <message>
        <source>Locked Config</source>
        <translation>Kilitli Yapılandırma</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Uygula</translation>
    </message>
    <message>
        <source>Stream Setting-Channel options</source>
        <translation>Akış Ayarı-Kanal seçenekleri</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Please Login Device First!</source>
        <translation>Lütfen önce cihaza giriş yapın!</translation>
    </message>
    <message>
        <source>Main Stream I frame Interval</source>
        <translation>Ana Akış I kare aralığı</translation>
    </message>
    <message>
        <source>Main Stream Bit Rate(kbps)</source>
        <translation>Ana Akış Bit Hızı(kbps)</translation>
    </message>
    <message>
        <source>Sub Stream I frame Interval</source>
        <translation>Alt Akış I kare aralığı</translation>
    </message>
    <message>
        <source>Sub Stream Bit Rate(kbps)</source>
        <translation>Alt Akış Bit Hızı(kbps)</translation>
    </message>
    <message>
        <source>%1: enter a whole number from %2 to %3.</source>
        <translation>%1: %2 ile %3 arasında bir tam sayı girin.</translation>
    </message>
</context>
<context>
    <name>QSysCnfSystemInfo</name>
    <message>
        <source>Show Pairing Code</source>
        <translation>Eşleştirme Kodunu Göster</translation>
    </message>
    <message>
        <source>Scan QR code Download APP,
get the device ID</source>
        <translation>Uygulamayı indirmek için QR kodu tarayın,
cihaz kimliğini alın</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>The pairing code holds the recorder's cloud log-in: anyone who scans it can reach the recorder. Show it?</source>
        <translation>Eşleştirme kodu kayıt cihazının bulut oturum bilgilerini içerir: onu tarayan herkes kayıt cihazına erişebilir. Gösterilsin mi?</translation>
    </message>
</context>
<context>
    <name>QSysCnfTimeSetting</name>
    <message>
        <source>YYYY-MM-DD W hh:mm:ss</source>
        <translation>YYYY-AA-GG H SS:DD:ss</translation>
    </message>
    <message>
        <source>YYYY-MM-DD hh:mm:ss</source>
        <translation>YYYY-AA-GG SS:DD:ss</translation>
    </message>
    <message>
        <source>MM-DD-YYYY W hh:mm:ss</source>
        <translation>AA-GG-YYYY H SS:DD:ss</translation>
    </message>
    <message>
        <source>MM-DD-YYYY hh:mm:ss</source>
        <translation>AA-GG-YYYY SS:DD:ss</translation>
    </message>
    <message>
        <source>(GMT)Dublin,London,Lisbon,Casablanca</source>
        <translation>(GMT)Dublin,Londra,Lizbon,Kazablanka</translation>
    </message>
    <message>
        <source>(GMT+01:00)Amsterdam,Berlin,Madrid,Paris,Rome</source>
        <translation>(GMT+01:00)Amsterdam,Berlin,Madrid,Paris,Roma</translation>
    </message>
    <message>
        <source>(GMT+02:00)Athens,Jerusalem,Cairo,South Africa,Warsaw</source>
        <translation>(GMT+02:00)Atina,Kudüs,Kahire,Güney Afrika,Varşova</translation>
    </message>
    <message>
        <source>(GMT+03:00)Baghdad,Kuwait,Riyadh,Moscow</source>
        <translation>(GMT+03:00)Bağdat,Kuveyt,Riyad,Moskova</translation>
    </message>
    <message>
        <source>(GMT+03:30)Tehran</source>
        <translation>(GMT+03:30)Tahran</translation>
    </message>
    <message>
        <source>(GMT+04:00)Caucasian standard time,Abu Dhabi,Baku</source>
        <translation>(GMT+04:00)Kafkasya standart saati,Abu Dabi,Bakü</translation>
    </message>
    <message>
        <source>(GMT+4:30)Kabul</source>
        <translation>(GMT+4:30)Kabil</translation>
    </message>
    <message>
        <source>(GMT+05:00)in Fort Ye Catherine,Islamabad,Karachi</source>
        <translation>(GMT+05:00)Yekaterinburg,İslamabad,Karaçi</translation>
    </message>
    <message>
        <source>(GMT+05:30)Mumbai,Calcutta,Madras,New Delhi</source>
        <translation>(GMT+05:30)Mumbai,Kalküta,Madras,Yeni Delhi</translation>
    </message>
    <message>
        <source>(GMT+05:45)Kathmandu</source>
        <translation>(GMT+05:45)Katmandu</translation>
    </message>
    <message>
        <source>(GMT+06:00)Almaty,Colombo Dhaka,Novosibirsk</source>
        <translation>(GMT+06:00)Almatı,Kolombo,Dakka,Novosibirsk</translation>
    </message>
    <message>
        <source>(GMT+06:30)Yangon</source>
        <translation>(GMT+06:30)Yangon</translation>
    </message>
    <message>
        <source>(GMT+07:00)Bangkok,Hanoi,Jakarta</source>
        <translation>(GMT+07:00)Bangkok,Hanoi,Cakarta</translation>
    </message>
    <message>
        <source>(GMT+08:00)Beijing,Kuala Lumpur,Singapore</source>
        <translation>(GMT+08:00)Pekin,Kuala Lumpur,Singapur</translation>
    </message>
    <message>
        <source>(GMT+09:00)Osaka,Sapporo,Seoul,Tokyo,Yakutsk</source>
        <translation>(GMT+09:00)Osaka,Sapporo,Seul,Tokyo,Yakutsk</translation>
    </message>
    <message>
        <source>(GMT+09:30)Adelaide,Darwin</source>
        <translation>(GMT+09:30)Adelaide,Darwin</translation>
    </message>
    <message>
        <source>(GMT+10:00)Canberra,Guam,Melbourne,Sydney,Vladivostok</source>
        <translation>(GMT+10:00)Canberra,Guam,Melbourne,Sidney,Vladivostok</translation>
    </message>
    <message>
        <source>(GMT+11:00)Magadan,New Caledonia,Solomon Islands</source>
        <translation>(GMT+11:00)Magadan,Yeni Kaledonya,Solomon Adaları</translation>
    </message>
    <message>
        <source>(GMT+12:00)Oakland,Wellington,Fiji,Marshall Islands</source>
        <translation>(GMT+12:00)Auckland,Wellington,Fiji,Marshall Adaları</translation>
    </message>
    <message>
        <source>(GMT+13:00)Nukualofa,the Samoa Islands</source>
        <translation>(GMT+13:00)Nuku'alofa,Samoa Adaları</translation>
    </message>
    <message>
        <source>(GMT-12:00)on the west,Eniwetok</source>
        <translation>(GMT-12:00)Tarih çizgisi batısı,Eniwetok</translation>
    </message>
    <message>
        <source>(GMT-11:00)Midway Islands,Samoa Islands</source>
        <translation>(GMT-11:00)Midway Adaları,Samoa Adaları</translation>
    </message>
    <message>
        <source>(GMT-10:00) Hawaii</source>
        <translation>(GMT-10:00) Hawaii</translation>
    </message>
    <message>
        <source>(GMT-9:00)Alaska</source>
        <translation>(GMT-9:00)Alaska</translation>
    </message>
    <message>
        <source>(GMT-8:00)Pacific time(USA and Canada),Warner</source>
        <translation>(GMT-8:00)Pasifik saati(ABD ve Kanada)</translation>
    </message>
    <message>
        <source>(GMT-7:00)mountain time(USA and Canada) Arizona</source>
        <translation>(GMT-7:00)Dağ saati(ABD ve Kanada) Arizona</translation>
    </message>
    <message>
        <source>(GMT-6:00)Central time(USA and Canada),Mexico City</source>
        <translation>(GMT-6:00)Merkezi saat(ABD ve Kanada),Meksiko</translation>
    </message>
    <message>
        <source>(GMT-5:00)Eastern time(U.S. and Canada),Bogota</source>
        <translation>(GMT-5:00)Doğu saati(ABD ve Kanada),Bogota</translation>
    </message>
    <message>
        <source>(GMT-4:30)Caracas</source>
        <translation>(GMT-4:30)Karakas</translation>
    </message>
    <message>
        <source>(GMT-4:00)The Atlantic time(Canada),La Paz</source>
        <translation>(GMT-4:00)Atlantik saati(Kanada),La Paz</translation>
    </message>
    <message>
        <source>(GMT-3:30)Newfoundland</source>
        <translation>(GMT-3:30)Newfoundland</translation>
    </message>
    <message>
        <source>(GMT-3:00)Brasilia,Buenos Aires,Georgetown</source>
        <translation>(GMT-3:00)Brasilia,Buenos Aires,Georgetown</translation>
    </message>
    <message>
        <source>(GMT-2:00)In the Atlantic,ascension islands, the island of St.Helena</source>
        <translation>(GMT-2:00)Orta Atlantik,Ascension Adası,Saint Helena Adası</translation>
    </message>
    <message>
        <source>(GMT-1:00)The fast islands,Cape Verde Islands</source>
        <translation>(GMT-1:00)Azor Adaları,Yeşil Burun Adaları</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Ocak</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Şubat</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Mart</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Nisan</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mayıs</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Haziran</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Temmuz</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Ağustos</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Eylül</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Ekim</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Kasım</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Aralık</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Birinci</translation>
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
        <source>fourth</source>
        <translation>Dördüncü</translation>
    </message>
    <message>
        <source>Finally</source>
        <translation>Son</translation>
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
        <source>Delayed</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>İleri</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Please Login Device First!</source>
        <translation>Lütfen önce cihaza giriş yapın!</translation>
    </message>
    <message>
        <source>NVR clock adjustment can not be less than or equal to zero!</source>
        <translation>NVR saat ayarı sıfır veya daha az olamaz!</translation>
    </message>
    <message>
        <source>NVR clock adjustment can not be greater than 60 minutes!</source>
        <translation>NVR saat ayarı 60 dakikadan fazla olamaz!</translation>
    </message>
    <message>
        <source>Time Config Fail!</source>
        <translation>Saat yapılandırması başarısız!</translation>
    </message>
    <message>
        <source>Config Success</source>
        <translation>Yapılandırma başarılı</translation>
    </message>
    <message>
        <source>Config Fail</source>
        <translation>Yapılandırma başarısız</translation>
    </message>
</context>
<context>
    <name>QSysCnfUserSetting</name>
    <message>
        <source>Serial Number</source>
        <translation>Sıra No</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Kullanıcı Adı</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Durum</translation>
    </message>
    <message>
        <source>Usable</source>
        <translation>Kullanılabilir</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Yerel</translation>
    </message>
    <message>
        <source>Remote</source>
        <translation>Uzak</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Etkin</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Devre Dışı</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Please select a user first!</source>
        <translation>Lütfen önce bir kullanıcı seçin!</translation>
    </message>
    <message>
        <source>Please Login Device First!</source>
        <translation>Lütfen önce cihaza giriş yapın!</translation>
    </message>
    <message>
        <source>Delete User Fail</source>
        <translation>Kullanıcı silme başarısız</translation>
    </message>
</context>
</TS>
