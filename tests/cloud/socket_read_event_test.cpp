// The read event of the FTP transfers on real loopback sockets: news that
// came before a socket was first waited on, after it was read empty, and its
// peer's close all end a wait; a read-out socket waits; a closed socket is
// forgotten, so one made after it (Windows reuses socket values at once) is
// registered anew.
#include "SocketReadEvent.h"

#include <gtest/gtest.h>

#include <string>

#include "LoopbackSockets.h"

namespace {

const DWORD kLongWait = 20000;  // ends at once when the news is seen
const DWORD kShortWait = 50;

// A connected pair of loopback sockets: Near is waited on, Far sends.
struct SSocketPair {
    SOCKET Near = INVALID_SOCKET;
    SOCKET Far = INVALID_SOCKET;

    bool Open()
    {
        const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = LoopbackAddress(0);
        int length = sizeof address;
        const bool listening = bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                               getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
                               listen(listener, 1) == 0;
        Far = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        const bool connected =
            listening && connect(Far, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        Near = connected ? accept(listener, nullptr, nullptr) : INVALID_SOCKET;
        closesocket(listener);
        return Near != INVALID_SOCKET;
    }
    void CloseFar()
    {
        if (Far != INVALID_SOCKET)
            closesocket(Far);
        Far = INVALID_SOCKET;
    }
    bool Send(const std::string& text) const
    {
        return send(Far, text.data(), static_cast<int>(text.size()), 0) == static_cast<int>(text.size());
    }
    // What Near holds now, read until it would block (the socket is
    // non-blocking once registered).
    std::string ReadAll() const
    {
        std::string all;
        char buffer[256];
        for (int got; (got = recv(Near, buffer, sizeof buffer, 0)) > 0;) all.append(buffer, got);
        return all;
    }
    fd_set NearSet() const
    {
        fd_set set;
        FD_ZERO(&set);
        FD_SET(Near, &set);
        return set;
    }
};

using EWait = CSocketReadEvent::EWait;

}  // namespace

TEST(SocketReadEvent, NewsBeforeAndAfterEachReadEndsTheWaitAndAReadOutSocketWaits)
{
    SWinsock winsock;
    CSocketReadEvent event;
    SSocketPair pair;
    ASSERT_TRUE(pair.Open());

    // Data that came before the socket was first waited on.
    ASSERT_TRUE(pair.Send("229 first"));
    char first;
    ASSERT_EQ(1, recv(pair.Near, &first, 1, MSG_PEEK));  // arrived (the socket still blocks)
    EXPECT_EQ(EWait::News, event.Wait(pair.NearSet(), kLongWait));
    EXPECT_EQ(1u, event.RegisteredCount());
    EXPECT_EQ("229 first", pair.ReadAll());

    // Read out: nothing ends the wait.
    EXPECT_EQ(EWait::TimedOut, event.Wait(pair.NearSet(), kShortWait));

    // Data after the read, several times over: the registration stays.
    for (const char* reply : {"150 second", "226 third"}) {
        SCOPED_TRACE(reply);
        ASSERT_TRUE(pair.Send(reply));
        EXPECT_EQ(EWait::News, event.Wait(pair.NearSet(), kLongWait));
        EXPECT_EQ(reply, pair.ReadAll());
        EXPECT_EQ(1u, event.RegisteredCount());
    }

    // The peer's close.
    pair.CloseFar();
    EXPECT_EQ(EWait::News, event.Wait(pair.NearSet(), kLongWait));
    EXPECT_EQ(0, CSocketReadEvent::CloseSocket(&event, pair.Near));
}

TEST(SocketReadEvent, AClosedSocketIsForgottenAndTheNextOneRegistered)
{
    SWinsock winsock;
    CSocketReadEvent event;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        SSocketPair pair;
        ASSERT_TRUE(pair.Open());
        EXPECT_EQ(EWait::TimedOut, event.Wait(pair.NearSet(), kShortWait));
        EXPECT_EQ(1u, event.RegisteredCount());
        ASSERT_TRUE(pair.Send("data"));
        EXPECT_EQ(EWait::News, event.Wait(pair.NearSet(), kLongWait));
        EXPECT_EQ("data", pair.ReadAll());
        EXPECT_EQ(0, CSocketReadEvent::CloseSocket(&event, pair.Near));
        EXPECT_EQ(0u, event.RegisteredCount());
        pair.CloseFar();
    }
}
