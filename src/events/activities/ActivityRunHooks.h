#pragma once
// Stand-ins for the run-start hooks of the collect-ranking activities until they land.
#include "events/activities/ActivityDataManager.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/activities/CollectGreatWallManager.h"
