#pragma once
// A power-up modifier, reduced to a named timer until the power-up subsystem lands.
#include <string>

class CharacterModifier {
  public:
    explicit CharacterModifier(std::string name, float duration = 10.0f)
        : name_(std::move(name)), duration_(duration) {}
    virtual ~CharacterModifier() = default;

    const std::string& ToString() const { return name_; }
    bool IsActive() const { return active_; }
    void Begin() {
        active_ = true;
        timeLeft_ = duration_;
    }
    // One logic step; answers whether it is still active.
    bool Step(float dt) {
        if (!active_) return false;
        timeLeft_ -= dt;
        if (timeLeft_ <= 0.0f) active_ = false;
        return active_;
    }
    void End() { active_ = false; }
    // Whether it may start while the runner is in an alternate route (the race route is one).
    bool IsAllowedInAlternateRoutes() const { return allowedInAlternateRoutes; }
    bool allowedInAlternateRoutes = true;

  private:
    std::string name_;
    float duration_;
    float timeLeft_ = 0.0f;
    bool active_ = false;
};
