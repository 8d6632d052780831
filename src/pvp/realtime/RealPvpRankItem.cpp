#include "pvp/realtime/RealPvpRankItem.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"

void RealPvpRankItem::remapReferences(const eng::CloneMap& map) {
    labelIndex = map.map(labelIndex);
}

void RealPvpRankItem::registerTypes() {
    eng::TypeRegistry::add<RealPvpRankItem>("RealPvpRankItem", {ENG_FIELD(RealPvpRankItem, labelIndex)});
}
