#pragma once
// A builder whose route limits what the connected routes beside or behind it may contain: over the z
// range it has laid it allows them only some environment kinds, and it announces once when enough of
// it is laid to be seen from its entry. A concrete builder names the route types it constrains and the
// constraint for each.
//
// Ownership: as any builder; the constrained builders are links refreshed on every connection change.
#include <vector>

#include "run/routes/builders/RouteBuilder.h"

namespace NORVAK::Velmor::Routes::Builders {

class IConstrainingRouteBuilder {
  public:
    virtual ~IConstrainingRouteBuilder() = default;
    virtual int ConstraintStartZ() const = 0;
    virtual int ConstraintEndZ() const = 0;
    virtual const std::vector<RouteType>& ConstrainedRouteTypes() const = 0;
    virtual const std::vector<RouteBuilder*>& ConstrainedBuilders() const = 0;
    virtual RouteConstraint GetConstraint(RouteType routeType) const = 0;
    virtual bool IsConstrainingStartAt(float positionZ) const = 0;
    virtual bool IsConstrainingEndAt(float positionZ) const = 0;
    virtual bool IsConstrainingRange(float startZ, float endZ) const = 0;
};

class ConstrainingRouteBuilder : public RouteBuilder, public IConstrainingRouteBuilder {
  public:
    static constexpr int MinConstraintLength = 180;

    ConstrainingRouteBuilder* AsConstraining() override { return this; }
    void ConnectBuilder(RouteBuilder& other) override;
    void DisconnectBuilder(RouteBuilder& other) override;
    void UpdateBuilder(float characterWorldZ) override;

    bool HasReachedLengthVisibleFromEntry() const { return _length >= DistanceVisibleFromEntry(); }
    int ConstraintStartZ() const override;
    int ConstraintEndZ() const override;
    const std::vector<RouteBuilder*>& ConstrainedBuilders() const override {
        return _constrainedRouteBuilders;
    }
    bool IsConstrainingStartAt(float z) const override {
        return static_cast<float>(ConstraintStartZ()) <= z && z < static_cast<float>(ConstraintEndZ());
    }
    bool IsConstrainingEndAt(float z) const override {
        return static_cast<float>(ConstraintStartZ()) < z && z <= static_cast<float>(ConstraintEndZ());
    }
    bool IsConstrainingRange(float startZ, float endZ) const override {
        return IsConstrainingStartAt(startZ) || IsConstrainingEndAt(endZ);
    }

    eng::Event<RouteBuilder&> OnReachedLengthVisibleFromEntry;

    // Debug drawing of the constrained range: a red wire box (61, 100, half the range's length) at the
    // origin plus the range's length, in world space.
    void OnDrawGizmos() const;

  protected:
    void CollectConstrained();
    std::vector<RouteBuilder*> _constrainedRouteBuilders;
};

}  // namespace NORVAK::Velmor::Routes::Builders
