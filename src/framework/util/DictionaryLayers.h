#pragma once
// A key lookup through a stack of switchable layers, newest first, so that a later layer overrides an
// earlier one while it is active. The collection and the layers only look: a layer reads a map the
// caller owns, and the collection holds layers the caller owns (and toggles), so both must outlive it.
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/math/Rng.h"

template <class TKey, class TValue>
class IDictionaryLayer {
  public:
    virtual ~IDictionaryLayer() = default;
    virtual bool Active() const = 0;
    virtual void Active(bool active) = 0;
    virtual bool Lookup(const TKey& key, TValue& value) const = 0;
};

template <class TKey, class TValue, class Map = std::unordered_map<TKey, TValue>>
class DictionaryLayer : public IDictionaryLayer<TKey, TValue> {
  public:
    explicit DictionaryLayer(const Map& dictionary) : _dictionary(dictionary) {}
    bool Active() const override { return _active; }
    void Active(bool active) override { _active = active; }
    bool Lookup(const TKey& key, TValue& value) const override {
        const auto it = _dictionary.find(key);
        if (it == _dictionary.end()) return false;
        value = it->second;
        return true;
    }

  private:
    bool _active = false;
    const Map& _dictionary;
};

// Several candidates per key; each lookup picks one uniformly on the engine's shared generator. A key
// whose list is empty counts as absent, so older layers get their turn.
template <class TKey, class TValue, class Map = std::unordered_map<TKey, std::vector<TValue>>>
class RandomDictionaryLayer : public IDictionaryLayer<TKey, TValue> {
  public:
    explicit RandomDictionaryLayer(const Map& dictionary) : _dictionary(dictionary) {}
    bool Active() const override { return _active; }
    void Active(bool active) override { _active = active; }
    bool Lookup(const TKey& key, TValue& value) const override {
        const auto it = _dictionary.find(key);
        if (it == _dictionary.end() || it->second.empty()) {
            value = TValue{};
            return false;
        }
        const int i = eng::Rng::global().range(0, static_cast<int>(it->second.size()));
        value = it->second[static_cast<size_t>(i)];
        return true;
    }

  private:
    bool _active = false;
    const Map& _dictionary;
};

template <class TKey, class TValue>
class DictionaryLayerCollection {
  public:
    using Layer = IDictionaryLayer<TKey, TValue>;

    // In front of every earlier layer.
    void Add(Layer& layer) { _layers.insert(_layers.begin(), &layer); }

    // The first active layer that knows the key answers; none is an error (std::out_of_range).
    TValue operator[](const TKey& key) const {
        TValue value{};
        for (const Layer* layer : _layers)
            if (layer->Active() && layer->Lookup(key, value)) return value;
        throw std::out_of_range("could not find key = " + Text(key));
    }

  private:
    static std::string Text(const TKey& key) {
        if constexpr (std::is_convertible_v<const TKey&, std::string>) {
            return std::string(key);
        } else {
            std::ostringstream out;
            out << key;
            return out.str();
        }
    }

    std::vector<Layer*> _layers;
};
