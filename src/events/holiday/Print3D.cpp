/*
 * Lets the player choose a character, an outfit and a hoverboard and order the combination as a
 * printed 3D model, unlocking the character once the purchase succeeds. The choice lives in one
 * print3DManager that outlasts the popup, so each showing picks it up again and Order() needs no
 * arguments. A tab click goes through the manager's ChangeTags, which turns the popup's page and
 * then lets the other tab go dark. A click on a list sets that list's target, update() eases the
 * list towards it, and the popup writes the result back to the manager. SetupContainer must have
 * set the manager's preview model before a choice can be seen on it; without one the choice is
 * still recorded for the order.
 */
#include "events/holiday/Print3D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "events/activities/ActivityPageKit.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/events/TimerManager.h"
#include "framework/scene/HTransformUtil.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterModelPreviewFactory.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "ui/celebration/PrizeModelView.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/CharacterOverlayHelper.h"
#include "ui/wardrobe/CharacterScreen.h"
#include "ui/wardrobe/HoverboardOverlayHelper.h"
#include "ui/wardrobe/UICharacterThemeShifter.h"
#include "ui/wardrobe/UIModelController.h"

using activitypage::Find;
using CT = Characters::CharacterType;
using BT = Rovurirediz::BoardType;
using PT = print3DManager::PRINT3DTYPE;

namespace {
constexpr const char* kUnlockTimer = "ShowUnlockCharacters";
constexpr float kListDistance = 14.0f;
// Share of the remaining way covered per second, before update() caps a single step.
constexpr float kCentringSpeed = 10.0f;

// Makes an owned string of the enum name so that it can be joined with + in the texts below.
std::string Name(CT c) {
    return std::string(NameOf(c));
}
std::string Name(BT b) {
    return std::string(NameOf(b));
}
// Puts the list index in front, padded to three digits: index 7 and the name "nick" give
// "007nick".
std::string ItemName(int k, const std::string& name) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", k);
    return buf + name;
}
}  // namespace

// ---- the manager ------------------------------------------------------------------------------------

print3DManager& print3DManager::Instance() {
    static print3DManager m;
    return m;
}

// The position in this vector is the index k used throughout the popup: items, overlays and
// characterHelpers are filled in this order, and a click is turned back into a character by it.
// Moving an entry moves its place in the list; the remembered selection is kept by type, so it
// follows the entry.
const std::vector<CT>& print3DManager::characterOrder() {
    static const std::vector<CT> order{CT::spike,
                                       CT::fresh,
                                       CT::nimble,
                                       CT::slick,
                                       CT::olympicCharacter01,
                                       CT::singaporeCharacter01,
                                       CT::moonDayGirl,
                                       CT::lvbu,
                                       CT::havanaCharacter01,
                                       CT::washingtonCharacter01,
                                       CT::pragueCharacter01,
                                       CT::yuyi,
                                       CT::sanfranciscoCharacter01,
                                       CT::transylvaniaCharacter01,
                                       CT::pandamm,
                                       CT::wuchang,
                                       CT::greeceCharacter01,
                                       CT::veniceCharacter01,
                                       CT::arabiaCharacter01,
                                       CT::seoulCharacter01,
                                       CT::lionMan,
                                       CT::newYear02,
                                       CT::lasVegasCharacter01,
                                       CT::coco,
                                       CT::tony,
                                       CT::roberto,
                                       CT::kim,
                                       CT::zombiejory,
                                       CT::halloweenCharacter01,
                                       CT::zombieboy,
                                       CT::cairoCharacter01,
                                       CT::nationalDayCharacter01,
                                       CT::losangelesCharacter01,
                                       CT::saopauloCharacter01,
                                       CT::miyoko,
                                       CT::vancouverCharacter01,
                                       CT::mexicoCharacter01,
                                       CT::moscowCharacter01,
                                       CT::mumbaiCharacter01,
                                       CT::nick,
                                       CT::londonCharacter01,
                                       CT::naZha,
                                       CT::monkeyking,
                                       CT::lucy,
                                       CT::ninja,
                                       CT::zovuz,
                                       CT::frank,
                                       CT::zoz,
                                       CT::zudid,
                                       CT::vuradiz};
    return order;
}

// Plays the same part for the boards. The list and the marks are appended in this order, so a
// board's cell, its marks and its entry here share one index.
const std::vector<BT>& print3DManager::boardOrder() {
    static const std::vector<BT> order{BT::snowboard,
                                       BT::bouncer,
                                       BT::hotrod,
                                       BT::teleboard,
                                       BT::skullfire,
                                       BT::normal,
                                       BT::horseBoard,
                                       BT::icelandBoard01,
                                       BT::havanaBoard01,
                                       BT::washingtonBoard01,
                                       BT::northpoleBoard02,
                                       BT::amsterdamBoard01,
                                       BT::charmBoard,
                                       BT::veniceBoard02,
                                       BT::rioBoard02,
                                       BT::divizedBoard,
                                       BT::peruBoard01,
                                       BT::sydneyBoard02,
                                       BT::pragueBoard01,
                                       BT::madagascarBoard01,
                                       BT::northpoleBoard01,
                                       BT::singaporeBoard01,
                                       BT::sanfranciscoBoard01,
                                       BT::transylvaniaBoard01,
                                       BT::kenyaBoard01,
                                       BT::sydneyBoard01,
                                       BT::rioBoard01,
                                       BT::seoulBoard01,
                                       BT::lionBoard,
                                       BT::DragonBoard,
                                       BT::arabiaBoard02,
                                       BT::arabiaBoard01,
                                       BT::hawaiiBoard01,
                                       BT::lasVegasBoard01,
                                       BT::veniceBoard01,
                                       BT::londonBoard03,
                                       BT::bangkokBoard01,
                                       BT::cairoBoard01,
                                       BT::losangelesBoard01,
                                       BT::rose,
                                       BT::saopauloBoard01,
                                       BT::vancouverBoard01,
                                       BT::mexicoBoard01,
                                       BT::mumbaiBoard01,
                                       BT::londonBoard02,
                                       BT::halloweenBoard01,
                                       BT::moscowBoard01,
                                       BT::chick,
                                       BT::dragon,
                                       BT::flamingo,
                                       BT::liberty,
                                       BT::toucan,
                                       BT::soccer,
                                       BT::cherry,
                                       BT::kitty,
                                       BT::londonBoard01,
                                       BT::theOutback,
                                       BT::lowrider,
                                       BT::starboard,
                                       BT::speedboard,
                                       BT::greatWhiteWakeboard,
                                       BT::gliderboard,
                                       BT::rome,
                                       BT::treehugger,
                                       BT::theoriginal,
                                       BT::surfboard,
                                       BT::miami,
                                       BT::monster};
    return order;
}

// Compares with the outfit index of the previous choice but does not write the new one:
// Print3DPopup::ChangeCharacter records it after this call. Recorded earlier, an outfit change on
// the same character would look like no change and the model would keep its old clothes. Without a
// preview model it returns before recording the character too.
void print3DManager::ChangeCharacter(CT cType, int themeIndex) {
    if (cType == currentlyShowCharacter && themeIndex == currentCharacterThemeIndex) return;
    CharacterModel* avatar = model.get();
    if (!avatar) return;
    currentlyShowCharacter = cType;
    avatar->ChangeCharacterModel(Name(cType), themeIndex, false, false, false, false);
}

// The second argument is not used. Without a preview model the board is not recorded here, and
// Print3DPopup::update() writes it to the manager instead. With a model the board is recorded even
// if the carrier node, the factory or the animation is absent and nothing can be swapped.
void print3DManager::ChangeBoard(BT cType, int) {
    if (cType == currentlyShowBoard) return;
    CharacterModel* avatar = model.get();
    if (!avatar) return;
    currentlyShowBoard = cType;
    eng::Node* carrier = avatar->GetHoverboardGameObject();
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    if (carrier && factory && avatar->CharacterAnimation())
        factory->ChangeHoverboard(cType, *carrier, *avatar->CharacterAnimation(), true, true,
                                  Hoverboard::BoardAbility::None);
}

// Any tag other than CHARACTERS is stored as BOARDS. The type is stored before the handlers run,
// so a handler that asks for the current page already gets the new one. The first list turns the
// popup's page, the second tells the tabs which of them stays lit.
void print3DManager::ChangeTags(PT tag) {
    CurrentPrintType = tag == PT::CHARACTERS ? PT::CHARACTERS : PT::BOARDS;
    // Copies: a handler may subscribe or leave while it runs.
    const auto changed = _onChangedTags;
    for (const Handler& h : changed) h.fn(tag);
    const auto inactive = _onInactiveTags;
    for (const Handler& h : inactive) h.fn(CurrentPrintType);
}

// The key stands for the subscriber, and adding it again replaces its earlier handler. That lets
// the popup subscribe at each showing and still be called once per change. An empty handler is
// turned away before the removal, so it does not cancel an existing subscription.
void print3DManager::AddOnChangeTagsListener(const void* key, TagHandler handler) {
    if (!handler) return;
    RemoveOnChangeTagsListener(key);
    _onChangedTags.push_back({key, std::move(handler)});
}

void print3DManager::RemoveOnChangeTagsListener(const void* key) {
    std::erase_if(_onChangedTags, [key](const Handler& h) { return h.key == key; });
}

// Unlike the list above, this one does not replace an entry with the same key. Print3DTags keeps
// to one entry per tab by adding in onEnable and removing in onDisable.
void print3DManager::AddOnInactiveTagsListener(const void* key, TagHandler handler) {
    if (handler) _onInactiveTags.push_back({key, std::move(handler)});
}

// Takes out the first entry with this key and leaves any further one; an unknown key changes
// nothing.
void print3DManager::RemoveOnInactiveTagsListener(const void* key) {
    const auto it = std::find_if(_onInactiveTags.begin(), _onInactiveTags.end(),
                                 [key](const Handler& h) { return h.key == key; });
    if (it != _onInactiveTags.end()) _onInactiveTags.erase(it);
}

// With the names nick and miami and outfit 2 the text is "nick_2_miami". The analytics values in
// Order() and PurchaseSuccessed() join the same three parts without separators: "nick2miami".
std::string print3DManager::SelectionText() const {
    return Name(currentlyShowCharacter) + "_" + std::to_string(currentCharacterThemeIndex) + "_" +
           Name(currentlyShowBoard);
}

// Works from the manager's fields alone, so the popup has to keep character, outfit and board
// written back here, even while there is no preview to show them on.
void print3DManager::Order() {
    CDebugLog::instance().CDLog("purchase 3D model");
    const std::string value =
        Name(currentlyShowCharacter) + std::to_string(currentCharacterThemeIndex) + Name(currentlyShowBoard);
    EventLog::LogStr(EventLogType::Print3DModel, "Print3DModel", value);
    const std::string selection = SelectionText();
    CDebugLog::instance().CDELog(selection);
    // The success unlocks what was ordered, whatever the popup shows by then.
    ordered_ = currentlyShowCharacter;
    // Subscribed, and ordered_ filled, before the platform is called below: a reply that comes
    // during that call already finds its handler and the character to unlock.
    success_ = CorvalaSDKController::Print3dPurchaseSuccessEvent.subscribeScoped(
        [this](const std::string& id) { PurchaseSuccessed(id); });
    PlayerInfo& p = PlayerInfo::Instance();
    Corvala::ShowPrint3d(Corvala::_userid(), selection, p.playerNickName(), std::to_string(p.highestScore()));
}

// The id in the reply is not looked at; the character comes from ordered_. The connection is
// dropped first, so one order reacts to one reply.
void print3DManager::PurchaseSuccessed(const std::string&) {
    success_.reset();
    const std::string value =
        Name(currentlyShowCharacter) + std::to_string(currentCharacterThemeIndex) + Name(currentlyShowBoard);
    EventLog::LogStr(EventLogType::Print3DModel, "Purchase3DSuccess", value);
    // With an engine running the unlock goes through the named timer; without one it is carried
    // out before this method returns.
    if (!eng::Engine::hasCurrent()) {
        ShowUnlockCharacters();
        return;
    }
    TimerManager::Register(
        kUnlockTimer, 1, 1.0f, [](int) { Instance().ShowUnlockCharacters(); }, [] {});
}

void print3DManager::ShowUnlockCharacters() {
    if (!ordered_) return;
    // Taking the value out empties ordered_, so a second call for the same order stops at the
    // check above and cannot unlock or animate twice.
    const CT c = *std::exchange(ordered_, std::nullopt);
    PlayerInfo& p = PlayerInfo::Instance();
    // A character the player already owns in full needs neither tokens nor the unlock animation.
    // The order is used up all the same.
    if (p.Collection().IsCollectionComplete(c)) return;
    CharacterScreen::foreRefreshCharacters = true;
    UIModelController::ClearTutorialPopup();
    const auto record = Characters::Find(c);
    // Passes the record's whole Price as the amount in one go, or 0 for a character without a
    // record.
    p.Collection().CollectToken(c, record ? record->Price : 0, true, false);
    // Saved before the animation is requested, so that keeping the character does not depend on
    // the animation being played.
    p.SaveIfDirty();
    UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(c), 0);
    UIModelController::SelectCharacterForPlay(c, 0);
}

// The manager is a static that lives as long as the process. Without this, listeners, a pending
// order and the last selection would carry over from one test into the next.
void print3DManager::ResetForTests() {
    CurrentPrintType = PT::CHARACTERS;
    currentlyShowCharacter = static_cast<CT>(0);
    currentCharacterThemeIndex = 0;
    currentlyShowBoard = static_cast<BT>(0);
    model = nullptr;
    _onChangedTags.clear();
    _onInactiveTags.clear();
    ordered_.reset();
    success_.reset();
}

// ---- the tabs ---------------------------------------------------------------------------------------

void Print3DTags::OnClick() {
    // The tab lights itself first and then reports the change. The manager calls Inactivated on
    // the enabled tabs in turn, this one included, and the comparison there keeps the clicked tab
    // lit.
    if (title) title->color = titleColor;
    if (activeTags) activeTags->activate(true);
    if (inActiveTags) inActiveTags->activate(false);
    print3DManager::Instance().ChangeTags(CurrentPrintType);
}

// Receives the page that is now active, not the one that was left. A tab whose own page it is
// returns at once; the others go white and swap to their inactive look.
void Print3DTags::Inactivated(PT tag) {
    if (tag == CurrentPrintType) return;
    if (title) title->color = eng::Color::white();
    if (activeTags) activeTags->activate(false);
    if (inActiveTags) inActiveTags->activate(true);
}

// The page comes from the registered boardsPage field, which lets one type serve both tabs. It is
// set here because OnClick and Inactivated both rely on it.
void Print3DTags::awake() {
    CurrentPrintType = boardsPage ? PT::BOARDS : PT::CHARACTERS;
}

// The handler captures this tab and the manager outlives it, so the removal in onDisable is what
// keeps the manager from calling a tab that is gone.
void Print3DTags::onEnable() {
    print3DManager::Instance().AddOnInactiveTagsListener(this, [this](PT t) { Inactivated(t); });
}

void Print3DTags::onDisable() {
    print3DManager::Instance().RemoveOnInactiveTagsListener(this);
}

// These links point into the tab's own tree. In a clone they have to be led to the copied nodes,
// or a click on the copy would light the template's parts.
void Print3DTags::remapReferences(const eng::CloneMap& map) {
    activeTags = map.map(activeTags);
    inActiveTags = map.map(inActiveTags);
    title = map.map(title);
}

// ---- the popup ------------------------------------------------------------------------------------

float Print3DPopup::ScaleFor(float scroll, int k, float cell, float* distance) {
    // The distance from the middle is counted in units of one and a half cells, and a smoothstep
    // blends from the focused to the default scale. With a cell of 100 and a scroll of 200, item 2
    // has distance 0 and the full focused scale. Item 3 has 100 / 150 = 0.67, which puts it 0.74
    // of the way to the default scale, and item 4 is clamped to 1 and has the default scale. The
    // caller gets the distance before clamping, 1.33 for item 4.
    const float d = std::fabs(std::fabs(scroll) - static_cast<float>(k) * cell) / (1.5f * cell);
    if (distance) *distance = d;
    const float t = std::clamp(d, 0.0f, 1.0f);
    return FOCUSED_SCALE_FACTOR + (DEFAULT_SCALE_FACTOR - FOCUSED_SCALE_FACTOR) * (3 * t * t - 2 * t * t * t);
}

void Print3DPopup::Init() {
    // The parts are found by their path below the popup's node. Later methods test these links
    // before using them, so a layout without one of the parts still runs, minus that part.
    UIPopUpScreen::Init();
    eng::Node& root = node();
    charactersPopup = root.findChild("Characters");
    boardssPopup = root.findChild("Boards");
    containerModel = Find<ui::Widget>(root, "Container");
    nameLabel = Find<ui::Label>(root, "Characters/Name");
    themeLabel = Find<ui::Label>(root, "Characters/Theme");
    nameBoardLabel = Find<ui::Label>(root, "Boards/Name");
    themeBoardLabel = Find<ui::Label>(root, "Boards/Theme");
    giftIcon = root.findChild("Gift");
    _characterThemeShifter = Find<UICharacterThemeShifter>(root, "Characters/ThemeShifter");
    characterList = Find<ui::Widget>(root, "Characters/List");
    boardList = Find<ui::Widget>(root, "Boards/List");
    modelView = Find<PrizeModelView>(root, "PrizeModelView");
    char2dElements = root.findChild("Characters/Overlay");
    scrollBoard2dElements = root.findChild("Boards/Overlay");
    characterOverlayParent = root.findChild("Characters/Overlays");
    boardOverlayParent = root.findChild("Boards/Overlays");
    // Half the list's width is the limit beyond which Scale() hides an item. It is taken once,
    // here.
    if (characterList) characters.halfWidth = static_cast<float>(characterList->width) / 2;
    if (boardList) boards.halfWidth = static_cast<float>(boardList->width) / 2;
    print3DManager& m = print3DManager::Instance();
    // Starts from the manager's selection, so a newly made popup opens centred on what was chosen
    // last. From here on these two fields hold what the popup has last dealt with, and update()
    // compares the centred item with them.
    _cachedModelType = m.currentlyShowCharacter;
    _cacheBoardType = m.currentlyShowBoard;
    characters.cell = _cellWidth;
    boards.cell = _boardCellWidth;
    boards.itemY = -10;
    // The boards' models are drawn at twice the stage unit. This affects the models alone; Scale()
    // leaves the size of the marks as it is.
    boards.unit = 2 * kStageUnit;
}

void Print3DPopup::InitCharacters() {
    List& l = characters;
    // All three vectors get their full length before the first request, because models are stored
    // by index and not appended. An index without marks stays null, which Scale() and
    // SwitchCharacter() accept.
    l.items.assign(print3DManager::characterOrder().size(), nullptr);
    l.overlays.assign(l.items.size(), nullptr);
    characterHelpers.assign(l.items.size(), nullptr);
    // Without a model view or a list widget the anchor stays empty. The factory is then not asked
    // at all, and each index gets a placeholder without a parent.
    if (modelView && characterList) l.anchor = &modelView->InterfaceAnchor(characterList, kListDistance);
    eng::Node* anchor = l.anchor.get();
    CharacterModelPreviewFactory* factory = CharacterModelPreviewFactory::Instance();
    for (std::size_t k = 0; k < l.items.size(); ++k) {
        const CT t = print3DManager::characterOrder()[k];
        const auto record = Characters::Find(t);
        // The preview is requested by the record's model name; a character without a record, or
        // with an empty model name, is requested by its enum name.
        const std::string part = record && !record->modelName.empty() ? record->modelName : Name(t);
        // Placed by its request index, whenever and whether or not the model arrives.
        eng::Ref<eng::Node> self = &node();
        // The popup is held through a Ref and tested first. If it is gone, the model has no list
        // to join and is destroyed, since nobody else would own it.
        auto place = [this, k, t, self](eng::Node* m) {
            if (!self.get()) {
                if (m) m->world().destroy(*m);
                return;
            }
            if (!m) {
                eng::Log::error("Character Screen: GetCharacterModelPreview for character " + Name(t) +
                                " has failed. Creating default model.");
                m = &world().create("PlaceholderModel");
            }
            // Another node already standing at this index is destroyed before it is replaced, so
            // an index never leaves a second model behind on the stage.
            if (eng::Node* old = characters.items[k].get(); old && old != m) world().destroy(*old);
            m->setName(ItemName(static_cast<int>(k), Name(t)));
            if (eng::Node* a = characters.anchor.get()) {
                m->setParent(a, false);
                HTransformUtil::SetLayerRecursively(*m, a->layer());
            }
            m->xform().setLocalEulerAngles({10, 160, 0});
            characters.items[k] = m;
            // The marks belong to the index and not to the model. They are cloned when the index
            // is first filled and kept if its model is replaced later.
            if (!characters.overlays[k].get()) AddCharacterOverlay(static_cast<int>(k), t);
        };
        bool arrived = false;
        if (factory && anchor)
            factory->GetCharacterModelPreview(part, 0, [&arrived, place](eng::Node* m) {
                arrived = true;
                place(m);
            });
        if (!arrived) place(nullptr);
    }
    CenterOnCharacterType();
    ScaleScrollModels();
}

void Print3DPopup::InitBoards() {
    // The lists are emptied because this method appends. Each pass of the loop adds exactly one
    // item, one overlay and one helper, with a placeholder or null where something is missing, so
    // index k means the same board in all of them.
    List& l = boards;
    l.items.clear();
    l.overlays.clear();
    boardHelpers.clear();
    if (modelView && boardList) l.anchor = &modelView->InterfaceAnchor(boardList, kListDistance);
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    const auto& order = print3DManager::boardOrder();
    for (std::size_t k = 0; k < order.size(); ++k) {
        const BT b = order[k];
        const auto record = Rovurirediz::Find(b);
        const std::string model = record ? std::string(record->boardModelName) : Name(b);
        eng::Node* root =
            factory && l.anchor.get() ? factory->GetHoverboardModelPreview(model, b, false, 0) : nullptr;
        if (!root) {
            eng::Log::error("Board: '" + model + "' not found.");
            root = &world().create("PlaceholderBoard");
        }
        root->setName(ItemName(static_cast<int>(k), record ? std::string(record->name) : Name(b)));
        // An item takes the anchor's layer along with its place, so it is drawn with the rest of
        // the list's stage.
        if (eng::Node* a = l.anchor.get()) {
            root->setParent(a, false);
            HTransformUtil::SetLayerRecursively(*root, a->layer());
        }
        root->xform().setLocalRotation(factory ? factory->GetHoverboardDefaultRotation(model)
                                               : eng::Quat::euler(53, 183, 360));
        l.items.emplace_back(root);
        AddBoardOverlay(static_cast<int>(k), b);
    }
    CenterOnBoardType();
    ScaleScrollBoardsModels();
}

namespace {
// The copies of a mark template carry their parts as named children; the helper is added by code (it
// holds subscriptions, so it is not copied), and its links are set here: first the marks both lists'
// items carry by the same names, then each list's own.
template <typename Helper>
Helper& DressCommonMarks(eng::Node& o) {
    // Uses the helper the clone already has, or adds one, so dressing the same node again does not
    // give it two.
    auto& h = o.getOrAdd<Helper>();
    h.newSprite = o.findChild("Top/New");
    h.newSpriteIcon = o.findChild("Top/New/Icon");
    h.limitedSprite = o.findChild("Top/Limited");
    h.limitedSpriteIcon = o.findChild("Top/Limited/Icon");
    h.giftSprite = o.findChild("Top/Gift");
    h.giftSpriteIcon = o.findChild("Top/Gift/Icon");
    h.eventSpriteBubble = o.findChild("Top/Event");
    h.eventSpriteBubbleIcon = o.findChild("Top/Event/Icon");
    h.selectedSprite = o.findChild("Bottom/Selected");
    h.ownedSprite = o.findChild("Bottom/Owned");
    return h;
}

CharacterOverlayHelper& DressCharacterMarks(eng::Node& o) {
    auto& h = DressCommonMarks<CharacterOverlayHelper>(o);
    // Both lists' templates name this child "Top/Discount", but the two helpers keep it in
    // different fields, so it cannot be linked with the common marks.
    h.limitedDisSprite = o.findChild("Top/Discount");
    return h;
}

HoverboardOverlayHelper& DressBoardMarks(eng::Node& o) {
    auto& h = DressCommonMarks<HoverboardOverlayHelper>(o);
    h.topOverlay = o.findChild("Top");
    h.bottomOverlay = o.findChild("Bottom");
    h.DiscountBubble = o.findChild("Top/Discount");
    h.trialSprite = o.findChild("Bottom/Trial");
    return h;
}
}  // namespace

void Print3DPopup::AddCharacterOverlay(int k, CT t) {
    // Without the template or the parent for the copies the list simply runs without marks; the
    // null entries prepared in InitCharacters stay.
    if (!char2dElements || !characterOverlayParent) return;
    eng::Node& o = world().clone(*char2dElements, characterOverlayParent, false);
    o.setName(ItemName(k, Name(t)));
    o.activate(true);
    characters.overlays[static_cast<std::size_t>(k)] = &o;
    CharacterOverlayHelper& helper = DressCharacterMarks(o);
    characterHelpers[static_cast<std::size_t>(k)] = &helper;
    // The list places the marks itself, in its own space: the helper follows no model.
    const UIModelController* models = UIModelController::Instance();
    const PlayerInfoCollection& c = PlayerInfo::Instance().Collection();
    // The fourth argument is true for all characters but the one the model controller currently
    // shows, and for all of them while there is no controller.
    helper.Init(k, t, nullptr, !models || t != models->currentlyShownModel,
                c.GetIndexForLastSelectedTheme(c.currentCharacter()));
}

void Print3DPopup::AddBoardOverlay(int k, BT b) {
    eng::Node* o = nullptr;
    HoverboardOverlayHelper* helper = nullptr;
    if (scrollBoard2dElements && boardOverlayParent) {
        o = &world().clone(*scrollBoard2dElements, boardOverlayParent, false);
        o->setName(ItemName(k, Name(b)));
        o->activate(true);
        helper = &DressBoardMarks(*o);
        helper->Init(k, b, nullptr, nullptr);
    }
    // Appended even when null. Skipping a missing entry would shift the marks of all later boards
    // by one cell.
    boards.overlays.emplace_back(o);
    boardHelpers.emplace_back(helper);
}

// Names the item the list moves to; with instantly set the list stands there at once, otherwise
// update() eases it over the next frames. An index past the end is logged and becomes the last
// item, a negative one becomes the first, and an empty list is left alone.
void Print3DPopup::Centre(List& l, int k, bool instantly) {
    const int n = static_cast<int>(l.items.size());
    if (n == 0) return;
    if (k >= n) {
        eng::Log::warning("CharacterScreen: Index of character: " + std::to_string(k) +
                          " - is bigger or equal than character indices count: " + std::to_string(n));
        k = n - 1;
    }
    k = std::max(k, 0);
    l.centred = k;
    l.target = static_cast<float>(k) * l.cell;
    if (instantly) l.scroll = l.target;
}

// A type that is not in the order gives an index equal to the order's size, which Centre() logs
// and turns into the last item. The jump is instant, since a list being built has no earlier
// position to move from.
void Print3DPopup::CenterOnCharacterType() {
    const auto& order = print3DManager::characterOrder();
    const auto it = std::find(order.begin(), order.end(), _cachedModelType);
    Centre(characters, static_cast<int>(it - order.begin()), true);
}

void Print3DPopup::CenterOnBoardType() {
    const auto& order = print3DManager::boardOrder();
    const auto it = std::find(order.begin(), order.end(), _cacheBoardType);
    Centre(boards, static_cast<int>(it - order.begin()), true);
}

namespace {
// Sizes the items by their distance from the middle and keeps the marks over them, hiding both beyond
// the list's ends; the boards' marks are told that distance.
void Scale(Print3DPopup::List& l, const std::vector<eng::Ref<HoverboardOverlayHelper>>* helpers) {
    for (std::size_t k = 0; k < l.items.size(); ++k) {
        float d = 0;
        // The list's unit turns the plain scale into stage size. The distance is wanted separately
        // for the boards' marks.
        const float s = Print3DPopup::ScaleFor(l.scroll, static_cast<int>(k), l.cell, &d) * l.unit;
        // Offset of the item from the list's middle. With a cell of 100 and a scroll of 250, item
        // 4 stands at 150; in a list of half width 120 it is hidden together with its marks.
        const float x = static_cast<float>(k) * l.cell - l.scroll;
        // Only what stands over the list is drawn, as through the list's clipping.
        const bool over = std::fabs(x) <= l.halfWidth;
        if (eng::Node* item = l.items[k].get()) {
            item->activate(over);
            item->xform().setLocalPosition({x, l.itemY, 0});
            item->xform().setLocalScale({s, s, s});
        }
        if (eng::Node* o = k < l.overlays.size() ? l.overlays[k].get() : nullptr) {
            o->activate(over);
            o->xform().setLocalPosition({x, 0, 0});
        }
        // The characters pass no helpers, so the distance reaches the boards' marks alone.
        if (helpers && k < helpers->size())
            if (HoverboardOverlayHelper* h = (*helpers)[k].get()) h->currentDistFromCenter(d);
    }
}
}  // namespace

void Print3DPopup::ScaleScrollModels() {
    Scale(characters, nullptr);
}

void Print3DPopup::ScaleScrollBoardsModels() {
    Scale(boards, &boardHelpers);
}

void Print3DPopup::SetupContainer() {
    print3DManager& m = print3DManager::Instance();
    // A selection whose value is no declared character leaves everything as it is, the previous
    // preview included.
    if (!IsDeclared(m.currentlyShowCharacter)) return;
    // The old preview is removed before the new one is looked for. If the controller, the view or
    // the container is missing, the stage is left empty.
    if (eng::Node* old = preview_.get()) world().destroy(*old);
    preview_ = nullptr;
    UIModelController* models = UIModelController::Instance();
    if (!models || !modelView || !containerModel) return;
    // The preview is built in outfit 0 whatever was chosen before. Show() then takes the theme
    // selector back to 0 to match.
    eng::Node* avatar =
        models->CreateModel(m.currentlyShowCharacter, 0, UIModelController::ModelScreen::Boards, false);
    if (!avatar) return;
    eng::Node& anchor = modelView->InterfaceAnchor(containerModel, kListDistance);
    avatar->setParent(&anchor, false);
    HTransformUtil::SetLayerRecursively(*avatar, anchor.layer());
    avatar->xform().setLocalPosition({0, -120, 0});
    avatar->xform().setLocalEulerAngles({20, 164, 0});
    avatar->xform().setLocalScale({15, 15, 15});
    // The anchor is what is remembered, not the avatar placed under it, so Hide() and the next
    // call of this method remove the whole stand.
    preview_ = &anchor;
    if (auto* cm = avatar->findInTree<CharacterModel>(true)) {
        // From here on the manager's ChangeCharacter and ChangeBoard have a model to work on. The
        // chosen board is put on at once, because ChangeBoard would return early for the board
        // that is already selected.
        m.model = cm;
        if (eng::Node* carrier = cm->GetHoverboardGameObject())
            if (auto* factory = HoverboardModelPreviewFactory::Instance();
                factory && cm->CharacterAnimation())
                factory->ChangeHoverboard(m.currentlyShowBoard, *carrier, *cm->CharacterAnimation(), true,
                                          false, Hoverboard::BoardAbility::None);
    }
}

void Print3DPopup::Show() {
    UIPopUpScreen::Show();
    // The lists are built at the first showing and kept. The preview is destroyed by Hide(), so
    // SetupContainer() below has to run at each showing.
    if (!built_) {
        built_ = true;
        InitCharacters();
        InitBoards();
    }
    print3DManager& m = print3DManager::Instance();
    m.AddOnChangeTagsListener(this, [this](PT t) { ChangeTags(t); });
    SetupContainer();
    // The popup reopens on the page the manager remembers. The boards' page has no theme selector,
    // so the set-up of the selector below is left out for it.
    if (m.CurrentPrintType == PT::BOARDS) {
        ShowPage(PT::BOARDS);
        updateBoardLabel(_cacheBoardType);
        return;
    }
    ShowPage(PT::CHARACTERS);
    const CT c = m.currentlyShowCharacter;
    updateCharacterSticker(c, _cachedThemeIndex);
    const bool outfits = ShowThemeShifter(c, _cachedThemeIndex);
    if (_characterThemeShifter) {
        // A new showing starts at the default outfit; from the second showing on the handler is
        // already subscribed and takes the choice back to it (adding it again keeps it once).
        _characterThemeShifter->SelectTheme(0);
        _characterThemeShifter->AddOnChangeThemeListener(this, [this](int i) { ThemeButtonClicked(i); });
        _characterThemeShifter->node().activate(outfits);
    }
}

// Fills the selector when the character has outfits of its own and hides it otherwise, in which
// case its old contents stay untouched. Returns whether there is anything to choose.
bool Print3DPopup::ShowThemeShifter(CT charType, int index) {
    if (!_characterThemeShifter) return false;
    const auto* themes = CharacterThemes::TryGetCustomThemesForChar(charType);
    const bool any = themes && !themes->empty();
    _characterThemeShifter->node().activate(any);
    if (any) {
        _characterThemeShifter->MakeCustomThemesAvailable(*themes);
        _characterThemeShifter->UpdateUIForCharacter(charType, index);
    }
    return any;
}

void Print3DPopup::Hide() {
    UIPopUpScreen::Hide();
    // The preview goes with the showing; the lists are kept for the next one.
    if (eng::Node* old = preview_.get()) world().destroy(*old);
    preview_ = nullptr;
}

void Print3DPopup::onDestroy() {
    // Both handlers capture this popup. The manager in particular lives on, so its next tab change
    // would call into a destroyed popup if the subscription stayed.
    print3DManager& m = print3DManager::Instance();
    m.RemoveOnChangeTagsListener(this);
    if (_characterThemeShifter) _characterThemeShifter->RemoveOnChangeThemeListener(this);
}

// The manager must be called first, since it decides by its old outfit index whether anything
// changes. Going from outfit 0 to 2 it compares 2 with 0 and redresses the model, and only then is
// 2 recorded. The cached values are written before the selector is updated, because the selector
// reports back to ThemeButtonClicked.
void Print3DPopup::ChangeCharacter(CT charType, int index) {
    print3DManager& m = print3DManager::Instance();
    m.ChangeCharacter(charType, index);
    _cachedThemeIndex = index;
    _cachedModelType = charType;
    m.currentCharacterThemeIndex = index;
    // Without a preview the manager keeps its character; the order names the list's choice.
    m.currentlyShowCharacter = charType;
    // The selector shows the character's outfits with this one marked; its report of the change
    // finds the index recorded already and changes nothing.
    ShowThemeShifter(charType, index);
    updateCharacterSticker(charType, index);
}

// The comparison ends the circle between the selector and ChangeCharacter: a report of the outfit
// already recorded goes no further.
void Print3DPopup::ThemeButtonClicked(int index) {
    if (index != _cachedThemeIndex) ChangeCharacter(print3DManager::Instance().currentlyShowCharacter, index);
}

void Print3DPopup::updateCharacterSticker(CT charType, int index) {
    const auto record = Characters::Find(charType);
    // Outfit 0 shows the character's name and a higher one the title of the outfit. If that outfit
    // is not found the character's name stays, and a character without a record is shown by its
    // enum name.
    if (nameLabel) {
        std::string text = record ? Strings::Get(record->name) : Name(charType);
        if (index > 0)
            if (const auto theme = CharacterThemes::GetThemeForCharacter(charType, index))
                text = Strings::Get(theme->title);
        nameLabel->text = text;
    }
    // The line is cleared for a character without online settings, or the text of the one shown
    // before would remain.
    if (themeLabel)
        themeLabel->text = record && record->hasOnlineSettings
                               ? Strings::Get(record->characterLimitedDescription)
                               : std::string();
    // The gift is shown while the selected character is not yet owned in full, as an order then
    // unlocks it. It reads the manager's character, so ChangeCharacter records that before calling
    // here.
    if (giftIcon)
        giftIcon->activate(!PlayerInfo::Instance().Collection().IsCollectionComplete(
            print3DManager::Instance().currentlyShowCharacter));
}

void Print3DPopup::updateBoardLabel(BT board) {
    const auto record = Rovurirediz::Find(board);
    if (nameBoardLabel) nameBoardLabel->text = record ? Strings::Get(record->name) : Name(board);
    if (themeBoardLabel)
        themeBoardLabel->text =
            record && record->hasOnlineTimeLimit ? Strings::Get(record->limitedDescription) : std::string();
    // The boards' page asks about the character too: it is the character that an order unlocks,
    // not the board.
    if (giftIcon)
        giftIcon->activate(!PlayerInfo::Instance().Collection().IsCollectionComplete(
            print3DManager::Instance().currentlyShowCharacter));
}

// Called by the manager after a tab click. The board's label is written when its page opens, while
// the character's label is kept up to date by ChangeCharacter.
void Print3DPopup::ChangeTags(PT type) {
    if (type == PT::BOARDS) {
        ShowPage(PT::BOARDS);
        updateBoardLabel(_cacheBoardType);
    } else {
        ShowPage(PT::CHARACTERS);
    }
}

// Safe to call before the lists are built: an anchor that does not exist yet is passed over.
void Print3DPopup::ShowPage(PT page) {
    const bool boardsShown = page == PT::BOARDS;
    if (charactersPopup) charactersPopup->activate(!boardsShown);
    if (boardssPopup) boardssPopup->activate(boardsShown);
    // The lists' items stand on the model stage, outside the pages: they go with their page.
    if (eng::Node* a = characters.anchor.get()) a->activate(!boardsShown);
    if (eng::Node* a = boards.anchor.get()) a->activate(boardsShown);
}

void Print3DPopup::ClikcRule() {
    UIScreenController::ClosePopup(&node());
    UIScreenController::QueuePopup("Print3DRulePopup");
}

void Print3DPopup::OkClicked() {
    // The popup hands nothing over; character, outfit and board have been written to the manager
    // with each choice.
    print3DManager::Instance().Order();
}

void Print3DPopup::OnClose() {
    UIScreenController::ClosePopup(&node());
}

// The manager's page type decides which list clicks, arrows and easing work on, so the popup keeps
// no page state of its own.
Print3DPopup::List& Print3DPopup::current() {
    return print3DManager::Instance().CurrentPrintType == PT::BOARDS ? boards : characters;
}

// x is measured from the list's middle. Adding the scroll gives the place in the list, and
// rounding gives the nearest cell: with a cell of 100, a scroll of 200 and x = 130 the place is
// 3.3, so item 3. A click beyond either end is ignored and not moved to the last item.
void Print3DPopup::ScrollClicked(float x) {
    List& l = current();
    if (l.items.empty()) return;
    const int k = static_cast<int>(std::lround((l.scroll + x) / l.cell));
    if (k < 0 || k >= static_cast<int>(l.items.size())) return;
    Centre(l, k, false);
    print3DManager& m = print3DManager::Instance();
    if (&l == &boards) {
        const BT b = print3DManager::boardOrder()[static_cast<std::size_t>(k)];
        // The preview and the label change at once. _cacheBoardType is left alone, so the next
        // update() still sees a difference and records the board, including in the manager when
        // there was no preview to change.
        m.ChangeBoard(b);
        updateBoardLabel(b);
        ScaleScrollBoardsModels();
    } else if (const CT t = print3DManager::characterOrder()[static_cast<std::size_t>(k)];
               t != _cachedModelType) {
        SwitchCharacter(k);
    } else {
        // A click on the character already selected takes it back to its default outfit.
        ChangeCharacter(t, 0);
    }
}

void Print3DPopup::SwitchCharacter(int k) {
    // The marks of the previous character must be found before ChangeCharacter() runs, because
    // that call overwrites _cachedModelType, the only trace of which one it was.
    const CT t = print3DManager::characterOrder()[static_cast<std::size_t>(k)];
    // The character left behind shows its marks without its bubbles; the new one is seen.
    for (const auto& h : characterHelpers)
        if (CharacterOverlayHelper* helper = h.get();
            helper && helper->getCharacterType() == _cachedModelType) {
            helper->enableOverlay(false);
            break;
        }
    // The new character starts in outfit 0; an outfit index belongs to one character and means
    // nothing for the next.
    ChangeCharacter(t, 0);
    if (static_cast<std::size_t>(k) < characterHelpers.size())
        if (CharacterOverlayHelper* helper = characterHelpers[static_cast<std::size_t>(k)].get())
            helper->SelectedInMenu();
}

void Print3DPopup::OnListClick() {
    // The position is read from the first touch, so without a touch there is nothing to work with
    // and the click is dropped.
    if (eng::Input::touchCount() == 0) return;
    ui::Widget* list = &current() == &boards ? boardList : characterList;
    const auto roots = ui::Root::all(world());
    if (roots.empty() || !list) return;
    // The touch goes from screen to world and then into the list's own space, where x is 0 in the
    // middle, as ScrollClicked() expects.
    const eng::Vec3 w = roots.front()->screenToWorld(eng::Input::touch(0).position);
    ScrollClicked(list->node().xform().inverseTransformPoint(w).x);
}

void Print3DPopup::OnPrevious() {
    // Cancels the present scroll so that ScrollClicked() lands exactly on the neighbour of the
    // item the list is heading for. With item 3 centred, a cell of 100 and the list still at 240,
    // x is 200 - 240 = -40 and the result is item 2. Quick clicks therefore each count. At the
    // first item the index becomes -1 and is ignored.
    List& l = current();
    ScrollClicked(static_cast<float>(l.centred - 1) * l.cell - l.scroll);
}

void Print3DPopup::OnNext() {
    // Counts from the target in the same way; past the last item the index equals the list's size
    // and is ignored.
    List& l = current();
    ScrollClicked(static_cast<float>(l.centred + 1) * l.cell - l.scroll);
}

void Print3DPopup::update() {
    if (!built_) return;
    print3DManager& m = print3DManager::Instance();
    // Each frame covers a part of what is left: at 1/60 s that is a sixth, so 20 of 120. The cap
    // makes a frame of 0.1 s or longer land exactly on the target; without it a long frame would
    // overshoot.
    const float dt = std::min(1.0f, eng::Time::delta() * kCentringSpeed);
    List& l = current();
    l.scroll += (l.target - l.scroll) * dt;
    // Stops before the first centring, when there is no item to compare.
    if (l.items.empty() || l.centred < 0) return;
    // The centred item is the one the list is moving to, not each one it passes on the way.
    const int k = std::min(l.centred, static_cast<int>(l.items.size()) - 1);
    if (&l == &characters) {
        const CT t = print3DManager::characterOrder()[static_cast<std::size_t>(k)];
        // A clicked character has been recorded by ScrollClicked() already and does not come here
        // again. The check catches a remembered type missing from the order: Centre() took the
        // last item for it, and that character now becomes the selection.
        if (t != _cachedModelType) SwitchCharacter(k);
        ScaleScrollModels();
    } else {
        const BT b = print3DManager::boardOrder()[static_cast<std::size_t>(k)];
        // Completes a click on a board, whose type ScrollClicked() left uncached. ChangeBoard()
        // returns early if the board is already on the preview; the direct write afterwards also
        // covers a manager without a preview model.
        if (b != _cacheBoardType) {
            m.ChangeBoard(b);
            updateBoardLabel(b);
            _cacheBoardType = b;
            m.currentlyShowBoard = b;
        }
        ScaleScrollBoardsModels();
    }
}

void Print3DPopup::registerType() {
    // The popup's own links are found by name in Init(), so the common screen fields are enough
    // here. The tabs have no such search, so their links and their page must be registered as
    // fields.
    eng::TypeRegistry::add<Print3DPopup>("Print3DPopup", {UISCREEN_FIELDS(Print3DPopup)});
    eng::TypeRegistry::add<Print3DRulePopup>("Print3DRulePopup", {UISCREEN_FIELDS(Print3DRulePopup)});
    using T = Print3DTags;
    eng::TypeRegistry::add<T>("Print3DTags", {ENG_FIELD(T, activeTags), ENG_FIELD(T, inActiveTags),
                                              ENG_FIELD(T, title), ENG_FIELD(T, boardsPage)});
}

void Print3DRulePopup::OkClicked() {
    // The rules close themselves before queuing the next popup, as ClikcRule() does on its side.
    UIScreenController::ClosePopup(&node());
    UIScreenController::QueuePopup("3DPrintPopup");
}
