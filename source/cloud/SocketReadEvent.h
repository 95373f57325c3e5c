// The one event a connector's transfers wait on to read.
//
// Under Wine a wait on a socket through select() whose socket is ready leaves
// the server polling that socket in a loop until the waiting thread has taken
// the result; a network event is reported once. Registering a socket for the
// event costs two server calls and clearing the event one more, so a socket
// is registered once, when it is first waited on, and forgotten when libcurl
// closes it; the event resets itself when a wait takes it. An event set by
// news libcurl has already read ends the next wait at once: one more round
// that finds nothing, cheaper than clearing before every wait.
#pragma once

#include <winsock2.h>  // before any windows.h
#include <curl/curl.h>

#include <vector>

class CSocketReadEvent {
public:
    CSocketReadEvent() = default;
    CSocketReadEvent(const CSocketReadEvent&) = delete;
    CSocketReadEvent& operator=(const CSocketReadEvent&) = delete;
    ~CSocketReadEvent();

    enum class EWait { News, TimedOut, Unavailable };
    // Waits up to the time given until one of the sockets has data or is
    // closed by its peer. Unavailable when the event cannot be made: the
    // caller then waits its own way.
    EWait Wait(const fd_set& sockets, DWORD milliseconds);
    // The sockets registered now.
    size_t RegisteredCount() const { return m_registered.size(); }

    // For CURLOPT_CLOSESOCKETFUNCTION, with the CSocketReadEvent as its data:
    // the socket is forgotten, then closed. A socket value is reused at once
    // by the next socket made, which must be registered anew.
    static int CloseSocket(void* self, curl_socket_t socket);

private:
    HANDLE m_event = nullptr;
    std::vector<SOCKET> m_registered;
};
