// Installs the treasure table's answer into the foundation: the treasures analytics gives prop ids.
#include "events/lottery/TreasureMgr.h"
#include "framework/analytics/AnalyticsHooks.h"

namespace {
[[maybe_unused]] const bool installed = [] {
    AnalyticsHooks::current().treasureIds = [] { return TreasureMgr::Instance().GetTreasureTujianConfig(); };
    return true;
}();
}  // namespace
