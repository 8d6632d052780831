/*
 * Runs a screen of pages with a footer button for each, and the page header with its icon and
 * multiplier effects. Init sizes the lists and builds the footer, so it must come before Show; a
 * page is cloned from its template when it is first opened. A footer click runs the page's own
 * action and then ChangePage, which shows one page and hides the others. The header's icon is
 * placed a frame after it is cloned, and its effects are routines that step on unscaled time after
 * their delays.
 */
#include "ui/celebration/ChallengesScreen.h"

#include "events/collection/WeeklyHuntPage.h"

#include <cmath>

#include "data/screen/HNotchSupport.h"
#include "engine/core/CurveField.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/events/Timer.h"
#include "framework/random/Easings.h"
#include "framework/scene/HTransformUtil.h"
#include "framework/scene/TransformExtensions.h"
#include "framework/util/CollectionExtensions.h"
#include "meta/progression/MissionsManager.h"
#include "run/routes/placeholders/PlaceholderLifecycle.h"
#include "ui/celebration/Breadcrumb.h"
#include "ui/celebration/DailyChallengePage.h"
#include "ui/celebration/MissionsPage.h"
#include "ui/framework/NotebookScreen.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/framework/widgets/UIExtensions.h"

using Tovrik::Common::Extensions::UIExtensions;
using Tovrik::Common::Utility::Easings;

namespace {

// Templates the layout may leave unnamed.
std::shared_ptr<const eng::Template> Template(const std::string& path) {
    // Gives null for an empty path, so callers test the template before they clone it.
    return path.empty() ? nullptr : eng::Resources::loadTemplate(path);
}

// The clamp matters for ScalePop, whose last step can ask for a time beyond the end of the curve.
float At(const eng::Curve& curve, float t) {
    return curve.evaluate(std::clamp(t, 0.0f, 1.0f));
}

}  // namespace

// ---- Page ------------------------------------------------------------------------------------------------

void Page::TopAlign(ui::Widget* guide) {
    auto* own = node().get<ui::Widget>();
    if (!guide || !own) return;
    // The height is set before the page's own corner is read, since resizing can move that corner.
    // The page then shifts by the gap: with the guide's top at 5 and its own at 3, it moves up by
    // 2.
    own->height = guide->height;
    const float guideTop = guide->worldCorners()[1].y;
    const float ownTop = own->worldCorners()[1].y;
    eng::Vec3 p = node().xform().position();
    p.y += guideTop - ownTop;
    node().xform().setPosition(p);
    // On a notch screen the page gives up 36 of its height and is offset by 16. Height and
    // position were both set afresh above, so repeated calls do not add up.
    if (HNotchSupport::isNotch()) {
        own->height -= 36;
        Tovrik::Common::Extensions::TransformExtensions::OffsetLocalPosY(node().xform(), 16);
    }
}

void Page::remapReferences(const eng::CloneMap& map) {
    // Points the copy at its own container instead of the one in the node it was cloned from.
    topContainer = map.map(topContainer);
}

// ---- PageTop ----------------------------------------------------------------------------------------------

void PageTop::Setup(const EventsPageTopPayload& payload) {
    if (_mainTitle) {
        _mainTitle->text = payload.mainTitle;
        _mainTitle->color = payload.mainColor;
    }
    if (_subtitle) {
        _subtitle->text = payload.subTitle;
        _subtitle->color = payload.subTitleColor;
    }
    for (ui::Sprite* s : {_bubbleSplat, _starSplat})
        if (s) s->color = payload.splatColor;
    for (ui::Sprite* s : {_bubbleSplatShadow, _starSplatShadow})
        if (s) s->color = payload.splatShadowColor;
    if (_multiplierText) _multiplierText->text = payload.multiplierText;
    if (_shadowAnimText) _shadowAnimText->text = payload.multiplierText;
    // The type decides which splat is visible, and a type that is neither of the two hides both.
    // The colours above are set on both regardless.
    if (_bubbleSplat) _bubbleSplat->node().activate(payload.topSplatType == TopSplatType::Bubble);
    if (_starSplat) _starSplat->node().activate(payload.topSplatType == TopSplatType::Star);
    ResetAnimations();
}

// Brings the header to rest: scales at 1, shadow text and burst hidden, blink copy gone. Clearing
// _blinkImage is also what ends a Blink still under way, as its loop tests it.
void PageTop::ResetAnimations() {
    if (_multiplierText) _multiplierText->node().xform().setLocalScale({1, 1, 1});
    if (_shadowAnimText) {
        _shadowAnimText->node().activate(false);
        _shadowAnimText->node().xform().setLocalScale({1, 1, 1});
        _shadowAnimText->setAlpha(1);
    }
    if (_starBurstVFX) _starBurstVFX->node().activate(false);
    if (_blinkImage) world().destroy(*_blinkImage);
    _blinkImage.reset();
}

// The maker builds its item for the slot and returns the node. The result is null without a slot,
// without a maker or when the maker itself gives null.
eng::Node* PageTop::MakeSlotItem(const std::function<eng::Node*(ui::Widget*)>& maker) {
    if (!_slotForItemLoad) {
        eng::Log::error("No slot for item " + std::string(maker ? "maker" : "(none)"));
        return nullptr;
    }
    return maker ? maker(_slotForItemLoad) : nullptr;
}

void PageTop::MakeIcon(const TopIconPayload& payload) {
    // The former icon goes before the template is looked up, so a payload with an empty iconPrefab
    // simply clears the icon.
    if (_icon) world().destroy(*_icon);
    _icon.reset();
    const auto tpl = Template(payload.iconPrefab);
    if (!tpl || !_iconAnchor) return;
    eng::Node& icon = world().clone(*tpl, _iconAnchor);
    _icon = &icon;
    // An icon that is a placeholder's content brings it in now.
    if (auto* placeholder = icon.findInTree<NORVAK::Velmor::Placeholders::PlaceholderLifecycle>(true);
        placeholder && &placeholder->node() != &icon)
        placeholder->Spawn();
    // Placed once its frame has given the widgets and the model their sizes.
    Tovrik::Common::Timer::ExecuteNextFrame(
        [self = eng::Ref<PageTop>(this), placed = eng::Ref<eng::Node>(&icon), payload] {
            // By the next frame the header or the icon may be gone, or another MakeIcon may have
            // put a new icon in its place. Comparing with _icon keeps an older payload off a newer
            // icon.
            if (self && placed && self->_icon.get() == placed.get()) self->PlaceIcon(payload);
        });
}

// Needs _icon to be set and does not test it; the timer in MakeIcon has done so.
void PageTop::PlaceIcon(const TopIconPayload& payload) {
    eng::Node& icon = *_icon;
    if (_iconAnchor) HTransformUtil::SetLayerRecursively(icon, _iconAnchor->layer());
    // A model is fitted to the guide's height; a flat icon (no meshes) keeps the size it was drawn at.
    std::vector<eng::MeshRenderer*> meshes;
    icon.findAllInTree<eng::MeshRenderer>(meshes, true);
    if (_iconGuideWidget && !meshes.empty())
        UIExtensions::FitHeightToWidget(icon, *_iconGuideWidget, nullptr, 1, 2);
    // The order counts: fit the size, go to the origin, centre the model, then add the payload's
    // offsets. Resetting the position any later would wipe out the centring and the offsets.
    icon.xform().setLocalPosition({0, 0, 0});
    if (!meshes.empty()) UIExtensions::OffsetToCenter(icon);
    AdjustIcon(payload.localPositionOffset, payload.localRotationOffsetEuler, payload.localScaleOffset);
}

// The values are changes to the present pose, so a second call adds to the first. Scale multiplies
// per axis: 2 with an offset of 1.5 becomes 3, and 1 leaves it as it is.
void PageTop::AdjustIcon(eng::Vec3 position, eng::Vec3 rotationEuler, eng::Vec3 scale) {
    if (!_icon) return;
    eng::Xform& x = _icon->xform();
    x.setLocalPosition(x.localPosition() + position);
    x.setLocalRotation(x.localRotation() * eng::Quat::euler(rotationEuler));
    const eng::Vec3 s = x.localScale();
    x.setLocalScale({s.x * scale.x, s.y * scale.y, s.z * scale.z});
}

void PageTop::UpdateMultiplierText(const std::string& newText, bool useEffect) {
    if (!_multiplierText) return;
    // Without the effect both texts change at once and no timer is set.
    if (!useEffect) {
        _multiplierText->text = newText;
        if (_shadowAnimText) _shadowAnimText->text = newText;
        return;
    }
    // One-shot timers, not the header's own delays: they run on while the header is out of sight, so the
    // new text is there when it shows again (an effect then due is skipped while it cannot play).
    using Tovrik::Common::Timer;
    // The timers can outlast the header, so they hold a reference that they test instead of a
    // plain `this`.
    const eng::Ref<PageTop> self(this);
    // The text changes after the same delay that starts the fade, so the shadow appears with the
    // new number.
    Timer::ExecuteWithDelay(_shadowAlphaEffectDelay, [self, newText] {
        if (!self || !self->_multiplierText) return;
        self->_multiplierText->text = newText;
        if (self->_shadowAnimText) self->_shadowAnimText->text = newText;
    });
    // Wraps a member routine into a timer action, so that the three effects share the same tests.
    auto effect = [self](eng::Routine (PageTop::*routine)()) {
        return [self, routine] {
            if (self && self->node().isActiveInTree()) self->startRoutine((self.get()->*routine)());
        };
    };
    Timer::ExecuteWithDelay(_iconScaleEffectDelay, effect(&PageTop::ScalePop));
    Timer::ExecuteWithDelay(_shadowAlphaEffectDelay, effect(&PageTop::ShadowFade));
    Timer::ExecuteWithDelay(_shadowExpansionEffectDelay, effect(&PageTop::ShadowExpansion));
}

void PageTop::PlayMultiplierAnimations() {
    // Blink waits until the pop is over: a delay of 0.2 and a duration of 0.3 start it at 0.5
    // seconds. It also writes the current multiplier into the texts, so this method takes no text.
    Delay(_iconScaleEffectDelay + _iconScaleEffectDuration, [this] { startRoutine(Blink()); });
    Delay(_iconScaleEffectDelay, [this] { startRoutine(ScalePop()); });
    Delay(_shadowAlphaEffectDelay, [this] { startRoutine(ShadowFade()); });
    Delay(_shadowExpansionEffectDelay, [this] { startRoutine(ShadowExpansion()); });
}

// On a header that is not active the action is dropped, not kept for later.
void PageTop::Delay(float delay, std::function<void()> action) {
    if (node().isActiveInTree()) startRoutine(DelayRoutine(delay, std::move(action)));
}

// The action is taken by value because the routine outlives this call; a reference could be dead
// by the time the wait ends.
eng::Routine PageTop::DelayRoutine(float delay, std::function<void()> action) {
    co_yield eng::RealSeconds{delay};
    if (action) action();
}

// Rises from 0 to 1 at half time and falls back to 0, so an effect ends where it began. A scale
// amount of 0.3 peaks at 1.3 and returns to 1.
eng::Curve PageTop::DefaultEffectCurve() {
    eng::Curve curve;
    curve.addKey(0, 0);
    curve.addKey(0.5f, 1);
    curve.addKey(1, 0);
    return curve;
}

eng::Routine PageTop::ScalePop() {
    if (!_multiplierText) co_return;
    for (float t = 0; t <= _iconScaleEffectDuration;) {
        // Time moves on before the curve is read, so the loop ends on the curve's last value and
        // needs no reset after it. With a duration of 0.5 and frames of 0.25 it reads at 0.5, 1
        // and 1.5, the last clamped to 1.
        t += eng::Time::unscaledDelta();
        const float c = At(_iconScaleEffectCurve, t / _iconScaleEffectDuration);
        _multiplierText->node().xform().setLocalScale(eng::Vec3::one() + _iconScaleEffectAmount * c);
        co_yield eng::NextFrame{};
    }
}

eng::Routine PageTop::ShadowFade() {
    if (!_shadowAnimText) co_return;
    _shadowAnimText->node().activate(true);
    for (float t = 0; t <= _shadowAlphaEffectDuration; t += eng::Time::unscaledDelta()) {
        _shadowAnimText->setAlpha(At(_shadowAlphaEffectCurve, t / _shadowAlphaEffectDuration) *
                                  _shadowAlphaEffectAmount);
        co_yield eng::NextFrame{};
    }
    // The loop adds the frame time after drawing and can stop short of the curve's end, so the
    // final alpha is set here. The node stays active but cannot be seen.
    _shadowAnimText->setAlpha(0);
}

eng::Routine PageTop::ShadowExpansion() {
    if (!_shadowAnimText) co_return;
    // ShadowFade switches on the same node; the two delays are set separately, so either effect
    // may come first.
    _shadowAnimText->node().activate(true);
    for (float t = 0; t <= _shadowExpansionEffectDuration; t += eng::Time::unscaledDelta()) {
        const float c = At(_shadowExpansionEffectCurve, t / _shadowExpansionEffectDuration);
        _shadowAnimText->node().xform().setLocalScale(eng::Vec3::one() + _shadowExpansionEffectAmount * c);
        co_yield eng::NextFrame{};
    }
    _shadowAnimText->node().xform().setLocalScale({1, 1, 1});
}

eng::Routine PageTop::Blink() {
    // The set number counts from 0 and the shown multiplier from 1, capped at 30: set 4 gives
    // "x5", set 29 and above give "x30".
    const int multiplier = std::min(MissionsManager::Instance().currentMissionSet() + 1, 30);
    _lastBlink = "x" + std::to_string(multiplier);
    if (_multiplierText) _multiplierText->text = _lastBlink;
    if (!_shadowAnimText) co_return;
    _shadowAnimText->text = _lastBlink;
    // Removes the copy of an earlier blink, so that two do not lie on top of each other.
    if (_blinkImage) world().destroy(*_blinkImage);
    eng::Node& copy = world().clone(_shadowAnimText->node(), _shadowAnimText->node().parent(), false);
    copy.activate(true);
    copy.xform().setLocalScale({1, 1, 1});
    _blinkImage = &copy;
    if (_starBurstVFX) {
        // Switching the burst off first lets one that is still on start over; activating an active
        // node would change nothing.
        if (_starBurstVFX->node().isActiveSelf()) _starBurstVFX->node().activate(false);
        _starBurstVFX->node().activate(true);
    }
    auto* label = copy.get<ui::Label>();
    if (label) {
        // One step deeper in the order than the shadow text, so that the copy is drawn over it.
        label->depth = _shadowAnimText->depth + 1;
        label->color = eng::Color(1, 1, 1, 0.5f);
        label->fontSize = 43;
    }
    const float start = label ? label->alpha() : 0;
    // ResetAnimations may destroy the copy between two frames. The test ends the loop then, and
    // the clean-up below finds nothing left to do.
    for (float t = 0; t <= _blinkEffectDuration && _blinkImage; t += eng::Time::unscaledDelta()) {
        const float p = std::clamp(t / _blinkEffectDuration, 0.0f, 1.0f);
        if (auto* l = _blinkImage->get<ui::Label>())
            l->setAlpha(start + (0 - start) * Easings::QuadraticEaseOut(p));
        co_yield eng::NextFrame{};
    }
    if (_blinkImage) world().destroy(*_blinkImage);
    _blinkImage.reset();
}

void PageTop::remapReferences(const eng::CloneMap& map) {
    _mainTitle = map.map(_mainTitle);
    _subtitle = map.map(_subtitle);
    _slotForItemLoad = map.map(_slotForItemLoad);
    _bubbleSplat = map.map(_bubbleSplat);
    _bubbleSplatShadow = map.map(_bubbleSplatShadow);
    _starSplat = map.map(_starSplat);
    _starSplatShadow = map.map(_starSplatShadow);
    _multiplierText = map.map(_multiplierText);
    _shadowAnimText = map.map(_shadowAnimText);
    _iconGuideWidget = map.map(_iconGuideWidget);
    _iconAnchor = map.map(_iconAnchor);
    _starBurstVFX = map.map(_starBurstVFX);
}

#define PT_FIELD(f) ENG_FIELD(PageTop, f)
// Lists the fields by name for the type registry. A new field for the layout needs an entry here
// and, if it refers to a node or widget, a line in remapReferences as well.
void PageTop::registerType() {
    eng::TypeRegistry::add<PageTop>("PageTop", {PT_FIELD(_mainTitle),
                                                PT_FIELD(_subtitle),
                                                PT_FIELD(_slotForItemLoad),
                                                PT_FIELD(_bubbleSplat),
                                                PT_FIELD(_bubbleSplatShadow),
                                                PT_FIELD(_starSplat),
                                                PT_FIELD(_starSplatShadow),
                                                PT_FIELD(_multiplierText),
                                                PT_FIELD(_shadowAnimText),
                                                PT_FIELD(_iconGuideWidget),
                                                PT_FIELD(_iconAnchor),
                                                PT_FIELD(_iconScaleEffectCurve),
                                                PT_FIELD(_shadowAlphaEffectCurve),
                                                PT_FIELD(_shadowExpansionEffectCurve),
                                                PT_FIELD(_iconScaleEffectDuration),
                                                PT_FIELD(_iconScaleEffectAmount),
                                                PT_FIELD(_iconScaleEffectDelay),
                                                PT_FIELD(_shadowAlphaEffectAmount),
                                                PT_FIELD(_shadowExpansionEffectAmount),
                                                PT_FIELD(_shadowAlphaEffectDuration),
                                                PT_FIELD(_shadowAlphaEffectDelay),
                                                PT_FIELD(_shadowExpansionEffectDuration),
                                                PT_FIELD(_shadowExpansionEffectDelay),
                                                PT_FIELD(_starBurstVFX),
                                                PT_FIELD(_blinkEffectDuration)});
}
#undef PT_FIELD

// ---- ChallengesScreen
// ---------------------------------------------------------------------------------------

FooterButton::FooterPayload ChallengesScreen::PayloadOf(const std::string& pageTemplate) const {
    // The kind is the last part of the path: "a/b/MissionsPage" gives "MissionsPage", and a path
    // without a slash is taken whole.
    const auto slash = pageTemplate.find_last_of('/');
    const std::string kind = slash == std::string::npos ? pageTemplate : pageTemplate.substr(slash + 1);
    if (kind == "MissionsPage") return MissionsPage::ButtonPayload();
    if (kind == "DailyChallengePage") return DailyChallengePage::ButtonPayload();
    if (kind == "WeeklyHuntPage") return UI::Pages::WeeklyHuntPage::ButtonPayload();
    // An unknown kind still gets a button, titled with the kind itself. It has no action of its
    // own, so a click just switches the page.
    FooterButton::FooterPayload p;
    p.title = kind;
    p.width = 72;
    return p;
}

FooterButton* ChallengesScreen::MakeFooterButton() {
    const auto tpl = Template(footerButtonTemplate);
    if (!tpl || !_footerGuideWidget) return nullptr;
    eng::Node& n = world().clone(*tpl, &_footerGuideWidget->node());
    Tovrik::Common::Extensions::TransformExtensions::Reset(n.xform());
    return n.get<FooterButton>();
}

void ChallengesScreen::Init() {
    UIScreen::Init();
    // Both lists get the length of pageTemplates before LoadFooter writes into them, so one index
    // means the same page in all three. The page slots stay empty until opened.
    _pages.assign(pageTemplates.size(), {});
    _footerButtons.assign(pageTemplates.size(), nullptr);
    LoadFooter();
}

void ChallengesScreen::LoadFooter() {
    // The back button is not entered in _footerButtons, so it takes no page index and is not
    // marked as selected.
    if (FooterButton* back = MakeFooterButton()) {
        FooterButton::FooterPayload p;
        p.clicked = [] { UIScreenController::PushScreen("FrontUI"); };
        p.width = 72;
        const auto& schemes = GlobalColors::buttonColorData();
        if (auto it = schemes.find(ButtonType::Footer_back); it != schemes.end()) p.colorScheme = it->second;
        p.iconName = "icon_back_menu";
        p.title = Strings::Get("FOOTER_MENU_BUTTON_TITLE");
        back->Init(std::move(p));
        back->node().setName("Menu Button");
    }
    for (std::size_t i = 0; i < pageTemplates.size(); ++i) {
        FooterButton* b = MakeFooterButton();
        // A button that cannot be made leaves null in its slot, and the pages after it keep their
        // indices.
        if (!b) continue;
        FooterButton::FooterPayload p = PayloadOf(pageTemplates[i]);
        // The page's own action first, then the switch.
        auto own = std::move(p.clicked);
        const int index = static_cast<int>(i);
        eng::Ref<ChallengesScreen> self(this);
        p.clicked = [own, index, self] {
            if (own) own();
            if (self) self->ChangePage(index);
        };
        // The name is built before the payload is moved into Init, after which its title can no
        // longer be relied on.
        const std::string name = p.title + " Button";
        b->Init(std::move(p));
        b->node().setName(name);
        _footerButtons[i] = b;
    }
    if (_footerLayout) _footerLayout->Align(false);
}

void ChallengesScreen::Show() {
    UIScreen::Show();
    NotebookScreen::SetDecalState(false);
    const int index = selectedPageIndex();
    // Returns to the page selected last, or to the first when the stored index does not fit the
    // list.
    ChangePage(Tovrik::Common::Extensions::CollectionExtensions::ValidIndex(_pages, index) ? index : 0);
}

void ChallengesScreen::Hide() {
    UIScreen::Hide();
    // The page is hidden but kept, and so is the selected index, so the next Show brings it back
    // without cloning it again.
    if (Page* p = page(selectedPageIndex())) p->Hide();
    NotebookScreen::SetDecalState(true);
}

// Choosing the current page again runs its Show once more. An index outside the list is stored but
// opens nothing, and the pages already made are hidden.
void ChallengesScreen::ChangePage(int index) {
    selectedPageIndex() = index;
    for (int i = 0; i < static_cast<int>(_pages.size()); ++i) {
        if (i == index)
            ActivatePage(i);
        else if (Page* p = page(i))
            p->Hide();
    }
}

// The index must lie within the list; ChangePage passes its loop counter. When the template or the
// guide is missing, the slot stays empty, so the next opening tries again, and the footer keeps
// its former selection.
void ChallengesScreen::ActivatePage(int pageIndex) {
    auto& slot = _pages[static_cast<std::size_t>(pageIndex)];
    if (!slot) {
        const auto tpl = Template(pageTemplates[static_cast<std::size_t>(pageIndex)]);
        if (!tpl || !_pageGuideWidget) {
            eng::Log::error("ChallengesScreen: no page " +
                            pageTemplates[static_cast<std::size_t>(pageIndex)]);
            return;
        }
        eng::Node& n = world().clone(*tpl, &_pageGuideWidget->node());
        Tovrik::Common::Extensions::TransformExtensions::Reset(n.xform());
        slot = n.get<Page>();
        if (!slot) return;
        // The anchors are applied once and then cleared, so the guide keeps the size and place
        // they gave it. This comes before Init, which receives the guide.
        _pageGuideWidget->updateAnchors();
        _pageGuideWidget->leftAnchor = {};
        _pageGuideWidget->rightAnchor = {};
        _pageGuideWidget->topAnchor = {};
        _pageGuideWidget->bottomAnchor = {};
        slot->Init(_pageGuideWidget);
    }
    slot->Show();
    SelectFooterButton(pageIndex);
}

void ChallengesScreen::SelectFooterButton(int selectIndex) {
    for (std::size_t i = 0; i < _footerButtons.size(); ++i)
        if (_footerButtons[i]) _footerButtons[i]->SetSelectedState(static_cast<int>(i) == selectIndex);
}

// Null means either an index outside the list or a page not opened yet, so callers need just one
// test.
Page* ChallengesScreen::page(int index) const {
    if (index < 0 || index >= static_cast<int>(_pages.size())) return nullptr;
    return _pages[static_cast<std::size_t>(index)].get();
}

// Null also stands for a button that could not be made.
FooterButton* ChallengesScreen::footerButton(int index) const {
    if (index < 0 || index >= static_cast<int>(_footerButtons.size())) return nullptr;
    return _footerButtons[static_cast<std::size_t>(index)];
}

void ChallengesScreen::remapReferences(const eng::CloneMap& map) {
    _footerGuideWidget = map.map(_footerGuideWidget);
    _pageGuideWidget = map.map(_pageGuideWidget);
    _footerLayout = map.map(_footerLayout);
}

void ChallengesScreen::registerType() {
    // Registers the header type too, so one call covers both.
    PageTop::registerType();
    eng::TypeRegistry::add<ChallengesScreen>("ChallengesScreen",
                                             {CHALLENGES_SCREEN_FIELDS(ChallengesScreen)});
}
