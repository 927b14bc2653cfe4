// What the NVR settings dialog asks of every page it holds in a slot,
// besides being a QWidget child of the dialog.
#pragma once

class NvrConfigPage
{
public:
    virtual ~NvrConfigPage() = default;

    // Places the page's widgets; called once after the dialog's own layout.
    virtual void layoutWidgets() = 0;
    // The dialog has been given a recorder: forget what the page showed of
    // the previous one and hold saving back until this one's reply is read
    // (saving stays possible without a log-in, to say so).
    virtual void clearForDevice() = 0;
};
