/*
 * Checks the native advert card from the text the SDK answers to what the player sees. Title
 * breaking and field splitting are called directly, without an engine. The card tests script
 * "GetNativeads" on the simulated phone, call InitAds and read the result from the card's fields
 * or its widgets. A card keeps its content from one InitAds to the next, so the order of the calls
 * inside a test matters. The remaining tests cover the card's screen position, the stored
 * picture's file name and the home popup's scale.
 */
#include "shop/ads/AdsOriginal.h"

#include <fstream>

#include "engine/codec/Png.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "online/transport/AsyncImageDownload.h"
#include "shop/ads/AdPopups.h"
#include "shop/ads/AdsFixture.h"
#include "ui/framework/UIScreenController.h"

// Lengths count characters, not UTF-8 bytes: nine Chinese characters take 27 bytes and still fit
// one line. Eighteen characters fill both lines. From nineteen on, the second line keeps eight
// characters and ends in "……", so the 21 letters a to u stop at q.
TEST(NativeAdTitle, BreaksLongTitlesIntoTwoLines) {
    const std::pair<const char*, const char*> cases[] = {
        {"一二三四五六七八九", "一二三四五六七八九"},
        {"一二三四五六七八九十", "一二三四五六七八九\n十"},
        {"一二三四五六七八九十一二三四五六七八", "一二三四五六七八九\n十一二三四五六七八"},
        {"一二三四五六七八九十一二三四五六七八九", "一二三四五六七八九\n十一二三四五六七……"},
        {"abcdefghijklmnopqrstu", "abcdefghi\njklmnopq……"},
        {"", ""},
    };
    for (const auto& [title, shown] : cases) EXPECT_EQ(NativeAdTitle(title), shown) << title;
}

// Counting from zero, field 1 is the title, 2 the picture, 3 the producer and 4 the icon; a sixth
// field is ignored.
TEST(NativeAdContent, NeedsFiveFieldsAndPrefersTheFourthIcon) {
    EXPECT_FALSE(ReadNativeAdContent("a|b|c|d"));
    EXPECT_FALSE(ReadNativeAdContent(""));
    const auto both = ReadNativeAdContent("0|Title|pic.png|Maker|icon.png|extra");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->title, "Title");
    EXPECT_EQ(both->producer, "Maker");
    EXPECT_EQ(both->iconUrl, "icon.png");
    // The closing bar still makes a fifth field, an empty one, so the text is accepted and the
    // icon falls back to field 2.
    EXPECT_EQ(ReadNativeAdContent("0|Title|pic.png|Maker|")->iconUrl, "pic.png");
}

// This card has no widgets attached, so InitAds has to work on the text fields alone.
TEST_F(AdsTest, TheCardKeepsItsContentForNoAdAndHidesTheProducerOnOppoAndVivo) {
    native::Simulator& sdk = phone({});
    const std::string& slot = AdManager::Instance().gameoverNativeAd();
    sdk.returns("GetNativeads", std::string("0|一二三四五六七八九十|p.png|Maker|i.png"));
    AdsOriginal card;
    ASSERT_TRUE(card.InitAds(slot));
    EXPECT_EQ(card.titleText, "一二三四五六七八九\n十");
    EXPECT_EQ(card.iconUrl, "i.png");
    EXPECT_TRUE(card.producerShown);
    // Both answers are refused, the second because it has only four fields. Its producer "M" must
    // not replace "Maker": a refused answer leaves the earlier advert in place.
    for (const char* empty : {"", "0|Other|p|M"}) {
        sdk.returns("GetNativeads", std::string(empty));
        EXPECT_FALSE(card.InitAds(slot)) << empty;
        EXPECT_EQ(card.producerText, "Maker") << empty;
    }
    // On these channels the producer is hidden, yet its text is still updated, so hiding must not
    // skip the assignment.
    for (auto channel : {Corvala::Channel::CHANNEL_OP, Corvala::Channel::CHANNEL_VV}) {
        Corvala::SetChannelForTests(channel);
        sdk.returns("GetNativeads", std::string("0|T|p|Other maker|i"));
        ASSERT_TRUE(card.InitAds(slot));
        EXPECT_FALSE(card.producerShown);
        EXPECT_EQ(card.producerText, "Other maker");
    }
    sdk.returns("ClickNativeads", native::Null{});
    card.ClickAds();
    ASSERT_EQ(sdk.callsOf("ClickNativeads").size(), 1u);
    // The click carries the placement given to InitAds, which the card has to remember because
    // ClickAds takes no argument.
    EXPECT_EQ(std::get<std::string>(sdk.callsOf("ClickNativeads")[0].args.at(0)), slot);
}

// The card's behaviour on a card of its own widgets: the title and producer labels, the producer hidden
// on the channels that hide it, and the advert's stored icon shown in the icon picture.
TEST_F(AdsTest, TheCardFillsItsOwnWidgetsAndShowsTheStoredIcon) {
    native::Simulator& sdk = phone({});
    eng::World& world = engine.world();
    eng::Node& cardNode = world.create("Card");
    AdsOriginal& card = cardNode.add<AdsOriginal>();
    card._title = &world.create("Title", &cardNode).add<ui::Label>();
    card._producer = &world.create("Producer", &cardNode).add<ui::Label>();
    card._appIcon = &world.create("Icon", &cardNode).add<ui::Picture>();
    // The icon field may be a path to a file on disk, so the test needs no download.
    const std::string icon = (DataFolder() / "icon.png").string();
    std::filesystem::create_directories(DataFolder());
    // Sixteen bytes are 2 x 2 pixels of four channels. The temporary stream closes at the end of
    // this statement, so the file is complete before InitAds names it.
    std::ofstream(icon, std::ios::binary) << codec::encodePng({2, 2, std::vector<std::uint8_t>(16, 200)});
    sdk.returns("GetNativeads", "0|一二三四五六七八九十|p.png|Maker|" + icon);
    ASSERT_TRUE(card.InitAds(AdManager::Instance().gameoverNativeAd()));
    EXPECT_EQ(card._title->text, "一二三四五六七八九\n十");
    EXPECT_EQ(card._producer->text, "Maker");
    EXPECT_TRUE(card._producer->node().isActiveSelf());
    // The icon is looked for only after a few frames, not straight after InitAds.
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);
    ASSERT_TRUE(card._appIcon->texture);
    EXPECT_EQ(card._appIcon->texture->width(), 2);

    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_VV);
    sdk.returns("GetNativeads", std::string("0|T|p|Other maker|i"));
    // The same card is filled again, so the producer label that was active above must now be
    // switched off.
    ASSERT_TRUE(card.InitAds(AdManager::Instance().gameoverNativeAd()));
    EXPECT_EQ(card._producer->text, "Other maker");
    EXPECT_FALSE(card._producer->node().isActiveSelf());
    // Without its anchor the card's place is the origin.
    EXPECT_EQ(card.GetScreenPos(), eng::Vec2::zero());
}

// The card's anchor is placed as the interface's 2D camera shows it, wherever that camera stands.
TEST_F(AdsTest, TheCardsPlaceIsWhereTheInterfaceCameraShowsItsAnchor) {
    eng::World& world = engine.world();
    AdsOriginal& card = world.create("Card").add<AdsOriginal>();
    eng::Node& corner = world.create("Corner", &card.node());
    card._leftTopPoint = &corner;
    corner.xform().setPosition({1, 0.5f, 0});
    // The anchor is set but no UIScreenController exists yet; the position is then zero rather
    // than a failure.
    EXPECT_EQ(card.GetScreenPos(), eng::Vec2::zero()) << "no interface camera";
    UIScreenController& screens = world.create("UIScreenController").add<UIScreenController>();
    eng::Camera& flat = world.create("Camera2D").add<eng::Camera>();
    flat.orthographic = true;
    // The orthographic size is half the view's height, so the view spans y from -1 to 1. The
    // anchor at y 0.5 is (0.5 + 1) / 2 = 0.75 of the way up, and at x 1 it is level with the
    // camera, which gives half the width.
    flat.orthographicSize = 1;
    flat.node().xform().setPosition({1, 0, -10});  // the anchor stands above the middle of its view
    screens.Camera2DNormal = &flat;
    const eng::Vec2 at = card.GetScreenPos();
    EXPECT_FLOAT_EQ(at.x, flat.pixelWidth / 2.0f);
    EXPECT_FLOAT_EQ(at.y, flat.pixelHeight * 0.75f);
}

// The name is what follows the last slash or backslash, with the id and an underscore in front. An
// empty name, "." or ".." gives no file, and neither does an id that holds a slash, since either
// could lead out of the folder.
TEST(AdPictureFileName, KeepsOnlyAPlainNameInsideTheAdvertFolder) {
    const std::tuple<const char*, const char*, std::optional<std::string>> cases[] = {
        {"42", "https://127.0.0.1/pics/home.png", "42_home.png"},
        {"42", "home.png", "42_home.png"},
        {"42", "C:\\pics\\home.png", "42_home.png"},
        {"42", "https://127.0.0.1/pics/", std::nullopt},
        {"42", "/pics/..", std::nullopt},
        {"42", "a/.", std::nullopt},
        {"../x", "home.png", std::nullopt},
        {"a/b", "home.png", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const auto& [id, icon, name] : cases)
        EXPECT_EQ(AdPictureFileName(id, icon), name) << id << " " << icon;
}

// The expected values lie on one line over width / height: 1 at 0.5625 (1080 x 1920), and 0.1 less
// for each further 0.1875. So 768 x 1024, at 0.75, gives 0.9, and 1280 x 720, at about 1.778,
// gives 1 - 1.215 x 0.533 = 0.352. A height of zero gives 1.
TEST(ADHomePopup, ScalesByTheScreensAspect) {
    EXPECT_NEAR(ADHomePopup::ShownScale(1080, 1920), 1.0f, 1e-5f);
    EXPECT_NEAR(ADHomePopup::ShownScale(768, 1024), 0.9f, 1e-3f);
    EXPECT_NEAR(ADHomePopup::ShownScale(100, 0), 1.0f, 1e-5f);
    EXPECT_NEAR(ADHomePopup::ShownScale(1280, 720), 0.352f, 1e-3f);
}
