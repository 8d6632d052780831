/*
 * Works out the z range that this builder's route constrains and keeps the list of connected
 * builders it applies to. The range grows as sections are laid, since its end follows the
 * builder's own leading edge. The list is rebuilt after every connect and disconnect, and the
 * update raises the visibility event when the laid length crosses its threshold.
 */
#include "run/routes/builders/ConstrainingRouteBuilder.h"

#include <algorithm>

#include "framework/debug/GizmoUtility.h"
#include "run/routes/Route.h"
#include "run/routes/level/GamePositionRoot.h"

namespace NORVAK::Velmor::Routes::Builders {

int ConstrainingRouteBuilder::ConstraintStartZ() const {
    return static_cast<int>(_route ? _route->node().xform().position().z : _originGamePosition.z);
}

// Before any section is used the range is 180 long, so it is not empty. After a stop it shrinks to
// the built edge, because unbuilt chunks are then handed back.
int ConstrainingRouteBuilder::ConstraintEndZ() const {
    if (SectionCountUsed == 0) return ConstraintStartZ() + MinConstraintLength;
    if (_stopped) return BuiltLeadingEdgeGamePositionZ();
    return SpawnedLeadingEdgeGamePositionZ();
}

void ConstrainingRouteBuilder::ConnectBuilder(RouteBuilder& other) {
    RouteBuilder::ConnectBuilder(other);
    CollectConstrained();
}

void ConstrainingRouteBuilder::DisconnectBuilder(RouteBuilder& other) {
    RouteBuilder::DisconnectBuilder(other);
    CollectConstrained();
}

// The length is read before and after the base update, so the event comes in the update that
// crosses the threshold and not in later ones that start beyond it.
void ConstrainingRouteBuilder::UpdateBuilder(float characterWorldZ) {
    const int before = _length;
    RouteBuilder::UpdateBuilder(characterWorldZ);
    if (before < DistanceVisibleFromEntry() && _length >= DistanceVisibleFromEntry())
        OnReachedLengthVisibleFromEntry.invoke(*this);
}

void ConstrainingRouteBuilder::OnDrawGizmos() const {
    const float length = static_cast<float>(ConstraintEndZ() - ConstraintStartZ());
    const float offset = Level::GamePositionRoot::Get().CurrentGameOffsetZ();
    Tovrik::Common::GizmoUtility::SetColor(eng::Color::red());
    Tovrik::Common::GizmoUtility::DrawWireBox(_originGamePosition + eng::Vec3{0, 0, length - offset},
                                              {61, 100, length / 2});
}

void ConstrainingRouteBuilder::CollectConstrained() {
    _constrainedRouteBuilders.clear();
    const auto& types = ConstrainedRouteTypes();
    auto consider = [&](RouteBuilder* b) {
        if (b && std::find(types.begin(), types.end(), b->GetRouteType()) != types.end())
            _constrainedRouteBuilders.push_back(b);
    };
    for (RouteBuilder* b : _buildersAbove) consider(b);
    for (RouteBuilder* b : _buildersBelow) consider(b);
    consider(_builderForward);
}

}  // namespace NORVAK::Velmor::Routes::Builders
