#!/usr/bin/env python3
"""Writes the photo seed corpus: small made-up files (< 5 KB) shaped like the
start of the JPEG photos of each supported camera, plus a few odd ones."""
import os
import struct
import sys

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "photo")
os.makedirs(out, exist_ok=True)


def exif_start(maker_model):
    # JPEG start, an APP1 Exif segment and a big-endian TIFF header.
    head = b"\xff\xd8\xff\xe1\x10\x00Exif\x00\x00MM\x00\x2a\x00\x00\x00\x08"
    return bytearray(head + maker_model)


def put(buf, pos, data):
    if len(buf) < pos + len(data):
        buf.extend(b"\x00" * (pos + len(data) - len(buf)))
    buf[pos:pos + len(data)] = data


def save(name, data):
    assert len(data) < 5000, name
    with open(os.path.join(out, name), "wb") as f:
        f.write(bytes(data))


# D70: "NIKON D70" in the header, serial after "NO=", counter 876 bytes before it.
d70 = exif_start(b"NIKON CORPORATION\x00NIKON D70\x00")
put(d70, 1100, struct.pack(">I", 12345))
put(d70, 1976, b"NO= 20041234")
put(d70, 3000, b"\xff\xd9")
save("d70.jpg", d70)

# D70 whose header names another model: refused by the model check.
d70_other = bytearray(d70)
put(d70_other, 40, b"D50")
save("d70-wrong-model.jpg", d70_other)

# D70 serial marker too early for the counter bytes, and a serial with zeros and high bytes.
d70_early = exif_start(b"NIKON D70\x00")
put(d70_early, 500, b"NO= 1\x002\x80\xe9\x00\x00")
save("d70-early-marker.jpg", d70_early)

# D50: "Nikon" maker note, counter 484 bytes after it.
d50 = exif_start(b"NIKON CORPORATION\x00NIKON D50\x00")
put(d50, 700, b"Nikon\x00\x02\x10\x00\x00MM\x00\x2a")
put(d50, 700 + 484, struct.pack(">I", 40000))
put(d50, 2500, b"\xff\xd9")
save("d50.jpg", d50)

# D2H(s), D2X, D200: a 12-byte big-endian directory entry with tag 0x00A7.
d2 = exif_start(b"NIKON CORPORATION\x00NIKON D2Hs\x00")
put(d2, 900, b"\x00\x0a\x00\x03\x00\x00\x00\x01\x00\x01\x00\x00")
put(d2, 912, b"\x00\xa7\x00\x04\x00\x00\x00\x01" + struct.pack(">I", 100000))
put(d2, 1800, b"\xff\xd9")
save("d2.jpg", d2)

# A7 right at the last searched position; "Nikon" in the last loaded bytes.
edge = bytearray(4000)
put(edge, 2000, b"\xa7\x00\x00\x00\x00\x00\x00\x00\x01\x86\xa0")
put(edge, 3995, b"Nikon")
save("edges.bin", edge)

save("short.bin", b"\xff\xd8\xff")
save("hex-text.txt", b"0x1A 12 34 ffffffffff A7 FF")


# HEIF whose iloc gives its extents' fields no bytes: 6 500 items of 65 535
# empty extents each, none of them the Exif item. A parse that walks them one
# by one takes seconds; one bounded by the box's size, microseconds.
def box(kind, content, version=None):
    head = b"" if version is None else bytes([version, 0, 0, 0])
    return struct.pack(">I", 8 + len(head) + len(content)) + kind + head + content


items = 6500
iloc = b"\x00\x00" + struct.pack(">I", items) + b"\x00\x00\x00\x03\x00\x00\x00\x00\xff\xff" * items
meta = box(b"meta", box(b"iinf", b"\x00\x01" + box(b"infe", b"\x00\x02\x00\x00Exif", 2), 0) +
           box(b"iloc", iloc, 2), 0)
heif = box(b"ftyp", b"heix\x00\x00\x00\x00mif1heix") + meta
assert len(heif) < 65536
with open(os.path.join(out, "heif-empty-extents.heic"), "wb") as f:
    f.write(heif)
