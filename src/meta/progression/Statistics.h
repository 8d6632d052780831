#pragma once
// The lifetime statistics record. Until the statistics counters land, the record keeps the text it was
// read from, so a profile round trip loses nothing.
#include <string>
#include <string_view>

class Statistics {
  public:
    Statistics() = default;
    static Statistics Parse(std::string_view text) {
        Statistics s;
        s.text_ = std::string(text);
        return s;
    }
    std::string ToString() const { return text_; }

  private:
    std::string text_;
};
