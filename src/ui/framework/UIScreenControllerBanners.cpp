// The screen controller's notices: the slide-in banner queue, the timed message label, the floating
// collect texts and the top bar.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "data/screen/HNotchSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/Flurry.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/MissionTarget.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/Statistics.h"
#include "run/environment/audio/So.h"
#include "shop/giftpacks/UiSlideInFirstPurchaseBonus.h"
#include "shop/vip/ParentsModelManager.h"
#include "shop/vip/UISlideInMonthCard.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopBar.h"
#include "ui/framework/UIMessageHelper.h"
#include "ui/framework/UIScreenController.h"

#include "events/collection/CollectionSlideIns.h"

#include "online/friends/SocialSystemManager.h"
#include "online/platform/PrintScreen.h"
#include "online/platform/ScreenShot.h"
#include "online/social/SocialManager.h"
#include "online/social/legacy/BragPopup.h"
#include "ui/framework/slidein/UISlideIn.h"
#include "ui/framework/slidein/UISlideInFinishSurveyHelper.h"
#include "ui/framework/slidein/UISlideInMissionSetHelper.h"

// ---- slide-in banners ------------------------------------------------------------------------------

void UIScreenController::QueueSlideIn(SlideIn slideIn) {
    // A month-card banner keeps the awards and texts its caller wrote before queueing it.
    if (slideIn.type() == SlideInType::MonthCard && slideIn.payloadInt() == 0)
        slideIn = SlideIn(SlideInType::MonthCard, slideIn.payload(), slideIn.parameter(),
                          UISlideInMonthCard::Capture());
    if (auto* c = Instance())
        c->_QueueSlideIn(std::move(slideIn));
    else
        detachedSlideIns.push_back(std::move(slideIn));
}

void UIScreenController::QueueSlideIn(SlideInType type, const std::string& payload) {
    auto* c = Instance();
    if (!c || c->_spareSlideIns.empty() || type == SlideInType::MonthCard) {
        QueueSlideIn(SlideIn(type, payload));
        return;
    }
    // The kept requests also hold those queued whole by other callers, with no more room than their
    // own texts had: the one with the most room is taken.
    auto& spares = c->_spareSlideIns;
    const auto taken = std::max_element(spares.begin(), spares.end(), [](const SlideIn& a, const SlideIn& b) {
        return a.payload().capacity() < b.payload().capacity();
    });
    SlideIn request = std::move(*taken);
    spares.erase(taken);
    request.Reuse(type, payload);
    c->_QueueSlideIn(std::move(request));
}

void UIScreenController::QueueErrorMessageSlidein(const std::string& message) {
    QueueSlideIn(SlideIn(SlideInType::ErrorMessage, message));
}

void UIScreenController::QueueErrorMessageRestoreDataSlidein(const std::string& message,
                                                             const std::string& message1) {
    QueueSlideIn(SlideIn(SlideInType::ErrorMessageRestoreData, message, message1));
}

void UIScreenController::ReadyForNextSlide() {
    if (auto* c = Instance()) {
        c->_slideInActive = false;
        c->_ShowSlideIn();
    }
}

int UIScreenController::NumberOfMissionSetSlideIns() {
    auto* c = Instance();
    if (!c) return 0;
    c->_noOfMissionSetSlideIns.clear();
    for (const SlideIn& s : c->_slideInQueue)
        if (s.type() == SlideInType::MissionSet) c->_noOfMissionSetSlideIns.push_back(s);
    return static_cast<int>(c->_noOfMissionSetSlideIns.size());
}

void UIScreenController::_ReserveSlideIns() {
    // Made with the controller, outside the frames: the queue's room and a few requests with room for
    // a banner's text, so the first banners of a run make neither.
    constexpr std::size_t kBannerTextRoom = 64;
    _slideInQueue.reserve(15);
    _spareSlideIns.reserve(kKeptSlideIns);
    while (_spareSlideIns.size() < kKeptSlideIns / 2) {
        SlideIn request(SlideInType::Mission);
        request.reserveText(kBannerTextRoom);
        _spareSlideIns.push_back(std::move(request));
    }
}

void UIScreenController::_QueueSlideIn(SlideIn slideIn) {
    if (_slideInQueue.capacity() < 15) _slideInQueue.reserve(15);
    _slideInQueue.push_back(std::move(slideIn));
    if (!_slideInActive) _ShowSlideIn();
}

void UIScreenController::_ShowSlideIn() {
    // A request whose kind has no banner here (10, 12 and 19, or a banner missing from the scene)
    // would leave the queue busy for ever, since only a banner's ready report frees it: it is passed
    // over and the next request shows.
    while (!_slideInQueue.empty()) {
        SlideIn request = std::move(_slideInQueue.front());
        _slideInQueue.erase(_slideInQueue.begin());
        _slideInActive = true;
        const bool shown = _StartBanner(request);
        // The banner has taken its texts: the request is kept for a later one. With the spares full,
        // it takes the place of the one with the least room when it has more, so the requests made
        // with room for a banner's text stay among them.
        if (_spareSlideIns.size() < kKeptSlideIns) {
            _spareSlideIns.push_back(std::move(request));
        } else {
            const auto least = std::min_element(_spareSlideIns.begin(), _spareSlideIns.end(),
                                                [](const SlideIn& a, const SlideIn& b) {
                                                    return a.payload().capacity() < b.payload().capacity();
                                                });
            if (least->payload().capacity() < request.payload().capacity()) *least = std::move(request);
        }
        if (shown) return;
        _slideInActive = false;
    }
}

namespace {
void playClip(const AudioClipInfo& sound) {
    if (So* so = So::Instance()) so->playSound(sound, false);
}
int decimal(const std::string& s) {
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}
}  // namespace

bool UIScreenController::_StartBanner(const SlideIn& r) {
    using T = SlideInType;
    static const AudioClipInfo kSilent{};  // a banner without a sound
    const AudioClipInfo& slide = slideInSound;
    const AudioClipInfo& fanfare = slideInFanfare;
    // Each case: the banner when the scene has one, its sound, its call.
    auto run = [&](auto* banner, const AudioClipInfo& sound, auto&& call) {
        if (!banner) return false;
        playClip(sound);
        call(*banner);
        return true;
    };
    switch (r.type()) {
        case T::TopRunTimer:
            return run(topRunTimerSlideIn, slide, [&](auto& b) { b.SetupSlideTopRunTimer(r.payloadInt()); });
        case T::Mission:
            return run(missionSlideIn, fanfare, [&](auto& b) { b.SetupSlideInMission(r.payload()); });
        case T::MissionSet:
            return run(missionSetSlideIn, fanfare, [&](auto& b) {
                b.SetupSlideInMissionSet(PlayerInfo::Instance().Powerups().rawMultiplier());
            });
        case T::Letters:
            return run(lettersSlideIn, slide, [&](auto& b) { b.SetupLetters(); });
        case T::LettersCompleteMysteryBox:
            return run(missionSetSlideIn, fanfare, [&](auto& b) { b.SetupMysteryBox(r.mysteryBoxType()); });
        case T::LettersCompleteCoins:
            return run(missionSetSlideIn, fanfare, [&](auto& b) { b.SetupCoin(); });
        case T::Unlock:
            return run(unlockSlideIn, fanfare, [&](auto& b) { b.SetupSlideInUnlock(r.payload()); });
        case T::ErrorMessage:
            return run(errorSlideIn, slide, [&](auto& b) { b.SetupErrorMessage(r.payload()); });
        case T::OfferWall:
            return run(offerWallSlideIn, fanfare,
                       [&](auto& b) { b.SetupSlideInOffer(r.payload(), "OfferWall"); });
        case T::ViravevIntegralWall:
            return run(offerWallSlideIn, fanfare,
                       [&](auto& b) { b.SetupSlideInOffer(r.payload(), "ViravevIntegralWall"); });
        case T::Awards:
            return run(awardsSlideIn, fanfare, [&](auto& b) {
                b.SetupSlideInAward(r.payload(), static_cast<int>(r.awardTierType()));
            });
        case T::ScratchAwardSlide:
            return run(slideinScratchAward, fanfare, [&](auto& b) { b.SetupAmountSlideIn(20000); });
        case T::ErrorMessageRestoreData:
            return run(errorSlideInRestoreData, slide,
                       [&](auto& b) { b.SetupErrorMessage(r.payload(), r.parameter()); });
        case T::TwoLineTip:
            return run(twoLineTipHelper, fanfare, [&](auto& b) { b.SetupTipSlideIn(r.payload()); });
        case T::ItemHunt:
            // A won hunt period: the announcement alone, the prize follows in the celebration.
            return run(itemHuntSlideIn, fanfare, [&](auto& b) { b.SetupSlideInOffer(std::string()); });
        case T::CollectItem:
            return run(slideInCollectItemSetHelper, slide, [&](auto& b) { b.SetupCollectItem(); });
        case T::CharacterEventWord:
            return run(characterEventSlideIn, slide,
                       [&](auto& b) { b.SetupCharacterEventLetters(r.payloadInt(), r.payload()); });
        case T::CharacterEventWordReward:
            return run(characterEventRewardSlideIn, slide,
                       [&](auto& b) { b.SetupCharacterEventReward(r.payload()); });
        case T::KeyAward:
            return run(keyAwardHelper, slide,
                       [&](auto& b) { b.SetupKeyAwardMessage(r.payload(), r.parameter()); });
        case T::AwardCoinAndKey:
            return run(slideinAwardCoinAndKey, kSilent,
                       [&](auto& b) { b.SetupAmountSlideIn(decimal(r.payload()), r.payloadInt()); });
        case T::Activity:
            return run(activitySlideIn, fanfare,
                       [&](auto& b) { b.SetupSlideInActivity(r.payload(), r.parameter()); });
        case T::Brag:
            return run(bragSlideIn, fanfare, [&](auto& b) { b.SetupSlideInBrag(); });
        case T::MonthCard:
            return run(monthCardSlideIn, fanfare, [&](auto& b) {
                b.SetupSlideInMonthCard(r.payload(), UISlideInMonthCard::Take(r.payloadInt()));
            });
        case T::finishSurvey:
            return run(finishSurveyHelper, fanfare,
                       [&](auto& b) { b.SetupAmountSlideIn(r.payload(), r.parameter(), r.payloadInt()); });
        case T::AwardFinish:
            return run(finishSurveyHelper, fanfare, [&](auto& b) {
                b.SetupAwardfinishSlideIn(r.awardFinshType(), r.payload(), r.parameter(), r.payloadInt());
            });
        case T::CollectActivityTips:
        case T::CollectActivityFinish:
            return run(collectionActivitySlideIn, fanfare, [&](auto& b) {
                b.SetupSlideInColletion(static_cast<int>(r.type()), r.payload(), std::string());
            });
        case T::CollectActivityAward:
            return run(collectionActivitySlideIn, fanfare, [&](auto& b) {
                b.SetupSlideInColletion(static_cast<int>(r.type()), r.payload(), r.parameter());
            });
        case T::DragonBoatActivityRaward:
            return run(dragonBoadRawardSlidein, slide,
                       [&](auto& b) { b.SetupAwardMessage(r.payload(), r.parameter(), r.payloadInt()); });
        case T::HolidayShareRaward:
            return run(dragonBoadRawardSlidein, slide, [&](auto& b) {
                b.SetupHolidayShareMessage(r.payloadInt(), r.payload(), r.parameter());
            });
        case T::FirstPurchaseBonus:
            return run(_firstPurchaseBonusSlideIn, fanfare, [&](auto& b) { b.Show(); });
        default:
            // VideoForKeys, BundlesPack and SocialSytemTip have no banner: passed over.
            return false;
    }
}

void UIScreenController::OnMissionSetCompleted() {
    MissionsManager::Instance().PlayerDidThis(MissionTarget::ReachMissionSet, 1, false);
    QueueSlideIn(SlideIn(SlideInType::MissionSet));
    // The friend system shows the new mission level while it is a low one.
    const int level = PlayerInfo::Instance().Missions().missionCompletedSum();
    if ((level < 16 || SocialSystemManager::Instance().SocialSystem.Me.Mission <= 15) &&
        SocialManager::HasInstance())
        SocialManager::instance().StartCoroutineSocialSystemSubmitUserInfo(level, 0, 0);
}

void UIScreenController::StartCoroutineWeiXinShare(PrintScreen::PrintScreenType printScreenType) {
    startRoutine(ScreenShot::WeiXinShare(printScreenType), "WeiXinShare");
}

void UIScreenController::OnTokenPickUp(int characterType) {
    const auto type = static_cast<Characters::CharacterType>(characterType);
    const std::optional<Characters::Model> record = Characters::Find(type);
    if (!record) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    const bool coinCharacter = record->unlockType == Characters::UnlockType::coins;
    // A coin character's tokens are worth 200 coins each towards its price.
    const int tokens = profile.Collection().GetCollectedTokens(type);
    if ((coinCharacter ? tokens * 200 : tokens) < record->Price) return;
    // The analytics name; a character whose name the texts lack goes by its text id.
    std::string name = Strings::Exists(record->name) ? Strings::Get(record->name) : std::string(record->name);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
    Flurry::LogEventWithAParameter("Character unlocked", "Id", name);
    if (coinCharacter) {
        if (profile._stats)
            profile._stats->Set(Stat::OwnCharacters, profile._stats->Get(Stat::OwnCharacters) + 1);
        return;
    }
    if (record->unlockType != Characters::UnlockType::tokens &&
        record->unlockType != Characters::UnlockType::supermysterybox)
        return;
    if (!ParentsModelManager::Instance().NeedToCloseUnlockCharacterAnimation)
        ShowUnlockAnimationForCharacter(characterType, 0);
}

void UIScreenController::OnOutfitUnlocked(int characterType, int themeIndex) {
    const auto* themes =
        CharacterThemes::TryGetCustomThemesForChar(static_cast<Characters::CharacterType>(characterType));
    if (!themes || themeIndex < 1 || themeIndex - 1 >= static_cast<int>(themes->size())) return;
    if ((*themes)[static_cast<std::size_t>(themeIndex - 1)].unlockType == Characters::UnlockType::tokens)
        ShowUnlockAnimationForCharacter(characterType, themeIndex);
}

void UIScreenController::PreloadAllSlideIn() {
    if (slideHasPreloaded) return;
    slideHasPreloaded = true;
    // The first-purchase banner is not preloaded.
    const std::vector<UISlideIn*> banners{missionSlideIn,
                                          activitySlideIn,
                                          missionSetSlideIn,
                                          lettersSlideIn,
                                          unlockSlideIn,
                                          collectionActivitySlideIn,
                                          errorSlideIn,
                                          errorSlideInRestoreData,
                                          itemHuntSlideIn,
                                          bragSlideIn,
                                          offerWallSlideIn,
                                          awardsSlideIn,
                                          monthCardSlideIn,
                                          topRunTimerSlideIn,
                                          finishSurveyHelper,
                                          slideinScratchAward,
                                          slideinAwardCoinAndKey,
                                          twoLineTipHelper,
                                          characterEventSlideIn,
                                          characterEventRewardSlideIn,
                                          keyAwardHelper,
                                          dragonBoadRawardSlidein,
                                          slideInCollectItemSetHelper};
    for (UISlideIn* b : banners)
        if (b) startRoutine(b->PreloadSlideIn(), "PreloadSlideIn");
    KeepBannerTexts();
    // Their sounds came with the scene: a banner's first play in a run reads and parses nothing.
}

void UIScreenController::KeepBannerTexts() {
    for (UISlideIn* b : std::initializer_list<UISlideIn*>{missionSlideIn, awardsSlideIn})
        if (b) b->KeepTexts();
}

// ---- timed messages --------------------------------------------------------------------------------

namespace {

// No one shows the detached messages while there is no menu scene, so only the newest of them wait:
// past this many the oldest gives its room to the newest, and a game played without a menu scene keeps
// its queue's room instead of growing it for ever.
constexpr std::size_t kDetachedMessagesKept = 32;
// Bytes each kept text holds in place (a banner line of some twenty Chinese characters).
constexpr std::size_t kDetachedMessageRoom = 64;

}  // namespace

void UIScreenController::QueueMessage(const std::string& message, float hideTime, bool useRealTime) {
    if (auto* c = Instance()) return c->_QueueMessage(message, hideTime, useRealTime);
    auto& waiting = detachedMessages;
    if (waiting.capacity() < kDetachedMessagesKept) {
        // Every kept entry's text gets its room now: a message queued in a race or a run without a
        // menu scene (the start tip) then takes no heap block, first or later.
        waiting.reserve(kDetachedMessagesKept);
        detachedRoom.resize(kDetachedMessagesKept);
        for (std::string& room : detachedRoom) room.reserve(kDetachedMessageRoom);
    }
    if (waiting.size() < kDetachedMessagesKept) {
        std::string text;
        if (!detachedRoom.empty()) {
            text = std::move(detachedRoom.back());
            detachedRoom.pop_back();
        }
        text.assign(message);
        waiting.push_back({std::move(text), hideTime, useRealTime});
        return;
    }
    // The oldest's text keeps its room for the newest.
    std::rotate(waiting.begin(), waiting.begin() + 1, waiting.end());
    DetachedMessage& newest = waiting.back();
    newest.text.assign(message);
    newest.hideTime = hideTime;
    newest.useRealTime = useRealTime;
}

void UIScreenController::_ReserveMessages() {
    if (_messageQueue.size() >= kQueuedMessagesRoom) return;
    _messageQueue.resize(kQueuedMessagesRoom);
    for (QueuedMessage& m : _messageQueue) m.text.reserve(kDetachedMessageRoom);
}

void UIScreenController::_QueueMessage(const std::string& message, float hideTime, bool useRealTime) {
    _ReserveMessages();
    if (_messagesWaiting == _messageQueue.size()) {
        // Full: the ring grows, its oldest entry first again.
        std::rotate(_messageQueue.begin(), _messageQueue.begin() + static_cast<std::ptrdiff_t>(_messageHead),
                    _messageQueue.end());
        _messageHead = 0;
        _messageQueue.resize(_messageQueue.size() * 2);
    }
    QueuedMessage& slot = _messageQueue[(_messageHead + _messagesWaiting) % _messageQueue.size()];
    slot.text.assign(message);
    slot.hideTime = hideTime;
    slot.useRealTime = useRealTime;
    ++_messagesWaiting;
    if (!messageShowing) _ShowNextMessage();
    if (!_slideInActive) _ShowSlideIn();
}

void UIScreenController::_ShowNextMessage() {
    if (_messagesWaiting == 0) return;
    QueuedMessage& entry = _messageQueue[_messageHead];
    // A queue entry ends its message at the first "||" (the field separator of the entry's text form).
    if (const std::size_t cut = entry.text.find("||"); cut != std::string::npos) entry.text.resize(cut);
    _messageHead = (_messageHead + 1) % _messageQueue.size();
    --_messagesWaiting;
    // No label in this scene: the message is passed over and the queue still moves on.
    if (!messageHelper) return;
    // The entry's slot is free from here, but nothing queues before the label has taken its text.
    messageHelper->ShowMessage(entry.text, false, entry.hideTime, entry.useRealTime);
    messageShowing = true;
}

void UIScreenController::ReadyForNextMessage() {
    messageShowing = false;
    _ShowNextMessage();
}

// ---- floating collect texts ------------------------------------------------------------------------

eng::Routine UIScreenController::AnimateAlpha(eng::Ref<ui::Label> label, float duration, float toAlpha) {
    if (!label) co_return;
    const float from = label->alpha();
    for (float p = 0.0f; label;) {
        p = std::clamp(p + eng::Time::delta() / duration, 0.0f, 1.0f);
        label->setAlpha(from + (toAlpha - from) * p);
        if (p >= 1.0f) co_return;
        co_yield eng::NextFrame{};
    }
}

eng::Routine UIScreenController::MoveTransform(eng::Ref<eng::Node> trans, float duration, eng::Vec3 toPos) {
    if (!trans) co_return;
    const eng::Vec3 from = trans->xform().localPosition();
    for (float p = 0.0f; trans;) {
        p = std::clamp(p + eng::Time::delta() / duration, 0.0f, 1.0f);
        trans->xform().setLocalPosition(from + (toPos - from) * p);
        if (p >= 1.0f) co_return;
        co_yield eng::NextFrame{};
    }
}

eng::Routine UIScreenController::AnimateCollectText(eng::Ref<ui::Label> collectText) {
    if (!collectText) co_return;
    const eng::Vec3 to = collectText->node().xform().localPosition() + eng::Vec3{0, 50, 0};
    {
        eng::Routine fadeIn = AnimateAlpha(collectText, 0.1f, 1.0f);
        while (fadeIn.step()) co_yield eng::NextFrame{};
    }
    if (!collectText) co_return;
    startRoutine(MoveTransform(eng::Ref<eng::Node>(&collectText->node()), 1.0f, to), "CollectTextMove");
    co_yield eng::ScaledSeconds{0.8f};
    if (!collectText) co_return;
    startRoutine(AnimateAlpha(collectText, 0.2f, 0.0f), "CollectTextFade");
    co_yield eng::ScaledSeconds{0.25f};
    if (collectText && collectText->node().parent())
        collectText->world().destroy(*collectText->node().parent());
}

ui::Label* UIScreenController::SpawnCollectText(eng::Vec3 startPosition, const std::string& text) {
    eng::Node* anchor = superPopupAnchor ? superPopupAnchor : &node();
    eng::Node& panelNode = world().create("CollectText", anchor);
    panelNode.add<ui::Panel>().depth = 11;
    eng::Node& labelNode = world().create("Label", &panelNode);
    panelNode.setLayer(anchor->layer());
    labelNode.setLayer(anchor->layer());
    ui::Label& label = labelNode.add<ui::Label>();
    label.depth = 2147483647;
    label.text = text;
    const eng::Vec3 world = labelNode.xform().position();
    labelNode.xform().setPosition({startPosition.x, startPosition.y, world.z});
    if (!FloatingTextFont.empty()) label.font = ui::Font::load(FloatingTextFont);
    label.fontSize = 16;
    label.supportEncoding = false;
    label.maxLineCount = 1;
    label.overflow = ui::Overflow::ResizeFreely;
    label.makePixelPerfect();
    label.color = eng::Color(250.0f / 255.0f, 198.0f / 255.0f, 60.0f / 255.0f, 0.0f);
    startRoutine(AnimateCollectText(eng::Ref<ui::Label>(&label)), "CollectText");
    return &label;
}

// ---- top bar ---------------------------------------------------------------------------------------

void UIScreenController::LoadTopBar() {
    if (_topBar || _topBarPrefab.empty()) return;
    ui::Widget* container = _topBarContainer ? _topBarContainer->get<ui::Widget>() : nullptr;
    if (!_hasSetTopBarContainer) {
        _hasSetTopBarContainer = true;
        // Under a notch the bar's container gives up the cut-out at the top of the screen.
        if (container && HNotchSupport::isNotch() && Camera2DNormal) {
            const float h = HNotchSupport::GetHeightFromPixels(Camera2DNormal->orthographicSize);
            if (h > 0.0f) {
                container->bottomAnchor.absolute += static_cast<int>(std::nearbyint(-125.0f / h)) - 1;
                container->updateAnchors();
            }
        }
    }
    auto tpl = eng::Resources::loadTemplate(_topBarPrefab);
    if (!tpl) {
        eng::Log::error("UIScreenController: no top bar layout " + _topBarPrefab);
        _topBarPrefab.clear();
        return;
    }
    eng::Node* parent = _topBarContainer ? _topBarContainer : &node();
    eng::Node& made = world().clone(*tpl, parent);
    TopBar* bar = made.get<TopBar>();
    if (!bar) {
        eng::Log::error("UIScreenController: the top bar layout " + _topBarPrefab + " has no TopBar");
        world().destroyNow(made);
        _topBarPrefab.clear();
        return;
    }
    made.xform().setLocalPosition(eng::Vec3::zero());
    made.xform().setLocalRotation(eng::Quat::identity());
    made.xform().setLocalScale(eng::Vec3::one());
    TopBar::TopBarPayload payload;
    if (container) payload = {container->width, container->height};
    bar->Init(payload);
    _topBar = bar;
}

TopBar* UIScreenController::topBar() {
    LoadTopBar();
    return _topBar.get();
}

void UIScreenController::ShowTopBar(bool show) {
    if (show) LoadTopBar();
    if (TopBar* bar = _topBar.get()) bar->ShowTopBar(show);
}

void UIScreenController::StartCoroutineViravevIntegralWall(int amount) {
    if (UIScreenController* c = Instance())
        c->startRoutine(c->ViravevIntegralWallRoutine(amount), "ViravevIntegralWall");
}

eng::Routine UIScreenController::ViravevIntegralWallRoutine(int amount) {
    co_yield eng::ScaledSeconds{0.5f};
    OnViravevIntegralWallRaward(std::to_string(amount));
}
