// What a second start says to the running instance: the one request "raise" (bring the main
// window to the front), sent over the running instance's local socket. The listener acts on
// exactly these bytes and on nothing else.
#pragma once

#include <string>

inline constexpr char kRaiseRequest[] = "raise\n";

// Connects to the socket, sends the request and closes, waiting a second at most. False when
// nobody listens there.
bool SendRaiseRequest(const std::string& socketPath);
