// What a page of the NVR settings dialog may ask of the dialog that holds
// it: the one result box, the recorder on show, its log-in handle, whether
// it is logged in, and the wait for the replies that fill the page on show.
// Pages reach neither the dialog nor each other any other way; what one page
// learns that another needs leaves it as a signal that the dialog connects.
#pragma once

class NvrConfigPage;
class NvrResultBox;
struct LiveDevice;

class NvrPageHost
{
public:
    virtual NvrResultBox *resultBox() const = 0;
    // The recorder the pages work on (a registry record, not owned); null
    // without one.
    virtual LiveDevice *currentDevice() const = 0;
    // The current recorder's log-in handle, -1 without a recorder.
    virtual int currentLoginHandle() const = 0;
    // A recorder is set and logged in: the pages' save test.
    virtual bool hasLoggedInDevice() const = 0;
    // A request that fills `page` went out (sendResult: the library's answer
    // to the send); its reply, of type replyType, is waited for while that
    // page is the one on show.
    virtual void awaitReply(const NvrConfigPage *page, int replyType, int sendResult) = 0;

protected:
    ~NvrPageHost() = default;
};
