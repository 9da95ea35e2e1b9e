"""A camera that answers PTP over TCP (PTP/IP, the protocol of cameras' Wi-Fi),
for tests and benchmarks that reach it through the real libgphoto2.

It listens on one loopback address (libgphoto2 opens the event connection on
port 15740 whatever port the command connection names, so each camera takes an
address of its own), holds a device info of a given maker, model and serial, a
card of photos (folders DCIM/100XXXXX, each photo's capture date given), device
properties of 32 bits, and a scripted fault. It logs every operation it
receives, so that a test can check that none would change the camera.

    python3 ptpip_camera.py CONFIG.json   # serves until killed; prints "ready"

CONFIG: {"address": "127.0.36.2", "manufacturer": "Canon Inc.", "model": ...,
"serial": ..., "vendor": 11, "properties": {"0xD1AC": 4242}, "photos":
[{"path": "/x.jpg", "name": "IMG_0001.JPG", "date": "20240102T100000"}],
"fault": null, "log": "/tmp/ops.log"}
"""
import json
import signal
import socket
import struct
import sys
import threading
import time

PORT = 15740

INIT_COMMAND_REQUEST, INIT_COMMAND_ACK, INIT_EVENT_REQUEST, INIT_EVENT_ACK, INIT_FAIL = 1, 2, 3, 4, 5
OPERATION_REQUEST, OPERATION_RESPONSE, START_DATA, DATA, END_DATA = 6, 7, 9, 10, 12
PING, PONG = 13, 14

OK, GENERAL_ERROR, SESSION_NOT_OPEN, OPERATION_NOT_SUPPORTED = 0x2001, 0x2002, 0x2003, 0x2005
INVALID_OBJECT_HANDLE, DEVICE_PROP_NOT_SUPPORTED, DEVICE_BUSY = 0x2009, 0x200A, 0x2019
SESSION_ALREADY_OPEN = 0x201E

GET_DEVICE_INFO, OPEN_SESSION, CLOSE_SESSION = 0x1001, 0x1002, 0x1003
GET_STORAGE_IDS, GET_STORAGE_INFO, GET_NUM_OBJECTS = 0x1004, 0x1005, 0x1006
GET_OBJECT_HANDLES, GET_OBJECT_INFO, GET_OBJECT, GET_THUMB = 0x1007, 0x1008, 0x1009, 0x100A
GET_DEVICE_PROP_DESC, GET_DEVICE_PROP_VALUE, GET_PARTIAL_OBJECT = 0x1014, 0x1015, 0x101B

# What this camera answers: only operations that list and read.
SUPPORTED = [GET_DEVICE_INFO, OPEN_SESSION, CLOSE_SESSION, GET_STORAGE_IDS, GET_STORAGE_INFO,
             GET_NUM_OBJECTS, GET_OBJECT_HANDLES, GET_OBJECT_INFO, GET_OBJECT, GET_THUMB,
             GET_DEVICE_PROP_DESC, GET_DEVICE_PROP_VALUE, GET_PARTIAL_OBJECT]
READ_ONLY = set(SUPPORTED)

STORAGE = 0x00010001
FOLDER, JPEG, UNDEFINED_FORMAT = 0x3001, 0x3801, 0x3000

# Scripted faults:
#   refuse          answers the connection with Init_Fail (a camera in a mode
#                   that refuses PTP, such as mass storage or charging)
#   busy            Init_Fail "busy": another host holds the camera
#   silent-init     never answers the connection's init
#   silent-handles  never answers the object list
#   endless-handles an object list that announces 2^31 handles and never ends
#   long-info       an object info whose data is announced longer than sent
#   drop-read       closes the connection in the middle of reading a photo
#   silent-read     never answers a photo's read
#   partial-overrun answers a partial read with more bytes than asked
#   no-partial      does not offer GetPartialObject
#   session-busy    answers OpenSession "device busy"
FAULTS = {"refuse", "busy", "silent-init", "silent-handles", "endless-handles", "long-info",
          "drop-read", "silent-read", "partial-overrun", "no-partial", "session-busy"}


def ptp_string(text):
    if not text:
        return b"\0"
    units = text.encode("utf-16-le") + b"\0\0"
    return struct.pack("<B", len(units) // 2) + units


def u16_array(values):
    return struct.pack("<I", len(values)) + b"".join(struct.pack("<H", v) for v in values)


def u32_array(values):
    return struct.pack("<I", len(values)) + b"".join(struct.pack("<I", v) for v in values)


class Card:
    """The objects of one storage: DCIM, one folder per maker's name, the photos."""

    def __init__(self, photos, folder_name):
        self.objects = {}  # handle -> dict
        self.objects[1] = {"name": "DCIM", "parent": 0, "format": FOLDER, "data": b"",
                           "date": ""}
        self.objects[2] = {"name": folder_name, "parent": 1, "format": FOLDER, "data": b"",
                           "date": ""}
        for index, photo in enumerate(photos):
            with open(photo["path"], "rb") as source:
                data = source.read()
            self.objects[3 + index] = {"name": photo["name"], "parent": 2, "format": JPEG,
                                       "data": data, "date": photo.get("date", "")}

    def handles(self, parent):
        if parent == 0:  # every object of the store
            return sorted(self.objects)
        if parent == 0xFFFFFFFF:  # the root's
            parent = 0
        return sorted(h for h, o in self.objects.items() if o["parent"] == parent)


class Camera:
    def __init__(self, config):
        self.config = config
        self.address = config["address"]
        self.fault = config.get("fault")
        assert self.fault is None or self.fault in FAULTS, self.fault
        self.properties = {int(k, 16): v for k, v in config.get("properties", {}).items()}
        self.card = Card(config.get("photos", []), config.get("folder", "100PHOTO"))
        self.operations = []  # (code, params) of every operation received
        self.bytes_sent = {}  # handle -> bytes of it sent
        self.partial_reads = 0
        self.whole_reads = 0
        self.lock = threading.Lock()
        self.stopping = threading.Event()
        self.connections = []
        self.log = open(config["log"], "a") if config.get("log") else None
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind((self.address, config.get("port", PORT)))
        self.listener.listen(4)
        self.thread = threading.Thread(target=self._accept, daemon=True)

    # The life of the camera.

    def start(self):
        self.thread.start()
        return self

    def stop(self):
        self.stopping.set()
        try:
            self.listener.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.listener.close()
        for connection in list(self.connections):
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            connection.close()
        self.thread.join(5)
        if self.log is not None:
            with self.lock:
                self.log.close()
                self.log = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    def operation_codes(self):
        with self.lock:
            return [code for code, _ in self.operations]

    def _accept(self):
        while not self.stopping.is_set():
            try:
                connection, _ = self.listener.accept()
            except OSError:
                return
            # As a camera's own stack: each packet leaves at once (no wait
            # to gather small writes, which with the peer's delayed
            # acknowledgement would add 40 ms to every transaction).
            connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            self.connections.append(connection)
            threading.Thread(target=self._serve, args=(connection,), daemon=True).start()

    # Packets.

    @staticmethod
    def _receive(connection):
        head = Camera._exactly(connection, 8)
        if head is None:
            return None, None
        length, kind = struct.unpack("<II", head)
        body = Camera._exactly(connection, length - 8) if length > 8 else b""
        if body is None:
            return None, None
        return kind, body

    @staticmethod
    def _exactly(connection, count):
        data = b""
        while len(data) < count:
            try:
                chunk = connection.recv(count - len(data))
            except OSError:
                return None
            if not chunk:
                return None
            data += chunk
        return data

    @staticmethod
    def _send(connection, kind, body=b""):
        connection.sendall(struct.pack("<II", 8 + len(body), kind) + body)

    def _hang(self):
        self.stopping.wait(120)

    def _serve(self, connection):
        try:
            kind, body = self._receive(connection)
            if kind == INIT_COMMAND_REQUEST:
                if self.fault == "silent-init":
                    return self._hang()
                if self.fault in ("refuse", "busy"):
                    reason = 2 if self.fault == "busy" else 1
                    self._send(connection, INIT_FAIL, struct.pack("<I", reason))
                    return
                guid = bytes(range(16))
                name = ptp_string(self.config.get("model", "Camera"))[1:]
                self._send(connection, INIT_COMMAND_ACK,
                           struct.pack("<I", 1) + guid + name + struct.pack("<I", 0x00010000))
                self._commands(connection)
            elif kind == INIT_EVENT_REQUEST:
                self._send(connection, INIT_EVENT_ACK)
                while not self.stopping.is_set():  # events: only pings are answered
                    kind, body = self._receive(connection)
                    if kind is None:
                        return
                    if kind == PING:
                        self._send(connection, PONG)
        except (BrokenPipeError, ConnectionResetError, OSError):
            pass
        finally:
            try:
                connection.close()
            except OSError:
                pass

    def _commands(self, connection):
        session = 0
        while not self.stopping.is_set():
            kind, body = self._receive(connection)
            if kind is None:
                return
            if kind == PING:
                self._send(connection, PONG)
                continue
            if kind != OPERATION_REQUEST:
                continue
            _, code, transaction = struct.unpack("<IHI", body[:10])
            params = list(struct.unpack(f"<{(len(body) - 10) // 4}I", body[10:10 + (len(body) - 10) // 4 * 4]))
            with self.lock:
                self.operations.append((code, params))
                if self.log is not None:
                    self.log.write(f"0x{code:04X} {' '.join(hex(p) for p in params)}\n")
                    self.log.flush()
            if code not in READ_ONLY or (code == GET_PARTIAL_OBJECT and self.fault == "no-partial"):
                self._respond(connection, OPERATION_NOT_SUPPORTED, transaction)
                continue
            if code == OPEN_SESSION:
                if self.fault == "session-busy":
                    self._respond(connection, DEVICE_BUSY, transaction)
                    continue
                if session:
                    self._respond(connection, SESSION_ALREADY_OPEN, transaction)
                    continue
                session = params[0] if params else 1
                self._respond(connection, OK, transaction)
                continue
            if code == CLOSE_SESSION:
                session = 0
                self._respond(connection, OK, transaction)
                continue
            if code != GET_DEVICE_INFO and not session:
                self._respond(connection, SESSION_NOT_OPEN, transaction)
                continue
            if self._operation(connection, code, transaction, params) == "closed":
                return

    def _respond(self, connection, code, transaction, params=()):
        body = struct.pack("<HI", code, transaction) + b"".join(struct.pack("<I", p) for p in params)
        self._send(connection, OPERATION_RESPONSE, body)

    def _data(self, connection, transaction, data, announced=None):
        total = len(data) if announced is None else announced
        start = struct.pack("<IQ", transaction, total)
        end = struct.pack("<I", transaction) + data
        connection.sendall(struct.pack("<II", 8 + len(start), START_DATA) + start +
                           struct.pack("<II", 8 + len(end), END_DATA) + end)

    def _operation(self, connection, code, transaction, params):
        p = params + [0] * 5
        if code == GET_DEVICE_INFO:
            self._data(connection, transaction, self._device_info())
        elif code == GET_STORAGE_IDS:
            self._data(connection, transaction, u32_array([STORAGE]))
        elif code == GET_STORAGE_INFO:
            info = struct.pack("<HHHQQI", 3, 2, 0, 32 << 30, 16 << 30, 0xFFFFFFFF)
            self._data(connection, transaction, info + ptp_string("SD") + ptp_string(""))
        elif code == GET_NUM_OBJECTS:
            self._respond(connection, OK, transaction, [len(self.card.handles(p[2]))])
            return None
        elif code == GET_OBJECT_HANDLES:
            if self.fault == "silent-handles":
                self._hang()
                return "closed"
            if self.fault == "endless-handles":
                return self._endless_handles(connection, transaction)
            self._data(connection, transaction, u32_array(self.card.handles(p[2])))
        elif code == GET_OBJECT_INFO:
            found = self.card.objects.get(p[0])
            if found is None:
                self._respond(connection, INVALID_OBJECT_HANDLE, transaction)
                return None
            info = self._object_info(found)
            if self.fault == "long-info" and found["format"] != FOLDER:
                self._data(connection, transaction, info, announced=len(info) + 4096)
            else:
                self._data(connection, transaction, info)
        elif code in (GET_OBJECT, GET_PARTIAL_OBJECT, GET_THUMB):
            found = self.card.objects.get(p[0])
            if found is None or found["format"] == FOLDER:
                self._respond(connection, INVALID_OBJECT_HANDLE, transaction)
                return None
            if code == GET_THUMB:
                self._respond(connection, OPERATION_NOT_SUPPORTED, transaction)
                return None
            data = found["data"]
            if code == GET_PARTIAL_OBJECT:
                self.partial_reads += 1
                chunk = data[p[1]:p[1] + p[2]]
                if self.fault == "partial-overrun":
                    chunk = data[p[1]:p[1] + p[2] + 65536]
            else:
                self.whole_reads += 1
                chunk = data
            if self.fault == "silent-read":
                self._hang()
                return "closed"
            if self.fault == "drop-read":
                self._send(connection, START_DATA, struct.pack("<IQ", transaction, len(chunk)))
                connection.sendall(struct.pack("<II", 12 + 100, DATA) + struct.pack("<I", transaction) + chunk[:100])
                connection.shutdown(socket.SHUT_RDWR)
                return "closed"
            with self.lock:
                self.bytes_sent[p[0]] = self.bytes_sent.get(p[0], 0) + len(chunk)
            self._data(connection, transaction, chunk)
            self._respond(connection, OK, transaction, [len(chunk)])
            return None
        elif code == GET_DEVICE_PROP_DESC:
            if p[0] not in self.properties:
                self._respond(connection, DEVICE_PROP_NOT_SUPPORTED, transaction)
                return None
            value = self.properties[p[0]]
            desc = struct.pack("<HHBIIB", p[0], 0x0006, 0, value, value, 0)
            self._data(connection, transaction, desc)
        elif code == GET_DEVICE_PROP_VALUE:
            if p[0] not in self.properties:
                self._respond(connection, DEVICE_PROP_NOT_SUPPORTED, transaction)
                return None
            self._data(connection, transaction, struct.pack("<I", self.properties[p[0]]))
        self._respond(connection, OK, transaction)
        return None

    def _endless_handles(self, connection, transaction):
        count = 0x7FFFFFFF
        self._send(connection, START_DATA, struct.pack("<IQ", transaction, 4 + 4 * count))
        block = struct.pack("<I", transaction) + struct.pack("<I", count) + bytes(4 * 16383)
        head = struct.pack("<II", 8 + len(block), DATA)
        try:
            while not self.stopping.is_set():
                connection.sendall(head + block)
                time.sleep(0.01)
        except OSError:
            pass
        return "closed"

    def _device_info(self):
        c = self.config
        operations = [op for op in SUPPORTED if not (op == GET_PARTIAL_OBJECT and self.fault == "no-partial")]
        info = struct.pack("<HIH", 100, c.get("vendor", 0), 100)
        info += ptp_string(c.get("vendor_desc", ""))
        info += struct.pack("<H", 0)
        info += u16_array(operations)
        info += u16_array([])
        info += u16_array(sorted(self.properties))
        info += u16_array([])
        info += u16_array([JPEG, FOLDER])
        info += ptp_string(c.get("manufacturer", ""))
        info += ptp_string(c.get("model", ""))
        info += ptp_string(c.get("version", "1.0.0"))
        info += ptp_string(c.get("serial", ""))
        return info

    def _object_info(self, found):
        size = len(found["data"])
        info = struct.pack("<IHHIHIIIIIIIHII", STORAGE, found["format"], 0, size, 0, 0, 0, 0, 0, 0,
                           0, found["parent"], 1 if found["format"] == FOLDER else 0, 0, 0)
        return (info + ptp_string(found["name"]) + ptp_string(found["date"]) +
                ptp_string(found["date"]) + ptp_string(""))


def main():
    with open(sys.argv[1]) as source:
        config = json.load(source)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    camera = Camera(config).start()
    print("ready", flush=True)
    try:
        while True:
            time.sleep(3600)
    except (KeyboardInterrupt, SystemExit):
        pass
    finally:
        camera.stop()


if __name__ == "__main__":
    main()
