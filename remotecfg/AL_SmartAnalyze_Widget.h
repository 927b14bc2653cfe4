// "Smart Analyze" (page 200, cameras with RegionDetection or
// CrossBoundaryDetection): the region rule, whose area is drawn as a polygon
// on a live preview, and the cross-boundary rule, whose line is drawn on a
// second preview; both previews share the one sub stream. Filled from the
// smart analysis block (1402), which the previews then show; Save sends both
// rules (1403) in the camera's 1600 x 900 space, a rule with nothing new
// drawn keeping its stored points, and the dialog reports the camera's
// answer. GUI thread only.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

#include <QPoint>
#include <QVector>

#include <memory>

class NDX_VideoView_RmCfg;
class PushButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;
class QTabWidget;
class QTimeEdit;

// One rule's form: kind 0 region, 1 cross boundary.
class TabItemWedget : public QWidget
{
    Q_OBJECT
public:
    TabItemWedget(int kind, QWidget *tabWidget);
    void buildLayout();

    int m_kind = 0;
    QLabel *m_title = nullptr;
    QComboBox *m_switch = nullptr;
    QComboBox *m_direction = nullptr;
    QSlider *m_sensitivity = nullptr;
    QLineEdit *m_sensitivityValue = nullptr;
    QTimeEdit *m_alarmStart = nullptr;
    QTimeEdit *m_alarmEnd = nullptr;
    QComboBox *m_lightAlarm = nullptr;
    QComboBox *m_audioAlarm = nullptr;
    QSlider *m_duration = nullptr;
    QLineEdit *m_durationValue = nullptr;
    NDX_VideoView_RmCfg *m_preview = nullptr;
    PushButton *m_redraw = nullptr;
    QCheckBox *m_showBox = nullptr;
    QCheckBox *m_showLine = nullptr;

public slots:
    void onSetSensitivityValue(int value);
    void onSetAlarmDurationValue(int value);
    void onReDrawLineBtnClicked();
    void onDerection_currentindexChanged(int index);

private:
    QLabel *m_directionLabel = nullptr;
    QLabel *m_sensitivityLabel = nullptr;
    QLabel *m_alarmTimeLabel = nullptr;
    QLabel *m_dash = nullptr;
    QLabel *m_lightLabel = nullptr;
    QLabel *m_audioLabel = nullptr;
    QLabel *m_durationLabel = nullptr;
    QLabel *m_drawLabel = nullptr;
};

class AL_SmartAnalyze_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit AL_SmartAnalyze_Widget(QWidget *parent);
    ~AL_SmartAnalyze_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    int setDevCapability(const DevCapability *cap) override;
    void startPreview() override;
    void stopPreview() override;
    bool saveAnswered(int cmd, bool accepted) override;
    // Fills both tabs from the cache's smart analysis fields (after a parsed
    // 1402) and draws the stored area and line.
    void onRefreshUI();

    TabItemWedget *regionTab() const { return m_regionTab; }
    TabItemWedget *lineTab() const { return m_lineTab; }
    QTabWidget *tabs() const { return m_tabWidget; }
    // The stored points, in device coordinates.
    const QVector<QPoint> &areaPoints() const { return m_areaPoints; }
    const QVector<QPoint> &linePoints() const { return m_linePoints; }

public slots:
    void onSaveBtnClicked();
    void onDefaultBtnClicked();
    void onTabwidget_currentChange(int index);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void initUI();
    void fillTab(TabItemWedget *tab, const std::string *fields);
    void drawStoredPoints();

    bool m_uiBuilt = false;
    QGroupBox *m_groupBox = nullptr;
    QTabWidget *m_tabWidget = nullptr;
    TabItemWedget *m_regionTab = nullptr;
    TabItemWedget *m_lineTab = nullptr;
    PushButton *m_saveButton = nullptr;
    PushButton *m_defaultButton = nullptr;
    std::unique_ptr<DevCapability> m_devCap;
    QVector<QPoint> m_areaPoints = QVector<QPoint>(8);
    QVector<QPoint> m_linePoints = QVector<QPoint>(2);
    int m_cornerSlots = 3;          // the camera's corner count (3..8)
    bool m_drawPendingArea = false; // stored points wait for their preview to be on screen
    bool m_drawPendingLine = false;
    // The stored points as drawn (widget pixels): a save that finds them
    // unchanged sends the stored device points, not a rounded copy.
    QVector<QPoint> m_drawnArea;
    QVector<QPoint> m_drawnLine;
    QVector<QPoint> m_sentArea = QVector<QPoint>(8); // the last save's points, until answered
    QVector<QPoint> m_sentLine = QVector<QPoint>(2);
};
