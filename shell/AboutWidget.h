// The about box: the application title and the client's version text.
#pragma once

#include "widgets/DropShadowWidget.h"

#include <memory>

namespace Ui {
class AboutWidget;
}
class QLabel;

class AboutWidget : public DropShadowWidget
{
    Q_OBJECT
public:
    explicit AboutWidget(QWidget *parent = nullptr);
    ~AboutWidget() override;

    // "Korvane_1.0.1.2_20181130" with the product name replaced by the title
    // when the title is not "Korvane".
    static QString versionText(const QString &appTitle);

    QLabel *titleLabel() const;
    QLabel *versionLabel() const;
    QWidget *closeButton() const;

private slots:
    void onbtnCloseclicked();

private:
    std::unique_ptr<Ui::AboutWidget> ui;
};
