#!/usr/bin/env python3
"""Fills korvane_<lang>.ts from a lupdate output and the tables below.

Refresh the sources with:
  lupdate -I . -no-obsolete shell forms -ts /tmp/korvane_src.ts
  python3 translations/fill.py /tmp/korvane_src.ts
"""
import sys
import xml.etree.ElementTree as ET

ZH = {
    "The database %1 is read-only: changes will not be kept": "数据库 %1 为只读：更改将不会被保存",
    "The database %1 cannot be opened: %2": "无法打开数据库 %1：%2",
    "The database %1 cannot be read: the database key (Security/DatabaseKey) is wrong or the file is damaged": "无法读取数据库 %1：数据库密钥（Security/DatabaseKey）错误或文件已损坏",
    "The database %1 is damaged (cut short or overwritten) and cannot be read": "数据库 %1 已损坏（被截断或被覆盖），无法读取",
    "Hint": "提示",
    "About": "关于", "Boot Automatic": "开机自动启动", "Cancel": "取消", "Change user": "切换用户",
    "Error": "错误", "Configuration failure": "配置失败",
    "Control panel": "控制面板", "Device Manage": "设备管理", "Device Video Playback": "设备录像回放",
    "Local Video Playback": "本地录像回放", "Lock screen": "锁屏", "Main View": "主预览",
    "OK": "确定", "Please enter a password": "请输入密码", "Record Schedule": "录像计划",
    "Sys.Setting": "系统设置", "Version:": "版本：", "Picture": "图片", "Split": "分隔", "Text": "文本",
    "(GMT-12:00)On the west, Eniwetok": "(GMT-12:00)日界线西，埃尼威托克岛",
    "(GMT-11:00)Midway Islands, Samoa Islands": "(GMT-11:00)中途岛，萨摩亚群岛",
    "(GMT-10:00)Hawaii": "(GMT-10:00)夏威夷",
    "(GMT-09:00)Alaska": "(GMT-09:00)阿拉斯加",
    "(GMT-08:00)Pacific time (USA and Canada), Warner": "(GMT-08:00)太平洋时间（美国和加拿大）",
    "(GMT-07:00)mountain time (USA and Canada), Arizona": "(GMT-07:00)山地时间（美国和加拿大），亚利桑那",
    "(GMT-06:00)Central time (USA and Canada), Mexico City": "(GMT-06:00)中部时间（美国和加拿大），墨西哥城",
    "(GMT-05:00)Eastern time (U.S. and Canada), Bogota": "(GMT-05:00)东部时间（美国和加拿大），波哥大",
    "(GMT-04:30)Caracas": "(GMT-04:30)加拉加斯",
    "(GMT-04:00)The Atlantic time (Canada), La Paz": "(GMT-04:00)大西洋时间（加拿大），拉巴斯",
    "(GMT-03:30)Newfoundland": "(GMT-03:30)纽芬兰",
    "(GMT-03:00)Brasilia, Buenos Aires, Georgetown": "(GMT-03:00)巴西利亚，布宜诺斯艾利斯，乔治敦",
    "(GMT-02:00)In the Atlantic, ascension islands, the island of St. Helena": "(GMT-02:00)中大西洋，阿森松岛，圣赫勒拿岛",
    "(GMT-01:00)The fast islands, Cape Verde Islands": "(GMT-01:00)亚速尔群岛，佛得角群岛",
    "(GMT)Dublin, London, Lisbon, Casablanca": "(GMT)都柏林，伦敦，里斯本，卡萨布兰卡",
    "(GMT+01:00)Amsterdam, Berlin, Madrid, Paris, Rome": "(GMT+01:00)阿姆斯特丹，柏林，马德里，巴黎，罗马",
    "(GMT+02:00)Athens, Jerusalem, Cairo, South Africa, Warsaw": "(GMT+02:00)雅典，耶路撒冷，开罗，南非，华沙",
    "(GMT+03:00)Baghdad, Kuwait, Riyadh, Moscow": "(GMT+03:00)巴格达，科威特，利雅得，莫斯科",
    "(GMT+03:30)Tehran": "(GMT+03:30)德黑兰",
    "(GMT+04:00)Caucasian standard time, Abu Dhabi, Baku": "(GMT+04:00)高加索标准时间，阿布扎比，巴库",
    "(GMT+04:30)Kabul": "(GMT+04:30)喀布尔",
    "(GMT+05:00)in Fort Ye Catherine, Islamabad, Karachi": "(GMT+05:00)叶卡捷琳堡，伊斯兰堡，卡拉奇",
    "(GMT+05:30)Mumbai, Calcutta, Madras, New Delhi": "(GMT+05:30)孟买，加尔各答，马德拉斯，新德里",
    "(GMT+05:45)Kathmandu": "(GMT+05:45)加德满都",
    "(GMT+06:00)Almaty, Colombo, Dhaka, Novosibirsk": "(GMT+06:00)阿拉木图，科伦坡，达卡，新西伯利亚",
    "(GMT+06:30)Yangon": "(GMT+06:30)仰光",
    "(GMT+07:00)Bangkok, Hanoi, Jakarta": "(GMT+07:00)曼谷，河内，雅加达",
    "(GMT+08:00)Beijing, Kuala Lumpur, Singapore": "(GMT+08:00)北京，吉隆坡，新加坡",
    "(GMT+09:00)Osaka, Sapporo, Seoul, Tokyo, Yakutsk": "(GMT+09:00)大阪，札幌，首尔，东京，雅库茨克",
    "(GMT+09:30)Adelaide, Darwin": "(GMT+09:30)阿德莱德，达尔文",
    "(GMT+10:00)Canberra, Guam, Melbourne, Sydney, Vladivostok": "(GMT+10:00)堪培拉，关岛，墨尔本，悉尼，符拉迪沃斯托克",
    "(GMT+11:00)Magadan, New Caledonia, Solomon Islands": "(GMT+11:00)马加丹，新喀里多尼亚，所罗门群岛",
    "(GMT+12:00)Oakland, Wellington, Fiji, Marshall Islands": "(GMT+12:00)奥克兰，惠灵顿，斐济，马绍尔群岛",
    "(GMT+13:00)Nukualofa, the Samoa Islands": "(GMT+13:00)努库阿洛法，萨摩亚群岛",
}

TR = {
    "The database %1 is read-only: changes will not be kept": "%1 veritabanı salt okunur: değişiklikler kaydedilmeyecek",
    "The database %1 cannot be opened: %2": "%1 veritabanı açılamıyor: %2",
    "The database %1 cannot be read: the database key (Security/DatabaseKey) is wrong or the file is damaged": "%1 veritabanı okunamıyor: veritabanı anahtarı (Security/DatabaseKey) yanlış veya dosya bozuk",
    "The database %1 is damaged (cut short or overwritten) and cannot be read": "%1 veritabanı bozuk (kesilmiş veya üzerine yazılmış) ve okunamıyor",
    "Hint": "İpucu",
    "About": "Hakkında", "Boot Automatic": "Otomatik Başlat", "Cancel": "İptal", "Change user": "Kullanıcı değiştir",
    "Error": "Hata", "Configuration failure": "Yapılandırma başarısız",
    "Control panel": "Kontrol paneli", "Device Manage": "Cihaz Yönetimi", "Device Video Playback": "Cihaz Kayıt İzleme",
    "Local Video Playback": "Yerel Kayıt İzleme", "Lock screen": "Ekranı kilitle", "Main View": "Ana Görünüm",
    "OK": "Tamam", "Please enter a password": "Lütfen bir parola girin", "Record Schedule": "Kayıt Planı",
    "Sys.Setting": "Sistem Ayarı", "Version:": "Sürüm:", "Picture": "Resim", "Split": "Ayraç", "Text": "Metin",
    "(GMT-12:00)On the west, Eniwetok": "(GMT-12:00)Uluslararası Tarih Çizgisi Batısı, Eniwetok",
    "(GMT-11:00)Midway Islands, Samoa Islands": "(GMT-11:00)Midway Adaları, Samoa Adaları",
    "(GMT-10:00)Hawaii": "(GMT-10:00)Hawaii",
    "(GMT-09:00)Alaska": "(GMT-09:00)Alaska",
    "(GMT-08:00)Pacific time (USA and Canada), Warner": "(GMT-08:00)Pasifik saati (ABD ve Kanada)",
    "(GMT-07:00)mountain time (USA and Canada), Arizona": "(GMT-07:00)Dağ saati (ABD ve Kanada), Arizona",
    "(GMT-06:00)Central time (USA and Canada), Mexico City": "(GMT-06:00)Merkezi saat (ABD ve Kanada), Meksiko",
    "(GMT-05:00)Eastern time (U.S. and Canada), Bogota": "(GMT-05:00)Doğu saati (ABD ve Kanada), Bogota",
    "(GMT-04:30)Caracas": "(GMT-04:30)Karakas",
    "(GMT-04:00)The Atlantic time (Canada), La Paz": "(GMT-04:00)Atlantik saati (Kanada), La Paz",
    "(GMT-03:30)Newfoundland": "(GMT-03:30)Newfoundland",
    "(GMT-03:00)Brasilia, Buenos Aires, Georgetown": "(GMT-03:00)Brasilia, Buenos Aires, Georgetown",
    "(GMT-02:00)In the Atlantic, ascension islands, the island of St. Helena": "(GMT-02:00)Orta Atlantik, Ascension Adası, Saint Helena Adası",
    "(GMT-01:00)The fast islands, Cape Verde Islands": "(GMT-01:00)Azor Adaları, Yeşil Burun Adaları",
    "(GMT)Dublin, London, Lisbon, Casablanca": "(GMT)Dublin, Londra, Lizbon, Kazablanka",
    "(GMT+01:00)Amsterdam, Berlin, Madrid, Paris, Rome": "(GMT+01:00)Amsterdam, Berlin, Madrid, Paris, Roma",
    "(GMT+02:00)Athens, Jerusalem, Cairo, South Africa, Warsaw": "(GMT+02:00)Atina, Kudüs, Kahire, Güney Afrika, Varşova",
    "(GMT+03:00)Baghdad, Kuwait, Riyadh, Moscow": "(GMT+03:00)Bağdat, Kuveyt, Riyad, Moskova",
    "(GMT+03:30)Tehran": "(GMT+03:30)Tahran",
    "(GMT+04:00)Caucasian standard time, Abu Dhabi, Baku": "(GMT+04:00)Kafkasya standart saati, Abu Dabi, Bakü",
    "(GMT+04:30)Kabul": "(GMT+04:30)Kabil",
    "(GMT+05:00)in Fort Ye Catherine, Islamabad, Karachi": "(GMT+05:00)Yekaterinburg, İslamabad, Karaçi",
    "(GMT+05:30)Mumbai, Calcutta, Madras, New Delhi": "(GMT+05:30)Mumbai, Kalküta, Madras, Yeni Delhi",
    "(GMT+05:45)Kathmandu": "(GMT+05:45)Katmandu",
    "(GMT+06:00)Almaty, Colombo, Dhaka, Novosibirsk": "(GMT+06:00)Almatı, Kolombo, Dakka, Novosibirsk",
    "(GMT+06:30)Yangon": "(GMT+06:30)Yangon",
    "(GMT+07:00)Bangkok, Hanoi, Jakarta": "(GMT+07:00)Bangkok, Hanoi, Cakarta",
    "(GMT+08:00)Beijing, Kuala Lumpur, Singapore": "(GMT+08:00)Pekin, Kuala Lumpur, Singapur",
    "(GMT+09:00)Osaka, Sapporo, Seoul, Tokyo, Yakutsk": "(GMT+09:00)Osaka, Sapporo, Seul, Tokyo, Yakutsk",
    "(GMT+09:30)Adelaide, Darwin": "(GMT+09:30)Adelaide, Darwin",
    "(GMT+10:00)Canberra, Guam, Melbourne, Sydney, Vladivostok": "(GMT+10:00)Canberra, Guam, Melbourne, Sidney, Vladivostok",
    "(GMT+11:00)Magadan, New Caledonia, Solomon Islands": "(GMT+11:00)Magadan, Yeni Kaledonya, Solomon Adaları",
    "(GMT+12:00)Oakland, Wellington, Fiji, Marshall Islands": "(GMT+12:00)Auckland, Wellington, Fiji, Marshall Adaları",
    "(GMT+13:00)Nukualofa, the Samoa Islands": "(GMT+13:00)Nuku'alofa, Samoa Adaları",
}

def fill(src, lang, table, out):
    tree = ET.parse(src)
    root = tree.getroot()
    root.set("language", lang)
    for message in root.iter("message"):
        source = message.find("source").text or ""
        tr = message.find("translation")
        if source in table:
            tr.text = table[source]
            tr.attrib.pop("type", None)
        else:
            tr.text = None
            tr.set("type", "unfinished")
        for loc in message.findall("location"):
            message.remove(loc)
    tree.write(out, encoding="utf-8", xml_declaration=True)

src = sys.argv[1]
here = __file__.rsplit("/", 1)[0]
fill(src, "zh_CN", ZH, here + "/korvane_zh.ts")
fill(src, "tr_TR", TR, here + "/korvane_turkey.ts")
