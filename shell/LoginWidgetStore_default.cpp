#include "shell/LoginWidgetStore.h"

namespace {

// Stands in until the local database is linked: nothing stored, no log-in.
class NoLoginStore : public LoginWidgetStore
{
public:
    int loadUsers(int, QVector<LoginUserRow> *) override { return -1; }
    int loadLoginSettings(int *, QByteArray *) override { return -1; }
    int saveLoginSettings(int, const QByteArray &) override { return -1; }
    int saveUser(LoginUserRow *) override { return -1; }
    int checkLocalUser(const QByteArray &, const QByteArray &) override { return -1; }
};

} // namespace

LoginWidgetStore *defaultLoginWidgetStore()
{
    static NoLoginStore store;
    return &store;
}
