"""Two zarvok-site servers on one throwaway PostgreSQL behind Debian's nginx,
run with the configuration of site/deploy/nginx.conf (only its ports and its
runtime folder changed): what one server takes shows on the other within a
second, the same game through either server is one entry, the browser
edition's files keep their encoding through the proxy, a verified replay
shows on both in the verified and its day's tables, the submission budget
holds across both, and the servers ride out a PostgreSQL restart and a
frozen database with clear answers.

Exits 77 (skipped) when PostgreSQL or nginx is missing.
"""
import argparse
import glob
import gzip
import http.client
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
NGINX = "/usr/sbin/nginx"
PLAY_SCRIPT = b"createGame();\n" * 100


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def request(port, method, path, body=None, headers=None, timeout=10):
    """(status, headers, body text) of one request on a fresh connection."""
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=timeout)
    try:
        connection.request(method, path, body=body, headers=headers or {})
        response = connection.getresponse()
        return response.status, dict(response.getheaders()), response.read().decode()
    finally:
        connection.close()


def get_bytes(port, path, headers=None):
    """(status, headers, body bytes) of a GET on a fresh connection: a gzip body as sent."""
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    try:
        connection.request("GET", path, headers=headers or {})
        response = connection.getresponse()
        return response.status, dict(response.getheaders()), response.read()
    finally:
        connection.close()


def play_folder(folder):
    """A browser edition's folder: its page and a script with its gzip sibling."""
    play = os.path.join(folder, "play")
    os.makedirs(play)
    with open(os.path.join(play, "index.html"), "w") as out:
        out.write("<!DOCTYPE html>\n<title>Zarvok</title>\n")
    with open(os.path.join(play, "a.1234abcd.js"), "wb") as out:
        out.write(PLAY_SCRIPT)
    with open(os.path.join(play, "a.1234abcd.js.gz"), "wb") as out:
        out.write(gzip.compress(PLAY_SCRIPT))
    return play


def post_code(port, code, client=None):
    headers = {"Content-Type": "application/json"}
    if client:
        headers["X-Forwarded-For"] = client
    status, _, text = request(port, "POST", "/api/codes", json.dumps({"code": code}), headers)
    return status, json.loads(text)


def eventually(what, check, within=1.0):
    """Polls `check` until it is true; fails naming `what` after `within` seconds."""
    deadline = time.monotonic() + within
    while True:
        if check():
            return
        if time.monotonic() > deadline:
            raise AssertionError(f"not within {within} s: {what}")
        time.sleep(0.02)


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


class Postgres:
    """A throwaway server; as root it runs as the package's postgres user."""

    def __init__(self, folder):
        versions = sorted(glob.glob("/usr/lib/postgresql/*/bin"), key=lambda p: [int(n) for n in re.findall(r"\d+", p)])
        if not versions:
            raise FileNotFoundError("PostgreSQL")
        self.bin = versions[-1]
        os.makedirs(folder)
        self.data = os.path.join(folder, "data")
        self.socket_dir = folder
        self.port = free_port()
        self.as_user = []
        if os.getuid() == 0:
            shutil.chown(folder, "postgres")
            self.as_user = ["runuser", "-u", "postgres", "--"]
        subprocess.run(self.as_user + [f"{self.bin}/initdb", "-D", self.data, "-A", "trust", "-U", "zarvok"],
                       check=True, stdout=subprocess.DEVNULL)
        self.start()

    def address(self):
        return f"postgresql://zarvok@127.0.0.1:{self.port}/postgres"

    def pg_ctl(self, *arguments):
        subprocess.run(self.as_user + [f"{self.bin}/pg_ctl", "-D", self.data, *arguments],
                       check=True, stdout=subprocess.DEVNULL)

    def start(self):
        self.pg_ctl("-l", os.path.join(self.socket_dir, "log"), "-w", "-o",
                    f"-c listen_addresses=127.0.0.1 -p {self.port} -k {self.socket_dir}", "start")

    def stop(self):
        self.pg_ctl("stop", "-m", "fast")

    def processes(self):
        with open(os.path.join(self.data, "postmaster.pid")) as pid_file:
            postmaster = int(pid_file.readline())
        children = []
        for stat in glob.glob("/proc/[0-9]*/stat"):
            try:
                with open(stat) as status:
                    # "pid (name) state ppid ...": the name may hold blanks.
                    fields = status.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == postmaster:
                children.append(int(stat.split("/")[2]))
        return [postmaster] + children

    def freeze(self, frozen):
        for pid in self.processes():
            os.kill(pid, signal.SIGSTOP if frozen else signal.SIGCONT)


class Site:
    """zarvok-site on a free port, its output in a file."""

    def __init__(self, program, folder, name, arguments):
        self.output = os.path.join(folder, name + ".out")
        with open(self.output, "wb") as out:
            self.process = subprocess.Popen([program, "--listen", "127.0.0.1:0", *arguments],
                                            stdout=out, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 10
        while True:
            with open(self.output) as out:
                found = re.search(r"serving http://127\.0\.0\.1:(\d+)/", out.read())
            if found:
                self.port = int(found.group(1))
                return
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise AssertionError(f"{name} did not start:\n" + open(self.output).read())
            time.sleep(0.05)

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=15)


def start_nginx(conf_template, folder, listen, upstreams):
    """nginx with the deploy configuration, its ports and runtime folder put in."""
    with open(conf_template) as template:
        conf = template.read()
    replacements = {"127.0.0.1:8080": f"127.0.0.1:{listen}",
                    "127.0.0.1:8081": f"127.0.0.1:{upstreams[0]}",
                    "127.0.0.1:8082": f"127.0.0.1:{upstreams[1]}"}
    for old, new in replacements.items():
        expect(old in conf, f"the deploy configuration no longer names {old}")
        conf = conf.replace(old, new)
    prefix = os.path.join(folder, "nginx")
    os.makedirs(os.path.join(prefix, "temp"))
    path = os.path.join(prefix, "nginx.conf")
    with open(path, "w") as out:
        out.write(conf)
    process = subprocess.Popen([NGINX, "-c", path, "-p", prefix + "/", "-g",
                                f"daemon off; pid {prefix}/nginx.pid; error_log {prefix}/error.log;"])
    deadline = time.monotonic() + 10
    while True:
        try:
            socket.create_connection(("127.0.0.1", listen), timeout=1).close()
            return process
        except OSError:
            if process.poll() is not None or time.monotonic() > deadline:
                raise AssertionError("nginx did not start: " + open(os.path.join(prefix, "error.log")).read())
            time.sleep(0.05)


def post_replay(port, replay, padding=0):
    """A replay as JSON, `padding` blanks after it, as a client may send."""
    body = json.dumps({"replay": replay}) + " " * padding
    status, headers, text = request(port, "POST", "/api/replays", body, {"Content-Type": "application/json"})
    # nginx answers its own refusals in HTML.
    return status, json.loads(text) if headers.get("Content-Type") == "application/json" else {"page": text}


def bot_replays(sim, folder, days, count):
    """Replays of the benchmark's bot on the markets of `days` (YYYY-MM-DD), the
    first `count` that entered a table, each with its day."""
    script = os.path.join(folder, "bot.script")
    with open(script, "w") as out:
        out.write("sound off\nnew\nfinances\nselect 4\nrepay\ndone\n" +
                  "tomorrow\nrun\nclose\nrepay\ndontpay\nclose\ncancel\nyes\nok Bot\nok\ndone\n" * 150)
    found = []
    for day in days:
        record = os.path.join(folder, f"bot-{day}.replay")
        transcript = subprocess.run([sim, "--daily", day, "--record", record, script], check=True,
                                    capture_output=True).stdout
        if b"\nrow 1 " in transcript:
            with open(record, encoding="latin-1") as replay:
                found.append((day, replay.read()))
        if len(found) == count:
            return found
    raise AssertionError(f"fewer than {count} of the bot's daily games entered a table")


def board_ids(port, path):
    _, _, text = request(port, "GET", path)
    return [entry["id"] for entry in json.loads(text)["entries"]]


def codes(program, count, scramble_seed):
    lines = subprocess.run([program, str(count), str(scramble_seed)], check=True, capture_output=True,
                           text=True).stdout.split()
    expect(len(lines) == count, "site-bench-codes gave too few codes")
    return lines


def run(arguments, folder):
    postgres = Postgres(os.path.join(folder, "pg"))
    first_codes = codes(arguments.codes, 40, 1)
    rescrambled = codes(arguments.codes, 40, 2)
    common = ["--database", postgres.address(), "--trusted-proxy", "127.0.0.1/32", "--submit-rate", "3",
              "--play", play_folder(folder)]
    a = Site(arguments.site, folder, "a", common)
    b = Site(arguments.site, folder, "b", common)
    nginx = start_nginx(arguments.conf, folder, free_port(), [a.port, b.port])
    try:
        proxy_port = None
        for line in open(os.path.join(folder, "nginx", "nginx.conf")):
            found = re.search(r"listen 127\.0\.0\.1:(\d+);", line)
            if found:
                proxy_port = int(found.group(1))

        # Through nginx: the entry shows on both servers within a second.
        status, entry = post_code(proxy_port, first_codes[0])
        expect(status == 201, f"a new code through nginx: {status} {entry}")
        for site in (a, b):
            eventually(f"entry {entry['id']} on the server at {site.port}",
                       lambda: request(site.port, "GET", f"/api/entries/{entry['id']}")[0] == 200)

        # The same game, scrambled anew, is the same entry through either server.
        for site, client in ((b, "192.0.2.1"), (a, "192.0.2.2")):
            status, again = post_code(site.port, rescrambled[0], client)
            expect(status == 200 and again["id"] == entry["id"],
                   f"the same game again through {site.port}: {status} {again}")

        # The browser edition through nginx: gzip to a client that takes it
        # and the plain file to one that does not, whichever came first.
        for accept, encoding in (("gzip", "gzip"), (None, None), ("gzip, br", "gzip"), ("br", None)):
            status, headers, body = get_bytes(proxy_port, "/play/a.1234abcd.js",
                                              {"Accept-Encoding": accept} if accept else {})
            expect(status == 200 and headers.get("Content-Encoding") == encoding
                   and headers.get("Vary") == "Accept-Encoding",
                   f"the script through nginx for {accept}: {status} {headers}")
            expect((gzip.decompress(body) if encoding else body) == PLAY_SCRIPT,
                   f"the script's bytes through nginx for {accept}")
        status, headers, _ = get_bytes(proxy_port, "/play/?watch=1")
        expect(status == 200 and headers.get("Cache-Control") == "no-cache"
               and "'wasm-unsafe-eval'" in headers.get("Content-Security-Policy", ""),
               f"the page through nginx: {status} {headers}")

        # A replay through nginx, larger than a code may be: verified on both
        # servers, in the verified table and its own day's.
        games = bot_replays(arguments.sim, folder, [f"2026-11-{day:02}" for day in range(1, 29)], 2)
        (day, replay), (other_day, other_replay) = games
        status, proved = post_replay(proxy_port, replay, padding=100_000)
        expect(status == 201 and proved["verified"] and proved["daily"] == day,
               f"a daily replay through nginx: {status} {proved}")
        for site in (a, b):
            eventually(f"replay {proved['id']} in the tables of {site.port}",
                       lambda: board_ids(site.port, f"/api/daily/{day}") == [proved["id"]]
                       and board_ids(site.port, "/api/scores?verified=true") == [proved["id"]])
            expect(board_ids(site.port, f"/api/daily/{other_day}") == [], "another day's table is empty")
        status, other = post_replay(b.port, other_replay)
        expect(status == 201, f"another day's replay through {b.port}: {status} {other}")
        eventually(f"replay {other['id']} in its day's table on {a.port}",
                   lambda: board_ids(a.port, f"/api/daily/{other_day}") == [other["id"]])
        expect(board_ids(a.port, f"/api/daily/{day}") == [proved["id"]], "the first day's table keeps its own")

        # One budget across both servers: 3 a minute for 198.51.100.7.
        answers = [post_code(site.port, code, "198.51.100.7")[0]
                   for site, code in ((a, first_codes[1]), (b, first_codes[2]), (a, first_codes[3]),
                                      (b, first_codes[4]))]
        expect(answers == [201, 201, 201, 429], f"the budget across two servers: {answers}")

        # Hidden by the operator through the database: gone from both.
        subprocess.run([arguments.site, "--database", postgres.address(), "hide", str(entry["id"])], check=True,
                       stdout=subprocess.DEVNULL)
        for site in (a, b):
            eventually(f"entry {entry['id']} hidden on {site.port}",
                       lambda: request(site.port, "GET", f"/api/entries/{entry['id']}")[0] == 404)

        # PostgreSQL stopped: liveness still yes, readiness no, a submission 503.
        postgres.stop()
        status, _, _ = request(a.port, "GET", "/healthz")
        expect(status == 200, f"/healthz with the database down: {status}")
        status, _, _ = request(a.port, "GET", "/readyz")
        expect(status == 503, f"/readyz with the database down: {status}")
        status, headers, _ = request(a.port, "POST", "/api/codes", json.dumps({"code": first_codes[5]}),
                                     {"Content-Type": "application/json", "X-Forwarded-For": "192.0.2.10"})
        expect(status == 503 and "Retry-After" in headers, f"a submission with the database down: {status}")

        # Back again: not one request fails, and each server sees the other's.
        postgres.start()
        for number, code in enumerate(first_codes[6:16]):
            site = (a, b)[number % 2]
            status, added = post_code(site.port, code, f"192.0.2.{20 + number}")
            expect(status == 201, f"submission {number} after the restart through {site.port}: {status} {added}")
            other = (b, a)[number % 2]
            eventually(f"entry {added['id']} on the other server after the restart",
                       lambda: request(other.port, "GET", f"/api/entries/{added['id']}")[0] == 200)

        # A frozen database: liveness at once, readiness says no within its deadline.
        postgres.freeze(True)
        try:
            started = time.monotonic()
            status, _, _ = request(b.port, "GET", "/healthz", timeout=5)
            expect(status == 200 and time.monotonic() - started < 0.5, "/healthz with a frozen database")
            started = time.monotonic()
            status, _, _ = request(b.port, "GET", "/readyz", timeout=5)
            took = time.monotonic() - started
            expect(status == 503 and took < 2, f"/readyz with a frozen database: {status} after {took:.1f} s")
            status, _, _ = request(b.port, "GET", "/", timeout=5)
            expect(status == 200, f"the table page with a frozen database: {status}")
        finally:
            postgres.freeze(False)
    finally:
        nginx.terminate()
        nginx.wait(timeout=10)
        a.stop()
        b.stop()
        postgres.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--codes", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--conf", required=True)
    arguments = parser.parse_args()
    if not os.path.exists(NGINX) or not glob.glob("/usr/lib/postgresql/*/bin/initdb"):
        print("skipped: nginx or PostgreSQL is not installed")
        return SKIPPED
    folder = tempfile.mkdtemp(prefix="zarvok-cluster-")
    # The database's own user must reach its folder inside.
    os.chmod(folder, 0o755)
    try:
        run(arguments, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("two servers behind nginx on one PostgreSQL: as one table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
