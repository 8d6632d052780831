#pragma once
// The state of one mapping job: keyed objects, custom serializers, by-key references still to be
// resolved or checked, and read objects waiting for their after-load notification. Not shared between
// threads.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "data/json/JsonValue.h"
#include "framework/serialization/JsonCustomSerializer.h"
#include "framework/serialization/JsonObjectStore.h"
#include "framework/serialization/SerialClass.h"

namespace NORVAK::Components::Json {

class JsonContext {
  public:
    struct SerializeByKeyReferenceData {
        // Reading: sets the owner's field from the member value as found (a key, or keys).
        std::function<void(JsonContext&)> resolve;
        // Writing: the referenced type and the key written in place of the object.
        std::type_index type = typeid(void);
        std::string typeName;  // short name, for the error text
        std::optional<std::string> key;
    };

    // Where a job started, so that a failed job can be undone without touching earlier state.
    struct JobMark {
        int counter = 0;
        size_t references = 0;
        size_t callbacks = 0;
    };

    JsonObjectStore ObjectStore;
    JsonCustomSerializerCollection CustomSerializers;
    bool TolerateBlindReferencesOnSerialize = false;

    template <class T>
    JsonValue Serialize(const T& data);
    template <class T>
    T Deserialize(const JsonValue& json);

    // Pushes at the head: resolved and checked newest first.
    void RegisterSerializeByKeyReference(SerializeByKeyReferenceData reference);
    void RegisterSerializationCallBack(std::shared_ptr<ISerializationCallbackReceiver> receiver);

    // Serializers and stored objects shared, pending state and counters not taken.
    JsonContext Duplicate() const;

    JobMark BeginDeserialize();
    // At the outermost job: resolves pending references newest first, then notifies receivers.
    void EndDeserialize();
    JobMark BeginSerialize();
    // At the outermost job: checks pending by-key references against the store (unless tolerated).
    void EndSerialize();
    // A job that failed leaves the context as it found it: the counter back to its value before the
    // job, and the references and receivers the job registered dropped.
    void AbandonDeserialize(const JobMark& mark);
    void AbandonSerialize(const JobMark& mark);

    int NestedDeserializeCounter() const { return nestedDeserializeCounter; }
    int NestedSerializeCounter() const { return nestedSerializeCounter; }
    size_t PendingReferenceCount() const { return _referenceDataToBeResolved.size(); }
    size_t PendingCallbackCount() const { return _callbacks.size(); }

  private:
    int nestedDeserializeCounter = 0;
    int nestedSerializeCounter = 0;
    // Oldest first; the head of the list is the back.
    std::vector<SerializeByKeyReferenceData> _referenceDataToBeResolved;
    std::vector<std::shared_ptr<ISerializationCallbackReceiver>> _callbacks;
};

}  // namespace NORVAK::Components::Json
