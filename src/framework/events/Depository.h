#pragma once
// A process-wide, lock-protected ticket store: a caller checks an object in with a context and gets an
// integer ticket; whoever presents the ticket later checks the object out, exactly once. The device
// layer hands a native dialog's result callback across the bridge this way.
//
// Tickets count up from 1 for the life of the process and are never reused; 0 is never a ticket.
// Every operation holds the store's lock for its whole duration, so any thread may use it. Contexts
// are compared by identity. The store owns its deposits until they are checked out or removed.
#include <any>
#include <cstdint>
#include <map>
#include <mutex>

namespace Tovrik::Common {

class Depository {
  public:
    struct Deposit {
        const void* context = nullptr;
        std::any deposit;
    };

    // An empty deposit answers 0, stores nothing and takes no ticket.
    static int32_t CheckIn(std::any deposit, const void* context);
    // The deposit of the ticket, removed from the store; an empty any for 0, an unknown ticket or one
    // already checked out.
    static std::any CheckOut(int32_t ticket);
    // Removes and answers every entry checked in with this context, by ticket.
    static std::map<int32_t, std::any> RemoveByContext(const void* context);
    // Empties the store; the ticket counter keeps counting.
    static void RemoveAll();
    static std::size_t Count();

  private:
    // The counter, advanced by one; the caller holds the lock.
    static int32_t GetNextTicket();
    static std::mutex& lock();
    static std::map<int32_t, Deposit>& store();
    static inline int32_t nextTicket_ = 1;
};

}  // namespace Tovrik::Common
