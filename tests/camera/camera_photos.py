"""Photos for the PTP/IP camera's card: a Nikon JPEG (from the web page's
crafted photos) and a Sony JPEG whose enciphered block 0x9050 holds the
count, both as cameras write their EXIF; a tail of image bytes makes a photo
as large as a camera's."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
import crafted_photos  # noqa: E402

ASCII, LONG, UNDEFINED = crafted_photos.ASCII, crafted_photos.LONG, crafted_photos.UNDEFINED
_ifd, _text = crafted_photos._ifd, crafted_photos._text


def nikon_jpeg(model, serial, taken, count):
    return crafted_photos.nikon_jpeg(model, serial, taken, count)


def _sony_block(count, at=0x3A):
    plain = bytearray(0x200)
    plain[at:at + 4] = struct.pack("<I", count & 0xFFFFFF)
    return bytes(b * b * b % 249 if 2 <= b <= 247 else b for b in plain)


def sony_jpeg(model, taken, count):
    """A Sony JPEG of a body whose count lies at 0x3A (ILCE-7M3 and others)."""
    ifd0_entries = [(0x010F, ASCII, _text("SONY")), (0x0110, ASCII, _text(model)),
                    (0x8769, LONG, b"\0\0\0\0")]
    exif_at = 8 + len(_ifd(ifd0_entries, 8))
    ifd0 = _ifd(ifd0_entries[:2] + [(0x8769, LONG, struct.pack(">I", exif_at))], 8)
    date = _text(taken)
    # The maker note follows the Exif IFD's two entries and the date.
    note_at = exif_at + 2 + 12 * 2 + 4 + len(date) + len(date) % 2
    note_ifd = _ifd([(0x9050, UNDEFINED, _sony_block(count))], note_at + 12)
    note = b"SONY DSC \0\0\0" + note_ifd
    exif = _ifd([(0x9003, ASCII, date), (0x927C, UNDEFINED, note)], exif_at)
    tiff = b"MM\0\x2a\0\0\0\x08" + ifd0 + exif
    app1 = b"Exif\0\0" + tiff
    return b"\xff\xd8\xff\xe1" + struct.pack(">H", len(app1) + 2) + app1 + b"\xff\xd9"


def with_tail(photo, size):
    """The photo grown to `size` bytes with image data after its metadata."""
    return photo[:-2] + b"\xff\xda\0\x02" + bytes(max(0, size - len(photo) - 4)) + b"\xff\xd9"
