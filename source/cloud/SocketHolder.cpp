/*
 * Makes, binds and closes a loopback TCP listener that several copies of a SocketHolder can share.
 * CreateHeldSocket puts a fresh shared_ptr beside the handle, copying the holder raises its use
 * count, and CloseHeldSocket reads that count to decide whether the handle itself is closed.
 * BindAndListen needs a holder CreateHeldSocket has filled, because Family selects the address
 * structure.
 */
#include "SocketHolder.h"

#include <ws2tcpip.h>

void CreateHeldSocket(SocketHolder& holder, int32_t family)
{
    // A holder used again lets go of its old socket first; overwriting the handle would lose it.
    CloseHeldSocket(holder);
    holder.Family = family;
    const SOCKET s = socket(family, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) {
        holder.Socket = 0;
        return;
    }
    holder.Socket = static_cast<uint64_t>(s);
    holder.Shared = std::make_shared<int>(0);
}

bool BindAndListen(SocketHolder& holder, uint32_t port)
{
    if (!holder.IsOpen())
        return false;
    // No other program may bind the port beside ours (on Windows one with
    // SO_REUSEADDR could otherwise take the browser's connection).
    const BOOL exclusive = TRUE;
    // Must come before bind, which is where exclusive use takes effect.
    if (setsockopt(holder.Handle(), SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive),
                   sizeof exclusive) != 0)
        return false;
    int result;
    if (holder.Family == AF_INET6) {
        const DWORD v6Only = 1;
        setsockopt(holder.Handle(), IPPROTO_IPV6, IPV6_V6ONLY, reinterpret_cast<const char*>(&v6Only), sizeof v6Only);
        sockaddr_in6 address = {};
        address.sin6_family = AF_INET6;
        address.sin6_addr = in6addr_loopback;
        address.sin6_port = htons(static_cast<u_short>(port));
        result = bind(holder.Handle(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    } else {
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<u_short>(port));
        result = bind(holder.Handle(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    if (result != 0)
        return false;
    return listen(holder.Handle(), 3) == 0;
}

void CloseHeldSocket(SocketHolder& holder)
{
    // With two holders the first close sees a count of 2 and only lets go; the second sees 1 and
    // closes the handle.
    if (holder.Shared && holder.Shared.use_count() == 1 && holder.IsOpen())
        closesocket(holder.Handle());
    holder.Socket = 0;
    holder.Shared.reset();
}
