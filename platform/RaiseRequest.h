// What a second start says to the running instance: the one request "raise" (bring the main
// window to the front), sent over the running instance's local socket. The listener acts on
// exactly these bytes and on nothing else.
#pragma once

#include <string>

inline constexpr char kRaiseRequest[] = "raise\n";

// Connects to the socket, sends the request and closes, waiting a second at most. False when
// nobody listens there.
bool SendRaiseRequest(const std::string& socketPath);

// The running instance's side: a listening socket at the path, only for the user (mode 0600),
// non-blocking, replacing a socket file left by a crash. -1 with errno set on failure.
int ListenForRaiseRequests(const std::string& socketPath);

// One waiting connection (non-blocking, close-on-exec), or -1 with errno set: EAGAIN when
// none waits, EMFILE or ENFILE when the process or the system is out of descriptors.
int AcceptRaiseConnection(int listeningFd);
