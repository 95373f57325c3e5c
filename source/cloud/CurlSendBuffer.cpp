/*
 * Enlarges a socket's send buffer before it connects; a refused size is ignored and the connection
 * proceeds.
 */
#include "CurlSendBuffer.h"

namespace {

const int kSendBufferSize = 4 * 1024 * 1024;

}  // namespace

int SetLargeSendBuffer(void*, curl_socket_t socket, curlsocktype)
{
    int size = kSendBufferSize;
    setsockopt(socket, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&size), sizeof size);
    return CURL_SOCKOPT_OK;
}
