/*
 * Shows the notice at the front of NoticeManager's queue and reports its display and the player's
 * clicks. Show subscribes to the manager's change event, and each change runs RefreshView, which
 * copies the front notice into m_currentDetials, rebuilds the view or closes the popup when none
 * is left. The click handlers work from that copy and hand the result back to the manager. Each
 * refresh also locks the manager for a while, and update lifts that lock.
 */
#include "online/account/NoticePopup.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "framework/analytics/EventLog.h"
#include "framework/scene/HTransformUtil.h"
#include "framework/util/EnumNames.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "online/transport/AsyncImageDownload.h"
#include "shop/offers/CustomizationDataManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/WelcomePopup.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
void Report(const char* detail, const std::string& value) {
    EventLog::LogStr(EventLogType::Notice, detail, value);
}
}  // namespace

void NoticePopup::Init() {
    CharacterPopup::Init();
    // Pairs each notice type with the node that displays it. RefreshView walks this table, so a
    // new type needs an entry here; a null node is allowed and skipped there.
    m_typeObjects = {{NoticeType::Text, textObject},
                     {NoticeType::Picture, pictureObject},
                     {NoticeType::ShopPicture, shopObject}};
}

void NoticePopup::Show() {
    CharacterPopup::Show();
    // Subscribed before the first refresh, which may find no notice and close the popup; a Hide
    // that follows from it then has the subscription to drop.
    changed_ = NoticeManager::OnChangeNoticeDetials().subscribeScoped([this] { RefreshView(); });
    RefreshView();
}

void NoticePopup::Hide() {
    // Dropped first, so a change raised while the popup is closing no longer refreshes it.
    changed_.reset();
    CharacterPopup::Hide();
    UIModelController::ClearTutorialPopup();
}

void NoticePopup::update() {
    CharacterPopup::update();
    // A negative unlockAt_ means no unlock is due. Unscaled time lets the lock run out even while
    // the game's time scale is zero.
    if (unlockAt_ < 0 || eng::Time::unscaledTime() < unlockAt_) return;
    // Reset before the call, so each lock is lifted once and not again on every later frame.
    unlockAt_ = -1.0f;
    NoticeManager::Instance().LockNotice(false);
}

void NoticePopup::RefreshView() {
    // Models from the previous notice go first, because every path below, the early return
    // included, must start without them.
    UIModelController::ClearTutorialPopup();
    HideModel();
    NoticeManager& manager = NoticeManager::Instance();
    const NoticeDetials* front = manager.ShowNoticeDetials();
    if (!front) {
        m_currentDetials.reset();
        UIScreenController::ClosePopup();
        return;
    }
    // A copy, since the manager's queue can change while the popup is open. The reference n below
    // points into this member, not into the queue.
    m_currentDetials = *front;
    const NoticeDetials& n = *m_currentDetials;
    manager.LockNotice(true);
    // Each refresh starts the lock anew: one at second 100 sets the unlock to 100 plus
    // kLockSeconds, replacing an earlier time.
    unlockAt_ = eng::Time::unscaledTime() + NoticeManager::kLockSeconds;

    for (const NoticeTypeObject& o : m_typeObjects)
        if (o.go) o.go->activate(o.type == n.type);

    // Only a notice that leads to a product and names one can count as bought. The label then says
    // so whatever text the notice brings, and the overlay is hidden.
    const bool bought = n.jumpTarge == NoticeJumpTarget::ProductId && !n.productId.empty() &&
                        NoticeManager::HasBuyProductId(n.productId);
    if (m_buttonLabel)
        m_buttonLabel->text = bought ? Strings::Get(std::string_view("UI_LAYOUT_STORE_BOUGHT"))
                              : n.buttonText.empty() ? Strings::Get(std::string_view("UI_LAYOUT_OKAY"))
                                                     : n.buttonText;
    if (m_buttonOverlay) m_buttonOverlay->activate(!bought);

    switch (n.type) {
        case NoticeType::Picture:
            // The picture stays hidden behind the wait node until the download calls back, so the
            // texture of an earlier notice does not show.
            if (m_picTexture) m_picTexture->node().activate(false);
            if (m_waitObject) m_waitObject->activate(true);
            if (m_picTexture) {
                AsyncImageDownload& pictures = AsyncImageDownload::Instance
                                                   ? *AsyncImageDownload::Instance
                                                   : AsyncImageDownload::CreateSingleton();
                // The callback may run after the popup's node is gone. It captures this as well,
                // so the handle must be tested before any member is touched.
                eng::Ref<eng::Node> self(node());
                pictures.SetAsyncImage(n.picture, m_picTexture, [this, self] {
                    if (!self) return;
                    if (m_picTexture) m_picTexture->node().activate(true);
                    if (m_waitObject) m_waitObject->activate(false);
                });
            }
            break;
        case NoticeType::Text: {
            const auto& colours = Info::WelcomePopupTheme::instance().colors;
            // The theme's first colour is for the title's background and the second for its text,
            // so the theme must hold at least two.
            if (m_titleBgSprite) m_titleBgSprite->color = colours[0];
            if (m_titleLabel) {
                m_titleLabel->color = colours[1];
                m_titleLabel->text = n.title;
            }
            if (m_detailsLabel) m_detailsLabel->text = n.content;
            SetCharacter(Characters::GetUniqueCharacterInCurrentVersion(), eng::Vec2{43, 5}, true);
            break;
        }
        case NoticeType::ShopPicture:
            break;
    }

    // Outside the switch because the showcase depends on the jump target and ext, not on the
    // notice's type.
    if (n.jumpTarge == NoticeJumpTarget::ProductId && !n.ext.empty()) ShowShowcase(n.ext);

    // One display event per refresh. The product case is tested before the plain GameBlock case,
    // which would otherwise take it.
    if (n.jumpType == NoticeJumpType::OutGameUrl)
        Report("NoticeShowOutGame", n.url);
    else if (n.jumpType == NoticeJumpType::GameBlock && n.jumpTarge == NoticeJumpTarget::ProductId)
        Report("NoticeShowProductId", n.productId);
    else if (n.jumpType == NoticeJumpType::GameBlock)
        Report("NoticeShowGameBlock", NoticeJumpTargetName(n.jumpTarge));
}

// Shows a character, with a board if ext names one. For "A|B" the bar is at 1, so the character is
// "A" and the board "B"; for "A" alone, find gives npos, substr takes the whole text and no board
// is read.
void NoticePopup::ShowShowcase(const std::string& ext) {
    const std::size_t bar = ext.find('|');
    const auto character = EnumFromName<Characters::CharacterType>(ext.substr(0, bar));
    UIModelController* models = UIModelController::Instance();
    // A character name that matches no enum value ends here, and the notice appears without a
    // model.
    if (!character || !models) return;
    eng::Node* model = models->CreateModel(*character, 0, UIModelController::ModelScreen::Boards, false);
    if (!model) return;
    CustomizationDataManager::PlaceModelUnderAnchor(*model, UIModelController::TutorialPopupAnchor(),
                                                    kShowcaseLayer);
    if (!model->findInTree<CharacterModel>(true) || !m_characterAuthor) return;
    // An unknown board name gives no value, the same as no bar at all, so the character is still
    // shown, just without a board.
    const auto board =
        bar == std::string::npos ? std::nullopt : EnumFromName<Rovurirediz::BoardType>(ext.substr(bar + 1));
    // Positioning finishes later, and a refresh may have removed the model by then; both callbacks
    // test this handle before they use the node.
    eng::Ref<eng::Node> placed(*model);
    if (board) {
        // The board goes under the character's feet once it stands in place.
        PlaceModel(*m_characterAuthor, *model, {-3, -200, 0}, {35, 35, 35}, {13.43f, 154.5f, -2},
                   [placed, board] {
                       CharacterModel* shown = placed ? placed->findInTree<CharacterModel>(true) : nullptr;
                       HoverboardModelPreviewFactory* boards = HoverboardModelPreviewFactory::Instance();
                       eng::Node* carrier = shown ? shown->GetHoverboardGameObject() : nullptr;
                       eng::ClipPlayer* animation = shown ? shown->CharacterAnimation() : nullptr;
                       if (!boards || !carrier || !animation) return;
                       boards->ChangeHoverboard(*board, *carrier, *animation, true, false,
                                                Hoverboard::BoardAbility::None);
                       boards->ChangeHoverboard(*board, *carrier, *animation, true, true,
                                                Hoverboard::BoardAbility::None);
                       // The board's parts come in on the factory's layer: the anchor's camera sees the
                       // model's.
                       HTransformUtil::SetLayerRecursively(*carrier, placed->layer());
                   });
        return;
    }
    // Without a board the character stands larger, at scale 40 instead of 35, turned differently,
    // and starts its idle animations once placed.
    PlaceModel(*m_characterAuthor, *model, {-3, -200, 0}, {40, 40, 40}, {-6.57f, 180, 0}, [placed] {
        if (CharacterModel* shown = placed ? placed->findInTree<CharacterModel>(true) : nullptr)
            shown->StartIdleAnimations(UIModelController::ModelScreen::Boards);
    });
}

// Runs the positioning as a routine of this popup. The callback is moved into it and is meant for
// work that needs the model in its final place.
void NoticePopup::PlaceModel(eng::Node& modelHost, eng::Node& modelToPosition, eng::Vec3 offsets,
                             eng::Vec3 scales, eng::Vec3 rotations, std::function<void()> callback) {
    startRoutine(CustomizationDataManager::DelayPositioning(&modelHost, &modelToPosition, offsets, scales,
                                                            rotations, std::move(callback)),
                 "DelayPositioning");
}

void NoticePopup::OnClickSure() {
    if (!m_currentDetials) return;
    // Copied rather than referenced: the jump may change the queue, and the refresh that follows
    // overwrites or clears m_currentDetials while n is still in use.
    const NoticeDetials n = *m_currentDetials;
    if (n.jumpType == NoticeJumpType::GameBlock)
        Report("NoticeClickGameBlockGoto", NoticeJumpTargetName(n.jumpTarge));
    else if (n.jumpType == NoticeJumpType::OutGameUrl)
        Report("NoticeToUrl", n.url);
    NoticeManager::Instance().JumpTarget(&n);
}

void NoticePopup::OnClickClose() {
    if (!m_currentDetials) return;
    // A reference is enough here, as n is not read after CloseNotice.
    const NoticeDetials& n = *m_currentDetials;
    if (n.jumpType == NoticeJumpType::GameBlock)
        Report("NoticeClickGameBlockClose", NoticeJumpTargetName(n.jumpTarge));
    else if (n.jumpType == NoticeJumpType::OutGameUrl)
        Report("NoticeClickOutGameClose", n.url);
    NoticeManager::Instance().CloseNotice();
}

// Lists the fields the type registry knows by name; a new node or label field needs its own entry.
// State that the code sets itself, such as m_typeObjects, changed_ and unlockAt_, is left out.
void NoticePopup::registerType() {
    eng::TypeRegistry::add<NoticePopup>(
        "NoticePopup", {CHARACTER_POPUP_FIELDS(NoticePopup), ENG_FIELD(NoticePopup, textObject),
                        ENG_FIELD(NoticePopup, pictureObject), ENG_FIELD(NoticePopup, shopObject),
                        ENG_FIELD(NoticePopup, m_buttonLabel), ENG_FIELD(NoticePopup, m_buttonOverlay),
                        ENG_FIELD(NoticePopup, m_titleLabel), ENG_FIELD(NoticePopup, m_detailsLabel),
                        ENG_FIELD(NoticePopup, m_titleBgSprite), ENG_FIELD(NoticePopup, m_picTexture),
                        ENG_FIELD(NoticePopup, m_waitObject), ENG_FIELD(NoticePopup, m_characterAuthor)});
}
