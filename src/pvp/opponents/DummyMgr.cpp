#include "pvp/opponents/DummyMgr.h"

Dummy& DummyMgr::CreateDummy(int playerID, const RealPvpRankPlayer& p, bool isAIMode) {
    Dummy& d = CreateDummy(playerID, p.role, p.skids, p.theme, p.nickName, isAIMode, p.uid, p.hoverboardData);
    d.EffectList = p.EffectList;
    return d;
}

Dummy& DummyMgr::CreateDummy(int playerID, int characterID, int hoverboardID, int customizedVersion,
                             const std::string& name, bool isAIMode, const std::string& uid,
                             const std::string& hoverboardData) {
    Dummy* d = GetDummyByID(playerID);
    if (d == nullptr) {
        dummies_.push_back(std::make_unique<Dummy>());
        d = dummies_.back().get();
    }
    d->PlayerID = playerID;
    d->characterID = characterID;
    d->hoverboardID = hoverboardID;
    d->customizedVersion = customizedVersion;
    d->nickName = name;
    d->isAIMode = isAIMode;
    d->charSpeedDummy.isAI = isAIMode;
    d->UID = uid;
    d->hoverboardData = hoverboardData;
    d->characterState = DummyStateType::Start;
    return *d;
}

Dummy* DummyMgr::GetDummyByID(int playerID) {
    for (const auto& d : dummies_)
        if (d->PlayerID == playerID) return d.get();
    return nullptr;
}

Dummy* DummyMgr::GetDummyByUID(const std::string& uid) {
    for (const auto& d : dummies_)
        if (d->UID == uid) return d.get();
    return nullptr;
}
