#pragma once
// Registers the scripts of the profile popups (avatar, nickname, account, player info) by the names
// their layouts use.
namespace accountprofile {
void registerTypes();
}
