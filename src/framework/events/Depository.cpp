/*
 * Keeps deposits in one map keyed by ticket, with the map, its mutex and the counter shared by the
 * whole process. The private helpers do not lock, so the public operations take the mutex before
 * using them; as it is not recursive, none of these may call another while holding it.
 */
#include "framework/events/Depository.h"

#include <utility>

namespace Tovrik::Common {

std::mutex& Depository::lock() {
    static std::mutex m;
    return m;
}

std::map<int32_t, Depository::Deposit>& Depository::store() {
    static std::map<int32_t, Deposit> s;
    return s;
}

int32_t Depository::GetNextTicket() {
    const int32_t t = nextTicket_;
    // Wrapping past the 32-bit range would hand out 0 and then negative tickets; stay positive.
    nextTicket_ = nextTicket_ == INT32_MAX ? 1 : nextTicket_ + 1;
    return t;
}

int32_t Depository::CheckIn(std::any deposit, const void* context) {
    if (!deposit.has_value()) return 0;
    std::lock_guard guard(lock());
    const int32_t ticket = GetNextTicket();
    store()[ticket] = Deposit{context, std::move(deposit)};
    return ticket;
}

std::any Depository::CheckOut(int32_t ticket) {
    if (ticket == 0) return {};
    std::lock_guard guard(lock());
    auto it = store().find(ticket);
    if (it == store().end()) return {};
    // Moved out first, because erasing the entry destroys what it still holds.
    std::any out = std::move(it->second.deposit);
    store().erase(it);
    return out;
}

std::map<int32_t, std::any> Depository::RemoveByContext(const void* context) {
    std::map<int32_t, std::any> out;
    std::lock_guard guard(lock());
    for (auto it = store().begin(); it != store().end();) {
        // A null context is matched like any other, so it collects the entries checked in with
        // null.
        if (it->second.context == context) {
            out.emplace(it->first, std::move(it->second.deposit));
            it = store().erase(it);
        } else {
            ++it;
        }
    }
    return out;
}

void Depository::RemoveAll() {
    std::lock_guard guard(lock());
    store().clear();
}

std::size_t Depository::Count() {
    std::lock_guard guard(lock());
    return store().size();
}

}  // namespace Tovrik::Common
