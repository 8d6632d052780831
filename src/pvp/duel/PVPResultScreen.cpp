/*
 * Shows the outcome of a settled duel and pays out its coins and keys. The class-wide inputs must
 * be filled first; Show then sets the texts, works out the cup change and the new level, and picks
 * slots or the king counter for it. ShowCup leaves its findings in m_newRank and m_rankUp, which
 * OnClickClose later uses to choose the next screen. The animations are routines started from
 * Show, and Hide stops them, so they do not outlive a showing. GiveCoin and GiveAward are static
 * and independent of a showing.
 */
#include "pvp/duel/PVPResultScreen.h"

#include <algorithm>
#include <exception>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "online/account/profile/BindWeChatNetworkManager.h"
#include "pvp/duel/PVPGlow.h"
#include "pvp/duel/PVPPlayerPanels.h"
#include "pvp/duel/PVPSeasonScreens.h"
#include "run/control/GameStats.h"
#include "run/environment/audio/AudioStateLoop.h"
#include "shop/vip/UISlideInMonthCard.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"

namespace {

template <typename W>
void show(W* w, bool on) {
    if (w) w->node().activate(on);
}
// For an eng::Node pointer this plain overload wins over the template, which expects a widget with
// a node() of its own. Both skip null, so a layout may leave links empty.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void alpha(ui::Sprite* s, float a) {
    if (s) s->setAlpha(a);
}

}  // namespace

// ---- the arithmetic --------------------------------------------------------------------------------

int PVPResultScreen2::GetCup(int my, int other, const PvpLevelConfig& cf, int orgCup) {
    // A win with the level already full counts two cups, otherwise one: with cf.Cup 4, holding 4
    // gives +2 and holding 3 gives +1. A loss takes one cup, except at Rank 1, where nothing is
    // lost.
    if (my > other) return orgCup == cf.Cup ? 2 : 1;
    if (my == other) return 0;
    return cf.Rank > 1 ? -1 : 0;
}

// The flag tested here is the one of PVPResultScreen2, not the member of the same name in
// PVPResultScreen. It is set before paying, so a repeated call does nothing until it is cleared.
// Without a GameStats instance the payment is 0, yet the flag is used up and the event is still
// logged.
void PVPResultScreen2::GiveCoin() {
    if (giveCoin_) return;
    giveCoin_ = true;
    const GameStats* stats = GameStats::Instance();
    const int coins = stats ? stats->coins() : 0;
    PlayerInfo& p = PlayerInfo::Instance();
    // The balance is raised before the log call, which therefore reports the new total next to the
    // amount added.
    p.amountOfCoins(p.amountOfCoins() + coins);
    EventLog::MoneyFlow(
        EventLog::add, p.amountOfCoins(), coins, EventLog::CurrencyReason().codeOf(EventLog::PLAYGAMES),
        EventLog::CurrencyType().codeOf(EventLog::GOLD), p.Missions().missionCompletedSum(), "");
}

// No flag guards this one, unlike GiveCoin: each call with isFree false adds three more keys, so
// the caller has to call it once per win.
void PVPResultScreen2::GiveAward(bool isFree) {
    if (isFree) return;
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfKeys(p.amountOfKeys() + WinKeyAwardNum);
    EventLog::MoneyFlow(EventLog::add, p.amountOfKeys(), WinKeyAwardNum,
                        EventLog::CurrencyReason().codeOf("DZ"), EventLog::CurrencyType().codeOf("KEY"),
                        p.Missions().missionCompletedSum(), "");
    // The award list is replaced, not extended, and is filled before the banner that goes with it
    // is queued.
    UISlideInMonthCard::listAwards = std::vector<UISlideInMonthCard::Award>{{1, WinKeyAwardNum}};
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::MonthCard,
                                     Strings::Get(std::string_view("MONTH_CARD_TO_COLLECT")));
}

// The scores are stored twice. myScore and competitorScore drive the cup change and the bonus
// line, while MyData and OtherData drive the result word, the win statistic, the panels and the
// glow. An opener that fills the inputs by hand must keep both pairs equal.
void PVPResultScreen2::SetInputs(const MatchPlayerData& match) {
    competitorName = match.Other.Nick;
    myScore = match.Me.Score;
    competitorScore = match.Other.Score;
    oldCup = match.Me.AmountOfCups;
    oldRank = match.Me.Rank;
    MyData = match.Me;
    OtherData = match.Other;
}

// ---- life cycle ------------------------------------------------------------------------------------

void PVPResultScreen2::Init() {
    UIScreen::Init();
}

void PVPResultScreen2::Show() {
    UIScreen::Show();
    isClosed = false;
    // The line only announces the bonus; nothing is paid here. Scores of 1200 to 900 put "5" into
    // the text, and a draw or loss empties the label so that no earlier text remains.
    if (BonusLabel)
        BonusLabel->text = myScore > competitorScore
                               ? Strings::Get(std::string_view("PVP_GEMS_BONUS"),
                                              {std::to_string(GetBonus(myScore, competitorScore))})
                               : std::string();
    if (ResultLabel0) ResultLabel0->text = Strings::Get(std::string_view("PVP_VERSUS"), {competitorName});
    if (ResultLabel1) ResultLabel1->text = PVPManager::GetResultStr(MyData.Score, OtherData.Score);
    // The win is counted by the showing itself, so each showing of a won duel adds one to the
    // statistic.
    if (MyData.Score > OtherData.Score) PlayerInfo::Instance().Rewards().IncrementStat(Stat::PVP_WIN);
    // A failure in the cup display, such as a level with more cups than the layout has slots, is
    // logged and costs only that part. The continue control, the panels and the glow below are
    // still set up, so the player can leave the screen.
    try {
        ShowCup();
    } catch (const std::exception& e) {
        CDebugLog::instance().CDLogException(e);
    }
    // The control starts hidden and DelayShowContinue brings it up after two seconds, which gives
    // the cup animation time to be seen.
    show(ClickObject, false);
    startRoutine(DelayShowContinue(), "DelayShowContinue");
    if (m_myPlayer) m_myPlayer->Init(MyData);
    if (m_otherPlayer) m_otherPlayer->Init(OtherData);
    if (MyData.Score > OtherData.Score)
        if (AudioStateLoop* audio = AudioStateLoop::Instance()) audio->PlayUnlockSound();
    RefreshEffect();
}

// Hide undoes the showing. The pointer to the continue node is nulled after the destroy, so a
// second Hide does not destroy it again.
void PVPResultScreen2::Hide() {
    UIScreen::Hide();
    if (continueObj_) {
        world().destroy(*continueObj_);
        continueObj_ = nullptr;
    }
    // Set before the callback runs, so that code asking isClosed from inside it already sees the
    // screen as closed.
    isClosed = true;
    if (onClose) {
        // The callback is moved out before it is called. It can therefore install a new onClose
        // without having it wiped afterwards.
        auto run = std::exchange(onClose, {});
        run();
    }
    if (eng::Node* glow = m_roundGlowEffect.get()) world().destroy(*glow);
    m_roundGlowEffect = nullptr;
    show(m_glowEffect, false);
    if (modelStage) modelStage->SetShown(false);
    // Ends pending delays and fades, which would otherwise go on changing widgets of a hidden
    // screen.
    stopAllRoutines();
}

// Compares the level before the duel with the level for the new total, then shows the new one.
// m_newRank keeps the address of the returned level, so that level must outlive this call.
void PVPResultScreen2::ShowCup() {
    const PvpLevelConfig& cf = PVPManager::GetPvpLevelFromCup(oldCup, oldRank);
    const int orgCup = PVPManager::GetCupForThisLevel(oldCup, oldRank);
    const int change = GetCup(myScore, competitorScore, cf, orgCup);
    const int total = oldCup + change;
    m_newRank = &PVPManager::GetPvpLevelFromCup(total, oldRank);
    // Only Rank is compared: moving to another level of the same Rank is no rank-up.
    m_rankUp = m_newRank->Rank > cf.Rank;
    // This also runs when the rank falls. The subtraction reverses the order: Rank 7 passes 1 and
    // Rank 3 passes 5.
    if (m_newRank->Rank != cf.Rank) {
        BindWeChatManager::Instance().PVPRewardType(8 - m_newRank->Rank);
        eng::Prefs::save();
    }
    if (RankTex) RankTex->spriteName = PVPManager::GetAwardTexture(m_newRank->Rank - 1);
    const std::string banner = PVPManager::GetBannerTexture(m_newRank);
    if (RankBannerTex) {
        show(RankBannerTex, !banner.empty());
        RankBannerTex->spriteName = banner;
    }
    // Both displays and the light are reset first, because the earlier showing may have used the
    // other display. The light stays invisible unless a won cup animates it.
    show(CupObj1, false);
    show(CupGrayObj1, false);
    show(CupObj2, false);
    alpha(CupLightSprite, 0);
    if (m_newRank->Rank <= 5) return ShowSlots(total, change);

    show(CupObj2, true);
    // The king counter starts above the fifteenth configured level. If that level's CupSum were
    // 60, a total of 61 would show 0 and 63 would show 2; lower totals are held at 0. With both
    // numbers at 0 there is nothing to animate and the text is set directly.
    const PvpLevelConfig& top = PVPManager::RankConfigList().at(14);
    const int newNum = std::max(total - top.CupSum - 1, 0);
    const int originalNum = std::max(oldCup - top.CupSum - 1, 0);
    if (newNum == 0 && originalNum == 0) {
        if (CupLabel2) CupLabel2->text = "0";
        return;
    }
    startRoutine(ChangeCupNumCR(newNum, originalNum), "ChangeCupNumCR");
}

// Draws the new level as a row of grey slots with lit cups over them. A cup not held keeps its
// node active but gets alpha 0, which lets the grey one show through.
void PVPResultScreen2::ShowSlots(int total, int change) {
    const int b = PVPManager::GetCupForThisLevel(total, oldRank);
    const int slots = m_newRank->Cup;
    show(CupObj1, true);
    show(CupGrayObj1, true);
    // All slots are hidden first, since the level shown before may have had more of them.
    for (ui::Sprite* s : CupTexArray) show(s, false);
    for (ui::Sprite* s : CupGrayTexArray) show(s, false);
    const auto count = [](const std::vector<ui::Sprite*>& v) { return static_cast<int>(v.size()); };
    // A level with more cups than the layout has slots stops here (the caller logs it).
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(slots, 0)); ++i) {
        ui::Sprite* lit = CupTexArray.at(i);
        show(lit, true);
        alpha(lit, 1);
        show(CupGrayTexArray.at(i), true);
    }
    // The rows stand centred whatever the level's number of cups.
    for (ui::Grid* g : {CupGrid, CupGrayGrid}) {
        if (!g) continue;
        g->reposition();
        const eng::Vec3 p = g->node().xform().localPosition();
        // Shifts the row left by half the distance between its first and last cup: 5 slots with a
        // cellWidth of 40 give x = -80.
        g->node().xform().setLocalPosition({-(slots - 1) * g->cellWidth / 2, p.y, p.z});
    }
    const auto dimFrom = [this, &count](int from) {
        for (int i = std::max(from, 0); i < count(CupTexArray); ++i) alpha(CupTexArray[i], 0);
    };
    // b is the number of cups held after the duel, so the newest cup has index b - 1. With b = 3,
    // cups 0 and 1 stay lit while cup 2 is dimmed and then lit by the flash. A gain of two cups
    // animates just this last one.
    if (change >= 1) {
        const int c = std::max(b - 1, 0);
        dimFrom(c);
        if (c < count(CupTexArray))
            startRoutine(AnimateChangeCup(CupLightSprite, CupTexArray[c]), "AnimateChangeCup");
    } else if (change == 0) {
        dimFrom(b);
    } else if (b < slots) {
        dimFrom(b + 1);
        if (b < count(CupTexArray)) startRoutine(CupAnimTask(CupTexArray[b], false), "CupAnimTask");
    }
}

void PVPResultScreen2::RefreshEffect() {
    if (OtherData.Score >= MyData.Score) {
        show(m_glowEffect, false);
        return;
    }
    if (modelStage) modelStage->SetShown(true);
    if (m_roundEffectParent) {
        // The reference holds one glow, so the old node has to be destroyed before it is
        // overwritten.
        if (eng::Node* old = m_roundGlowEffect.get()) world().destroy(*old);
        m_roundGlowEffect = pvpglow::AddRoundGlow(*m_roundEffectParent, roundGlowTemplate);
    }
    pvpglow::Start(*this, m_glowEffect);
}

void PVPResultScreen2::OnClickClose() {
    if (!m_rankUp) return UIScreenController::PushScreen("PVPEntry");
    // NewRank is set before the push because PVPRankUpPopup::Show reads it.
    PVPRankUpPopup::NewRank = m_newRank;
    UIScreenController::PushScreen(std::string(UIScreens::PVP_RANK_UP_SCREEN));
    PVPManager::Instance().ChecPVPKing_Mission(m_newRank->Rank);
}

// ---- routines --------------------------------------------------------------------------------------

eng::Routine PVPResultScreen2::DelayShowContinue() {
    co_yield eng::RealSeconds{ContinueDelay};
    show(ClickObject, true);
}

// Fades by time elapsed since the start, not by frame count. Clamping at AnimTime makes the last
// step land exactly on 1 or 0; fading out, 0.5 s of the 2 s gives alpha 0.75.
eng::Routine PVPResultScreen2::CupAnimTask(ui::Sprite* tex, bool up) {
    const double start = eng::Time::realtimeSinceStartup();
    for (;;) {
        co_yield eng::EndOfFrame{};
        const float d = std::min(static_cast<float>(eng::Time::realtimeSinceStartup() - start), AnimTime);
        alpha(tex, up ? d / AnimTime : 1 - d / AnimTime);
        if (d >= AnimTime) co_return;
    }
}

// Speed is the share of the blend covered per second, so 3 takes about a third of a second and 1 a
// full second. The progress lives in a member, so two of these must not run at once;
// AnimateChangeCup waits for the first before starting the second.
eng::Routine PVPResultScreen2::AnimateEffectColor(ui::Sprite* sprite, eng::Color fromColor,
                                                  eng::Color toColor, float speed) {
    _animationLerpFactor = 0;
    while (_animationLerpFactor < 1) {
        _animationLerpFactor += eng::Time::delta() * speed;
        if (sprite) sprite->color = eng::Color::lerp(fromColor, toColor, _animationLerpFactor);
        co_yield eng::NextFrame{};
    }
}

// The cup appears while the light is at its brightest, which hides the switch; the light then
// holds for half a second and fades.
eng::Routine PVPResultScreen2::AnimateChangeCup(ui::Sprite* effect, ui::Sprite* cupTexture) {
    alpha(cupTexture, 0);
    alpha(effect, 0);
    co_yield eng::RealSeconds{0.1f};
    if (effect && cupTexture)
        effect->node().xform().setLocalPosition(cupTexture->node().xform().localPosition());
    const eng::Color opaque{1, 1, 1, 1}, clear{1, 1, 1, 0};
    if (effect) co_yield AnimateEffectColor(effect, effect->color, opaque, 3.0f);
    alpha(cupTexture, 1);
    co_yield eng::RealSeconds{0.5f};
    if (effect) co_yield AnimateEffectColor(effect, effect->color, clear, 1.0f);
    alpha(effect, 0);
}

eng::Routine PVPResultScreen2::ChangeCupNumCR(int newNum, int originalNum) {
    if (!CupLabel2) co_return;
    CupLabel2->text = std::to_string(originalNum);
    // An earlier showing may have been stopped in mid-fade, so the label is made opaque again.
    CupLabel2->color.a = 1;
    co_yield eng::RealSeconds{0.5f};
    ui::tween::alpha(CupLabel2->node(), 0, 0.6f);
    // The wait is longer than the 0.6 s fade, so the number is swapped while the label is
    // invisible.
    co_yield eng::RealSeconds{0.7f};
    CupLabel2->text = std::to_string(newNum);
    ui::tween::alpha(CupLabel2->node(), 1, 0.6f);
}

void PVPResultScreen2::registerType() {
    using S = PVPResultScreen2;
    // Lists the linked widgets and settings by name. The level, the rank-up flag and the round
    // glow are set at run time and stay out.
    eng::TypeRegistry::add<S>("PVPResultScreen2", {UISCREEN_FIELDS(S),
                                                   ENG_FIELD(S, continueObj_),
                                                   ENG_FIELD(S, RankTex),
                                                   ENG_FIELD(S, RankBannerTex),
                                                   ENG_FIELD(S, BonusLabel),
                                                   ENG_FIELD(S, CupTexArray),
                                                   ENG_FIELD(S, CupGrayTexArray),
                                                   ENG_FIELD(S, CupGrid),
                                                   ENG_FIELD(S, CupGrayGrid),
                                                   ENG_FIELD(S, CupObj1),
                                                   ENG_FIELD(S, CupGrayObj1),
                                                   ENG_FIELD(S, CupObj2),
                                                   ENG_FIELD(S, CupLabel2),
                                                   ENG_FIELD(S, ResultLabel0),
                                                   ENG_FIELD(S, ResultLabel1),
                                                   ENG_FIELD(S, CupLightSprite),
                                                   ENG_FIELD(S, ClickObject),
                                                   ENG_FIELD(S, m_myPlayer),
                                                   ENG_FIELD(S, m_otherPlayer),
                                                   ENG_FIELD(S, m_roundEffectParent),
                                                   ENG_FIELD(S, roundGlowTemplate),
                                                   ENG_FIELD(S, m_glowEffect),
                                                   ENG_FIELD(S, modelStage)});
}
