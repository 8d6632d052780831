/*
 * Registers the UI's enums and components by name and lists, for each component, the members that
 * JSON data can set. registerTypes() is the entry point: it adds most enums through enums(), then
 * the components with their fields. Two macros supply the fields inherited from Widget and
 * Tweener, and textIdField() builds a field that takes a text id instead of the text. The strings
 * are part of the data format: a class can be renamed without touching them, but changing one cuts
 * off the data that uses it.
 */
#include "engine/ui/UiTypes.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Events.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Root.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tween.h"

namespace ui {

namespace {
using eng::TypeRegistry;

// A field the type inherits from its base B.
#define UI_BASE_FIELD(T, B, member) \
    ::eng::field<T>(#member, static_cast<decltype(B::member) T::*>(&B::member))

// The Widget fields for a component T derived from it. &Widget::width points to a member of
// Widget, so UI_BASE_FIELD casts it to a pointer to a member of T, the owner given to field<T>.
// The data name is the member's own, so renaming a member in Widget renames it in the data of
// every type that uses this macro.
#define UI_WIDGET_FIELDS(T)                                                                             \
    UI_BASE_FIELD(T, Widget, width), UI_BASE_FIELD(T, Widget, height), UI_BASE_FIELD(T, Widget, pivot), \
        UI_BASE_FIELD(T, Widget, depth), UI_BASE_FIELD(T, Widget, color),                               \
        UI_BASE_FIELD(T, Widget, collider), UI_BASE_FIELD(T, Widget, leftAnchor),                       \
        UI_BASE_FIELD(T, Widget, rightAnchor), UI_BASE_FIELD(T, Widget, bottomAnchor),                  \
        UI_BASE_FIELD(T, Widget, topAnchor)

// The settings shared by the tweens, then their two ends. from and to are not in Tweener: each
// subclass declares them with its own type, such as Vec3, Color, float or Node*, so they are taken
// from T itself. `curve` and `finished` have no entry and are left to code.
#define UI_TWEEN_FIELDS(T)                                                                                   \
    UI_BASE_FIELD(T, Tweener, duration), UI_BASE_FIELD(T, Tweener, delay), UI_BASE_FIELD(T, Tweener, style), \
        UI_BASE_FIELD(T, Tweener, method), UI_BASE_FIELD(T, Tweener, ignoreTimeScale),                       \
        UI_BASE_FIELD(T, Tweener, onFinished), ENG_FIELD(T, from), ENG_FIELD(T, to)

// A layout field naming a text id: `take` looks its text up in the labels' text source as the template
// is cloned, so a script that writes the text afterwards is never overwritten by the id's.
template <typename T>
eng::FieldInfo textIdField(const char* name, void (*take)(T&, std::string)) {
    // Built from the name, a setter that writes into a component and a check that sees only the
    // JSON. Both accept strings alone; keep the two tests alike, or a value could pass the check
    // and then be refused by the setter. `take` is a plain function pointer, captured by value, so
    // the setter can outlive this call.
    return eng::FieldInfo{name,
                          [take](eng::Script& s, const nlohmann::json& j, eng::RefResolver&) {
                              // Refuses before `take` is reached, so the component stays as it
                              // was.
                              if (!j.is_string()) return false;
                              // An unchecked cast: the field may stand only in the list of the
                              // type T it was made for.
                              take(static_cast<T&>(s), j.get<std::string>());
                              return true;
                          },
                          [](const nlohmann::json& j) { return j.is_string(); }};
}

// Each pair ties a data name to an enumerator, not to its number, so reordering an enum does no
// harm. A new enumerator has no data name until it gets a pair here.
void enums() {
    TypeRegistry::addEnum<Pivot>("Pivot", {{"TopLeft", Pivot::TopLeft},
                                           {"Top", Pivot::Top},
                                           {"TopRight", Pivot::TopRight},
                                           {"Left", Pivot::Left},
                                           {"Center", Pivot::Center},
                                           {"Right", Pivot::Right},
                                           {"BottomLeft", Pivot::BottomLeft},
                                           {"Bottom", Pivot::Bottom},
                                           {"BottomRight", Pivot::BottomRight}});
    TypeRegistry::addEnum<Clipping>(
        "Clipping",
        {{"None", Clipping::None}, {"SoftClip", Clipping::SoftClip}, {"TextureMask", Clipping::TextureMask}});
    TypeRegistry::addEnum<SpriteType>("SpriteType", {{"Simple", SpriteType::Simple},
                                                     {"Sliced", SpriteType::Sliced},
                                                     {"Tiled", SpriteType::Tiled},
                                                     {"Filled", SpriteType::Filled}});
    TypeRegistry::addEnum<Flip>("Flip", {{"Nothing", Flip::Nothing},
                                         {"Horizontally", Flip::Horizontally},
                                         {"Vertically", Flip::Vertically},
                                         {"Both", Flip::Both}});
    TypeRegistry::addEnum<FillDirection>("FillDirection", {{"Horizontal", FillDirection::Horizontal},
                                                           {"Vertical", FillDirection::Vertical},
                                                           {"Radial90", FillDirection::Radial90},
                                                           {"Radial180", FillDirection::Radial180},
                                                           {"Radial360", FillDirection::Radial360}});
    TypeRegistry::addEnum<Overflow>("Overflow", {{"ShrinkContent", Overflow::ShrinkContent},
                                                 {"ClampContent", Overflow::ClampContent},
                                                 {"ResizeFreely", Overflow::ResizeFreely},
                                                 {"ResizeHeight", Overflow::ResizeHeight}});
    TypeRegistry::addEnum<TextAlignment>(
        "TextAlignment",
        {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
    TypeRegistry::addEnum<TextEffect>(
        "TextEffect",
        {{"None", TextEffect::None}, {"Shadow", TextEffect::Shadow}, {"Outline", TextEffect::Outline}});
    TypeRegistry::addEnum<GridArrangement>("GridArrangement", {{"Horizontal", GridArrangement::Horizontal},
                                                               {"Vertical", GridArrangement::Vertical}});
    TypeRegistry::addEnum<GridSorting>("GridSorting", {{"None", GridSorting::None},
                                                       {"Alphabetic", GridSorting::Alphabetic},
                                                       {"Horizontal", GridSorting::Horizontal},
                                                       {"Vertical", GridSorting::Vertical}});
    // Table's enums are nested in the class, so their registered names carry it as a prefix, which
    // keeps them apart from the grid's.
    TypeRegistry::addEnum<Table::Direction>("TableDirection",
                                            {{"Down", Table::Direction::Down}, {"Up", Table::Direction::Up}});
    // Horizontal orders children by rising x, Vertical by falling y, so the highest comes first.
    // The sort is stable: children with equal keys keep their order under the node.
    TypeRegistry::addEnum<Table::Sorting>("TableSorting", {{"None", Table::Sorting::None},
                                                           {"Alphabetic", Table::Sorting::Alphabetic},
                                                           {"Horizontal", Table::Sorting::Horizontal},
                                                           {"Vertical", Table::Sorting::Vertical}});
    // In a column 100 wide, a box 60 wide has its centre at 30 with Left and at 50 with Center,
    // plus padding.x.
    TypeRegistry::addEnum<Table::CellAlignment>(
        "TableCellAlignment",
        {{"Left", Table::CellAlignment::Left}, {"Center", Table::CellAlignment::Center}});
    TypeRegistry::addEnum<ScrollMovement>("ScrollMovement", {{"Horizontal", ScrollMovement::Horizontal},
                                                             {"Vertical", ScrollMovement::Vertical},
                                                             {"Unrestricted", ScrollMovement::Unrestricted}});
    TypeRegistry::addEnum<DragEffect>("DragEffect", {{"None", DragEffect::None},
                                                     {"Momentum", DragEffect::Momentum},
                                                     {"MomentumAndSpring", DragEffect::MomentumAndSpring}});
    // Only Once ends by itself and runs onFinished; the other two go on until the tween is
    // disabled.
    TypeRegistry::addEnum<TweenStyle>(
        "TweenStyle",
        {{"Once", TweenStyle::Once}, {"Loop", TweenStyle::Loop}, {"PingPong", TweenStyle::PingPong}});
    // The method counts only while the tween has no curve.
    TypeRegistry::addEnum<TweenMethod>("TweenMethod", {{"Linear", TweenMethod::Linear},
                                                       {"EaseIn", TweenMethod::EaseIn},
                                                       {"EaseOut", TweenMethod::EaseOut},
                                                       {"EaseInOut", TweenMethod::EaseInOut},
                                                       {"BounceIn", TweenMethod::BounceIn},
                                                       {"BounceOut", TweenMethod::BounceOut}});
}
}  // namespace

// Each entry gives the data name of a component and the fields data may set. A member without an
// entry, such as a Signal, is left to code, so a new member needs its own entry to be settable
// from data.
void registerTypes() {
    // Enums first, so the names for a field such as Sprite's type are registered before the
    // component that has it.
    enums();
    TypeRegistry::add<Root>("UIRoot", {ENG_FIELD(Root, manualWidth), ENG_FIELD(Root, manualHeight),
                                       ENG_FIELD(Root, fitWidth), ENG_FIELD(Root, fitHeight)});
    // Lists its own depth and anchors, as UI_WIDGET_FIELDS fits only Widget and types derived from
    // it.
    TypeRegistry::add<Panel>("UIPanel", {ENG_FIELD(Panel, depth), ENG_FIELD(Panel, alpha),
                                         ENG_FIELD(Panel, clipping), ENG_FIELD(Panel, clipRegion),
                                         ENG_FIELD(Panel, clipSoftness), ENG_FIELD(Panel, clipTexture),
                                         ENG_FIELD(Panel, isStatic), ENG_FIELD(Panel, cullWhileDragging),
                                         ENG_FIELD(Panel, leftAnchor), ENG_FIELD(Panel, rightAnchor),
                                         ENG_FIELD(Panel, bottomAnchor), ENG_FIELD(Panel, topAnchor)});
    TypeRegistry::add<Widget>("UIWidget", {UI_WIDGET_FIELDS(Widget)});
    // atlas and spriteName work as a pair: without either, atlasSprite() answers null.
    TypeRegistry::add<Sprite>(
        "UISprite", {UI_WIDGET_FIELDS(Sprite), ENG_FIELD(Sprite, atlas), ENG_FIELD(Sprite, spriteName),
                     ENG_FIELD(Sprite, type), ENG_FIELD(Sprite, flip), ENG_FIELD(Sprite, fillDirection),
                     ENG_FIELD(Sprite, fillAmount), ENG_FIELD(Sprite, invert), ENG_FIELD(Sprite, fillCenter),
                     ENG_FIELD(Sprite, applyGradient), ENG_FIELD(Sprite, gradientTop),
                     ENG_FIELD(Sprite, gradientBottom), ENG_FIELD(Sprite, textureOffset)});
    // The data name can differ from the class name: Picture is UITexture here, Meter is
    // UIProgressBar and TextField is UIInput. Search for the string when following data into code.
    TypeRegistry::add<Picture>(
        "UITexture", {UI_WIDGET_FIELDS(Picture), ENG_FIELD(Picture, texture), ENG_FIELD(Picture, shader)});
    // textId goes through takeTextId() instead of straight into a member. T is spelled out because
    // it cannot be deduced from a lambda; the lambda must capture nothing to convert to a function
    // pointer.
    TypeRegistry::add<Label>(
        "UILabel",
        {UI_WIDGET_FIELDS(Label), ENG_FIELD(Label, text),
         textIdField<Label>("textId", [](Label& l, std::string id) { l.takeTextId(std::move(id)); }),
         ENG_FIELD(Label, font), ENG_FIELD(Label, fontSize), ENG_FIELD(Label, supportEncoding),
         ENG_FIELD(Label, maxLineCount), ENG_FIELD(Label, overflow), ENG_FIELD(Label, alignment),
         ENG_FIELD(Label, spacingX), ENG_FIELD(Label, spacingY), ENG_FIELD(Label, effect),
         ENG_FIELD(Label, effectColor), ENG_FIELD(Label, effectDistance), ENG_FIELD(Label, material)});
    // onClick is registered through eng::field because its member has another name,
    // clickDelegates.
    TypeRegistry::add<Button>(
        "UIButton", {ENG_FIELD(Button, tweenTarget), ENG_FIELD(Button, hover), ENG_FIELD(Button, pressed),
                     ENG_FIELD(Button, disabledColor), ENG_FIELD(Button, duration),
                     eng::field<Button>("onClick", &Button::clickDelegates)});
    // The current value is private and has no entry: data sets startsActive, which awake() copies
    // without running onChange.
    TypeRegistry::add<Toggle>("UIToggle", {ENG_FIELD(Toggle, group), ENG_FIELD(Toggle, startsActive),
                                           ENG_FIELD(Toggle, activeWidget), ENG_FIELD(Toggle, onChange)});
    TypeRegistry::add<Grid>(
        "UIGrid", {ENG_FIELD(Grid, arrangement), ENG_FIELD(Grid, sorting), ENG_FIELD(Grid, cellWidth),
                   ENG_FIELD(Grid, cellHeight), ENG_FIELD(Grid, maxPerLine), ENG_FIELD(Grid, hideInactive),
                   ENG_FIELD(Grid, repositionNow)});
    // Setting repositionNow from data asks for a layout besides the one start() makes.
    // onReposition is a std::function and is left to code.
    TypeRegistry::add<Table>(
        "UITable", {ENG_FIELD(Table, columns), ENG_FIELD(Table, direction), ENG_FIELD(Table, sorting),
                    ENG_FIELD(Table, hideInactive), ENG_FIELD(Table, cellAlignment),
                    ENG_FIELD(Table, padding), ENG_FIELD(Table, repositionNow)});
    TypeRegistry::add<SpringPanel>("SpringPanel",
                                   {ENG_FIELD(SpringPanel, target), ENG_FIELD(SpringPanel, strength)});
    TypeRegistry::add<Scroller>(
        "UIScrollView", {ENG_FIELD(Scroller, movement), ENG_FIELD(Scroller, dragEffect),
                         ENG_FIELD(Scroller, momentumAmount), ENG_FIELD(Scroller, restrictWithinPanel)});
    TypeRegistry::add<DragScrollView>("UIDragScrollView", {ENG_FIELD(DragScrollView, scrollView)});
    TypeRegistry::add<EventCamera>(
        "UICamera", {ENG_FIELD(EventCamera, depth), ENG_FIELD(EventCamera, eventMask),
                     ENG_FIELD(EventCamera, eventsEnabled), ENG_FIELD(EventCamera, dragThreshold),
                     ENG_FIELD(EventCamera, clickThreshold)});
    // Has no fields, so data can name the component but set nothing on it.
    TypeRegistry::add<Listener>("UIEventListener");
    // Added here and not in enums(), yet still ahead of Anchor, which follows; MeterDirection
    // likewise stands before Meter.
    TypeRegistry::addEnum<AnchorSide>("AnchorSide", {{"BottomLeft", AnchorSide::BottomLeft},
                                                     {"Left", AnchorSide::Left},
                                                     {"TopLeft", AnchorSide::TopLeft},
                                                     {"Top", AnchorSide::Top},
                                                     {"TopRight", AnchorSide::TopRight},
                                                     {"Right", AnchorSide::Right},
                                                     {"BottomRight", AnchorSide::BottomRight},
                                                     {"Bottom", AnchorSide::Bottom},
                                                     {"Center", AnchorSide::Center}});
    TypeRegistry::add<Anchor>(
        "UIAnchor", {ENG_FIELD(Anchor, side), ENG_FIELD(Anchor, container), ENG_FIELD(Anchor, relativeOffset),
                     ENG_FIELD(Anchor, pixelOffset), ENG_FIELD(Anchor, runOnlyOnce)});
    TypeRegistry::addEnum<MeterDirection>("MeterDirection", {{"LeftToRight", MeterDirection::LeftToRight},
                                                             {"RightToLeft", MeterDirection::RightToLeft},
                                                             {"BottomToTop", MeterDirection::BottomToTop},
                                                             {"TopToBottom", MeterDirection::TopToBottom}});
    TypeRegistry::add<Meter>("UIProgressBar", {ENG_FIELD(Meter, foreground), ENG_FIELD(Meter, direction),
                                               ENG_FIELD(Meter, numberOfSteps), ENG_FIELD(Meter, sliding),
                                               ENG_FIELD(Meter, onChange)});
    // The typed value has no entry, so data can set only the default text. defaultTextId writes
    // the same member as defaultText; value_or supplies a fallback when the id has no text, so the
    // member is overwritten either way.
    TypeRegistry::add<TextField>(
        "UIInput", {ENG_FIELD(TextField, label), ENG_FIELD(TextField, defaultText),
                    textIdField<TextField>(
                        "defaultTextId",
                        [](TextField& f, std::string id) { f.defaultText = Label::textOf(id).value_or(""); }),
                    ENG_FIELD(TextField, characterLimit), ENG_FIELD(TextField, onSubmit)});
    // worldSpace decides whether from and to are world positions or relative to the parent.
    TypeRegistry::add<TweenPosition>("TweenPosition",
                                     {UI_TWEEN_FIELDS(TweenPosition), ENG_FIELD(TweenPosition, worldSpace)});
    TypeRegistry::add<TweenScale>("TweenScale", {UI_TWEEN_FIELDS(TweenScale)});
    TypeRegistry::add<TweenRotation>("TweenRotation", {UI_TWEEN_FIELDS(TweenRotation)});
    TypeRegistry::add<TweenColor>("TweenColor", {UI_TWEEN_FIELDS(TweenColor)});
    TypeRegistry::add<TweenAlpha>("TweenAlpha", {UI_TWEEN_FIELDS(TweenAlpha)});
    TypeRegistry::add<TweenSize>("TweenSize",
                                 {UI_TWEEN_FIELDS(TweenSize), ENG_FIELD(TweenSize, updateTable)});
    // Drives no property of the node: the number leaves through `changed` or value(), so a
    // listener has to be attached in code.
    TypeRegistry::add<TweenValue>("TweenValue", {UI_TWEEN_FIELDS(TweenValue)});
    // Here from and to refer to nodes, and remapReferences() redirects both in a clone. Without
    // `to` the tween still runs and finishes but moves nothing.
    TypeRegistry::add<TweenTransform>("TweenTransform", {UI_TWEEN_FIELDS(TweenTransform)});
}

}  // namespace ui
