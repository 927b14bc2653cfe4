// The group every user has: stored and keyed under the name "Default" (in the
// database, the registry and the trees' maps), shown in the operator's
// language wherever a tree or a list shows groups. Other groups are shown as
// the operator named them.
#pragma once

#include <QString>

inline constexpr char kDefaultGroupName[] = "Default";

bool isDefaultGroup(const QString &storedName);
// The text a tree shows for a stored group name.
QString shownGroupName(const QString &storedName);
