#pragma once
// A subscription kept by a list row. Rows are clones of a template, and a clone must not share the
// template's subscription: copying gives an empty one, and destruction unsubscribes.
#include <utility>

#include "engine/core/Event.h"

class RowConnection {
  public:
    RowConnection() = default;
    RowConnection(const RowConnection&) {}
    RowConnection& operator=(const RowConnection&) { return *this; }
    RowConnection& operator=(eng::ScopedConnection c) {
        c_ = std::move(c);
        return *this;
    }
    void reset() { c_.reset(); }
    bool connected() const { return c_.connected(); }

  private:
    eng::ScopedConnection c_;
};
