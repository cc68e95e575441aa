#pragma once
// What the menus let go of while their own code may still be on the stack: closed
// popups (tag, widget and model) and the models a refresh replaced. Each is deleted
// from the event loop, after the key handling or the "select" handler that closed it
// has returned.
//
//   MenuReaper::later([tag] { delete tag; });
//
// GUI thread only.
#include <functional>

namespace MenuReaper {

// Queues a deletion; the first one of a batch posts the batch's run to the event
// loop.
void later(std::function<void()> deletion);
// Runs every queued deletion now (and those they queue in turn). For the event loop
// and for code that knows no menu code is on the stack (tests, tear-down).
void flush();
// How many deletions wait.
int pending();

} // namespace MenuReaper
