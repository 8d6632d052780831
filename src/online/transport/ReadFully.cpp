/*
 * Loops over short reads, since one read may return fewer bytes than asked; n of 0 reads nothing.
 */
#include "online/transport/ReadFully.h"

namespace Tovrik::HTTP {

void ReadFully(net::Stream& stream, char* buffer, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        const std::size_t k = stream.read(buffer + got, n - got);
        if (k == 0) throw EndOfStreamException();
        got += k;
    }
}

}  // namespace Tovrik::HTTP
