#pragma once
// A scripted client of the instant-messaging server for test scenes (no shipped scene holds it): it
// connects, and once connected runs a fixed script through most actions: login, a direct push, the
// states and data of two test players, the named session "customName", then either two session
// pushes 5 s apart (the session's creator) or, 5 s later, leaving by removing itself.
//
// Every component takes the next number of a process-wide counter and appends it to its user id. All
// components of the class share the class's one connection: the one that connected last keeps it.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "pvp/net/im/ImMessages.h"
#include "pvp/net/im/QxBaseService.h"

class QxIMService : public Server::QxBaseService<QxIMService> {
  public:
    using DemoNode = QxDemoNode;

    static void registerType();

    std::string UserId() override { return m_userId + std::to_string(m_curPlayerIdx); }

    // The script and its requests; each request sends its action and waits for the reply.
    eng::Routine Logic();
    eng::Routine Req_LoginAccount();
    eng::Routine Req_PushMessage();
    eng::Routine Req_GetPlayersState(std::vector<std::string> playerIds);
    eng::Routine Req_GetPlayersInfo(std::vector<std::string> playerIds);
    eng::Routine Req_UpdateInfo(std::int32_t _newState, std::string _byteData);
    eng::Routine Req_OpenTempSession();
    eng::Routine Req_CustomSession();
    eng::Routine Req_PushGroupSessionMessage(std::string _sessionId);
    eng::Routine Req_JoinTempSession(std::string _sessionId);
    eng::Routine Req_GetMemberTempSession(std::string _sessionId);
    eng::Routine Req_ExitTempSession(std::string _sessionId);

    void awake() override;
    void start() override;
    void onDestroy() override;

    static inline std::int32_t m_playerIdx = 0;
    static inline std::string g_sessionId;
    std::int32_t m_curPlayerIdx = 0;
    // Scene settings.
    std::string m_userId;
    std::string m_sendToUserId;
    std::string m_inpServiceIp;
    bool m_isCreaterSession = false;
    // The two test players whose states and data the script reads.
    std::vector<std::string> m_testPlayerIds{"QxTestA", "QxTestB"};
    // What the members of the session returned by Req_GetMemberTempSession were.
    std::vector<std::string> m_lastMembers;

  protected:
    void EventLogic(std::uint8_t eventCode, const rt::Table& pms) override;

  private:
    void OnStatus(int code);
    void Run(eng::Routine routine);
    eng::Connection m_statusHandler = 0;
};
