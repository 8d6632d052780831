#include "online/social/SocialManager.h"

#include "data/store/BuildKeys.h"
#include "engine/codec/Digest.h"

std::string SocialManager::GetChecksum(std::string_view data) {
    std::string input(data);
    input += BuildKeys::Get(BuildKeys::kRequestSalt);
    return codec::sha1Hex(input);
}
