#pragma once
// Map look-ups that answer through callbacks, and a plain pair. A null map pointer is tolerated and
// does nothing; the callbacks themselves must be callable.
#include <utility>

namespace FuncExtension {

template <class T1, class T2>
class Tupple {
  public:
    Tupple(T1 first, T2 second) : v1(std::move(first)), v2(std::move(second)) {}
    T1 v1;
    T2 v2;
};

class DictionaryExt {
  public:
    template <class Map, class Found, class Missing>
    static void Find(const Map* dict, const typename Map::key_type& key, Found&& callback,
                     Missing&& noValueCallback) {
        if (!dict) return;
        const auto it = dict->find(key);
        if (it != dict->end())
            callback(it->second);
        else
            noValueCallback();
    }

    template <class Map, class Found>
    static void TryFind(const Map* dict, const typename Map::key_type& key,
                        const typename Map::mapped_type& valueWhenNotExist, Found&& callback) {
        if (!dict) return;
        const auto it = dict->find(key);
        callback(it != dict->end() ? it->second : valueWhenNotExist);
    }
};

}  // namespace FuncExtension
