#pragma once
// The in-progress flag of a wardrobe button, tied to one purchase. A purchase answers at most once and
// maybe never (family mode refuses at the gate, a store answer can be lost), so the flag belongs to a
// ticket: Begin hands out an answer that works only while its ticket is the current one, Drop ends the
// ticket (a late answer then changes nothing), and an answer arriving after the owner is gone is
// dropped, since the owner's ticket dies with it.
//
// Ownership: a member of its button; answers hold a weak link to its state. Main thread only.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class PurchaseTicket {
  public:
    bool inProgress() const { return state_->inProgress; }

    // Raises the flag for a new ticket and answers the callable its purchase calls back: the first call
    // for the current ticket lowers the flag and runs onAnswer; any other call does nothing.
    template <class... A>
    std::function<void(A...)> Begin(std::type_identity_t<std::function<void(A...)>> onAnswer) {
        state_->inProgress = true;
        const unsigned ticket = ++state_->id;
        std::weak_ptr<State> weak = state_;
        return [weak, ticket, onAnswer = std::move(onAnswer)](A... args) {
            auto s = weak.lock();
            if (!s || s->id != ticket || !s->inProgress) return;
            s->inProgress = false;
            ++s->id;
            if (onAnswer) onAnswer(std::forward<A>(args)...);
        };
    }
    // Raises the flag without an answer (a request whose reply the owner reads itself).
    void Raise() {
        state_->inProgress = true;
        ++state_->id;
    }
    // Lowers the flag; an answer still out for the old ticket is ignored from now on.
    void Drop() {
        state_->inProgress = false;
        ++state_->id;
    }

  private:
    struct State {
        bool inProgress = false;
        unsigned id = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
