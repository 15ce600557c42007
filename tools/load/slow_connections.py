#!/usr/bin/env python3
"""Slow connections for the abuse run: COUNT connections to 127.0.0.1:PORT, each sending the start
of a request and then one header byte a second, for SECONDS; reconnects what the service closes.
    slow_connections.py PORT COUNT SECONDS [SOURCE_ADDRESS]"""
import socket
import sys
import time

port, count, seconds = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
source = sys.argv[4] if len(sys.argv) > 4 else "127.0.0.1"
end = time.time() + seconds
connections = []


def connect():
    try:
        s = socket.create_connection(("127.0.0.1", port), timeout=1, source_address=(source, 0))
        s.setblocking(False)
        s.send(b"POST /pavorel/ HTTP/1.1\r\nHost: x\r\nX-Slow: ")
        return s
    except OSError:
        return None


reconnects = 0
while time.time() < end:
    while len(connections) < count:
        s = connect()
        if s is None:
            break
        connections.append(s)
    alive = []
    for s in connections:
        try:
            s.send(b"a")
            alive.append(s)
        except OSError:
            s.close()
            reconnects += 1
    connections = alive
    time.sleep(1)
for s in connections:
    s.close()
print(f"slow connections: {count} held, {reconnects} closed by the service and reopened")
