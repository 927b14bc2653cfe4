/*
 * Edits a camera's WiFi settings (switch, network name, radio mode, region, rate, encryption,
 * fixed or DHCP address and ping watchdog) held in the cached WifiConfigBlock of the
 * RemoteConfigData singleton, and lists the networks the camera finds. onRefreshUI and onReloadUI
 * fill the form from that cache. The combo handlers and applyMethodRule keep the dependent
 * controls enabled and the cipher and authentication lists matched to the chosen method. A search
 * sends CMD_CTRL_WIFI_SEARCH and starts a single-shot timer whose running state is the only
 * in-flight flag; takeReply parses the answer into m_wifiApList and the table, and a table click
 * copies a network into the form. Saving starts from the cached fields, overlays the checked form
 * values and hands the text for CMD_SET_WIFI_CONFIG to sendSave.
 */
#include "remotecfg/NW_WiFi_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/DeviceConfigCmd.h"
#include "devconfig/NetworkAccessSetTexts.h"
#include "devconfig/RemoteConfigData.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/NW_Ethernet_Widget.h"
#include "remotecfg/RemoteConfigOptions.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <climits>

namespace {

// Device vocabulary (modes, regions, rates, ciphers, authentication): shown
// and sent as the camera spells it, so not translated.
QString deviceWord(const char *text)
{
    // Latin-1 keeps each byte as one character, so these fixed ASCII words come through as
    // written.
    return QString::fromLatin1(text);
}

// The integer at the start of a text: blanks, an optional sign, digits; 0
// when there are none (saturated, never overflowing).
long long decimalOf(const std::string &text)
{
    // Skips leading spaces and tabs only; any other leading character ends the parse with 0.
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    // A lone sign with no digits after it still yields 0, since value stays 0 and -0 is 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // The clamp keeps the running value at or below INT_MAX, so value * 10 never overflows long
    // long: " -42x" gives -42, "99999999999" gives 2147483647, and "" or "abc" give 0.
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
    return negative ? -value : value;
}

QString fromCache(const std::string &field)
{
    return QString::fromStdString(field);
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// A combo's current text as sent, or the device's value when it has none.
std::string textOr(const QComboBox *combo, const std::string &cached)
{
    const QString text = combo->currentText();
    // An empty current text (no item selected, or an empty list) falls back to the cached field as
    // RemoteConfigData::deviceBytes returns it, so the save never sends an empty value for these
    // combos.
    return text.isEmpty() ? RemoteConfigData::deviceBytes(cached) : utf8(text);
}

// Selects the item of that text (no change when none has it).
void selectText(QComboBox *combo, const QString &text)
{
    // findText matches the whole text exactly; on no match the combo keeps its current item, so a
    // cached value outside the list leaves the previous choice showing.
    const int index = combo->findText(text);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// Authentication modes compare without case and dashes ("WPA2-PSK" is
// "WPA2PSK").
void selectAuth(QComboBox *combo, const std::string &mode)
{
    // Both sides are upper-cased and stripped of dashes, so the cached "wpa2-psk" selects the item
    // "WPA2PSK"; with no match the current item stays.
    QString wanted = QString::fromStdString(mode).toUpper();
    wanted.remove(QLatin1Char('-'));
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).toUpper().remove(QLatin1Char('-')) == wanted)
            return combo->setCurrentIndex(i);
}

// The three values of the encryption variant in use.
enum Method { NoEncryption = 0, Wpa = 1, Wep = 2 };

// Only an enable field of exactly "0" means no encryption; otherwise "wep" in any case means Wep,
// and anything else, empty included, counts as Wpa.
Method methodOf(const WifiConfigBlock &w)
{
    if (w.m_Enable_wc_we == "0")
        return NoEncryption;
    return QString::fromStdString(w.m_EncryptType_wc_we).toUpper() == QLatin1String("WEP") ? Wep
                                                                                           : Wpa;
}

// Column order matches the header labels set in initUI and the order of the items appended in
// onRefreshUI.
enum Column { SsidColumn, QualityColumn, EncryptColumn, SignalColumn };
// Stored on the SSID item so a row can find its m_wifiApList entry after the model has been
// sorted.
constexpr int kListIndexRole = Qt::UserRole + 1;

} // namespace

// The whole form is built here, so every widget pointer is set before any slot can run.
NW_WiFi_Widget::NW_WiFi_Widget(QWidget *parent)
    : NW_AccessPage(parent)
{
    initUI();
}

// The configuration command whose cached block this page shows and edits.
int NW_WiFi_Widget::blockCommand() const
{
    return CMD_WIFI_CONFIG;
}

// Compares the byte count of the key: "abcde" (5) and a 26-character key pass, while 6 or 0 bytes
// fail, and the save then stops with the message listing these lengths.
bool NW_WiFi_Widget::validWepKeyLength(int bytes)
{
    for (int allowed : {5, 13, 16, 10, 26, 32})
        if (bytes == allowed)
            return true;
    return false;
}

void NW_WiFi_Widget::initUI()
{
    // One 740 by 330 group box holds all the captioned controls laid out below.
    ConfigGroup group = makeConfigGroup(this, tr("WiFi Setup"), 740, 330);
    QGroupBox *box = group.box;
    // Each combo gets an object name and a fixed 180-pixel width; the items are added with
    // deviceWord, so they are not translated.
    auto combo = [box](const char *name, std::initializer_list<const char *> items) {
        auto *c = new QComboBox(box);
        c->setObjectName(QLatin1String(name));
        for (const char *item : items)
            c->addItem(deviceWord(item));
        c->setFixedWidth(180);
        return c;
    };
    auto edit = [box](const char *name, int maxLength, QValidator *validator) {
        QLineEdit *e = makeLineEdit(box, maxLength, 180, validator);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    // Index 0 of this switch is treated everywhere in the page as off and any other index as on.
    m_comboBoxStartWiFi = makeSwitchCombo(box, 180);
    m_comboBoxStartWiFi->setObjectName(QStringLiteral("wifi"));
    // Work Mode has a single translated item, and the save always sends "managed" whatever it
    // shows.
    m_comboBoxWorkMode = combo("workMode", {});
    m_comboBoxWorkMode->addItem(QCoreApplication::translate("QWidget", "Managed"));
    m_lineEditEssid = edit("essid", 32, nullptr);
    // The item index is the value sent and read back: index 0 is "11bg" and index 10 is "11agn",
    // so onReloadUI takes cached 0 to 10 as an index directly.
    m_comboBoxMacMode = combo("macMode",
                              {"11bg",
                               "11b",
                               "11a",
                               "11abg",
                               "11g",
                               "11abgn",
                               "11n",
                               "11gn",
                               "11an",
                               "11bgn",
                               "11agn"});
    // Region items are matched by text, not by index, in both reload and save.
    m_comboBoxChannelRegion = combo("region", {"0", "1", "2", "3", "4", "5", "6", "7"});
    // Items 0 to 15 stand at the index of the same number; "33" sits at index 16, and the save
    // turns any index of 16 or more into "33".
    m_comboBoxTrafficRate = combo("rate",
                                  {"0",
                                   "1",
                                   "2",
                                   "3",
                                   "4",
                                   "5",
                                   "6",
                                   "7",
                                   "8",
                                   "9",
                                   "10",
                                   "11",
                                   "12",
                                   "13",
                                   "14",
                                   "15",
                                   "33"});
    // The item order None, WPA, WEP matches the Method enum, so indexes and Method values are used
    // interchangeably.
    m_comboBoxEncryptMethod = combo("method", {});
    m_comboBoxEncryptMethod->addItems(
            {QCoreApplication::translate("QWidget", "None"), deviceWord("WPA"), deviceWord("WEP")});
    // Key Type and Auth Mode start empty; applyMethodRule fills them for the method in use.
    m_comboBoxKeyType = combo("keyType", {});
    m_comboBoxAuthMode = combo("authMode", {});
    // The key edit takes at most 64 characters.
    m_lineEditKey = secretEdit(box, 64, 180);
    m_lineEditKey->setObjectName(QStringLiteral("key"));
    m_comboBoxKeyIndex = combo("keyIndex", {"1", "2", "3", "4"});
    m_comboBoxDHCPFunc = makeSwitchCombo(box, 180);
    m_comboBoxDHCPFunc->setObjectName(QStringLiteral("dhcp"));
    // Each address edit takes at most 15 characters and uses the IPv4 validator; checkAddress
    // checks the full address again on save.
    m_lineEditIPAddress = edit("ip", 15, makeIpv4Validator(nullptr));
    m_lineEditNetmask = edit("netmask", 15, makeIpv4Validator(nullptr));
    m_lineEditGateway = edit("gateway", 15, makeIpv4Validator(nullptr));
    m_comboBoxStartPingDog = makeSwitchCombo(box, 180);
    m_comboBoxStartPingDog->setObjectName(QStringLiteral("ping"));
    m_lineEditPingAddress = edit("pingAddress", 63, nullptr);
    // Interval and failure count are matched by text against the cached values and sent as their
    // text.
    m_comboBoxPingInterval = combo("pingInterval", {"10", "30", "60", "120", "300"});
    m_comboBoxMaxTimeOutCount = combo("maxFail", {"1", "2", "3", "5", "10"});

    // The captions and controls in display order; the loop below places them by position in this
    // array.
    const std::pair<QString, QWidget *> rows[] = {
            {tr("WiFi Function"), m_comboBoxStartWiFi},
            {tr("Work Mode"), m_comboBoxWorkMode},
            {tr("ESSID"), m_lineEditEssid},
            {tr("MAC Mode"), m_comboBoxMacMode},
            {tr("Channel Region"), m_comboBoxChannelRegion},
            {tr("Traffic Rate"), m_comboBoxTrafficRate},
            {tr("Encrypt Method"), m_comboBoxEncryptMethod},
            {tr("Key Type"), m_comboBoxKeyType},
            {tr("Auth Mode"), m_comboBoxAuthMode},
            {tr("Key"), m_lineEditKey},
            {tr("Key Index"), m_comboBoxKeyIndex},
            {tr("DHCP Function"), m_comboBoxDHCPFunc},
            {tr("IP Address"), m_lineEditIPAddress},
            {tr("Net Mask"), m_lineEditNetmask},
            {tr("Gateway"), m_lineEditGateway},
            {tr("Ping Watchdog"), m_comboBoxStartPingDog},
            {tr("Ping Address"), m_lineEditPingAddress},
            {tr("Ping Interval(s)"), m_comboBoxPingInterval},
            {tr("Max Timeout Count"), m_comboBoxMaxTimeOutCount},
    };
    // Two columns of captioned controls: ten rows on the left, nine on the right.
    int i = 0;
    // The row is i % 10 and the column pair is 0-1 for the first ten and 2-3 after them, so "Key
    // Index", the eleventh entry, lands in row 0 of columns 2 and 3.
    for (const auto &row : rows) {
        const int column = i < 10 ? 0 : 2;
        group.grid->addWidget(new QLabel(row.first, box), i % 10, column);
        group.grid->addWidget(row.second, i % 10, column + 1);
        ++i;
    }

    // Four columns match the Column enum; rows are rebuilt from m_wifiApList on each successful
    // search.
    m_searchModel = new QStandardItemModel(0, 4, this);
    m_searchModel->setHorizontalHeaderLabels(
            {tr("SSID"), tr("Signal Quality"), tr("Encryption"), tr("Signal Level")});
    m_searchView = new QTableView(this);
    m_searchView->setObjectName(QStringLiteral("searchTable"));
    m_searchView->setModel(m_searchModel);
    // Read-only, whole-row, single selection: a click always stands for one network, and
    // onTableViewClicked reads its SSID column.
    m_searchView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_searchView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_searchView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_searchView->verticalHeader()->hide();
    m_searchView->setFixedSize(740, 150);
    m_searchHeader = m_searchView->horizontalHeader();
    // Clickable sections emit sectionClicked, which onWifiSearchSort turns into a sort of the
    // model.
    m_searchHeader->setSectionsClickable(true);
    m_searchHeader->setStretchLastSection(true);
    // The fourth column has no fixed width; stretchLastSection gives it the rest of the 740
    // pixels.
    m_searchHeader->resizeSection(SsidColumn, 260);
    m_searchHeader->resizeSection(QualityColumn, 140);
    m_searchHeader->resizeSection(EncryptColumn, 140);

    ButtonHolder buttons = makeButtonHolder(this, 300, 40);
    buttons.addStretch(1);
    m_searchButton = buttons.addButton(tr("Search"), "search");
    buttons.addStretch(1);
    m_saveButton = buttons.addButton(tr("Save"), "save");
    buttons.addStretch(8);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(group.box);
    layout->addWidget(m_searchView);
    layout->addWidget(buttons.widget);
    layout->addStretch(1);

    // Single-shot, and its running state is what isSearching reports, so stopping it is what ends
    // a search.
    m_searchTimer = new QTimer(this);
    m_searchTimer->setSingleShot(true);
    // A timeout re-enables Search and reports that the table was left as it was.
    connect(m_searchTimer, &QTimer::timeout, this, [this] {
        endSearch(tr("The device did not answer the search; the list is unchanged."));
    });

    // Selects the int overload of currentIndexChanged, which the signal needs to connect to these
    // int slots.
    const auto index = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_comboBoxStartWiFi, index, this, &NW_WiFi_Widget::onClickedComboBoxStartWiFi);
    connect(m_comboBoxWorkMode, index, this, &NW_WiFi_Widget::onClickedComboBoxWorkMode);
    connect(m_comboBoxMacMode, index, this, &NW_WiFi_Widget::onClickedComboBoxMacMode);
    connect(m_comboBoxChannelRegion, index, this, &NW_WiFi_Widget::onClickedComboBoxChannelRegion);
    connect(m_comboBoxTrafficRate, index, this, &NW_WiFi_Widget::onClickedComboBoxTrafficRate);
    connect(m_comboBoxAuthMode, index, this, &NW_WiFi_Widget::onClickedComboBoxAuthMode);
    connect(m_comboBoxKeyIndex, index, this, &NW_WiFi_Widget::onClickedComboBoxKeyIndex);
    connect(m_comboBoxStartPingDog, index, this, &NW_WiFi_Widget::onClickedComboBoxStartPingDog);
    connect(m_comboBoxKeyType, index, this, &NW_WiFi_Widget::onClickedComboBoxKeyType);
    connect(m_comboBoxEncryptMethod, index, this, &NW_WiFi_Widget::onClickedComboBoxEncryptMethod);
    connect(m_comboBoxPingInterval, index, this, &NW_WiFi_Widget::onClickedComboBoxPingInterval);
    connect(m_comboBoxMaxTimeOutCount,
            index,
            this,
            &NW_WiFi_Widget::onClickedComboBoxMaxTimeOutCount);
    connect(m_comboBoxDHCPFunc, index, this, &NW_WiFi_Widget::onClickedComboBoxDHCPFunc);
    connect(m_searchHeader, &QHeaderView::sectionClicked, this, &NW_WiFi_Widget::onWifiSearchSort);
    connect(m_searchButton, &QPushButton::clicked, this, &NW_WiFi_Widget::onSearchWifiBtnClicked);
    connect(m_saveButton, &QPushButton::clicked, this, &NW_WiFi_Widget::onSaveBtnClicked);
    connect(m_searchView, &QTableView::clicked, this, &NW_WiFi_Widget::onTableViewClicked);

    // Signals are blocked so setting the switch to off does not call onClickedComboBoxStartWiFi;
    // the controls are disabled directly on the next line instead.
    const QSignalBlocker block(m_comboBoxStartWiFi);
    m_comboBoxStartWiFi->setCurrentIndex(0);
    setControlsEnabled(false);
}

// Leaves out the WiFi switch itself, so the operator can turn WiFi back on, and leaves the search
// table and buttons alone.
void NW_WiFi_Widget::setControlsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_comboBoxWorkMode,
                                                       m_lineEditEssid,
                                                       m_comboBoxMacMode,
                                                       m_comboBoxChannelRegion,
                                                       m_comboBoxTrafficRate,
                                                       m_comboBoxEncryptMethod,
                                                       m_comboBoxKeyType,
                                                       m_comboBoxAuthMode,
                                                       m_lineEditKey,
                                                       m_comboBoxKeyIndex,
                                                       m_comboBoxDHCPFunc,
                                                       m_lineEditIPAddress,
                                                       m_lineEditNetmask,
                                                       m_lineEditGateway,
                                                       m_comboBoxStartPingDog,
                                                       m_lineEditPingAddress,
                                                       m_comboBoxPingInterval,
                                                       m_comboBoxMaxTimeOutCount})
        w->setEnabled(enabled);
}

// The current key type and auth texts are saved before the lists are cleared, then selected again
// if the new list still has them; WPA to WEP drops "AES" because the WEP list lacks it.
void NW_WiFi_Widget::applyMethodRule(int method)
{
    const QString keyType = m_comboBoxKeyType->currentText();
    const QString auth = m_comboBoxAuthMode->currentText();
    // Blocked so clearing and refilling the lists does not fire their index handlers with passing
    // values.
    const QSignalBlocker blockKeyType(m_comboBoxKeyType);
    const QSignalBlocker blockAuth(m_comboBoxAuthMode);
    m_comboBoxKeyType->clear();
    m_comboBoxAuthMode->clear();
    // For no encryption the key controls are disabled and both lists are left empty.
    if (method == NoEncryption) {
        for (QWidget *w : std::initializer_list<QWidget *>{
                     m_comboBoxKeyType, m_comboBoxAuthMode, m_lineEditKey, m_comboBoxKeyIndex})
            w->setEnabled(false);
        return;
    }
    if (method == Wpa) {
        m_comboBoxAuthMode->addItems({deviceWord("WPA2PSK"), deviceWord("WPAPSK")});
        m_comboBoxKeyType->addItems({deviceWord("TKIP"), deviceWord("AES")});
        // The key index applies only to WEP.
        m_comboBoxKeyIndex->setEnabled(false);
    } else if (method == Wep) {
        m_comboBoxKeyType->addItem(deviceWord("WEP"));
        m_comboBoxAuthMode->addItems({deviceWord("OPEN"), deviceWord("SHARED")});
        m_comboBoxKeyIndex->setEnabled(true);
        // The cached key index counts from 1, so "2" selects index 1; 0, a negative value or one
        // past the four items leaves the selection as it was.
        const long long k = decimalOf(RemoteConfigData::instance()->wifi.m_KeyIndex_wc_we_wep);
        if (k > 0 && k <= m_comboBoxKeyIndex->count())
            m_comboBoxKeyIndex->setCurrentIndex(int(k - 1));
    } else {
        // A method outside 0 to 2 (such as -1 from an empty combo) leaves both lists empty and
        // changes no enabled states.
        return;
    }
    m_comboBoxKeyType->setEnabled(true);
    m_comboBoxAuthMode->setEnabled(true);
    m_lineEditKey->setEnabled(true);
    // selectText leaves an empty list at -1 and a filled one at its first item when the old text
    // is not found.
    selectText(m_comboBoxKeyType, keyType);
    selectText(m_comboBoxAuthMode, auth);
}

void NW_WiFi_Widget::onClickedComboBoxEncryptMethod(int index)
{
    applyMethodRule(index);
}

// Turning WiFi on enables everything, so the method, DHCP and ping rules run again to disable what
// the current choices do not use.
void NW_WiFi_Widget::onClickedComboBoxStartWiFi(int index)
{
    if (index == 0) {
        setControlsEnabled(false);
        return;
    }
    setControlsEnabled(true);
    applyMethodRule(m_comboBoxEncryptMethod->currentIndex());
    onClickedComboBoxDHCPFunc(m_comboBoxDHCPFunc->currentIndex());
    onClickedComboBoxStartPingDog(m_comboBoxStartPingDog->currentIndex());
}

// Index 0 means DHCP off, so only then are the fixed address edits enabled; the save sends the
// index itself as the DHCP value.
void NW_WiFi_Widget::onClickedComboBoxDHCPFunc(int index)
{
    for (QLineEdit *edit : {m_lineEditIPAddress, m_lineEditNetmask, m_lineEditGateway})
        edit->setEnabled(index == 0);
}

void NW_WiFi_Widget::onClickedComboBoxStartPingDog(int index)
{
    m_lineEditPingAddress->setEnabled(index != 0);
    m_comboBoxPingInterval->setEnabled(index != 0);
    m_comboBoxMaxTimeOutCount->setEnabled(index != 0);
}

// A search result rebuilds the table; any other command reloads the whole form from the cache.
void NW_WiFi_Widget::onRefreshUI(int cmd)
{
    if (cmd != CMD_CTRL_WIFI_SEARCH) {
        onReloadUI();
        return;
    }
    // The old rows are removed first, so an empty m_wifiApList leaves an empty table.
    m_searchModel->removeRows(0, m_searchModel->rowCount());
    const QList<WifiApInfo> &list = RemoteConfigData::instance()->m_wifiApList;
    for (int i = 0; i < list.size(); ++i) {
        const WifiApInfo &ap = list[i];
        auto *ssid = new QStandardItem(QString::fromStdString(ap.Ssid));
        ssid->setData(i, kListIndexRole); // the row's record, whatever the sort order
        auto *quality = new QStandardItem;
        // Numbers in the display role sort numerically, so 9 comes before 10.
        quality->setData(ap.Quality, Qt::DisplayRole); // numbers sort as numbers
        auto *signal = new QStandardItem;
        signal->setData(ap.SignalLevel, Qt::DisplayRole);
        m_searchModel->appendRow(
                {ssid, quality, new QStandardItem(QString::fromStdString(ap.EncryptType)), signal});
    }
}

// Runs with the four controlling combos blocked and calls their rules directly, so each rule runs
// once, in this order, on the values just set.
void NW_WiFi_Widget::onReloadUI()
{
    qCDebug(lcRemoteCfg, "onReloadUI()");
    const WifiConfigBlock &w = RemoteConfigData::instance()->wifi;
    const QSignalBlocker blockSwitch(m_comboBoxStartWiFi);
    const QSignalBlocker blockMethod(m_comboBoxEncryptMethod);
    const QSignalBlocker blockDhcp(m_comboBoxDHCPFunc);
    const QSignalBlocker blockPing(m_comboBoxStartPingDog);
    // The form is filled with WiFi on and every control enabled, so each field is set whatever the
    // switch; an off switch is applied at the end.
    m_comboBoxStartWiFi->setCurrentIndex(1);
    setControlsEnabled(true);
    m_comboBoxWorkMode->setCurrentIndex(0);
    m_lineEditEssid->setText(fromCache(w.m_ESSID_WIFIConfig));
    const long long macMode = decimalOf(w.m_MacMode_WIFIConfig);
    // A cached MAC mode outside 0 to 10 leaves the previous selection.
    if (macMode >= 0 && macMode <= 10)
        m_comboBoxMacMode->setCurrentIndex(int(macMode));
    selectText(m_comboBoxChannelRegion, fromCache(w.m_Region_WIFIConfig));
    // "33" is checked before parsing because it stands at index 16, not at index 33.
    if (w.m_BitRate_WIFIConfig == "33") {
        m_comboBoxTrafficRate->setCurrentIndex(16);
    } else {
        // A negative rate clears the selection, while a rate over 16 leaves the previous one.
        const long long rate = decimalOf(w.m_BitRate_WIFIConfig);
        if (rate < 0)
            m_comboBoxTrafficRate->setCurrentIndex(-1);
        else if (rate <= 16)
            m_comboBoxTrafficRate->setCurrentIndex(int(rate));
    }

    // The encryption of the variant in use: its cipher, authentication and key.
    const Method method = methodOf(w);
    // The method combo is blocked, so applyMethodRule is called here to refill the key type and
    // auth lists before they are selected.
    m_comboBoxEncryptMethod->setCurrentIndex(method);
    applyMethodRule(method);
    if (method == Wpa) {
        // The cached WPA cipher is upper-cased so "aes" matches the item "AES"; WEP has only one
        // key type, so nothing is selected for it.
        selectText(m_comboBoxKeyType, fromCache(w.m_EncryptType_wc_we_wpa).toUpper());
        selectAuth(m_comboBoxAuthMode, w.m_AuthMode_wc_we_wpa);
        m_lineEditKey->setText(fromCache(w.m_KeyValue_wc_we_wpa));
    } else if (method == Wep) {
        selectAuth(m_comboBoxAuthMode, w.m_AuthMode_wc_we_wep);
        m_lineEditKey->setText(fromCache(w.m_KeyValue_wc_we_wep));
    } else {
        m_lineEditKey->clear();
    }

    // Any DHCP value other than "0", empty included, shows DHCP on.
    m_comboBoxDHCPFunc->setCurrentIndex(w.m_DHCP_WIFIConfig == "0" ? 0 : 1);
    // Called directly because this combo's signal is blocked.
    onClickedComboBoxDHCPFunc(m_comboBoxDHCPFunc->currentIndex());
    m_lineEditIPAddress->setText(fromCache(w.m_IPAddress_WIFIConfig));
    m_lineEditNetmask->setText(fromCache(w.m_Netmask_WIFIConfig));
    m_lineEditGateway->setText(fromCache(w.m_Gateway_WIFIConfig));

    // The same rule as DHCP: only "0" shows the watchdog off.
    m_comboBoxStartPingDog->setCurrentIndex(w.m_Enable_wc_pwc == "0" ? 0 : 1);
    onClickedComboBoxStartPingDog(m_comboBoxStartPingDog->currentIndex());
    m_lineEditPingAddress->setText(fromCache(w.m_PingAddress_wc_pwc));
    selectText(m_comboBoxPingInterval, fromCache(w.m_Interval_wc_pwc));
    selectText(m_comboBoxMaxTimeOutCount, fromCache(w.m_MaxFail_wc_pwc));

    // Done last so it overrides the enabling done above and by the rules; only an exact "0" turns
    // the form off.
    if (w.m_Enable_WIFIConfig == "0") {
        m_comboBoxStartWiFi->setCurrentIndex(0);
        setControlsEnabled(false);
    }
}

// Columns outside 0 to 3 hide the sort indicator and leave the order as it is.
void NW_WiFi_Widget::onWifiSearchSort(int column)
{
    if (column < 0 || column > 3) {
        m_searchHeader->setSortIndicatorShown(false);
        return;
    }
    m_searchHeader->setSortIndicatorShown(true);
    // A state of 1 sorts ascending and stores 2; any other state sorts descending and stores 1, so
    // clicks on a column alternate: state 2 gives descending, the next click ascending.
    const Qt::SortOrder order = m_sortState[column] == 1 ? Qt::AscendingOrder : Qt::DescendingOrder;
    m_sortState[column] = order == Qt::AscendingOrder ? 2 : 1;
    m_searchHeader->setSortIndicator(column, order);
    m_searchModel->sort(column, order);
}

bool NW_WiFi_Widget::isSearching() const
{
    return m_searchTimer->isActive();
}

// A send that fails returns a negative value and leaves the table, button and timer untouched.
void NW_WiFi_Widget::onSearchWifiBtnClicked()
{
    qCDebug(lcRemoteCfg, "vrk onSearchWifiBtnClicked");
    if (DeviceConfigCmd::instance()->getNetDVRSystemControl(
                m_loginHandle, CMD_CTRL_WIFI_SEARCH, 0, "")
        < 0) {
        showConfigMessage(
                this, tr("Error"), tr("The search could not be sent; the list is unchanged."));
        return;
    }
    // Search stays disabled until endSearch or the no-network branch of takeReply runs, so only
    // one search is waited on at a time.
    m_searchButton->setEnabled(false);
    // The wait is remoteConfigReplyTimeoutMs; if no reply comes in that time the timeout lambda
    // set up in initUI ends the search.
    m_searchTimer->start(remoteConfigReplyTimeoutMs());
}

// An empty message ends the search without a box, which is how a successful reply ends it.
void NW_WiFi_Widget::endSearch(const QString &message)
{
    m_searchTimer->stop();
    m_searchButton->setEnabled(true);
    if (!message.isEmpty())
        showConfigMessage(this, tr("Error"), message);
}

// Returns false for other commands so they go elsewhere, and true for every search reply, handled
// or not.
bool NW_WiFi_Widget::takeReply(int cmd, bool failed, const char *xml)
{
    if (cmd != CMD_CTRL_WIFI_SEARCH)
        return false;
    // The timer has stopped, so the search was already ended by a timeout and this late answer is
    // dropped.
    if (!isSearching())
        return true; // an answer after the wait ended changes nothing shown
    // A failed transfer is treated as WrongRoot, which takes the error branch and keeps the old
    // list.
    const int parsed
            = failed ? int(RemoteConfigData::WrongRoot)
                     : RemoteConfigData::instance()->dealDeviceReply(m_loginHandle, xml, cmd);
    if (parsed == RemoteConfigData::Parsed) {
        endSearch(QString());
        onRefreshUI(CMD_CTRL_WIFI_SEARCH);
    } else if (parsed == RemoteConfigData::MissingElement) {
        m_searchModel->removeRows(0, m_searchModel->rowCount());
        m_searchTimer->stop();
        m_searchButton->setEnabled(true);
        showConfigMessage(this, tr("Tips"), tr("No wireless network was found."));
    } else {
        endSearch(tr("The search failed; the list is unchanged."));
    }
    return true;
}

void NW_WiFi_Widget::onTableViewClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QList<WifiApInfo> &list = RemoteConfigData::instance()->m_wifiApList;
    // The view row is mapped to the m_wifiApList entry through the index stored in kListIndexRole,
    // since sorting moves rows but not list entries; an index out of range is ignored.
    const int r = m_searchModel->index(index.row(), SsidColumn).data(kListIndexRole).toInt();
    if (r < 0 || r >= list.size())
        return;
    // The entry is copied, so the form is filled from values that later changes to the list cannot
    // touch.
    const WifiApInfo ap = list[r];
    const QString encrypt = QString::fromStdString(ap.EncryptType).toUpper();
    qCDebug(lcRemoteCfg,
            "vrk wifi row ssid=%s encrypt=%s",
            ap.Ssid.c_str(),
            ap.EncryptType.c_str());
    // "NONE", "WEP", "AES" and "TKIP" decide the method directly; any other encryption text means
    // Wep when the auth mode contains "WEP", and Wpa otherwise.
    const Method method
            = encrypt == QLatin1String("NONE")                                      ? NoEncryption
              : encrypt == QLatin1String("WEP")                                     ? Wep
              : encrypt == QLatin1String("AES") || encrypt == QLatin1String("TKIP") ? Wpa
              : QString::fromStdString(ap.AuthMode).toUpper().contains(QLatin1String("WEP")) ? Wep
                                                                                             : Wpa;
    {
        // Blocked only for this one change, so applyMethodRule runs once just below rather than
        // also through the slot.
        const QSignalBlocker blockMethod(m_comboBoxEncryptMethod);
        m_comboBoxEncryptMethod->setCurrentIndex(method);
    }
    applyMethodRule(method);
    m_lineEditEssid->setText(QString::fromStdString(ap.Ssid));
    // The network's wireless mode is matched against the MAC mode texts; with no match the current
    // mode stays.
    selectText(m_comboBoxMacMode, QString::fromStdString(ap.WirelessMode));
    // Selects the key type only when the network's encryption text, upper-cased, is one of the
    // refilled items, such as "AES".
    selectText(m_comboBoxKeyType, encrypt);
    selectAuth(m_comboBoxAuthMode, ap.AuthMode);
    // applyMethodRule may have enabled key controls, so with WiFi off the whole form is disabled
    // again.
    if (m_comboBoxStartWiFi->currentIndex() == 0)
        setControlsEnabled(false);
}

// The message is marked with QT_TR_NOOP at the call site, so tr translates it here; on failure the
// edit gets focus and the caller stops the save.
bool NW_WiFi_Widget::checkAddress(QLineEdit *edit, bool allowZero, const char *message)
{
    if (NW_Ethernet_Widget::checkIpAddress(edit->text(), allowZero))
        return true;
    edit->setFocus();
    showConfigMessage(this, tr("Error"), tr(message));
    return false;
}

// Nothing is sent when a check fails, and each failing check shows its own message and returns.
void NW_WiFi_Widget::onSaveBtnClicked()
{
    const WifiConfigBlock &cache = RemoteConfigData::instance()->wifi;
    auto device = [](const std::string &field) { return RemoteConfigData::deviceBytes(field); };
    // Switch off: the camera's own values back, the interface off.
    WifiConfigBlock v;
    // Each listed field starts as the camera's cached value, so with WiFi off the camera gets its
    // own settings back and only the enable flag changes; the form then overrides the fields it
    // covers.
    for (auto field :
         {&WifiConfigBlock::m_DHCP_WIFIConfig,       &WifiConfigBlock::m_IPAddress_WIFIConfig,
          &WifiConfigBlock::m_Netmask_WIFIConfig,    &WifiConfigBlock::m_Gateway_WIFIConfig,
          &WifiConfigBlock::m_MacAddress_WIFIConfig, &WifiConfigBlock::m_ChannelNumber_WIFIConfig,
          &WifiConfigBlock::m_Region_WIFIConfig,     &WifiConfigBlock::m_ESSID_WIFIConfig,
          &WifiConfigBlock::m_BitRate_WIFIConfig,    &WifiConfigBlock::m_MacMode_WIFIConfig,
          &WifiConfigBlock::m_Enable_wc_we,          &WifiConfigBlock::m_EncryptType_wc_we,
          &WifiConfigBlock::m_AuthMode_wc_we_wep,    &WifiConfigBlock::m_EncryptType_wc_we_wep,
          &WifiConfigBlock::m_KeyMode_wc_we_wep,     &WifiConfigBlock::m_KeyValue_wc_we_wep,
          &WifiConfigBlock::m_KeyIndex_wc_we_wep,    &WifiConfigBlock::m_EncryptType_wc_we_wpa,
          &WifiConfigBlock::m_AuthMode_wc_we_wpa,    &WifiConfigBlock::m_KeyValue_wc_we_wpa,
          &WifiConfigBlock::m_Enable_wc_pwc,         &WifiConfigBlock::m_PingAddress_wc_pwc,
          &WifiConfigBlock::m_Interval_wc_pwc,       &WifiConfigBlock::m_MaxFail_wc_pwc})
        v.*field = device(cache.*field);
    // Version and operation mode are fixed values, set whatever the cache holds.
    v.m_Version_WIFIConfig = "2.0";
    v.m_OperationMode_WIFIConfig = "managed";
    const bool on = m_comboBoxStartWiFi->currentIndex() != 0;
    v.m_Enable_WIFIConfig = on ? "1" : "0";
    if (on) {
        const int dhcp = m_comboBoxDHCPFunc->currentIndex();
        v.m_DHCP_WIFIConfig = std::to_string(dhcp);
        // With DHCP on, the cached addresses are sent unchanged. The checks run in the order IP,
        // mask, gateway and stop at the first failure; only the mask passes true for allowZero.
        if (dhcp == 0) {
            // A fixed address: what the operator typed is sent, once it is an address.
            if (!checkAddress(m_lineEditIPAddress, false, QT_TR_NOOP("Illegal IP address"))
                || !checkAddress(m_lineEditNetmask, true, QT_TR_NOOP("Illegal subnet mask"))
                || !checkAddress(m_lineEditGateway, false, QT_TR_NOOP("Illegal gateway address")))
                return;
            v.m_IPAddress_WIFIConfig = utf8(m_lineEditIPAddress->text());
            v.m_Netmask_WIFIConfig = utf8(m_lineEditNetmask->text());
            v.m_Gateway_WIFIConfig = utf8(m_lineEditGateway->text());
        }
        v.m_Region_WIFIConfig = textOr(m_comboBoxChannelRegion, cache.m_Region_WIFIConfig);
        v.m_ESSID_WIFIConfig = utf8(m_lineEditEssid->text());
        // Index 16 (the "33" item) is sent as "33"; an empty selection keeps the cached rate.
        const int rate = m_comboBoxTrafficRate->currentIndex();
        if (rate >= 0)
            v.m_BitRate_WIFIConfig = rate >= 16 ? "33" : std::to_string(rate);
        if (m_comboBoxMacMode->currentIndex() >= 0)
            v.m_MacMode_WIFIConfig = std::to_string(m_comboBoxMacMode->currentIndex());
        // For no encryption the enable is "0" and the cached variant type stays as it was.
        const int method = m_comboBoxEncryptMethod->currentIndex();
        v.m_Enable_wc_we = method != NoEncryption ? "1" : "0";
        // The variant follows the method chosen.
        if (method == Wpa)
            v.m_EncryptType_wc_we = "wpa";
        else if (method == Wep)
            v.m_EncryptType_wc_we = "wep";
        // The length check counts UTF-8 bytes, so each non-ASCII character adds more than one.
        const QByteArray key = m_lineEditKey->text().toUtf8();
        if (method == Wep) {
            if (!validWepKeyLength(key.size())) {
                showConfigMessage(
                        this,
                        tr("Erroe"),
                        tr("The WEP password can only be 5, 13, 16 ASCII characters, or 10, 26, 32 "
                           "sixteen characters."));
                return;
            }
            v.m_AuthMode_wc_we_wep = utf8(m_comboBoxAuthMode->currentText());
            v.m_EncryptType_wc_we_wep = utf8(m_comboBoxKeyType->currentText());
            // Every WEP save sends the key mode "HEX", whatever the key's length.
            v.m_KeyMode_wc_we_wep = "HEX";
            v.m_KeyValue_wc_we_wep = key.toStdString();
            v.m_KeyIndex_wc_we_wep = utf8(m_comboBoxKeyIndex->currentText());
        } else if (method == Wpa) {
            // WPA checks only that the key is not empty.
            if (key.isEmpty()) {
                showConfigMessage(this, tr("Error"), tr("The password can not be empty"));
                return;
            }
            v.m_EncryptType_wc_we_wpa = utf8(m_comboBoxKeyType->currentText());
            v.m_AuthMode_wc_we_wpa = utf8(m_comboBoxAuthMode->currentText());
            v.m_KeyValue_wc_we_wpa = key.toStdString();
        }
        // An empty ping address keeps the cached one; interval and failure count fall back to the
        // cache only when their combo has no text.
        v.m_Enable_wc_pwc = m_comboBoxStartPingDog->currentIndex() != 0 ? "1" : "0";
        if (!m_lineEditPingAddress->text().isEmpty())
            v.m_PingAddress_wc_pwc = utf8(m_lineEditPingAddress->text());
        v.m_Interval_wc_pwc = textOr(m_comboBoxPingInterval, cache.m_Interval_wc_pwc);
        v.m_MaxFail_wc_pwc = textOr(m_comboBoxMaxTimeOutCount, cache.m_MaxFail_wc_pwc);
    }
    // Hands the command and the built text to sendSave.
    sendSave(CMD_SET_WIFI_CONFIG, buildWIFIConfigText(v));
}
