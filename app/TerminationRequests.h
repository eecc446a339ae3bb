// Requests from outside to end the session, handed to the event loop: SIGTERM, SIGINT and
// SIGHUP on Linux (a session ending, Ctrl+C, a closed terminal or a dropped remote session);
// Ctrl+C, Ctrl+Break and the console's close on Windows, where logoff and shutdown reach a
// window program as Qt's commitDataRequest. The handlers themselves only pass the word on.
#pragma once

#include <functional>

class QObject;

// Installs the handlers, as early as possible: a request that comes before anyone listens
// waits for the first listener.
void CatchTerminationRequests();

// Calls `onRequest` in the event loop, once per request, for as long as `context` lives (the
// latest living listener takes each request). Nothing happens when no handler could be
// installed.
void OnTerminationRequest(QObject* context, std::function<void()> onRequest);
