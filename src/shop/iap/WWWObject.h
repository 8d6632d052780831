#pragma once
// The download object of one game-server path: its routine posts the standard signed form (a fresh
// identifier, the user id, the channel, the bundle version, the profile's last pay type and their
// checksum) and waits for the reply at most kMaxPolls real seconds. The owner yields the routine (or
// starts it on its own object) and then reads the result. A request still running after the limit
// counts as failed ("timeout"), so a silent server is never read as an empty success.
//
// The routine works on the object itself: the owner keeps it alive until the routine has ended.
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/net/WebTransfer.h"

class WWWObject {
  public:
    static constexpr int kMaxPolls = 20;
    // Replies of these paths are small; anything far larger is refused unread.
    static constexpr std::size_t kMaxReplyBytes = 256u * 1024u;

    explicit WWWObject(std::string path) : url(std::move(path)) {}

    eng::Routine DownLoadData();

    // The request in flight or finished; none before the routine has sent it.
    std::unique_ptr<net::WebTransfer> wText;
    // The path, such as "/game/getGameConfirm".
    std::string url;

    // The routine has ended and the request answered in time without an error.
    bool Succeeded() const { return finished_ && error_.empty(); }
    bool Finished() const { return finished_; }
    // Why the request failed ("timeout", "HTTP 500", a transport error); empty on success.
    const std::string& Error() const { return error_; }
    // The reply text (empty unless Succeeded()).
    const std::string& Text() const;

    // The form as sent, in order (identifier, userid, t, version, operator, checksum).
    static net::FormFields SignedForm();

  private:
    bool finished_ = false;
    std::string error_;
};
