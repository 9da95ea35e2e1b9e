"""Small JPEG photos with the EXIF a camera writes: IFD0 (make, model), the
Exif IFD (date taken) and a Nikon maker note (serial 0x001D, shutter count
0x00A7, mechanical count 0x0037) or a Sony one (the enciphered block
0x9050). For cards of several bodies in the web page's tests and benchmark."""
import os
import struct

ASCII, LONG, UNDEFINED = 2, 4, 7


def _ifd(entries, start):
    """A big-endian IFD at `start` (from its TIFF header), its values that do
    not fit in an entry right after it. Entries are (tag, type, bytes)."""
    count = len(entries)
    data_at = start + 2 + 12 * count + 4
    head, data = struct.pack(">H", count), b""
    for tag, kind, value in sorted(entries):
        number = len(value) // 4 if kind == LONG else len(value)
        if len(value) <= 4:
            field = value.ljust(4, b"\0")
        else:
            field = struct.pack(">I", data_at + len(data))
            data += value + b"\0" * (len(value) % 2)
        head += struct.pack(">HHI", tag, kind, number) + field
    return head + b"\0\0\0\0" + data


def _text(value):
    return value.encode("latin-1") + b"\0"


def _jpeg(make, model, taken, note, software=None):
    """A JPEG of IFD0 (make, model, software), the Exif IFD (date taken) and
    `note`, a function of the maker note's offset from the TIFF header giving
    its bytes."""
    ifd0_entries = [(0x010F, ASCII, _text(make)), (0x0110, ASCII, _text(model))]
    if software is not None:
        ifd0_entries.append((0x0131, ASCII, _text(software)))
    ifd0_size = len(_ifd(ifd0_entries + [(0x8769, LONG, b"\0\0\0\0")], 8))
    exif_at = 8 + ifd0_size
    ifd0 = _ifd(ifd0_entries + [(0x8769, LONG, struct.pack(">I", exif_at))], 8)
    date = _text(taken)
    note_at = exif_at + 2 + 12 * 2 + 4 + len(date) + len(date) % 2
    exif = _ifd([(0x9003, ASCII, date), (0x927C, UNDEFINED, note(note_at))], exif_at)
    tiff = b"MM\0\x2a\0\0\0\x08" + ifd0 + exif
    app1 = b"Exif\0\0" + tiff
    return b"\xff\xd8\xff\xe1" + struct.pack(">H", len(app1) + 2) + app1 + b"\xff\xd9"


def nikon_jpeg(model, serial, taken, count, make="NIKON CORPORATION", mechanical=None, software=None):
    """`taken` as EXIF writes it: "YYYY:MM:DD HH:MM:SS". `mechanical`: the
    mechanical shutter's count (0x0037), as a Nikon Z writes it."""
    entries = [(0x001D, ASCII, _text(serial)), (0x00A7, LONG, struct.pack(">I", count))]
    if mechanical is not None:
        entries.append((0x0037, LONG, struct.pack(">I", mechanical)))
    note = b"Nikon\0\x02\x10\0\0" + b"MM\0\x2a\0\0\0\x08" + _ifd(entries, 8)
    return _jpeg(make, model, taken, lambda at: note, software)


def _sony_cipher(plain):
    return bytes(b if b < 2 or b > 247 else b * b * b % 249 for b in plain)


def sony_jpeg(model, taken, count, internal_serial, software=None):
    """A Sony photo whose maker note holds an enciphered block 0x9050 laid out
    as an ILCE-7M4's: the count at 0x3A (no flash at 0x39), the internal
    serial (6 bytes, given in hex) at 0x88."""
    block = bytearray(0x200)
    block[0x3A:0x3D] = struct.pack("<I", count)[:3]
    block[0x88:0x8E] = bytes.fromhex(internal_serial)

    def note(at):
        # The note's directory counts from the photo's TIFF header.
        return b"SONY DSC \0\0\0" + _ifd([(0x9050, UNDEFINED, _sony_cipher(block))], at + 12)
    return _jpeg("SONY", model, taken, note, software)


def write_card(folder, bodies, photos_per_body):
    """A card of `bodies` Nikon bodies, each with photos on several days and
    its count rising, but for one photo that runs backwards; in sub-folders
    as cameras write them. Returns the paths written."""
    paths = []
    for body in range(bodies):
        model = ("NIKON D90", "NIKON D750", "NIKON D3", "NIKON Z 6")[body % 4]
        serial = str(3000100 + body)
        sub = os.path.join(folder, "DCIM", f"{100 + body}NIKON")
        os.makedirs(sub, exist_ok=True)
        for shot in range(photos_per_body):
            day = 1 + shot * 27 // max(1, photos_per_body)
            taken = f"2024:{1 + body % 12:02}:{day:02} {8 + shot % 10:02}:{shot % 60:02}:00"
            count = 1000 * (body + 1) + 37 * shot
            if shot == photos_per_body - 1 and photos_per_body > 3:
                count = 500  # a photo edited or a counter reset: it runs backwards
            path = os.path.join(sub, f"DSC_{shot:04}.JPG")
            with open(path, "wb") as out:
                out.write(nikon_jpeg(model, serial, taken, count))
            paths.append(path)
    with open(os.path.join(folder, "NOTES.TXT"), "wb") as out:
        out.write(b"not a photo\n")
    paths.append(os.path.join(folder, "NOTES.TXT"))
    return paths


def _box(kind, content):
    return struct.pack(">I", 8 + len(content)) + kind + content


def stalling_heif(items=65535):
    """A HEIF whose "iloc" has offset, length and index sizes of 0: every
    extent takes no byte, so a walk bounded by the counts alone runs 65 535
    extents for each of its items."""
    infe = _box(b"infe", bytes([2, 0, 0, 0]) + struct.pack(">HH", 0xFFFF, 0) + b"Exif" + b"\0")
    iinf = _box(b"iinf", bytes(4) + struct.pack(">H", 1) + infe)
    entries = b"".join(struct.pack(">HHHH", 1, 0, 0, 0xFFFF) for _ in range(items))
    iloc = _box(b"iloc", bytes([1, 0, 0, 0, 0x00, 0x00]) + struct.pack(">H", items) + entries)
    meta = _box(b"meta", bytes(4) + iinf + iloc)
    return _box(b"ftyp", b"heic" + bytes(4) + b"mif1heic") + meta


def padded_jpeg(photo, padding):
    """`photo` (a JPEG) with `padding` bytes of APP2 segments put before its
    EXIF, so that its EXIF lies that far into the file."""
    segments = b""
    while padding > 0:
        size = min(padding, 65533)
        segments += b"\xff\xe2" + struct.pack(">H", size + 2) + bytes(size)
        padding -= size
    return photo[:2] + segments + photo[2:]
