#pragma once
// The player's board-theme record. Until the board-theme catalogue lands it keeps its text form as it
// was read, so that a profile round trip loses nothing.
#include <string>
#include <utility>

class HoverboardCustomizationData {
  public:
    explicit HoverboardCustomizationData(std::string data) : data_(std::move(data)) {}
    std::string ToSerializedString() const { return data_; }

  private:
    std::string data_;
};
