#pragma once
// The tests read PGN texts back with the records' own reader.
#include "records/pgn_read.h"

namespace records_test {

using records::ReadGame;
using records::ReadPgn;

}  // namespace records_test
