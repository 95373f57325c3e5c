// A socket shared by copies of its holder; the last copy to go closes it.
#pragma once
#include <winsock2.h>
#include <windows.h>

#include <cstdint>
#include <memory>

struct SocketHolder {
    uint64_t Socket = 0;  // 0 when there is none
    int32_t Family = 0;
    std::shared_ptr<int> Shared;  // the count shared by copies

    bool IsOpen() const { return Socket != 0 && Socket != static_cast<uint64_t>(INVALID_SOCKET); }
    SOCKET Handle() const { return static_cast<SOCKET>(Socket); }
};

// Creates a TCP stream socket of the family (2 IPv4, 23 IPv6); on failure
// the holder's socket is 0.
void CreateHeldSocket(SocketHolder& holder, int32_t family);

// Binds to the loopback address of the holder's family (never to every
// address) for this socket alone (SO_EXCLUSIVEADDRUSE) and listens with a
// backlog of 3; false when the bind fails (WSAGetLastError tells why).
bool BindAndListen(SocketHolder& holder, uint32_t port);

// Closes the socket when this is the last reference, then drops the reference.
void CloseHeldSocket(SocketHolder& holder);
