"""slow_clients.py PORT COUNT: opens COUNT connections that send a request
header one byte at a time, a byte a second, and meanwhile times 20 normal
requests for the table page. Prints the slowest and the median time."""
import socket
import statistics
import sys
import threading
import time

port, count = int(sys.argv[1]), int(sys.argv[2])
header = b"GET / HTTP/1.1\r\nHost: bench\r\nX-Slow: " + b"x" * 200 + b"\r\n\r\n"
stop = threading.Event()


def drip(sockets):
    for at in range(len(header)):
        for s in sockets:
            try:
                s.send(header[at:at + 1])
            except OSError:
                pass
        if stop.wait(1):
            return


slow = []
for _ in range(count):
    s = socket.create_connection(("127.0.0.1", port))
    slow.append(s)
dripper = threading.Thread(target=drip, args=(slow,))
dripper.start()
time.sleep(2)

times = []
for _ in range(20):
    started = time.monotonic()
    with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
        s.sendall(b"GET / HTTP/1.1\r\nHost: bench\r\nConnection: close\r\n\r\n")
        answer = b""
        while chunk := s.recv(65536):
            answer += chunk
    times.append(time.monotonic() - started)
    if not answer.startswith(b"HTTP/1.1 200"):
        print("a normal request failed:", answer[:80])
        sys.exit(1)
    time.sleep(0.1)
stop.set()
dripper.join()
for s in slow:
    s.close()
print(f"{count} slow clients: the table page in {1000 * statistics.median(times):.1f} ms "
      f"(median), {1000 * max(times):.1f} ms (slowest of {len(times)})")
