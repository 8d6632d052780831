/*
 * Looks up button colour schemes and computes pressed shades for GlobalColors.
 * GetButtonColorScheme searches the table that buttonColorData builds once, and falls back to the
 * Custom row after logging the type's name through ToString. The two ApplyButtonPressColorOffset
 * overloads share the offset from the header, and the argument's type picks between them. Beyond
 * that table no state is kept.
 */
#include "ui/framework/widgets/GlobalColors.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

std::string_view ToString(ButtonType t) {
    switch (t) {
        case ButtonType::Custom:
            return "Custom";
        case ButtonType::Primary:
            return "Primary";
        case ButtonType::Secondary:
            return "Secondary";
        case ButtonType::Tertiary:
            return "Tertiary";
        case ButtonType::Facebook:
            return "Facebook";
        case ButtonType::GameCenter:
            return "GameCenter";
        case ButtonType::Primary_inactive:
            return "Primary_inactive";
        case ButtonType::Tertiary_inactive:
            return "Tertiary_inactive";
        case ButtonType::Footer_back:
            return "Footer_back";
        case ButtonType::Footer_me:
            return "Footer_me";
        case ButtonType::Footer_friends:
            return "Footer_friends";
        case ButtonType::Footer_shop:
            return "Footer_shop";
        case ButtonType::Seasonal:
            return "Seasonal";
        case ButtonType::SocialGrey:
            return "SocialGrey";
        case ButtonType::WeeklyHunt:
            return "WeeklyHunt";
        case ButtonType::LimitedCharacterPopup:
            return "LimitedCharacterPopup";
        case ButtonType::LimitedBoardPopup:
            return "LimitedBoardPopup";
        case ButtonType::Exit:
            return "Exit";
    }
    // Reached only by a number cast to ButtonType that matches no enumerator, since each
    // enumerator has a case above.
    return "Unknown";
}

const std::map<ButtonType, ButtonColorScheme>& GlobalColors::buttonColorData() {
    using G = GlobalColors;
    // Built on the first call and shared afterwards. The braces fill light, selected, unavailable
    // and original in that order; an inner {} leaves that shade absent, and a row of just {}
    // leaves all four absent.
    static const std::map<ButtonType, ButtonColorScheme> data = {
        {ButtonType::Primary,
         {G::PRIMARY_ACTION_COLOR_LIGHT, G::PRIMARY_ACTION_COLOR_SELECTED,
          G::PRIMARY_ACTION_COLOR_UNAVAILABLE, G::PRIMARY_ACTION_COLOR}},
        {ButtonType::Secondary, {G::SECONDARY_ACTION_COLOR_LIGHT, {}, {}, G::SECONDARY_ACTION_COLOR}},
        {ButtonType::Tertiary,
         {G::TERTIARY_ACTION_COLOR_LIGHT, G::TERTIARY_ACTION_COLOR_SELECTED,
          G::TERTIARY_ACTION_COLOR_UNAVAILABLE, G::TERTIARY_ACTION_COLOR}},
        {ButtonType::Facebook, {G::FACEBOOK_COLOR_LIGHT, {}, {}, G::FACEBOOK_COLOR}},
        {ButtonType::GameCenter, {G::GAMECENTER_COLOR_LIGHT, {}, {}, G::GAMECENTER_COLOR}},
        {ButtonType::Primary_inactive, {}},
        {ButtonType::Tertiary_inactive, {}},
        {ButtonType::Footer_back, {G::FOOTER_BACK_COLOR_LIGHT, {}, {}, G::FOOTER_BACK_COLOR}},
        {ButtonType::Footer_me,
         {G::FOOTER_ME_COLOR_LIGHT, G::FOOTER_ME_COLOR_SELECTED, {}, G::FOOTER_ME_COLOR}},
        {ButtonType::Footer_friends,
         {G::FOOTER_SOCIAL_COLOR_LIGHT, G::FOOTER_SOCIAL_COLOR_SELECTED, {}, G::FOOTER_SOCIAL_COLOR}},
        {ButtonType::Footer_shop,
         {G::FOOTER_SHOP_COLOR_LIGHT, G::FOOTER_SHOP_COLOR_SELECTED, {}, G::FOOTER_SHOP_COLOR}},
        {ButtonType::Seasonal, {G::SEASONAL_COLOR_FILL_LIGHT, {}, {}, G::SEASONAL_COLOR_FILL_NORMAL}},
        {ButtonType::SocialGrey, {G::SOCIAL_GRAY_OVERLAY, {}, {}, G::SOCIAL_GREY}},
        {ButtonType::Exit, {G::EXIT_COLOR_LIGHT, {}, {}, G::EXIT_COLOR}},
        {ButtonType::Custom, {}},
    };
    return data;
}

ButtonColorScheme GlobalColors::GetButtonColorScheme(ButtonType buttonType, const eng::Node* gameObject) {
    const auto& data = buttonColorData();
    if (auto it = data.find(buttonType); it != data.end()) return it->second;
    // WeeklyHunt, LimitedCharacterPopup and LimitedBoardPopup have no row and end up here. A null
    // gameObject is accepted and logs an empty name.
    eng::Log::error("No color scheme for button type: " + std::string(ToString(buttonType)) +
                    ". GameObject: " + (gameObject ? gameObject->name() : std::string()));
    // at() throws std::out_of_range when the key is missing, so the Custom row must stay in the
    // table.
    return data.at(ButtonType::Custom);
}

eng::Color GlobalColors::ApplyButtonPressColorOffset(eng::Color32 col) {
    auto dark = [](std::uint8_t v) {
        // The subtraction runs in int, so 10 - 30 gives -20 and is clamped to 0 instead of
        // wrapping. A channel of 70 becomes 40/255, about 0.157.
        return static_cast<float>(std::max(0, static_cast<int>(v) - COLOR_BUTTON_PRESSED_OFFSET)) / 255.0f;
    };
    return {dark(col.r), dark(col.g), dark(col.b), static_cast<float>(col.a) / 255.0f};
}

eng::Color GlobalColors::ApplyButtonPressColorOffset(eng::Color col) {
    const float d = static_cast<float>(COLOR_BUTTON_PRESSED_OFFSET) / 255.0f;
    // The offset is about 0.118 on this scale: 0.5 becomes about 0.382 and 0.05 becomes 0. The
    // upper clamp matters only for input above 1, so 1.2 ends at 1.
    auto dark = [d](float v) { return std::clamp(v - d, 0.0f, 1.0f); };
    return {dark(col.r), dark(col.g), dark(col.b), col.a};
}
