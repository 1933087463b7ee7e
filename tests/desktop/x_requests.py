#!/usr/bin/env python3
"""A display of its own in front of an X server that counts one kind of request.

    x_requests.py SERVER_DISPLAY MAJOR_OPCODE MINOR_OPCODE COUNT_FILE

Takes a free display number (its lock file and both its sockets, so no X server starts
there meanwhile), prints it, and passes every connection made to it on to SERVER_DISPLAY
unchanged. Each request with that major opcode and minor opcode (an extension's request)
adds one to the number in COUNT_FILE. Ends on SIGTERM, taking its display away.
"""
import os
import signal
import socket
import struct
import sys
import threading


def take_display():
    for number in range(700, 1000):
        lock = "/tmp/.X%d-lock" % number
        try:
            fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
        except FileExistsError:
            continue
        os.write(fd, b"%10d\n" % os.getpid())
        os.close(fd)
        path = "/tmp/.X11-unix/X%d" % number
        try:
            abstract = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            abstract.bind("\0" + path)
            if os.path.exists(path):
                raise OSError("taken")
            named = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            named.bind(path)
        except OSError:
            os.unlink(lock)
            continue
        return number, lock, path, [abstract, named]
    sys.exit("x_requests: no free display")


class Counter:
    def __init__(self, path):
        self.path = path
        self.count = 0
        self.lock = threading.Lock()
        self.write()

    def add(self):
        with self.lock:
            self.count += 1
            self.write()

    def write(self):
        with open(self.path + ".new", "w") as f:
            f.write("%d\n" % self.count)
        os.replace(self.path + ".new", self.path)


def pad4(n):
    return (n + 3) & ~3


def relay(source, sink):
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            sink.sendall(data)
    except OSError:
        pass
    close_both(source, sink)


def close_both(*sockets):
    for s in sockets:
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def requests(client, server, major, minor, counter):
    """Passes the client's bytes on, reading the request headers as they go by."""
    buf = b""
    setup = True
    order = "<"
    try:
        while True:
            data = client.recv(65536)
            if not data:
                break
            server.sendall(data)
            buf += data
            while True:
                if setup:
                    if len(buf) < 12:
                        break
                    order = "<" if buf[0:1] == b"l" else ">"
                    name, auth = struct.unpack(order + "HH", buf[6:10])
                    size = 12 + pad4(name) + pad4(auth)
                    if len(buf) < size:
                        break
                    buf = buf[size:]
                    setup = False
                    continue
                if len(buf) < 4:
                    break
                opcode, data_byte, units = struct.unpack(order + "BBH", buf[0:4])
                if units == 0:  # BIG-REQUESTS: the length follows
                    if len(buf) < 8:
                        break
                    units = struct.unpack(order + "I", buf[4:8])[0]
                size = units * 4
                if size < 4:
                    raise OSError("a request of no length")
                if len(buf) < size:
                    # Only the header matters: skip the rest as it comes.
                    if opcode == major and data_byte == minor:
                        counter.add()
                    need = size - len(buf)
                    buf = b""
                    while need > 0:
                        data = client.recv(min(need, 65536))
                        if not data:
                            return
                        server.sendall(data)
                        need -= len(data)
                    continue
                if opcode == major and data_byte == minor:
                    counter.add()
                buf = buf[size:]
    except OSError:
        pass
    close_both(client, server)


def main():
    target, count_file = sys.argv[1].lstrip(":"), sys.argv[4]
    major, minor = int(sys.argv[2]), int(sys.argv[3])
    counter = Counter(count_file)
    number, lock, path, listeners = take_display()

    def leave(*_):
        for f in (path, lock):
            try:
                os.unlink(f)
            except OSError:
                pass
        os._exit(0)

    signal.signal(signal.SIGTERM, leave)
    signal.signal(signal.SIGINT, leave)
    for s in listeners:
        s.listen(16)
    print(number, flush=True)

    def serve(listener):
        while True:
            client, _ = listener.accept()
            server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            server.connect("/tmp/.X11-unix/X" + target)
            threading.Thread(target=requests, args=(client, server, major, minor, counter),
                             daemon=True).start()
            threading.Thread(target=relay, args=(server, client), daemon=True).start()

    for s in listeners[1:]:
        threading.Thread(target=serve, args=(s,), daemon=True).start()
    serve(listeners[0])


if __name__ == "__main__":
    main()
