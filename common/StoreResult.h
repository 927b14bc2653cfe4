// The local store's results that the operator is told of in words. The store
// (store/) returns them beside its 0 (success), -1 (failure) and -2 (more rows
// than the caller's room); every folder that reads or saves through it names
// them here and says them with storeFailureReason.
#pragma once

#include <QString>

// Another program held the database file locked, and did not let go within
// the wait the calling thread allows (store/SQLiteWait.h): nothing was read
// or written by the call (or by the rows that carry it).
constexpr int kStoreInUse = -5;

// The sentence that says why a store call failed, to follow the caller's own
// ("The strategy could not be saved."): the database in use by another
// program, more rows than the client takes (-2), or any other failure with
// its result. Empty for 0.
QString storeFailureReason(int result);

// what (the caller's sentence: "The strategy could not be saved."), followed
// by storeFailureReason when the database was in use by another program; the
// caller's sentence alone for any other failure, which it names itself.
QString storeRefusalText(const QString &what, int result);
