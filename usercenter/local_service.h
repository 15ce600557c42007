#pragma once
// The user center on this machine: when the configured one is local and nothing answers there,
// the one installed beside the program is started, as the program's own service.
#include <string>

namespace usercenter {

// True when something accepts connections at the host and port of the base address within
// timeoutMs milliseconds.
bool Answers(const std::string& base, int timeoutMs);

// When the configured user center is a loopback address that does not answer, starts the
// `usercenter` program beside the client on that address and waits (a few seconds at most) until
// it answers. True when the user center answers afterwards; a remote one is never started.
bool EnsureLocalUserCenter();

}  // namespace usercenter
