// The strategy every user has: stored and keyed under the name
// "Default Strategy" (in the database, the engine's list and the page's maps),
// shown in the operator's language wherever the page shows strategies. Other
// strategies are shown as the operator named them.
#pragma once

#include <QString>

inline constexpr char kDefaultStrategyName[] = "Default Strategy";

bool isDefaultStrategy(const QString &storedName);
// The text the page shows for a stored strategy name.
QString shownStrategyName(const QString &storedName);
