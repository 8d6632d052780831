/*
 * Fills a player panel from a match record in two steps: a shared step sets the frame, avatar and
 * name and reports whether the record is the local player's, then each panel kind uses that answer
 * to choose its score or result text. Missing widgets are skipped. The result panel also reads
 * both final scores from the result screen's static data, which must be set before it is filled.
 */
#include "pvp/duel/PVPPlayerPanels.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/platform/Corvala.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/duel/PVPRankItemHelper.h"
#include "pvp/duel/PVPResultScreen.h"
#include "ui/framework/Strings.h"

bool PVPPlayerPanelBase::FillCommon(const MatchPlayerData::MatchPlayer& playerInfo) {
    const PvpLevelConfig& level = PVPManager::GetPvpLevelFromCup(playerInfo.AmountOfCups, playerInfo.Rank);
    // The level's rank is passed less one: rank 3 asks for frame 2.
    if (m_pvpFrame) m_pvpFrame->spriteName = PVPManager::GetFrameTexture(level.Rank - 1);
    // Ownership is decided by user id alone, so equal nicknames cannot confuse the two sides.
    const bool own = playerInfo.Id == Corvala::_userid();
    PVPRankItemHelper::SetIcon(own ? MyAvatarManager::Instance().CurrentAvatar() : playerInfo.HeadURL,
                               m_headSprite, m_headTexture);
    if (m_name) m_name->text = playerInfo.Nick;
    return own;
}

void PVPWaitSettlePlayerComponent::Init(MatchPlayerData::MatchPlayer playerInfo) {
    const bool own = FillCommon(playerInfo);
    if (m_score)
        m_score->text = own ? std::to_string(playerInfo.Score) : Strings::Get(std::string_view(RunningText));
}

void PVPResultPlayerComponent::Init(MatchPlayerData::MatchPlayer playerInfo) {
    const bool own = FillCommon(playerInfo);
    if (m_result) {
        if (own) {
            // The word compares the screen's two records, not the record passed in. With 500
            // against 500 the colour is white; 501 against 500 gives the winning colour.
            const int mine = PVPResultScreen2::MyData.Score, theirs = PVPResultScreen2::OtherData.Score;
            m_result->text = PVPManager::GetResultStr(mine, theirs);
            m_result->color = mine > theirs    ? eng::Color(WinColor)
                              : mine == theirs ? eng::Color::white()
                                               : eng::Color(LoseColor);
        } else {
            // Cleared so that the opponent's panel does not keep the layout's text or an earlier
            // result.
            m_result->text.clear();
        }
    }
    if (m_score) m_score->text = std::to_string(playerInfo.Score);
}

// A pointer to a base member has the base class's type even when named through a derived class, so
// it is cast to the registered type. Fields declared in the derived class need no cast.
#define PANEL_FIELD(T, member) \
    ::eng::field<T>(#member,   \
                    static_cast<decltype(PVPPlayerPanelBase::member) T::*>(&PVPPlayerPanelBase::member))
#define PANEL_FIELDS(T)                                                                      \
    PANEL_FIELD(T, m_pvpFrame), PANEL_FIELD(T, m_headSprite), PANEL_FIELD(T, m_headTexture), \
        PANEL_FIELD(T, m_name), PANEL_FIELD(T, m_score)

void PVPWaitSettlePlayerComponent::registerType() {
    eng::TypeRegistry::add<PVPWaitSettlePlayerComponent>("PVPWaitSettlePlayerComponent",
                                                         {PANEL_FIELDS(PVPWaitSettlePlayerComponent)});
}

void PVPResultPlayerComponent::registerType() {
    using C = PVPResultPlayerComponent;
    eng::TypeRegistry::add<C>("PVPResultPlayerComponent", {PANEL_FIELDS(C), ENG_FIELD(C, m_result)});
}
