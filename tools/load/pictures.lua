-- wrk: board pictures of the large style (type 3), cycling through FENS positions (default 64)
-- on every board and piece style of that type. With FENS above what the cache holds, most
-- requests are drawn afresh; with a few dozen, all are answered from the cache after one round.
local fens = tonumber(os.getenv("FENS") or "64")
local cells = "rnbakabnr" .. "........." .. ".c.....c." .. "p.p.p.p.p" .. "........." ..
              "........." .. "P.P.P.P.P" .. ".C.....C." .. "........." .. "RNBAKABNR"

-- Position k: the opening set with a pattern of pieces taken off, so each FEN is different and
-- well formed: the kings and the central file's pawns stay, as facing kings are refused.
local function fen_of(k)
  local rows, row, empty = {}, "", 0
  for i = 1, 90 do
    local c = cells:sub(i, i)
    if c ~= "." and c ~= "k" and c ~= "K" and i % 9 ~= 5 and ((i * 7 + k) % 5 == 0 or (i + k) % 11 == 0 or math.floor(k / 2 ^ (i % 12)) % 2 == 1) then
      c = "."
    end
    if c == "." then
      empty = empty + 1
    else
      if empty > 0 then row = row .. empty end
      empty = 0
      row = row .. c
    end
    if i % 9 == 0 then
      if empty > 0 then row = row .. empty end
      rows[#rows + 1], row, empty = row, "", 0
    end
  end
  return table.concat(rows, "%2F") .. "+w"
end

local paths = {}
for k = 0, fens - 1 do
  paths[#paths + 1] = string.format("/pub/board.jsp?size=3&board=%d&pieces=%d&fen=%s", k % 7, k % 4, fen_of(k))
end

local counter = 0
function request()
  counter = counter + 1
  return wrk.format("GET", paths[counter % #paths + 1])
end

local threads = {}
function setup(thread) threads[#threads + 1] = thread end
bad = 0
function response(status, headers, body)
  if status ~= 200 then bad = bad + 1 end
end

function done(summary, latency, requests)
  local failed = 0
  for _, thread in ipairs(threads) do failed = failed + thread:get("bad") end
  io.write(string.format("pictures %d, not 200 %d, errors %d, p50 %.2f ms, p99 %.2f ms, %.0f pictures/s, %.1f MB/s\n",
    summary.requests, failed, summary.errors.status + summary.errors.connect + summary.errors.read +
    summary.errors.write + summary.errors.timeout, latency:percentile(50) / 1000,
    latency:percentile(99) / 1000, summary.requests / (summary.duration / 1e6),
    summary.bytes / (summary.duration / 1e6) / 1e6))
end

-- With RATE set, each of the CONNECTIONS connections waits between requests so that together
-- they offer about RATE pictures per second: the latency at that load, not at saturation.
local rate = tonumber(os.getenv("RATE") or "")
local connections = tonumber(os.getenv("CONNECTIONS") or "32")
if rate then
  function delay()
    return math.floor(connections * 1000 / rate)
  end
end
