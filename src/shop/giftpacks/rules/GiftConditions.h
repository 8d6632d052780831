#pragma once
// The rule vocabulary of the offers: a small tree of conditions guards each offer the offer manager may
// queue. A leaf answers one question about now (is a screen showing, how often was the offer queued
// since start or today, which login day is it, how often has the player turned a gift down today);
// And, Or and Not join other conditions. Each condition counts the times its offer was queued (Update),
// and the per-day kinds write the two show records of the offer manager, which is how they survive a
// restart. Main thread only: the X-times-a-day check writes the count record.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/text/DateTime.h"
#include "shop/offers/CustomizationDataStruct.h"

// The package a condition or trigger belongs to, shared by the trigger and every condition of its tree.
using GiftPackageRef = std::shared_ptr<const CustomizationDataStruct>;

class GiftCondition {
  public:
    explicit GiftCondition(GiftPackageRef data) : data_(std::move(data)) {}
    virtual ~GiftCondition() = default;
    GiftCondition(const GiftCondition&) = delete;
    GiftCondition& operator=(const GiftCondition&) = delete;

    virtual bool Check() { return false; }
    // Once each time the offer guarded by the tree is queued.
    virtual void Update() { ++count_; }

    const GiftPackageRef& data() const { return data_; }
    int32_t count() const { return count_; }
    // The per-start count carried over when the trigger lists are built again.
    void SetCount(int32_t count) { count_ = count; }

  protected:
    GiftPackageRef data_;
    int32_t count_ = 0;
};

using GiftConditionPtr = std::unique_ptr<GiftCondition>;

class GiftCond_AlwaysTrue : public GiftCondition {
  public:
    using GiftCondition::GiftCondition;
    bool Check() override { return true; }
};

class GiftCond_AlwaysFalse : public GiftCondition {
  public:
    using GiftCondition::GiftCondition;
};

// All children, asked in order; stops at the first false. Holds for no children.
class GiftCond_And : public GiftCondition {
  public:
    GiftCond_And(GiftPackageRef data, std::vector<GiftConditionPtr> list)
        : GiftCondition(std::move(data)), list_(std::move(list)) {}
    bool Check() override;
    void Update() override;
    void Add(GiftConditionPtr child) { list_.push_back(std::move(child)); }
    const std::vector<GiftConditionPtr>& children() const { return list_; }

  private:
    std::vector<GiftConditionPtr> list_;
};

// Any child, asked in order; stops at the first true. Fails for no children.
class GiftCond_Or : public GiftCondition {
  public:
    GiftCond_Or(GiftPackageRef data, std::vector<GiftConditionPtr> list)
        : GiftCondition(std::move(data)), list_(std::move(list)) {}
    bool Check() override;
    void Update() override;
    const std::vector<GiftConditionPtr>& children() const { return list_; }

  private:
    std::vector<GiftConditionPtr> list_;
};

// The opposite of its one condition; its own count stays 0.
class GiftCond_Not : public GiftCondition {
  public:
    GiftCond_Not(GiftPackageRef data, GiftConditionPtr origin)
        : GiftCondition(std::move(data)), origin_(std::move(origin)) {}
    bool Check() override { return !(origin_ && origin_->Check()); }
    void Update() override {
        if (origin_) origin_->Update();
    }

  private:
    GiftConditionPtr origin_;
};

// "FrontUI" and "GameoverUI": that screen object exists and is active; any other name: the top screen.
class GiftCond_Screen : public GiftCondition {
  public:
    GiftCond_Screen(GiftPackageRef data, std::string screenName)
        : GiftCondition(std::move(data)), screenName_(std::move(screenName)) {}
    bool Check() override;
    const std::string& screenName() const { return screenName_; }

  private:
    std::string screenName_;
};

class GiftCond_PlayerLevel : public GiftCondition {
  public:
    GiftCond_PlayerLevel(GiftPackageRef data, int32_t level)
        : GiftCondition(std::move(data)), level_(level) {}
    bool Check() override;

  private:
    int32_t level_;
};

// The profile's login-day count is exactly the day.
class GiftCond_LoginDay : public GiftCondition {
  public:
    GiftCond_LoginDay(GiftPackageRef data, int32_t day) : GiftCondition(std::move(data)), day_(day) {}
    bool Check() override;

  private:
    int32_t day_;
};

// For a player who never bought: ordinary offers (isLess) stop once the day's special package's cancel
// count is reached, special offers (not isLess) start then.
class GiftCond_GiftCloseCount : public GiftCondition {
  public:
    GiftCond_GiftCloseCount(GiftPackageRef data, bool isLess)
        : GiftCondition(std::move(data)), isLess(isLess) {}
    bool Check() override;

  private:
    bool isLess;
};

class GiftCond_Freq : public GiftCondition {
  public:
    using GiftCondition::GiftCondition;
};

class GiftCond_Freq_OneTimeOneStart : public GiftCondition {
  public:
    using GiftCondition::GiftCondition;
    bool Check() override { return count_ < 1; }
    void Update() override {
        if (count_ < 1) ++count_;
    }
};

class GiftCond_Freq_XTimesOneStart : public GiftCondition {
  public:
    using GiftCondition::GiftCondition;
    bool Check() override { return data_ && count_ < data_->loginpopNum; }
};

// Once per calendar day of the device clock; the time of the last queueing goes to the show-time record.
class GiftCond_Freq_OneTimeOneDay : public GiftCondition {
  public:
    GiftCond_Freq_OneTimeOneDay(GiftPackageRef data, Tovrik::DateTime lastTime, std::string key)
        : GiftCondition(std::move(data)), lastTime_(lastTime), key_(std::move(key)) {}
    bool Check() override;
    void Update() override;
    Tovrik::DateTime lastTime() const { return lastTime_; }

  private:
    Tovrik::DateTime lastTime_;
    std::string key_;
};

// Up to the package's daypopNum times a day, counted in the show-count record.
class GiftCond_Freq_XTimesOneDay : public GiftCondition {
  public:
    GiftCond_Freq_XTimesOneDay(GiftPackageRef data, Tovrik::DateTime lastTime, std::string key)
        : GiftCondition(std::move(data)), lastTime_(lastTime), key_(std::move(key)) {}
    bool Check() override;
    void Update() override;

  private:
    Tovrik::DateTime lastTime_;
    std::string key_;
};

namespace giftrules {
// Whether a calendar day has begun at `now` since `last` (a later year always, an earlier one never).
bool NewDayBegun(Tovrik::DateTime last, Tovrik::DateTime now);
}  // namespace giftrules
