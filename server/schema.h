// The tables of the user center, in the SQL of either back end.
#pragma once

#include <string>

#include "db.h"

namespace server {

// Statements that create every table and index when missing, one statement per element.
std::vector<std::string> SchemaStatements(Dialect dialect);

}  // namespace server
