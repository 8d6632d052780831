#pragma once
// What the run start asks of the festival features: the free trial gives its character back, the score
// challenge and the lucky holiday reset their run state.
#include "events/festival/FreeCharacterManager.h"
#include "events/festival/LuckyHolidayManager.h"
#include "events/festival/ScoreChallangeManager.h"
