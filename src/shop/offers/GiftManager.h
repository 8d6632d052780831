#pragma once
// The offer manager moved to the gift-pack rules; this header keeps the older include path building.
#include "shop/giftpacks/rules/GiftManager.h"
