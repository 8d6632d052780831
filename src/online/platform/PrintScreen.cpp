/*
 * Composes a share card off screen and turns it into PNG bytes. SetPrintScreenState decides which
 * parts of the card are visible, while ChangeTexture, run by the ScreenShot event, only fills
 * pictures, texts and colours and then starts PrintScreenFromCamera. The card must therefore be
 * arranged before that routine renders. The routine reads the rendered rows back, leaves them in
 * ScreenShot::bytes and passes them on to be written as a file. Cards are found through one weak
 * reference, which awake sets and onDestroy clears.
 */
#include "online/platform/PrintScreen.h"

#include <array>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "events/festival/DragonBoatActivityManager.h"
#include "events/festival/HolidayShareManager.h"
#include "events/lottery/ScratchActivityManager.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/account/profile/BindWeChatNetworkManager.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/HCDNResourcer.h"
#include "online/platform/ScreenShot.h"
#include "ui/framework/Strings.h"
#include "ui/wardrobe/UIModelController.h"

using Type = PrintScreen::PrintScreenType;

namespace {
// Serves both directions, ToString and Parse. A new kind needs a row here and a larger array size;
// without a row ToString gives an empty name and Parse finds nothing.
constexpr std::array<std::pair<Type, std::string_view>, 9> kNames{{
    {Type::FromCelebration, "FromCelebration"},
    {Type::FromPopup, "FromPopup"},
    {Type::FromScratchPopup, "FromScratchPopup"},
    {Type::FromHolidaySharePopup, "FromHolidaySharePopup"},
    {Type::FromNewRecord, "FromNewRecord"},
    {Type::FromNewCharacter, "FromNewCharacter"},
    {Type::FromNewTheme, "FromNewTheme"},
    {Type::FromNewHoverBoard, "FromNewHoverBoard"},
    {Type::FromNewBoardTheme, "FromNewBoardTheme"},
}};

// Relies on the numbering of the enum: FromHolidaySharePopup (3) has no panel, FromNewRecord (4)
// and everything above it has one. A kind added at the end gets the panel without further code.
bool hasPlayerPanel(Type t) {
    return static_cast<int>(t) >= static_cast<int>(Type::FromNewRecord);
}

// This helper and the two below accept null, since a layout may leave a reference unset and the
// bare card has none set.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
template <class W>
void showWidget(W* w, bool on) {
    if (w) w->node().activate(on);
}
// Switches the component alone, where showWidget switches the whole node it sits on.
template <class W>
void enable(W* w, bool on) {
    if (w) w->setEnabled(on);
}

// The default stands for FromNewBoardTheme. Kinds without a panel would land there too, but
// FillPlayerPanel, the one caller, runs only for panel kinds.
const char* sentenceId(Type t) {
    switch (t) {
        case Type::FromNewRecord:
            return "SHARE_NEW_RECORD";
        case Type::FromNewCharacter:
            return "SHARE_NEW_CHARACTER";
        case Type::FromNewTheme:
            return "SHARE_NEW_THEME";
        case Type::FromNewHoverBoard:
            return "SHARE_NEW_HOVERBOARD";
        default:
            return "SHARE_NEW_BOARDTHEME";
    }
}

// The card without a layout: what Instance answers when no card can be made.
PrintScreen& bareCard() {
    // Instance does not store this object in the weak reference, so a later call still looks for a
    // real card and tries to make one.
    static PrintScreen bare;
    return bare;
}
}  // namespace

std::string_view PrintScreen::ToString(PrintScreenType type) {
    for (const auto& [t, name] : kNames)
        if (t == type) return name;
    return {};
}

std::optional<PrintScreen::PrintScreenType> PrintScreen::Parse(std::string_view name) {
    for (const auto& [t, n] : kNames)
        if (n == name) return t;
    return std::nullopt;
}

PrintScreen& PrintScreen::Instance() {
    if (PrintScreen* card = instance.get()) return *card;
    if (eng::Engine::hasCurrent()) {
        if (const auto tpl = eng::Resources::loadTemplate(TEMPLATE_PATH)) {
            eng::Node& made = eng::Engine::current().world().clone(*tpl);
            if (PrintScreen* card = made.get<PrintScreen>()) return *card;
            eng::Log::error(std::string("PrintScreen: ") + TEMPLATE_PATH + " has no PrintScreen on its root");
            // Left in the world, the useless clone would be joined by another one at each further
            // call.
            eng::Engine::current().world().destroyNow(made);
        }
    }
    return bareCard();
}

// The product is cut to a whole row. At a height of 1920 the holiday card keeps 1267 rows (1267.2)
// and the scratch card 1080 (1080.96); other kinds, FromPopup included, keep all 1920.
int PrintScreen::KeptRows(PrintScreenType type, int screenHeight) {
    const float h = static_cast<float>(screenHeight);
    if (type == Type::FromHolidaySharePopup) return static_cast<int>(h * 0.66f);
    if (type == Type::FromScratchPopup) return static_cast<int>(h * 0.563f);
    return screenHeight;
}

// Narrows the nine names to the four kinds numbered 0 to 3. An unknown or empty name is no error:
// it falls through to the holiday kind as well.
PrintScreen::PrintScreenType PrintScreen::CaptureKindFor(std::string_view name) {
    if (name == "FromCelebration" || name == "FromNewCharacter" || name == "FromNewTheme" ||
        name == "FromNewHoverBoard" || name == "FromNewBoardTheme")
        return Type::FromCelebration;
    if (name == "FromPopup") return Type::FromPopup;
    if (name == "FromScratchPopup") return Type::FromScratchPopup;
    // "FromHolidaySharePopup", and "FromNewRecord" as well, compose the holiday layout.
    return Type::FromHolidaySharePopup;
}

int PrintScreen::PanelCount(PrintScreenType type) {
    PlayerInfo& p = PlayerInfo::Instance();
    int count = 0;
    switch (type) {
        case Type::FromNewRecord:
            // The new score itself, not a number of things owned as in the other cases.
            return p.Social().socialsystemNewScore();
        case Type::FromNewCharacter:
            for (Characters::CharacterType c : Characters::characterOrder)
                if (p.Collection().IsCollectionComplete(c)) ++count;
            return count;
        case Type::FromNewTheme:
            return p.Collection().OwnThemes();
        case Type::FromNewHoverBoard:
            for (Rovurirediz::BoardType b : Rovurirediz::boardOrder)
                if (p.Boards().isHoverboardUnlocked(b)) ++count;
            return count;
        case Type::FromNewBoardTheme:
            // Adds up the owned themes over all unlocked boards. With two owned on one board, one
            // on another and one on a board still locked, the result is 3.
            for (Rovurirediz::BoardType b : Rovurirediz::boardOrder) {
                if (!p.Boards().isHoverboardUnlocked(b)) continue;
                const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(b);
                if (!themes) continue;
                // Ownership is asked by theme identifier, so the position in the list is
                // translated first.
                for (int i = 0; i < static_cast<int>(themes->size()); ++i)
                    if (p.Boards().hoverboardCustomizationData().IsThemeOwned(
                            b, HoverboardThemes::GetThemeIdentifier(b, i)))
                        ++count;
            }
            return count;
        default:
            return 0;
    }
}

std::string PrintScreen::ShownNickname() {
    const PlayerInfo& p = PlayerInfo::Instance();
    return p.hadChangeNickName() ? p.playerNickName() : Strings::Get(std::string_view("ME"));
}

// ---- lifecycle ----------------------------------------------------------------------------------------

void PrintScreen::awake() {
    // The card that woke last is the one Instance returns.
    instance = eng::Ref<PrintScreen>(this);
    // The handler captures this, so the connection must not outlive the card; onDestroy drops it.
    changeTexture_ = ScreenShot::ChangeTextureAction().subscribeScoped(
        [this](const std::string& name) { ChangeTexture(name); });
    // The card is composed for pictures only, never drawn with the screen.
    if (root) root->offScreen = true;
    if (UITex) UITex->texture = ScreenShot::tex;
    // These parts stay off until SetPrintScreenState arranges the card for a kind.
    showWidget(qrCode, false);
    show(logoIcon, false);
    show(logo2, false);
    show(bg, false);
    show(activityLayout, false);
    enable(UITex, false);
    enable(camera, false);
}

void PrintScreen::onDestroy() {
    // Only the registered card clears the reference; otherwise an older card destroyed late would
    // unregister its successor.
    if (instance.get() == this) instance = eng::Ref<PrintScreen>();
    changeTexture_.reset();
}

void PrintScreen::update() {
#ifndef NDEBUG
    // A debugging aid only: A is also a swipe key of the run, so a release build never captures on it.
    if (eng::Input::getKeyDown(eng::KeyCode::A)) startRoutine(PrintScreenFromCamera(Type::FromCelebration));
#endif
}

// ---- arranging --------------------------------------------------------------------------------------

void PrintScreen::LogoOn() {
    show(logoIcon, true);
    // The same setting guards RequestQrCode, so no picture is requested for a code that stays
    // hidden.
    showWidget(qrCode, OnlineSettings::instance().ScreenShotShareQRCodeEnable());
}

void PrintScreen::CelebrationPartsOff() {
    showWidget(qrCode, false);
    show(logoIcon, false);
    show(logo2, false);
    show(bg, false);
    enable(UITex, false);
}

void PrintScreen::RequestQrCode() {
    if (!OnlineSettings::instance().ScreenShotShareQRCodeEnable()) return;
    // No capture waits for this picture. One that renders earlier shows whatever texture the
    // widget holds at that moment.
    HCDNResourcer::instance().LoadScreenShotShareQRCode(
        [](const std::shared_ptr<const eng::Texture2D>& picture) {
            // Looked up again: the card may be gone when a download ends.
            if (PrintScreen* card = instance.get(); picture && card && card->qrCode)
                card->qrCode->texture = picture;
        });
}

// One card serves all kinds in turn, so each branch sets every part on or off, including those it
// does not use; a part left out would linger from the previous kind. Switching off hides parts but
// keeps their pictures and texts. The bool parameter hides the helper of the same name, hence the
// calls written ::enable.
void PrintScreen::SetPrintScreenState(bool enable, PrintScreenType printScreenType) {
    // Must come before FillPlayerPanel, which takes its sentence and count from PrintType.
    PrintType = printScreenType;
    ::enable(camera, enable);
    if (!enable) {
        CelebrationPartsOff();
        showWidget(ScratchTexture, false);
        show(activityLayout, false);
        show(m_playerPanel, false);
        return;
    }
    switch (printScreenType) {
        case Type::FromScratchPopup:
            CelebrationPartsOff();
            showWidget(ScratchTexture, true);
            show(activityLayout, false);
            if (auto pic = ScratchActivityManager::Instance().SharePopupPic) {
                // A trace of the debug log: a scratch card with its picture is no fault.
                CDebugLog::instance().CDELog("图片的赋值1");
                if (ScratchTexture) ScratchTexture->texture = pic;
            }
            show(m_playerPanel, false);
            return;
        case Type::FromPopup:
        case Type::FromHolidaySharePopup:
            CelebrationPartsOff();
            showWidget(ScratchTexture, false);
            show(activityLayout, true);
            show(m_playerPanel, false);
            return;
        // FromCelebration and the five panel kinds share this arrangement and differ only in the
        // player panel.
        default:
            LogoOn();
            RequestQrCode();
            show(logo2, true);
            show(bg, true);
            ::enable(UITex, true);
            showWidget(ScratchTexture, false);
            show(activityLayout, false);
            show(m_playerPanel, hasPlayerPanel(printScreenType));
            if (hasPlayerPanel(printScreenType)) FillPlayerPanel();
            return;
    }
}

void PrintScreen::FillPlayerPanel() {
    // A WeChat picture avatar shows the picture the account holds; the built-in avatar otherwise, and
    // until the picture is there.
    const bool avatars = MyAvatarManager::HasInstance();
    // Without an avatar manager there is no picture, and the icon keeps the sprite it already has.
    const auto picture = avatars && MyAvatarManager::Instance().IsWeChatAvatar()
                             ? BindWeChatManager::Instance().MyWeChatProfile()
                             : nullptr;
    const bool shown = picture && m_playerTex;
    if (shown) m_playerTex->texture = picture;
    // Picture and icon exclude each other. If the layout has no m_playerTex, the icon shows even
    // when the account holds a picture.
    enable(m_playerTex, shown);
    enable(m_playerIcon, !shown);
    if (m_playerIcon && avatars && !shown)
        m_playerIcon->spriteName = MyAvatarManager::Instance().CurrentAvatar();
    if (m_playerName) m_playerName->text = ShownNickname();
    if (m_desc) {
        // A count of 12 becomes "[EDCB32]12[-]". The markup travels inside the argument, so the
        // localised sentence needs only a place for it.
        const std::string count = "[EDCB32]" + std::to_string(PanelCount(PrintType)) + "[-]";
        m_desc->text = Strings::Get(std::string_view(sentenceId(PrintType)), {count});
    }
}

// Fills the contents first and starts the capture last. A picture that is missing or a text that
// is empty leaves the widget with what it had before. PrintType is not touched here.
void PrintScreen::ChangeTexture(const std::string& printScreenType) {
    // The bare card has no node and stops here, before a routine is started on it.
    if (!hasNode()) return;
    // Sets an absolute scale, so repeated events do not stretch the picture further.
    if (Corvala::IsHeteromorphismScreen() && UITex) UITex->node().xform().setLocalScale({1, 1.078f, 1});
    if (backgroundSprite) backgroundSprite->color = HolidayShareManager::backgroundColor32();
    if (playerName) playerName->color = HolidayShareManager::fontColor32();
    const Type kind = CaptureKindFor(printScreenType);
    switch (kind) {
        case Type::FromCelebration:
            // Assigned again at each event, because ScreenShot::tex may hold another texture than
            // it did in awake.
            if (UITex) UITex->texture = ScreenShot::tex;
            break;
        case Type::FromPopup: {
            if (auto pic = DragonBoatActivityManager::Instance().SharePopupPic2; pic && holidayShareUITex)
                holidayShareUITex->texture = pic;
            UIModelController* model = UIModelController::Instance();
            // This card shows the character model on display at the moment, while the holiday card
            // below takes the profile's current character.
            if (avator && model) avator->spriteName = std::string(NameOf(model->currentlyShownModel));
            if (playerName) playerName->text = ShownNickname();
            if (const std::string t = DragonBoatActivityManager::DragonBoatShareContent();
                !t.empty() && title)
                title->text = t;
            break;
        }
        case Type::FromScratchPopup:
            if (auto pic = ScratchActivityManager::Instance().SharePopupPic; pic && ScratchTexture)
                ScratchTexture->texture = pic;
            break;
        default: {
            if (auto pic = HolidayShareManager::Instance().SharePopupPic; pic && holidayShareUITex)
                holidayShareUITex->texture = pic;
            if (avator)
                avator->spriteName =
                    std::string(NameOf(PlayerInfo::Instance().Collection().currentCharacter()));
            if (playerName) playerName->text = ShownNickname();
            if (const std::string t = HolidayShareManager::holidayShareContent(); !t.empty() && title)
                title->text = t;
            break;
        }
    }
    // Passes the narrowed kind, not the received name, so the crop follows the composed layout:
    // "FromNewRecord" arrives as the holiday kind and keeps 66 percent of the height.
    startRoutine(PrintScreenFromCamera(kind));
}

// ---- capturing ---------------------------------------------------------------------------------------

eng::Routine PrintScreen::PrintScreenFromCamera(PrintScreenType printScreenType) {
    // Read once, so that the target, the picture and the crop agree even if the screen changes
    // size during the waits.
    const int w = eng::Screen::width(), h = eng::Screen::height();
    const int kept = KeptRows(printScreenType, h);
    auto target = std::make_unique<eng::RenderTarget>(w, h, 0);
    // Changes made to the card before the second frame end still get into the picture.
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    // RGB24 has no alpha channel, so the card comes out opaque.
    auto picture = std::make_unique<eng::Texture2D>(w, kept, eng::TextureFormat::RGB24, false);
    if (camera) {
        // The camera draws into the target by this one explicit call, enabled or not.
        if (root)
            target->render(*camera, *root);
        else
            target->render(*camera);
    }
    co_yield eng::EndOfFrame{};
    // Rows count from the bottom: the top `kept` rows are the ones from h - kept up.
    picture->readPixels(*target, 0, h - kept, w, kept, 0, 0);
    picture->apply();
    // The pixels are in the picture by now, so the target need not take up memory during the PNG
    // encoding.
    target.reset();
    ScreenShot::bytes = picture->encodeToPNG();
    picture.reset();
    // Counted before the file is written, so the number says nothing about whether the write
    // succeeded.
    ++capturesDone;
    ScreenShot::WritePicture(Corvala::shareIconPath(), ScreenShot::bytes);
}

// An empty string doubles as the mark for "not encoded yet": without a logo texture each call
// tries again, and once there are bytes a changed logo is not noticed. The reference is good only
// as long as the card lives.
const std::string& PrintScreen::GetIconByte() {
    if (logoIcon && bufffers.empty())
        if (const ui::Picture* pic = logoIcon->get<ui::Picture>(); pic && pic->texture)
            bufffers = pic->texture->encodeToPNG();
    return bufffers;
}

void PrintScreen::ResetForTests() {
    capturesDone = 0;
    // Only the bare card lives as long as the process; a card in a world takes its bytes with it.
    bareCard().bufffers.clear();
}

#define PS_FIELD(f) ENG_FIELD(PrintScreen, f)
// Lists the layout references of the header. bufffers and PrintType are left out, as the code
// fills them itself. A new layout reference needs its entry here too.
void PrintScreen::registerType() {
    eng::TypeRegistry::add<PrintScreen>(
        "PrintScreen",
        {PS_FIELD(camera), PS_FIELD(root), PS_FIELD(qrCode), PS_FIELD(logoIcon), PS_FIELD(logo2),
         PS_FIELD(bg), PS_FIELD(UITex), PS_FIELD(activityLayout), PS_FIELD(holidayShareUITex),
         PS_FIELD(ScratchTexture), PS_FIELD(avator), PS_FIELD(playerName), PS_FIELD(title),
         PS_FIELD(backgroundSprite), PS_FIELD(m_playerPanel), PS_FIELD(m_playerIcon), PS_FIELD(m_playerTex),
         PS_FIELD(m_playerName), PS_FIELD(m_desc)});
}
