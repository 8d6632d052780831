#pragma once
// One clock for what tree searches see: it moves on whenever what a search of any world's trees
// (Node::findAllInTree from a root) could find changes: a node added, removed, moved among its
// siblings or switched on or off, a script attached or destroyed, a root added or removed. A search
// result kept with the stamp it was made at is still the search's answer while the stamp is the same;
// stamps are never reused, so a result kept for a freed object never matches again.
#include <cstdint>

namespace eng {

std::uint64_t treeStamp();
// Called by the world and its nodes at each such change.
void treeChanged();

// A search result kept with the stamp it was made at, for an object that asks the same search
// several times a frame. A copy searches afresh: what it finds belongs to its own place in the tree.
template <class T>
class KeptSearch {
  public:
    KeptSearch() = default;
    KeptSearch(const KeptSearch&) {}
    KeptSearch& operator=(const KeptSearch&) {
        stamp_ = 0;
        return *this;
    }

    // The kept result while the stamp holds, else `search()`'s, kept. Stamps start at 1, so a fresh
    // one searches.
    template <class Search>
    T* get(Search&& search) {
        const std::uint64_t now = treeStamp();
        if (stamp_ != now) found_ = search(), stamp_ = now;
        return found_;
    }

  private:
    T* found_ = nullptr;
    std::uint64_t stamp_ = 0;
};

}  // namespace eng
