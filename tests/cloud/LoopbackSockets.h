// What the tests that open their own loopback sockets share: Winsock for as
// long as a test needs it, and the loopback address of a port.
#pragma once
#include <winsock2.h>

#include <cstdint>

struct SWinsock {
    SWinsock()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~SWinsock() { WSACleanup(); }
};

// 127.0.0.1 with the port given (0: any free one, for a bind).
inline sockaddr_in LoopbackAddress(uint32_t port)
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(port));
    return address;
}
