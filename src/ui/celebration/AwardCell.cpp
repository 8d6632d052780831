/*
 * Builds the scrolling awards list, draws its rows and collects rewards. AwardsScreen::LoadAwards
 * makes the rows and gives each award to InitCell, which caches the cell's state and sets visible
 * parts and colours from it. SetupCellContent then fills texts and icons: at load for the first
 * rows, from update() for the rest as they come into view. It must follow InitCell, since it reads
 * the cached state and which parts are active. Collecting queues a celebration, and when that
 * popup closes the screen notes that the next reload should leave the scroll position alone.
 */
#include "ui/celebration/AwardCell.h"

#include <algorithm>
#include <cfloat>
#include <type_traits>

#include "data/device/DeviceUtility.h"
#include "data/screen/HNotchSupport.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/Flurry.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/AwardsManager.h"
#include "online/social/SocialManager.h"
#include "run/environment/audio/So.h"
#include "shop/store/ListTitleComponentHelper.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/ChallengeColors.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Scaling.h"

using AwardTierType = com::tovrik::awards::AwardTierType;
using AwardId = com::tovrik::awards::AwardId;
using S = AwardCellHelper::AwardCellState;

namespace {

// Templates the layout may leave unnamed.
std::shared_ptr<const eng::Template> Template(const std::string& path) {
    // An empty path gives null without a load, so callers need only the one null test to skip a
    // row.
    return path.empty() ? nullptr : eng::Resources::loadTemplate(path);
}

// A null node is skipped, which lets a layout leave out parts. For an eng::Node* this overload
// wins over the template below, which goes through the component's node() instead.
void Show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
template <typename W>
void Show(W* w, bool on) {
    if (w) w->node().activate(on);
}
// Reads the node's own switch and not whether its parents are active; a null part counts as not
// shown.
template <typename W>
bool Shown(W* w) {
    // The branch is chosen at compile time, so node() is only compiled for component types and
    // isActiveSelf() is called directly on a plain node.
    if constexpr (std::is_same_v<W, eng::Node>)
        return w && w->isActiveSelf();
    else
        return w && w->node().isActiveSelf();
}

// If the arguments cannot be put into the text, the unformatted text is returned, so the label
// still shows something.
std::string Format(std::string_view id, const std::vector<std::string>& args) {
    std::string out;
    const std::string text = Strings::Get(id);
    return Strings::Format(text, args, out) ? out : text;
}

}  // namespace

// ---- the centred unit ------------------------------------------------------------------------------------

void CenterLabelAndSpriteUnit::CenterUnit(float aditionalOffset) {
    eng::Xform& x = node().xform();
    x.setLocalPosition({0, 0, 0});
    std::vector<ui::Widget*> widgets;
    node().findAllInTree<ui::Widget>(widgets, false);
    // The bounds start inverted, so the first corner replaces both ends; if they are still
    // inverted after the loop, no widget was found.
    float minX = FLT_MAX, maxX = -FLT_MAX;
    for (ui::Widget* w : widgets)
        for (const eng::Vec3& c : w->worldCorners()) {
            // Corners arrive in world space and are taken back into the group's own frame, so
            // parent scale and position do not enter the width.
            const float lx = x.inverseTransformPoint(c).x;
            minX = std::min(minX, lx);
            maxX = std::max(maxX, lx);
        }
    // The shift is half the bounds' extent, which is itself half their width: a quarter of the width.
    // No widget under the group gives empty bounds, and the group stands at the offset.
    const float extent = minX > maxX ? 0.0f : (maxX - minX) * 0.5f;
    // With corners from 0 to 120 the extent is 60, and the group lands at the offset minus 30.
    x.setLocalPosition({aditionalOffset - extent * 0.5f, 0, 0});
}

void CenterLabelAndSpriteUnit::registerType() {
    // Both types are registered with an empty field list, so neither has fields for the registry
    // to know of.
    eng::TypeRegistry::add<CenterLabelAndSpriteUnit>("CenterLabelAndSpriteUnit", {});
    eng::TypeRegistry::add<AwardConfig>("AwardConfig", {});
}

// ---- icons
// --------------------------------------------------------------------------------------------------

void AwardCollectibleHelper::SetupAwardCollectible(const std::string& backgroundToUse,
                                                   const std::string& itemIconName, bool useGlitter,
                                                   bool isItemCollected) {
    // The rotation is reset along with the name, so a reused icon stands upright whatever turn it
    // had before.
    if (_itemIconSprite) {
        _itemIconSprite->node().xform().setLocalRotation(eng::Quat::identity());
        _itemIconSprite->spriteName = itemIconName;
    }
    Show(_completeIcon, isItemCollected);
    if (_background) _background->spriteName = backgroundToUse;
    Show(_glitterOverlay, useGlitter);
}

// Every pointer the helper holds goes through the map; one left out would still point into the
// tree that was cloned.
void AwardCollectibleHelper::remapReferences(const eng::CloneMap& map) {
    _itemIconSprite = map.map(_itemIconSprite);
    _completeIcon = map.map(_completeIcon);
    _glitterOverlay = map.map(_glitterOverlay);
    _background = map.map(_background);
}

// The two elements are switched as opposites, so a tier shows either its active look or its
// inactive one.
void AwardTierHelper::TierComplete(bool complete) {
    Show(activeElement, complete);
    Show(inactiveElementsParent, !complete);
}

void AwardTierHelper::remapReferences(const eng::CloneMap& map) {
    inactiveElementsParent = map.map(inactiveElementsParent);
    activeElement = map.map(activeElement);
}

// ---- the cell
// ------------------------------------------------------------------------------------------------

// The cell names its award by id: the manager rebuilds its awards when a backup is restored, and a row
// still on screen (or being cleared) then finds the new award of the same id, or none.
AwardCellHelper::Award* AwardCellHelper::current() const {
    return _awardId ? AwardsManager::Instance().GetAwardForId(*_awardId) : nullptr;
}

// The state follows from the award's own state plus the cell's preview and Facebook flags, so
// those must be set first. The lock counts only while an award is in progress, and a preview
// overrides it: a Facebook award without a connection gives PreviewInProgress in preview and
// SocialNetworksLocked otherwise. A collectible award ignores both flags.
AwardCellHelper::AwardCellState AwardCellHelper::GetCellState() const {
    const Award* a = current();
    if (!a) return S::NotSet;
    const bool locked = a->trophyData().useFacebook && !_isConnectedToFacebook;
    switch (a->awardState()) {
        case AwardState::InProgress:
            if (locked && !_enablePreview) return S::SocialNetworksLocked;
            return _enablePreview ? S::PreviewInProgress : S::InProgress;
        case AwardState::Collectible:
            return S::Collectible;
        case AwardState::Finished:
            return _enablePreview ? S::PreviewFinished : S::Finished;
        default:
            return S::NotSet;
    }
}

// Gives the index in _tierIconHelpers of the icon InitCell animates. Gold gives 1, the second
// icon; Diamond gives 2 while it is in progress or collectible and 3 after that; other tiers give
// 0. Without an award it is -1, which the caller's range test rejects.
int AwardCellHelper::GetNbToAnimate() const {
    const Award* a = current();
    if (!a) return -1;
    const AwardTierType t = a->activeTierType();
    const AwardState s = a->awardState();
    if (t == AwardTierType::Diamond)
        return s == AwardState::Collectible || s == AwardState::InProgress ? 2 : 3;
    return t == AwardTierType::Gold ? 1 : 0;
}

void AwardCellHelper::InitCell(Award* award, bool isConnectedToFacebook, bool isConnectedToGameCenter) {
    // A null award leaves the id, flags and state from the last call in place, and the cell is
    // laid out again from those.
    if (award) {
        _awardId = award->trophyData().id;
        _enablePreview = award->isInPreview;
        _isConnectedToFacebook = isConnectedToFacebook;
        _isConnectedToGameCenter = isConnectedToGameCenter;
        // GetCellState looks the award up by _awardId and reads the preview and Facebook flags, so
        // this has to come after those assignments.
        _currentCellState = GetCellState();
        _hasManyTiers = award->trophyData().missionTiers.size() > 1;
    }
    // Both setup steps work from _currentCellState, and the structure step also needs
    // _hasManyTiers and _enablePreview, so neither may move above the block that sets them.
    SetupCellStructure();
    SetupCellColors();
    if (Award* a = current(); _enablePreview && a) {
        // An award with several tiers animates one of its tier icons; one with a single tier
        // animates the untiered icon with its own effect sprite.
        ui::Sprite* effect = _hasManyTiers ? _tierEffectSprite : _noTierEffectSprite;
        AwardTierHelper* tier = nullptr;
        if (_hasManyTiers) {
            const int i = GetNbToAnimate();
            if (i >= 0 && i < static_cast<int>(_tierIconHelpers.size()))
                tier = _tierIconHelpers[static_cast<std::size_t>(i)];
        } else {
            tier = _notTieredParent;
        }
        // The routine is started only on a cell that is active in the tree. Without an effect or a
        // tier icon the preview simply goes unanimated.
        if (effect && tier && node().isActiveInTree())
            startRoutine(AnimateChangingOfTierSprite(effect, tier));
        // The award's flag is cleared whether or not the animation ran. This cell still has its
        // copy in _enablePreview and so stays in its preview state, while the next cell built for
        // the award starts in the ordinary one.
        a->isInPreview = false;
    }
    _wiggle = _currentCellState == S::Collectible;
    if (wiggleAnimation) {
        // Only a collectible award wiggles. The else branch matters when a cell is initialised
        // again, since a looping clip would otherwise play on.
        if (_wiggle) {
            wiggleAnimation->wrapMode = eng::WrapMode::Loop;
            wiggleAnimation->play();
        } else {
            wiggleAnimation->stop();
        }
    }
}

void AwardCellHelper::SetupCellStructure() {
    const S s = _currentCellState;
    const Award* a = current();
    const bool hasDescription = a && a->trophyData().hasDescription;
    Show(_expandedParent, s != S::Finished);
    // The text and the goal icons share the description's role, so exactly one of the two is
    // switched on.
    Show(_missionTextDescription, hasDescription);
    Show(_missionIconsDescriptionParent, !hasDescription);
    // A finished award stays collapsed. The parts below are not touched and keep whatever switch
    // they had.
    if (s == S::Finished) return;
    Show(_tierEffectSprite, _enablePreview);
    Show(_collectButtonParent, s == S::Collectible);
    Show(_progressBarParent, s == S::PreviewInProgress || s == S::InProgress);
    Show(_previewCompleteLabel, s == S::PreviewFinished);
    Show(_lockedMessageLabel, s == S::SocialNetworksLocked);
    if (_notTieredParent) Show(&_notTieredParent->node(), !_hasManyTiers);
    Show(_tieredParent, _hasManyTiers);
    const bool isNew = a && a->isNew();
    // The sticker carries either the icon or the label: a collectible award shows the icon even if
    // it is also new, and a new award in another state shows the label.
    Show(_stickerParent, isNew || s == S::Collectible);
    Show(_stickerLabel, isNew && s != S::Collectible);
    Show(_stickerIconSprite, s == S::Collectible);
    Show(_rewardContentParent, s != S::SocialNetworksLocked && s != S::PreviewFinished);
}

void AwardCellHelper::SetupCellColors() {
    if (_missionTextDescription) _missionTextDescription->color = eng::Color::white();
    const S s = _currentCellState;
    // Sets the row background, the title and the title's shadow together, skipping those the
    // layout lacks.
    auto paint = [this](eng::Color32 background, eng::Color32 title, eng::Color32 titleShadow) {
        if (_cellBackground) _cellBackground->color = eng::Color(background);
        if (_missionTitle) {
            _missionTitle->color = eng::Color(title);
            _missionTitle->effectColor = eng::Color(titleShadow);
        }
    };
    // NotSet matches none of the branches, so such a cell keeps the background and title colours
    // it already had.
    if (s == S::PreviewInProgress || s == S::Collectible)
        paint(COLLECTIBLE_SEGMENT_BACKGROUND_COLOR, ACTIVE_TITLE_TEXT_COLOR, ACTIVE_TITLE_TEXT_SHADOW_COLOR);
    else if (s == S::PreviewFinished || s == S::Finished)
        paint(COMPLETE_SEGMENT_BACKGROUND_COLOR, COMPLETED_TITLE_TEXT_COLOR,
              COMPLETED_TITLE_TEXT_SHADOW_COLOR);
    else if (s == S::SocialNetworksLocked || s == S::InProgress)
        paint(PROGRESS_SEGMENT_BACKGROUND_COLOR, ACTIVE_TITLE_TEXT_COLOR, ACTIVE_TITLE_TEXT_SHADOW_COLOR);
    // The sticker is painted only in the cases where SetupCellStructure shows it, and collectible
    // comes before new here as well.
    if (_stickerSprite) {
        if (s == S::Collectible)
            _stickerSprite->color = eng::Color(ChallengeColors::AWARDS_COLLECTIBLE_STICKER_COLOR);
        else if (const Award* a = current(); a && a->isNew())
            _stickerSprite->color = eng::Color(ChallengeColors::AWARDS_NEW_STICKER_COLOR);
    }
    const eng::Color32 big = s == S::PreviewFinished ? REWARD_BIG_BACKGROUND_FINISHED_COLOR
                             : s == S::Collectible   ? REWARD_BIG_BACKGROUND_COLLECTIBLE_COLOR
                                                     : REWARD_BIG_BACKGROUND_IN_PROGRESS_COLOR;
    if (_rewardBigBG) _rewardBigBG->color = eng::Color(big);
    if (_progressIconsBG) _progressIconsBG->color = eng::Color(big);
}

// Finished states share one background whatever the tier. Diamond matters only for the main icon
// of an award that is not finished; the small goal icons have no diamond form.
std::string AwardCellHelper::FindBackgroundToUse(bool mainGoalIcon) const {
    const S s = _currentCellState;
    const Award* a = current();
    const bool diamond = a && a->activeTierType() == AwardTierType::Diamond;
    if (s == S::PreviewFinished || s == S::Finished)
        return mainGoalIcon ? "icon_award_bg_completed" : "icon_award_bg_completed_small";
    if (s == S::Collectible)
        return mainGoalIcon ? (diamond ? "icon_diamond_award_collect_bg" : "icon_award_collect_bg")
                            : "icon_award_collect_bg_small";
    return mainGoalIcon ? (diamond ? "icon_diamond_award_bg" : "icon_award_bg") : "icon_award_bg_small";
}

void AwardCellHelper::SetupCellContent() {
    // With no award this returns before _hasSetupCellContent is set, so the cell still counts as
    // unfilled and update() can try it again.
    Award* found = current();
    if (!found) return;
    Award& a = *found;
    const S s = _currentCellState;
    const int t = static_cast<int>(a.activeTierType());
    const bool finished = s == S::PreviewFinished || s == S::Finished;
    if (_missionTitle) _missionTitle->text = Strings::Get(a.trophyData().title);
    if (_mainGoalElementsHelper) {
        // The main icon glitters for a finished or collectible award, and for a Diamond tier in
        // any state.
        const bool glitter = finished || s == S::Collectible || a.activeTierType() == AwardTierType::Diamond;
        // A tier outside bronze to diamond (none, or a finished award's) shows the last can.
        const std::size_t can = static_cast<std::size_t>(std::clamp(t - 1, 0, 3));
        _mainGoalElementsHelper->SetupAwardCollectible(
            FindBackgroundToUse(true),
            can < _mainTierGoalSpriteNames.size() ? _mainTierGoalSpriteNames[can] : std::string(), glitter,
            finished);
    }
    if (s == S::PreviewFinished && _previewCompleteLabel)
        _previewCompleteLabel->text = Strings::Get("AWARD_PREVIEW_COMPLETED_TEXT");
    // These are colour codes for use inside the texts, not widget colours: d for the description
    // and v for the value in it. SetupCellColors sets the description label to white, the neutral
    // base for them.
    const std::string d =
        finished ? AWARD_COMPLETE_DESCRIPTION_HEX_COLOR : AWARD_IN_PROGRESS_DESCRIPTION_HEX_COLOR;
    const std::string v = finished ? AWARD_COMPLETE_VALUE_HEX_COLOR : AWARD_IN_PROGRESS_VALUE_HEX_COLOR;
    const auto* goals = a.goals();
    if (a.trophyData().hasDescription) {
        // Only the first goal's number appears in the text; a missing or empty goal list gives 0.
        const int first = goals && !goals->empty() ? (*goals)[0]->goal : 0;
        // The order of the arguments is a contract with the texts: description colour and its end,
        // value colour, the number, its end, then description colour and its end again. Changing
        // it would need every translation to change too.
        if (_missionTextDescription)
            _missionTextDescription->text = Format(
                a.trophyData().description,
                {d, END_COLOR_SYMBOL, v, std::to_string(first), END_COLOR_SYMBOL, d, END_COLOR_SYMBOL});
    } else {
        // The loop ends at the shorter of the goals and the icons. A collectible award ticks all
        // the goals it shows without asking for each; otherwise each goal is checked by itself.
        if (goals)
            for (std::size_t i = 0; i < goals->size() && i < _goalIcons.size(); ++i)
                if (_goalIcons[i])
                    _goalIcons[i]->SetupAwardCollectible(
                        FindBackgroundToUse(false), std::string((*goals)[i]->iconName), false,
                        s == S::Collectible || a.isGoalAccomplished(*(*goals)[i]));
        // Two names are required because both indexes are used below. An award with neither id
        // keeps the sprite the layout gave.
        if (_mysteryBoxIcon && _mysteryBoxIconNames.size() >= 2) {
            if (a.trophyData().id == AwardId::COLLECT_OLD_TROPHY_ITEMS_MB)
                _mysteryBoxIcon->spriteName = _mysteryBoxIconNames[0];
            if (a.trophyData().id == AwardId::COLLECT_OLD_TROPHY_ITEMS_SMB)
                _mysteryBoxIcon->spriteName = _mysteryBoxIconNames[1];
        }
        if (_inMysteryBoxLabel)
            _inMysteryBoxLabel->text = Format("AWARD_IN_MYSTERYBOX_TEXT", {d, END_COLOR_SYMBOL});
    }
    // Skipped for a collapsed cell. When the layout has no expanded parent to ask, the state
    // decides instead.
    if (Shown(_expandedParent) || (_expandedParent == nullptr && s != S::Finished)) {
        if (_rewardAmount) _rewardAmount->text = std::to_string(a.reward());
        // The progress bar and the collect button are tested by the switches SetupCellStructure
        // set, so their texts follow what the cell shows.
        if (_progressBarParent && _progressBarParent->isActiveSelf()) {
            const int P = a.GetProgressAsPercentage();
            const float f = static_cast<float>(P) / 100.0f;
            // At zero the foreground is hidden and the slider left alone. A progress of 45 gives
            // 0.45 for the bar, while the label gets the whole number 45.
            Show(_progressBarFG, f > 0);
            if (f > 0 && _progressBarSlider) _progressBarSlider->setValue(f);
            if (_progressAmount)
                _progressAmount->text = Format("AWARD_PROGRESS_AMOUNT_FORMAT", {std::to_string(P)});
        }
        if (_collectButtonParent && _collectButtonParent->isActiveSelf() && _collectButtonLabel)
            _collectButtonLabel->text = Strings::Get("AWARDS_COLLECT_BUTTON_TEXT");
        if (Shown(_lockedMessageLabel))
            _lockedMessageLabel->text = Strings::Get("AWARD_SOCIAL_NETWORK_LOCKED_TEXT");
        // Centring comes after the texts above are set, because it measures the widgets' corners
        // as they stand at that moment.
        if (centerer && centerer->node().isActiveInTree()) centerer->CenterUnit(0);
        // Tiers are numbered from one and helpers from zero, so the helpers below n are those
        // already passed: an active tier numbered 3 gives n = 2, with helpers 0 and 1 complete and
        // the rest not.
        const int n = t - 1;
        const int tiers = static_cast<int>(a.trophyData().missionTiers.size());
        for (int i = 0; i < tiers && i < static_cast<int>(_tierIconHelpers.size()); ++i)
            if (_tierIconHelpers[static_cast<std::size_t>(i)])
                _tierIconHelpers[static_cast<std::size_t>(i)]->TierComplete(i < n);
    }
    // Set last, as the mark by which update() passes over the cell from now on.
    _hasSetupCellContent = true;
}

void AwardCellHelper::CollectRewardClicked() {
    Award* found = current();
    if (!found) return;
    Award& a = *found;
    // Logged before the payout, because PayOutAward moves the award on and the tier collected
    // could not be read afterwards. The names and the values are lists split by semicolons and
    // must stay in the same order.
    Flurry::LogEventWithSeveralParameters(
        "Award tier collected time", "Award;Tier;Time;Device",
        std::string(NameOf(a.trophyData().id)) + ";" + std::to_string(static_cast<int>(a.activeTierType())) +
            ";" + ProfileClock::GeneralDateTime(ProfileClock::NowLocal()) + ";" +
            Tovrik::Plugins::DeviceUtility::DeviceUtility::GetDeviceUniqueIdentifier());
    // The keeper takes the tier's keys for the celebration, which pays them; the award moves on.
    if (!AwardsManager::Instance().PayOutAward(a)) return;
    // Reached only when the payout succeeded. From the next load this flag moves the social button
    // from below the awards to above them.
    PlayerInfo::Instance().Rewards().hasCollectedFirstAwardReward(true);
    CelebrationPopup::QueueMysteryBox();
}

// The sprites come in as Refs because the row can be destroyed while the routine waits, as
// LoadAwards does on a friends change; that is why they are tested again after the waits.
eng::Routine AwardCellHelper::AnimateChangingOfTierSprite(eng::Ref<ui::Sprite> effect,
                                                          eng::Ref<AwardTierHelper> tier) {
    if (!effect || !tier) co_return;
    // A local position is copied, so the effect covers the icon only if both hang in matching
    // frames.
    effect->node().xform().setLocalPosition(tier->node().xform().localPosition());
    effect->color = EFFECT_INITIAL_COLOR;
    if (So* so = So::Instance())
        if (auto clip =
                _awardTierUnlockSound.empty() ? nullptr : eng::Resources::loadSound(_awardTierUnlockSound))
            so->playSound(clip, eng::AudioRolloffMode::Logarithmic, soundVolume, soundVolume, soundPitch,
                          soundPitch, eng::Vec3::zero(), false);
    // At speed 3 the effect reaches white in about a third of a second. The tier is switched to
    // complete at that point, under the full effect, which then holds for half a second and fades
    // out over 1.25 seconds.
    co_yield AnimateEffectColor(effect, effect->color, eng::Color::white(), 3);
    if (tier) tier->TierComplete(true);
    co_yield eng::ScaledSeconds{0.5f};
    if (effect) co_yield AnimateEffectColor(effect, effect->color, EFFECT_INITIAL_COLOR, 0.8f);
}

eng::Routine AwardCellHelper::AnimateEffectColor(eng::Ref<ui::Sprite> sprite, eng::Color color1,
                                                 eng::Color color2, float speedFactor) {
    // The factor is a field and not a local, so two fades running on one cell at once would share
    // their progress; the caller runs its fades one after the other.
    _animationLerpFactor = 0;
    while (_animationLerpFactor < 1 && sprite) {
        _animationLerpFactor += eng::Time::delta() * speedFactor;
        // The clamp stops the last step from overshooting color2: with steps of 0.3 the factor
        // runs 0.3, 0.6, 0.9, 1.2, and the last is used as 1.
        sprite->color = color1 + (color2 - color1) * std::min(1.0f, _animationLerpFactor);
        co_yield eng::NextFrame{};
    }
}

// An award stops being new once its row has been disabled, so the sticker lasts for one showing of
// the row.
void AwardCellHelper::onDisable() {
    if (Award* a = current()) a->isNew(false);
}

// The groups are walked by address so that each field itself is rewritten. A pointer field added
// to the cell needs a place here as well as in registerType.
void AwardCellHelper::remapReferences(const eng::CloneMap& map) {
    _mainGoalElementsHelper = map.map(_mainGoalElementsHelper);
    for (eng::Node** n :
         {&_expandedParent, &_missionIconsDescriptionParent, &_collectButtonParent, &_progressBarParent,
          &_progressBarFG, &_tieredParent, &_rewardContentParent, &_stickerParent})
        *n = map.map(*n);
    for (ui::Label** l :
         {&_missionTitle, &_missionTextDescription, &_collectButtonLabel, &_previewCompleteLabel,
          &_lockedMessageLabel, &_inMysteryBoxLabel, &_progressAmount, &_rewardAmount, &_stickerLabel})
        *l = map.map(*l);
    for (ui::Sprite** s : {&_cellBackground, &_progressIconsBG, &_rewardBigBG, &_tierEffectSprite,
                           &_noTierEffectSprite, &_mysteryBoxIcon, &_stickerIconSprite, &_stickerSprite})
        *s = map.map(*s);
    _progressBarSlider = map.map(_progressBarSlider);
    _notTieredParent = map.map(_notTieredParent);
    // The vectors are remapped element by element through references; a loop over copies would
    // leave the old pointers in them.
    for (auto*& t : _tierIconHelpers) t = map.map(t);
    for (auto*& g : _goalIcons) g = map.map(g);
    centerer = map.map(centerer);
    wiggleAnimation = map.map(wiggleAnimation);
}

// Shortens the field list below and is undefined right after it, so the name does not reach the
// rest of the source.
#define AC_FIELD(f) ENG_FIELD(AwardCellHelper, f)
void AwardCellHelper::registerType() {
    CenterLabelAndSpriteUnit::registerType();
    eng::TypeRegistry::add<AwardCollectibleHelper>(
        "AwardCollectibleHelper",
        {ENG_FIELD(AwardCollectibleHelper, _itemIconSprite), ENG_FIELD(AwardCollectibleHelper, _completeIcon),
         ENG_FIELD(AwardCollectibleHelper, _glitterOverlay), ENG_FIELD(AwardCollectibleHelper, _background)});
    eng::TypeRegistry::add<AwardTierHelper>(
        "AwardTierHelper",
        {ENG_FIELD(AwardTierHelper, inactiveElementsParent), ENG_FIELD(AwardTierHelper, activeElement)});
    eng::TypeRegistry::add<AwardCellHelper>("AwardCellHelper", {AC_FIELD(_mainGoalElementsHelper),
                                                                AC_FIELD(_expandedParent),
                                                                AC_FIELD(_missionIconsDescriptionParent),
                                                                AC_FIELD(_collectButtonParent),
                                                                AC_FIELD(_progressBarParent),
                                                                AC_FIELD(_progressBarFG),
                                                                AC_FIELD(_tieredParent),
                                                                AC_FIELD(_rewardContentParent),
                                                                AC_FIELD(_stickerParent),
                                                                AC_FIELD(_missionTitle),
                                                                AC_FIELD(_missionTextDescription),
                                                                AC_FIELD(_collectButtonLabel),
                                                                AC_FIELD(_previewCompleteLabel),
                                                                AC_FIELD(_lockedMessageLabel),
                                                                AC_FIELD(_inMysteryBoxLabel),
                                                                AC_FIELD(_progressAmount),
                                                                AC_FIELD(_rewardAmount),
                                                                AC_FIELD(_stickerLabel),
                                                                AC_FIELD(_cellBackground),
                                                                AC_FIELD(_awardTierUnlockSound),
                                                                AC_FIELD(soundVolume),
                                                                AC_FIELD(soundPitch),
                                                                AC_FIELD(_progressIconsBG),
                                                                AC_FIELD(_rewardBigBG),
                                                                AC_FIELD(_tierEffectSprite),
                                                                AC_FIELD(_noTierEffectSprite),
                                                                AC_FIELD(_mysteryBoxIcon),
                                                                AC_FIELD(_stickerIconSprite),
                                                                AC_FIELD(_stickerSprite),
                                                                AC_FIELD(_progressBarSlider),
                                                                AC_FIELD(_notTieredParent),
                                                                AC_FIELD(_tierIconHelpers),
                                                                AC_FIELD(_goalIcons),
                                                                AC_FIELD(_mainTierGoalSpriteNames),
                                                                AC_FIELD(_mysteryBoxIconNames),
                                                                AC_FIELD(centerer),
                                                                AC_FIELD(wiggleAnimation)});
}
#undef AC_FIELD

// ---- the awards screen ------------------------------------------------------------------------------------

void AwardsScreen::Init() {
    UIScreen::Init();
    // The handlers hold a Ref instead of the bare pointer, so a call that arrives after the screen
    // is gone finds it empty and does nothing.
    eng::Ref<AwardsScreen> self(this);
    _screenChanged =
        UIScreenController::OnNavigateToScreen().subscribeScoped([self](const std::string& name) {
            if (self) self->OnScreenChanged(name);
        });
    // Called by hand so that the watch for closing popups starts now, without waiting for a
    // navigation event.
    OnScreenChanged("AwardsScreen");
    _uiTable = _tableGO ? _tableGO->get<ui::Table>() : nullptr;
    scrollPanel = _tableGO ? _tableGO->parent() : nullptr;
    // The flag keeps a repeated Init from applying the offsets a second time to the same clip.
    if (HNotchSupport::isNotch() && !_hasSetiPhoneXOffsetsIfNecessary) {
        _hasSetiPhoneXOffsetsIfNecessary = true;
        ApplyNotchOffsets();
        // The list's fit sets its window afresh: the offsets hold for every fit, as anchors would.
        if (_scrollViewHeightResizer)
            _listFitted = _scrollViewHeightResizer->onRearrangedScrollView.subscribeScoped([self] {
                if (self) self->ApplyNotchOffsets();
            });
    }
}

// The offsets are taken from the clip as it stands, so this may run once per fit; a second run
// without a new fit would narrow the list again.
void AwardsScreen::ApplyNotchOffsets() {
    ui::Panel* panel = scrollPanel ? scrollPanel->get<ui::Panel>() : nullptr;
    if (!panel) return;
    // Centre y and height: the top edge comes down by the one offset, the bottom edge up by the other.
    eng::Vec4& clip = panel->clipRegion;
    // With offsets of 60 at the top and 20 at the bottom, the height shrinks by 80 and the centre
    // drops by 20, which lowers the top edge by 60 and raises the bottom edge by 20.
    clip.w -= kNotchTopOffset + kNotchBottomOffset;
    clip.y -= (kNotchTopOffset - kNotchBottomOffset) / 2;
}

void AwardsScreen::OnScreenChanged(const std::string& screenName) {
    if (screenName == "AwardsScreen") {
        // A watch that is already running is kept, so arriving here again does not subscribe
        // twice.
        if (_popupClosed.connected()) return;
        eng::Ref<AwardsScreen> self(this);
        _popupClosed = UIScreenController::OnPopupClosed().subscribeScoped([self](const std::string& popup) {
            if (self && popup == "CelebrationPopup") self->_isReturningFromCelebration = true;
        });
        return;
    }
    // Going to any other screen ends the watch and forgets the celebration, so the list is fitted
    // afresh at the next load.
    _popupClosed = {};
    _isReturningFromCelebration = false;
}

void AwardsScreen::Show() {
    UIScreen::Show();
    PlayerInfo::Instance().Rewards().hasShownAwardsIntroductionPopup(true);
    eng::Ref<AwardsScreen> self(this);
    // A change of friends rebuilds the whole list while the screen is shown; Hide drops the
    // subscription, so a hidden screen does no such work.
    _friendsChanged = SocialManager::FriendsChanged().subscribeScoped([self] {
        if (self) self->LoadAwards();
    });
    LoadAwards();
}

void AwardsScreen::Hide() {
    UIScreen::Hide();
    _friendsChanged = {};
}

void AwardsScreen::LoadAwards() {
    if (!_tableGO) return;
    // The children are copied out first, because destroying rows while walking the table's own
    // list could change it underfoot.
    std::vector<eng::Node*> rows;
    for (const auto& c : _tableGO->children()) rows.push_back(c.get());
    for (eng::Node* r : rows) {
        r->activate(false);
        world().destroy(*r);
    }
    // The list holds bare pointers to cells of the rows just destroyed, and update() would follow
    // them if they stayed.
    listAwardCellHelpers.clear();
    auto& manager = AwardsManager::Instance();
    _allowedToInsertFacebookElement = manager.AllowedToInsertFacebookElement();
    _allowedToInsertGameCenterElement = manager.AllowedToInsertGameCenterElement();
    // One counter runs through all kinds of row and gives each its name and, for award cells, its
    // height in the list.
    int position = 0;
    InsertTitle(position);
    const bool collectedOnce = PlayerInfo::Instance().Rewards().hasCollectedFirstAwardReward();
    if (collectedOnce) InsertSocialNetworkButtons(position);
    // The treasure awards are listed only where the treasure feature runs.
    const bool treasures = Globals::hasSIM && OnlineSettings::instance().IsTreasureOpen();
    for (auto* award : manager.GetSortedListAwards()) {
        const auto id = award->trophyData().id;
        // A skipped award takes no position, so it leaves no gap between its neighbours.
        if ((id == AwardId::Treasure_Get || id == AwardId::Treasure_Upgrade) && !treasures) continue;
        InsertAndSetupCellForMission(award, position);
    }
    if (!collectedOnce) InsertSocialNetworkButtons(position);
    // Back from a celebration the list stays where the player had scrolled it.
    if (!_isReturningFromCelebration && _scrollViewHeightResizer)
        _scrollViewHeightResizer->RearrangeWidgets();
    if (_uiTable) _uiTable->reposition();
}

namespace {
// Position 7 with "cell" gives "007cell". The padding makes the names sort as text in list order
// up to 999.
std::string RowName(int position, const char* suffix) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", position);
    return std::string(buf) + suffix;
}
}  // namespace

void AwardsScreen::InsertTitle(int& position) {
    if (const auto tpl = Template(listTitleComponent)) {
        eng::Node& n = world().clone(*tpl, _tableGO);
        n.setName(RowName(position, "header"));
        // A header without the helper component still gets its text, through the first label found
        // in it.
        if (auto* title = n.get<ListTitleComponentHelper>())
            title->Setup(Strings::Get("AWARDS_LIST_HEADER"), eng::Color(eng::Color32{0, 74, 128, 255}),
                         -142.5f);
        else if (auto* l = n.findInTree<ui::Label>(true))
            l->text = Strings::Get("AWARDS_LIST_HEADER");
    }
    // The title's position is used up even when its template is missing, so the rows after it are
    // numbered the same either way.
    ++position;
}

void AwardsScreen::InsertSocialNetworkButtons(int& position) {
    if (_facebookLoginPrefab.empty() || !_allowedToInsertFacebookElement) return;
    const auto tpl = Template(_facebookLoginPrefab);
    if (!tpl) return;
    // The login row sits inside a holder that is the table's direct child; both carry the same
    // name.
    eng::Node& holder = world().create(RowName(position, "fb"), _tableGO);
    eng::Node& row = world().clone(*tpl, &holder);
    row.setName(holder.name());
    ++position;
}

void AwardsScreen::InsertAndSetupCellForMission(AwardCellHelper::Award* award, int& position) {
    const auto tpl = Template(_trophyMissionPrefab);
    if (!tpl) return;
    eng::Node& n = world().clone(*tpl, _tableGO);
    n.setName(RowName(position, "cell"));
    // Rows stack downwards in table order (the table, when there is one, lays them out by their boxes).
    n.xform().setLocalPosition({0, -kCellSpacing * static_cast<float>(position), 0});
    auto* cell = n.get<AwardCellHelper>();
    // Counted before the component test, since the cloned row already takes up its place in the
    // table.
    ++position;
    if (!cell) return;
    // The manager's leave to insert a login row is read in reverse: where it may not be inserted,
    // the network counts as connected.
    cell->InitCell(award, !_allowedToInsertFacebookElement, !_allowedToInsertGameCenterElement);
    listAwardCellHelpers.push_back(cell);
    // The position has already moved on and the title took the first one, hence the 2: with an
    // amount of 5 and no social row above, the cells at positions 1 to 5 are filled here. A social
    // row above takes one of those places.
    if (position < initAwardCellHelpersAmount + 2) cell->SetupCellContent();
}

void AwardsScreen::update() {
    eng::Node* panelNode = _tableGO ? _tableGO->parent() : nullptr;
    const ui::Panel* panel = panelNode ? panelNode->get<ui::Panel>() : nullptr;
    const float panelY = panelNode ? panelNode->xform().localPosition().y : 0;
    const float tableY = _tableGO ? _tableGO->xform().localPosition().y : 0;
    for (std::size_t k = 0; k < listAwardCellHelpers.size(); ++k) {
        AwardCellHelper* cell = listAwardCellHelpers[k];
        if (!cell || cell->HasSetupCellContent()) continue;
        const float y = cell->node().xform().localPosition().y;
        // This test decides only when the list has no clipping panel; otherwise the one below
        // replaces it.
        bool due = panelY + y > -kCellSpacing;
        if (panel && panel->clips()) {
            // A clipped list fills a cell once its top edge has scrolled above the clip's lower edge
            // (in the panel's frame, which the scroll view shifts by the clip offset): a fixed line
            // would leave the cells between it and the lower edge empty while they show.
            const float bottom = panel->clipRegion.y + panel->clipOffset().y - panel->clipRegion.w / 2;
            // Half a spacing above the cell's position stands for its top edge. With a spacing of
            // 100, the table at 0 and a lower edge of -200, a cell at -240 has its top at -190 and
            // is filled, while one at -260 has its top at -210 and waits.
            due = tableY + y + kCellSpacing / 2 > bottom;
        }
        if (due) {
            cell->SetupCellContent();
            // Remembers how deep the filling has gone, so that a reload fills about as many cells
            // at once: filling index 7 sets the amount to 8.
            initAwardCellHelpersAmount = static_cast<int>(k) + 1;
        }
    }
}

// Assigning an empty value ends each subscription, so no handler stays attached to a destroyed
// screen.
void AwardsScreen::onDestroy() {
    _screenChanged = {};
    _popupClosed = {};
    _friendsChanged = {};
    _listFitted = {};
}

void AwardsScreen::remapReferences(const eng::CloneMap& map) {
    _tableGO = map.map(_tableGO);
    _scrollViewHeightResizer = map.map(_scrollViewHeightResizer);
    scrollPanel = map.map(scrollPanel);
}

void AwardsScreen::registerType() {
    // Registering the screen also registers the cell, its helpers and the centred unit, through
    // the cell's own registerType.
    AwardCellHelper::registerType();
    eng::TypeRegistry::add<AwardsScreen>(
        "AwardsScreen",
        {UISCREEN_FIELDS(AwardsScreen), ENG_FIELD(AwardsScreen, _tableGO),
         ENG_FIELD(AwardsScreen, _scrollViewHeightResizer), ENG_FIELD(AwardsScreen, _trophyMissionPrefab),
         ENG_FIELD(AwardsScreen, _facebookLoginPrefab), ENG_FIELD(AwardsScreen, _gameCenterLoginPrefab),
         ENG_FIELD(AwardsScreen, listTitleComponent), ENG_FIELD(AwardsScreen, initAwardCellHelpersAmount)});
}
