#pragma once
// Stand-in for the channel activity until the activity framework lands.
class SpecificActivity {
  public:
    static SpecificActivity& Instance() {
        static SpecificActivity a;
        return a;
    }
    // Whether a channel activity is running (set by the activity list once it exists).
    bool hasActivity = false;
    bool HasActivity() const { return hasActivity; }
};
