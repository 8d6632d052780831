/*
 * Holds the fixed colours that screens draw with and ties each button type to its shades. A caller
 * asks GlobalColors::GetButtonColorScheme for a ButtonColorScheme, in which any of the four shades
 * may be absent, then can turn a shade into a drawable eng::Color with orTransparent or darken one
 * with ApplyButtonPressColorOffset. The constants live in two classes that reuse some names with
 * different values, so the class in front of a name matters. The colours are compile-time
 * constants and the scheme table is built on first use, so no set-up call is needed.
 */
#pragma once
// The shared palettes: 8-bit named colours (255 = full) read by name, the colour schemes of the
// overlay buttons by button type, and the darkening of a colour for a pressed button.
//
// Every name of the palette is declared; the entries that no screen has given a value of its own yet
// are white.
#include <map>
#include <optional>
#include <string_view>

#include "engine/math/Color.h"

namespace eng {
// A forward declaration is enough because GetButtonColorScheme takes the node by pointer; the
// source that reads the node's name includes the full type.
class Node;
}

// A new type touches three places: an enumerator here, a case in ToString and a row in
// buttonColorData. Without the row, GetButtonColorScheme logs an error and answers the Custom
// scheme. The explicit numbers keep a value stable when lines are moved, and they also set the
// order of the std::map.
enum class ButtonType {
    // Zero, so a value-initialised ButtonType is Custom. Its row carries no colours and doubles as
    // the fallback for types without a row.
    Custom = 0,
    Primary = 1,
    Secondary = 2,
    Tertiary = 3,
    Facebook = 4,
    GameCenter = 5,
    // This type and Tertiary_inactive do have rows, but empty ones: they give the same four absent
    // shades as Custom, without the error log that a missing row causes.
    Primary_inactive = 6,
    Tertiary_inactive = 7,
    Footer_back = 8,
    Footer_me = 9,
    Footer_friends = 10,
    Footer_shop = 11,
    Seasonal = 12,
    SocialGrey = 13,
    // This type and the two popup types after it have a name in ToString but no row in
    // buttonColorData, so asking for their scheme takes the logged fallback.
    WeeklyHunt = 14,
    LimitedCharacterPopup = 15,
    LimitedBoardPopup = 16,
    Exit = 17,
};
// The view points at a string literal, so it stays valid for the whole program and can be kept. A
// number outside the enumerators gives "Unknown".
std::string_view ToString(ButtonType t);

// The order of the fields is a contract with buttonColorData, which fills them by position. The
// four share one type, so swapping two fields would still compile and would silently exchange
// their colours in every row that sets them. A row such as {light, {}, {}, original} leaves the
// middle two absent.
struct ButtonColorScheme {
    // Set in each row of the table except Custom and the two inactive types, where it is absent.
    std::optional<eng::Color32> light;
    // Set only for Primary, Tertiary and the me, friends and shop footers. Footer_back has none,
    // so a reader of this field must handle absence even among the footers.
    std::optional<eng::Color32> selected;
    // Set only for Primary and Tertiary, both times to the same grey of 118 per channel.
    std::optional<eng::Color32> unavailable;
    // The button's base colour, though it comes last in the braces. It is present in exactly the
    // rows that also have light.
    std::optional<eng::Color32> original;
};

// An absent colour drawn as transparent black.
inline eng::Color orTransparent(const std::optional<eng::Color32>& c) {
    // The test is on presence, not on the value: a stored colour keeps its own alpha, even a low
    // one such as 60, and only an empty optional gives the all-zero colour.
    return c ? eng::Color(*c) : eng::Color(0, 0, 0, 0);
}

// Ten DISCOUNT_ names here are declared again in GlobalColors with other values, for example
// DISCOUNT_STICKER_COLOR, which is 2, 219, 165 here and 223, 60, 0 there. The two classes are not
// related by inheritance, so the qualifier alone decides which one a caller gets. The colours in
// this class are opaque.
class GlobalColorsGenerated {
  public:
    // GlobalColors copies this constant for its second description line, its line-through and the
    // keys version of the video title, so a new value here changes those three as well.
    static constexpr eng::Color32 DISCOUNT_BUTTON_TITLE_COLOR{255, 253, 229, 255};
    // Copied by GlobalColors for the shadows that go with the three copies of the title colour, so
    // text and shadow move together when this pair is edited.
    static constexpr eng::Color32 DISCOUNT_BUTTON_TITLE_COLOR_SHADOW{107, 71, 179, 255};
    // Equal to the title shadow above but written as its own literal, so editing one leaves the
    // other alone. GlobalColors copies it for the active description and for the keys version of
    // the video description.
    static constexpr eng::Color32 DISCOUNT_BUTTON_DESCRIPTION1_INACTIVE_COLOR{107, 71, 179, 255};
    // This shadow is lighter than its text: 187, 153, 255 lies 80, 82 and 76 steps above the
    // description's 107, 71, 179. The title pair works the other way, with a dark shadow under
    // pale text.
    static constexpr eng::Color32 DISCOUNT_BUTTON_DESCRIPTION1_INACTIVE_SHADOW_COLOR{187, 153, 255, 255};
    static constexpr eng::Color32 DISCOUNT_BUTTON_PRICE_COLOR{204, 242, 255, 255};
    // The limited-time shadow two lines down repeats this value, so the price and the time notice
    // share one shadow colour through two separate literals.
    static constexpr eng::Color32 DISCOUNT_BUTTON_PRICE_SHADOW_COLOR{0, 144, 217, 255};
    static constexpr eng::Color32 DISCOUNT_BUTTON_LIMITED_TIME_COLOR{255, 252, 219, 255};
    static constexpr eng::Color32 DISCOUNT_BUTTON_LIMITED_TIME_SHADOW_COLOR{0, 144, 217, 255};
    // The weekly hunt's timer background below repeats this green, and GlobalColors uses it for
    // AWARDS_NEW_STICKER_COLOR. They are separate literals, so a change here does not reach them.
    static constexpr eng::Color32 DISCOUNT_STICKER_COLOR{2, 219, 165, 255};
    static constexpr eng::Color32 DISCOUNT_STICKER_LABEL_COLOR{255, 253, 229, 255};
    // The same pink, 241, 0, 159, returns below as the splash shadow and as the reward and amount
    // text. Recolouring the theme means changing each of them.
    static constexpr eng::Color32 WEEKLYHUNT_CITY_NAME{241, 0, 159, 255};
    static constexpr eng::Color32 WEEKLYHUNT_TIMER_BG{2, 219, 165, 255};
    static constexpr eng::Color32 WEEKLYHUNT_TIMER_TEXT{255, 253, 229, 255};
    static constexpr eng::Color32 WEEKLYHUNT_SPLASH{255, 133, 214, 255};
    static constexpr eng::Color32 WEEKLYHUNT_SPLASH_SHADOW{241, 0, 159, 255};
    // Top end of a gradient whose bottom is the next constant. Going down it loses 28 red, 23
    // green and 38 blue, so the hue stays close and the panel only darkens.
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_BG_GRADIENT_TOP{187, 153, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_BG_GRADIENT_BOTTOM{159, 130, 217, 255};
    // The inactive bar has the same background, 3, 238, 180, so what tells the two states apart is
    // the foreground: pink 255, 87, 182 when active, green 39, 196, 157 when inactive.
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_PROGRESSBAR_BG{3, 238, 180, 255};
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_PROGRESSBAR_FG{255, 87, 182, 255};
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_PROGRESSBAR_TEXT{255, 252, 219, 255};
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_TITLE_TEXT{255, 253, 229, 255};
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_TITLE_TEXT_SHADOW{107, 71, 179, 255};
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_GOAL_TEXT{107, 71, 179, 255};
    // Like the discount description, the goal text has a shadow paler than itself: 230, 217, 255
    // under 107, 71, 179. Swapping the two constants would reverse the effect.
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_GOAL_TEXT_SHADOW{230, 217, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_INACTIVE_TITLE_TEXT{204, 242, 255, 255};
    // The inactive title uses this blue shadow where the active title uses the violet 107, 71,
    // 179, so a change of state has to switch text and shadow together.
    static constexpr eng::Color32 WEEKLYHUNT_INACTIVE_TITLE_TEXT_SHADOW{0, 144, 217, 255};
    static constexpr eng::Color32 WEEKLYHUNT_REWARD_HEADLINE{255, 253, 229, 255};
    static constexpr eng::Color32 WEEKLYHUNT_REWARD_HEADLINE_SHADOW{107, 71, 179, 255};
    static constexpr eng::Color32 WEEKLYHUNT_REWARD_AND_AMOUNT_TEXT{241, 0, 159, 255};
    static constexpr eng::Color32 WEEKLYHUNT_REWARD_AND_AMOUNT_TEXT_SHADOW{240, 254, 255, 255};
    // Darker than the inactive foreground next to it, 31, 153, 123 against 39, 196, 157, and
    // darker still than the background 3, 238, 180, so the figures differ from both parts of the
    // bar they may cover.
    static constexpr eng::Color32 WEEKLYHUNT_INACTIVE_PROGRESSBAR_TEXT{31, 153, 123, 255};
    static constexpr eng::Color32 WEEKLYHUNT_INACTIVE_PROGRESSBAR_FG{39, 196, 157, 255};
    static constexpr eng::Color32 WEEKLYHUNT_INACTIVE_PROGRESSBAR_BG{3, 238, 180, 255};
    // Unlike the active background, this gradient changes hue: from here to the bottom red falls
    // by 113 and green by 29 while blue stays at 255.
    static constexpr eng::Color32 WEEKLYHUNT_REWARD_BG_GRADIENT_TOP{114, 220, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_REWARD_BG_GRADIENT_BOTTOM{1, 191, 255, 255};
    // One step of green away from the goal text's shadow, 218 against 217, so the two are not
    // interchangeable in an exact comparison.
    static constexpr eng::Color32 WEEKLYHUNT_DIVIDER{230, 218, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_STATUS_TEXT{255, 255, 255, 255};
    // Close to the active title's shadow but not equal to it: 115, 76, 191 is 8, 5 and 12 steps
    // lighter than 107, 71, 179.
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_STATUS_TEXT_SHADOW{115, 76, 191, 255};
    static constexpr eng::Color32 WEEKLYHUNT_INACTIVE_STATUS_TEXT{255, 252, 219, 255};
    static constexpr eng::Color32 WEEKLYHUNT_INACTIVE_STATUS_TEXT_SHADOW{0, 144, 217, 255};
    // A flat colour that falls inside the reward gradient: its red of 29 is 28 of the 113 steps up
    // from the bottom's 1, and its green of 198 is 7 of the 29 steps up from 191, about a quarter
    // of the way in both.
    static constexpr eng::Color32 WEEKLYHUNT_REWARD_BG{29, 198, 255, 255};
    // GlobalColors declares this name too, as a literal of its own. Both are opaque white, so the
    // class in front makes no difference until one of them is edited.
    static constexpr eng::Color32 WEEKLYHUNT_CELEBRATION_TEXT_SHADOW_COLOR_STRIPED_BACKGROUND{255, 255, 255,
                                                                                              255};
    // The same name in GlobalColors is plain white, so this tinted stripe is reached only through
    // GlobalColorsGenerated.
    static constexpr eng::Color32 WEEKLYHUNT_CELEBRATION_STRIPE_COLOR{255, 210, 255, 255};
};

// Has only static members, so it is used by name and needs no object. In C++17 static constexpr
// members are implicitly inline, which lets many sources include the header without a separate
// definition. A changed value reaches a source only when that source is recompiled.
class GlobalColors {
  public:
    // The event popups' older layout: background stripes, description box, splash and glow.
    static constexpr eng::Color32 EVENTS_POPUP_STRIPES_NORMAL{0, 166, 255, 72};
    // Opaque, unlike the stripes above, whose alpha of 72 lets about 72 percent of what lies
    // behind show through.
    static constexpr eng::Color32 EVENTS_POPUP_DESCRIPTION_BOX_NORMAL_COLOR{14, 60, 120, 255};
    static constexpr eng::Color32 EVENTS_POPUP_SPLASH_COLOR{255, 226, 77, 255};
    // Alpha 85 is exactly one third of 255. The jackpot glow keeps the same alpha, so moving
    // between the two faces changes the tint and not the strength.
    static constexpr eng::Color32 EVENTS_POPUP_GLOW_DEFAULT_COLOR{140, 220, 255, 85};
    // The events popup's jackpot face (super mystery box, bigger jackpot, mystery power-up).
    static constexpr eng::Color32 EVENTS_POPUP_STRIPES_JACKPOT{255, 196, 0, 72};
    // Takes the place of the normal box's 14, 60, 120 with the same full alpha. Box, stripes and
    // glow each have a jackpot version, so changing faces means replacing all three.
    static constexpr eng::Color32 EVENTS_POPUP_DESCRIPTION_BOX_JACKPOT_EVENT_COLOR{120, 40, 160, 255};
    // The jackpot partner of the default glow; only red, green and blue differ.
    static constexpr eng::Color32 EVENTS_POPUP_GLOW_JACKPOT_COLOR{255, 214, 90, 85};
    // The letter popup's spelled name: collected and missing letters, and their shadows.
    static constexpr eng::Color32 CHARACTERWORDEVENT_POPUP_NAME_ACTIVE{255, 255, 255, 255};
    // The missing letters reverse the contrast of the collected ones: dark text, 181, 107, 18, on
    // the pale shadow 254, 230, 140, where a collected letter is white on the dark shadow 143, 69,
    // 0. Text and shadow must therefore change together.
    static constexpr eng::Color32 CHARACTERWORDEVENT_POPUP_NAME_INACTIVE{181, 107, 18, 255};
    static constexpr eng::Color32 CHARACTERWORDEVENT_POPUP_NAME_SHADOW_ACTIVE{143, 69, 0, 255};
    // Belongs to the missing letters. Put under a collected white letter it would leave little
    // contrast, since its red of 254 and green of 230 are already near white.
    static constexpr eng::Color32 CHARACTERWORDEVENT_POPUP_NAME_SHADOW_INACTIVE{254, 230, 140, 255};
    // The weekly tournament's bands: "00" diamond, "10" gold, "20" silver, "30" bronze, "40" the rest.
    static constexpr eng::Color32 TOPRUN_NORMAL_PLAYER_TEXT_COLOUR{11, 43, 83, 255};
    // Each band has the same five constants: header background, title and title shadow, all
    // opaque, then a dark and a light row background at alpha 127. The two digits in the name are
    // the band's key, so a sixth band needs all five to match the others.
    static constexpr eng::Color32 TOPRUN_RANK_HEADER_00_BACKGROUND_COLOUR{112, 84, 156, 255};
    static constexpr eng::Color32 TOPRUN_RANK_HEADER_00_TITLE_COLOUR{243, 235, 255, 255};
    static constexpr eng::Color32 TOPRUN_RANK_HEADER_00_TITLE_SHADOW_COLOUR{32, 0, 64, 255};
    // Alpha 127 is about 0.498, so roughly half of what lies behind the row shows through and the
    // colour on screen also depends on the panel underneath.
    static constexpr eng::Color32 TOPRUN_PLAYER_BACKGOURD_00_DARK_COLOUR{130, 83, 168, 127};
    // The light partner of the dark row colour, 73, 76 and 53 steps brighter with the same alpha,
    // so a row that changes between the two changes in brightness and not in opacity.
    static constexpr eng::Color32 TOPRUN_PLAYER_BACKGOURD_00_LIGHT_COLOUR{203, 159, 221, 127};
    // TOPRUN_POPUP_GOLD_BACKGROUND repeats this value as a separate literal. Editing the header
    // alone would leave the popup in the old gold.
    static constexpr eng::Color32 TOPRUN_RANK_HEADER_10_BACKGROUND_COLOUR{238, 181, 72, 255};
    static constexpr eng::Color32 TOPRUN_RANK_HEADER_10_TITLE_COLOUR{255, 249, 229, 255};
    static constexpr eng::Color32 TOPRUN_RANK_HEADER_10_TITLE_SHADOW_COLOUR{189, 124, 0, 255};
    // In this band the dark and light rows share a red of 255; the step between them comes from
    // green, 190 to 232, and above all from blue, 16 to 152.
    static constexpr eng::Color32 TOPRUN_PLAYER_BACKGOURD_10_DARK_COLOUR{255, 190, 16, 127};
    static constexpr eng::Color32 TOPRUN_PLAYER_BACKGOURD_10_LIGHT_COLOUR{255, 232, 152, 127};
    // Repeated by TOPRUN_POPUP_SILVER_BACKGROUND, so both have to change to keep the tournament
    // page and its popup alike.
    static constexpr eng::Color32 TOPRUN_RANK_HEADER_20_BACKGROUND_COLOUR{60, 124, 173, 255};
    static constexpr eng::Color32 TOPRUN_RANK_HEADER_20_TITLE_COLOUR{243, 253, 255, 255};
    static constexpr eng::Color32 TOPRUN_RANK_HEADER_20_TITLE_SHADOW_COLOUR{2, 77, 135, 255};
    // Brighter than the band's own header, 49, 166, 255 against 60, 124, 173, before its alpha of
    // 127 mixes in what lies behind.
    static constexpr eng::Color32 TOPRUN_PLAYER_BACKGOURD_20_DARK_COLOUR{49, 166, 255, 127};
    static constexpr eng::Color32 TOPRUN_PLAYER_BACKGOURD_20_LIGHT_COLOUR{138, 196, 233, 127};
    // Repeated by TOPRUN_POPUP_BRONZE_BACKGROUND, again as a separate literal.
    static constexpr eng::Color32 TOPRUN_RANK_HEADER_30_BACKGROUND_COLOUR{236, 145, 96, 255};
    // Plain white, where the 00, 10 and 20 bands tint their titles slightly, so this title relies
    // on the shadow 185, 87, 34 for its bronze look.
    static constexpr eng::Color32 TOPRUN_RANK_HEADER_30_TITLE_COLOUR{255, 255, 255, 255};
    static constexpr eng::Color32 TOPRUN_RANK_HEADER_30_TITLE_SHADOW_COLOUR{185, 87, 34, 255};
    static constexpr eng::Color32 TOPRUN_PLAYER_BACKGOURD_30_DARK_COLOUR{252, 163, 117, 127};
    static constexpr eng::Color32 TOPRUN_PLAYER_BACKGOURD_30_LIGHT_COLOUR{255, 226, 211, 127};
    // The popup backgrounds further down cover diamond, gold, silver and bronze, so this band's
    // header colour has no counterpart there.
    static constexpr eng::Color32 TOPRUN_RANK_HEADER_40_BACKGROUND_COLOUR{112, 132, 145, 255};
    static constexpr eng::Color32 TOPRUN_RANK_HEADER_40_TITLE_COLOUR{244, 244, 244, 255};
    static constexpr eng::Color32 TOPRUN_RANK_HEADER_40_TITLE_SHADOW_COLOUR{62, 91, 110, 255};
    static constexpr eng::Color32 TOPRUN_PLAYER_BACKGOURD_40_DARK_COLOUR{109, 153, 184, 127};
    static constexpr eng::Color32 TOPRUN_PLAYER_BACKGOURD_40_LIGHT_COLOUR{170, 201, 223, 127};
    static constexpr eng::Color32 TOPRUN_SCREEN_TITLE_COLOUR{0, 74, 128, 255};
    static constexpr eng::Color32 TOPRUN_POPUP_KING_BACKGOUND{88, 52, 140, 255};
    // The same violet as the diamond header and as the diamond popup background on the next line.
    // Three literals hold it, so a change of the violet has to be made three times.
    static constexpr eng::Color32 TOPRUN_POPUP_TEXT_BACKGROUND_PURPLE{112, 84, 156, 255};
    static constexpr eng::Color32 TOPRUN_POPUP_DIAMOND_BACKGROUND{112, 84, 156, 255};
    static constexpr eng::Color32 TOPRUN_POPUP_GOLD_BACKGROUND{238, 181, 72, 255};
    static constexpr eng::Color32 TOPRUN_POPUP_SILVER_BACKGROUND{60, 124, 173, 255};
    static constexpr eng::Color32 TOPRUN_POPUP_BRONZE_BACKGROUND{236, 145, 96, 255};
    static constexpr eng::Color32 TOPRUN_COUNTRY_NAME_COLOUR{3, 116, 165, 255};
    // Counted in steps of the 0 to 255 scale and used by both ApplyButtonPressColorOffset
    // overloads; the floating one divides it by 255, which gives about 0.118.
    // PRIMARY_ACTION_COLOR, 70, 157, 43, becomes 40, 127, 13 when pressed. A channel below 30 ends
    // at 0, so a larger offset flattens dark colours first.
    static constexpr int COLOR_BUTTON_PRESSED_OFFSET = 30;
    // The celebration's prize lines away from the weekly hunt's stripes: white, outlined in night blue.
    static constexpr eng::Color32 WEEKLYHUNT_CELEBRATION_TEXT_COLOR{255, 255, 255, 255};
    // Goes with the plain celebration text. The versions for the striped background have names
    // ending in STRIPED_BACKGROUND and values of their own.
    static constexpr eng::Color32 WEEKLYHUNT_CELEBRATION_TEXT_SHADOW_COLOR{31, 42, 68, 255};
    // The item hunt popup's top title and its hunt-over texts; every light beam of the weekly hunt page.
    static constexpr eng::Color32 WEEKLYHUNT_COLOR_TOPTITLE{255, 253, 229, 255};
    // Equal to the violet that GlobalColorsGenerated uses for its title shadows, but written out
    // here, so it does not follow a change there.
    static constexpr eng::Color32 WEEKLYHUNT_COLOR_BOTTITLE{107, 71, 179, 255};
    // Equal to GlobalColorsGenerated::WEEKLYHUNT_CITY_NAME, also as an independent literal.
    static constexpr eng::Color32 WEEKLYHUNT_COLOR_BOTSUBTITLE{241, 0, 159, 255};
    // White at alpha 50, about 0.196, so a beam only brightens what lies behind it. Drawn without
    // its alpha it would be solid white.
    static constexpr eng::Color32 WEEKLYHUNT_STRIPE_COLOR{255, 255, 255, 50};

    // Fills the light field of the Primary row. With the selected, unavailable and base colours
    // below, it gives Primary all four shades, which only Tertiary also has.
    static constexpr eng::Color32 PRIMARY_ACTION_COLOR_LIGHT{139, 194, 62, 255};
    // A score reward whose character or board the player does not own yet.
    static constexpr eng::Color32 NEW_ACTIVITY_ITEM_TYPE_LOCKED{90, 90, 110, 255};
    // Blue, although the button's base colour is green, so selecting a Primary button changes its
    // hue. The value equals TERTIARY_ACTION_COLOR and the two base skin fills.
    static constexpr eng::Color32 PRIMARY_ACTION_COLOR_SELECTED{54, 137, 190, 255};
    // The same grey as the tertiary version and FOOTER_BIG_WAIT_COLOR. With equal channels it
    // keeps nothing of the button's own hue.
    static constexpr eng::Color32 PRIMARY_ACTION_COLOR_UNAVAILABLE{118, 118, 118, 255};
    // Used as the original field of the Primary row. FOOTER_BIG_PLAY_RESUME_COLOR looks the same
    // but has a blue of 42 instead of 43, so an exact comparison of the two fails.
    static constexpr eng::Color32 PRIMARY_ACTION_COLOR{70, 157, 43, 255};
    // Secondary has only this shade and its base colour in the table; its selected and unavailable
    // fields are absent, and orTransparent turns those into fully transparent black.
    static constexpr eng::Color32 SECONDARY_ACTION_COLOR_LIGHT{255, 199, 46, 255};
    // Pressed, it becomes 214, 46, 0: blue is already 0 and the clamp holds it there.
    // AWARDS_COLLECTIBLE_STICKER_COLOR repeats the value.
    static constexpr eng::Color32 SECONDARY_ACTION_COLOR{244, 76, 0, 255};
    // Alpha 112, about 0.44, unlike Primary's opaque light shade. Darkening for a press keeps that
    // alpha, so a pressed version is just as transparent.
    static constexpr eng::Color32 TERTIARY_ACTION_COLOR_LIGHT{183, 227, 245, 112};
    // Identical to TERTIARY_ACTION_COLOR below, so for this type the selected shade brings no
    // change of colour; a visible selection has to come from something else that is drawn.
    static constexpr eng::Color32 TERTIARY_ACTION_COLOR_SELECTED{54, 137, 190, 255};
    static constexpr eng::Color32 TERTIARY_ACTION_COLOR_UNAVAILABLE{118, 118, 118, 255};
    static constexpr eng::Color32 TERTIARY_ACTION_COLOR{54, 137, 190, 255};
    // White at alpha 60, about 0.235, which works as a highlight over the base colour. The
    // GameCenter row uses an identical one.
    static constexpr eng::Color32 FACEBOOK_COLOR_LIGHT{255, 255, 255, 60};
    // Pressed, it becomes 29, 61, 123, since each channel is above or near the offset of 30 and
    // loses the full amount.
    static constexpr eng::Color32 FACEBOOK_COLOR{59, 91, 153, 255};
    static constexpr eng::Color32 GAMECENTER_COLOR_LIGHT{255, 255, 255, 60};
    // White is also the brightest base in the table. Its light shade is white too, so the
    // highlight cannot brighten it, while pressing still shows as 225 in each channel.
    static constexpr eng::Color32 GAMECENTER_COLOR{255, 255, 255, 255};
    // An opaque grey 74 steps above the base grey of 56, so it covers what lies behind it, unlike
    // the translucent light shades of the tertiary, seasonal and social buttons.
    static constexpr eng::Color32 FOOTER_BACK_COLOR_LIGHT{130, 130, 130, 255};
    // Pressed, each channel falls from 56 to 26. There is no selected shade for this footer, which
    // the table marks with an empty field.
    static constexpr eng::Color32 FOOTER_BACK_COLOR{56, 56, 56, 255};
    static constexpr eng::Color32 FOOTER_ME_COLOR_LIGHT{118, 152, 69, 255};
    // Darker than the base colour, with green at 48 against 101, so in the footers a selected tab
    // is the darkest of its three shades.
    static constexpr eng::Color32 FOOTER_ME_COLOR_SELECTED{1, 48, 1, 255};
    // Red and blue stand at 1, so a press clamps them to 0 while green falls from 101 to 71.
    static constexpr eng::Color32 FOOTER_ME_COLOR{1, 101, 1, 255};
    static constexpr eng::Color32 FOOTER_SOCIAL_COLOR_LIGHT{138, 108, 202, 255};
    // Follows the pattern of the me footer: the selected shade 36, 18, 65 is darker than the base
    // 80, 43, 139, and the light shade 138, 108, 202 is brighter than both.
    static constexpr eng::Color32 FOOTER_SOCIAL_COLOR_SELECTED{36, 18, 65, 255};
    static constexpr eng::Color32 FOOTER_SOCIAL_COLOR{80, 43, 139, 255};
    // HOVERBOARD_CUSTOMIZATION_POPUP_BOARD_THEME_CONTAINER_COLOR repeats this value and the
    // popup's footer colour repeats FOOTER_SHOP_COLOR, so the two places match by value and not by
    // reference.
    static constexpr eng::Color32 FOOTER_SHOP_COLOR_LIGHT{99, 155, 194, 255};
    // A press applied to this shade gives 0, 19, 49: red is only 15 and reaches the clamp.
    static constexpr eng::Color32 FOOTER_SHOP_COLOR_SELECTED{15, 49, 79, 255};
    static constexpr eng::Color32 FOOTER_SHOP_COLOR{38, 110, 171, 255};
    // Alpha 112, the same as the tertiary light shade, so it tints the base colour and does not
    // replace it.
    static constexpr eng::Color32 SEASONAL_COLOR_FILL_LIGHT{148, 227, 85, 112};
    // The original field of the Seasonal row. Pressed, it becomes 61, 140, 0, with blue clamped
    // because 28 is below the offset.
    static constexpr eng::Color32 SEASONAL_COLOR_FILL_NORMAL{91, 170, 28, 255};
    // Serves as the light field of the SocialGrey row. Despite its name it is opaque, so drawn on
    // top at full strength it hides the base grey.
    static constexpr eng::Color32 SOCIAL_GRAY_OVERLAY{160, 160, 160, 255};
    // Not a neutral grey: red is 119 while green and blue are 118, which also keeps it distinct
    // from the unavailable grey.
    static constexpr eng::Color32 SOCIAL_GREY{119, 118, 118, 255};
    // Pressed, this shade becomes 225, 51, 51, while the base colour below becomes 138, 0, 0
    // because its green and blue of 3 are clamped.
    static constexpr eng::Color32 EXIT_COLOR_LIGHT{255, 81, 81, 255};
    static constexpr eng::Color32 EXIT_COLOR{168, 3, 3, 255};
    static constexpr eng::Color32 COLOR_WHITE{255, 255, 255, 255};
    // A fixed middle grey, independent of the computed press shade: white darkened by
    // COLOR_BUTTON_PRESSED_OFFSET gives 225 per channel and not 128.
    static constexpr eng::Color32 COLOR_PRESSED{128, 128, 128, 255};
    // One step of blue below PRIMARY_ACTION_COLOR, so it has to be edited on its own when the
    // primary green changes.
    static constexpr eng::Color32 FOOTER_BIG_PLAY_RESUME_COLOR{70, 157, 42, 255};
    static constexpr eng::Color32 FOOTER_BIG_WAIT_COLOR{118, 118, 118, 255};
    // Black at alpha 128, about 0.502, which dims what lies behind by half. The score booster's
    // inactive background is identical, so the two buttons differ only once active.
    static constexpr eng::Color32 INACTIVE_HEADSTART_BUTTON_BACKGROUND_COLOR{0, 0, 0, 128};
    static constexpr eng::Color32 INACTIVE_SCOREBOOSTER_BUTTON_BACKGROUND_COLOR{0, 0, 0, 128};
    // Alpha 229, about 0.898. Going from inactive to active therefore changes the opacity as well
    // as the colour, and a blend between the two has to include alpha.
    static constexpr eng::Color32 ACTIVE_HEADSTART_BUTTON_BACKGROUND_COLOR{253, 225, 15, 229};
    static constexpr eng::Color32 ACTIVE_SCOREBOOSTER_BUTTON_BACKGROUND_COLOR{0, 132, 255, 229};
    // White with alpha 0: invisible, yet its colour channels match FINAL_GEAR_GLOW_COLOR. A fade
    // between the two moves only alpha, from 0 to 255, and stays white all the way; starting from
    // transparent black would pass through grey.
    static constexpr eng::Color32 INITIAL_GEAR_GLOW_COLOR{255, 255, 255, 0};
    static constexpr eng::Color32 ACTIVE_HEADSTART_GEAR_BACKGROUND_COLOR{254, 235, 0, 255};
    // Dark red figures on the yellow 254, 235, 0 of the gear. The inactive pair is the reverse,
    // white figures on a dark background, so count and background have to change together.
    static constexpr eng::Color32 ACTIVE_HEADSTART_GEAR_COUNT_COLOR{153, 21, 7, 255};
    // The score booster's gear pairs this light blue with the dark count colour 26, 62, 162, in
    // the same light and dark arrangement as the head start.
    static constexpr eng::Color32 ACTIVE_SCOREBOOSTER_GEAR_BACKGROUND_COLOR{96, 214, 255, 255};
    static constexpr eng::Color32 ACTIVE_SCOREBOOSTER_GEAR_COUNT_COLOR{26, 62, 162, 255};
    // Alpha 102 is exactly 0.4 of 255, a lighter dimming than the 128 of the inactive button
    // backgrounds.
    static constexpr eng::Color32 INACTIVE_GEAR_BACKGROUND_COLOR{0, 0, 0, 102};
    static constexpr eng::Color32 INACTIVE_GEAR_COUNT_COLOR{255, 255, 255, 255};
    // Start of the button's glow, invisible but white for the same reason as the gear's. Its end
    // value further down stops at alpha 160.
    static constexpr eng::Color32 INITIAL_HEADSTART_BUTTON_GLOW_COLOR{255, 255, 255, 0};
    static constexpr eng::Color32 FINAL_GEAR_GLOW_COLOR{255, 255, 255, 255};
    // Alpha 160, about 0.627, so the button's glow ends weaker than the gear's, which reaches full
    // opacity.
    static constexpr eng::Color32 FINAL_HEADSTART_BUTTON_GLOW_COLOR{255, 255, 255, 160};
    // From here to the sticker label, ten names also exist in GlobalColorsGenerated with different
    // values; this title is 255, 250, 169 here and 255, 253, 229 there. Code inside this class
    // that leaves out the qualifier gets the values below.
    static constexpr eng::Color32 DISCOUNT_BUTTON_TITLE_COLOR{255, 250, 169, 255};
    static constexpr eng::Color32 DISCOUNT_BUTTON_TITLE_COLOR_SHADOW{215, 61, 0, 255};
    // The inactive description has its own orange here, while the active one further down is
    // copied from the generated palette's violet. An edit to this line does not affect the active
    // state.
    static constexpr eng::Color32 DISCOUNT_BUTTON_DESCRIPTION1_INACTIVE_COLOR{226, 91, 28, 255};
    static constexpr eng::Color32 DISCOUNT_BUTTON_DESCRIPTION1_INACTIVE_SHADOW_COLOR{250, 200, 103, 255};
    // White on the dark shadow 54, 73, 139. The generated version uses the pale blue 204, 242, 255
    // on 0, 144, 217, so text and shadow should be taken from the same class.
    static constexpr eng::Color32 DISCOUNT_BUTTON_PRICE_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 DISCOUNT_BUTTON_PRICE_SHADOW_COLOR{54, 73, 139, 255};
    static constexpr eng::Color32 DISCOUNT_BUTTON_LIMITED_TIME_COLOR{254, 203, 85, 255};
    static constexpr eng::Color32 DISCOUNT_BUTTON_LIMITED_TIME_SHADOW_COLOR{59, 61, 116, 255};
    // Goes with the label colour on the next line, 255, 213, 4. The generated palette's sticker is
    // green with a cream label, so mixing the two classes mixes two designs.
    static constexpr eng::Color32 DISCOUNT_STICKER_COLOR{223, 60, 0, 255};
    static constexpr eng::Color32 DISCOUNT_STICKER_LABEL_COLOR{255, 213, 4, 255};
    // The award stickers: an award to collect, a new award.
    static constexpr eng::Color32 AWARDS_COLLECTIBLE_STICKER_COLOR{244, 76, 0, 255};
    // The same green as GlobalColorsGenerated::DISCOUNT_STICKER_COLOR, held here as a literal that
    // does not follow it.
    static constexpr eng::Color32 AWARDS_NEW_STICKER_COLOR{2, 219, 165, 255};
    // The gift sticker of menu badges and of the shop button during a jackpot.
    static constexpr eng::Color32 GIFT_COLOR{237, 28, 36, 255};
    // Equal to the generated palette's sticker label colour, so gift and generated discount
    // stickers carry the same cream lettering.
    static constexpr eng::Color32 GIFT_LABEL_COLOR{255, 253, 229, 255};
    // The board customisation popup's panels: the plain board's panel, the arrows and footers; the theme
    // panels; the light rays behind them.
    static constexpr eng::Color32 HOVERBOARD_CUSTOMIZATION_POPUP_BOARD_THEME_FOOTER_COLOR{38, 110, 171, 255};
    // Matches FOOTER_SHOP_COLOR_LIGHT, while the footer colour above matches FOOTER_SHOP_COLOR, so
    // the panel repeats the shop tab's light and base pair.
    static constexpr eng::Color32 HOVERBOARD_CUSTOMIZATION_POPUP_BOARD_THEME_CONTAINER_COLOR{99, 155, 194,
                                                                                             255};
    // Alpha 160, about 0.627, so the panel behind shows through. It is the only one of these three
    // popup colours that is not opaque.
    static constexpr eng::Color32 HOVERBOARD_CUSTOMIZATION_POPUP_BOARD_THEME_CONTAINER_COLOR_LIGHT{204, 242,
                                                                                                   255, 160};
    // The coins version of the video texts has black shadows given as literals, while the keys
    // version below takes title, description and both shadows from the generated palette.
    static constexpr eng::Color32 WATCH_VIDEO_FOR_COINS_TITLE_SHADOW_COINS{0, 0, 0, 255};
    static constexpr eng::Color32 WATCH_VIDEO_FOR_COINS_DESCRIPTION_SHADOW_COINS{0, 0, 0, 255};
    static constexpr eng::Color32 WATCH_VIDEO_FOR_COINS_DESCRIPTION_COINS{255, 255, 255, 255};
    // Opaque white; the name for the unselected state is declared much further down, among the
    // entries that share this white.
    static constexpr eng::Color32 EXPIRE_TIME_COUNTER_TRY_SELECTED{255, 255, 255, 255};
    static constexpr eng::Color32 FAMILY_MODE_DESCRIPTION_BUTTON_ICON{255, 255, 255, 255};
    // Copies of the generated palette's discount colours.
    static constexpr eng::Color32 DISCOUNT_BUTTON_DESCRIPTION2_COLOR =
        GlobalColorsGenerated::DISCOUNT_BUTTON_TITLE_COLOR;
    // The qualifier is essential: this class has its own DISCOUNT_BUTTON_TITLE_COLOR, and without
    // GlobalColorsGenerated:: the lookup would find that one, 255, 250, 169, where 255, 253, 229
    // is copied now.
    static constexpr eng::Color32 DISCOUNT_BUTTON_LINE_THROUGH_COLOR =
        GlobalColorsGenerated::DISCOUNT_BUTTON_TITLE_COLOR;
    // A compile-time copy, not a reference, but since it names its source it follows an edit of
    // the generated title colour at the next build.
    static constexpr eng::Color32 WATCH_VIDEO_FOR_COINS_TITLE_KEYS =
        GlobalColorsGenerated::DISCOUNT_BUTTON_TITLE_COLOR;
    // The shadow for the copied second description line. It resolves to 107, 71, 179, while this
    // class's own title shadow is 215, 61, 0.
    static constexpr eng::Color32 DISCOUNT_BUTTON_DESCRIPTION2_SHADOW_COLOR =
        GlobalColorsGenerated::DISCOUNT_BUTTON_TITLE_COLOR_SHADOW;
    static constexpr eng::Color32 DISCOUNT_BUTTON_LINE_THROUGH_SHADOW_COLOR =
        GlobalColorsGenerated::DISCOUNT_BUTTON_TITLE_COLOR_SHADOW;
    static constexpr eng::Color32 WATCH_VIDEO_FOR_COINS_TITLE_SHADOW_KEYS =
        GlobalColorsGenerated::DISCOUNT_BUTTON_TITLE_COLOR_SHADOW;
    // Takes the generated inactive colour for the active state, so active gives 107, 71, 179 and
    // this class's own inactive constant gives 226, 91, 28. Despite the similar names the two are
    // unrelated in value.
    static constexpr eng::Color32 DISCOUNT_BUTTON_DESCRIPTION1_ACTIVE_COLOR =
        GlobalColorsGenerated::DISCOUNT_BUTTON_DESCRIPTION1_INACTIVE_COLOR;
    static constexpr eng::Color32 WATCH_VIDEO_FOR_COINS_DESCRIPTION_KEYS =
        GlobalColorsGenerated::DISCOUNT_BUTTON_DESCRIPTION1_INACTIVE_COLOR;
    // Resolves to 187, 153, 255, lighter than the active text it lies under, the same arrangement
    // as in the generated palette.
    static constexpr eng::Color32 DISCOUNT_BUTTON_DESCRIPTION1_ACTIVE_SHADOW_COLOR =
        GlobalColorsGenerated::DISCOUNT_BUTTON_DESCRIPTION1_INACTIVE_SHADOW_COLOR;
    // The last of the copies. They all need GlobalColorsGenerated to be defined earlier in this
    // header, because a constexpr initialiser must have its value when it is compiled.
    static constexpr eng::Color32 WATCH_VIDEO_FOR_COINS_DESCRIPTION_SHADOW_KEYS =
        GlobalColorsGenerated::DISCOUNT_BUTTON_DESCRIPTION1_INACTIVE_SHADOW_COLOR;

    // The in-run HUD: the multiplier's plus-multiplier flash and the coin label under double coins.
    static constexpr eng::Color32 MULTIPLIER_DARK_PURPLE{142, 31, 186, 255};
    // COINS_LIGHT_PURPLE repeats this value and COINS_DARK_PURPLE the dark one, so keeping the
    // multiplier and the coin label alike means editing both pairs.
    static constexpr eng::Color32 MULTIPLIER_LIGHT_PURPLE{208, 166, 255, 255};
    // The coin label's plain colour, so code that tints the label with the purples below can put
    // it back to this value.
    static constexpr eng::Color32 COINS_ORIGINAL_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 COINS_LIGHT_PURPLE{208, 166, 255, 255};
    static constexpr eng::Color32 COINS_DARK_PURPLE{142, 31, 186, 255};

    // Returns a reference to a table that lives until the program ends, so keeping the reference
    // is fine. The table has 15 rows for 18 button types; code that searches it directly has to
    // handle the three missing ones, which GetButtonColorScheme does for its callers.
    static const std::map<ButtonType, ButtonColorScheme>& buttonColorData();
    // A copy of the type's scheme; a type without one logs and answers the all-absent Custom scheme.
    static ButtonColorScheme GetButtonColorScheme(ButtonType buttonType, const eng::Node* gameObject);
    // Red, green and blue lowered by 30 of 255 (clamped at 0), alpha kept; as a floating colour.
    static eng::Color ApplyButtonPressColorOffset(eng::Color32 col);
    // The floating form: minus 30/255 per channel, clamped to 0..1.
    static eng::Color ApplyButtonPressColorOffset(eng::Color col);
    // The rest of the palette: named for the screens that colour by these names, white until a screen
    // gives one its own value.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_BASE_SKIN_FILL{54, 137, 190, 255};
    // A dark blue icon for the fill 54, 137, 190 above. The board's base skin further down repeats
    // both values, so the plain outfit and the plain board look alike only while both pairs are
    // edited together.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_BASE_SKIN_ICON{14, 54, 80, 255};
    // The names follow a fixed pattern: prefix, stem, then _SKIN_FILL or _SKIN_ICON. Here the stem
    // is NIMBLE_ARMY. White is a real value and not a marker for absence, so reading it gives an
    // opaque colour. A renamed constant no longer matches a catalogue entry that spells the old
    // name.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_NIMBLE_ARMY_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_NIMBLE_ARMY_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_NIMBLE_COOL_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_NIMBLE_COOL_SKIN_ICON{255, 255, 255, 255};
    // A stem comes with two constants, a fill and an icon. A new outfit needs both, because its
    // button asks for the two separately by name.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ZEVE_KID_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ZEVE_KID_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ZEVE_DARK_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ZEVE_DARK_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_STAMPBOT_RED_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_STAMPBOT_RED_SKIN_ICON{255, 255, 255, 255};
    // Digits are part of the stem and are compared like letters, so a near match such as a
    // lower-case spelling is a different name.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_STAMPBOT_R2D2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_STAMPBOT_R2D2_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_SPIKE_DARK_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_SPIKE_DARK_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_SPIKE_STAR_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_SPIKE_STAR_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_FRESH_BASKET_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_FRESH_BASKET_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_FRESH_SMOOTH_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_FRESH_SMOOTH_SKIN_ICON{255, 255, 255, 255};
    // From here on most stems end in THEME1 or THEME2. The number belongs to the stem, so the full
    // name for this one is CHARACTERS_CUSTOMIZATION_LUCY_THEME1_SKIN_FILL.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_LUCY_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_LUCY_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_LUCY_THEME2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_LUCY_THEME2_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_FRANK_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_FRANK_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_FRANK_THEME2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_FRANK_THEME2_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_KING_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_KING_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_KING_THEME2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_KING_THEME2_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_TOUSLE_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_TOUSLE_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_TOUSLE_THEME2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_TOUSLE_THEME2_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ZOVUZ_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ZOVUZ_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ZOVUZ_THEME2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ZOVUZ_THEME2_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_NICK_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_NICK_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_NICK_THEME2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_NICK_THEME2_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MINA_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MINA_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MINA_THEME2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MINA_THEME2_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ZUDID_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ZUDID_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ZUDID_THEME2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ZUDID_THEME2_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_TONY_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_TONY_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_TONY_THEME2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_TONY_THEME2_SKIN_ICON{255, 255, 255, 255};
    // This stem and the next exist only with THEME1. Code cannot assume a THEME2 for each
    // character; naming one that is not declared fails to compile.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ROSA_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ROSA_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ROBERTO_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ROBERTO_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ZOZ_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ZOZ_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ZOZ_THEME2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ZOZ_THEME2_SKIN_ICON{255, 255, 255, 255};
    // The digit after the first word is part of the stem, separate from the theme number that
    // follows it.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_VANCOUVER1_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_VANCOUVER1_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_VURADIZ_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_VURADIZ_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_VURADIZ_THEME2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_VURADIZ_THEME2_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_SAOPAULO_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_SAOPAULO_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_LOSANGELES_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_LOSANGELES_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_LOSANGELES_THEME2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_LOSANGELES_THEME2_SKIN_ICON{255, 255, 255, 255};
    // A stem without a theme number. A name built by always adding THEME1 would miss this pair.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_SUN_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_SUN_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_CAIRO_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_CAIRO_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_CAIRO_THEME2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_CAIRO_THEME2_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MIYOKO_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MIYOKO_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MIYOKO_THEME2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MIYOKO_THEME2_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_NINJA_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_NINJA_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_NINJA_THEME2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_NINJA_THEME2_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_COCO_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_COCO_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_COCO_THEME2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_COCO_THEME2_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_NEW_ORLEANS_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_NEW_ORLEANS_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_NEW_ORLEANS_THEME2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_NEW_ORLEANS_THEME2_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_BANGKOK_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_BANGKOK_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_BANGKOK_THEME2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_BANGKOK_THEME2_SKIN_ICON{255, 255, 255, 255};
    // The 02 character stands here while the 01 character of the same place is declared near the
    // end of the outfits. The order of declaration has no effect, because each constant is reached
    // by its name.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_LONDON_CHARACTER_02_THEME1_SKIN_FILL{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_LONDON_CHARACTER_02_THEME1_SKIN_ICON{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_LONDON_CHARACTER_02_THEME2_SKIN_FILL{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_LONDON_CHARACTER_02_THEME2_SKIN_ICON{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_LAS_VEGAS_CHARACTER_01_THEME1_SKIN_FILL{255, 255,
                                                                                                   255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_LAS_VEGAS_CHARACTER_01_THEME1_SKIN_ICON{255, 255,
                                                                                                   255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_LAS_VEGAS_CHARACTER_01_THEME2_SKIN_FILL{255, 255,
                                                                                                   255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_LAS_VEGAS_CHARACTER_01_THEME2_SKIN_ICON{255, 255,
                                                                                                   255, 255};
    // In the CHARACTER stems two numbers follow each other, first the character's and then the
    // theme's. Both keep their place in the name: CHARACTER_01_THEME2 is this character's second
    // theme and not a second character.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_HAWAII_CHARACTER_01_THEME1_SKIN_FILL{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_HAWAII_CHARACTER_01_THEME1_SKIN_ICON{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_HAWAII_CHARACTER_01_THEME2_SKIN_FILL{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_HAWAII_CHARACTER_01_THEME2_SKIN_ICON{255, 255, 255,
                                                                                                255};
    // Has THEME1 alone, while the stems just before and after it have two themes.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MUMBAI_CHARACTER_01_THEME1_SKIN_FILL{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MUMBAI_CHARACTER_01_THEME1_SKIN_ICON{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ARABIA_CHARACTER_01_THEME1_SKIN_FILL{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ARABIA_CHARACTER_01_THEME1_SKIN_ICON{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ARABIA_CHARACTER_01_THEME2_SKIN_FILL{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ARABIA_CHARACTER_01_THEME2_SKIN_ICON{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_VENICE_CHARACTER_01_THEME1_SKIN_FILL{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_VENICE_CHARACTER_01_THEME1_SKIN_ICON{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_VENICE_CHARACTER_01_THEME2_SKIN_FILL{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_VENICE_CHARACTER_01_THEME2_SKIN_ICON{255, 255, 255,
                                                                                                255};
    // This stem and the KIM one leave out the CHARACTER part that their neighbours carry, so the
    // pattern cannot be derived from the entries around them.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_CARMEN_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_CARMEN_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_CARMEN_THEME2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_CARMEN_THEME2_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_KIM_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_KIM_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_KIM_THEME2_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_KIM_THEME2_SKIN_ICON{255, 255, 255, 255};
    // Only THEME1 is declared for this stem and for the KENYA one after it.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_GREECE_CHARACTER_01_THEME1_SKIN_FILL{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_GREECE_CHARACTER_01_THEME1_SKIN_ICON{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_KENYA_CHARACTER_01_THEME1_SKIN_FILL{255, 255, 255,
                                                                                               255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_KENYA_CHARACTER_01_THEME1_SKIN_ICON{255, 255, 255,
                                                                                               255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_TRANSYLVANIA_CHARACTER_01_THEME1_SKIN_FILL{
        255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_TRANSYLVANIA_CHARACTER_01_THEME1_SKIN_ICON{
        255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_TRANSYLVANIA_CHARACTER_01_THEME2_SKIN_FILL{
        255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_TRANSYLVANIA_CHARACTER_01_THEME2_SKIN_ICON{
        255, 255, 255, 255};
    // SANFRANCISCO is written as one word here, and the board entry further down does the same,
    // whereas LAS_VEGAS keeps its underscore. The spelling has to be copied exactly as it stands.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_SANFRANCISCO_CHARACTER_01_THEME1_SKIN_FILL{
        255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_SANFRANCISCO_CHARACTER_01_THEME1_SKIN_ICON{
        255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_SANFRANCISCO_CHARACTER_01_THEME2_SKIN_FILL{
        255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_SANFRANCISCO_CHARACTER_01_THEME2_SKIN_ICON{
        255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_PRAGUE_CHARACTER_01_THEME1_SKIN_FILL{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_PRAGUE_CHARACTER_01_THEME1_SKIN_ICON{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MADAGASCAR_CHARACTER_01_THEME1_SKIN_FILL{255, 255,
                                                                                                    255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MADAGASCAR_CHARACTER_01_THEME1_SKIN_ICON{255, 255,
                                                                                                    255, 255};
    // Two themes, so four constants. A change meant for the whole character has to cover all of
    // them, because no constant here is derived from another.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_PERU_CHARACTER_01_THEME1_SKIN_FILL{255, 255, 255,
                                                                                              255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_PERU_CHARACTER_01_THEME1_SKIN_ICON{255, 255, 255,
                                                                                              255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_PERU_CHARACTER_01_THEME2_SKIN_FILL{255, 255, 255,
                                                                                              255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_PERU_CHARACTER_01_THEME2_SKIN_ICON{255, 255, 255,
                                                                                              255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_SINGAPORE_CHARACTER_01_THEME1_SKIN_FILL{255, 255,
                                                                                                   255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_SINGAPORE_CHARACTER_01_THEME1_SKIN_ICON{255, 255,
                                                                                                   255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_SINGAPORE_CHARACTER_01_THEME2_SKIN_FILL{255, 255,
                                                                                                   255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_SINGAPORE_CHARACTER_01_THEME2_SKIN_ICON{255, 255,
                                                                                                   255, 255};
    // One theme only, between two stems that have two each.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ICELAND_CHARACTER_01_THEME1_SKIN_FILL{255, 255,
                                                                                                 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ICELAND_CHARACTER_01_THEME1_SKIN_ICON{255, 255,
                                                                                                 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_HAVANA_CHARACTER_01_THEME1_SKIN_FILL{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_HAVANA_CHARACTER_01_THEME1_SKIN_ICON{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_HAVANA_CHARACTER_01_THEME2_SKIN_FILL{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_HAVANA_CHARACTER_01_THEME2_SKIN_ICON{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_WASHINGTON_CHARACTER_01_THEME1_SKIN_FILL{255, 255,
                                                                                                    255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_WASHINGTON_CHARACTER_01_THEME1_SKIN_ICON{255, 255,
                                                                                                    255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_WASHINGTON_CHARACTER_01_THEME2_SKIN_FILL{255, 255,
                                                                                                    255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_WASHINGTON_CHARACTER_01_THEME2_SKIN_ICON{255, 255,
                                                                                                    255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_HOLIDAY_CHARACTER_2016_THEME1_SKIN_FILL{255, 255,
                                                                                                   255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_HOLIDAY_CHARACTER_2016_THEME1_SKIN_ICON{255, 255,
                                                                                                   255, 255};
    // Has CHARACTER without a number after it, unlike most CHARACTER stems in this list.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ELFNIMBLE_CHARACTER_THEME1_SKIN_FILL{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ELFNIMBLE_CHARACTER_THEME1_SKIN_ICON{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_AMSTERDAM_CHARACTER_01_THEME1_SKIN_FILL{255, 255,
                                                                                                   255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_AMSTERDAM_CHARACTER_01_THEME1_SKIN_ICON{255, 255,
                                                                                                   255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MONACO_CHARACTER_01_THEME1_SKIN_FILL{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MONACO_CHARACTER_01_THEME1_SKIN_ICON{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MONACO_CHARACTER_01_THEME2_SKIN_FILL{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MONACO_CHARACTER_01_THEME2_SKIN_ICON{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_COPENHAGEN_CHARACTER_01_THEME1_SKIN_FILL{255, 255,
                                                                                                    255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_COPENHAGEN_CHARACTER_01_THEME1_SKIN_ICON{255, 255,
                                                                                                    255, 255};
    // The last outfit stem with a second theme; those after it down to the board entries have
    // THEME1 only.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MARRAKESH_CHARACTER_01_THEME1_SKIN_FILL{255, 255,
                                                                                                   255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MARRAKESH_CHARACTER_01_THEME1_SKIN_ICON{255, 255,
                                                                                                   255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MARRAKESH_CHARACTER_01_THEME2_SKIN_FILL{255, 255,
                                                                                                   255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MARRAKESH_CHARACTER_01_THEME2_SKIN_ICON{255, 255,
                                                                                                   255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_SHANGHAI_CHARACTER_01_THEME1_SKIN_FILL{255, 255,
                                                                                                  255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_SHANGHAI_CHARACTER_01_THEME1_SKIN_ICON{255, 255,
                                                                                                  255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_BARCELONA_CHARACTER_01_THEME1_SKIN_FILL{255, 255,
                                                                                                   255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_BARCELONA_CHARACTER_01_THEME1_SKIN_ICON{255, 255,
                                                                                                   255, 255};
    // The number is 02 although the palette holds no 01 for this stem, so the numbers cannot be
    // used to count entries or loop over them.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MEXICO_CHARACTER_02_THEME1_SKIN_FILL{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_MEXICO_CHARACTER_02_THEME1_SKIN_ICON{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ST_PETERSBURG_CHARACTER_01_THEME1_SKIN_FILL{
        255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_ST_PETERSBURG_CHARACTER_01_THEME1_SKIN_ICON{
        255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_CHICAGO_CHARACTER_01_THEME1_SKIN_FILL{255, 255,
                                                                                                 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_CHICAGO_CHARACTER_01_THEME1_SKIN_ICON{255, 255,
                                                                                                 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_GUANGZHOU_CHARACTER_01_THEME1_SKIN_FILL{255, 255,
                                                                                                   255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_GUANGZHOU_CHARACTER_01_THEME1_SKIN_ICON{255, 255,
                                                                                                   255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_GUILIN_CHARACTER_01_THEME1_SKIN_FILL{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_GUILIN_CHARACTER_01_THEME1_SKIN_ICON{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_BUENOSAIRES_CHARACTER_01_THEME1_SKIN_FILL{
        255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_BUENOSAIRES_CHARACTER_01_THEME1_SKIN_ICON{
        255, 255, 255, 255};
    // Begins with the same word as the VENICE_CHARACTER_01 stem above. The two are different
    // outfits, so a search by the beginning of a name would confuse them; compare whole names.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_VENICE_BEACH_CHARACTER_01_THEME1_SKIN_FILL{
        255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_VENICE_BEACH_CHARACTER_01_THEME1_SKIN_ICON{
        255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_SANYA_CHARACTER_01_THEME1_SKIN_FILL{255, 255, 255,
                                                                                               255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_SANYA_CHARACTER_01_THEME1_SKIN_ICON{255, 255, 255,
                                                                                               255};
    // The shortest form, a stem with a theme number but no CHARACTER part.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_AYI_THEME1_SKIN_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_AYI_THEME1_SKIN_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_HONGKONG_CHARACTER_01_THEME1_SKIN_FILL{255, 255,
                                                                                                  255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_HONGKONG_CHARACTER_01_THEME1_SKIN_ICON{255, 255,
                                                                                                  255, 255};
    // The 01 partner of the LONDON_CHARACTER_02 entries far above. It has a single theme while 02
    // has two.
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_LONDON_CHARACTER_01_THEME1_SKIN_FILL{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_LONDON_CHARACTER_01_THEME1_SKIN_ICON{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_HARBIN_CHARACTER_01_THEME1_SKIN_FILL{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_HARBIN_CHARACTER_01_THEME1_SKIN_ICON{255, 255, 255,
                                                                                                255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_XIAN_CHARACTER_01_THEME1_SKIN_FILL{255, 255, 255,
                                                                                              255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_XIAN_CHARACTER_01_THEME1_SKIN_ICON{255, 255, 255,
                                                                                              255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_CHENGDU_CHARACTER_01_THEME1_SKIN_FILL{255, 255,
                                                                                                 255, 255};
    static constexpr eng::Color32 CHARACTERS_CUSTOMIZATION_CHENGDU_CHARACTER_01_THEME1_SKIN_ICON{255, 255,
                                                                                                 255, 255};
    // Board names differ in shape from the outfit names: the prefix is HOVERBOARD_THEME_, and
    // _FILL or _ICON follows the stem directly with no _SKIN part. The stem here is
    // LIONBOARD_FIREWORK.
    static constexpr eng::Color32 HOVERBOARD_THEME_LIONBOARD_FIREWORK_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_LIONBOARD_FIREWORK_ICON{255, 255, 255, 255};
    // The stem joins the board and the theme, so one board appears under several stems, here
    // HERO_SUPER_JUMP and then HERO_TELEPORT, each with its own fill and icon.
    static constexpr eng::Color32 HOVERBOARD_THEME_HERO_SUPER_JUMP_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_HERO_SUPER_JUMP_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_HERO_TELEPORT_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_HERO_TELEPORT_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_STARBOARD_TRAIL_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_STARBOARD_TRAIL_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_STARBOARD_DOUBLE_JUMP_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_STARBOARD_DOUBLE_JUMP_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_GREAT_WHITE_SPEEDUP_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_GREAT_WHITE_SPEEDUP_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_GREAT_WHITE_GLIDER_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_GREAT_WHITE_GLIDER_ICON{255, 255, 255, 255};
    // SURF_BOARD has an underscore inside the board's part, so splitting a stem at its first
    // underscore does not separate board from theme.
    static constexpr eng::Color32 HOVERBOARD_THEME_SURF_BOARD_LOWRIDER_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_SURF_BOARD_LOWRIDER_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_SURF_BOARD_GLIDER_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_SURF_BOARD_GLIDER_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_MONSTER_SPEEDUP_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_MONSTER_SPEEDUP_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_MONSTER_JUMPER_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_MONSTER_JUMPER_ICON{255, 255, 255, 255};
    // The same theme part, DOUBLE_JUMP, also occurs with other boards. The constants are separate
    // for each board, so recolouring one board's theme leaves the others as they are.
    static constexpr eng::Color32 HOVERBOARD_THEME_FREESTYLER_DOUBLE_JUMP_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_FREESTYLER_DOUBLE_JUMP_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_FREESTYLER_SUPER_JUMP_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_FREESTYLER_SUPER_JUMP_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_MIAMI_PINK_TRAIL_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_MIAMI_PINK_TRAIL_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_MIAMI_SMOOTHDRIFT_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_MIAMI_SMOOTHDRIFT_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_SKULLFIRE_DOUBLE_JUMP_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_SKULLFIRE_DOUBLE_JUMP_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_SKULLFIRE_SPEEDUP_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_SKULLFIRE_SPEEDUP_ICON{255, 255, 255, 255};
    // ZAPSIDEWAYS is one word, as it is in the MUMBAIBOARD02 entries, whereas SUPER_JUMP is split
    // in two.
    static constexpr eng::Color32 HOVERBOARD_THEME_ROME_ZAPSIDEWAYS_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_ROME_ZAPSIDEWAYS_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_ROME_SPEEDUP_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_ROME_SPEEDUP_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_LUMBERJACK_DOUBLE_JUMP_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_LUMBERJACK_DOUBLE_JUMP_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_LUMBERJACK_LOWRIDER_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_LUMBERJACK_LOWRIDER_ICON{255, 255, 255, 255};
    // The board numbers are joined to the board's word, LONDONBOARD01, unlike the outfit stems,
    // which separate theirs as CHARACTER_01.
    static constexpr eng::Color32 HOVERBOARD_THEME_LONDONBOARD01_TRAIL_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_LONDONBOARD01_TRAIL_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_LONDONBOARD01_SUPER_JUMP_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_LONDONBOARD01_SUPER_JUMP_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_CHICK_TRAIL_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_CHICK_TRAIL_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_CHICK_SPEEDUP_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_CHICK_SPEEDUP_ICON{255, 255, 255, 255};
    // Only one theme is declared for this board, and the next three boards likewise have just one
    // each.
    static constexpr eng::Color32 HOVERBOARD_THEME_VENICEBOARD02_GLIDER_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_VENICEBOARD02_GLIDER_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_SANFRANCISCOBOARD01_TRAIL_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_SANFRANCISCOBOARD01_TRAIL_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_BANGKOKBOARD01_TRAIL_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_BANGKOKBOARD01_TRAIL_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_ARABIABOARD01_TRAIL_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_ARABIABOARD01_TRAIL_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_CAIROBOARD02_SPEEDUP_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_CAIROBOARD02_SPEEDUP_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_CAIROBOARD02_GLIDER_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_CAIROBOARD02_GLIDER_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_MUMBAIBOARD02_SPEEDUP_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_MUMBAIBOARD02_SPEEDUP_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_MUMBAIBOARD02_ZAPSIDEWAYS_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_MUMBAIBOARD02_ZAPSIDEWAYS_ICON{255, 255, 255, 255};
    // Here the board number stands apart, BOARD_01, and the theme part has two words. Both differ
    // from the numbered boards just above.
    static constexpr eng::Color32 HOVERBOARD_THEME_STARTER_PACK_BOARD_01_MUSIC_TRAIL_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_STARTER_PACK_BOARD_01_MUSIC_TRAIL_ICON{255, 255, 255, 255};
    // GLIDE, not the GLIDER that other boards use, so a theme name taken over from another board
    // does not fit this one.
    static constexpr eng::Color32 HOVERBOARD_THEME_HONGKONG_GLIDE_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_HONGKONG_GLIDE_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_MARRAKESHBOARD02_GLIDER_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_MARRAKESHBOARD02_GLIDER_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_MARRAKESHBOARD02_SUPER_JUMP_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_MARRAKESHBOARD02_SUPER_JUMP_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_JINLIBOARD_TRAIL_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_JINLIBOARD_TRAIL_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_RIOBOARD03_SPARK_TRAIL_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_RIOBOARD03_SPARK_TRAIL_ICON{255, 255, 255, 255};
    // SUPER_SPEED_UP is written in three parts, while other boards have SPEEDUP as one word. The
    // two spellings are different names.
    static constexpr eng::Color32 HOVERBOARD_THEME_RIOBOARD03_SUPER_SPEED_UP_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_RIOBOARD03_SUPER_SPEED_UP_ICON{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_SHANBOARD01_GUIHUA_FILL{255, 255, 255, 255};
    static constexpr eng::Color32 HOVERBOARD_THEME_SHANBOARD01_GUIHUA_ICON{255, 255, 255, 255};
    // Starts the first of three sets of sixteen constants, for SPECIAL_DISCOUNT_WINTER_HOLIDAY,
    // SPECIAL_DISCOUNT_NEW_YEAR and BF_DISCOUNT. Each repeats the parts of the plain DISCOUNT_
    // set: title, both states of the first description, price, limited time, second description,
    // line-through and sticker, with their shadows and the sticker's label.
    static constexpr eng::Color32 SPECIAL_DISCOUNT_WINTER_HOLIDAY_BUTTON_TITLE_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_WINTER_HOLIDAY_BUTTON_TITLE_COLOR_SHADOW{255, 255, 255,
                                                                                            255};
    // In this set the active and inactive descriptions are independent literals. In the plain set
    // the active pair is copied from the generated palette, so an edit there does not reach this
    // one.
    static constexpr eng::Color32 SPECIAL_DISCOUNT_WINTER_HOLIDAY_BUTTON_DESCRIPTION1_ACTIVE_COLOR{255, 255,
                                                                                                   255, 255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_WINTER_HOLIDAY_BUTTON_DESCRIPTION1_ACTIVE_SHADOW_COLOR{
        255, 255, 255, 255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_WINTER_HOLIDAY_BUTTON_DESCRIPTION1_INACTIVE_COLOR{
        255, 255, 255, 255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_WINTER_HOLIDAY_BUTTON_DESCRIPTION1_INACTIVE_SHADOW_COLOR{
        255, 255, 255, 255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_WINTER_HOLIDAY_BUTTON_PRICE_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_WINTER_HOLIDAY_BUTTON_PRICE_SHADOW_COLOR{255, 255, 255,
                                                                                            255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_WINTER_HOLIDAY_BUTTON_LIMITED_TIME_COLOR{255, 255, 255,
                                                                                            255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_WINTER_HOLIDAY_BUTTON_LIMITED_TIME_SHADOW_COLOR{255, 255,
                                                                                                   255, 255};
    // A literal as well, where the plain set's second description copies the generated title
    // colour. To have this set follow its own title, both have to be edited.
    static constexpr eng::Color32 SPECIAL_DISCOUNT_WINTER_HOLIDAY_BUTTON_DESCRIPTION2_COLOR{255, 255, 255,
                                                                                            255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_WINTER_HOLIDAY_BUTTON_DESCRIPTION2_SHADOW_COLOR{255, 255,
                                                                                                   255, 255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_WINTER_HOLIDAY_BUTTON_LINE_THROUGH_COLOR{255, 255, 255,
                                                                                            255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_WINTER_HOLIDAY_BUTTON_LINE_THROUGH_SHADOW_COLOR{255, 255,
                                                                                                   255, 255};
    // The sticker and its label are two constants. While both are white the label does not stand
    // out from the sticker by colour, so a value given to one calls for a look at the other.
    static constexpr eng::Color32 SPECIAL_DISCOUNT_WINTER_HOLIDAY_STICKER_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_WINTER_HOLIDAY_STICKER_LABEL_COLOR{255, 255, 255, 255};
    // The second set, with the same sixteen parts as the one before, so a part added to one set
    // needs a partner in the others to keep them parallel.
    static constexpr eng::Color32 SPECIAL_DISCOUNT_NEW_YEAR_BUTTON_TITLE_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_NEW_YEAR_BUTTON_TITLE_COLOR_SHADOW{255, 255, 255, 255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_NEW_YEAR_BUTTON_DESCRIPTION1_ACTIVE_COLOR{255, 255, 255,
                                                                                             255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_NEW_YEAR_BUTTON_DESCRIPTION1_ACTIVE_SHADOW_COLOR{255, 255,
                                                                                                    255, 255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_NEW_YEAR_BUTTON_DESCRIPTION1_INACTIVE_COLOR{255, 255, 255,
                                                                                               255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_NEW_YEAR_BUTTON_DESCRIPTION1_INACTIVE_SHADOW_COLOR{
        255, 255, 255, 255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_NEW_YEAR_BUTTON_PRICE_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_NEW_YEAR_BUTTON_PRICE_SHADOW_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_NEW_YEAR_BUTTON_LIMITED_TIME_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_NEW_YEAR_BUTTON_LIMITED_TIME_SHADOW_COLOR{255, 255, 255,
                                                                                             255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_NEW_YEAR_BUTTON_DESCRIPTION2_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_NEW_YEAR_BUTTON_DESCRIPTION2_SHADOW_COLOR{255, 255, 255,
                                                                                             255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_NEW_YEAR_BUTTON_LINE_THROUGH_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_NEW_YEAR_BUTTON_LINE_THROUGH_SHADOW_COLOR{255, 255, 255,
                                                                                             255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_NEW_YEAR_STICKER_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 SPECIAL_DISCOUNT_NEW_YEAR_STICKER_LABEL_COLOR{255, 255, 255, 255};
    // The third set, with the shorter prefix BF_DISCOUNT_ in place of SPECIAL_DISCOUNT_ and a
    // season's name.
    static constexpr eng::Color32 BF_DISCOUNT_BUTTON_TITLE_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 BF_DISCOUNT_BUTTON_TITLE_COLOR_SHADOW{255, 255, 255, 255};
    static constexpr eng::Color32 BF_DISCOUNT_BUTTON_DESCRIPTION1_ACTIVE_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 BF_DISCOUNT_BUTTON_DESCRIPTION1_ACTIVE_SHADOW_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 BF_DISCOUNT_BUTTON_DESCRIPTION1_INACTIVE_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 BF_DISCOUNT_BUTTON_DESCRIPTION1_INACTIVE_SHADOW_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 BF_DISCOUNT_BUTTON_PRICE_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 BF_DISCOUNT_BUTTON_PRICE_SHADOW_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 BF_DISCOUNT_BUTTON_LIMITED_TIME_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 BF_DISCOUNT_BUTTON_LIMITED_TIME_SHADOW_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 BF_DISCOUNT_BUTTON_DESCRIPTION2_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 BF_DISCOUNT_BUTTON_DESCRIPTION2_SHADOW_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 BF_DISCOUNT_BUTTON_LINE_THROUGH_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 BF_DISCOUNT_BUTTON_LINE_THROUGH_SHADOW_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 BF_DISCOUNT_STICKER_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 BF_DISCOUNT_STICKER_LABEL_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 TOP_RUN_STICKER_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 TOPRUN_ME_PLAYER_BACKGROUND_COLOUR{255, 255, 255, 255};
    static constexpr eng::Color32 TOPRUN_PLAYER_TEXT_COLOUR{255, 255, 255, 255};
    // Three zeros, not the two of the diamond band: BACKGOURD_000 and BACKGOURD_00 are different
    // constants. This one is opaque, while the rows of the bands have alpha 127, so it would hide
    // what lies behind it.
    static constexpr eng::Color32 TOPRUN_PLAYER_BACKGOURD_000_LIGHT_COLOUR{255, 255, 255, 255};
    static constexpr eng::Color32 TOPRUN_PLAYER_BACKGOURD_000_DARK_COLOUR{255, 255, 255, 255};
    // Only the header's background is declared for 000. The bands 00 to 40 also have a title and a
    // title shadow.
    static constexpr eng::Color32 TOPRUN_RANK_HEADER_000_BACKGROUND_COLOUR{255, 255, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_COLOR_TOPSUBTITLE{255, 255, 255, 255};
    // The striped counterpart of WEEKLYHUNT_CELEBRATION_TEXT_COLOR, with the shadow on the next
    // line. Text and shadow are both white here, so the shadow gives no outline by itself.
    static constexpr eng::Color32 WEEKLYHUNT_CELEBRATION_TEXT_COLOR_STRIPED_BACKGROUND{255, 255, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_CELEBRATION_TEXT_SHADOW_COLOR_STRIPED_BACKGROUND{255, 255, 255,
                                                                                              255};
    static constexpr eng::Color32 WEEKLYHUNT_COLOR_SPLASH{255, 255, 255, 255};
    // Paired with WEEKLYHUNT_INACTIVE_BACKGROUND further down. Most ACTIVE names in this block
    // have such an INACTIVE partner, so a value given to one state usually calls for the other.
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_BACKGROUND{255, 255, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_PERIODTITLE{255, 255, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_PERIODTITLE_SHADOW{255, 255, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_MAINTITLE{255, 255, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_MAINTITLE_SHADOW{255, 255, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_INACTIVE_CIRCLE{255, 255, 255, 255};
    // Spelled PROGRES with a single S. GlobalColorsGenerated has similar constants ending in
    // PROGRESSBAR_FG and PROGRESSBAR_BG with colours of their own, so both the class and the
    // spelling decide which colour is used.
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_PROGRES_FG{255, 255, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_PROGRES_BG{255, 255, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_PROGRES_TITLE{255, 255, 255, 255};
    // The sticker background and its text exist only for the active state; there is no INACTIVE
    // version of either name in this class.
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_STICKER_BG{255, 255, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_STICKER_TEXT{255, 255, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_INACTIVE_PERIODTITLE{255, 255, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_INACTIVE_PERIODTITLE_SHADOW{255, 255, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_INACTIVE_MAINTITLE{255, 255, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_INACTIVE_MAINTITLE_SHADOW{255, 255, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_INACTIVE_PROGRES_TITLE{255, 255, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_INACTIVE_ICONS{255, 255, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_INACTIVE_BACKGROUND{255, 255, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_ACTIVE_CIRCLE{255, 255, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_COLOR_SPLASH_SHADOW{255, 255, 255, 255};
    // Opaque white, not to be confused with the translucent WEEKLYHUNT_STRIPE_COLOR at alpha 50 or
    // the tinted constant of this same name in GlobalColorsGenerated.
    static constexpr eng::Color32 WEEKLYHUNT_CELEBRATION_STRIPE_COLOR{255, 255, 255, 255};
    // Not connected to ButtonType::WeeklyHunt. That type has no row in buttonColorData, so giving
    // this constant a colour does not change what GetButtonColorScheme answers.
    static constexpr eng::Color32 WEEKLYHUNT_MENU_BUTTON{255, 255, 255, 255};
    static constexpr eng::Color32 WEEKLYHUNT_MENU_BUTTON_OVERLAY{255, 255, 255, 255};
    // The coins version of the title. Its black shadow, WATCH_VIDEO_FOR_COINS_TITLE_SHADOW_COINS,
    // is declared far above beside the description colours, so this white is readable on its own.
    static constexpr eng::Color32 WATCH_VIDEO_FOR_COINS_TITLE_COINS{255, 255, 255, 255};
    static constexpr eng::Color32 EXPIRE_TIME_COUNTER_TRY_NOT_SELECTED{255, 255, 255, 255};
    static constexpr eng::Color32 ACTIVITY_STICKER_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 ACTIVITY_STICKER_LABEL_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 NEW_ACTIVITY_REQUIRE_LBL_DEFAULT{255, 255, 255, 255};
    static constexpr eng::Color32 NEW_ACTIVITY_ACTIVE_AWARDTYPE_SHADOW{255, 255, 255, 255};
    static constexpr eng::Color32 ACTIVITY_INACTIVE_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 ACTIVITY_ACTIVE_COLOR{255, 255, 255, 255};
    // The default category has two title lines, a timer and a timer description. The valentine
    // category below repeats these four and adds a splash colour; the general splash is
    // EVENTS_POPUP_SPLASH_COLOR.
    static constexpr eng::Color32 EVENTS_POPUP_CATEGORY_DEFAULT_TITLE_LINE_1_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 EVENTS_POPUP_CATEGORY_DEFAULT_TITLE_LINE_2_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 EVENTS_POPUP_CATEGORY_DEFAULT_TIMER_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 EVENTS_POPUP_CATEGORY_DEFAULT_TIMER_DESCRIPTION_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 EVENTS_POPUP_CATEGORY_VALENTINE_SPLASH_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 EVENTS_POPUP_CATEGORY_VALENTINE_TITLE_LINE_1_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 EVENTS_POPUP_CATEGORY_VALENTINE_TITLE_LINE_2_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 EVENTS_POPUP_CATEGORY_VALENTINE_TIMER_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 EVENTS_POPUP_CATEGORY_VALENTINE_TIMER_DESCRIPTION_COLOR{255, 255, 255, 255};
    // The container colour for the plain board. The theme containers have their own constant, 99,
    // 155, 194, under a name that says BOARD_THEME in place of BASE_BOARD.
    static constexpr eng::Color32 HOVERBOARD_CUSTOMIZATION_POPUP_BASE_BOARD_CONTAINER_COLOR{255, 255, 255,
                                                                                            255};
    // Has a real value among white neighbours. It is the same 54, 137, 190 and 14, 54, 80 pair as
    // the character's base skin, and its name uses HOVERBOARD_CUSTOMIZATION_ instead of the
    // themes' HOVERBOARD_THEME_.
    static constexpr eng::Color32 HOVERBOARD_CUSTOMIZATION_BASE_SKIN_FILL{54, 137, 190, 255};
    static constexpr eng::Color32 HOVERBOARD_CUSTOMIZATION_BASE_SKIN_ICON{14, 54, 80, 255};
    static constexpr eng::Color32 COUNTRY_POPUP_TITLE_COLOUR{255, 255, 255, 255};
    static constexpr eng::Color32 COUNTRY_POPUP_SUBTITLE_COLOUR{255, 255, 255, 255};
    static constexpr eng::Color32 COUNTRY_POPUP_INFO_TEXT_COLOUR{255, 255, 255, 255};
    // The name is spelled POPUO. Code has to use it as it stands, and a search for COUNTRY_POPUP_
    // passes over this entry.
    static constexpr eng::Color32 COUNTRY_POPUO_NORMAL_CELL_TEXT_COLOUR{255, 255, 255, 255};
    static constexpr eng::Color32 COUNTRY_POPUP_SELECTED_CELL_TEXT_COLOUR{255, 255, 255, 255};
    // The value is white whatever the name says, so read the number and not the word when choosing
    // a colour here.
    static constexpr eng::Color32 CHARACTERWORDEVENT_CELEBRATION_BLUE{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERWORDEVENT_CELEBRATION_WHITE{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERWORDEVENT_CELEBRATION_BLUESHADOW{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERWORDEVENT_CELEBRATION_WHITESHADOW{255, 255, 255, 255};
    static constexpr eng::Color32 WELCOMEPOPUP_BUBBLE_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 WELCOMEPOPUP_BUBBLE_TEXT_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 EXCLUSIVE_HALLOWEEN_BACKGROUND_COLOR{255, 255, 255, 255};
    static constexpr eng::Color32 EXCLUSIVE_HALLOWEEN_LABEL_COLOR{255, 255, 255, 255};
    // Like the weekly hunt's menu button, this pair does not feed the scheme table:
    // ButtonType::LimitedCharacterPopup gets colours only once buttonColorData has a row that uses
    // them.
    static constexpr eng::Color32 LIMITED_CHARACTER_POPUP_BUTTON{255, 255, 255, 255};
    static constexpr eng::Color32 LIMITED_CHARACTER_POPUP_BUTTON_OVERLAY{255, 255, 255, 255};
};
