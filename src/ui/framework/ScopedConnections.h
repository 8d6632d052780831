#pragma once
// Event connections held by a component. A live clone of the component starts with none: the
// connections, and the handlers they capture, belong to the original.
#include <vector>

#include "engine/core/Event.h"

class ScopedConnections {
  public:
    ScopedConnections() = default;
    ScopedConnections(const ScopedConnections&) {}
    ScopedConnections& operator=(const ScopedConnections&) { return *this; }
    void add(eng::ScopedConnection c) { list_.push_back(std::move(c)); }
    void clear() { list_.clear(); }
    int size() const { return static_cast<int>(list_.size()); }

  private:
    std::vector<eng::ScopedConnection> list_;
};
