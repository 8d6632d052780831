#pragma once
// Stand-in for the real-time match's shared random numbers until the real-time PVP subsystem lands:
// the match's shared random index and the environment index that steps through a range the same way
// on every phone of the match.
class RealPVPManager {
  public:
    struct MatchControlData {
        int* randomIndex = nullptr;
        int previous = 0;
        // (shared index + previous result) mod count, stored as the new previous result.
        int GetRandomEnvironmentInfoIndex(int count) {
            if (count <= 0) return 0;
            previous = ((*randomIndex + previous) % count + count) % count;
            return previous;
        }
    };

    static RealPVPManager& Instance() {
        static RealPVPManager m;
        return m;
    }
    int randomIndex = 0;
    MatchControlData MatchControl{&randomIndex, 0};
};
