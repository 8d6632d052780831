/*
 * Keeps open connections in one list ordered by when they were given back, newest at the end. An
 * exchange asks Take for a connection to its server and later hands it to Give, which stamps its
 * expiry and makes room for it. No timer runs: an expired entry stays until a Take for any server
 * sweeps it out, or Give or Clear drops it. Connections to be dropped move into a local list, so
 * their streams close after the mutex is released.
 */
#include "online/transport/ConnectionPool.h"

#include <algorithm>

namespace Tovrik::HTTP::Internal {

std::string ConnectionPool::KeyOf(const std::string& scheme, const std::string& host, int port) {
    return scheme + "://" + host + ":" + std::to_string(port);
}

std::unique_ptr<PooledConnection> ConnectionPool::Take(const std::string& key) {
    std::vector<Idle> gone;  // closed after the lock is let go
    std::unique_ptr<PooledConnection> found;
    {
        std::lock_guard lock(mutex_);
        const Clock::time_point now = Clock::now();
        for (auto it = idle_.begin(); it != idle_.end();) {
            if (it->until <= now) {
                gone.push_back(std::move(*it));
                it = idle_.erase(it);
            } else {
                ++it;
            }
        }
        // Newest first: the connection the server saw last is the least likely to have been closed.
        for (auto it = idle_.end(); !found && it != idle_.begin();) {
            --it;
            if (it->connection->key != key) continue;
            std::unique_ptr<PooledConnection> c = std::move(it->connection);
            // Erasing leaves the iterator on the entry after the removed one, which was already
            // looked at, so the next decrement goes on to the next older entry.
            it = idle_.erase(it);
            if (c->tcp->looksIdle())
                found = std::move(c);
            else
                gone.push_back(Idle{std::move(c), now});
        }
    }
    return found;
}

void ConnectionPool::Give(std::unique_ptr<PooledConnection> connection, Clock::duration idleFor) {
    if (!connection || !connection->stream || !connection->tcp) return;
    if (idleFor <= Clock::duration::zero()) return;  // closed as it goes out of scope
    const Clock::time_point now = Clock::now();
    std::vector<Idle> gone;
    {
        std::lock_guard lock(mutex_);
        std::size_t sameServer = 0;
        for (const Idle& i : idle_)
            if (i.connection->key == connection->key) ++sameServer;
        // A seventh connection to one server replaces that server's oldest, even when the list
        // holds 32, since the size then stays the same. The overall bound drops the front entry
        // only when this server is below its own limit.
        if (sameServer >= kMaxIdlePerServer) {
            auto it = std::find_if(idle_.begin(), idle_.end(),
                                   [&](const Idle& i) { return i.connection->key == connection->key; });
            gone.push_back(std::move(*it));
            idle_.erase(it);
        } else if (idle_.size() >= kMaxIdle) {
            gone.push_back(std::move(idle_.front()));
            idle_.erase(idle_.begin());
        }
        idle_.push_back(Idle{std::move(connection), now + std::min<Clock::duration>(idleFor, kIdleTimeout)});
    }
}

void ConnectionPool::Clear() {
    std::vector<Idle> gone;
    // Declared after the local list and so destroyed before it: the mutex is free again by the
    // time the streams close.
    std::lock_guard lock(mutex_);
    gone.swap(idle_);
}

std::size_t ConnectionPool::IdleCount() const {
    std::lock_guard lock(mutex_);
    return idle_.size();
}

ConnectionPool& ConnectionPool::shared() {
    static ConnectionPool pool;
    return pool;
}

}  // namespace Tovrik::HTTP::Internal
