<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>GroupName</name>
    <message>
        <source>Default</source>
        <translation>默认分组</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>(GMT-12:00)On the west, Eniwetok</source>
        <translation>(GMT-12:00)日界线西，埃尼威托克岛</translation>
    </message>
    <message>
        <source>(GMT-11:00)Midway Islands, Samoa Islands</source>
        <translation>(GMT-11:00)中途岛，萨摩亚群岛</translation>
    </message>
    <message>
        <source>(GMT-10:00)Hawaii</source>
        <translation>(GMT-10:00)夏威夷</translation>
    </message>
    <message>
        <source>(GMT-09:00)Alaska</source>
        <translation>(GMT-09:00)阿拉斯加</translation>
    </message>
    <message>
        <source>(GMT-08:00)Pacific time (USA and Canada), Warner</source>
        <translation>(GMT-08:00)太平洋时间（美国和加拿大）</translation>
    </message>
    <message>
        <source>(GMT-07:00)mountain time (USA and Canada), Arizona</source>
        <translation>(GMT-07:00)山地时间（美国和加拿大），亚利桑那</translation>
    </message>
    <message>
        <source>(GMT-06:00)Central time (USA and Canada), Mexico City</source>
        <translation>(GMT-06:00)中部时间（美国和加拿大），墨西哥城</translation>
    </message>
    <message>
        <source>(GMT-05:00)Eastern time (U.S. and Canada), Bogota</source>
        <translation>(GMT-05:00)东部时间（美国和加拿大），波哥大</translation>
    </message>
    <message>
        <source>(GMT-04:30)Caracas</source>
        <translation>(GMT-04:30)加拉加斯</translation>
    </message>
    <message>
        <source>(GMT-04:00)The Atlantic time (Canada), La Paz</source>
        <translation>(GMT-04:00)大西洋时间（加拿大），拉巴斯</translation>
    </message>
    <message>
        <source>(GMT-03:30)Newfoundland</source>
        <translation>(GMT-03:30)纽芬兰</translation>
    </message>
    <message>
        <source>(GMT-03:00)Brasilia, Buenos Aires, Georgetown</source>
        <translation>(GMT-03:00)巴西利亚，布宜诺斯艾利斯，乔治敦</translation>
    </message>
    <message>
        <source>(GMT-02:00)In the Atlantic, ascension islands, the island of St. Helena</source>
        <translation>(GMT-02:00)中大西洋，阿森松岛，圣赫勒拿岛</translation>
    </message>
    <message>
        <source>(GMT-01:00)The fast islands, Cape Verde Islands</source>
        <translation>(GMT-01:00)亚速尔群岛，佛得角群岛</translation>
    </message>
    <message>
        <source>(GMT)Dublin, London, Lisbon, Casablanca</source>
        <translation>(GMT)都柏林，伦敦，里斯本，卡萨布兰卡</translation>
    </message>
    <message>
        <source>(GMT+01:00)Amsterdam, Berlin, Madrid, Paris, Rome</source>
        <translation>(GMT+01:00)阿姆斯特丹，柏林，马德里，巴黎，罗马</translation>
    </message>
    <message>
        <source>(GMT+02:00)Athens, Jerusalem, Cairo, South Africa, Warsaw</source>
        <translation>(GMT+02:00)雅典，耶路撒冷，开罗，南非，华沙</translation>
    </message>
    <message>
        <source>(GMT+03:00)Baghdad, Kuwait, Riyadh, Moscow</source>
        <translation>(GMT+03:00)巴格达，科威特，利雅得，莫斯科</translation>
    </message>
    <message>
        <source>(GMT+03:30)Tehran</source>
        <translation>(GMT+03:30)德黑兰</translation>
    </message>
    <message>
        <source>(GMT+04:00)Caucasian standard time, Abu Dhabi, Baku</source>
        <translation>(GMT+04:00)高加索标准时间，阿布扎比，巴库</translation>
    </message>
    <message>
        <source>(GMT+04:30)Kabul</source>
        <translation>(GMT+04:30)喀布尔</translation>
    </message>
    <message>
        <source>(GMT+05:00)in Fort Ye Catherine, Islamabad, Karachi</source>
        <translation>(GMT+05:00)叶卡捷琳堡，伊斯兰堡，卡拉奇</translation>
    </message>
    <message>
        <source>(GMT+05:30)Mumbai, Calcutta, Madras, New Delhi</source>
        <translation>(GMT+05:30)孟买，加尔各答，马德拉斯，新德里</translation>
    </message>
    <message>
        <source>(GMT+05:45)Kathmandu</source>
        <translation>(GMT+05:45)加德满都</translation>
    </message>
    <message>
        <source>(GMT+06:00)Almaty, Colombo, Dhaka, Novosibirsk</source>
        <translation>(GMT+06:00)阿拉木图，科伦坡，达卡，新西伯利亚</translation>
    </message>
    <message>
        <source>(GMT+06:30)Yangon</source>
        <translation>(GMT+06:30)仰光</translation>
    </message>
    <message>
        <source>(GMT+07:00)Bangkok, Hanoi, Jakarta</source>
        <translation>(GMT+07:00)曼谷，河内，雅加达</translation>
    </message>
    <message>
        <source>(GMT+08:00)Beijing, Kuala Lumpur, Singapore</source>
        <translation>(GMT+08:00)北京，吉隆坡，新加坡</translation>
    </message>
    <message>
        <source>(GMT+09:00)Osaka, Sapporo, Seoul, Tokyo, Yakutsk</source>
        <translation>(GMT+09:00)大阪，札幌，首尔，东京，雅库茨克</translation>
    </message>
    <message>
        <source>(GMT+09:30)Adelaide, Darwin</source>
        <translation>(GMT+09:30)阿德莱德，达尔文</translation>
    </message>
    <message>
        <source>(GMT+10:00)Canberra, Guam, Melbourne, Sydney, Vladivostok</source>
        <translation>(GMT+10:00)堪培拉，关岛，墨尔本，悉尼，符拉迪沃斯托克</translation>
    </message>
    <message>
        <source>(GMT+11:00)Magadan, New Caledonia, Solomon Islands</source>
        <translation>(GMT+11:00)马加丹，新喀里多尼亚，所罗门群岛</translation>
    </message>
    <message>
        <source>(GMT+12:00)Oakland, Wellington, Fiji, Marshall Islands</source>
        <translation>(GMT+12:00)奥克兰，惠灵顿，斐济，马绍尔群岛</translation>
    </message>
    <message>
        <source>(GMT+13:00)Nukualofa, the Samoa Islands</source>
        <translation>(GMT+13:00)努库阿洛法，萨摩亚群岛</translation>
    </message>
</context>
<context>
    <name>StoreResult</name>
    <message>
        <source>The database is in use by another program. Close that program or wait until it is done, then try again.</source>
        <translation>数据库正被另一个程序使用。请关闭该程序或等待其完成，然后重试。</translation>
    </message>
    <message>
        <source>The database holds more rows than the client can take.</source>
        <translation>数据库中的记录多于客户端能够容纳的数量。</translation>
    </message>
    <message>
        <source>The database gave an error (%1).</source>
        <translation>数据库返回错误（%1）。</translation>
    </message>
</context>
</TS>
