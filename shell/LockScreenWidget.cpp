/*
 * Keeps a password dialog open until verifyAdminPassword accepts the typed text. A correct
 * password sets m_unlocked and accepts. closeEvent lets the window close only once that flag is
 * set, and reject does nothing, so Esc and close requests leave it up. A wrong password turns the
 * title red with a new message, selects the field's text so the next typing replaces it, and
 * shakes the field with a geometry animation.
 */
#include "shell/LockScreenWidget.h"

#include "common/AdminPassword.h"
#include "common/Globals.h"
#include "ui_LockScreenWidget.h"

#include <QCloseEvent>
#include <QPropertyAnimation>

LockScreenWidget::LockScreenWidget(QWidget *parent)
    : DropShadowWidget(parent)
    , ui(std::make_unique<Ui::LockScreenWidget>())
{
    ui->setupUi(this);
    setWindowTitle(g_appTitle);
    ui->m_title->setText(tr("Please enter a password"));
    ui->m_btnOk->setText(tr("OK"));
    ui->m_password->setEchoMode(QLineEdit::Password);
    ui->m_password->setMaxLength(31);
    ui->m_btnClose->hide();
    connect(ui->m_btnOk, SIGNAL(clicked()), this, SLOT(onOKBtnClicked()));
}

LockScreenWidget::~LockScreenWidget() = default;

QLineEdit *LockScreenWidget::passwordEdit() const
{
    return ui->m_password;
}
QPushButton *LockScreenWidget::okButton() const
{
    return ui->m_btnOk;
}

void LockScreenWidget::onOKBtnClicked()
{
    if (verifyAdminPassword(ui->m_password->text())) {
        // Set before accept so that closeEvent lets any later close request through.
        m_unlocked = true;
        accept();
        return;
    }
    // Said in words as well: a shake alone is easy to miss.
    ui->m_title->setText(tr("Wrong password, please try again"));
    QPalette red = ui->m_title->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    ui->m_title->setPalette(red);
    ui->m_password->selectAll();
    shakePasswordField();
}

void LockScreenWidget::onbtnCloseclicked()
{
    // The lock stays until the right password is typed.
}

void LockScreenWidget::reject()
{
    // Esc and other rejects leave the lock screen open.
}

void LockScreenWidget::closeEvent(QCloseEvent *event)
{
    if (m_unlocked)
        event->accept();
    else
        event->ignore();
}

void LockScreenWidget::shakePasswordField()
{
    // The animation is parented to this widget, and DeleteWhenStopped frees it after its 500 ms
    // run. Keyframes 0.1 to 0.9 alternate 4 pixels left and right of the start: step 1 at 0.1 is
    // -4, step 2 at 0.2 is +4. The run ends back at the start geometry.
    auto *animation = new QPropertyAnimation(ui->m_password, "geometry", this);
    const QRect start = ui->m_password->geometry();
    animation->setDuration(500);
    animation->setStartValue(start);
    for (int step = 1; step <= 9; ++step) {
        const int dx = (step % 2 == 1) ? -4 : 4;
        animation->setKeyValueAt(step / 10.0, start.translated(dx, 0));
    }
    animation->setEndValue(start);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
