-- wrk: an attacker's "load" requests with wrong passwords, a new name every time, so that every
-- request asks for a password check; ATTACK_CONNECTION=close opens a new connection for each.
local counter = 0

function request()
  counter = counter + 1
  return wrk.format("POST", "/pavorel/", {
    ["Content-Type"] = "application/x-www-form-urlencoded",
    ["Login-Version"] = "5.52",
    ["Login-UserName"] = "guess" .. counter % 5000,
    ["Login-Password"] = "wrong" .. counter,
    ["Login-Charset"] = "GBK",
    ["Connection"] = os.getenv("ATTACK_CONNECTION") or "keep-alive",
  }, "cmd=load&stage=0")
end

function done(summary, latency, requests)
  io.write(string.format("attacker: %d wrong-password requests, %.0f/s, p99 %.2f ms\n", summary.requests,
    summary.requests / (summary.duration / 1e6), latency:percentile(99) / 1000))
end
