#pragma once
// Turns a bundle name into a fresh copy of the one item of type T the bundle holds (a template with
// a T component at its root, or a plain material or texture named like the bundle), and remembers
// the copies it handed out: once all copies of a bundle are gone and no request for it is counted,
// the clean-up step unloads the bundle with everything loaded from it.
//
// A component copy is gone when its object is destroyed; a plain copy (shared) when its last holder
// lets it go. The clean-up runs each time the owner's late-update event is raised (once a frame).
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Bundle.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "framework/util/Disposable.h"
#include "online/transport/AssetBundleManager.h"

template <typename T>
class AssetBundleFactory {
  public:
    // T is a part on a template's root (a script) rather than a plain asset.
    static constexpr bool _isComponent = std::is_base_of_v<eng::Script, T>;
    // What a request hands out: the copy's component, or the shared copy of a plain asset.
    using Item = std::conditional_t<_isComponent, T*, std::shared_ptr<T>>;
    using Callback = std::function<void(Item)>;

    explicit AssetBundleFactory(eng::Event<>& onLateUpdate)
        : _lateUpdate(onLateUpdate.subscribeScoped([this] { HandleOnLateUpdate(); })) {
        // The clean-up's list of bundles to let go has room when made, not at a late update in play.
        _collected.reserve(kCollectedRoom);
    }
    AssetBundleFactory(const AssetBundleFactory&) = delete;
    AssetBundleFactory& operator=(const AssetBundleFactory&) = delete;

    // Answers before it returns: the copy, or none when the bundle is not available.
    void RequestItemInstance(std::string_view name, const Callback& onSuccess) {
        const std::string key = lower(name);
        ++_requests[key];
        eng::Bundle* bundle = AssetBundleManager::Instance().GetAssetBundle(key);
        if (!bundle) {
            if (onSuccess) onSuccess(Item{});
            return;
        }
        LoadAssetFromBundles(*bundle, key, onSuccess);
    }

    void LoadAssetFromBundles(eng::Bundle& bundle, const std::string& name, const Callback& onSucces) {
        Item copy{};
        if constexpr (_isComponent) {
            if (eng::Node* node = bundle.Instantiate(eng::World::current(), name)) {
                copy = node->get<T>();
                if (copy)
                    _disposableReferences[name].push_back(Disposable<T>(eng::Ref<T>(copy)));
                else {
                    eng::Log::warning("[AssetBundleFactory]: bundle " + name +
                                      " has no part of the asked kind");
                    node->world().destroy(*node);
                }
            }
        } else {
            if (auto asset = bundle.LoadAsset<T>(name)) {
                copy = std::make_shared<T>(*asset);
                _disposableReferences[name].push_back(Disposable<T>(std::weak_ptr<T>(copy)));
            }
        }
        // The request is answered, with or without an item: a missing item must not pin the bundle.
        if (auto it = _requests.find(name); it != _requests.end() && it->second > 0) --it->second;
        if (!copy) eng::Log::warning("[AssetBundleFactory]: bundle " + name + " lacks its item " + name);
        if (onSucces) onSucces(copy);
    }

    // Requests counted and not yet delivered from a bundle.
    int RequestCount(std::string_view name) const {
        auto it = _requests.find(lower(name));
        return it == _requests.end() ? 0 : it->second;
    }
    std::size_t LiveCopies(std::string_view name) const {
        auto it = _disposableReferences.find(lower(name));
        if (it == _disposableReferences.end()) return 0;
        return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(),
                                                      [](const Disposable<T>& h) { return !gone(h); }));
    }

  private:
    // The held copy was destroyed (a component's object) or released by its last owner (an asset).
    static bool gone(const Disposable<T>& h) {
        if constexpr (_isComponent)
            return h.ReferencedObject.get() == nullptr || h.ReferencedObject->isDestroyed();
        else
            return h.ReferencedObject.expired();
    }

    static std::string lower(std::string_view s) {
        std::string out(s);
        std::transform(out.begin(), out.end(), out.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return out;
    }

    // RequestCount of a stored name: the names RequestItemInstance stores are lower-cased already and
    // are found as they stand, without a lowered copy (a late update looks up every emptied entry).
    int RequestCountOfKey(const std::string& key) const {
        if (std::any_of(key.begin(), key.end(), [](unsigned char c) { return std::isupper(c) != 0; }))
            return RequestCount(key);
        auto it = _requests.find(key);
        return it == _requests.end() ? 0 : it->second;
    }

    void HandleOnLateUpdate() {
        // Entries found first and handled after the walk, in the same order; a kept list of places, so
        // a late update that lets a bundle go copies no name.
        _collected.clear();
        for (auto it = _disposableReferences.begin(); it != _disposableReferences.end(); ++it) {
            std::erase_if(it->second, &gone);
            if (it->second.empty() && RequestCountOfKey(it->first) == 0) _collected.push_back(it);
        }
        for (auto it : _collected) {
            // Asked for before the entry goes, while its name is still there to read.
            AssetBundleManager::Instance().UnloadAssetBundle(it->first, true);
            _disposableReferences.erase(it);
        }
    }

    static constexpr std::size_t kCollectedRoom = 8;
    std::map<std::string, int> _requests;
    std::map<std::string, std::vector<Disposable<T>>> _disposableReferences;
    std::vector<typename std::map<std::string, std::vector<Disposable<T>>>::iterator> _collected;
    eng::ScopedConnection _lateUpdate;
};
