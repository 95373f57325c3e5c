// The wait of a non-blocking SSH session for its socket, in the directions
// libssh2 says the session waits for.
#pragma once
#include <cstdint>

typedef struct _LIBSSH2_SESSION LIBSSH2_SESSION;

// Waits until the socket can go on in the directions the session last
// named (reading when it named none); false once milliseconds have passed
// with nothing ready.
bool WaitForSshSocket(LIBSSH2_SESSION* session, uintptr_t socket, long milliseconds);
