/*
 * Keeps a package button's label current: empty for an ultimate package, the package's name where
 * its icon may show, otherwise a countdown. SetCustomizationDataStruct copies the package, then
 * either settles the text at once or restarts the countdown routine. The routine asks the same
 * questions again each round, so it stops by itself when the package is cleared or no longer needs
 * a countdown.
 */
#include "shop/offers/CustomizeTimeLabel.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "shop/offers/CustomizationDataManager.h"

using M = CustomizationDataManager;

namespace {
bool IsUltimate(int type) {
    return type == 41 || type == 48;
}
}  // namespace

ui::Label* CustomizeTimeLabel::label() {
    if (!_thisLabel) _thisLabel = node().get<ui::Label>();
    return _thisLabel;
}

bool CustomizeTimeLabel::IconShown() const {
    return data_ && M::ShouldShowIcon({data_->packageType}) && M::ShouldShowIconInFrontUI(*data_);
}

// Not the opposite of IconShown: when the two questions disagree, both methods return false, the
// parent stays as it is and the countdown runs.
bool CustomizeTimeLabel::IconHidden() const {
    return data_ && !M::ShouldShowIcon({data_->packageType}) && !M::ShouldShowIconInFrontUI(*data_);
}

std::string CustomizeTimeLabel::Format(Tovrik::TimeSpan left) {
    if (left.ticks < 0) left = {};
    // The hours of the day left: whole days are not shown.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", left.Hours(), left.Minutes(), left.Seconds());
    return buf;
}

void CustomizeTimeLabel::SetCustomizationDataStruct(const CustomizationDataStruct* data) {
    if (!data) {
        // A routine still running finds no package at its next round and ends; the text stays as
        // last written.
        data_.reset();
        return;
    }
    data_ = *data;
    if (IsUltimate(data->packageType)) {
        if (ui::Label* l = label()) l->text.clear();
        return;
    }
    if (IconShown()) {
        if (ui::Label* l = label()) l->text = data->name;
        return;
    }
    if (IconHidden())
        if (eng::Node* parent = node().parent()) parent->activate(false);
    if (node().isActiveInTree()) {
        // Stopping first keeps a single routine per label. An inactive label starts nothing here,
        // since onEnable does it later.
        stopRoutines(kRoutine);
        startRoutine(ChangeEventBtnLabelText(), kRoutine);
    }
}

void CustomizeTimeLabel::onEnable() {
    stopRoutines(kRoutine);
    startRoutine(ChangeEventBtnLabelText(), kRoutine);
}

void CustomizeTimeLabel::onDisable() {
    stopRoutines(kRoutine);
}

eng::Routine CustomizeTimeLabel::ChangeEventBtnLabelText() {
    for (;;) {
        if (!label()) eng::Log::error("CustomizeTimeLabel belongs on a label");
        if (!data_) co_return;
        const int type = data_->packageType;
        // Ending here leaves the label's text untouched.
        if (IsUltimate(type) || M::IsFirstRechargePack(type) || IconShown()) co_return;
        if (IconHidden())
            if (eng::Node* parent = node().parent()) parent->activate(false);
        if (ui::Label* l = label()) l->text = Format(M::GetTimeLeftByCustomizationData(*data_));
        co_yield eng::ScaledSeconds{_timespanToRefreshTimeLabel};
    }
}

void CustomizeTimeLabel::registerType() {
    eng::TypeRegistry::add<CustomizeTimeLabel>("CustomizeTimeLabel",
                                               {ENG_FIELD(CustomizeTimeLabel, _timespanToRefreshTimeLabel)});
}
