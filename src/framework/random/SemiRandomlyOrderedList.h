#pragma once
// A shuffled queue that hands out every entry once before reshuffling, and refills early so that
// the few entries still ready always come out before any entry that was put back: no entry comes
// twice in a row. T needs ==; its value-initialised state is the "none" answer.
#include <algorithm>
#include <vector>

#include "framework/random/NorvakRandom.h"

namespace NORVAK::Common::Utilities {

template <class T>
class SemiRandomlyOrderedList {
  public:
    template <class Range>
    void Build(const Range& source, NorvakRandom& random) {
        for (const auto& entry : source) {
            _readyEntries.push_back(entry);
            _allEntries.push_back(entry);
        }
        KeepRoom();
        Reset(random);
    }

    void Add(const T& entry) {
        _readyEntries.push_back(entry);
        _allEntries.push_back(entry);
        KeepRoom();
    }

    // Takes room for this many entries in every list ahead of their filling (a first pick made in a
    // frame of play builds the list), so that filling them allocates nothing; picks are unchanged.
    void Reserve(size_t entries) {
        _readyEntries.reserve(entries);
        _usedEntries.reserve(entries);
        _allEntries.reserve(entries);
        _evaluatedEntries.reserve(entries);
    }

    // Empties every list and keeps its room for the next build.
    void Clear() {
        _readyEntries.clear();
        _usedEntries.clear();
        _allEntries.clear();
    }

    void Reset(NorvakRandom& random) {
        Regenerate(random);
        random.Shuffle(_readyEntries);
    }

    // The first ready entry, consumed; the empty value without drawing when none is ready.
    T GetNext(NorvakRandom& random) {
        if (_readyEntries.empty()) return T{};
        T entry = _readyEntries.front();
        Consume(entry, random);
        return entry;
    }

    // The first ready entry the selector accepts, consumed. The selector sees each distinct entry
    // at most once; nothing is consumed when it accepts none.
    template <class Selector>
    T GetNextMatching(NorvakRandom& random, Selector&& matchSelector) {
        _evaluatedEntries.clear();
        for (const T& entry : _readyEntries) {
            if (std::find(_evaluatedEntries.begin(), _evaluatedEntries.end(), entry) !=
                _evaluatedEntries.end()) {
                continue;
            }
            if (matchSelector(entry)) {
                T found = entry;  // Consume moves entries; keep a copy first.
                Consume(found, random);
                return found;
            }
            _evaluatedEntries.push_back(entry);
        }
        return T{};
    }

    void Consume(const T& entry, NorvakRandom& random) {
        const auto it = std::find(_readyEntries.begin(), _readyEntries.end(), entry);
        if (it != _readyEntries.end()) _readyEntries.erase(it);
        _usedEntries.push_back(entry);
        RegenerateIfNeeded(random);
    }

    bool IsEmpty() const { return _readyEntries.empty() && _usedEntries.empty(); }
    int TotalEntries() const { return static_cast<int>(_readyEntries.size() + _usedEntries.size()); }
    std::vector<T>& ReadyEntries() { return _readyEntries; }
    std::vector<T>& UsedEntries() { return _usedEntries; }
    const std::vector<T>& AllEntries() const { return _allEntries; }

  private:
    // The used and scratch lists hold at most every entry: their room is taken as entries are
    // added, not when picks first fill them in a frame of play.
    void KeepRoom() {
        if (_usedEntries.capacity() < _allEntries.size()) _usedEntries.reserve(_allEntries.capacity());
        if (_evaluatedEntries.capacity() < _allEntries.size())
            _evaluatedEntries.reserve(_allEntries.capacity());
    }

    void RegenerateIfNeeded(NorvakRandom& random) {
        const size_t ready = _readyEntries.size();
        const size_t used = _usedEntries.size();
        if ((ready <= 3 && used >= 4) || (ready <= 2 && used >= 3) || ready <= 1) Regenerate(random);
    }

    void Regenerate(NorvakRandom& random) {
        if (_usedEntries.empty()) return;
        random.Shuffle(_usedEntries);
        _readyEntries.insert(_readyEntries.end(), _usedEntries.begin(), _usedEntries.end());
        _usedEntries.clear();
    }

    std::vector<T> _readyEntries;
    std::vector<T> _usedEntries;
    std::vector<T> _allEntries;
    // Reused scratch of GetNextMatching; a short list keeps it free of allocation once warm.
    std::vector<T> _evaluatedEntries;
};

}  // namespace NORVAK::Common::Utilities
