#pragma once
// The cache of public player profiles while the app runs: a screen asks for a player by user id, the
// manager posts one signed "/game/getUserInfo", reads the reply into a PlayerInfoData kept under that id
// until the app ends, and raises OnGetPlayerInfoDataSuccess with the id. One fetch at a time: a request
// made while another is on its way is dropped (neither queued nor remembered).
//
// Ownership: one instance, made on first use, living to the end of the app; it owns the records and
// hands out the stored objects themselves (the player info popup writes its checked values back).
// Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/settings/MyJsonData.h"
#include "engine/core/Event.h"
#include "online/account/profile/PlayerInfoData.h"
#include "online/social/client/GenericNetworkManager.h"

class PlayerInfoManager {
  public:
    static PlayerInfoManager& Instance();
    static void ResetForTests();

    // Raised with the id of the player whose profile has just been stored.
    static eng::Event<const std::string&>& OnGetPlayerInfoDataSuccess();

    // The record stored under the id, or null.
    PlayerInfoData* GetData(const std::string& userId);
    // Starts a fetch unless one is running; returns at once. The outcome comes in a later frame: the
    // event above, or the network-error banner (nothing stored, so a waiting screen waits on).
    void RequestPlayerInfo(const std::string& playerId);
    void OnRequestPlayerInfoCallback(const GenericNetworkManager::NetworkResult& nr);
    bool requesting() const { return m_requestLock; }
    // Stores a record as a successful fetch does and raises the arrival event (samples shown by
    // `velmor --open`, tests).
    void Store(const std::string& playerId, PlayerInfoData data);

    // Reads a reply's "data" object into a record with the reading rules and corrections. Throws
    // std::runtime_error when there is no object or a "scores" threshold is not an integer.
    static PlayerInfoData ReadPlayerInfoData(const MyJsonData::Json& data);

  private:
    std::map<std::string, std::unique_ptr<PlayerInfoData>> m_data;
    std::string m_playerId;
    bool m_requestLock = false;
};
