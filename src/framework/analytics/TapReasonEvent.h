#pragma once
// The custom-event report lives beside the analytics facade.
#include "framework/analytics/EventLog.h"
