#include "framework/serialization/JsonContext.h"

#include "framework/serialization/JsonErrors.h"

namespace NORVAK::Components::Json {

void JsonContext::RegisterSerializeByKeyReference(SerializeByKeyReferenceData reference) {
    _referenceDataToBeResolved.push_back(std::move(reference));
}

void JsonContext::RegisterSerializationCallBack(std::shared_ptr<ISerializationCallbackReceiver> receiver) {
    _callbacks.push_back(std::move(receiver));
}

JsonContext JsonContext::Duplicate() const {
    JsonContext copy;
    copy.ObjectStore = ObjectStore.Duplicate();
    copy.CustomSerializers = CustomSerializers.Duplicate();
    copy.TolerateBlindReferencesOnSerialize = TolerateBlindReferencesOnSerialize;
    return copy;
}

JsonContext::JobMark JsonContext::BeginDeserialize() {
    JobMark mark{nestedDeserializeCounter, _referenceDataToBeResolved.size(), _callbacks.size()};
    ++nestedDeserializeCounter;
    return mark;
}

void JsonContext::EndDeserialize() {
    if (--nestedDeserializeCounter != 0) return;
    while (!_referenceDataToBeResolved.empty()) {
        auto reference = std::move(_referenceDataToBeResolved.back());
        _referenceDataToBeResolved.pop_back();
        if (reference.resolve) reference.resolve(*this);
    }
    // a receiver may start a job of its own: take the list first
    auto receivers = std::move(_callbacks);
    _callbacks.clear();
    for (auto& receiver : receivers) receiver->OnAfterDeserialize();
}

JsonContext::JobMark JsonContext::BeginSerialize() {
    JobMark mark{nestedSerializeCounter, _referenceDataToBeResolved.size(), _callbacks.size()};
    ++nestedSerializeCounter;
    return mark;
}

void JsonContext::EndSerialize() {
    if (--nestedSerializeCounter != 0) return;
    if (TolerateBlindReferencesOnSerialize) {
        _referenceDataToBeResolved.clear();
        return;
    }
    while (!_referenceDataToBeResolved.empty()) {
        auto reference = std::move(_referenceDataToBeResolved.back());
        _referenceDataToBeResolved.pop_back();
        const std::string key = reference.key.value_or("");
        if (!ObjectStore.HasObject(reference.type, key))
            throw JsonMappingError("Json references object " + reference.typeName + " with key " + key +
                                   " which doesn't exist.");
    }
}

void JsonContext::AbandonDeserialize(const JobMark& mark) {
    nestedDeserializeCounter = mark.counter;
    if (_referenceDataToBeResolved.size() > mark.references)
        _referenceDataToBeResolved.resize(mark.references);
    if (_callbacks.size() > mark.callbacks) _callbacks.resize(mark.callbacks);
}

void JsonContext::AbandonSerialize(const JobMark& mark) {
    nestedSerializeCounter = mark.counter;
    if (_referenceDataToBeResolved.size() > mark.references)
        _referenceDataToBeResolved.resize(mark.references);
}

}  // namespace NORVAK::Components::Json
