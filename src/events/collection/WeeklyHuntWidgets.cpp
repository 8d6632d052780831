/*
 * Provides three independent helpers for the hunt's screens: a lookup from a prize to its icon
 * template, a counter label and an icon placer. The lookup is read from a JSON asset on first use,
 * kept in one shared slot and then indexed by prize kind. The label copies the active period's
 * counts and lays itself out from them, again at each count change and each resume. The placer
 * takes height and position from its _placement and, with RUN_ONCE set, switches itself off after
 * a pass.
 */
#include "events/collection/WeeklyHuntWidgets.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Layout.h"

namespace WeeklyHunt {

namespace {
// The asset's field of each prize kind, by WeeklyHuntPrize value; Coin (10) and NotAvailable (0) none.
constexpr std::array<const char*, 12> kFields{"",
                                              "_keyIconPrefab",
                                              "_superMysteryBoxIconPrefab",
                                              "_hoverboardIconPrefab",
                                              "_scoreBoosterIconPrefab",
                                              "_headstartIconPrefab",
                                              "_christmasBoardIconPrefab",
                                              "_rioBoard2IconPrefab",
                                              "_northpoleBoard2016IconPrefab",
                                              "_cherryBoardIconPrefab",
                                              "",
                                              "_tokenMysteryBoxIconPrefab"};

// Holds the one shared instance. Being a function-local static, it is made at the first call,
// whatever the order in which other statics are set up.
std::unique_ptr<PrizeIconPrefabData>& Held() {
    static std::unique_ptr<PrizeIconPrefabData> p;
    return p;
}

// A missing or malformed asset is logged and gives data without loaded paths instead of failing.
// instance() keeps that result as well, so the load isn't tried again until ReloadForTests.
PrizeIconPrefabData Load() {
    PrizeIconPrefabData d;
    const auto text = eng::Resources::loadText(PrizeIconPrefabData::RESOURCE_PATH);
    if (!text) {
        eng::Log::error(std::string("PrizeIconPrefabData: no asset ") + PrizeIconPrefabData::RESOURCE_PATH);
        return d;
    }
    // With exceptions switched off, a syntax error gives a discarded value. That is no object
    // either, so the one check below catches both broken text and a wrong top-level type.
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        eng::Log::error("PrizeIconPrefabData: the asset is no JSON object");
        return d;
    }
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        if (!*kFields[i]) continue;
        const auto it = j.find(kFields[i]);
        // The position in kFields is the position in paths: "_hoverboardIconPrefab" stands at 3
        // and fills paths[3]. PathOf indexes by prize kind, so the table's order must follow the
        // enum. A missing or non-string entry is passed over and the rest still load.
        if (it != j.end() && it->is_string()) d.paths[i] = it->get<std::string>();
    }
    return d;
}
}  // namespace

// The reference stays valid until ReloadForTests destroys the object.
const PrizeIconPrefabData& PrizeIconPrefabData::instance() {
    auto& p = Held();
    if (!p) p = std::make_unique<PrizeIconPrefabData>(Load());
    return *p;
}

// The next instance() call reads the asset again. References got earlier from instance() or PathOf
// dangle after this and must not be kept across it.
void PrizeIconPrefabData::ReloadForTests() {
    Held().reset();
}

const std::string& PrizeIconPrefabData::PathOf(const WeeklyHuntManager::PrizeData& prize) const {
    // The unsigned cast turns a negative kind into a huge number, so the single upper bound check
    // below covers both ends.
    const auto kind = static_cast<std::size_t>(WeeklyHuntManager::DeterminePrize(prize));
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    return kind < paths.size() ? paths[kind] : none;
}

std::shared_ptr<const eng::Template> PrizeIconPrefabData::GetPrefab(
    const WeeklyHuntManager::PrizeData& prize) const {
    const std::string& path = PathOf(prize);
    // A prize without a path is an expected case and gives null silently; a path whose template
    // can't be loaded gives null too but is logged.
    if (path.empty()) return nullptr;
    auto tpl = eng::Resources::loadTemplate(path);
    if (!tpl) eng::Log::error("PrizeIconPrefabData: no template " + path);
    return tpl;
}

}  // namespace WeeklyHunt

// ---- the counter label ------------------------------------------------------------------------------

float UIWeeklyHuntLabelChanger::LabelX(int c, int m) {
    // Chooses the offset by the number of digits in the collected count and the total. For 7 of 50
    // it is 1.5, for 12 of 50 it is 0 and for 12 of 300 it is -0.5.
    if (c < 10) {
        if (m < 10) return 1.0f;
        if (m < 100) return 1.5f;
        if (m < 1000) return 0.0f;
        return -0.5f;
    }
    if (c < 100) return m < 100 ? 0.0f : -0.5f;
    return -0.5f;
}

float UIWeeklyHuntLabelChanger::BackgroundScaleX(int c, int m) {
    // Widens the background as the text gets longer: 7 of 50 gives 75, 12 of 50 gives 85 and 12 of
    // 300 gives 95. From 100 collected on it is 105, whatever the total.
    if (c < 10) {
        if (m < 10) return 65;
        if (m < 100) return 75;
        if (m < 1000) return 85;
        return 105;
    }
    if (c < 100) {
        if (m < 100) return 85;
        if (m < 1000) return 95;
        return 105;
    }
    return 105;
}

void UIWeeklyHuntLabelChanger::SincronizeData() {
    const auto& d = WeeklyHuntManager::GetPrizeDataForPeriod(WeeklyHuntManager::GetActivePeriode());
    maxItems = d.itemsToColect;
    // Collected items beyond the goal are cut to it, so 23 of 20 shows as 20. The inner max keeps
    // the upper bound from falling below 0, since std::clamp is undefined when its bounds are
    // reversed.
    collectedItems = std::clamp(d.itemsCollected, 0, std::max(maxItems, 0));
}

// Fetches the counts first, because both the text and the layout below are worked out from them.
void UIWeeklyHuntLabelChanger::UpdateLabel() {
    SincronizeData();
    if (amountLabel) {
        // Either condition is enough, so the label stays up between two periods while the hunt as
        // a whole still runs.
        if (WeeklyHuntManager::IsAnyPeriodActive() || WeeklyHuntManager::IsHuntStillActive())
            amountLabel->text = std::to_string(collectedItems) + "/" + std::to_string(maxItems);
        else
            amountLabel->node().activate(false);
    }
    // The two uses adapt differently: outside the game the label is shifted, keeping its y and z,
    // while the in-game counter resizes its background instead.
    if (amountLabel && !isInGameCounter) {
        auto& x = amountLabel->node().xform();
        const eng::Vec3 p = x.localPosition();
        x.setLocalPosition({LabelX(collectedItems, maxItems), p.y, p.z});
    }
    if (labelBg && isInGameCounter)
        labelBg->width = static_cast<int>(BackgroundScaleX(collectedItems, maxItems));
}

// The handlers capture this directly, so the connections are kept in members and end with the
// object. The call at the end is needed because the events report only later changes.
void UIWeeklyHuntLabelChanger::onEnable() {
    _count = WeeklyHuntManager::ItemCountUpdated().subscribeScoped([this] { UpdateLabel(); });
    // Back from a pause the period may have changed.
    _resumed = UIScreenController::OnApplicationResumed().subscribeScoped([this] { UpdateLabel(); });
    UpdateLabel();
}

void UIWeeklyHuntLabelChanger::remapReferences(const eng::CloneMap& map) {
    amountLabel = map.map(amountLabel);
    labelBg = map.map(labelBg);
}

// The counts aren't registered, since SincronizeData fetches them before each use.
void UIWeeklyHuntLabelChanger::registerType() {
    eng::TypeRegistry::add<UIWeeklyHuntLabelChanger>(
        "UIWeeklyHuntLabelChanger",
        {ENG_FIELD(UIWeeklyHuntLabelChanger, amountLabel), ENG_FIELD(UIWeeklyHuntLabelChanger, labelBg),
         ENG_FIELD(UIWeeklyHuntLabelChanger, isInGameCounter)});
}

// ---- the icon placer --------------------------------------------------------------------------------

int WeeklyHuntIconPositioning::HeightOf(IconPlacement p) {
    // A result of 0 means the placement has no height of its own. IngameCounterBackground is such
    // a case: SetPosition moves it, but SetSize leaves its layout size alone.
    switch (p) {
        case IconPlacement::FrontUIButton:
            return HEIGHT_FRONT_UI_BUTTON;
        case IconPlacement::CelebrationPopup:
            return HEIGHT_CELEBRATION_POPUP;
        case IconPlacement::WeeklyHuntPopupActive:
            return HEIGHT_PERIOD_CELL_ACTIVE;
        case IconPlacement::WeeklyHuntPopupInactive:
            return HEIGHT_PERIOD_CELL_INACTIVE;
        case IconPlacement::SlideIn:
            return HEIGHT_SLIDE_IN;
        case IconPlacement::IngameCounter:
            return HEIGHT_INGAME;
        case IconPlacement::WeeklyHuntPageProgress:
            return HEIGHT_PAGE_PROGRESS;
        default:
            return 0;
    }
}

void WeeklyHuntIconPositioning::SetSize() {
    const int h = HeightOf(_placement);
    auto* s = node().get<ui::Sprite>();
    if (h == 0 || !s) return;
    // The width follows the picture's own proportions (the layout's while the atlas lacks it) at the
    // placement's height.
    const eng::Vec2 native = s->atlasSprite() ? s->naturalSize() : eng::Vec2{0, 0};
    // Has to be worked out before the height is overwritten, because the fallback uses the
    // layout's width and height. Without either size the icon becomes square.
    const float aspect = native.y > 0    ? native.x / native.y
                         : s->height > 0 ? static_cast<float>(s->width) / static_cast<float>(s->height)
                                         : 1.0f;
    s->height = h;
    // Adding 0.5 rounds to the nearest whole number: a 120 by 80 picture has aspect 1.5, so a
    // height of 41 gives 61.5 and a width of 62. The minimum of 1 keeps very narrow pictures
    // visible.
    s->width = std::max(1, static_cast<int>(static_cast<float>(h) * aspect + 0.5f));
}

// Positions are relative to the parent node. A placement without a case here stays where the
// layout put it.
void WeeklyHuntIconPositioning::SetPosition() {
    auto& x = node().xform();
    switch (_placement) {
        case IconPlacement::FrontUIButton:
            x.setLocalPosition(FRONT_UI_ICON_POSITION);
            break;
        case IconPlacement::CelebrationPopup: {
            const eng::Vec3 p = x.localPosition();
            // Only y is fixed here; x and z keep their present values.
            x.setLocalPosition({p.x, CELEBRATION_POPUP_ICON_Y_OFFSET, p.z});
            // The celebration's row lays the icon out beside its amount.
            if (eng::Node* parent = node().parent())
                if (auto* row = parent->get<UI::Generic::Layout::Layout>())
                    row->padding = CELEBRATION_POPUP_ICON_PADDING;
            break;
        }
        case IconPlacement::WeeklyHuntPopupActive:
            x.setLocalPosition(HUNTPOPUP_ACTIVE_ICON_POSITION);
            break;
        case IconPlacement::WeeklyHuntPopupInactive:
            x.setLocalPosition(HUNTPOPUP_INACTIVE_ICON_POSITION);
            break;
        case IconPlacement::SlideIn:
            x.setLocalPosition({SLIDEIN_ICON_POSITION.x, SLIDEIN_ICON_POSITION.y, 0});
            break;
        case IconPlacement::IngameCounter:
            x.setLocalPosition({INGAME_COUNTER_ICON_POSITION.x, INGAME_COUNTER_ICON_POSITION.y, 0});
            break;
        case IconPlacement::IngameCounterBackground:
            x.setLocalPosition(
                {INGAME_COUNTER_BACKGROUND_POSITION.x, INGAME_COUNTER_BACKGROUND_POSITION.y, 0});
            break;
        case IconPlacement::WeeklyHuntPageProgress:
            x.setLocalPosition({PAGE_ICON_POSITION.x, PAGE_ICON_POSITION.y, 0});
            break;
        default:
            break;
    }
}

// Being a direct call, it also works after the component has switched itself off, so a changed
// placement can be applied later.
void WeeklyHuntIconPositioning::ForceUpdate() {
    SetSize();
    update();
}

// Makes the first pass at once, so the icon doesn't wait for its first frame to be placed.
void WeeklyHuntIconPositioning::awake() {
    SetSize();
    update();
}

void WeeklyHuntIconPositioning::update() {
    // The size isn't set here but in awake and ForceUpdate, so if updates keep running they
    // restore the position and not the size.
    SetPosition();
    if (RUN_ONCE) setEnabled(false);
}

void WeeklyHuntIconPositioning::registerType() {
    eng::TypeRegistry::add<WeeklyHuntIconPositioning>("WeeklyHuntIconPositioning",
                                                      {ENG_FIELD(WeeklyHuntIconPositioning, _placement)});
}
