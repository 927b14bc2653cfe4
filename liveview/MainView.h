// The live-view tool page: the device list on the left, the video grid in
// the centre, the console bar below it and a small button that shows or
// hides the list. It handles the layout and full-screen events of the
// console bar and the cells, takes channels dropped from the device list,
// lets the operator drag a playing cell onto another one, and saves what
// played at shutdown. GUI thread only.
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class MainView;
}
struct LiveDevice;
class DeviceManager;
class DeviceStore;
class MainViewConsoleForm;
class MainviewDeviceList;
class MainviewVideoWidget;
class VideoForm;

class MainView : public QWidget
{
    Q_OBJECT
public:
    // registry, store: the device registry and the group store the list
    // shows and writes; null takes the client core's registry and the
    // client's database.
    explicit MainView(QWidget *parent = nullptr,
                      DeviceManager *registry = nullptr,
                      DeviceStore *store = nullptr);
    ~MainView() override;

    void layoutWidgets();
    void setVideoFullScreen(bool on);
    bool isVideoFullScreen() const { return m_videoFullScreen; }
    void stopAllVideo();
    void updateDeviceItem(LiveDevice *device);
    // At exit: waits for a running background save, saves once more, stores
    // the groups' flags, stops every cell.
    void shutdown();

    // The visible cell of the grid under a point in page coordinates.
    VideoForm *cellAt(const QPoint &pagePoint, int *index = nullptr) const;
    // Drops a device record on the cell under a page point (what a drop
    // from the device tree does); false when nothing was played.
    bool dropDevice(LiveDevice *device, const QPoint &pagePoint);

    MainviewDeviceList *deviceList() const { return m_deviceList; }
    MainviewVideoWidget *videoWidget() const { return m_videoWidget; }
    MainViewConsoleForm *console() const { return m_console; }
    bool isListShown() const { return m_listShown; }
    bool isDragging() const { return m_dragging; }
    QWidget *leftShowButton() const;

protected:
    void customEvent(QEvent *event) override;
    // The live view takes the platform's stream data back whenever it shows.
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private slots:
    void on_m_btnLeftShow_clicked();

private:
    void dragCellTo(const QPoint &pagePoint);
    // With more than one cell shown, hands a mouse event to the cell under it;
    // false when no cell took it.
    bool forwardToCell(QMouseEvent *event);

    std::unique_ptr<Ui::MainView> ui;
    bool m_listShown = true;
    bool m_videoFullScreen = false;
    QWidget *m_mainWindow = nullptr; // the parent
    bool m_dragging = false;
    MainviewDeviceList *m_deviceList = nullptr;   // owned
    MainviewVideoWidget *m_videoWidget = nullptr; // owned
    MainViewConsoleForm *m_console = nullptr;     // owned
};
