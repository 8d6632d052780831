#include "pvp/net/PVPModuleMgr.h"

#include "pvp/net/race/NetDirector.h"
#include "pvp/net/race/RaceProtocol.h"

void PVPModuleMgr::SendPVPLogicalOperation(LogicalOperationType op, const std::string& param1,
                                           const std::string& param2) {
    events_.push_back(RoomEvent{kLogicalOperationCmd, op, param1, param2});
    NetDirector::PostPvpRoomEvent(RaceProtocol::LogicalOperation(op, param1, param2), rt::RpcTarget::Others);
}
