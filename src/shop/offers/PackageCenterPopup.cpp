/*
 * Runs the package centre: a row of tabs over CM::mData_Center, a body holding one embedded sale
 * view at a time, and the front button that leads to it. A tab click hands its index to
 * CM::SetPackageCenterData, moves currentIndex and calls Show again, which hides all the views,
 * marks the tab and shows the view that ViewFor picks for currentData. The selection and its flags
 * are static, so they outlive a popup instance and have to be set before Show. Tabs and button
 * share IconFor, which chooses a picture, and ApplyPackageCenterIcon, which puts it on a sprite.
 */
#include "shop/offers/PackageCenterPopup.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "shop/giftpacks/popups/FirstPayPopup.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/offers/FestivalPopupParts.h"
#include "shop/store/TryRovuriredizPopup.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/NewerGuideLogHelper.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"

using P = PackageCenterPopup;
using CM = CustomizationDataManager;
using BT = Rovurirediz::BoardType;
using CT = Characters::CharacterType;
using festival::SetText;
using festival::Shown;

namespace {
constexpr const char* kAtlas = "UI/Atlases/Common";
constexpr std::string_view kGenericPack = "icon_pack5";
constexpr eng::Color kNormalColor{78 / 255.0f, 146 / 255.0f, 206 / 255.0f, 1};
constexpr eng::Color kRed{1, 0, 0, 1};
// The default values of PackageCenterIcon already name the generic pack, so an empty initialiser
// is the fallback.
PackageCenterIcon Generic() {
    return {};
}
}  // namespace

void ApplyPackageCenterIcon(ui::Sprite& sprite, const PackageCenterIcon& icon) {
    if (icon.activate) sprite.node().activate(true);
    const std::shared_ptr<ui::Atlas> atlas = ui::Atlas::load(kAtlas);
    // Without the atlas the sprite keeps its picture, size and place; only the activation above
    // has taken effect.
    if (!atlas) return;
    // Characters' heads and boards' pictures that this build does not draw fall back to the generic pack.
    const bool known = atlas->sprite(icon.sprite) != nullptr;
    // The picture is set before the size, because makePixelPerfect below measures the picture the
    // sprite holds at that moment.
    sprite.atlas = atlas;
    sprite.spriteName = known ? icon.sprite : std::string(kGenericPack);
    if (icon.spriteOnly) return;
    eng::Xform& x = sprite.node().xform();
    // The generic pack keeps the layout's size: a package's size and place were chosen for its own picture.
    if (sprite.spriteName == kGenericPack) return;
    // No size given means the picture's own size, which its scale was chosen for.
    if (icon.width > 0)
        sprite.setSize(icon.width, icon.height);
    else
        sprite.makePixelPerfect();
    // An empty scale leaves the layout's own scale alone, which is not the same as a scale of 1.
    if (icon.scale) x.setLocalScale({*icon.scale, *icon.scale, 1});
    if (icon.positioned) x.setLocalPosition({icon.x, icon.y, 0});
}

// Picks by package type first, then by the third-payment family, and ends at the generic pack. The
// braced initialisers follow the field order of PackageCenterIcon (atlas, sprite, width, height,
// scale, x, y, positioned, spriteOnly), so a field inserted among these would shift the values
// after it. The activate field comes last and is set by name.
PackageCenterIcon P::IconFor(const CustomizationDataStruct& d, bool button) {
    PackageCenterIcon icon;
    switch (d.packageType) {
        case 16: {
            int board = CustomizeGiftNewPopup::lasVegasSpecialBoard_;
            // A board already chosen for the gift view wins, so tab and view show the same one.
            // Zero means none is chosen yet, and the next board of the list stands in; an index
            // outside the list, or an empty list, gives the generic pack.
            if (board == 0) {
                const int i = CM::LasVegas_GetNextBoardIndex();
                const auto& list = CM::LasVegas_SpecialHovarboardList();
                if (i < 0 || i >= static_cast<int>(list.size())) return Generic();
                board = static_cast<int>(list[static_cast<std::size_t>(i)]);
            }
            const BT b = static_cast<BT>(board);
            // The button does not advertise a board the player already has, while the tab goes on
            // showing it.
            if (button && PlayerInfo::Instance().Boards().isHoverboardUnlocked(b)) return Generic();
            icon = {"boards",
                    std::string(NameOf(b)),
                    128,
                    128,
                    button ? 0.45f : 0.5f,
                    button ? 4.0f : 3.0f,
                    button ? 0.0f : 12.5f,
                    true};
            icon.activate = true;
            return icon;
        }
        case 17: {
            int character = CustomizeGiftNewPopup::lasVegasChineseCharacter_;
            if (character == 0) {
                const int i = CM::LasVegas_GetNextCharacterIndex();
                const auto& list = CM::LasVegas_ChineseEditionCharacterList();
                character = i >= 0 && i < static_cast<int>(list.size())
                                ? static_cast<int>(list[static_cast<std::size_t>(i)])
                                : 0;
            }
            const CT c = static_cast<CT>(character);
            if (button && PlayerInfo::Instance().Collection().IsCollectionComplete(c)) return Generic();
            // The last value is the positioned flag: the button moves the head to (1, 0), while a
            // tab leaves it where the layout put it.
            icon = {"head", std::string(NameOf(c)), 84, 84, 0.45f, 1, 0, button};
            return icon;
        }
        case 21:
            // On the button only the picture is swapped (spriteOnly), so the numbers before it are
            // not applied; the tab instead draws the picture at half its own size, at (-2, 7).
            if (button) return {"normal", "icon_doubleCoins1", 0, 0, 1, 0, 0, false, true};
            return {"normal", "icon_doubleCoins1", 0, 0, 0.5f, -2, 7, true};
        case 33:
            return {"head", std::string(NameOf(CM::CurrentCCH().character)), 0, 0, 0.45f, 0, 0, false};
        case 39:
            return {"normal", "tenTimesScore_big", 0, 0, 0.25f, 0, 0, false};
        case 62: {
            if (button) return Generic();
            // The normal board stands for "no try board picked yet", so one is picked before its
            // name is needed. Drawing this tab's icon can therefore change the shared try data.
            if (CM::currentShowTryBoardType == BT::normal) CM::SetHoverboardTryData();
            const BT b = CM::currentShowTryBoardType;
            // This board has its own measures: 50 by 50 at x 4.5, where the other boards get 84 by
            // 84 at x 14.5.
            const bool fire = b == BT::fireBoard;
            PackageCenterIcon board{
                "boards", std::string(NameOf(b)), fire ? 50 : 84, fire ? 50 : 84, {}, fire ? 4.5f : 14.5f, 16,
                true};
            board.activate = true;
            return board;
        }
        default:
            break;
    }
    if (CM::IsThirdPaymentPack(d.packageType)) {
        // A treasure id of 1 or more decides alone; below that the package is pictured by its
        // character and board pair.
        if (d.TreasureID >= 1) {
            // The treasure's own picture; a treasure the configuration does not know shows the pack.
            const TreasureConfig* treasure = TreasureMgr::Instance().GetTreasureConfig(d.TreasureID, 0);
            if (!treasure || treasure->icon.empty()) return Generic();
            return {"treasures", treasure->icon, 200, 200, 0.2f, 0, 0, false};
        }
        const CharacterCombineHoverboard pair = CM::GetThirdPaymentChaAndBoard(d);
        // The zero character value means that the pair has no character. When there is one its
        // head is shown, and the board is used only without it.
        if (pair.character != CT{})
            return {"head", std::string(NameOf(pair.character)), 36, 36, {}, 0, 0, false};
        const int side = button ? 50 : 64;
        PackageCenterIcon board{"boards", std::string(NameOf(pair.board)), side, side, {}, 0, 0, false};
        board.activate = true;
        return board;
    }
    return Generic();
}

// The returned names are literals, so the views stay valid for good. ShowView compares against the
// same words, so both places must change together.
std::string_view P::ViewFor(int packageType) {
    if (packageType == 21 || packageType == 39) return "firstPay";
    if (packageType == 62) return "tryHoverboard";
    return "customizeGift";
}

// The order matters. Old views are hidden before a new one appears, and the tabs are refilled
// after ShowView because it may choose the board or character that IconFor reads for types 16 and
// 17. DontChange is cleared last: a tab click sets it just before calling this method, and
// ShowView still has to see it.
void P::Show() {
    UIPopUpScreen::Show();
    resetPopup();
    InitTags();
    ShowView();
    if (currentData) {
        SetText(m_subTitle, currentData->subTitle);
        if (m_subTitle) m_subTitle->color = currentData->redcolor == 1 ? kRed : kNormalColor;
        CM::RefreshGiftData(*currentData);
    }
    RefleshTags();
    DontChange = false;
}

// Runs from Show, Hide and onDisable, so it may run twice in one closing and has to cope with
// views that are already hidden.
void P::resetPopup() {
    UIModelController::ClearTutorialPopup();
    if (modelStage) modelStage->Clear();
    const auto hide = [](UIScreen* view, eng::Node* root) {
        // A null root means that this view has not been loaded yet, so there is nothing to hide.
        if (!root) return;
        if (view) view->Hide();
        root->activate(false);
    };
    hide(firstPayPopup, FirstPopup);
    hide(tryRovuriredizPopup, TryPopupObj);
    hide(giftNewPopup, GiftPopup);
    shownView_.clear();
}

void P::onDisable() {
    resetPopup();
}

// The root is written only on success. A failed load leaves both the view and its root null, and
// the next ShowView tries again.
template <typename View>
View* P::LoadView(const char* path, eng::Vec3 at, eng::Node*& root) {
    if (!contentAnchor) return nullptr;
    const auto tpl = eng::Resources::loadTemplate(path);
    if (!tpl) {
        eng::Log::error(std::string("PackageCenterPopup: no view ") + path);
        return nullptr;
    }
    eng::Node& made = world().clone(*tpl, contentAnchor);
    made.xform().setLocalPosition(at);
    View* view = made.get<View>();
    if (!view) {
        eng::Log::error(std::string("PackageCenterPopup: ") + path + " holds no view");
        // A copy without the expected view is destroyed at once, so repeated attempts do not pile
        // up nodes under the anchor.
        made.world().destroyNow(made);
        return nullptr;
    }
    // The copy starts inactive, which keeps it out of sight until ShowView shows it.
    made.activate(false);
    root = &made;
    return view;
}

void P::ShowView() {
    if (!currentData) return;
    CustomizationDataStruct& d = *currentData;
    const std::string_view view = ViewFor(d.packageType);
    shownView_ = std::string(view);
    if (view == "firstPay") {
        if (!firstPayPopup) firstPayPopup = LoadView<FirstPayPopup>(FIRST_PAY_VIEW, {0, -329, 0}, FirstPopup);
        if (firstPayPopup && FirstPopup) {
            // The view reads its package and kind from statics, so both are set before its Show.
            // Only types 21 and 39 come here, which makes the second kind the one for 39.
            FirstPayPopup::data_ = d;
            FirstPayPopup::setPopupType(d.packageType == 21 ? PopupType::DoubleCoinPopup
                                                            : PopupType::TenTimesScorePopup);
            FirstPopup->activate(true);
            // Hide before Show restarts the view, so a view kept from an earlier package is filled
            // afresh.
            firstPayPopup->Hide();
            firstPayPopup->Show();
        }
    } else if (view == "tryHoverboard") {
        if (!tryRovuriredizPopup)
            tryRovuriredizPopup = LoadView<TryRovuriredizPopup>(TRY_BOARD_VIEW, {0, -341, 0}, TryPopupObj);
        // A tab click keeps the try view's board; an automatic or button opening picks it afresh.
        if (DontChange) CM::donotSetTryData = true;
        if (tryRovuriredizPopup) tryRovuriredizPopup->Show();
    } else {
        // A one-shot choice: the first showing of type 16 takes the next board, and later showings
        // keep it until the flag is raised again. With three boards the indexes 0 to 2 are taken;
        // -1 or 3 leaves the earlier board and its index as they were.
        if (ChangBoardContern && d.packageType == 16) {
            ChangBoardContern = false;
            const int i = CM::LasVegas_GetNextBoardIndex();
            const auto& list = CM::LasVegas_SpecialHovarboardList();
            if (i >= 0 && i < static_cast<int>(list.size())) {
                CustomizeGiftNewPopup::lasVegasSpecialBoard_ =
                    static_cast<int>(list[static_cast<std::size_t>(i)]);
                CustomizeGiftNewPopup::lasVegasSpecialBoardIndex_ = i;
            }
        }
        // The same one-shot choice for the characters of type 17, with its own flag, so choosing a
        // board does not use up the choice of a character.
        if (ChangCharacterContern && d.packageType == 17) {
            ChangCharacterContern = false;
            const int i = CM::LasVegas_GetNextCharacterIndex();
            const auto& list = CM::LasVegas_ChineseEditionCharacterList();
            if (i >= 0 && i < static_cast<int>(list.size())) {
                CustomizeGiftNewPopup::lasVegasChineseCharacter_ =
                    static_cast<int>(list[static_cast<std::size_t>(i)]);
                CustomizeGiftNewPopup::lasVegasChineseCharacterdIndex_ = i;
            }
        }
        if (!giftNewPopup)
            giftNewPopup = LoadView<CustomizeGiftNewPopup>(GIFT_VIEW, {140, -720, 0}, GiftPopup);
        CustomizeGiftNewPopup::data = d;
        EventLog::LogStr(EventLogType::exposure, EventLog::GetPackagePlace(), std::string(NAME));
        if (giftNewPopup && GiftPopup) {
            GiftPopup->activate(true);
            giftNewPopup->Hide();
            giftNewPopup->Show();
        }
    }
}

// Builds the row once. With hasInitTags set, or without the grid or the tab template, only the
// highlighted tab is brought up to date.
void P::InitTags() {
    if (hasInitTags || !TabGridTrans || !tagsObj) {
        ChangeTags(currentIndex);
        return;
    }
    // The children are copied to a list first, since destroying a node changes the very list the
    // loop would be walking.
    std::vector<eng::Node*> old;
    for (const auto& child : TabGridTrans->children()) old.push_back(child.get());
    for (eng::Node* n : old) {
        n->activate(false);
        n->world().destroyNow(*n);
    }
    const int count = static_cast<int>(CM::mData_Center.size());
    // Up to four tabs fit without scrolling, so the clip and the row go to fixed places and
    // dragging is switched off below. A fifth tab leaves the layout's scrolling in force.
    const bool fixed = count <= kFixedTabs;
    if (fixed && TabScroll) {
        if (ui::Panel* panel = TabScroll->get<ui::Panel>()) panel->setClipOffset({0, 0});
        eng::Vec3 p = TabScroll->xform().localPosition();
        TabScroll->xform().setLocalPosition({-186, p.y, 0});
    }
    ui::Scroller* scroller = TabScroll ? TabScroll->get<ui::Scroller>() : nullptr;
    for (int i = 0; i < static_cast<int>(CM::mData_Center.size()) && CM::IsPackageCenterOn(); ++i) {
        eng::Node& tab = tagsObj->world().clone(*tagsObj, TabGridTrans, false);
        char name[16];
        // Three digits with leading zeros make the names sort as text in tab order: tab 2 is "002"
        // and comes before tab 10, "010".
        std::snprintf(name, sizeof name, "%03d", i);
        tab.setName(name);
        tab.activate(true);
        // Tabs sit 150 apart by index, so tab 3 is at x 450.
        tab.xform().setLocalPosition({static_cast<float>(i) * kTabWidth, 0, 0});
        if (auto* drag = tab.get<ui::DragScrollView>()) {
            if (fixed) drag->setEnabled(false);
            drag->scrollView = scroller;
        }
        if (auto* helper = tab.get<PackageCenterTagHelper>()) {
            // The tab needs its owner to reopen the popup when it is clicked, so it is set as part
            // of building the row.
            helper->owner = this;
            helper->InitTags(i, *CM::mData_Center[static_cast<std::size_t>(i)]);
            if (!CM::IsTagAvailable(i)) tab.activate(false);
        }
    }
    hasInitTags = true;
    ChangeTags(currentIndex);
}

// Collected from the grid on each call, in child order, which is the order InitTags cloned them
// in. Hidden tabs are included; children without a helper are left out.
std::vector<PackageCenterTagHelper*> P::tags() const {
    std::vector<PackageCenterTagHelper*> out;
    if (TabGridTrans)
        for (const auto& child : TabGridTrans->children())
            if (auto* h = child->get<PackageCenterTagHelper>()) out.push_back(h);
    return out;
}

// Pairs tab and package by position and stops at the shorter of the two, so a package list that
// has shrunk since the row was built is not read past its end.
void P::RefleshTags() {
    const std::vector<PackageCenterTagHelper*> row = tags();
    for (std::size_t i = 0; i < row.size() && i < CM::mData_Center.size() && CM::IsPackageCenterOn(); ++i)
        if (i < CM::mData_Center.size()) row[i]->InitTags(static_cast<int>(i), *CM::mData_Center[i]);
}

// An index that no tab carries leaves the whole row in its inactive look.
void P::ChangeTags(int index) {
    for (PackageCenterTagHelper* t : tags()) {
        if (t->index == index)
            t->ActiveTags();
        else
            t->DeActiveTags();
    }
}

bool P::CanScroll() const {
    int active = 0;
    // Hidden tabs do not count: six tabs with two hidden make four, and the row stays still.
    for (PackageCenterTagHelper* t : tags()) active += t->node().isActiveSelf() ? 1 : 0;
    return active > kFixedTabs;
}

// The right arrow passes 1.5 tabs, a shift of -225, and the left arrow a shift of 225.
void P::Scroll(float tabs) {
    ui::Scroller* scroller = TabScroll ? TabScroll->get<ui::Scroller>() : nullptr;
    if (!CanScroll() || !scroller) return;
    // A step of tabs towards the row's end moves the content the other way, kept within the clip.
    scroller->moveRelative({-tabs * kTabWidth, 0, 0});
    scroller->moveRelative(scroller->constrainOffset());
}

void P::OnClickLeft() {
    Scroll(-1.5f);
}
void P::OnClickRight() {
    Scroll(1.5f);
}

void P::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

void P::Hide() {
    UIPopUpScreen::Hide();
    resetPopup();
}

// The statics survive from one popup to the next, so a test has to put them back by hand. The two
// choice flags return to true, which makes the next showing of types 16 and 17 choose again.
void P::ResetForTests() {
    currentIndex = 0;
    currentData.reset();
    DontChange = false;
    ChangCharacterContern = true;
    ChangBoardContern = true;
    hasInitTags = false;
}

void P::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    for (eng::Node** n : {&tagsObj, &TabScroll, &TabGridTrans, &contentAnchor, &FirstPopup, &TryPopupObj,
                          &GiftPopup, &leftArrow, &rightArrow})
        *n = map.map(*n);
    giftNewPopup = map.map(giftNewPopup);
    firstPayPopup = map.map(firstPayPopup);
    tryRovuriredizPopup = map.map(tryRovuriredizPopup);
    m_subTitle = map.map(m_subTitle);
    modelStage = map.map(modelStage);
}

// The embedded views and their roots are not registered, because LoadView fills them at run time.
void P::registerType() {
    eng::TypeRegistry::add<P>(
        "PackageCenterPopup",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, tagsObj), ENG_FIELD(P, TabScroll), ENG_FIELD(P, TabGridTrans),
         ENG_FIELD(P, leftArrow), ENG_FIELD(P, rightArrow), ENG_FIELD(P, contentAnchor),
         ENG_FIELD(P, m_subTitle), ENG_FIELD(P, modelStage)});
}

// ---- a tab ---------------------------------------------------------------------------------------------

void PackageCenterTagHelper::InitTags(int ind, const CustomizationDataStruct& data) {
    index = ind;
    SetText(tagTitle, data.name);
    if (icon) ApplyPackageCenterIcon(*icon, P::IconFor(data, false));
}

void PackageCenterTagHelper::OnClickTag() {
    // A tab of a package the centre has dropped since the row was built selects nothing.
    if (index == P::currentIndex || !CM::IsTagAvailable(index)) return;
    // Data, flag and index are all in place before Show runs: ShowView reads DontChange, and
    // InitTags highlights the tab at currentIndex.
    CM::SetPackageCenterData(index);
    P::DontChange = true;
    P::currentIndex = index;
    if (owner) {
        owner->Show();
        owner->ChangeTags(index);
    }
}

void PackageCenterTagHelper::ActiveTags() {
    Shown(Active, true);
    Shown(Inactive, false);
}
void PackageCenterTagHelper::DeActiveTags() {
    Shown(Active, false);
    Shown(Inactive, true);
}

void PackageCenterTagHelper::remapReferences(const eng::CloneMap& map) {
    tagTitle = map.map(tagTitle);
    icon = map.map(icon);
    Active = map.map(Active);
    Inactive = map.map(Inactive);
    owner = map.map(owner);
}

// The index and owner are missing from the fields because the popup sets both when it builds the
// row.
void PackageCenterTagHelper::registerType() {
    using T = PackageCenterTagHelper;
    eng::TypeRegistry::add<T>("PackageCenterTagHelper", {ENG_FIELD(T, tagTitle), ENG_FIELD(T, icon),
                                                         ENG_FIELD(T, Active), ENG_FIELD(T, Inactive)});
}

// ---- the front button ------------------------------------------------------------------------------------

void PackageCenterButtonHelper::awake() {
    if (redNote) Shown(&redNote->node(), PlayerInfo::Instance().Offers().ShouldShowPackageCenter());
}

void PackageCenterButtonHelper::onEnable() {
    // With no centre package the button keeps the title and icon of its layout.
    if (const CustomizationDataStruct* d = CM::GetFirstMcenterData()) SetButtonData(d);
}

void PackageCenterButtonHelper::SetButtonData(const CustomizationDataStruct* data) {
    if (!data) return;
    SetText(title, data->name);
    if (icon) ApplyPackageCenterIcon(*icon, P::IconFor(*data, true));
}

void PackageCenterButtonHelper::OnClickButton() {
    EventLog::LogStr(EventLogType::MainMenu, "MainMenu", "PackageCenter");
    NewerGuideLogHelper::CheckFirstClick("PackageCenter");
    // The dot goes out at once, and the profile is told below, so awake, which asks the same
    // profile entry, can decide on it later.
    if (redNote) Shown(&redNote->node(), false);
    PlayerInfo::Instance().Offers().ShouldShowPackageCenter(true);
    // A manual opening counts toward neither opening limit.
    CM::ShowPackageCenterIfNeed();
}

void PackageCenterButtonHelper::remapReferences(const eng::CloneMap& map) {
    redNote = map.map(redNote);
    icon = map.map(icon);
    title = map.map(title);
}

void PackageCenterButtonHelper::registerType() {
    using T = PackageCenterButtonHelper;
    eng::TypeRegistry::add<T>("PackageCenterButtonHelper",
                              {ENG_FIELD(T, redNote), ENG_FIELD(T, icon), ENG_FIELD(T, title)});
}
