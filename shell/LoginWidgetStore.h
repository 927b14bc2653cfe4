// What the log-in dialog needs of the local store: the remembered users, the
// two log-in fields of the settings row, and the local password check.
// defaultLoginWidgetStore() is the client's database; tests pass their own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

struct LoginUserRow
{
    int id = 0; // 0: not stored yet
    QByteArray uname;
    QByteArray pwd; // platform users with remember on only; never a local password
    char rights[8] = {};
    int type = 0; // log-in type index: 0 local, 1 platform
    int rememberPwd = 0;
};

// Why the store cannot be used as usual (the database file's state).
struct LoginStoreProblem
{
    enum Kind {
        None = 1,
        ReadOnly,     // readable; changes are not kept
        CannotOpen,   // the file cannot be opened or created
        NotADatabase, // not readable under the database key: wrong key, or not a database
        Damaged,      // cut short or overwritten
        InUse,        // another program held it locked when it was opened
    };
    Kind kind = None;
    QString file;
    QString detail; // the system's or SQLite's words
};

class LoginWidgetStore
{
public:
    virtual ~LoginWidgetStore() = default;
    // The database file's state; None by default (tests' stores).
    virtual LoginStoreProblem problem() const { return {}; }
    // Opens the database again when it was in use by another program at its
    // open (problem() InUse); problem() then tells how it went. Does nothing
    // by default.
    virtual void retryOpen() {}
    // Every stored user, in store order; 0 or a negative store result.
    virtual int loadUsers(int maxCount, QVector<LoginUserRow> *users) = 0;
    // The settings row's automatic log-in flag and last user; negative when
    // there is no settings row yet (first run).
    virtual int loadLoginSettings(int *autoLogin, QByteArray *lastLoginUser) = 0;
    // Stores the two fields into the current settings row, leaving its other
    // columns as they are stored.
    virtual int saveLoginSettings(int autoLogin, const QByteArray &lastLoginUser) = 0;
    // Updates (id != 0) or inserts one user row. A local user's password is
    // not passed: the store keeps only its salted hash.
    virtual int saveUser(LoginUserRow *user) = 0;
    // 0 when the local user exists and the password matches its stored hash;
    // the administrator is checked against the administrator password
    // setting (common/AdminPassword.h), as the lock screen does.
    virtual int checkLocalUser(const QByteArray &user, const QByteArray &password) = 0;
    // Replaces a local user's password (the store keeps its salted hash).
    virtual int setLocalPassword(const QByteArray &user, const QByteArray &password) = 0;
};

LoginWidgetStore *defaultLoginWidgetStore();
