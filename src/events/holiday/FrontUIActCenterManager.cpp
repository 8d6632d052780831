/*
 * Fetches the activity centre's entries from a service and shows up to four of them as tabs of a
 * popup. A reply passes from OnReply through ApplyReply to LoadDatas, which rebuilds cnList and
 * gives each entry a hidden picture holder for its download. The popup's Init must collect the tab
 * nodes before Show, which copies cnList through Load and then selects a tab. Two numbers are both
 * called type: a tab's position counted from 1, and the server's kind of entry, which picks the
 * icon, the container and what the main button does.
 */
#include "events/holiday/FrontUIActCenterManager.h"

#include <algorithm>
#include <cmath>

#include "data/device/DeviceUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Widget.h"
#include "events/activities/ActivityPageKit.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "online/transport/AsyncImageDownload.h"
#include "pvp/duel/PVPManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/PackageGiftButtonHelper.h"

using activitypage::Find;
using Json = MyJsonData::Json;

FrontUIActCenterManager& FrontUIActCenterManager::instance() {
    static FrontUIActCenterManager m;
    return m;
}

void FrontUIActCenterManager::DownloadFromService() {
    GenericNetworkManager::NetworkRequest request;
    request.url = dataUrl;
    request.checksumArray = {Corvala::_userid(), Corvala::ChannelId(),
                             Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion(),
                             PlayerInfo::Instance().Purchases().lastPayType()};
    request.printResult = true;
    // The callback captures nothing and asks for the singleton when the reply arrives, so it holds
    // no pointer that could go stale.
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [](const GenericNetworkManager::NetworkResult& r) { instance().OnReply(r); });
}

void FrontUIActCenterManager::OnReply(const GenericNetworkManager::NetworkResult& result) {
    // A failed request or a reply without JSON leaves the present cnList in place.
    if (!result.succeeded() || !result.jsonData) return;
    ApplyReply(*result.jsonData);
}

void FrontUIActCenterManager::ApplyReply(const Json& reply) {
    const Json* data = MyJsonData::GetList(reply, "data");
    // Only the last element of "data" counts; earlier ones are ignored.
    if (!data || data->empty() || !data->back().is_object()) return;
    const Json& last = data->back();
    PlayerInfo& p = PlayerInfo::Instance();
    const int id = MyJsonData::GetInt(last, "id");
    // A higher id marks new content: with 7 stored, a reply of 8 is saved and clears
    // HasShownRedHot, while another 7 changes neither. The entries are loaded in both cases.
    if (id > p.Events().AcCenterId()) {
        p.Events().AcCenterId(id);
        p.Events().HasShownRedHot(false);
        p.SaveIfDirty();
    }
    LoadDatas(MyJsonData::GetList(last, "activityCenter"));
}

bool FrontUIActCenterManager::AllowedPictureUrl(const std::string& url) {
    // The prefix is 8 characters long, so a bare scheme with nothing after it is refused. The
    // comparison is case sensitive.
    if (url.rfind("https://", 0) == 0) return url.size() > 8;
    // Each local prefix includes the ':' or '/' after the name, so a longer name that merely
    // starts with localhost, such as localhost2, does not match.
    for (const char* local :
         {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/"})
        if (url.rfind(local, 0) == 0) return true;
    return false;
}

void FrontUIActCenterManager::LoadDatas(const Json* jsonData) {
    // Null, a value that is not an array, or an empty array keeps the old entries; anything else
    // replaces the whole list.
    if (!jsonData || !jsonData->is_array() || jsonData->empty()) return;
    cnList.clear();
    for (const Json& e : *jsonData) {
        if (!e.is_object()) continue;
        CenterNumber c;
        c.id = MyJsonData::GetInt(e, "type");
        if (Corvala::Version_OP() && c.id == 5) continue;
        c.title = MyJsonData::GetString(e, "tabTitle");
        c.btnTitle = MyJsonData::GetString(e, "buttonName");
        const std::string img = MyJsonData::GetString(e, "img");
        // Without a running engine the entry keeps its texts but has no holder, which is why the
        // readers of txtName test it for null.
        if (eng::Engine::hasCurrent()) {
            eng::Node& holder = eng::Engine::current().world().create("ActCenterPicture");
            // The holder only stores the texture for the popup to copy, so its node stays inactive
            // and is not drawn itself.
            holder.activate(false);
            auto& picture = holder.add<ui::Picture>();
            c.txtName = &picture;
            AsyncImageDownload* loader = AsyncImageDownload::Instance;
            if (!loader) loader = &AsyncImageDownload::CreateSingleton();
            // A refused address still leaves the holder with the placeholder texture. An entry
            // that names no picture takes the same path without the warning.
            if (AllowedPictureUrl(img))
                loader->SetAsyncImage(img, &picture);
            else {
                picture.texture = loader->placeholder;
                if (!img.empty())
                    eng::Log::warning(
                        "FrontUIActCenterManager: a tab picture that is not https is not fetched");
            }
        }
        cnList.push_back(std::move(c));
    }
}

// ---- the tab buttons ------------------------------------------------------------------------------

namespace {
const eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};

void Tint(ui::Sprite* fill, eng::Color to) {
    if (fill) ui::tween::color(fill->node(), to, 0.1f);
}
}  // namespace

void ActCenterTab::OnClick() {
    eng::Log::info("ac  center tab  type : " + std::to_string(type));
    if (parent) parent->ChangeTab(type);
}

// The state of a filled, unselected tab. ChangeTab puts every filled tab through it before
// selecting one, which makes the previously selected tab pressable again.
void ActCenterTab::SetLight() {
    Tint(fill, lightColor);
    if (overlay) overlay->activate(true);
    if (fill) fill->collider = true;
    if (triangle) triangle->activate(false);
}

// The state of a tab without an entry: its collider is off, so it cannot ask ChangeTab for a
// position that has no content.
void ActCenterTab::SetGray() {
    if (icon) icon->spriteName = "ac_center_no";
    if (tabTitle) tabTitle->text = Strings::Get(std::string_view("AC_CENTER_COMING_SOON"));
    Tint(fill, kGrey);
    if (overlay) overlay->activate(false);
    if (fill) fill->collider = false;
    if (triangle) triangle->activate(false);
}

void ActCenterTab::BeSelected() {
    if (triangle) triangle->activate(true);
    // SetLight has just started a tween toward lightColor on this tab, so the selected colour is
    // set at once and also given as the target of a newer tween.
    if (fill) fill->color = beSelectColor;
    Tint(fill, beSelectColor);
    if (overlay) overlay->activate(false);
    // The selected tab cannot be pressed again.
    if (fill) fill->collider = false;
}

// ---- the popup ------------------------------------------------------------------------------------

bool FrontUIActCenterPopup::SetIcon(ui::Sprite* icon, int serverType) {
    // A true result means the sprite exists and has its new name, so Load may dereference it. An
    // unknown type returns false and leaves the sprite unchanged.
    if (!icon) return false;
    switch (serverType) {
        case 1:
        case 6:
            icon->spriteName = "ac_center_rank";
            return true;
        case 2:
            icon->spriteName = "ac_center_notice";
            return true;
        case 3:
            icon->spriteName = "ac_center_package";
            return true;
        case 4:
            icon->spriteName = "ac_center_holiday";
            return true;
        case 5:
            icon->spriteName = "ac_center_gift";
            return true;
        case 7:
            icon->spriteName = "icon_characters";
            return true;
        default:
            return false;
    }
}

void FrontUIActCenterPopup::Init() {
    UIPopUpScreen::Init();
    eng::Node& root = node();
    // Emptied first so that a second Init does not list the tabs twice.
    AcTabs.clear();
    for (int i = 1; i <= 4; ++i) {
        const std::string path = "Tabs/Tab" + std::to_string(i);
        eng::Node* n = root.findChild(path);
        ActCenterTab* tab = n ? n->get<ActCenterTab>() : nullptr;
        // A missing tab is skipped and the later ones move up: without Tab2, Tab3 becomes
        // AcTabs[1] and Load gives it position 2.
        if (!tab) continue;
        tab->parent = this;
        tab->icon = Find<ui::Sprite>(*n, "Icon");
        tab->tabTitle = Find<ui::Label>(*n, "Title");
        tab->fill = n->get<ui::Sprite>();
        tab->overlay = n->findChild("Overlay");
        tab->triangle = n->findChild("Triangle");
        AcTabs.push_back(tab);
    }
    ContainerCommon = root.findChild("Common");
    ContainerHolidayShare = root.findChild("HolidayShare");
    ContainerOfficeAccount = root.findChild("OfficeAccount");
    printTexture = Find<ui::Picture>(root, "Picture");
    btn = Find<ui::Widget>(root, "Common/MainButton");
    btnTitle = Find<ui::Label>(root, "Common/MainButton/Label");
    if (ContainerCommon) ContainerCommon->activate(false);
    const auto& cn = FrontUIActCenterManager::instance().cnList;
    // Contains is not built until Load, so the first picture comes straight from the manager's
    // list.
    if (!cn.empty() && printTexture)
        if (const ui::Picture* first = cn.front().txtName.get()) printTexture->texture = first->texture;
}

void FrontUIActCenterPopup::Show() {
    UIPopUpScreen::Show();
    // Once filled, the popup's own copy is kept, so a later change of cnList does not reach it.
    // The tab chosen last is selected again through type.
    if (list.empty()) Load();
    ChangeTab(type);
}

void FrontUIActCenterPopup::ShowPicture(const AcCenterContent& c) {
    if (!printTexture) return;
    // Copies the texture the holder has at this moment; with no holder the previous picture stays.
    if (const ui::Picture* holder = c.texture.get()) printTexture->texture = holder->texture;
}

void FrontUIActCenterPopup::Load() {
    list = FrontUIActCenterManager::instance().cnList;
    Contains.clear();
    if (!list.empty()) {
        // The smallest of the three sizes keeps both list[i] and AcTabs[i] in range; surplus
        // entries get no tab.
        const std::size_t n = std::min({list.size(), FrontUIActCenterManager::kMaxTabs, AcTabs.size()});
        for (std::size_t i = 0; i < n; ++i) {
            const CenterNumber& e = list[i];
            ActCenterTab* tab = AcTabs[i];
            tab->SetLight();
            AcCenterContent c;
            // This refers to the holder, not its texture, so a download that finishes after Load
            // is picked up the next time the tab is selected.
            c.texture = e.txtName;
            c.tab = &tab->node();
            c.tabTitle = tab->tabTitle;
            c.buttonTitle = e.btnTitle;
            if (tab->tabTitle) tab->tabTitle->text = e.title;
            // Position and kind part here: a second entry of kind 6 gives the tab type 2 and its
            // content type 6.
            tab->type = static_cast<int>(i) + 1;
            c.type = e.id;
            if (SetIcon(tab->icon, e.id)) {
                // The sprite's own size, then 39 high with its width kept in proportion.
                ui::Sprite& icon = *tab->icon;
                icon.makePixelPerfect();
                // Both sizes are read before the height is overwritten. A 50 by 40 sprite becomes
                // 39 high and 39.0 * 50 / 40 = 48.75, rounded to 49, wide; a zero height skips the
                // division.
                const int w = icon.width, h = icon.height;
                icon.height = 39;
                if (h > 0) icon.width = static_cast<int>(std::lround(39.0 * w / h));
            }
            switch (e.id) {
                case 4:
                    c.container = ContainerHolidayShare;
                    break;
                case 5:
                    c.container = ContainerOfficeAccount;
                    break;
                case 1:
                case 2:
                case 3:
                case 6:
                case 7:
                    c.container = ContainerCommon;
                    break;
                // An unknown kind still gets a tab, title and picture, but no container, so the
                // users of container check it for null.
                default:
                    break;
            }
            type = 1;
            Contains.push_back(std::move(c));
        }
        if (!Contains.empty()) ShowPicture(Contains.front());
    }
    // Also runs when the list is empty, and then turns every tab grey.
    for (std::size_t i = Contains.size(); i < AcTabs.size(); ++i) AcTabs[i]->SetGray();
}

// Several entries can share ContainerCommon, so all containers must be hidden before the selected
// one is shown. Hiding them afterwards could switch off the container just opened.
void FrontUIActCenterPopup::SetContainerDisable() {
    for (std::size_t i = 0; i < AcTabs.size(); ++i) {
        if (i < Contains.size()) {
            AcTabs[i]->SetLight();
            if (Contains[i].container) Contains[i].container->activate(false);
        } else {
            AcTabs[i]->SetGray();
        }
    }
}

void FrontUIActCenterPopup::ChangeTab(int tabType) {
    SetContainerDisable();
    // Tab numbers come from the layout and the saved choice: one outside the built tabs selects none.
    if (tabType < 1 || tabType > static_cast<int>(Contains.size())) return;
    const AcCenterContent& c = Contains[static_cast<std::size_t>(tabType - 1)];
    if (btnTitle) btnTitle->text = c.buttonTitle;
    if (c.container) c.container->activate(true);
    ShowPicture(c);
    if (c.tab)
        if (auto* tab = c.tab->get<ActCenterTab>()) tab->BeSelected();
    // Kept for OnClick and the next Show; a rejected number returns earlier and leaves the old
    // value.
    type = tabType;
}

void FrontUIActCenterPopup::ResetCopyMyIdColliderEnable() {
    if (btn) btn->collider = true;
}

void FrontUIActCenterPopup::OnClose() {
    UIScreenController::ClosePopup(&node());
}

void FrontUIActCenterPopup::OnClick() {
    if (type < 1 || type > static_cast<int>(Contains.size())) return;
    // Looks up the server's kind through the selected position, since the actions belong to the
    // kind and not to the tab.
    switch (Contains[static_cast<std::size_t>(type - 1)].type) {
        case 1: {
            UIScreenController::ClosePopup(&node());
            PlayerInfo& p = PlayerInfo::Instance();
            // The hint needs both conditions: one completed mission is enough to enter, and so is
            // a play count equal to the limit.
            if (p.Missions().missionCompletedSum() < 1 && p.playGames() < PVPManager::PvpPlayGamesLimit()) {
                UIScreenController::QueuePopup("PVPEnterHintPopup");
            } else {
                UIScreenController::PushScreen("PVPEntry");
                EventLog::LogStr(EventLogType::PVP, "PVP_EntryClickCount", "1");
            }
            break;
        }
        case 2:
        case 6:
        case 7:
            UIScreenController::ClosePopup(&node());
            break;
        case 3: {
            UIScreenController::ClosePopup(&node());
            // With the icon condition unmet or no package in the list, the click just closes the
            // popup.
            if (CustomizationDataManager::ShouldShowIcon_Normal()) {
                const auto packages = CustomizationDataManager::CustomizeNewPopupList_Normal();
                if (!packages.empty()) PackageGiftButtonHelper::OpenPopup(packages.front());
            }
            break;
        }
        // Kinds 4 and 5 end here along with unknown ones, and the popup stays open. Those two show
        // their own containers, while the main button sits under Common.
        default:
            break;
    }
}

void FrontUIActCenterPopup::registerType() {
    eng::TypeRegistry::add<FrontUIActCenterPopup>("FrontUIActCenterPopup",
                                                  {UISCREEN_FIELDS(FrontUIActCenterPopup)});
    // Registered with no fields, so a tab's parent and parts are set by the popup's Init.
    eng::TypeRegistry::add<ActCenterTab>("ActCenterTab", {});
}
