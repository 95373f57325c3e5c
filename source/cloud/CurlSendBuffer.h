// A large send buffer for the connections libcurl opens for uploads.
//
// Under Wine, libcurl sets a socket's send buffer to the "ideal send backlog"
// Windows reports (64 KiB under Wine, whatever the link) as soon as a send is
// not taken whole and the buffer it is told of is smaller; Wine tells the size
// the socket was made with (16 KiB here), not the one the system has grown it
// to since. A large upload then went out 128 KiB at a time, several times
// slower than the wire. A buffer set here is the one reported later, so it
// stays.
#pragma once

#include <winsock2.h>  // before any windows.h
#include <curl/curl.h>

// For CURLOPT_SOCKOPTFUNCTION: gives the socket a 4 MiB send buffer.
int SetLargeSendBuffer(void* data, curl_socket_t socket, curlsocktype purpose);
