<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>GroupName</name>
    <message>
        <source>Default</source>
        <translation>Varsayılan</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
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
        <translation>(GMT-02:00)Orta Atlantik, Ascension Adası, Saint Helena Adası</translation>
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
    <name>StoreResult</name>
    <message>
        <source>The database is in use by another program. Close that program or wait until it is done, then try again.</source>
        <translation>Veritabanı başka bir program tarafından kullanılıyor. O programı kapatın veya işini bitirmesini bekleyin, sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>The database holds more rows than the client can take.</source>
        <translation>Veritabanı, istemcinin alabileceğinden daha fazla kayıt içeriyor.</translation>
    </message>
    <message>
        <source>The database gave an error (%1).</source>
        <translation>Veritabanı bir hata verdi (%1).</translation>
    </message>
</context>
</TS>
