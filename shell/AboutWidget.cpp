/*
 * Fills the about box from the application title, builds its version text and wires the styled
 * close button to a slot that closes the box.
 */
#include "shell/AboutWidget.h"

#include "common/Globals.h"
#include "ui_AboutWidget.h"
#include "widgets/PushButtonStyle.h"

AboutWidget::AboutWidget(QWidget *parent)
    : DropShadowWidget(parent)
    , ui(std::make_unique<Ui::AboutWidget>())
{
    ui->setupUi(this);
    ui->lab_text->setText(g_appTitle);
    ui->lab_version_val->setText(versionText(g_appTitle));
    setPushButtonStyle(ui->m_btnClose,
                       SkinMainWindow,
                       QStringLiteral("mw_close.png"),
                       QStringLiteral("mw_closeA.png"),
                       QStringLiteral("mw_closeA.png"));
    connect(ui->m_btnClose, SIGNAL(clicked()), this, SLOT(onbtnCloseclicked()));
}

AboutWidget::~AboutWidget() = default;

QString AboutWidget::versionText(const QString &appTitle)
{
    QString version = QString::fromLatin1(kClientVersion);
    // "Korvane" has seven characters, so for any other title the first seven characters of the
    // version are replaced: title "Acme" yields "Acme" followed by the version from its eighth
    // character on.
    if (appTitle != QLatin1String("Korvane"))
        version.replace(0, 7, appTitle);
    return version;
}

QLabel *AboutWidget::titleLabel() const
{
    return ui->lab_text;
}
QLabel *AboutWidget::versionLabel() const
{
    return ui->lab_version_val;
}
QWidget *AboutWidget::closeButton() const
{
    return ui->m_btnClose;
}

void AboutWidget::onbtnCloseclicked()
{
    close();
    reject();
}
