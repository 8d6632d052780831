#pragma once
// The race's room events ("OnPvpRoomEvent" tables): each command's builder with the keys and types
// every phone expects, and the check a receiver runs before anything reads a table from another phone.
#include <string>

#include "engine/rt/Value.h"
#include "pvp/net/PVPModuleMgr.h"

namespace RaceProtocol {

constexpr int kCmdBumpHit = 10001;    // critical hit on a bump obstacle
constexpr int kCmdPropBox = 10002;    // prop box picked up
constexpr int kCmdPeel = 10003;       // a racer stepped on a peel
constexpr int kCmdBubble = 10004;     // a racer ran into a bubble
constexpr int kCmdStumble = 10005;    // stumble on a bump obstacle
constexpr int kCmdBumpState = 10006;  // speed state became "bump"
constexpr int kCmdLogicalOperation = 11000;
constexpr int kCmdChat = 90000;

rt::Table BumpHit(int index, const std::string& path, int bumper);
rt::Table PropBox(int index, const std::string& path);
rt::Table Peel(int sender, int frame, int peelPlayer, int peelFrame);
rt::Table Bubble(int sender, int frame, int bubblePlayer, int bubbleFrame);
rt::Table Stumble(int index, const std::string& path, int stumbler);
rt::Table BumpState(int id, int state, int accLevel, float speed);
rt::Table LogicalOperation(LogicalOperationType op, const std::string& param1, const std::string& param2);
// Makes kept hold LogicalOperation(op, param1, param2), entry for entry: a table that already has that
// command's keys in order takes the new values in place (its texts keep their room), so a racer's moves
// refill one table instead of building one each; any other table is replaced.
void FillLogicalOperation(rt::Table& kept, LogicalOperationType op, const std::string& param1,
                          const std::string& param2);
rt::Table Chat(const std::string& uid, int chatType, int chatId, const std::string& content);

enum class Check {
    Ok,
    NoCmd,       // no int "CMD": dropped
    UnknownCmd,  // a code no handler knows: ignored
    Bad,         // a known code whose fields have other types or values out of range: dropped
};
// Every listed field present with its type; lanes 0..2, finite floats, known operations and the names
// of the board enumeration. why (optional) names the first fault.
Check CheckRoomEvent(const rt::Table& table, std::string* why = nullptr);

}  // namespace RaceProtocol
