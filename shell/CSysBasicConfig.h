// The client settings' language page: the interface language, stored in the
// settings row and used from the next start on. GUI thread only.
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class CSysBasicConfig;
}
class QNvrWebMessageBox;

class CSysBasicConfig : public QWidget
{
    Q_OBJECT
public:
    // The languages in the order of the setting (0 Chinese, 1 English,
    // 2 Turkish), each named in itself.
    static const char *const kLanguageNames[3];

    explicit CSysBasicConfig(QWidget *parent = nullptr);
    ~CSysBasicConfig() override;

    void layoutControls();
    // null does nothing; else keeps the value and selects it.
    void setLanguage(const int *language);

    Ui::CSysBasicConfig *form() const { return ui.get(); }
    QNvrWebMessageBox *messageBox() const { return m_messageBox; }

public slots:
    void OnSaveBtnClicked();

private:
    std::unique_ptr<Ui::CSysBasicConfig> ui;
    int m_language = 0;
    QNvrWebMessageBox *m_messageBox = nullptr; // child
};
