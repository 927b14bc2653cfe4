// The log-in dialog's store: the local database.
#include "shell/LoginWidgetStore.h"

#include "common/AdminPassword.h"
#include "store/CmsDb.h"

#include <cstring>
#include <vector>

namespace {

const char kSettingsUser[] = "admin"; // the settings row is always this user's
const char kAdministrator[] = "admin";
constexpr int kMaxUserRows = 1024;

// Zero-fills the whole field, then copies at most N-1 bytes, so the text is cut short and always
// ends with a zero byte; e.g. with N 32, a 40-byte name keeps its first 31 bytes and byte 31 stays
// 0.
template<size_t N> void setField(char (&field)[N], const QByteArray &text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.constData(), size_t(qMin(text.size(), int(N) - 1)));
}

// Stops at the first zero byte or after N bytes, whichever comes first, so a field filled to the
// brim with no terminator still yields N bytes and nothing past the array is read.
template<size_t N> QByteArray fieldText(const char (&field)[N])
{
    return QByteArray(field, int(strnlen(field, N)));
}

class CmsDbLoginStore : public LoginWidgetStore
{
public:
    // NotOpened and Open both leave kind None, but file and detail are still copied from the
    // status.
    LoginStoreProblem problem() const override
    {
        const DatabaseStatus status = CmsDb::instance()->status();
        LoginStoreProblem problem;
        problem.file = QString::fromStdString(status.path);
        problem.detail = QString::fromStdString(status.detail);
        switch (status.state) {
        case DatabaseState::ReadOnly:
            problem.kind = LoginStoreProblem::ReadOnly;
            break;
        case DatabaseState::CannotOpen:
            problem.kind = LoginStoreProblem::CannotOpen;
            break;
        case DatabaseState::NotADatabase:
            problem.kind = LoginStoreProblem::NotADatabase;
            break;
        case DatabaseState::Damaged:
            problem.kind = LoginStoreProblem::Damaged;
            break;
        case DatabaseState::InUse:
            problem.kind = LoginStoreProblem::InUse;
            break;
        case DatabaseState::NotOpened:
        case DatabaseState::Open:
            break;
        }
        return problem;
    }

    // Only an InUse state leads to a second open of the same path; any other state is left for
    // problem() to report.
    void retryOpen() override
    {
        const DatabaseStatus status = CmsDb::instance()->status();
        if (status.state == DatabaseState::InUse)
            cms_db_open(status.path.c_str(), 1);
    }

    int loadUsers(int maxCount, QVector<LoginUserRow> *out) override
    {
        std::vector<UserRow> rows;
        // On a failed read the caller's list is left as it was and the store result is returned.
        const int ret = loadRows(maxCount, &rows);
        if (ret != 0)
            return ret;
        out->clear();
        for (const UserRow &row : rows) {
            LoginUserRow user;
            user.id = row.id;
            user.uname = fieldText(row.uname);
            // A local row holds a hash: nothing the dialog may show or send.
            if (row.type != 0)
                user.pwd = fieldText(row.pwd);
            std::memcpy(user.rights, row.rights, sizeof user.rights);
            user.type = row.type;
            user.rememberPwd = row.remember_pwd;
            out->append(user);
        }
        return 0;
    }

    int loadLoginSettings(int *autoLogin, QByteArray *lastLoginUser) override
    {
        SysConfigRecord record{};
        const int ret = cms_db_loadSysConfig(kSettingsUser, &record);
        // On failure neither output is written.
        if (ret != 0)
            return ret;
        *autoLogin = record.auto_login;
        *lastLoginUser = fieldText(record.last_login_user);
        return 0;
    }

    int saveLoginSettings(int autoLogin, const QByteArray &lastLoginUser) override
    {
        // Read the row as stored now, so that no other column goes back to
        // an older value; a row that could not be read is not written over
        // (-1 and -2: not stored yet, or half of it).
        SysConfigRecord record{};
        const int loaded = cms_db_loadSysConfig(kSettingsUser, &record);
        // Any other failure is passed back and nothing is written.
        if (loaded != 0 && loaded != -1 && loaded != -2)
            return loaded;
        // With -1 the record starts from zeros; with -2 it keeps whatever the load left in it, and
        // only the two log-in fields are overwritten.
        if (loaded == -1)
            record = SysConfigRecord{};
        record.auto_login = autoLogin;
        setField(record.last_login_user, lastLoginUser);
        return cms_db_saveSysConfig(kSettingsUser, &record);
    }

    // A local row (type 0) must already exist, because its stored pwd column is copied back byte
    // for byte; so id 0 or an id no longer stored returns -1 with nothing written. A platform row
    // keeps its password only when rememberPwd is nonzero, otherwise an empty field.
    int saveUser(LoginUserRow *user) override
    {
        UserRow row{};
        row.id = user->id;
        setField(row.uname, user->uname);
        std::memcpy(row.rights, user->rights, sizeof row.rights);
        row.type = user->type;
        row.remember_pwd = user->rememberPwd;
        if (user->type == 0) {
            // Keep the stored hash of a local user as it is.
            if (user->id == 0)
                return -1;
            const UserRow *stored = findRow(user->id);
            if (!stored)
                return -1;
            std::memcpy(row.pwd, stored->pwd, sizeof row.pwd);
        } else {
            setField(row.pwd, user->rememberPwd ? user->pwd : QByteArray());
        }
        const int ret = cms_db_saveUser(&row, 1);
        // The id is taken back only when both the call and the row's storeResult are 0; e.g. an
        // insert passed with id 0 leaves the caller with the row's new id. The call's error wins
        // over the row's result.
        if (ret == 0 && row.storeResult == 0)
            user->id = row.id;
        return ret != 0 ? ret : row.storeResult;
    }

    int checkLocalUser(const QByteArray &user, const QByteArray &password) override
    {
        // The administrator's password is the setting the lock screen checks
        // too, so both agree whatever happened to Korvane.db.
        if (user == kAdministrator)
            return verifyAdminPassword(QString::fromUtf8(password)) ? 0 : -1;
        return cms_db_checkUser(user.constData(), password.constData());
    }

    int setLocalPassword(const QByteArray &user, const QByteArray &password) override
    {
        std::vector<UserRow> rows;
        // Looks through at most kMaxUserRows rows for the first local row whose name matches
        // exactly; a platform row of the same name is skipped, and no match returns -1.
        const int loaded = loadRows(kMaxUserRows, &rows);
        if (loaded != 0)
            return loaded;
        for (UserRow &row : rows) {
            if (row.type == 0 && fieldText(row.uname) == user) {
                setField(row.pwd, password); // hashed by the store
                const int ret = cms_db_saveUser(&row, 1);
                return ret != 0 ? ret : row.storeResult;
            }
        }
        return -1;
    }

private:
    int loadRows(int maxCount, std::vector<UserRow> *rows)
    {
        // count goes in as the buffer's capacity and comes back as the number of rows filled; the
        // vector is then cut to that number, or emptied on failure.
        rows->assign(size_t(maxCount), UserRow{});
        int count = maxCount;
        const int ret = cms_db_loadUser(rows->data(), &count);
        if (ret != 0) {
            rows->clear();
            return ret;
        }
        rows->resize(size_t(count));
        return 0;
    }

    // Reloads every row into m_rows on each call; the pointer it returns points into m_rows and
    // stays valid only until the next load, so saveUser copies from it at once.
    const UserRow *findRow(int id)
    {
        if (loadRows(kMaxUserRows, &m_rows) != 0)
            return nullptr;
        for (const UserRow &row : m_rows) {
            if (row.id == id)
                return &row;
        }
        return nullptr;
    }

    // A member, so findRow's pointer outlives the call.
    std::vector<UserRow> m_rows; // GUI thread only
};

} // namespace

LoginWidgetStore *defaultLoginWidgetStore()
{
    // A function-local static: one store, built on first call and shared by every caller.
    static CmsDbLoginStore store;
    return &store;
}
