/*
 * Waits for incoming data or a close on many sockets through a single auto-reset event, made at
 * the first wait and kept until destruction. Wait adds sockets to m_registered and CloseSocket
 * takes them out again.
 */
#include "SocketReadEvent.h"

#include <algorithm>

CSocketReadEvent::~CSocketReadEvent()
{
    if (m_event)
        CloseHandle(m_event);
}

CSocketReadEvent::EWait CSocketReadEvent::Wait(const fd_set& sockets, DWORD milliseconds)
{
    if (!m_event && !(m_event = CreateEventW(nullptr, FALSE, FALSE, nullptr)))
        return EWait::Unavailable;
    for (u_int i = 0; i < sockets.fd_count; ++i) {
        const SOCKET socket = sockets.fd_array[i];
        // A socket whose registration failed is not in the list, so the next Wait tries it again.
        if (std::find(m_registered.begin(), m_registered.end(), socket) != m_registered.end())
            continue;
        // Registering sets the event at once for a socket that holds data
        // already, so nothing that came before is missed.
        if (WSAEventSelect(socket, m_event, FD_READ | FD_CLOSE) == 0)
            m_registered.push_back(socket);
    }
    // A failed wait is reported as TimedOut too.
    return WaitForSingleObject(m_event, milliseconds) == WAIT_OBJECT_0 ? EWait::News : EWait::TimedOut;
}

int CSocketReadEvent::CloseSocket(void* self, curl_socket_t socket)
{
    auto& registered = static_cast<CSocketReadEvent*>(self)->m_registered;
    registered.erase(std::remove(registered.begin(), registered.end(), socket), registered.end());
    return closesocket(socket);
}
