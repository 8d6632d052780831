/*
 * Turns a caught exception into a record of its type name and message, by rethrowing it and
 * letting the catch clauses sort it. The recorded names are fixed text and can differ from the C++
 * type: std::invalid_argument becomes FormatException and net::SocketError becomes
 * SocketException.
 */
#include "online/transport/HTTPException.h"

#include <ios>
#include <new>

#include "engine/net/Stream.h"
#include "engine/net/TlsStream.h"
#include "online/transport/ReadFully.h"

namespace Tovrik::HTTP {

RecordedException RecordedException::From(std::exception_ptr e) {
    RecordedException r;
    r.exception = e;
    // A null pointer must not reach std::rethrow_exception; its record stays empty and tests
    // false.
    if (!e) return r;
    try {
        // The first matching clause wins, so the two derived HTTP exceptions stand before
        // HTTPException, and std::exception comes after the specific types.
        std::rethrow_exception(e);
    } catch (const HTTPBackOffException& x) {
        r = {e, "HTTPBackOffException", x.what()};
    } catch (const HTTPSecurityException& x) {
        r = {e, "HTTPSecurityException", x.what()};
    } catch (const HTTPException& x) {
        r = {e, "HTTPException", x.what()};
    } catch (const Internal::HTTPRequestCanceledException& x) {
        r = {e, "HTTPRequestCanceledException", x.what()};
    } catch (const net::SocketError& x) {
        r = {e, "SocketException", x.what()};
    } catch (const net::TlsAuthenticationError& x) {
        r = {e, "AuthenticationException", x.what()};
    } catch (const EndOfStreamException& x) {
        r = {e, "EndOfStreamException", x.what()};
    } catch (const InvalidDataException& x) {
        r = {e, "InvalidDataException", x.what()};
    } catch (const std::overflow_error& x) {
        r = {e, "OverflowException", x.what()};
    } catch (const std::invalid_argument& x) {
        r = {e, "FormatException", x.what()};
    } catch (const std::bad_alloc& x) {
        r = {e, "OutOfMemoryException", x.what()};
    } catch (const std::exception& x) {
        r = {e, "Exception", x.what()};
    } catch (...) {
        r = {e, "Exception", "unknown failure"};
    }
    return r;
}

}  // namespace Tovrik::HTTP
