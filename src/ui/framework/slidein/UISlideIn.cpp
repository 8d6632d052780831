/*
 * Drives banners that slide onto the screen, stay a while, slide off and then let the next one
 * come. A typical setup method activates the banner's node, fills its labels and icons and ends
 * with SlideIn(), which sets the target and the two timers. From then on the base class's update()
 * does the work: it springs the position, counts down to SlideOut(), counts again, then hides the
 * node and tells UIScreenController that the next banner may show. The derived classes differ
 * mainly in how they turn their arguments into texts, icons and sizes. Pointers to child parts
 * must appear both in remapReferences() and in registerTypes().
 */
#include "ui/framework/slidein/UISlideIn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "data/screen/HNotchSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "events/collection/CollectActivityManager.h"
#include "events/festival/CharacterNameEventManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/slidein/UISlideInFinishSurveyHelper.h"
#include "ui/framework/slidein/UISlideInMissionSetHelper.h"

// ---- base ------------------------------------------------------------------------------------------

void UISlideIn::start() {
    // A banner set up before its first frame (a request in the scene's first frames, ahead of the
    // preload) keeps showing.
    if (_triggerSlideOut || _triggerReadyForNext) return;
    // Starting from posOff matters because SlideIn() doesn't set a start position: the spring sets
    // off from wherever the node is.
    node().xform().setLocalPosition(posOff);
    node().activate(false);
}

void UISlideIn::ActivateObject() {
    node().activate(true);
}

// The plain form for a banner with nothing to fill in. Derived setups repeat these two calls and
// put their own content work around them.
void UISlideIn::SetupSlideIn() {
    ActivateObject();
    SlideIn();
}

// Only sets state; the movement happens in update(). Both timers are filled here, but they run one
// after the other: _readyForNextTimer isn't touched until the slide-out has begun. With 3 s and 1
// s, for instance, the banner would leave after 3 s and be released about 1 s after that.
void UISlideIn::SlideIn() {
    _target = HNotchSupport::isNotch() ? posOniPhoneX : posOn;
    _springing = true;
    _slideOutTimer = SLIDE_OUT_AFTER;
    _readyForNextTimer = READY_AFTER;
    _triggerSlideOut = true;
}

// Turns the spring round and starts the second countdown. The node must stay active during it, or
// the way out would not be seen; ReadyForNewMessage() hides it at the end.
void UISlideIn::SlideOut() {
    _target = posOff;
    _springing = true;
    _triggerReadyForNext = true;
}

// The node is hidden before the controller is told. If the controller answers by setting up this
// same banner at once, the opposite order would hide the new message again.
void UISlideIn::ReadyForNewMessage() {
    node().activate(false);
    UIScreenController::ReadyForNextSlide();
}

// A coroutine that keeps the node active over two frames, so that its first-frame work is done
// before a message needs it. Either flag being set afterwards means that a message took the banner
// in the meantime, and then it must stay visible.
eng::Routine UISlideIn::PreloadSlideIn() {
    node().activate(true);
    co_yield eng::NextFrame{};
    co_yield eng::NextFrame{};
    if (!_triggerSlideOut && !_triggerReadyForNext) node().activate(false);
}

void UISlideIn::update() {
    // Unscaled time is used for the spring and for both timers, so a changed time scale does not
    // stretch or freeze a banner.
    const float dt = eng::Time::unscaledDelta();
    if (_springing) {
        // The toolkit's spring: an exponential approach of strength 10 per second.
        eng::Vec3 p = node().xform().localPosition();
        // The share of the remaining distance covered this frame. It depends on dt in such a way
        // that two short frames move as far as one long one: at strength 10, a 0.1 s frame covers
        // about 63%, and two of 0.05 s cover 39% and then 39% of the rest, again 63%. The share
        // does not exceed 1, so a long frame can't overshoot.
        const float f = 1.0f - std::exp(-SPRING_STRENGTH * dt);
        p = p + (_target - p) * f;
        // An exponential approach gets ever closer without quite arriving, so the last hundredth
        // of a unit is jumped and the spring switched off. Without this the position would be
        // written every frame for as long as the banner is up.
        if ((p - _target).magnitude() < 0.01f) {
            p = _target;
            _springing = false;
        }
        node().xform().setLocalPosition(p);
    }
    if (!_triggerSlideOut && !_triggerReadyForNext) return;
    // This block comes before the next one on purpose: when SlideOut() sets _triggerReadyForNext,
    // the second countdown begins in the same frame.
    if (_triggerSlideOut) {
        _slideOutTimer -= dt;
        if (_slideOutTimer <= 0.0f) {
            SlideOut();
            _triggerSlideOut = false;
        }
    }
    if (_triggerReadyForNext) {
        _readyForNextTimer -= dt;
        if (_readyForNextTimer <= 0.0f) {
            // Cleared before the call, since ReadyForNewMessage() hands control to the controller.
            // Whatever state a new message sets up in there is then not overwritten on return.
            _triggerReadyForNext = false;
            ReadyForNewMessage();
        }
    }
}

// A banner may lack some of its labels, so a null label is simply skipped. The setup methods rely
// on this and don't check for themselves.
void UISlideIn::SetText(ui::Label* label, const std::string& text) {
    if (label) label->text = text;
}

// The larger of the label's own width and the width of its printed text, rounded to a whole
// number. A label 100 wide whose text prints at 123.6 gives 124; one printing at 60 gives 100; a
// null label gives 0. The result depends on the current text, so set the text before measuring it.
int UISlideIn::LabelWidth(ui::Label* label) {
    if (!label) return 0;
    return static_cast<int>(std::lround(std::max(static_cast<float>(label->width), label->printedSize().x)));
}

// ---- the banners -----------------------------------------------------------------------------------

namespace {
// Their texts are kept by Strings once looked up (until the language changes).
constexpr std::string_view kMissionDoneText = "MISSION_DONE";
constexpr std::string_view kAwardLine2Text = "AWARD_SLIDEIN_LINE2";
}  // namespace

// The first line is shown exactly as the caller passes it, while the second is a fixed text looked
// up by key.
void UISlideInMissionHelper::SetupSlideInMission(const std::string& message) {
    ActivateObject();
    SetText(line1, message);
    SetText(line2, Strings::Text(kMissionDoneText));
    SlideIn();
}
// Called for its side effect: the lookup makes Strings keep the text, so that a later
// SetupSlideInMission() finds it ready. The result is dropped on purpose. After a change of
// language it takes a new lookup to have the text kept again.
void UISlideInMissionHelper::KeepTexts() {
    Strings::Text(kMissionDoneText);
}
// When a banner is cloned, its pointers have to lead to the clone's own parts instead of those of
// the source, and the map translates one into the other. A pointer member left out here would make
// the copy write into the source's labels. The other remapReferences() methods do the same for
// their classes.
void UISlideInMissionHelper::remapReferences(const eng::CloneMap& map) {
    line1 = map.map(line1), line2 = map.map(line2);
}

void UISlideInActivity::SetupSlideInActivity(const std::string& lineStr, const std::string& line2Str) {
    ActivateObject();
    SetText(line1, lineStr);
    SetText(line2, line2Str);
    SlideIn();
}
void UISlideInActivity::remapReferences(const eng::CloneMap& map) {
    line1 = map.map(line1), line2 = map.map(line2);
}

void UISlideInLettersHelper::SetupLetters() {
    ActivateObject();
    SlideIn();
}

// The message is either one of three exact, case-sensitive codes or the name to display. "Double
// Coins" changes only the name, "free" and "clipboard" change the tip as well, and other text goes
// straight into UnlockName.
void UISlideInUnlock::SetupSlideInUnlock(const std::string& message) {
    // The usual tip is written first each time. The banner may have shown "free" or "clipboard"
    // before, and its tip would otherwise remain under an ordinary unlock.
    SetText(unlockTip, Strings::Get("UI_SLIDER_IN_UNLOCK_TIP"));
    ActivateObject();
    if (message == "Double Coins") {
        SetText(UnlockName, Strings::Get("INAPP_DATA_DOUBLE_COINS"));
    } else if (message == "free") {
        SetText(unlockTip, Strings::Get("UI_SLIDER_IN_FREE_TIP"));
        SetText(UnlockName, Strings::Get("UI_SLIDER_IN_FREE_MESSAGE"));
    } else if (message == "clipboard") {
        SetText(unlockTip, Strings::Get("SOCIAL_CLIPBOARD_TIPS1"));
        SetText(UnlockName, Strings::Get("SOCIAL_CLIPBOARD_TIPS2"));
    } else {
        SetText(UnlockName, message);
    }
    SlideIn();
}
void UISlideInUnlock::remapReferences(const eng::CloneMap& map) {
    unlockTip = map.map(unlockTip), UnlockName = map.map(UnlockName);
}

void UISlideInErrorMessage::SetupErrorMessage(const std::string& message) {
    ActivateObject();
    SetText(messageLabel, message);
    SlideIn();
}
void UISlideInErrorMessage::remapReferences(const eng::CloneMap& map) {
    messageLabel = map.map(messageLabel);
}

void UISlideInErrorMessageRestoreData::SetupErrorMessage(const std::string& message,
                                                         const std::string& message1) {
    ActivateObject();
    SetText(messageLabel, message);
    SetText(messageLabel1, message1);
    SlideIn();
}
void UISlideInErrorMessageRestoreData::remapReferences(const eng::CloneMap& map) {
    messageLabel = map.map(messageLabel), messageLabel1 = map.map(messageLabel1);
}

// Only reports a missing price label. The banner still works without it, since SetText() skips
// null labels.
void UISlideInOfferPayoutHelper::awake() {
    if (!_price) eng::Log::error("Price label is not set in the UISlideInOfferPayouHelper");
}
// The type decides both which of the two icons is lit and which tip is shown, and the sum is
// displayed as the caller formatted it. Both icons are switched in each case because a reused
// banner may still show the other one.
void UISlideInOfferPayoutHelper::SetupSlideInOffer(const std::string& sum, const std::string& type) {
    const char* tip = nullptr;
    if (type == "OfferWall") {
        if (CoinIcon) CoinIcon->activate(true);
        if (KeyIcon) KeyIcon->activate(false);
        tip = "SLIDE_IN_OFFER_PAYOUT_TIP";
    } else if (type == "ViravevIntegralWall") {
        if (CoinIcon) CoinIcon->activate(false);
        if (KeyIcon) KeyIcon->activate(true);
        tip = "VIRAVEV_INTEGRAL_WALL_RAWARD";
    } else {
        // An unknown type leaves before ActivateObject(), so nothing appears and the icons and
        // labels stay untouched. It also guarantees that tip is not null when it is looked up
        // below.
        return;
    }
    ActivateObject();
    SetText(_tip, Strings::Get(tip));
    SetText(_price, sum);
    SlideIn();
}
void UISlideInOfferPayoutHelper::remapReferences(const eng::CloneMap& map) {
    _tip = map.map(_tip), _price = map.map(_price), CoinIcon = map.map(CoinIcon), KeyIcon = map.map(KeyIcon);
}

void UISlideInAwards::SetupSlideInAward(const std::string& payload, int tier) {
    ActivateObject();
    SetText(_textLine1, payload);
    const float w = static_cast<float>(std::max(LabelWidth(_textLine1), LabelWidth(_textLine2)));
    // Both adjustments start from the stored initial values, not from the current ones, so
    // repeated awards don't add up. The background takes the whole difference in width and the
    // elements move left by half of it, which keeps the group centred. With an initial line size
    // of 200 and a width of 260, the elements move 30 to the left and the background grows by 60;
    // a width of 180 moves them 10 to the right and shrinks it by 20.
    if (_elements)
        _elements->xform().setLocalPosition(
            {INITIAL_ELEM_POS.x - (w - INITIAL_LINE1_SIZE) / 2, INITIAL_ELEM_POS.y, INITIAL_ELEM_POS.z});
    if (_mainBg)
        _mainBg->setSize(static_cast<int>(std::nearbyint(w - INITIAL_LINE1_SIZE + INITIAL_BG_SCALE.x)),
                         static_cast<int>(std::nearbyint(INITIAL_BG_SCALE.y)));
    SetText(_textLine2, Strings::Text(kAwardLine2Text));
    if (_icon) {
        // A tier without a case keeps the sprite name the icon already has.
        switch (tier) {
            case 1:
                _icon->spriteName = CAN_BRONZE;
                break;
            case 2:
                _icon->spriteName = CAN_SILVER;
                break;
            case 3:
                _icon->spriteName = CAN_GOLD;
                break;
            case 5:
                _icon->spriteName = CAN_SuperMysteryBox;
                break;
            default:
                break;
        }
    }
    SlideIn();
}
void UISlideInAwards::KeepTexts() {
    Strings::Text(kAwardLine2Text);
}
void UISlideInAwards::remapReferences(const eng::CloneMap& map) {
    _icon = map.map(_icon), _elements = map.map(_elements), _mainBg = map.map(_mainBg);
    _textLine1 = map.map(_textLine1), _textLine2 = map.map(_textLine2);
}

// Below one minute a fixed ending text is shown, otherwise the number is put into a text with a
// placeholder. If the formatting fails, the timer label keeps its former text and the banner still
// slides in.
void UISlideInTopRunTimer::SetupSlideTopRunTimer(int minutes) {
    ActivateObject();
    SetText(_topLabel, Strings::Get("POPUP_TOPRUN_TITLE"));
    if (minutes < 1)
        SetText(_timerLabel, Strings::Get("TOPRUN_SLIDER_IN_ENDING_TIPS"));
    else if (std::string text;
             Strings::Format(Strings::Get("TOPRUN_SLIDER_IN_TIPS"), {std::to_string(minutes)}, text))
        SetText(_timerLabel, text);
    // Has to follow the text above, because LabelWidth() measures what the label prints now. A
    // dark part of 40, a margin of 30 and a text of 150 give a background of 220; a missing dark
    // part counts as 0.
    if (_slideInBackground)
        _slideInBackground->width = (_slideInBackgroundDark ? _slideInBackgroundDark->width : 0) +
                                    _NotificationEdgeMargin + LabelWidth(_timerLabel);
    SlideIn();
}
void UISlideInTopRunTimer::remapReferences(const eng::CloneMap& map) {
    _topLabel = map.map(_topLabel), _timerLabel = map.map(_timerLabel);
    _slideInBackground = map.map(_slideInBackground),
    _slideInBackgroundDark = map.map(_slideInBackgroundDark);
}

// The number is written as plain digits, without separators: 20000 becomes "20000".
void SlideinScratchAward::SetupAmountSlideIn(int num) {
    ActivateObject();
    SetText(title1, Strings::Get("SCRATCH_AWARD_SLIDEIN_2W_CION"));
    SetText(amount, std::to_string(num));
    SlideIn();
}
void SlideinScratchAward::remapReferences(const eng::CloneMap& map) {
    title1 = map.map(title1), title2 = map.map(title2), amount = map.map(amount);
}

// Both amounts are written even if one is 0, which then shows as "0".
void SlideinAwardCoinAndKey::SetupAmountSlideIn(int coinnum, int keynum) {
    ActivateObject();
    SetText(coinAmount, std::to_string(coinnum));
    SetText(KeyAmount, std::to_string(keynum));
    SlideIn();
}
void SlideinAwardCoinAndKey::remapReferences(const eng::CloneMap& map) {
    coinAmount = map.map(coinAmount), KeyAmount = map.map(KeyAmount);
}

void UISlideInTwoLineTip::SetupTipSlideIn(const std::string& message) {
    ActivateObject();
    SetText(unlockTip, message);
    SlideIn();
}
void UISlideInTwoLineTip::remapReferences(const eng::CloneMap& map) {
    unlockTip = map.map(unlockTip);
}

// Both lines come from the caller ready to show; the icon is left as it is.
void UISlideInKeyAward::SetupKeyAwardMessage(const std::string& message, const std::string& message1) {
    ActivateObject();
    SetText(messageLabel, message);
    SetText(messageLabel1, message1);
    SlideIn();
}
void UISlideInKeyAward::remapReferences(const eng::CloneMap& map) {
    messageLabel = map.map(messageLabel), messageLabel1 = map.map(messageLabel1), icon = map.map(icon);
}

namespace {
// Turns a colour into six lowercase hex digits, the form BuildWord() puts between square brackets.
// Alpha is ignored.
std::string hex6(const eng::Color& c) {
    // Clamping keeps each channel at two digits, so the six digits and the closing zero take 7 of
    // the 8 bytes in buf. For example 0.5 becomes 127.5, is rounded to 128 and printed as 80.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}
// The UTF-8 code points of a text.
std::vector<std::string> codePoints(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        // The first byte of a character tells how many bytes it has. "é" begins with 0xC3 and so
        // takes 2, a plain ASCII letter 1. A stray continuation byte, below 0xC0, is passed on as
        // a piece of 1 byte, so the loop moves forward on any input.
        std::size_t n = 1;
        const auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0xF0)
            n = 4;
        else if (b >= 0xE0)
            n = 3;
        else if (b >= 0xC0)
            n = 2;
        // If the text ends in the middle of a character, substr() returns just the bytes that are
        // left, and the step below then ends the loop.
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}
}  // namespace

// The colours are converted once and the hex strings reused for each word. A colour field changed
// after this has no effect on the banner, and SetupCharacterEventLetters() needs this to have run,
// or its colour tags would be empty.
void UISlideInCharacterEventHelper::awake() {
    _MyColorActive = hex6(MyColorActive);
    _MyColorInactive = hex6(MyColorInactive);
    _shadowColorActive = hex6(shadowColorActive);
    _shadowColorInactive = hex6(shadowColorInactive);
}

// Builds the word and its shadow side by side, so that both have the same letters and spaces and
// differ only in their colour tags. For "ABC" and a letterMask of 1, A and B get the active colour
// and C the inactive one.
std::pair<std::string, std::string> UISlideInCharacterEventHelper::BuildWord(
    const std::string& name, int letterMask, const std::string& active, const std::string& inactive,
    const std::string& shadowActive, const std::string& shadowInactive) {
    std::string text, shadow;
    // Despite its name, letterMask is used as the index of the last lit letter and not as a set of
    // bits: 0 lights one letter, 2 lights three, and -1 none.
    int threshold = letterMask + 1;
    int i = 0;
    const auto filtered = [](const std::string& c) {
        // The list holds single chars, so a character of several bytes can't be in it and counts
        // as a letter.
        return c.size() == 1 && std::find(std::begin(CharacterNameEventManager::FILTERED_CHARACTERS),
                                          std::end(CharacterNameEventManager::FILTERED_CHARACTERS),
                                          c[0]) != std::end(CharacterNameEventManager::FILTERED_CHARACTERS);
    };
    for (const std::string& c : codePoints(name)) {
        if (filtered(c)) {
            // A filtered character takes up a position but must not use up a lit letter, so the
            // limit moves along with it. If "-" is filtered, "A-BC" with a letterMask of 1 starts
            // at 2, rises to 3 at the "-", and so lights A and B but not C. It gets no tag of its
            // own and keeps the colour of the letter before it.
            ++threshold;
        } else if (i < threshold) {
            text += "[" + active + "]";
            shadow += "[" + shadowActive + "]";
        } else {
            text += "[" + inactive + "]";
            shadow += "[" + shadowInactive + "]";
        }
        text += c + " ";
        shadow += c + " ";
        ++i;
    }
    // Removes the space after the last character. Both strings receive a space for each character,
    // so testing one of them is enough for both.
    if (!text.empty()) text.pop_back(), shadow.pop_back();
    return {text, shadow};
}

void UISlideInCharacterEventHelper::SetupCharacterEventLetters(int letterMask, const std::string& extraInfo) {
    ActivateObject();
    // Without a word the two labels keep the text they had, and the banner still slides in.
    if (!extraInfo.empty()) {
        auto [text, shadow] = BuildWord(extraInfo, letterMask, _MyColorActive, _MyColorInactive,
                                        _shadowColorActive, _shadowColorInactive);
        SetText(_textLabel, text);
        SetText(shadowLabel, shadow);
    }
    if (_slideInBackground) {
        const int w = LabelWidth(_timerLabel) + NOTIFICATION_EDGE_MARGIN;
        // For whole numbers this is the larger of the two widths: with a minimum of 300, 299 gives
        // 300, 300 stays and 301 stays.
        _slideInBackground->width = w <= MINIMUM_SLIDE_IN_WIDTH - 1 ? MINIMUM_SLIDE_IN_WIDTH : w;
    }
    SlideIn();
}
void UISlideInCharacterEventHelper::remapReferences(const eng::CloneMap& map) {
    _timerLabel = map.map(_timerLabel), _textLabel = map.map(_textLabel), shadowLabel = map.map(shadowLabel);
    _slideInBackground = map.map(_slideInBackground);
}

void UISlideInCharacterEventRewardHelper::SetupCharacterEventReward(const std::string& payload) {
    ActivateObject();
    // The name is spaced out like the words from BuildWord(), but without colours, and the
    // completed text goes on a line of its own. This must be set before the width is measured
    // below.
    SetText(_label, slidein::SpacedOut(payload) + "\n" + Strings::Get("CHARACTER_NAME_COMPLETED"));
    if (_slideInBackground) {
        const int w = LabelWidth(_label) + NOTIFICATION_EDGE_MARGIN;
        _slideInBackground->width = w <= MINIMUM_SLIDE_IN_WIDTH - 1 ? MINIMUM_SLIDE_IN_WIDTH : w;
    }
    SlideIn();
}
void UISlideInCharacterEventRewardHelper::remapReferences(const eng::CloneMap& map) {
    _label = map.map(_label), _slideInBackground = map.map(_slideInBackground);
    _slideInBackgroundDark = map.map(_slideInBackgroundDark);
}

// One banner serves three kinds of message, so everything optional is hidden first and each case
// then shows its own parts. The meaning of type depends on the case: it is a value placed into a
// text for awards and tips, and the whole first line for a finished collection.
void UISlideInCollectActivity::SetupSlideInColletion(int slideInType, const std::string& type,
                                                     const std::string& awardType) {
    ActivateObject();
    for (ui::Sprite* icon : {awardCoin, awardKey, awardHoverBoard, awardMysteryBox, awardSuperMysteryBox})
        if (icon) icon->node().activate(false);
    for (ui::Label* label : {collectActivityTip, collectActivityFinishTip1, collectActivityFinishTip2,
                             collectActivityAwardTip1, collectActivityAwardTip2})
        if (label) label->node().activate(false);
    if (collectActivityTexture) {
        collectActivityTexture->node().activate(false);
        // The picture is loaded when first needed and kept, so later messages skip the load.
        // Without a path the picture stays without a texture.
        if (!collectActivityTexture->texture && !CollectActivityAssets::CollectTipPic.empty())
            collectActivityTexture->texture = eng::Texture2D::load(CollectActivityAssets::CollectTipPic);
    }
    auto show = [](auto* part) {
        if (part) part->node().activate(true);
    };
    using T = UIScreenController::SlideInType;
    switch (static_cast<T>(slideInType)) {
        case T::CollectActivityAward: {
            show(collectActivityAwardTip1);
            std::string text;
            // The formatted text replaces the old one only on success. The total number of
            // fragments fills the first place and type the second.
            if (collectActivityAwardTip1 &&
                Strings::Format(Strings::Get("COLLECTACTIVITY_AWARD_FINISH_TIP"),
                                {std::to_string(CollectActivityManager::AmountOfTotalFragments()), type},
                                text))
                collectActivityAwardTip1->text = text;
            // The award comes as a code in text form. With a code outside "1" to "5" the message
            // appears without an icon.
            if (awardType == "1")
                show(awardKey);
            else if (awardType == "2")
                show(awardHoverBoard);
            else if (awardType == "3")
                show(awardCoin);
            else if (awardType == "4")
                show(awardMysteryBox);
            else if (awardType == "5")
                show(awardSuperMysteryBox);
            break;
        }
        case T::CollectActivityFinish:
            show(collectActivityTexture);
            show(collectActivityFinishTip1);
            show(collectActivityFinishTip2);
            SetText(collectActivityFinishTip1, type);
            SetText(collectActivityFinishTip2, Strings::Get("COLLECTION_SLIDEIN_TIP4"));
            break;
        case T::CollectActivityTips: {
            show(collectActivityTexture);
            show(collectActivityTip);
            std::string text;
            if (collectActivityTip && Strings::Format(Strings::Get("COLLECTION_SLIDEIN_TIP1"), {type}, text))
                collectActivityTip->text = text;
            break;
        }
        // Other kinds still slide in, with the icons, labels and picture hidden above left off.
        default:
            break;
    }
    SlideIn();
}
void UISlideInCollectActivity::remapReferences(const eng::CloneMap& map) {
    collectActivityTexture = map.map(collectActivityTexture),
    collectActivityTip = map.map(collectActivityTip);
    collectActivityFinishTip1 = map.map(collectActivityFinishTip1);
    collectActivityFinishTip2 = map.map(collectActivityFinishTip2);
    collectActivityAwardTip1 = map.map(collectActivityAwardTip1);
    collectActivityAwardTip2 = map.map(collectActivityAwardTip2);
    awardCoin = map.map(awardCoin), awardKey = map.map(awardKey), awardHoverBoard = map.map(awardHoverBoard);
    awardMysteryBox = map.map(awardMysteryBox), awardSuperMysteryBox = map.map(awardSuperMysteryBox);
}

namespace {
// Lets the methods below switch optional nodes without a null check at each call.
void activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
}  // namespace

// Shows the layout with a count and a reward, and hides the one used by
// SetupHolidayShareMessage(). Both methods switch both layouts and write tips, as they share one
// banner and either may have been used last.
void SlideinDragonBoadRaward::SetupAwardMessage(const std::string& zongziCount,
                                                const std::string& rawardCount, int rawardType) {
    ActivateObject();
    activate(content, true);
    activate(content2, false);
    SetText(tips, Strings::Get("DRAGONBOAT_COLLECTION_SLIDE_DESCRIPTION"));
    if (content) {
        // The reward's figures stay centred as the amount grows.
        const std::size_t digits = rawardCount.size();
        // The position follows the length of the text and not its value: "5" uses singlePosition,
        // "50" doublePosition, "150" treblePosition, and four or more characters quadruplPosition.
        // An empty text counts as one digit.
        content->xform().setLocalPosition(digits <= 1   ? singlePosition
                                          : digits == 2 ? doublePosition
                                          : digits == 3 ? treblePosition
                                                        : quadruplPosition);
    }
    for (ui::Sprite* icon : {coins, keys, hoverboard, scorebooste, headstart2000, supermysterybox})
        if (icon) icon->node().activate(false);
    SetText(amountOfZongzi, zongziCount);
    SetText(amountOfRaward, rawardCount);
    // Stays null for a value outside the cases, and then no reward icon is lit.
    ui::Sprite* icon = nullptr;
    switch (static_cast<DragonBoatRawardType>(rawardType)) {
        case DragonBoatRawardType::coins:
            icon = coins;
            break;
        case DragonBoatRawardType::keys:
            icon = keys;
            break;
        case DragonBoatRawardType::hoverboard:
            icon = hoverboard;
            break;
        case DragonBoatRawardType::headstart2000:
            icon = headstart2000;
            break;
        case DragonBoatRawardType::scorebooster:
            icon = scorebooste;
            break;
        case DragonBoatRawardType::supermysterybox:
            icon = supermysterybox;
            break;
    }
    if (icon) icon->node().activate(true);
    SlideIn();
}

// Shows the second layout with the amount and at most one of three reward nodes. The codes agree
// with those in UISlideInCollectActivity: "1" for keys, "2" for the hoverboard, "3" for coins.
// Other codes leave all three hidden. An empty text is replaced by the standard success text.
void SlideinDragonBoadRaward::SetupHolidayShareMessage(int amount, const std::string& type,
                                                       const std::string& text) {
    ActivateObject();
    activate(content, false);
    activate(content2, true);
    activate(contentOnlyCoins, type == "3");
    activate(contentOnlyKeys, type == "1");
    activate(contentOnlyHoverboad, type == "2");
    SetText(amountOfOnlyZongzi, std::to_string(amount));
    SetText(tips,
            text.empty() ? Strings::Get("DRAGONBOAT_COLLECTION_SHARE_SUCCESS_SLIDE_DESCRIPTION") : text);
    SlideIn();
}
void SlideinDragonBoadRaward::remapReferences(const eng::CloneMap& map) {
    content = map.map(content), content2 = map.map(content2), contentOnlyCoins = map.map(contentOnlyCoins);
    contentOnlyKeys = map.map(contentOnlyKeys), contentOnlyHoverboad = map.map(contentOnlyHoverboad);
    amountOfZongzi = map.map(amountOfZongzi), amountOfOnlyZongzi = map.map(amountOfOnlyZongzi);
    amountOfRaward = map.map(amountOfRaward), tips = map.map(tips);
    coins = map.map(coins), keys = map.map(keys), hoverboard = map.map(hoverboard);
    scorebooste = map.map(scorebooste), headstart2000 = map.map(headstart2000);
    supermysterybox = map.map(supermysterybox);
}

void UISlideInSpinner::SetupSlidein(const std::string& message) {
    ActivateObject();
    SetText(messageLabel, message);
    SlideIn();
}
// The base update has to be called, or the banner would neither move nor leave. The spinner then
// turns in jumps instead of smoothly, one step each time enough time has gathered.
void UISlideInSpinner::update() {
    UISlideIn::update();
    if (!spinner) return;
    if (!_spinnerTransform) _spinnerTransform = &spinner->node();
    // The spinner runs on delta(), whereas the banner itself runs on unscaled time.
    _currentDuration += eng::Time::delta();
    if (_currentDuration <= _singleStepThreshold) return;
    // The counter wraps, so with 8 steps 7 is followed by 0. The test avoids a division by zero
    // when no step count is set.
    _currentStep = numberofSteps > 0 ? (_currentStep + 1) % numberofSteps : 0;
    eng::Xform& x = _spinnerTransform->xform();
    // The step is added to the current rotation, so the turns build up: eight steps of 45 degrees
    // make a full circle.
    x.setLocalRotation(x.localRotation() * eng::Quat::euler(_singleStepRotation));
    // Subtracting the threshold instead of setting 0 carries the extra time over, which keeps the
    // average speed right. There is at most one step per frame: with a threshold of 0.1 s, a frame
    // of 0.25 s turns once and leaves 0.15 s, enough for another step in the next frame.
    _currentDuration -= _singleStepThreshold;
}
void UISlideInSpinner::remapReferences(const eng::CloneMap& map) {
    messageLabel = map.map(messageLabel), spinner = map.map(spinner);
}

void UISlideInsocialSystemHelper::SetupTipSlideIn(const std::string& tip) {
    ActivateObject();
    SetText(socialSystemTip, tip);
    SlideIn();
}
void UISlideInsocialSystemHelper::remapReferences(const eng::CloneMap& map) {
    socialSystemTip = map.map(socialSystemTip);
}

void UISlideInRankHelper::remapReferences(const eng::CloneMap& map) {
    line2 = map.map(line2), medal = map.map(medal), romanNumber = map.map(romanNumber);
}

// Puts a space between characters and not between bytes, so accented and other longer characters
// stay whole. "ABC" becomes "A B C", and an empty text stays empty.
std::string slidein::SpacedOut(const std::string& text) {
    std::string out;
    for (const std::string& c : codePoints(text)) out += c + " ";
    if (!out.empty()) out.pop_back();
    return out;
}

// ---- registration ----------------------------------------------------------------------------------

void slidein::registerTypes() {
    using eng::TypeRegistry;
    // Each entry ties a class to its registered name and to the list of its fields.
    // UISLIDEIN_FIELDS adds the ones shared by the banners, so only the class's own are written
    // out. A new field that should be set from data needs an entry here, and a pointer also needs
    // its line in remapReferences().
    TypeRegistry::add<UISlideInMissionHelper>(
        "UISlideInMissionHelper",
        {UISLIDEIN_FIELDS(UISlideInMissionHelper), ENG_FIELD(UISlideInMissionHelper, line1),
         ENG_FIELD(UISlideInMissionHelper, line2)});
    TypeRegistry::add<UISlideInActivity>(
        "UISlideInActivity", {UISLIDEIN_FIELDS(UISlideInActivity), ENG_FIELD(UISlideInActivity, line1),
                              ENG_FIELD(UISlideInActivity, line2)});
    TypeRegistry::add<UISlideInLettersHelper>("UISlideInLettersHelper",
                                              {UISLIDEIN_FIELDS(UISlideInLettersHelper)});
    TypeRegistry::add<UISlideInUnlock>(
        "UISlideInUnlock", {UISLIDEIN_FIELDS(UISlideInUnlock), ENG_FIELD(UISlideInUnlock, unlockTip),
                            ENG_FIELD(UISlideInUnlock, UnlockName)});
    TypeRegistry::add<UISlideInErrorMessage>(
        "UISlideInErrorMessage",
        {UISLIDEIN_FIELDS(UISlideInErrorMessage), ENG_FIELD(UISlideInErrorMessage, messageLabel)});
    TypeRegistry::add<UISlideInErrorMessageRestoreData>(
        "UISlideInErrorMessageRestoreData", {UISLIDEIN_FIELDS(UISlideInErrorMessageRestoreData),
                                             ENG_FIELD(UISlideInErrorMessageRestoreData, messageLabel),
                                             ENG_FIELD(UISlideInErrorMessageRestoreData, messageLabel1)});
    TypeRegistry::add<UISlideInOfferPayoutHelper>(
        "UISlideInOfferPayoutHelper",
        {UISLIDEIN_FIELDS(UISlideInOfferPayoutHelper), ENG_FIELD(UISlideInOfferPayoutHelper, _tip),
         ENG_FIELD(UISlideInOfferPayoutHelper, _price), ENG_FIELD(UISlideInOfferPayoutHelper, CoinIcon),
         ENG_FIELD(UISlideInOfferPayoutHelper, KeyIcon)});
    // The three INITIAL_ values are registered too, so in spite of their capitals they are
    // settings of the single banner. They must match its layout, since SetupSlideInAward()
    // measures from them.
    TypeRegistry::add<UISlideInAwards>(
        "UISlideInAwards",
        {UISLIDEIN_FIELDS(UISlideInAwards), ENG_FIELD(UISlideInAwards, _icon),
         ENG_FIELD(UISlideInAwards, _elements), ENG_FIELD(UISlideInAwards, _mainBg),
         ENG_FIELD(UISlideInAwards, _textLine1), ENG_FIELD(UISlideInAwards, _textLine2),
         ENG_FIELD(UISlideInAwards, INITIAL_ELEM_POS), ENG_FIELD(UISlideInAwards, INITIAL_BG_SCALE),
         ENG_FIELD(UISlideInAwards, INITIAL_LINE1_SIZE)});
    TypeRegistry::add<UISlideInTopRunTimer>(
        "UISlideInTopRunTimer",
        {UISLIDEIN_FIELDS(UISlideInTopRunTimer), ENG_FIELD(UISlideInTopRunTimer, _topLabel),
         ENG_FIELD(UISlideInTopRunTimer, _timerLabel), ENG_FIELD(UISlideInTopRunTimer, _slideInBackground),
         ENG_FIELD(UISlideInTopRunTimer, _slideInBackgroundDark),
         ENG_FIELD(UISlideInTopRunTimer, _NotificationEdgeMargin)});
    TypeRegistry::add<SlideinScratchAward>(
        "SlideinScratchAward",
        {UISLIDEIN_FIELDS(SlideinScratchAward), ENG_FIELD(SlideinScratchAward, title1),
         ENG_FIELD(SlideinScratchAward, title2), ENG_FIELD(SlideinScratchAward, amount)});
    TypeRegistry::add<SlideinAwardCoinAndKey>(
        "SlideinAwardCoinAndKey",
        {UISLIDEIN_FIELDS(SlideinAwardCoinAndKey), ENG_FIELD(SlideinAwardCoinAndKey, coinAmount),
         ENG_FIELD(SlideinAwardCoinAndKey, KeyAmount)});
    TypeRegistry::add<UISlideInTwoLineTip>(
        "UISlideInTwoLineTip",
        {UISLIDEIN_FIELDS(UISlideInTwoLineTip), ENG_FIELD(UISlideInTwoLineTip, unlockTip)});
    TypeRegistry::add<UISlideInKeyAward>(
        "UISlideInKeyAward",
        {UISLIDEIN_FIELDS(UISlideInKeyAward), ENG_FIELD(UISlideInKeyAward, messageLabel),
         ENG_FIELD(UISlideInKeyAward, messageLabel1), ENG_FIELD(UISlideInKeyAward, icon)});
    // The four colours are registered, but not the hex strings, which awake() derives from them.
    TypeRegistry::add<UISlideInCharacterEventHelper>(
        "UISlideInCharacterEventHelper", {UISLIDEIN_FIELDS(UISlideInCharacterEventHelper),
                                          ENG_FIELD(UISlideInCharacterEventHelper, _timerLabel),
                                          ENG_FIELD(UISlideInCharacterEventHelper, _textLabel),
                                          ENG_FIELD(UISlideInCharacterEventHelper, shadowLabel),
                                          ENG_FIELD(UISlideInCharacterEventHelper, _slideInBackground),
                                          ENG_FIELD(UISlideInCharacterEventHelper, MyColorActive),
                                          ENG_FIELD(UISlideInCharacterEventHelper, MyColorInactive),
                                          ENG_FIELD(UISlideInCharacterEventHelper, shadowColorActive),
                                          ENG_FIELD(UISlideInCharacterEventHelper, shadowColorInactive)});
    TypeRegistry::add<UISlideInCharacterEventRewardHelper>(
        "UISlideInCharacterEventRewardHelper",
        {UISLIDEIN_FIELDS(UISlideInCharacterEventRewardHelper),
         ENG_FIELD(UISlideInCharacterEventRewardHelper, _label),
         ENG_FIELD(UISlideInCharacterEventRewardHelper, _slideInBackground),
         ENG_FIELD(UISlideInCharacterEventRewardHelper, _slideInBackgroundDark)});
    TypeRegistry::add<UISlideInCollectActivity>(
        "UISlideInCollectActivity",
        {UISLIDEIN_FIELDS(UISlideInCollectActivity),
         ENG_FIELD(UISlideInCollectActivity, collectActivityTexture),
         ENG_FIELD(UISlideInCollectActivity, collectActivityTip),
         ENG_FIELD(UISlideInCollectActivity, collectActivityFinishTip1),
         ENG_FIELD(UISlideInCollectActivity, collectActivityFinishTip2),
         ENG_FIELD(UISlideInCollectActivity, collectActivityAwardTip1),
         ENG_FIELD(UISlideInCollectActivity, collectActivityAwardTip2),
         ENG_FIELD(UISlideInCollectActivity, awardCoin), ENG_FIELD(UISlideInCollectActivity, awardKey),
         ENG_FIELD(UISlideInCollectActivity, awardHoverBoard),
         ENG_FIELD(UISlideInCollectActivity, awardMysteryBox),
         ENG_FIELD(UISlideInCollectActivity, awardSuperMysteryBox)});
    TypeRegistry::add<SlideinDragonBoadRaward>("SlideinDragonBoadRaward",
                                               {UISLIDEIN_FIELDS(SlideinDragonBoadRaward),
                                                ENG_FIELD(SlideinDragonBoadRaward, content),
                                                ENG_FIELD(SlideinDragonBoadRaward, content2),
                                                ENG_FIELD(SlideinDragonBoadRaward, contentOnlyCoins),
                                                ENG_FIELD(SlideinDragonBoadRaward, contentOnlyKeys),
                                                ENG_FIELD(SlideinDragonBoadRaward, contentOnlyHoverboad),
                                                ENG_FIELD(SlideinDragonBoadRaward, amountOfZongzi),
                                                ENG_FIELD(SlideinDragonBoadRaward, amountOfOnlyZongzi),
                                                ENG_FIELD(SlideinDragonBoadRaward, amountOfRaward),
                                                ENG_FIELD(SlideinDragonBoadRaward, coins),
                                                ENG_FIELD(SlideinDragonBoadRaward, keys),
                                                ENG_FIELD(SlideinDragonBoadRaward, hoverboard),
                                                ENG_FIELD(SlideinDragonBoadRaward, scorebooste),
                                                ENG_FIELD(SlideinDragonBoadRaward, headstart2000),
                                                ENG_FIELD(SlideinDragonBoadRaward, supermysterybox),
                                                ENG_FIELD(SlideinDragonBoadRaward, tips),
                                                ENG_FIELD(SlideinDragonBoadRaward, onlyZongziPosition),
                                                ENG_FIELD(SlideinDragonBoadRaward, singlePosition),
                                                ENG_FIELD(SlideinDragonBoadRaward, doublePosition),
                                                ENG_FIELD(SlideinDragonBoadRaward, treblePosition),
                                                ENG_FIELD(SlideinDragonBoadRaward, quadruplPosition)});
    // Only the settings of the spinner are listed. Its running state, such as the gathered time
    // and the current step, is left out.
    TypeRegistry::add<UISlideInSpinner>(
        "UISlideInSpinner",
        {UISLIDEIN_FIELDS(UISlideInSpinner), ENG_FIELD(UISlideInSpinner, messageLabel),
         ENG_FIELD(UISlideInSpinner, spinner), ENG_FIELD(UISlideInSpinner, _singleStepRotation),
         ENG_FIELD(UISlideInSpinner, _singleStepThreshold), ENG_FIELD(UISlideInSpinner, numberofSteps)});
    TypeRegistry::add<UISlideInsocialSystemHelper>("UISlideInsocialSystemHelper",
                                                   {UISLIDEIN_FIELDS(UISlideInsocialSystemHelper),
                                                    ENG_FIELD(UISlideInsocialSystemHelper, socialSystemTip)});
    TypeRegistry::add<UISlideInRankHelper>(
        "UISlideInRankHelper",
        {UISLIDEIN_FIELDS(UISlideInRankHelper), ENG_FIELD(UISlideInRankHelper, line2),
         ENG_FIELD(UISlideInRankHelper, medal), ENG_FIELD(UISlideInRankHelper, romanNumber)});
    // These two banners have headers of their own and register themselves, but must be called from
    // here to be known along with the rest.
    UISlideInMissionSetHelper::registerType();
    UISlideInFinishSurveyHelper::registerType();
}
