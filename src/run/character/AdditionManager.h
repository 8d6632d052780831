#pragma once
// The run-bonus sources as far as the profile needs them: the summed value per addition type.
#include <map>

enum class AdditionType { ScoreMultiple = 3, AutoScoreMultiple = 23 };

class AdditionManager {
  public:
    static AdditionManager& Instance() {
        static AdditionManager m;
        return m;
    }
    float GetValue(AdditionType type) const {
        auto it = values.find(type);
        return it == values.end() ? 0.0f : it->second;
    }
    std::map<AdditionType, float> values;
};
