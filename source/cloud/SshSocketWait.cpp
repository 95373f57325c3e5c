/*
 * Turns the directions libssh2 reports as blocked into the descriptor sets of one select() call.
 */
#include "SshSocketWait.h"

#include <winsock2.h>

#include <libssh2.h>

bool WaitForSshSocket(LIBSSH2_SESSION* session, uintptr_t socket, long milliseconds)
{
    const int directions = libssh2_session_block_directions(session);
    const SOCKET s = static_cast<SOCKET>(socket);
    fd_set readable, writable;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    if ((directions & LIBSSH2_SESSION_BLOCK_INBOUND) || !directions)
        FD_SET(s, &readable);
    if (directions & LIBSSH2_SESSION_BLOCK_OUTBOUND)
        FD_SET(s, &writable);
    // 1500 milliseconds become 1 second and 500000 microseconds.
    timeval wait = {milliseconds / 1000, (milliseconds % 1000) * 1000};
    // An error gives a negative result and so counts as not ready.
    return select(0, &readable, &writable, nullptr, &wait) > 0;
}
