#!/usr/bin/env python3
"""Fills korvane_<lang>.ts from a lupdate output and the tables below.

Refresh the sources with:
  lupdate -I . -no-obsolete shell forms devmgmt -ts /tmp/korvane_src.ts
  python3 translations/fill.py /tmp/korvane_src.ts
"""
import sys
import xml.etree.ElementTree as ET

ZH = {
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


# Device management (devmgmt/ and its forms).
DEVMGMT = {
    "Searched device": ("搜索到的设备", "Bulunan cihazlar"),
    "Added device": ("已添加的设备", "Eklenen cihazlar"),
    "Add Device": ("添加设备", "Cihaz Ekle"),
    "Start SearchDev": ("开始搜索", "Aramayı Başlat"),
    "Stop SearchDev": ("停止搜索", "Aramayı Durdur"),
    "Modify IP": ("修改IP", "IP Değiştir"),
    "Batch Modify": ("批量修改", "Toplu Değiştir"),
    "Open Full Netcom": ("开启全网通", "Tam Ağ İletişimini Aç"),
    "Close Full Netcom": ("关闭全网通", "Tam Ağ İletişimini Kapat"),
    "Restore Factory": ("恢复出厂设置", "Fabrika Ayarlarına Dön"),
    "Manual Device": ("手动添加", "Elle Ekle"),
    "Delete": ("删除", "Sil"),
    "Edit": ("编辑", "Düzenle"),
    "Batch Upgrades": ("批量升级", "Toplu Güncelleme"),
    "Upload Configuration": ("上传配置", "Yapılandırma Yükle"),
    "IP": ("IP", "IP"),
    "Device Type": ("设备类型", "Cihaz Türü"),
    "Device SN": ("设备序列号", "Cihaz Seri No"),
    "Cloud ID": ("云ID", "Bulut Kimliği"),
    "Full Netcom": ("全网通", "Tam Ağ İletişimi"),
    "Channel Name": ("通道名称", "Kanal Adı"),
    "File System Version": ("文件系统版本", "Dosya Sistemi Sürümü"),
    "Device Names": ("设备名称", "Cihaz Adları"),
    "Connect State": ("连接状态", "Bağlantı Durumu"),
    "Open": ("开启", "Açık"),
    "Close": ("关闭", "Kapalı"),
    "Not Support": ("不支持", "Desteklenmiyor"),
    "connection succeed": ("连接成功", "bağlantı başarılı"),
    "Connection failed": ("连接失败", "Bağlantı başarısız"),
    "user or password error": ("用户名或密码错误", "kullanıcı adı veya parola hatalı"),
    "Hint": ("提示", "İpucu"),
    "The maximum number of device management has been reached": ("已达到设备管理的最大数量", "Yönetilebilecek en fazla cihaz sayısına ulaşıldı"),
    "The device has been added": ("该设备已添加", "Bu cihaz zaten eklendi"),
    "The device has been added!": ("该设备已添加！", "Bu cihaz zaten eklendi!"),
    "Only %1 devices can be , the maximum device allows 256 devices": ("只能再添加%1台设备，最多允许256台设备", "Yalnızca %1 cihaz eklenebilir, en fazla 256 cihaz olabilir"),
    "Add device failure": ("添加设备失败", "Cihaz eklenemedi"),
    "Add device success": ("添加设备成功", "Cihaz eklendi"),
    "These devices could not be added: %1": ("以下设备未能添加：%1", "Şu cihazlar eklenemedi: %1"),
    "These devices could not be deleted: %1": ("以下设备未能删除：%1", "Şu cihazlar silinemedi: %1"),
    "These devices did not take the new address: %1": ("以下设备未接受新地址：%1", "Şu cihazlar yeni adresi almadı: %1"),
    "The device information is too long: %1": ("设备信息过长：%1", "Cihaz bilgisi çok uzun: %1"),
    "Restore success": ("恢复成功", "Geri yükleme başarılı"),
    "Please input user name:": ("请输入用户名：", "Lütfen kullanıcı adını girin:"),
    "Please input user password:": ("请输入用户密码：", "Lütfen kullanıcı parolasını girin:"),
    "The added user information is incomplete, please confirm": ("添加的用户信息不完整，请确认", "Eklenen kullanıcı bilgisi eksik, lütfen kontrol edin"),
    "Device name": ("设备名称", "Cihaz adı"),
    "Group": ("分组", "Grup"),
    "User Name": ("用户名", "Kullanıcı Adı"),
    "Password": ("密码", "Parola"),
    "Default": ("默认分组", "Varsayılan"),
    "IPC": ("网络摄像机", "IP Kamera"),
    "NVR": ("网络录像机", "NVR"),
    "Edit Device": ("编辑设备", "Cihazı Düzenle"),
    "Video Port": ("视频端口", "Video Bağlantı Noktası"),
    "Input is not legal": ("输入不合法", "Girdi geçersiz"),
    "The Device information is incomplete, please confirm": ("设备信息不完整，请确认", "Cihaz bilgisi eksik, lütfen kontrol edin"),
    "The Device information is too long, please confirm": ("设备信息过长，请确认", "Cihaz bilgisi çok uzun, lütfen kontrol edin"),
    "Save failed, the device was not changed": ("保存失败，设备未修改", "Kaydedilemedi, cihaz değiştirilmedi"),
    "Modify IPAddress": ("修改IP地址", "IP Adresini Değiştir"),
    "Modify IP-": ("修改IP-", "IP Değiştir-"),
    "IPAddress": ("IP地址", "IP Adresi"),
    "Subnet Mask": ("子网掩码", "Alt Ağ Maskesi"),
    "Gateway": ("网关", "Ağ Geçidi"),
    "DNS1": ("DNS1", "DNS1"),
    "DNS2": ("DNS2", "DNS2"),
    "The IP address can not be empty": ("IP地址不能为空", "IP adresi boş olamaz"),
    "The Subnet mask can not be empty": ("子网掩码不能为空", "Alt ağ maskesi boş olamaz"),
    "The Gateway can not be empty": ("网关不能为空", "Ağ geçidi boş olamaz"),
    "The DNS1 can not be empty": ("DNS1不能为空", "DNS1 boş olamaz"),
    "The DNS2 can not be empty": ("DNS2不能为空", "DNS2 boş olamaz"),
    "The IP address can not be null": ("IP地址不能为空", "IP adresi boş olamaz"),
    "The Subnet mask can not be null": ("子网掩码不能为空", "Alt ağ maskesi boş olamaz"),
    "The Gateway can not be null": ("网关不能为空", "Ağ geçidi boş olamaz"),
    "The IP address is the same as the gateway": ("IP地址与网关相同", "IP adresi ağ geçidiyle aynı"),
    "The input IP address has been assigned to the device": ("输入的IP地址已分配给设备", "Girilen IP adresi bir cihaza atanmış"),
    "The Subnet mask is invalid": ("子网掩码无效", "Alt ağ maskesi geçersiz"),
    "IP and Subnet mask is inconsistent,now use old settings!": ("IP与子网掩码不一致，现在使用原设置！", "IP ile alt ağ maskesi uyumsuz, eski ayarlar kullanılıyor!"),
    "IP address is invalid": ("IP地址无效", "IP adresi geçersiz"),
    "Modifying network parameter failure": ("修改网络参数失败", "Ağ ayarları değiştirilemedi"),
    "Batch Modify IP": ("批量修改IP", "Toplu IP Değiştir"),
    "Start IP": ("起始IP", "Başlangıç IP"),
    "At most %1 devices can be modified at once": ("一次最多修改%1台设备", "Bir seferde en fazla %1 cihaz değiştirilebilir"),
    "Modifying device's IP": ("正在修改设备IP", "Cihaz IP'si değiştiriliyor"),
    "Total": ("总数", "Toplam"),
    "Finish": ("完成", "Biten"),
    "Searching devices, please wait.....": ("正在搜索设备，请稍候.....", "Cihazlar aranıyor, lütfen bekleyin....."),
    "There are different network segment of devices, modify these device's IP?": ("存在不同网段的设备，是否修改这些设备的IP？", "Farklı ağ kesiminde cihazlar var, IP adresleri değiştirilsin mi?"),
    "Batch Operation": ("批量操作", "Toplu İşlem"),
    "Device Upgrade": ("设备升级", "Cihaz Güncelleme"),
    "Upgrade File": ("升级文件", "Güncelleme Dosyası"),
    "Browse": ("浏览", "Gözat"),
    "File Upgrade": ("文件升级", "Dosyayla Güncelle"),
    "Upgrade Catalog": ("升级目录", "Güncelleme Klasörü"),
    "Batch Upgrade": ("批量升级", "Toplu Güncelle"),
    "File Upload And Download": ("文件上传和下载", "Dosya Yükleme ve İndirme"),
    "Uplode File": ("上传文件", "Yüklenecek Dosya"),
    "Upload": ("上传", "Yükle"),
    "Downlode File": ("下载目录", "İndirme Klasörü"),
    "Download": ("下载", "İndir"),
    "The upgrade takes about 3 minutes.Do not power off during the process.After loading is successful": ("升级大约需要3分钟，期间请勿断电。加载成功后", "Güncelleme yaklaşık 3 dakika sürer. Bu sırada gücü kesmeyin. Yükleme başarılı olunca"),
    "check whether the device version is updated": ("请检查设备版本是否已更新", "cihaz sürümünün güncellenip güncellenmediğini kontrol edin"),
    "File(*.bin);;File(*.gz);;All Files(*.*)": ("文件(*.bin);;文件(*.gz);;所有文件(*.*)", "Dosya(*.bin);;Dosya(*.gz);;Tüm Dosyalar(*.*)"),
    "File(*.xml)": ("文件(*.xml)", "Dosya(*.xml)"),
    "Disable selection of hard disk root directory": ("禁止选择硬盘根目录", "Diskin kök klasörü seçilemez"),
    "This directory does not upgrade firmware, please confirm": ("该目录下没有升级固件，请确认", "Bu klasörde güncelleme dosyası yok, lütfen kontrol edin"),
    "Please select file to be upgraded!": ("请选择升级文件！", "Lütfen güncelleme dosyasını seçin!"),
    "Please select the config file!": ("请选择配置文件！", "Lütfen yapılandırma dosyasını seçin!"),
    "Please select save path!": ("请选择保存路径！", "Lütfen kayıt yolunu seçin!"),
    "Please select the device for this operation": ("请选择要操作的设备", "Lütfen bu işlem için cihaz seçin"),
    "The file path is too long": ("文件路径过长", "Dosya yolu çok uzun"),
    "Upgrading...": ("升级中...", "Güncelleniyor..."),
    "Config file upload...": ("配置文件上传中...", "Yapılandırma dosyası yükleniyor..."),
    "Config file download...": ("配置文件下载中...", "Yapılandırma dosyası indiriliyor..."),
    "Upgrade file match failed, Stop upgrad": ("升级文件匹配失败，停止升级", "Güncelleme dosyası eşleşmedi, güncelleme durduruldu"),
    "Firmware Uploading...": ("固件上传中...", "Yazılım yükleniyor..."),
    "Firmware Uploading": ("固件上传中", "Yazılım yükleniyor"),
    "Upload failed": ("上传失败", "Yükleme başarısız"),
    "Upload failed!": ("上传失败！", "Yükleme başarısız!"),
    "Failure to match firmware files with devices": ("固件文件与设备匹配失败", "Yazılım dosyaları cihazlarla eşleşmedi"),
    "NVR does not support batch upgrades": ("NVR不支持批量升级", "NVR toplu güncellemeyi desteklemez"),
    "Upload config file failed": ("上传配置文件失败", "Yapılandırma dosyası yüklenemedi"),
    "Download config file failed": ("下载配置文件失败", "Yapılandırma dosyası indirilemedi"),
    "Checking file": ("正在校验文件", "Dosya denetleniyor"),
    "Checking file timeout, upgrade failed": ("校验文件超时，升级失败", "Dosya denetimi zaman aşımına uğradı, güncelleme başarısız"),
    "Upload finish": ("上传完成", "Yükleme bitti"),
    "Download finish": ("下载完成", "İndirme bitti"),
    "Download failed": ("下载失败", "İndirme başarısız"),
    "Config file upload success": ("配置文件上传成功", "Yapılandırma dosyası yüklendi"),
    "Config file upload failed": ("配置文件上传失败", "Yapılandırma dosyası yüklenemedi"),
    "Rebooting devices......": ("设备重启中......", "Cihazlar yeniden başlatılıyor......"),
    "The file can not upgrade": ("该文件无法升级", "Bu dosya ile güncellenemez"),
}
for _source, (_zh, _tr) in DEVMGMT.items():
    ZH[_source] = _zh
    TR[_source] = _tr

def existing(path):
    """The finished translations already in a .ts file, by (context, source)."""
    kept = {}
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError):
        return kept
    for context in root.iter("context"):
        name = context.find("name").text
        for message in context.iter("message"):
            tr = message.find("translation")
            if tr is not None and tr.text and tr.get("type") != "unfinished":
                kept[(name, message.find("source").text or "")] = tr.text
    return kept

def fill(src, lang, table, out):
    kept = existing(out)  # translations made in the .ts itself survive a refresh
    tree = ET.parse(src)
    root = tree.getroot()
    root.set("language", lang)
    for context in root.iter("context"):
        name = context.find("name").text
        for message in context.iter("message"):
            source = message.find("source").text or ""
            tr = message.find("translation")
            if source in table:
                tr.text = table[source]
                tr.attrib.pop("type", None)
            elif (name, source) in kept:
                tr.text = kept[(name, source)]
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
