#include "run/environment/ThemeManager.h"

#include <algorithm>

#include "framework/analytics/SDebug.h"

using namespace NORVAK::Velmor::Level;

bool Theme::ShouldIgnoreBase(const EnvironmentKind& kind) const {
    return std::find(ignoreBaseKinds.begin(), ignoreBaseKinds.end(), kind) != ignoreBaseKinds.end();
}

const EnvironmentModelAssets* Theme::FindModels(RouteCategory category, const EnvironmentKind& kind) const {
    for (const auto& set : environmentModels)
        if (set.Category == category)
            for (const auto& m : set.EnvironmentAssets)
                if (m.Environment == kind) return &m;
    return nullptr;
}

int ThemeManager::GetEnvironmentModelVariationCount(RouteCategory category,
                                                    const EnvironmentKind& kind) const {
    const EnvironmentModelAssets* m = _theme.FindModels(category, kind);
    return m ? static_cast<int>(m->SequenceVariations.size()) : 0;
}

eng::Node* ThemeManager::GetEnvironmentSegmentModel(RouteCategory category, const EnvironmentKind& kind,
                                                    EnvironmentSequence sequence, EnvironmentSide side,
                                                    int variation) const {
    const EnvironmentModelAssets* m = _theme.FindModels(category, kind);
    if (!m || m->SequenceVariations.empty() || variation < 1) return nullptr;
    const int count = static_cast<int>(m->SequenceVariations.size());
    if (variation > count) {
        SDebug::LogError("Environment variation " + std::to_string(variation) + " of " + kind.ToString() +
                         " above the count " + std::to_string(count) + "; the last one is used");
        variation = count;
    }
    const EnvironmentSegmentSequence& seq = m->SequenceVariations[static_cast<size_t>(variation - 1)];
    const EnvironmentSegmentParts* parts = nullptr;
    switch (sequence) {
        case EnvironmentSequence::Start:
            parts = &seq.Start;
            break;
        case EnvironmentSequence::Mid:
            parts = &seq.Mid;
            break;
        case EnvironmentSequence::End:
            parts = &seq.End;
            break;
        case EnvironmentSequence::None:
            return nullptr;
    }
    switch (side) {
        case EnvironmentSide::Left:
            return parts->Left.get();
        case EnvironmentSide::Right:
            return parts->Right.get();
        case EnvironmentSide::None:
            return parts->Joint.get();
    }
    return nullptr;
}
