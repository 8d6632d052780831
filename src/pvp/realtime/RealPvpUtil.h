#pragma once
// The packing of a player's place on the season ladder into one rank value:
// major × 100000000 + small × 10000000 + stars × 10000 + points. The server sends rank values and the
// client only decodes them; the parts are not range-checked. Also the role value of a character with
// an outfit: type × 1000 + outfit index. Integer division truncates toward zero and a remainder keeps
// the sign of the value, as the server's own arithmetic does.
namespace RealPvpUtil {

constexpr int GetRankLv(int v) {
    const int major = v / 100000000;
    return major < 1 ? 1 : major;
}
constexpr int GetRankSmallLv(int v) {
    return (v % 100000000) / 10000000;
}
constexpr int GetRankLevelStar(int v) {
    return (v % 10000000) / 10000;
}
constexpr int GetRankLevelIntergral(int v) {
    return v % 10000;
}
constexpr int GetCharactType(int role) {
    return role / 1000;
}
constexpr int GetCharactTypeThemeIndex(int role) {
    return role % 1000;
}
constexpr int GetRoleData(int type, int themeIndex) {
    return type * 1000 + themeIndex;
}

}  // namespace RealPvpUtil
