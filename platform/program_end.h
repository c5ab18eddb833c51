#pragma once
// The one way the system ends the program (the classic "terminate the application").
//
// With the event loop running, the loop ends when control is back in it. Before the loop runs
// (a fatal case during start-up), the request is queued, so the loop ends as soon as it starts;
// the windows made meanwhile are cleaned up as on any end. Without an application object the
// process exits at once.

namespace platform {

void EndProgram(int exitCode);

}  // namespace platform
