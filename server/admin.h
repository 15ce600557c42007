// Operator commands on the store: add-user, set-balance, set-vip, set-netwins, set-password, list.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "store.h"

namespace server {

// Runs one operator command (args[0] is its name). Writes the outcome to out, errors to err;
// returns the process exit code.
int RunAdmin(Store& store, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err);

}  // namespace server
