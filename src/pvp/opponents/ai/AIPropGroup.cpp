#include "pvp/opponents/ai/AIPropGroup.h"

#include <algorithm>
#include <utility>

#include "engine/core/Node.h"
#include "engine/physics/Colliders.h"
#include "framework/events/Layers.h"
#include "pvp/opponents/HPowerup.h"
#include "pvp/opponents/props/HPFXShield.h"

namespace {
struct TagKind {
    std::string_view tag;
    AIPropType type;
};
// Sixteen tags; "Stumble" and "Ground" are decided apart.
constexpr TagKind kTags[] = {
    {"HAccBand", AIPropType::AccBand},
    {"HDecBand", AIPropType::DecBand},
    {"HEnergy", AIPropType::Energy},
    {"HProp", AIPropType::PowerupProp},
    {"HitBlocker", AIPropType::Blocker},
    {"HitPillar", AIPropType::Blocker},
    {"HitGates", AIPropType::Blocker},
    {"HitStationPlatform", AIPropType::Blocker},
    {"HitBarrierJump", AIPropType::JumpBlocker},
    {"RollBarrier", AIPropType::RollBlocker},
    {"HitTrain", AIPropType::Train},
    {"HitMovingTrain", AIPropType::MovingTrain},
    {"HPeel", AIPropType::Peel},
    {"HBubble", AIPropType::Bubble},
};
}  // namespace

AIPropGroup::AIPropGroup() {
    // A chunk puts a handful of objects in a lane's look-ahead; room for them keeps recording free of
    // list growth in a race.
    for (auto& list : _aiPropDatas) list.reserve(16);
}

AIPropType AIPropGroup::TypeOf(std::string_view tag, std::string_view objectName, bool rampLayer) {
    for (const TagKind& k : kTags)
        if (k.tag == tag) return k.type;
    if (tag == "Stumble")
        return objectName.substr(0, 11) == "lightSignal" ? AIPropType::Blocker : AIPropType::JumpBlocker;
    // Our track tags both its barriers "HitBarrier" (the runner's crash rules read that tag); the
    // template's name tells the one to roll under from the one to jump.
    if (tag == "HitBarrier")
        return objectName.substr(0, 11) == "BarrierRoll" ? AIPropType::RollBlocker : AIPropType::JumpBlocker;
    if (tag == "Ground") return AIPropType::Unknown;
    return rampLayer ? AIPropType::Ramp : AIPropType::Unknown;
}

AIPropType AIPropGroup::TypeOf(const eng::Collider& c) {
    const eng::Node& n = c.node();
    const Layers& layers = Layers::Instance();
    const AIPropType byTag = TypeOf(n.tag(), n.name(), n.layer() == layers.Ramp);
    if (byTag != AIPropType::Unknown || n.layer() != layers.RealPVP) return byTag;
    // Our race objects go untagged: what they are is the component they carry (the prop box, orb,
    // band or trap the runner's own contact rules find the same way).
    if (n.findInParents<HPowerupProp>(true) != nullptr) return AIPropType::PowerupProp;
    if (n.findInParents<HPowerupEnergy>(true) != nullptr) return AIPropType::Energy;
    if (n.findInParents<HPowerupAccBand>(true) != nullptr) return AIPropType::AccBand;
    if (n.findInParents<HPowerupDecBand>(true) != nullptr) return AIPropType::DecBand;
    if (n.findInParents<HPFXPeel>(true) != nullptr) return AIPropType::Peel;
    if (n.findInParents<HPFXBubble>(true) != nullptr) return AIPropType::Bubble;
    return AIPropType::Unknown;
}

int AIPropGroup::ScoreOf(AIPropType type) {
    switch (type) {
        case AIPropType::PowerupProp:
            return 5;
        case AIPropType::AccBand:
            return 2;
        case AIPropType::Energy:
            return 1;
        case AIPropType::JumpBlocker:
        case AIPropType::RollBlocker:
        case AIPropType::Ramp:
        case AIPropType::Peel:
            return -2;
        case AIPropType::DecBand:
        case AIPropType::Bubble:
            return -5;
        case AIPropType::Blocker:
        case AIPropType::Train:
            return -10;
        case AIPropType::MovingTrain:
            return -15;
        default:
            return 0;
    }
}

std::vector<AIPropData>* AIPropGroup::GetAIPropList(int side) {
    if (side < 0 || side > 2) return nullptr;
    return &_aiPropDatas[static_cast<std::size_t>(side)];
}

bool AIPropGroup::AddCollider(eng::Collider& c, AIColliderSide side) {
    const AIPropType type = TypeOf(c);
    if (type == AIPropType::Unknown) return false;
    auto* list = GetAIPropList(static_cast<int>(side));
    if (list == nullptr) return false;
    list->push_back(AIPropData{type, eng::Ref<eng::Collider>(&c), true});
    return true;
}

void AIPropGroup::AddType(AIPropType type, AIColliderSide side) {
    if (auto* list = GetAIPropList(static_cast<int>(side))) list->push_back(AIPropData{type, {}, false});
}

void AIPropGroup::RemoveCollider(float z) {
    for (auto& list : _aiPropDatas)
        std::erase_if(list, [z](const AIPropData& d) {
            const eng::Collider* c = d.collider.get();
            if (c == nullptr) return d.tracked;
            return c->bounds().max().z < z;
        });
}

void AIPropGroup::Clear() {
    for (auto& list : _aiPropDatas) list.clear();
}

void AIPropGroup::ChangeTrackBy(int direction) {
    auto& l = _aiPropDatas[0];
    auto& f = _aiPropDatas[1];
    auto& r = _aiPropDatas[2];
    if (direction == -1) {
        // right <- front <- left <- (old right, emptied): the vectors swap, their room stays.
        std::swap(r, f);  // r = front, f = old right
        std::swap(f, l);  // f = left, l = old right
        l.clear();
    } else if (direction == 1) {
        std::swap(l, f);  // l = front, f = old left
        std::swap(f, r);  // f = right, r = old left
        r.clear();
    }
}

int AIPropGroup::CalcScore(AIColliderSide side) const {
    int score = 0;
    for (const AIPropData& d : _aiPropDatas[static_cast<std::size_t>(side)]) score += ScoreOf(d.type);
    return score;
}

bool AIPropGroup::Contains(AIColliderSide side, AIPropType type) const {
    for (const AIPropData& d : _aiPropDatas[static_cast<std::size_t>(side)])
        if (d.type == type) return true;
    return false;
}
